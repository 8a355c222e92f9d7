#pragma once

#include <QList>
#include <QString>

struct Timetable;

// What the students dialog works on: the added and removed students of one
// lesson, or the class group lists. The opener names the task in dialog_text.

struct StudentsDialogTask {
    bool group_mode = false;
    // Group mode: the class whose group is shown first; below 1 none is chosen.
    int class_index = 0;
};

// "Grupp:" and a number opens the group of that class, any other text
// beginning with "Grupp" the group of class 1 (case-sensitive, so a rooms
// text beginning with "Grupp" also opens the groups); anything else is the
// rooms text of the lesson whose students are edited.
StudentsDialogTask read_students_dialog_task(const QString& dialog_text);

// A student as the lists show it: class designation, a blank and the name.
QString student_entry_text(const Timetable& timetable, int student);
// The order of the sorted student lists: upper case, Å before Ä.
QString student_sort_key(const QString& text);

// The 4-character key items of a key text; a short last item counts when
// it makes more than half a key.
QStringList split_student_keys(const QString& keys);
// The students 1..student_count that the keys name, in key order; keys of
// no student are skipped.
QList<int> students_of_keys(const Timetable& timetable, const QString& keys);
// The students' keys joined without separator.
QString keys_of_students(const Timetable& timetable, const QList<int>& students);

// The count of a list for its label: " 3 st".
QString student_count_text(int count);

struct RoomCapacity {
    // The smallest capacity among the lesson's rooms; 0 when none has one.
    int capacity = 0;
    // The room and its capacity, "B14 max 24"; empty when none has one.
    QString text;
};

// Reads " MAX" and a number in the descriptions of the rooms that stand as
// whole words in the rooms text (upper-cased, commas read as blanks first).
RoomCapacity read_room_capacity(const Timetable& timetable, const QString& rooms_text);

// True when more students are added than the rooms hold.
inline bool exceeds_room_capacity(int capacity, int added_count) { return capacity > 0 && capacity < added_count; }

// The caption in lesson mode: subject, lesson number with a leading blank,
// three blanks and the classes ("MA 12   7A 7B").
QString lesson_students_caption(const Timetable& timetable, int lesson);
