#pragma once

#include "reports/week_overview_chart.h"

// The mouse on the week overview chart's areas: a press selects the entity
// and the week in the main window; in weekly scheduling a drag across week
// columns of the class pane selects weeks for the quick lesson dialog.
// Positions are in twips of the chart area.

// The drag selection (drag_outline) in the first chart area.
struct OverviewDragBox {
    double left = 0;
    double top = 0;
    double width = 0;
    double height = 0;
};

// What a press began: whether a drag runs, and the drag outline's top and height in the pressed row.
struct OverviewPress {
    bool drag = false;
    OverviewDragBox box;
};

// A press at (x, y) in pane p, whose top row shows entity first_entity;
// chart_width is that chart area's width.
OverviewPress press_week_overview(Session& session, const OverviewTicks& ticks, int pane, double x, double y,
                                  double chart_width, int first_entity);

// A move while a drag runs: snaps the start to the nearest week boundary and
// gives the drag outline's left edge and width; column_step is the first chart area's width / weeks.
OverviewDragBox move_overview_drag(WeekOverviewState& state, double x, double column_step);

// The calendar rows of the first and last week that a drag selected; none
// when the selection is at most 0.7 of a column wide.
struct DraggedWeeks {
    bool selected = false;
    int first_row = 0;
    int last_row = 0;
    bool operator==(const DraggedWeeks&) const = default;
};
DraggedWeeks dragged_weeks(const WeekOverviewState& state, double x, double box_width, double chart_width);

// The week field's text for the rows: "2410", or "2410-2415".
QString dragged_weeks_text(const DraggedWeeks& weeks);

// A release while a drag runs: opens the quick lesson dialog with the
// selected weeks, and ends the drag either way.
void release_overview_drag(Session& session, double x, double box_width, double chart_width);
