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

// The lesson that one press of undo goes back to in order to take back the
// newest entries, the oldest of them first's: first itself, or, when more
// were pushed than the store holds, the lesson of its oldest entry, as far
// as it reaches.
inline int16_t undo_reach(const UndoStore& store, int16_t first, int entries) {
    return entries <= undo_capacity ? first : store.undo_table[undo_capacity][0];
}
// Taken before an action's placement check, whose collision dialog may
// recall lessons and push their entries.
class CheckRecalls {
public:
    explicit CheckRecalls(const UndoStore& store) : pushed_(store.pushed_undo_entries) {}
    // Right after the check.
    void checked(const UndoStore& store) {
        recalls_ = store.pushed_undo_entries - pushed_;
        if (recalls_ > 0) first_recalled_ = store.last_undo_lesson;
    }
    bool recalled() const { return recalls_ > 0; }
    // After an action that undo takes back, with its own entry pushed: one
    // press of undo goes back to the first recalled lesson, taking back the
    // action and the recalls together; past the store's end, as far as the
    // store holds them.
    void keep_recalls(UndoStore& store) const {
        if (first_recalled_ != 0) store.last_undo_lesson = undo_reach(store, first_recalled_, recalls_ + 1);
    }
    // After an action that undo cannot take back: the recalls' entries stay,
    // the older ones go (all of them when nothing was recalled).
    void keep_only_recalls(Session& session) const;

private:
    int pushed_;
    int recalls_ = 0;
    int16_t first_recalled_ = 0;
};

// Drops the entries that name an empty row or a row past lesson_count, the
// others kept in their order, after an operation that emptied rows: undoing
// such an entry would write a placement into a row that holds no lesson.
void drop_undo_entries_of_empty_rows(Session& session);

// Number of entries in the store (rows from 1 down to the first empty one).
int undo_entry_count(const UndoStore& store);
