/*
 * Checks compute_printed_page_layout on an A4 page in both orientations, across day counts, the
 * cross layout and day lengths. Each case passes width and height, swapped for landscape, with a
 * start of 97 and an end 12 units per hour later. It then compares column width, step heights,
 * column edges and top offsets with fixed values. A second test checks where the grid ends for a
 * 10-hour and a 6-hour day.
 */
#include "output/printed_page_layout.h"

#include <gtest/gtest.h>

namespace {

constexpr float a4_short = 11906;
constexpr float a4_long = 16838;
// The end passed is this plus 12 per hour, so a 9-hour case ends at 97 + 108 = 205.
constexpr int eight_o_clock = 97;

TEST(PrintedPageLayout, FollowsTheOrientationTheDaysAndTheCrossLayout) {
    struct Case {
        const char* name;
        bool landscape;
        int days;
        bool cross;
        int hours;
        float column_width;
        float step_height;
        int edge0, edge1, frame_top, grid_top;
    };
    const Case cases[] = {
        // Portrait A4: W 11,906, H 16,838.
        {"portrait, 5 days", false, 5, false, 9, 0.1615f * a4_short, 0.12f * a4_long / 9, 833, 1571, 1347, 1633},
        {"portrait, 7 days", false, 7, false, 9, 0.1154f * a4_short, 0.12f * a4_long / 9, 833, 1571, 1347, 1633},
        {"portrait, 7 days, cross", false, 7, true, 9, 0.1615f * a4_short, 0.12f * a4_long / 9, 833, 1571, 1347,
         1633},
        {"portrait, 6-hour day", false, 5, false, 6, 0.1615f * a4_short, 0.12f * a4_long / 8, 833, 1571, 1347, 1633},
        {"portrait, 10-hour day", false, 5, false, 10, 0.1615f * a4_short, 0.012f * a4_long, 833, 1571, 1347, 1633},
        // Landscape A4: W 16,838, H 11,906; the ruler is 0.07 H wide.
        {"landscape, 5 days", true, 5, false, 9, 0.176f * a4_long, 0.1155f * a4_short / 9, 421, 1254, 1072, 1304},
        {"landscape, 7 days", true, 7, false, 9, 0.1256f * a4_long, 0.1155f * a4_short / 9, 421, 1254, 1072, 1304},
        {"landscape, 5 days, cross", true, 5, true, 9, 0.1256f * a4_long, 0.1155f * a4_short / 9, 421, 1254, 1072,
         1304},
        {"landscape, 7 days, cross", true, 7, true, 9, 0.08964f * a4_long, 0.1155f * a4_short / 9, 421, 1254, 1072,
         1304},
        // A short landscape day takes 0.117 H / 8, not 0.1155 H / 8.
        {"landscape, 6-hour day", true, 5, false, 6, 0.176f * a4_long, 0.117f * a4_short / 8, 421, 1254, 1072, 1304},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Landscape swaps the sides: W takes the long side and H the short one.
        const float W = c.landscape ? a4_long : a4_short;
        const float H = c.landscape ? a4_short : a4_long;
        const PrintedPageLayout layout = compute_printed_page_layout(
            W, H, c.landscape, eight_o_clock, eight_o_clock + 12 * c.hours, c.days, c.cross);
        EXPECT_FLOAT_EQ(layout.day_hours, static_cast<float>(c.hours));
        EXPECT_NEAR(layout.column_width, c.column_width, 0.01);
        EXPECT_NEAR(layout.step_height, c.step_height, 0.01);
        // The nominal step always divides by 9, whatever the case's day length.
        EXPECT_NEAR(layout.nominal_step_height, (c.landscape ? 0.1155f : 0.12f) * H / 9, 0.01);
        EXPECT_EQ(layout.column_edges[0], c.edge0);
        EXPECT_EQ(layout.column_edges[1], c.edge1);
        EXPECT_EQ(layout.frame_top, c.frame_top);
        EXPECT_EQ(layout.grid_top, c.grid_top);
        // Later edges are whole numbers, so each may drift half a unit from exact spacing.
        for (int k = 2; k <= 8; ++k)
            EXPECT_NEAR(layout.column_edges[k], layout.column_edges[k - 1] + c.column_width, 0.51);
        // Only edges 0 to 8 are filled; the rest stay zero even with 5 days.
        EXPECT_EQ(layout.column_edges[9], 0);
        EXPECT_EQ(layout.column_edges[10], 0);
        EXPECT_EQ(layout.box_margin, c.landscape ? 84 : 60);
    }
}

TEST(PrintedPageLayout, TheGridEndsWhereTheDayEnds) {
    // A 10-hour day fills 0.72 H; a 6-hour day stops where 6 of 8 hours would.
    const PrintedPageLayout ten = compute_printed_page_layout(a4_short, a4_long, false, 97, 217, 5, false);
    // 0.72 × 16,838 ≈ 12,123, and 0.8 × (0.12 × 16,838 / 9 ≈ 224.5) ≈ 180.
    EXPECT_EQ(ten.below_grid_top, 1633 + 12123 + 180);  // grid, 0.72 H, 0.8 nominal steps
    // 169 = 97 + 72, a 6-hour day.
    const PrintedPageLayout six = compute_printed_page_layout(a4_short, a4_long, false, 97, 169, 5, false);
    // The grid is 6/8 of the 0.72 H an 8-hour span would take.
    EXPECT_NEAR(six.below_grid_top - six.grid_top - 0.8 * six.nominal_step_height, 0.12 * a4_long * 6 * 6 / 8, 1);
    EXPECT_LT(six.below_grid_top, ten.below_grid_top);
    EXPECT_EQ(ten.header_top, 303);
    EXPECT_EQ(ten.date_top, 758);
    EXPECT_EQ(ten.day_name_top, 1381);
    EXPECT_EQ(ten.tick_length, 48);
}

}  // namespace
