#pragma once

#include "grid/drawn_shapes.h"

#include <QString>
#include <array>
#include <functional>
#include <vector>

// The week overview chart: weeks against classes, staff members and rooms in
// up to three panes, worked out without a window. Positions are in twips of
// the picture boxes: a pane's frame (week numbers, day letters, row labels)
// and the chart area inside it (cells, boxes, lines).

struct EntityLists;
struct Session;
struct WeekOverviewState;

// The pane kinds, in the order of their check boxes "K", "P" and "S".
enum OverviewKind : int { overview_classes = 0, overview_staff = 1, overview_rooms = 2 };
using OverviewTicks = std::array<bool, 3>;

constexpr int overview_pane_rows = 25;
// The design height of the first chart area, which fixes the pane height.
constexpr double overview_chart_design_height = 4500;
constexpr int32_t overview_chart_background = 0xE0FFFF;  // light yellow
constexpr int32_t overview_clash_colour = 100 | 80 << 8;

// The kinds that get a pane, in pane order: ticked and with a list that is
// not empty, in the order K, P, S. The drawing, the scroll bars and the mouse all use it.
std::vector<int> overview_pane_kinds(const EntityLists& lists, const OverviewTicks& ticks);
int overview_entity_count(const EntityLists& lists, int kind);
QString overview_designation(const EntityLists& lists, int kind, int entity);

// The first load of the run fixes overview_pane_height and row_height; later loads change neither.
void load_week_overview(Session& session);

// The week range of an activation: all 0 outside weekly scheduling;
// otherwise the span of all lessons' weeks (52 weeks from the current week
// when they have none), at least 52 weeks long, with the last drawn range
// taken back when it lies inside it.
void choose_week_overview_range(Session& session);

// The zoom control's value 1..5 gives 52, 8, 4, 2 or 1 visible weeks around
// the middle of the view, kept inside the range.
void zoom_week_overview(WeekOverviewState& state, int zoom_value);
int overview_zoom_weeks(int zoom_value);

// A scroll bar's settings; a disabled bar keeps only Min and Value.
struct OverviewScrollBar {
    bool enabled = false;
    int minimum = 1;
    int maximum = 1;
    int value = 1;
    int large_change = 1;
    bool operator==(const OverviewScrollBar&) const = default;
};
// The week scroll bar: enabled when the range holds more weeks than are visible.
OverviewScrollBar week_scroll_bar(const WeekOverviewState& state);
// A pane's row scroll bar for a list of count entries, back at its first row.
OverviewScrollBar pane_scroll_bar(int count);
// A move of the week scroll bar to value keeps the number of visible weeks.
void scroll_overview_weeks(WeekOverviewState& state, int value);

// Where a pane's chart area lies in its frame, in twips.
struct OverviewPaneGeometry {
    double frame_width = 12225;
    double chart_left = 1020;
    double chart_top = 240;
    double chart_width = 11190;
};

struct OverviewPaneDrawing {
    int kind = 0;
    // The year label, empty outside weekly scheduling.
    QString year_label;
    double chart_height = 0;
    DrawnShapes frame;
    DrawnShapes chart;
};

struct WeekOverviewDrawing {
    std::vector<OverviewPaneDrawing> panes;
    // How many times a lesson's weeks were tested: once per lesson and drawing.
    long week_tests = 0;
};

// The text width in twips of the frame's font (Arial 8).
using OverviewTextWidth = std::function<double(const QString&)>;

// The whole drawing: one pane per kind of overview_pane_kinds, each from the
// entity in its top row (first_entities, by pane). Records the drawn range
// and clears show_unplaced.
WeekOverviewDrawing draw_week_overview(const Session& session, WeekOverviewState& state, const OverviewTicks& ticks,
                                       const std::array<int, 3>& first_entities,
                                       const std::array<OverviewPaneGeometry, 3>& geometry,
                                       const OverviewTextWidth& text_width);

// The places of the panes after a drawing: each frame's top and height, and
// the window's height, from the chart heights of the panes drawn.
struct OverviewLayout {
    std::vector<double> frame_tops;
    std::vector<double> frame_heights;
    double window_height = 0;
};
OverviewLayout layout_week_overview(const std::vector<double>& chart_heights,
                                    const std::array<OverviewPaneGeometry, 3>& geometry, double row_height);
