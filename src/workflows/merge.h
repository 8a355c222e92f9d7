#pragma once

#include <QString>
#include <cstdint>

struct Session;
struct Settings;

// Merging: the lists, staff wishes and lessons of other timetables' file sets
// added to the open timetable. The timetables to add are the settings' merge
// list. The merge is all or nothing: when one timetable of the list fails,
// the open timetable is put back as it was before the command.

// The merge command (menu item Arkiv_Merge "Lägg till"): shows the merge
// dialog and merges every timetable of the merge list in order. A merged
// timetable has no path and no merge list and counts as changed; after a
// failure the timetable, its path, merge list and modified flag are as they
// were. Either way the undo list is emptied.
void merge_timetables(Session& session);

// Merges one file set, named by the path of its lesson file with or without
// ".sca", into the open timetable, with its own messages. Returns 0 when it
// was merged (perhaps without some of its files), otherwise the lesson count
// at the failure. The caller puts the timetable back after a failure.
int16_t merge_file_set(Session& session, const QString& path);

// The merge dialog's list: the entries of merge_list, one a line, joined by CR LF.
QString merge_list_text(const Settings& settings);

// store_merge_list: the lines of the text (trimmed, empty ones and repeats of
// an earlier line by normalize_designation left out) become the merge list.
// Lines beyond the list's 20 entries are left out with a message; returns
// false then.
bool store_merge_list(Session& session, const QString& text);

// "Bläddra": a lesson file picked by the user is appended to the stored merge
// list unless it is there already or the list is full (which is reported).
// True when the list grew.
bool browse_merge_list(Session& session);

// "Slå ihop": stores the text as the merge list, lets the user pick a file
// when it is empty, and offers to save unsaved changes. True when the merge
// is to go on; false keeps the dialog open.
bool accept_merge_list(Session& session, const QString& text);
