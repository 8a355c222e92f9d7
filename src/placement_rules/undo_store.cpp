/*
 * Keeps the placement undo history as a stack of undo_capacity rows. Row 1 is the newest, each
 * row's column 0 names its lesson, and a 0 there ends the stack. Pushing shifts every row down by
 * one. Clearing, trimming to a check's recalls and dropping the entries of emptied rows all keep
 * the rows packed from row 1, which undo_entry_count relies on. Pushing enables the undo item and
 * the main window hook, and clearing disables them.
 */
#include "placement_rules/undo_store.h"

void push_undo(Session& session, int lesson, const QString& text, int mode) {
    Timetable& t = session.timetable;
    // Rows move from the bottom up, so no row is overwritten before it is copied.
    for (int row = undo_capacity; row >= 2; --row) {
        t.undo_table[row] = t.undo_table[row - 1];
        t.undo_texts[row] = t.undo_texts[row - 1];
    }
    auto& entry = t.undo_table[1];
    // The reset clears the columns this entry does not set, which still hold the old row 1.
    entry = {};
    entry[0] = static_cast<int16_t>(lesson);
    if (mode == 0) {
        entry[col_length] = t.undo_before_length;
        entry[col_day] = t.undo_before_day;
        entry[col_start] = t.undo_before_start;
    } else {
        for (int column : {col_length, col_day, col_start}) entry[column] = t.lesson_table[lesson][column];
    }
    t.undo_texts[1] = text;
    t.last_undo_lesson = static_cast<int16_t>(lesson);
    // CheckRecalls takes the difference of this counter across a check, so pushes are counted even
    // past the capacity.
    ++t.pushed_undo_entries;
    session.view.undo_item_enabled = true;
    call_hook(session.main_window.set_undo_available, true);
}

void clear_undo(Session& session) {
    Timetable& t = session.timetable;
    t.undo_table = {};
    for (QString& text : t.undo_texts) text.clear();
    session.view.undo_item_enabled = false;
    call_hook(session.main_window.set_undo_available, false);
}

void CheckRecalls::keep_only_recalls(Session& session) const {
    // With recalls, rows 1..recalls_ hold the newest entries, which are the recalls'.
    if (recalls_ <= 0) return clear_undo(session);
    Timetable& t = session.timetable;
    for (int row = recalls_ + 1; row <= undo_capacity; ++row) {
        t.undo_table[row] = {};
        t.undo_texts[row].clear();
    }
}

void drop_undo_entries_of_empty_rows(Session& session) {
    Timetable& t = session.timetable;
    const auto names_a_lesson = [&t](int lesson) {
        return lesson >= 1 && lesson <= t.lesson_count && t.lesson_table[lesson][col_subject] != 0;
    };
    const int count = undo_entry_count(t);
    int kept = 0;
    for (int row = 1; row <= count; ++row) {
        if (!names_a_lesson(t.undo_table[row][0])) continue;
        ++kept;
        t.undo_table[kept] = t.undo_table[row];
        t.undo_texts[kept] = t.undo_texts[row];
    }
    for (int row = kept + 1; row <= undo_capacity; ++row) {
        t.undo_table[row] = {};
        t.undo_texts[row].clear();
    }
    // last_undo_lesson is reset when its row is gone, even if other entries remain.
    if (!names_a_lesson(t.last_undo_lesson)) t.last_undo_lesson = 0;
    // The rows are already empty; clear_undo is called here only to switch off the undo item and
    // hook.
    if (kept == 0 && count > 0) clear_undo(session);
}

// Stops at the first row naming lesson 0, so the count is right only while the rows are packed
// from row 1.
int undo_entry_count(const UndoStore& store) {
    int count = 0;
    while (count < undo_capacity && store.undo_table[count + 1][0] != 0) ++count;
    return count;
}
