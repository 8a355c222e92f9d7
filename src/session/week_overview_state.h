#pragma once

#include <cstdint>

// The week overview chart's own state, kept for the whole run: closing the
// chart window and opening it again keeps every field.
struct WeekOverviewState {
    // week_calendar rows of the first and last visible week column; 0 outside weekly scheduling.
    int16_t first_row = 0;
    int16_t last_row = 0;
    // The rows the week scroll bar reaches; the range holds at least 52 weeks.
    int16_t range_first_row = 0;
    int16_t range_last_row = 0;
    // first_row and last_row as they stood when the last drawing began; 0 before it.
    int16_t drawn_first_row = 0;
    int16_t drawn_last_row = 0;
    // Set while the chart sets its own scroll bars, whose change handling then does nothing.
    bool scroll_setup_active = false;
    // Height of one entity row in twips, fixed at the first load of the run.
    int32_t row_height = 0;
    // The visible weeks chosen by the zoom: 52, 8, 4, 2 or 1.
    int16_t zoom_weeks = 52;
    // Set by "EU" for exactly one drawing: only the unplaced lessons are drawn.
    bool show_unplaced = false;
    // x in twips where a drag in the class pane began.
    int32_t drag_start_x = 0;
};
