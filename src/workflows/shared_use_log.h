#pragma once

#include <QString>

struct Session;

// The shared-use log Planora.log: one line per timetable that a program has
// open, so that a user who opens a timetable that another program opened the
// same day is warned. A line is the date YYMMDD, a blank, the timetable's
// normalized path from the root, " /// " and the program's time mark (the
// seconds since midnight at opening, a whole number). Lines are compared
// field by field.
// Every read-modify-write of the log holds the lock file "Planora.log.lock"
// beside it. The log lies in the folder of the timetables it records, where
// everybody who shares them sees it.

// The folder of the log that records a timetable: the timetable's own folder.
QString log_folder_of(const QString& timetable_path);

// Logs the opening of session.timetable_path when shared_use_log is set: takes
// the program's previous line out, warns when another program opened the same
// timetable today, sets own_log_time_mark, own_log_folder and own_log_path
// and appends the program's line. A folder the program cannot write to keeps
// no line, silently.
void log_timetable_opening(Session& session, const QString& log_folder);

// Takes the program's own line out of the log (with the lines of earlier days)
// and clears own_log_time_mark; does nothing when the program has no line.
// Without a folder, the log the line was written to.
void remove_own_log_entry(Session& session, const QString& log_folder);
void remove_own_log_entry(Session& session);
