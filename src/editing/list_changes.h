#pragma once

#include <QString>

struct Session;

// Applying an edited list of the list editor. Lessons hold indexes into the
// lists, not designations, so a new list text moves entries to
// other indexes and every lesson has to follow: the change is refused while
// a designation that a lesson or the staff allocation uses has gone, and
// otherwise every lesson is re-indexed so that it keeps its designations.

// What the list editor shows afterwards: its text (the edited one, or the
// stored list put back after a refusal) and whether that text counts as
// changed and not applied (list_editor_changed).
struct ListChangeOutcome {
    QString text;
    bool changed = false;
    bool operator==(const ListChangeOutcome&) const = default;
};

// OK of the list editor for the list its caption names ("Ämneslista",
// "Verksamhetslista", "Klasslista", "Personallista", "Salslista",
// "Platslista"). A refusal shows its message, lists the lessons concerned
// and puts the stored list back; a refused class change also leaves the
// work units and the allocation as they were. When the list is applied, and
// also for an unchanged text, the undo list is emptied, the lesson and bulk
// dialogs are unloaded and a cross timetable on screen gives way to the
// class timetables. An applied change leaves the split view's passive panel
// on the entry it showed, or ends the split view when that entry has gone.
ListChangeOutcome apply_list_changes(Session& session, const QString& caption, const QString& edited_text);
