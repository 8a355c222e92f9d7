#pragma once

#include <QString>
#include <Qt>

// The keyboard of the main window: arrow keys held with Shift, Ctrl or Alt
// step through the entries of the kind shown (left, right) and through the
// saved cross timetables (up, down). Other keys are left to the controls.

struct Session;

enum class KeyCommand { None, PreviousEntry, NextEntry, PreviousCrossTimetable, NextCrossTimetable };

KeyCommand key_command(int key, Qt::KeyboardModifiers modifiers);

// Steps view_list_position by -1 or +1 within 1..cross_timetable_count and
// gives the saved cross timetable to show; from a class, staff or room view
// (the view-kind box showing exactly that word) the first one. Empty when
// that entry is empty.
QString step_saved_cross_timetable(Session& session, int step, const QString& view_kind_text);
