#pragma once

#include "grid/day_headers.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <vector>

// What the view-kind box and the object box choose: the kind of
// timetable ("Klasser", "Personal", the rooms word, "Elever", or a text read
// as the list of a cross timetable), and the class, staff member, room, day
// or student shown.

struct Session;
struct Timetable;

enum class ViewKindText { Classes, Staff, Rooms, Students, Cross };

// The kind a text of the view-kind box names; text is upper-cased with commas
// read as blanks and compared whole, so a trailing blank makes any word a
// cross-timetable text.
ViewKindText read_view_kind_text(const QString& text, const QString& rooms_word);

// The entries of the object box with their item data (a student's number,
// else 0) and the text set after filling.
struct ObjectBoxEntries {
    QStringList entries;
    QList<int> item_data;
    QString text;
    bool operator==(const ObjectBoxEntries&) const = default;
};

// The entries for a view kind (1 class .. 5 student; 4 lists the days).
// Makes a shown index of 0 the first entry when there is one (current_class,
// current_staff, current_room, current_day); for students it shows the first
// listed student, or none.
ObjectBoxEntries choose_object_box_entries(Session& session, int kind);

// The students a student timetable can show, in student order: each one whose
// key stands among the added or removed students of a lesson or among the
// members of a class group list (a key marks the first student with that key).
std::vector<int> students_to_list(const Timetable& timetable);

// A student's entry in the object box: the class as written, a blank and the name.
QString student_entry(const Timetable& timetable, int student);

// The columns of the cross timetable a text names: the classes, then the
// staff, then the rooms whose designation stands in the text or among the
// designations it names through work units and work teams, each kind in list
// order, at most 24.
std::vector<HeaderColumn> cross_timetable_columns_of_text(const Session& session, const QString& text);

// The saved cross timetable whose display name is the text, or 0.
int saved_cross_timetable_position(const Session& session, const QString& text);

// The index the object box's text names among the entries of the kind (a
// class, staff member, room, day 1..days_per_week or student; compared
// upper-cased with commas read as blanks); 0 when none is equal.
int find_object_entry(const Session& session, int kind, const QString& text);

// The object box's text for what the view of the kind shows: the current
// class, staff member, room, day or student; empty when it shows none of them
// (a week cross timetable shows no day).
QString shown_object_entry(const Session& session, int kind);

// Whether a choice in the object box rebuilds the overview list, by the view
// kind and the overview's list kind; only_active_timetable is the list option
// "Visa bara lekt för aktivt schema".
bool object_choice_rebuilds_overview(int kind, const QString& list_kind, bool only_active_timetable);
