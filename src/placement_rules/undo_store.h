#pragma once

#include "session/session.h"

#include <QString>

// The undo store of placements, moves, length changes and recalls.

// Action texts of undo entries.
inline const QString undo_placed = QStringLiteral("Utlagd");
inline const QString undo_moved = QStringLiteral("Flyttad");
inline const QString undo_length_changed = QStringLiteral("Ändrad längd");
inline const QString undo_recalled = QStringLiteral("Utläggning återkallad");
inline const QString undo_auto_placed = QStringLiteral("autoutlagd");

// Pushes an entry for the lesson as the newest; the oldest of 25 is lost.
// Mode 0 stores the values captured in undo_before_*, mode 1 the lesson's
// present length, day and start.
void push_undo(Session& session, int lesson, const QString& text, int mode);

// Empties the store; used whenever lesson rows change meaning.
void clear_undo(Session& session);
// Taken before an action's placement check. When the check's collision
// dialog recalled lessons, one press of undo is to take back the action and
// the recalls together: after the action has pushed its own entry,
// keep_recalls points the one-step undo back at the first recalled lesson.
class CheckRecalls {
public:
    explicit CheckRecalls(const UndoStore& store) : pushed_(store.pushed_undo_entries) {}
    // Right after the check.
    void checked(const UndoStore& store) {
        if (store.pushed_undo_entries != pushed_) first_recalled_ = store.last_undo_lesson;
    }
    // After the action's own entry.
    void keep_recalls(UndoStore& store) const {
        if (first_recalled_ != 0) store.last_undo_lesson = first_recalled_;
    }

private:
    int pushed_;
    int16_t first_recalled_ = 0;
};

// Keeps the newest count entries and drops the older ones: after an action
// that undo cannot take back, whose check pushed the recalls it made.
void keep_newest_undo_entries(Session& session, int count);

// Drops the entries that name an empty row or a row past lesson_count, the
// others kept in their order, after an operation that emptied rows: undoing
// such an entry would write a placement into a row that holds no lesson.
void drop_undo_entries_of_empty_rows(Session& session);

// Number of entries in the store (rows from 1 down to the first empty one).
int undo_entry_count(const UndoStore& store);
