#pragma once

#include <QString>
#include <optional>

// The pieces of the main window's start-up and activation that decide
// something: the command line, the caption and the entry put back into the
// object box.

struct Session;

// The command line with one leading double quote dropped.
QString command_line_file_from(const QString& command_line);

// The school name, two blanks and the timetable's path; "Planora" while the
// timetable has no path.
QString main_window_caption(const Session& session);

// The text of the entry shown, for the object box: the class, staff member or
// room shown, or the student's class, a blank and the name. None for a cross
// timetable or no view.
std::optional<QString> object_box_entry(const Session& session);
