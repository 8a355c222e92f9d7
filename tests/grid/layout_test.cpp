#include "grid/layout.h"

#include <gtest/gtest.h>

namespace {

constexpr double tolerance = 1e-6;

}  // namespace

TEST(MainWindowLayout, WorkedExampleOfAMaximisedWindow) {
    const MainWindowLayout L = layout_main_window(15360, 11520);
    EXPECT_TRUE(L.large);
    EXPECT_NEAR(L.upper_time_ruler.height, 8870.4, tolerance);
    EXPECT_NEAR(L.upper_time_ruler.width, 737.28, tolerance);
    EXPECT_NEAR(L.upper_time_ruler.top, 864, tolerance);
    EXPECT_NEAR(L.upper_time_ruler.left, 115.2, tolerance);
    // 8870.4 twips are shown as 591 whole pixels.
    EXPECT_EQ(L.grid_full_height, 8865);
    EXPECT_EQ(L.upper_grid_height, 8865);
    for (int i : {0, 1, 4, 23}) {
        EXPECT_NEAR(L.upper_columns[i].left, 921.6 + 1320.96 * i, tolerance) << i;
        EXPECT_NEAR(L.upper_columns[i].width, 1259.52, tolerance) << i;
        EXPECT_NEAR(L.upper_columns[i].height, L.upper_time_ruler.height, tolerance) << i;
        EXPECT_NEAR(L.upper_headers[i].left, L.upper_columns[i].left, tolerance) << i;
    }
    EXPECT_NEAR(L.view_kind_box.width, 2560, tolerance);
    EXPECT_NEAR(L.object_box.width, 2560, tolerance);
    EXPECT_NEAR(L.list_kind_box.left, 11520, tolerance);
    EXPECT_NEAR(L.list_kind_box.top, 864, tolerance);
    // The overview panel ends level with the ruler.
    EXPECT_NEAR(L.overview_panel.bottom(), L.upper_time_ruler.bottom(), tolerance);
    EXPECT_NEAR(L.lesson_label_width, L.upper_columns[0].width, tolerance);
}

// The large and small layouts, and a height of exactly 10000 twips, which
// takes the general fractions but the design widths of the two boxes.
TEST(MainWindowLayout, LargeAndSmallRulesByHeight) {
    struct Case {
        int32_t height;
        double ruler_height, ruler_top, header_top, list_kind_top, frame_top;
        bool boxes_scaled;
    };
    const Case cases[] = {
        {9000, 0.765, 0.08, 0.057, 0.08, 0.856, false},
        {9999, 0.765, 0.08, 0.057, 0.08, 0.856, false},
        {10000, 0.77, 0.075, 0.052, 0.075, 0.862, false},
        {10001, 0.77, 0.075, 0.052, 0.075, 0.862, true},
        {12000, 0.77, 0.075, 0.052, 0.075, 0.862, true},
    };
    const int32_t W = 15360;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        const MainWindowLayout L = layout_main_window(W, c.height);
        const double H = c.height;
        EXPECT_NEAR(L.upper_time_ruler.height, c.ruler_height * H, tolerance);
        EXPECT_NEAR(L.upper_time_ruler.top, c.ruler_top * H, tolerance);
        EXPECT_NEAR(L.upper_headers[0].top, c.header_top * H, tolerance);
        EXPECT_NEAR(L.list_kind_box.top, c.list_kind_top * H, tolerance);
        EXPECT_NEAR(L.recent_frames[0].top, c.frame_top * H, tolerance);
        EXPECT_NEAR(L.recent_frames[1].top, c.frame_top * H, tolerance);
        EXPECT_NEAR(L.view_kind_box.width, c.boxes_scaled ? W / 6.0 : 2490, tolerance);
        EXPECT_NEAR(L.object_box.width, c.boxes_scaled ? W / 6.0 : 1650, tolerance);
        // "Vecka" follows the object box, 0.4 of a button further on in the large layout.
        const double gap = L.week_label.left - L.object_box.right();
        EXPECT_NEAR(gap, c.boxes_scaled ? 0.5 * 360 : 0.1 * 360, tolerance);
        EXPECT_EQ(L.grid_full_height % 15, 0);
    }
}

TEST(MainWindowLayout, ToolbarButtonsInGroupsWithButton13UnderButton12) {
    const MainWindowLayout L = layout_main_window(15360, 11520);
    // 1.2 button widths apart, a further 0.2 after buttons 4 and 6.
    EXPECT_EQ(L.toolbar_home_left[1], 144);
    EXPECT_EQ(L.toolbar_home_left[4], 1440);
    EXPECT_EQ(L.toolbar_home_left[5], 1944);
    EXPECT_EQ(L.toolbar_home_left[7], 2880);
    EXPECT_EQ(L.toolbar_home_left[12], 5040);
    EXPECT_EQ(L.toolbar_home_left[13], 5040);
    EXPECT_EQ(L.toolbar_home_top[12], 74);
    EXPECT_EQ(L.toolbar_home_top[13], 256);
    EXPECT_EQ(L.toolbar_home_left[16], 5544);
    EXPECT_NEAR(L.view_kind_box.left, 6120, tolerance);
    // The disabled stand-ins share the places of buttons 6 and 16.
    EXPECT_EQ(L.toolbar_buttons[18].left, L.toolbar_home_left[6]);
    EXPECT_EQ(L.toolbar_buttons[17].left, L.toolbar_home_left[16]);
    for (int i = 1; i <= 16; ++i) {
        EXPECT_EQ(L.toolbar_buttons[i].left, L.toolbar_home_left[i]) << i;
        EXPECT_EQ(L.toolbar_buttons[i].top, L.toolbar_home_top[i]) << i;
    }
    // The week buttons frame the week box; the letters follow button 15.
    EXPECT_NEAR(L.week_edit.left, L.toolbar_home_left[14] + 360, 0.5);
    EXPECT_NEAR(L.toolbar_home_left[15], L.week_edit.right(), 0.5);
    EXPECT_NEAR(L.added_students_label.left, L.toolbar_home_left[15] + 432, tolerance);
    // Four separators, each a shadow line and a highlight line, after the strip's own two decorations.
    EXPECT_EQ(L.toolbar_decoration.size(), 2u + 4u * 2u);

    EXPECT_EQ(L.overview_toolbar_home_left[1], 108);
    EXPECT_EQ(L.overview_toolbar_home_left[5], 108 + 4 * 540 + 54);
    EXPECT_EQ(L.overview_toolbar_home_top[1], 40);
}

TEST(MainWindowLayout, WindowSizeRule) {
    // A screen up to 14000 twips high maximises the window to the screen's size.
    WindowSizeChoice choice = choose_window_size(21000, 14000, 16035, 12030);
    EXPECT_TRUE(choice.maximised);
    EXPECT_EQ(choice.layout_width, 21000);
    EXPECT_EQ(choice.layout_height, 14000);
    // A taller one keeps the window's own size, its height counted 1.015 times.
    choice = choose_window_size(28800, 16200, 16035, 12030);
    EXPECT_FALSE(choice.maximised);
    EXPECT_EQ(choice.layout_width, 16035);
    EXPECT_EQ(choice.layout_height, 12210);  // 12210.45
    choice = choose_window_size(21000, 14001, 16035, 12030);
    EXPECT_FALSE(choice.maximised);
}

TEST(MainWindowLayout, OverviewAreaFollowsTheSplitters) {
    MainWindowLayout L = layout_main_window(15360, 11520);
    const double ph = L.overview_panel.height;
    // At start the option area is a sliver under the lower splitter.
    EXPECT_NEAR(L.overview_grid.height, L.list_splitter.top, tolerance);
    EXPECT_NEAR(L.description_box.top, L.list_splitter.bottom(), tolerance);
    EXPECT_NEAR(L.description_box.bottom(), L.panels_splitter.top, tolerance);
    EXPECT_NEAR(L.option_area.top, L.panels_splitter.bottom(), tolerance);
    EXPECT_NEAR(L.option_area.bottom(), ph, tolerance);
    EXPECT_EQ(L.option_area_scroll_max, 7);

    L.panels_splitter.top = 0.6 * ph;
    layout_overview_area(L, 2);
    const double area = ph - L.panels_splitter.bottom();
    EXPECT_NEAR(L.option_area.height, area, tolerance);
    EXPECT_NEAR(L.option_area_scroll.height, 0.97 * area, tolerance);
    EXPECT_EQ(L.option_area_scroll_max, static_cast<int>(0.95 * 3915 / area));

    L.panels_splitter.top = ph;
    layout_overview_area(L, 1);
    EXPECT_EQ(L.option_area.height, 0);
    EXPECT_EQ(L.option_area_scroll_max, 7);
}
