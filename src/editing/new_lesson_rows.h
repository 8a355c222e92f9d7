#pragma once

#include <QString>

struct Session;
struct Timetable;

// What the commands of the lesson and marking menus share: the limit of
// the lesson table, a clean row for a new lesson, the lesson's name in
// messages, and whether a code list names anything.

// The row that a new lesson takes (lesson_count + 1), emptied, so that
// nothing of an earlier lesson remains in it. When the table already holds
// 4,000 lessons, says so under the title and returns 0; nothing is written.
// Does not raise lesson_count.
int new_lesson_row(Session& session, const QString& title);

// Whether the table has room for this many more lessons; says so under the
// title when it has not.
bool has_rows_for(Session& session, int count, const QString& title);

// Copies the numeric columns 1..9 of one row into another.
void copy_lesson_columns(Timetable& timetable, int from, int to);

// Hands out the next lesson id (last_lesson_id raised by one).
int16_t next_lesson_id(Session& session);

// The lesson's subject, a blank and its number with the sign place: "MA  5".
QString lesson_name(const Timetable& timetable, int lesson);
