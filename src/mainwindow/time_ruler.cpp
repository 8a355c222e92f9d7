/*
 * Computes the time ruler's scale and the shapes drawn on it as plain RulerDrawing data, leaving
 * the painting to the caller. A day is divided into 5-minute slots from day_start to day_end.
 * ordinary_ruler draws one day, week_cross_ruler draws five bands with the fixed times, and
 * interval_shape_geometry places the marked interval on the ruler.
 */
#include "mainwindow/time_ruler.h"

#include "model/fixed_tables.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "session/session.h"

#include <algorithm>

namespace {

constexpr int32_t pale_yellow = colour_value(255, 255, 224);

}  // namespace

int day_slot_count(const Settings& settings) { return std::max(1, settings.day_end - settings.day_start); }

bool week_cross_layout_applies(const Settings& settings, const ViewState& view) {
    return settings.fixed_times_on == 1 && view.split_view_state == 0 && view.upper.view_kind == view_cross &&
           settings.days_per_week == 5;
}

double ruler_label_offset(const ViewState& view) {
    return view.upper_grid_height == view.grid_full_height ? 1.1 : 1.8;
}

RulerDrawing ordinary_ruler(const Settings& settings, double slot_height, double label_offset, double width,
                            bool split_view, RulerPanel panel) {
    RulerDrawing drawing;
    const int N = day_slot_count(settings);
    const int ten_minute_limit = panel == RulerPanel::Upper ? 160 : 150;
    // The day's first slot line and its last two get neither a tick nor a label.
    for (int i = 1; i <= N - 2; ++i) {
        // m is the line's time in minutes, used only through its remainders. Example: day_start 97
        // and i 11 give 535, which is neither a whole hour nor a twenty.
        const int m = (settings.day_start - 1 + i) * 5;
        const double y = i * slot_height;

        // Whole hours always get a label. Twenty-minute labels are dropped beyond 200 slots, or
        // beyond 100 in the split view.
        const bool labelled = m % 60 == 0 || (m % 20 == 0 && !(N > 200) && !(split_view && N > 100));
        if (labelled)
            drawing.texts.push_back({0, (i - label_offset) * slot_height, format_time_of_day(settings.day_start + i)});

        // With at most 100 slots every line is ticked, and so is every line up to 200 slots
        // outside the split view. Longer days keep their twenty-minute ticks, plus ten-minute
        // ticks outside the split view or up to ten_minute_limit slots.
        const bool ticked = m % 20 == 0 || N <= 100 || (m % 10 == 0 && !split_view) ||
                            (m % 10 == 0 && N <= ten_minute_limit) || (N <= 200 && !split_view);
        if (ticked) {
            // The tick's length follows its place from the day's start, not the clock.
            const double f = i % 12 == 0 ? 0.65 : i % 2 == 1 ? 0.85 : 0.75;
            drawing.lines.push_back({f * width, y, width, y});
        }
    }
    return drawing;
}

RulerDrawing week_cross_ruler(Session& session, double slot_height, double width, double height) {
    const Settings& s = session.settings;
    RulerDrawing drawing;
    const double band = height / 5;
    const int fixed_count = std::clamp<int>(s.fixed_time_count, 0, max_fixed_times);
    for (int d = 1; d <= 5; ++d) {
        const double band_top = (d - 1) * band;
        for (int j = 1; j <= fixed_count; ++j) {
            const QString& start_text = s.fixed_times[j][0];
            const int start = parse_time_of_day(session.dialogs, start_text);
            const int end = parse_time_of_day(session.dialogs, s.fixed_times[j][1]);
            if (start < 0 || end < 0) continue;
            // Example: a fixed time 12 slots after day_start on day 3 sits 12 slot heights into
            // the third band.
            const double y1 = (start - s.day_start) * slot_height + band_top;
            const double y2 = (end - s.day_start) * slot_height + band_top;
            drawing.boxes.push_back({0.2 * width, y1, width, y2, pale_yellow});
            drawing.lines.push_back({0.2 * width, y1, width, y1});
            drawing.lines.push_back({0.2 * width, y2, width, y2});
            drawing.texts.push_back({width, y1, start_text, true});
        }
        drawing.texts.push_back({0, (d - 0.4) * band, fixed_tables().day_abbreviations[d].left(1)});
        drawing.lines.push_back({0, d * band, width, d * band});
        drawing.lines.push_back({0.2 * width, band_top, 0.2 * width, d * band});
    }
    return drawing;
}

IntervalShapeGeometry interval_shape_geometry(const Settings& settings, const ViewState& view,
                                              double ruler_height) {
    const int N = day_slot_count(settings);
    // Both values are rounded to whole slots before scaling. Example: a ruler of 1200 with N 120
    // and an interval from 12 to 24 slots after day_start gives top 120 and height 120.
    const double a = round_half_even(view.marked_interval_start - settings.day_start);
    const double b = round_half_even(view.marked_interval_end - view.marked_interval_start);
    return {round_half_even(ruler_height * a / N), round_half_even(ruler_height * b / N)};
}
