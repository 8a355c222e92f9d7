#pragma once

#include "grid_editing/pickup.h"

#include <cstdint>

struct Session;

// The end of a drag that a press on a lesson label started: a drop on a day
// column, on a lesson label or on the overview list, and the end of a length
// change. Each drop leaves the verdict of the collision check in
// session.status_word and redraws through the main window's hooks; hiding
// the staff panels is the main window's part.

// Start of a lesson whose top lies y twips below the top of the school day:
// whole slots, a half slot to the even neighbour.
int drop_start(const Session& session, float y);

// In the week cross timetable a start within 15 minutes of a fixed time
// snaps to the first such fixed time in the list.
int snap_to_fixed_time(Session& session, int start);

// Whether a lesson of this length may begin at start within the school day.
bool fits_school_day(const Session& session, int start, int length);

struct ColumnDrop {
    bool lower_grid = false;
    // Column index and the pointer's y in it (twips), and the column's height.
    int column = 0;
    float y = 0;
    float column_height = 0;
    // The column was turned red by the pick-up display.
    bool column_red = false;
};

// A drop on a day column of the upper or lower grid. Returns the change that
// the view-matching switch, when ticked, makes after a successful drop.
ViewMatch drop_on_day_column(Session& session, const DragState& drag, const ColumnDrop& drop);

// A drop on the label of lesson target, y twips below the label's top.
void drop_on_lesson_label(Session& session, const DragState& drag, int target, float y);

// A drop on the overview list: the lesson loses its placement; a block is deleted.
void drop_on_overview_list(Session& session, const DragState& drag);

// A drop on a control that cancels the drag: only the redraw.
void cancel_drop(Session& session);

// Once a drop, wherever it fell, is done: a dragged block that stands
// nowhere (a Ctrl-copy not placed) is deleted, as a block has no existence
// off the grid. True when it was, for the caller's redraw.
bool remove_unplaced_dragged_block(Session& session, const DragState& drag);

// The pointer y twips below the resized label's top: the new length, in whole slots.
void follow_length_change(Session& session, const DragState& drag, float y);

// The release that ends a length change: rounding to 5 minutes, the checks,
// the deletion question for a length below 5 minutes, and the undo entry.
// Marks the timetable changed only when a lesson's length or place changed
// or the lesson was deleted.
void end_length_change(Session& session, DragState& drag);
