/*
 * Shared helpers for adding lessons: a capacity check against max_lessons that reports under the
 * caller's title, a cleared next row, a column copy, a running id and a display name.
 * new_lesson_row is the capacity check for a count of one, followed by clearing the row.
 */
#include "editing/new_lesson_rows.h"

#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "session/session.h"

int new_lesson_row(Session& session, const QString& title) {
    if (!has_rows_for(session, 1, title)) return 0;
    const int row = session.timetable.lesson_count + 1;
    clear_lesson(session.timetable, row);
    return row;
}

bool has_rows_for(Session& session, int count, const QString& title) {
    // For example, with 3999 lessons and a count of 1, 4000 ≤ max_lessons passes; with a count of
    // 2 it fails and the message is shown.
    if (session.timetable.lesson_count + count <= max_lessons) return true;
    session.dialogs.message(QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner."), title,
                            MessageIcon::Exclamation);
    return false;
}

void copy_lesson_columns(Timetable& t, int from, int to) {
    for (int column = 1; column <= 9; ++column) t.lesson_table[to][column] = t.lesson_table[from][column];
}

int16_t next_lesson_id(Session& session) {
    session.settings.last_lesson_id = static_cast<int16_t>(session.settings.last_lesson_id + 1);
    return session.settings.last_lesson_id;
}

QString lesson_name(const Timetable& t, int lesson) {
    // The subject's designation is looked up by the lesson's subject column, then a blank and
    // sign_form of the lesson number follow.
    return t.subject_designations[t.lesson_table[lesson][col_subject]] + u' ' + sign_form(lesson);
}
