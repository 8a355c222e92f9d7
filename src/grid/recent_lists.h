#pragma once

#include <QString>

// The recently used classes and staff members: EntityCode items joined
// without separator, oldest first, at most 12 codes.

struct Timetable;
struct ViewState;

constexpr int recent_code_limit = 12;

// Moves the code to the newest end of the list: cut out where it stands (only
// at a code boundary), appended, and only the last 12 codes kept.
void add_recent_code(QString& codes, const QString& code);

// The list index named by code k (0..11); 0 past the end of the list.
int recent_code_entry(const QString& codes, int k);

// A lesson picked up: its staff, then its classes, in the order of its lists,
// moved to the newest end of the recent lists; its staff codes kept in
// dragged_staff_codes for the drag. A list "000X" holds no code.
void update_recent_lists(ViewState& view, const Timetable& timetable, int lesson);
