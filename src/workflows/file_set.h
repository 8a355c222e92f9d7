#pragma once

#include <QString>

struct Session;

// The File menu of the main window and what it does with the timetable's file
// set: opening, saving, saving under a new name, starting anew, quitting, and
// the reset that opening makes before it reads.

// Bits of the files that were missing, unreadable or empty at opening.
enum MissingFile : int {
    missing_subjects = 1,
    missing_staff = 2,
    missing_classes = 4,
    missing_rooms = 8,
    missing_settings = 16,
    missing_lessons = 32,
};

// Opens a timetable: the one named on the command line, or one the user
// picks after being offered to save unsaved changes. True when the opening
// ran to its end and left the overview list built for what it opened.
bool open_timetable(Session& session);

// After staff-only mode was left: reads the open set's subject allocation
// file, which that mode never reads, as an opening in school mode would, so
// that a save writes its posts back beside any new ones instead of replacing
// them. Does nothing when the file was read or the allocation has subject posts.
void read_subject_allocation_left_unread(Session& session);

// Saves the timetable's file set; asks for a name when it has none. All files
// are written to temporary files first and put in place only when every one
// was written, so a failed save leaves the old set as it was; an old group-list
// file goes when no group list is left. Returns true when the set was saved;
// then modified is cleared and the automatic exports run.
bool save_timetable(Session& session);

// Saves under a name the user picks; true when the set was saved.
bool save_timetable_as(Session& session);

// Starts a new timetable from the present lists and settings, without
// lessons; the grid and the overview list show it at once.
void new_timetable(Session& session);

// Quitting or closing the main window: offers to save unsaved changes. True
// when the program may end (the caller ends it), false when the user stays.
bool quit_program(Session& session);

// Clears every table of the timetable before another one is read.
void clear_timetable(Session& session);

// The base path of a file set: the path with a final ".sca" (any case) cut off.
QString path_without_sca(QString path);

// The text that lists the files missing at opening.
QString missing_files_message(const QString& timetable_path, int missing_mask, bool staff_only_mode);
