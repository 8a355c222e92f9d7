#pragma once

#include <QList>
#include <QString>
#include <optional>

struct Settings;
struct Timetable;

// What the allocation window's fields show of one staff member, one staff
// post or one subject post. The functions set current_staff or
// current_subject as the shown post requires and return the rest for the
// window to put on screen.

// The service percent, class-teacher text and wish
// text of a staff member's detail row; empty for a member without one.
struct StaffDetailsShown {
    QString service_percent;
    QString class_teacher_text;
    QString wish_text;
    bool operator==(const StaffDetailsShown&) const = default;
};

// The details of current_staff.
StaffDetailsShown show_staff_details(const Timetable& timetable);

// The staff tab's fields for one staff post, or for none.
struct StaffPostShown {
    // The post selected in the staff-post grid over columns 0..5; 0 = none.
    int row = 0;
    StaffDetailsShown details;
    // The row of the staff-sum grid to select; none leaves it.
    std::optional<int> staff_sum_row;
    // The staff picker's entry (1-based) to show; 0 leaves the picker's text.
    int picker_entry = 0;
    // The entries to select, all others deselected: subjects of subject_list by
    // subject index, class-list entries of staff_class_list by position.
    QList<int> subject_entries;
    QList<int> class_entries;
    // The post's minutes and note.
    QString minutes;
    QString note;
};

// Shows the staff post at the row (0 = none): the post's staff member
// becomes current_staff, and the fields show the member's details and the
// post. With row 0 the post fields are emptied and the member's sum row is
// selected while there are posts.
StaffPostShown show_staff_post(Timetable& timetable, const Settings& settings, int row);

// The subject tab's fields for one subject post, or for none.
struct SubjectPostShown {
    // The post selected in the subject-post grid over columns 0..7; 0 = none.
    int row = 0;
    // The subject picker's entry (1-based) to show; 0 leaves the picker's text.
    int picker_entry = 0;
    // The entries of subject_class_list to select by position, all others deselected.
    QList<int> class_entries;
    // The post's planned minutes, staff list and note.
    QString planned_minutes;
    QString staff_list;
    QString note;
};

// Shows the subject post at the row (0 = none): its subject becomes
// current_subject. With row 0 the fields are emptied.
SubjectPostShown show_subject_post(Timetable& timetable, const Settings& settings, int row);
