#pragma once

#include <QString>
#include <cstdint>
#include <optional>

struct Settings;
class UserDialogs;

// The placement interval: a span of the day shown in a cross timetable,
// marked by a drag on a time ruler, typed into the run panel's two boxes or
// moved there with six arrow buttons. The limits are time codes kept in
// view.marked_interval_start and view.marked_interval_end; equal limits mean
// that no interval is set.

struct IntervalLimits {
    float start = 0;
    float end = 0;
    bool operator==(const IntervalLimits&) const = default;
};

// The main window's state while the interval is marked or written.
struct IntervalMarking {
    // 0 no drag; 1 dragging on the upper time ruler, 2 on the lower one.
    int16_t interval_drag = 0;
    // The pointer's y (twips) where the drag began on each ruler.
    float interval_anchor_upper = 0;
    float interval_anchor_lower = 0;
    // Set while show_interval_band writes the two boxes quietly, so that their change handling does nothing.
    bool interval_text_guard = false;
};

// The time code at height y of a ruler of the given height: day_start plus
// the rounded share of the day (halves to even).
float interval_time_at(const Settings& settings, double y, double ruler_height);

// The shape drawn while dragging from anchor to y (held within the ruler),
// and the interval that it covers.
struct IntervalDragShape {
    double top = 0;
    double height = 0;
    IntervalLimits limits;
    bool operator==(const IntervalDragShape&) const = default;
};
IntervalDragShape interval_drag_shape(const Settings& settings, double anchor, double y, double ruler_height);

// A drag that covers less than 2 slots leaves no interval (both limits 0).
IntervalLimits interval_after_release(IntervalLimits limits);

// Whether a box holds a whole time: trimmed, a point at the second position
// or later with fewer than 3 characters before it and exactly 2 after it.
// Anything else is a time still being typed.
bool is_whole_time_text(const QString& text);

// The interval typed into the start and end boxes, when both hold whole
// times and the end lies after the start within the day; one slot is
// enough. A text of that form which is no time gives the time-format message.
std::optional<IntervalLimits> typed_interval(UserDialogs& dialogs, const Settings& settings,
                                             const QString& start_text, const QString& end_text);

// The six arrow buttons of the run panel, left to right.
enum class IntervalArrow {
    start_earlier,  // start_earlier_button "<" "Starttid - 5 min", not before day_start
    start_later,    // start_later_button ">" "Starttid + 5 min"
    move_earlier,   // move_earlier_button "<" "Flytta - 5 min": start_earlier, then end_earlier
    move_later,     // move_later_button ">" "Flytta + 5 min": end_later, then start_later
    end_earlier,    // end_earlier_button "<" "Sluttid - 5 min"
    end_later,      // end_later_button ">" "Sluttid + 5 min", not after day_end
};

// The interval after a press; without an interval nothing changes. A move
// at a bound moves only the other end, so the interval shrinks; equal
// limits afterwards mean that the interval is gone.
IntervalLimits nudge_interval(const Settings& settings, IntervalLimits limits, IntervalArrow arrow);
