/*
 * Works out which students the choice of student timetables offers and which of them start
 * selected. offered_students marks by number every student named in some lesson's added or removed
 * keys or after the "//" of a class group list, then reads the marks back in student-list order;
 * preselected_students keeps those chosen students that are also offered.
 */
#include "editing/student_choice.h"

#include "editing/lesson_students.h"
#include "model/students.h"
#include "model/timetable.h"

#include <array>

namespace {

// The array has max_students + 1 places so that numbers up to max_students each have a place of
// their own.
void mark_keys(const Timetable& t, const QString& keys, std::array<bool, max_students + 1>& marks) {
    for (const int s : students_of_keys(t, keys)) marks[s] = true;
}

}  // namespace

QList<int> offered_students(const Timetable& t) {
    std::array<bool, max_students + 1> marks{};
    for (int j = 1; j <= t.lesson_count; ++j) {
        mark_keys(t, t.lesson_added_students[j], marks);
        mark_keys(t, t.lesson_removed_students[j], marks);
    }
    // Reading stops at the first empty group list, so lists after a gap are never looked at.
    for (int i = 1; i <= max_class_group_lists && !t.class_group_lists[i].isEmpty(); ++i) {
        const QString& entry = t.class_group_lists[i];
        // Only the text after the first "//" names students; an entry without "//" marks none.
        if (const qsizetype cut = entry.indexOf(QLatin1String("//")); cut >= 0) mark_keys(t, entry.mid(cut + 2), marks);
    }
    QList<int> offered;
    // Reading the marks back drops duplicates and gives student-list order; marks above
    // student_count are never offered.
    for (int s = 1; s <= t.student_count; ++s)
        if (marks[s]) offered.append(s);
    return offered;
}

QList<int> preselected_students(const Timetable& t, const QList<int>& offered, const QString& chosen_keys) {
    QList<int> chosen;
    // The result follows the order of chosen_keys, with each student once and with students that
    // are not offered left out.
    for (const int s : students_of_keys(t, chosen_keys))
        if (offered.contains(s) && !chosen.contains(s)) chosen.append(s);
    return chosen;
}
