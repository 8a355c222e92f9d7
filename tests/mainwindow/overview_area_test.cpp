/*
 * Checks the overview-panel layout. Each case builds a MainWindowLayout through panel(), which
 * lays it out with option panel 1, then moves a splitter or fits or folds the option area, and
 * compares the resulting tops and heights. In every splitter case the description box must fill
 * exactly the gap between the list splitter's bottom and the lower splitter's top, and the option
 * area must start 120 below the lower splitter. A last test checks how the column widths share
 * their room.
 */
#include "mainwindow/overview_area.h"

#include <gtest/gtest.h>

namespace {

// An overview panel 9000 twips high with splitters of 120 and the three
// option panels of their designed heights: 2925 list options, 3915
// conditions, 2355 the run panel.
MainWindowLayout panel(double list_splitter, double panels_splitter) {
    MainWindowLayout L;
    L.overview_panel = {0, 0, 3600, 9000};
    L.list_splitter = {0, list_splitter, 3600, 120};
    L.panels_splitter = {0, panels_splitter, 3600, 120};
    L.list_options_panel_height = 2925;
    L.placement_conditions_panel_height = 3915;
    L.run_panel_height = 2355;
    layout_overview_area(L, 1);
    return L;
}

// Worked limits: 1.03 panels of 2925 stops the lower splitter at 9000 − 3012.75 = 5987.25, and the
// 3915 panel stops it at 4967.55. It also stays three splitter heights (360) below the list
// splitter's top, while the upper splitter stays at least 3% of 9000 = 270 from the top.
TEST(OverviewArea, TheSplittersStopAtTheirLimits) {
    struct Case {
        const char* name;
        bool panels_splitter;
        double list_top, panels_top;
        int option_panel;
        double released_at, expected_top;
    };
    const Case cases[] = {
        {"lower to the bottom", true, 4500, 6000, 1, 9500, 8820},
        {"lower up to 1.03 panels", true, 4500, 8820, 1, 1000, 9000 - 1.03 * 2925},
        {"lower up to the taller panel", true, 4500, 8820, 2, 1000, 9000 - 1.03 * 3915},
        {"lower up to the list splitter", true, 6000, 8820, 1, 1000, 6000 + 3 * 120},
        {"lower between", true, 4500, 8820, 1, 7000, 7000},
        {"upper to the top", false, 4500, 8820, 1, -500, 0.03 * 9000},
        {"upper onto the lower", false, 4500, 8000, 1, 9000, 8000 - 3 * 120},
        {"upper between", false, 4500, 8000, 1, 3000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowLayout L = panel(c.list_top, c.panels_top);
        if (c.panels_splitter) {
            move_panels_splitter(L, c.option_panel, c.released_at);
            EXPECT_DOUBLE_EQ(L.panels_splitter.top, c.expected_top);
            EXPECT_DOUBLE_EQ(L.option_area.top, c.expected_top + 120);
        } else {
            move_list_splitter(L, c.option_panel, c.released_at);
            EXPECT_DOUBLE_EQ(L.list_splitter.top, c.expected_top);
            // The grid above the list splitter takes its whole height, so that height equals the
            // splitter's top.
            EXPECT_DOUBLE_EQ(L.overview_grid.height, c.expected_top);
        }
        EXPECT_DOUBLE_EQ(L.description_box.top, L.list_splitter.bottom());
        EXPECT_DOUBLE_EQ(L.description_box.bottom(), L.panels_splitter.top);
    }
}

TEST(OverviewArea, TheOptionAreaFitsBetweenTheRunPanelAndThePanelShown) {
    struct Case {
        const char* name;
        double list_top, panels_top;
        int option_panel;
        double expected_list_top, expected_panels_top;
        int expected_max;
    };
    const Case cases[] = {
        {"folded, the list splitter low", 4500, 8820, 3, 3600, 6525, 0},
        {"folded, the list splitter high", 2000, 8820, 3, 2000, 6525, 0},
        {"larger than the panel", 4500, 3000, 3, 4500, 6525, 0},
        {"between: the panel scrolls", 4500, 5500, 2, 4500, 5500, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        MainWindowLayout L = panel(c.list_top, c.panels_top);
        fit_option_area(L, c.option_panel);
        EXPECT_DOUBLE_EQ(L.list_splitter.top, c.expected_list_top);
        EXPECT_DOUBLE_EQ(L.panels_splitter.top, c.expected_panels_top);
        EXPECT_EQ(L.option_area_scroll_max, c.expected_max);
    }
    // The last value shows the panel's bottom edge at the bottom of the area; a maximum of 0 scrolls nothing.
    MainWindowLayout L = panel(4500, 5500);
    layout_overview_area(L, 2);
    // With the lower splitter at 5500 the option area runs from 5620 to 9000, which is 3380 high,
    // so the 3915 panel overflows by 535 and scrolling to the maximum puts its top at −535.
    EXPECT_DOUBLE_EQ(scrolled_panel_top(L, 2, 1, 1), -(3915 - 3380));
    EXPECT_DOUBLE_EQ(scrolled_panel_top(L, 2, 0, 0), 0);
}

TEST(OverviewArea, FoldingMovesTheLowerSplitterDownOnlyWhenItLiesHigher) {
    // The lower splitter at 5000 lies above 8820 (9000 minus 180), so folding moves it there and
    // leaves 60 for the option area; a second fold finds it already down and reports false.
    MainWindowLayout L = panel(4500, 5000);
    EXPECT_TRUE(fold_option_area(L, 1));
    EXPECT_DOUBLE_EQ(L.panels_splitter.top, 8820);
    EXPECT_DOUBLE_EQ(L.option_area.height, 60);
    EXPECT_FALSE(fold_option_area(L, 1));
}

}  // namespace

TEST(OverviewArea, TheClassAndStaffColumnsTakeRoomFromTheLaterColumns) {
    const OverviewColumnWidths designed{10, 50, 40, 52, 50, 47};
    const struct {
        OverviewColumnWidths needed;
        OverviewColumnWidths widths;
    } cases[] = {
        {{0, 40, 30, 30, 30, 30}, {10, 50, 40, 52, 50, 47}},  // everything fits: as designed
        {{0, 70, 30, 30, 30, 30}, {10, 70, 40, 52, 47, 30}},  // the last column gives first
        {{0, 70, 60, 40, 30, 40}, {10, 70, 59, 40, 30, 40}},  // then the ones before it
        {{0, 90, 60, 50, 45, 45}, {10, 59, 40, 50, 45, 45}},  // never below their own widest text
    };
    // The designed widths total 249. In the last case the later columns keep their needed 50, 45
    // and 45, which leaves 249 − 10 − 140 = 99 for the class and staff columns, split 59 and 40.
    for (const auto& c : cases) EXPECT_EQ(fit_overview_columns(designed, c.needed), c.widths);
}
