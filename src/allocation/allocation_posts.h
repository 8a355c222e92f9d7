#pragma once

#include "allocation/allocation_rebuild.h"

#include <QString>
#include <optional>

struct Session;

// Adding, changing and removing the posts of the staff allocation. Each
// operation checks its input in order and stops at the first refusal with
// a message, leaving the grids and `modified` as they were. After a change it
// rebuilds both grids and returns what the window then shows.

// What the allocation window shows that a rebuild keeps: the sum choices
// and the current rows of the two post grids (0 = none).
struct AllocationView {
    AllocationChoices choices;
    PostGridRows rows;
};

// The result of a post operation.
struct PostChange {
    // The allocation changed, so both grids were rebuilt and `modified` set.
    bool changed = false;
    // The current rows of the post grids after the operation.
    PostGridRows rows;
    StaffGridOutcome staff;
    SubjectGridOutcome subjects;
};

// The staff tab's fields when "Lägg till" is pressed: the subject chosen in
// its subject list, the ClassChoiceCode of the entry chosen in its class
// list, and the time and note boxes.
struct StaffPostInput {
    std::optional<QString> subject;
    std::optional<int> class_code;
    QString minutes;
    QString note;
};

struct StaffPostAdded : PostChange {
    // The time box afterwards: a time written with "h" becomes minutes.
    QString minutes_text;
};

// Adds a staff post of current_staff, or changes it after a question when
// the member already has one for the subject and class key. A new post
// whose classes overlap another post of the subject is refused. A subject
// post with the staff post's minutes is added when the subject and class
// key have none. The new or changed post becomes current.
StaffPostAdded add_staff_post(Session& session, const AllocationView& view, const StaffPostInput& input);

// Removes the current staff post after a question, when it belongs to the
// staff member that the picker's text names.
PostChange remove_staff_post(Session& session, const AllocationView& view, const QString& picker_text);

// The subject tab's fields when "Lägg till" is pressed.
struct SubjectPostInput {
    std::optional<int> class_code;
    QString planned;
    QString staff_entry;
    QString note;
};

struct SubjectPostAdded : PostChange {
    // The planned-time box afterwards: a time written with "h" becomes minutes.
    QString planned_text;
};

// Adds or (after a question) changes the subject post of current_subject
// for the chosen class key, then makes the staff posts of that subject and
// class key follow the staff entry: members named keep or get a post with
// their minutes, members left out drop to 0, and the posts of that subject
// and class key with 0 minutes are removed.
SubjectPostAdded add_subject_post(Session& session, const AllocationView& view, const SubjectPostInput& input);

// Removes the current subject post after a question, with the staff posts
// of its staff list for the same subject and class key, when the post's
// subject stands in the picker's text.
PostChange remove_subject_post(Session& session, const AllocationView& view, const QString& picker_text);
