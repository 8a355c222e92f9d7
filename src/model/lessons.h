#pragma once

#include "model/timetable.h"

#include <QString>

// Operations on single lesson rows.

// Empties the row: columns 1..9 to 0 and every text of the lesson emptied.
// lesson_count and the run-time marks stay.
void clear_lesson(Timetable& timetable, int lesson);

// Copies a lesson into another row: columns 1..9 and every text of the
// lesson. The run-time marks stay; the caller gives the copy its own id.
void copy_lesson(Timetable& timetable, int from, int to);

// Empties every row of the lesson table and every lesson text, keeping the
// tables' storage for the next timetable.
void clear_all_lessons(LessonStore& lessons);
// Empties the rows from first on and their lesson texts; lesson_count and
// the run-time marks stay.
void clear_lesson_rows(LessonStore& lessons, int first);
// Clears the run-time marks: why lessons collide and why they are listed.
void clear_run_time_marks(LessonStore& lessons);

// The value of one code of a lesson's code list as entity_code_index reads
// it, without a copy of the code: "012X" is 12.
int lesson_code_index(QStringView code);

// A lesson's classes, staff or rooms as designations separated by single
// blanks, in key form or as written; "-" when it has none.
QString list_lesson_classes(const Timetable& timetable, int lesson);
QString list_lesson_classes_as_written(const Timetable& timetable, int lesson);
QString list_lesson_staff(const Timetable& timetable, int lesson);
QString list_lesson_staff_as_written(const Timetable& timetable, int lesson);
QString list_lesson_rooms(const Timetable& timetable, int lesson);
QString list_lesson_rooms_as_written(const Timetable& timetable, int lesson);
