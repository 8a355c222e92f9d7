#pragma once

#include <QString>
#include <vector>

// The undo list: the entries of the undo store as the undo dialog lists them,
// newest first, and the taking back of a run of the newest entries, which the
// dialog and the toolbar's one-press undo share.

struct Session;

struct UndoListEntry {
    QString text;
    int lesson = 0;
    bool operator==(const UndoListEntry&) const = default;
};

// The dialog's heading: "Markera de lektioner som ska återställas" ("pass"
// in staff-only mode).
QString undo_list_heading(const Session& session);

// The entries of the store from row 1 to the first empty row: the lesson's
// number, subject, first class and first staff member (".." after each when
// the lesson has more) and the action's text. An empty store disables the
// undo menu item and greys the toolbar's undo button.
std::vector<UndoListEntry> fill_undo_list(Session& session);

// Takes back the count newest entries: each lesson gets the length, day and
// start it had before the action, the oldest taken entry of a lesson last;
// the rest of the store moves up. Redraws the grids, rebuilds the overview
// list, greys the toolbar's undo button, forgets last_undo_lesson and marks
// the timetable changed. Nothing for a count of 0.
void restore_undo_entries(Session& session, int count);

// The number of entries from the top that a click on the entry at position
// clicked (0-based) selects: every entry from the newest down to it.
int undo_selection_after_click(int clicked);

// The toolbar's one-press undo: takes back every entry from the newest down
// to the newest one of last_undo_lesson, as restore_undo_entries does, then
// redraws. Only greys the button when the undo menu item is disabled.
void quick_undo(Session& session);
