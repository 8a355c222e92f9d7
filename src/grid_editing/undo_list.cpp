/*
 * Builds the undo dialog's entries from the undo store and takes back runs of the newest entries.
 * The store is a 1-based table of rows, newest first, ending at the first row whose lesson is 0;
 * each row keeps a lesson's earlier length, day and start, next to an action text.
 * `restore_undo_entries` copies those values back, shifts the remaining rows up, and then redraws
 * and rebuilds through the main window's hooks. `quick_undo` reuses both of these to take back
 * everything down to the newest entry of last_undo_lesson.
 */
#include "grid_editing/undo_list.h"

#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>

namespace {

// The designation of the list's first code, with ".." when more follow; empty
// when the list is empty or its first code names no entry.
template <typename Designations>
QString first_of_list(const QString& codes, const Designations& designations) {
    // A list too short to hold one full code yields nothing.
    if (codes.size() < 4) return {};
    // The index is read from the code's first three characters.
    const int index = codes.left(3).toInt();
    if (index <= 0 || index >= static_cast<int>(designations.size())) return {};
    QString part = designations[index];
    // A trimmed list longer than one code means further codes follow.
    if (codes.trimmed().size() > 4) part += QStringLiteral("..");
    return part;
}

void disable_undo_menu(Session& session) {
    session.view.undo_item_enabled = false;
    call_hook(session.main_window.set_undo_available, false);
}

}  // namespace

QString undo_list_heading(const Session& session) {
    return session.settings.staff_only_mode != 0 ? QStringLiteral("Markera de pass som ska återställas")
                                                 : QStringLiteral("Markera de lektioner som ska återställas");
}

std::vector<UndoListEntry> fill_undo_list(Session& session) {
    const Timetable& t = session.timetable;
    std::vector<UndoListEntry> entries;
    // Rows are 1-based and are read until the first row whose lesson is 0, or up to the capacity.
    for (int row = 1; row <= undo_capacity && t.undo_table[row][0] != 0; ++row) {
        const int lesson = t.undo_table[row][0];
        // A lesson number out of range ends the list there.
        if (lesson < 0 || lesson > max_lessons) break;
        // The subject is clamped to 0..block_subject before it indexes the designations.
        const QStringList parts{QString::number(lesson),
                                t.subject_designations[std::clamp<int>(t.lesson_table[lesson][col_subject], 0,
                                                                       block_subject)],
                                first_of_list(t.lesson_classes[lesson], t.class_designations),
                                first_of_list(t.lesson_staff[lesson], t.staff_signatures), t.undo_texts[row]};
        entries.push_back({parts.join(u' '), lesson});
    }
    if (entries.empty()) disable_undo_menu(session);
    return entries;
}

void restore_undo_entries(Session& session, int count) {
    Timetable& t = session.timetable;
    count = std::clamp(count, 0, undo_capacity);
    if (count == 0) return;
    // Rows are applied newest first, so a lesson found in several taken rows ends with the values
    // of the highest-numbered, oldest one.
    for (int row = 1; row <= count; ++row) {
        const auto& entry = t.undo_table[row];
        const int lesson = entry[0];
        if (lesson <= 0 || lesson > max_lessons) continue;
        // Only length, day and start are restored; the rest of the lesson row is kept.
        for (int column : {col_length, col_day, col_start}) t.lesson_table[lesson][column] = entry[column];
    }
    // Shifts the store up by count and clears the freed rows at the end; with count 2, row 1 takes
    // row 3's content and the last two rows are cleared.
    for (int row = 1; row <= undo_capacity; ++row) {
        if (row + count <= undo_capacity) {
            t.undo_table[row] = t.undo_table[row + count];
            t.undo_texts[row] = t.undo_texts[row + count];
        } else {
            t.undo_table[row] = {};
            t.undo_texts[row].clear();
        }
    }
    session.modified = true;
    call_hook(session.main_window.display);
    // Lessons taken back off the grid, or onto it, leave or join the list kinds by placement.
    rebuild_overview_list(session);
    // Called for its side effect: an emptied store disables the undo menu item.
    fill_undo_list(session);
    t.last_undo_lesson = 0;
    call_hook(session.main_window.show_undo_button, false);
}

// A click on row 2 selects 3 entries; no selection (-1) selects none; the result never exceeds the
// store's capacity.
int undo_selection_after_click(int clicked) { return std::clamp(clicked + 1, 0, undo_capacity); }

void quick_undo(Session& session) {
    Timetable& t = session.timetable;
    if (!session.view.undo_item_enabled) {
        call_hook(session.main_window.show_undo_button, false);
        return;
    }
    // Nothing has been recorded for one-press undo.
    if (t.last_undo_lesson == 0) return;
    const std::vector<UndoListEntry> entries = fill_undo_list(session);
    const auto found = std::find_if(entries.begin(), entries.end(),
                                    [&](const UndoListEntry& e) { return e.lesson == t.last_undo_lesson; });
    // `find_if` stops at the newest entry of the lesson, and its position plus 1 is the run to
    // take back; if the lesson is absent nothing is restored, though the button is still greyed.
    if (found != entries.end()) restore_undo_entries(session, static_cast<int>(found - entries.begin()) + 1);
    t.last_undo_lesson = 0;
    call_hook(session.main_window.show_undo_button, false);
    call_hook(session.main_window.display);
    call_hook(session.main_window.clear_run_status);
}
