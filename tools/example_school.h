#pragma once

#include <QString>

struct Session;

// The example school the program is shipped with: Exempelskolan, years 7 to 9
// in ten classes, thirty staff, twenty rooms and a week of about three hundred
// lessons for the school year 2026/27. It is built in memory by a fixed
// procedure, so every build gives the same timetable.

// The base name of the example's file set.
inline const QString example_set_name = QStringLiteral("exempelskolan");

// Builds the example school into the session's timetable and settings: the
// lists, the weekly scheduling settings, the lessons placed on the week
// without any class, staff member or room in two lessons at once (some left
// unplaced), the blocks, and the staff allocation.
void make_example_school(Session& session);

// Builds the example school and saves it into the folder: its file set
// (example_set_name with the set's extensions) and the global Planora.ini.
// False when a file could not be written. The example must build and save
// without a single message; the caller checks its dialogs for that.
bool save_example_school(Session& session, const QString& folder);
