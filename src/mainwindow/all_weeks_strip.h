#pragma once

#include "grid/drawn_shapes.h"

#include <cstdint>

// The all-weeks strip: in weekly scheduling the class, staff member or room of
// the upper grid drawn over 52 consecutive calendar weeks, one column per week
// and one band per day, in the lower panel's place.

struct Session;

constexpr int strip_weeks = 52;

// The weeks the strip shows, kept between drawings and read by its clicks.
struct AllWeeksStripState {
    // week_calendar rows of the first and last week shown; 0 = none.
    int16_t strip_first_row = 0;
    int16_t strip_last_row = 0;
    // True while the strip sets its own scroll bar, whose change handling then does nothing.
    bool strip_setting_scroll = false;
    // Set by a scroll, so that the next drawing keeps strip_first_row.
    bool strip_keep_span = false;
};

// The strip's scroll bar: enabled with its range when the span has
// more than 52 weeks, else disabled; untouched when the drawing keeps its span.
struct StripScroll {
    bool set = false;
    bool enabled = false;
    int minimum = 0;
    int maximum = 0;
    int value = 0;
    int large_step = 0;
};

struct AllWeeksStripDrawing {
    // False when the view shows no class, staff member or room: nothing is drawn.
    bool drawn = false;
    StripScroll scroll;
    // On the strip: the day bands and the lessons.
    DrawnShapes strip;
    // On its frame: the week numbers and the year.
    DrawnShapes frame;
};

// Works out the strip for a drawing box of the given size (twips);
// scroll_bar_top is the top of strip_scroll in the frame, where the year goes.
// A day whose end is not after its start gets no lessons.
AllWeeksStripDrawing draw_all_weeks_strip(const Session& session, AllWeeksStripState& state, double width,
                                          double height, double scroll_bar_top);

// The calendar row of the week under x on a strip of the given width; 0 when no week is shown.
int strip_row_at(const AllWeeksStripState& state, double x, double width);

// A move of the scroll bar to value: the strip shows 52 weeks from that row
// and the next drawing keeps them. False while the strip sets the bar itself.
bool scroll_strip(AllWeeksStripState& state, int value);
