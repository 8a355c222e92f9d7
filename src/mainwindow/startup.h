#pragma once

#include <QString>
#include <QStringList>
#include <optional>

// The pieces of the main window's start-up and activation that decide
// something: the manual check, the command line, the caption and the entry
// put back into the object box.

struct Session;

// The manual's file name.
inline constexpr char16_t manual_file_name[] = u"planora.rtf";

// True when the manual (or its sibling in another letter case) exists and
// begins as a rich-text file.
bool manual_loadable(const QString& path);

// The manual in the first of the folders that holds it (or its sibling in
// another letter case); empty when none does.
QString find_manual(const QStringList& folders);

// The command line with one leading double quote dropped.
QString command_line_file_from(const QString& command_line);

// The school name, two blanks and the timetable's path; "Planora" while the
// timetable has no path.
QString main_window_caption(const Session& session);

// The text of the entry shown, for the object box: the class, staff member or
// room shown, or the student's class, a blank and the name. None for a cross
// timetable or no view.
std::optional<QString> object_box_entry(const Session& session);
