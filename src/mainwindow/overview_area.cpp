/*
 * Moves and fits the overview panel's two splitters inside a MainWindowLayout. Each change is
 * clamped first, then followed by layout_overview_area so that the panel is laid out again. The
 * option panel number (1 to 3, anything else meaning none) chooses whose natural height bounds the
 * option area. scrolled_panel_top maps the option scroll bar to a panel offset.
 * fit_overview_columns moves width between the list's columns.
 */
#include "mainwindow/overview_area.h"

#include <algorithm>

double option_panel_height(const MainWindowLayout& L, int option_panel) {
    switch (option_panel) {
    case 1: return L.list_options_panel_height;
    case 2: return L.placement_conditions_panel_height;
    case 3: return L.run_panel_height;
    default: return 0;
    }
}

void move_panels_splitter(MainWindowLayout& L, int option_panel, double t) {
    const double ph = L.overview_panel.height;
    const double h = option_panel_height(L, option_panel);
    // The clamps run in this order, so where they conflict the last one wins: the list_splitter
    // margin holds even when it pushes panels_splitter past the bottom limit.
    if (t > ph - 1.5 * L.panels_splitter.height) t = ph - 1.5 * L.panels_splitter.height;
    if (t < ph - 1.03 * h) t = ph - 1.03 * h;
    if (t < L.list_splitter.top + 3 * L.list_splitter.height) t = L.list_splitter.top + 3 * L.list_splitter.height;
    L.panels_splitter.top = t;
    layout_overview_area(L, option_panel);
}

void move_list_splitter(MainWindowLayout& L, int option_panel, double t) {
    if (t < 0.03 * L.overview_panel.height) t = 0.03 * L.overview_panel.height;
    if (t > L.panels_splitter.top - 3 * L.panels_splitter.height)
        t = L.panels_splitter.top - 3 * L.panels_splitter.height;
    L.list_splitter.top = t;
    layout_overview_area(L, option_panel);
}

void fit_option_area(MainWindowLayout& L, int option_panel) {
    const double ph = L.overview_panel.height;
    const double h = option_panel_height(L, option_panel);
    const double run = L.run_panel_height;
    const double area = ph - L.panels_splitter.height - L.panels_splitter.top;
    // Example: with a panel height of 6000, a splitter height of 100 and a top of 5500, the area
    // is 400. Against a run panel of 1000, the splitter goes to 6000 - 1000 - 100 = 4900.
    if (area < run) {
        if (L.list_splitter.top > 0.35 * ph) L.list_splitter.top = 0.4 * ph;
        L.panels_splitter.top = ph - run - L.panels_splitter.height;
        layout_overview_area(L, option_panel);
    } else if (area > h) {
        L.panels_splitter.top = ph - h - L.panels_splitter.height;
        layout_overview_area(L, option_panel);
    } else {
        TwipsRect& panel = option_panel == 2   ? L.placement_conditions_frame
                           : option_panel == 3 ? L.run_panel_frame
                                               : L.list_options_frame;
        panel.top = 0;
        const double area_height = L.option_area.height;
        // The result is 95% of the panel's height, counted in area heights and truncated: h 3000
        // over an area of 1000 gives 2. An area of zero, or under half the run panel, gets 7.
        L.option_area_scroll_max =
            area_height > 0 && area_height >= 0.5 * run ? static_cast<int>(h * 0.95 / area_height) : 7;
    }
}

bool fold_option_area(MainWindowLayout& L, int option_panel) {
    const double lowest = L.overview_panel.height - 1.5 * L.panels_splitter.height;
    if (L.panels_splitter.top >= lowest) return false;
    L.panels_splitter.top = lowest;
    layout_overview_area(L, option_panel);
    return true;
}

double scrolled_panel_top(const MainWindowLayout& L, int option_panel, int value, int maximum) {
    if (maximum == 0) return 0;
    // A value equal to the maximum gives -(h - area height), which puts the panel's bottom at the
    // area's bottom.
    return -value * (option_panel_height(L, option_panel) - L.option_area.height) / maximum;
}

OverviewColumnWidths fit_overview_columns(const OverviewColumnWidths& designed, const OverviewColumnWidths& needed) {
    OverviewColumnWidths widths = designed;
    for (const int column : {1, 2}) {
        int missing = needed[column] - widths[column];
        // Each giver gives at most its excess over its own needed width. Example: needing 20 more,
        // with 5 spare in the last column and 30 in the one before it, takes 5 from the last and
        // then 15 from the one before. Where nothing is spare, the column stays short.
        for (int giver = overview_grid_column_count - 1; giver > column && missing > 0; --giver) {
            const int spare = std::min(missing, widths[giver] - needed[giver]);
            if (spare <= 0) continue;
            widths[giver] -= spare;
            widths[column] += spare;
            missing -= spare;
        }
    }
    return widths;
}
