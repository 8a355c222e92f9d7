#pragma once

#include "session/export_dialog_state.h"

#include <QList>
#include <QStringList>

class TextMeasurer;
struct Timetable;

// The entries of the appended lists: the marked subjects with a full name of
// their own ("MA Matematik"), and the marked staff with a name of their own
// ("AB Anna Berg").
QStringList subject_list_entries(const Timetable& timetable, const ListedSubjects& listed);
QStringList staff_list_entries(const Timetable& timetable, const ListedStaff& listed);
// The staff members of the staff list's entries, in list order.
QList<int> staff_list_members(const Timetable& timetable, const ListedStaff& listed);
// Whether every entry is at most width wide in the measurer's present font:
// the lists go in two columns only when each entry fits one.
bool entries_fit(const TextMeasurer& measurer, const QStringList& entries, double width);
