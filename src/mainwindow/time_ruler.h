#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// The time ruler beside each panel of the grid: its scale (twips per
// 5-minute slot) and what is drawn on it, in twips of the ruler box. The
// ordinary ruler shows one day with ticks and H.MM labels; the week cross
// layout shows five day bands with the fixed lesson times.

struct Session;
struct Settings;
struct ViewState;

struct RulerLine {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    bool operator==(const RulerLine&) const = default;
};

// A filled box in a colour value (red in the low byte).
struct RulerBox {
    double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int32_t colour = 0;
    bool operator==(const RulerBox&) const = default;
};

// Text whose top left corner is at (x, y); with against_right_edge the text
// starts 1.2 text widths left of x instead.
struct RulerText {
    double x = 0, y = 0;
    QString text;
    bool against_right_edge = false;
    bool operator==(const RulerText&) const = default;
};

struct RulerDrawing {
    std::vector<RulerBox> boxes;
    std::vector<RulerLine> lines;  // drawn over the boxes
    std::vector<RulerText> texts;
};

// The number of 5-minute slots from day_start to day_end; at least 1, so that
// a day whose end is not after its start still gives a finite scale.
int day_slot_count(const Settings& settings);

// The week cross layout is drawn exactly when fixed times are on, one panel
// is shown, the upper panel shows a cross timetable and the week has five days.
bool week_cross_layout_applies(const Settings& settings, const ViewState& view);

// How many slots above its tick a time label stands: 1.1 with the full grid
// height, 1.8 in the split view.
double ruler_label_offset(const ViewState& view);

enum class RulerPanel { Upper, Lower };

// Ticks and labels of one day. With a long day or in the split view fewer
// ticks and labels are drawn; the lower ruler thins its ticks a little earlier.
RulerDrawing ordinary_ruler(const Settings& settings, double slot_height, double label_offset, double width,
                            bool split_view, RulerPanel panel);

// Five day bands of height/5, each with the fixed lesson times as pale yellow
// boxes headed by their start time, and the day's letter. slot_height is the
// band's own scale. A fixed time that does not read as a time is reported by
// parse_time_of_day (once per band) and left out.
RulerDrawing week_cross_ruler(Session& session, double slot_height, double width, double height);

// Top and height in the ruler of the marked placement interval.
struct IntervalShapeGeometry {
    double top = 0;
    double height = 0;
    bool operator==(const IntervalShapeGeometry&) const = default;
};
IntervalShapeGeometry interval_shape_geometry(const Settings& settings, const ViewState& view,
                                              double ruler_height);
