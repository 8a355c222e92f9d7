#pragma once

#include "grid/layout.h"

// The overview panel stacks the list, the description box and the
// option area, divided by the splitters list_splitter and panels_splitter. These move
// the splitters inside the layout and lay the panel out again
// (layout_overview_area); the window then places its controls.

// The natural height of the option panel shown (1 list options, 2
// automatic-placement conditions, 3 the run panel); 0 for none.
double option_panel_height(const MainWindowLayout& layout, int option_panel);

// panels_splitter released at top t: never lower than 1.5 of its heights above
// the panel's bottom, never so high that the option area exceeds 1.03 times
// the panel shown, never closer than 3 heights of list_splitter below its top.
void move_panels_splitter(MainWindowLayout& layout, int option_panel, double t);

// list_splitter released at top t: never above 0.03 of the panel's height, never
// closer than 3 heights of panels_splitter above its top.
void move_list_splitter(MainWindowLayout& layout, int option_panel, double t);

// Fits the option area to the panel shown: raised to the run panel's height
// when it is lower (with list_splitter moved up to 0.4 of the panel's height when
// it lay below 0.35), lowered to the panel's own height when it is taller;
// otherwise only the panel's top and the scroll bar's maximum are set.
void fit_option_area(MainWindowLayout& layout, int option_panel);

// Folds the option panels away for a list kind without options: panels_splitter
// goes down to 1.5 of its heights above the panel's bottom when it lies
// higher. Returns whether it moved.
bool fold_option_area(MainWindowLayout& layout, int option_panel);

// The top of the panel shown for the scroll bar's value, so that the last
// value shows the panel's bottom edge at the bottom of the area.
double scrolled_panel_top(const MainWindowLayout& layout, int option_panel, int value, int maximum);

// The overview list's column widths (pixels): the designed widths, with the
// class and staff columns (1 and 2) widened to the widest text they show
// where it does not fit. The room is taken from the columns after them, last
// first, each down to its own widest text, so that the list keeps its width;
// the last column takes what the others leave.
using OverviewColumnWidths = std::array<int, overview_grid_column_count>;
OverviewColumnWidths fit_overview_columns(const OverviewColumnWidths& designed, const OverviewColumnWidths& needed);
