#pragma once

#include <QList>
#include <QString>

struct Timetable;

// The choice of students whose own timetables are printed or exported.

// The students offered, in student-list order: those named among some
// lesson's added or removed students or in some class group list.
QList<int> offered_students(const Timetable& timetable);

// Of the offered students, those whose keys stand in the chosen keys.
QList<int> preselected_students(const Timetable& timetable, const QList<int>& offered, const QString& chosen_keys);
