#pragma once

#include "platform/twips.h"

#include <cstdint>
#include <vector>

// The staff panel beside the grid while a lesson is dragged: for each staff
// member of the held lesson a column with that member's lessons on the day
// under the pointer, worked out as boxes for the main window to paint.

struct Session;

struct OccupancyBox {
    TwipsRect rect;
    int32_t colour = 0;
};

struct StaffOccupancy {
    // False: the panel keeps what it shows.
    bool redraw = false;
    // In painting order: working time first, then lessons without collision check, then the others.
    std::vector<OccupancyBox> boxes;
    // Vertical lines between the staff columns, and in the week cross
    // timetable horizontal lines between the day bands.
    std::vector<double> column_lines;
    std::vector<double> band_lines;
};

// The panel of width x height twips for the hovered day (0 none). Redrawn
// only when the day changes, except in the week cross timetable; records
// the day in occupancy_panel_day.
StaffOccupancy compute_staff_occupancy(Session& session, int day, double width, double height);
