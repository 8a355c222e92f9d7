/*
 * Implements the copy, copy-to-all-days, recall and delete commands. Each copy takes a fresh row
 * from new_lesson_row, receives the whole lesson and a new id, and raises lesson_count to that
 * row. Copies to other days go through check_placement and are rolled back when status_word is
 * nonzero. The commands that add or clear rows empty the undo list, while recall pushes an undo
 * entry.
 */
#include "editing/new_lesson_rows.h"
#include "grid_editing/lesson_commands.h"
#include "model/lessons.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

namespace {

const QString copy_title = QStringLiteral("Kopiera");

bool asked_yes(Session& s, const QString& text, const QString& title) {
    return s.dialogs.question(text, title, QuestionButtons::YesNo) == Answer::Yes;
}

// Writes the lesson with everything it has into the row, under a new lesson id.
void write_copy(Session& s, int lesson, int row) {
    Timetable& t = s.timetable;
    // This is the Timetable overload of copy_lesson, not the menu command defined below.
    copy_lesson(t, lesson, row);
    t.lesson_table[row][col_lesson_id] = next_lesson_id(s);
}

void show_subject(Session& s, int lesson) {
    const Timetable& t = s.timetable;
    call_hook(s.main_window.set_subject_filter, t.subject_designations[t.lesson_table[lesson][col_subject]]);
}

// One copy on the day; false when the table is full or the check refuses it.
bool copy_to_day(Session& s, int lesson, int day) {
    Timetable& t = s.timetable;
    // Row 0 means no row was available.
    const int row = new_lesson_row(s, copy_title);
    if (row == 0) return false;
    write_copy(s, lesson, row);
    t.lesson_table[row][col_day] = static_cast<int16_t>(day);
    // lesson_count is raised before the check so that the copy lies within the counted rows while
    // it is checked.
    t.lesson_count = static_cast<int16_t>(row);
    check_placement(s, row, placement_staff_rules | placement_ask);
    if (s.status_word == 0) return true;
    // On refusal the row drops out of the count and the lesson id counter steps back by one.
    t.lesson_count = static_cast<int16_t>(row - 1);
    s.settings.last_lesson_id = static_cast<int16_t>(s.settings.last_lesson_id - 1);
    return false;
}

}  // namespace

void copy_lesson(Session& session, int lesson) {
    Timetable& t = session.timetable;
    if (!has_rows_for(session, 1, copy_title)) return;
    if (!asked_yes(session, QStringLiteral("Vill du kopiera ") + lesson_name(t, lesson) + u'?', copy_title)) return;
    const int row = new_lesson_row(session, copy_title);
    write_copy(session, lesson, row);
    // The copy is left unplaced, with day and start 0.
    t.lesson_table[row][col_day] = 0;
    t.lesson_table[row][col_start] = 0;
    t.lesson_count = static_cast<int16_t>(row);
    session.modified = true;
    show_subject(session, lesson);
    rebuild_overview_list(session);
}

void copy_lesson_to_all_days(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const QString question = QStringLiteral("Vill du kopiera ") + lesson_name(t, lesson) +
                             QStringLiteral(" till alla veckans dagar?");
    if (!asked_yes(session, question, copy_title)) return;
    const int own_day = t.lesson_table[lesson][col_day];
    // Comparing the counts tells whether any copy was kept.
    const int count_before = t.lesson_count;
    // The lesson's own day is skipped, and the first failed or refused copy stops the remaining
    // days.
    for (int day = 1; day <= session.settings.days_per_week; ++day)
        if (day != own_day && !copy_to_day(session, lesson, day)) break;
    if (t.lesson_count != count_before) session.modified = true;
    show_subject(session, lesson);
    // The undo list is cleared because rows were added.
    clear_undo(session);
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

void recall_lesson(Session& session, int lesson) {
    LessonRow& row = session.timetable.lesson_table[lesson];
    // Day and start 0 unplace the lesson, and push_undo records the recall.
    row[col_day] = 0;
    row[col_start] = 0;
    push_undo(session, lesson, undo_recalled, 0);
    session.modified = true;
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

void delete_lesson(Session& session, int lesson) {
    Timetable& t = session.timetable;
    const QString question = QStringLiteral("Vill du ta bort ") + lesson_name(t, lesson) + u'?';
    if (!asked_yes(session, question, QStringLiteral("Ta bort lektion"))) return;
    // Only deleting the last row shrinks the table; a row in the middle is emptied and stays
    // counted.
    if (t.lesson_count == lesson) t.lesson_count = static_cast<int16_t>(lesson - 1);
    session.current_lesson = 0;
    clear_lesson(t, lesson);
    session.modified = true;
    clear_undo(session);
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}
