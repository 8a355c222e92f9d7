#pragma once

#include "editing/bulk_selection.h"

#include <cstdint>

struct Session;

// The operations of the bulk dialog's "OK": delete, remove student
// adjustments, recall placements, rooms or staff, and move or copy lessons
// by days, by weeks or to a new start day. None pushes an undo entry.

// "OK": warns when "Alla" and criteria are both given, runs the chosen
// operation on a fresh selection, and refreshes the timetable unless the
// user declined or the selection failed.
void run_bulk_operation(Session& session, const BulkRequest& request, int16_t& selected_count);

// Moves or copies the selected lessons as the request's shift fields say;
// every shifted lesson is checked for collisions, and one collision undoes
// the whole move or copy. Returns how many lessons were checked.
int move_or_copy_lessons(Session& session, const BulkRequest& request, int16_t& selected_count);
