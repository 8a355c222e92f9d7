/*
 * Tests compute_staff_occupancy. For the held lesson's staff, it draws that day's lessons in one
 * column per staff member, inside a panel 600 wide and 3000 high. The fixture sets the held staff
 * codes directly. It adds ABC's working time first, then ABC's Monday lesson and DEF's Tuesday
 * lesson. The panel's day is remembered in the session, so a repeated call for the same day
 * reports no redraw.
 */
#include "grid/list_boxes.h"
#include "grid_editing/staff_occupancy.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <gtest/gtest.h>

namespace {

// Staff ABC and DEF held; ABC teaches MA on Monday 8.00 and has working time
// ARB on Monday 9.00; DEF teaches SV on Tuesday.
struct OccupancyTest : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;

    OccupancyTest() {
        set_list_texts(s, "MA\r\nSV\r\nARB <AT>\r\n", "7A\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
        // A 60-minute box is 12 * 30 = 360 high.
        s.view.slot_height = 30;
        s.view.dragged_staff_count = 2;
        s.view.dragged_staff_codes[1] = QStringLiteral("001X");
        s.view.dragged_staff_codes[2] = QStringLiteral("002X");
        add(3, "001X", 1, at(9, 0));
        add(1, "001X", 1, at(8, 0));
        add(2, "002X", 2, at(8, 0));
    }

    void add(int subject, const QString& staff, int day, int start) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = static_cast<int16_t>(start);
        t.lesson_table[row][col_length] = 60;
        t.lesson_staff[row] = staff;
    }
};

TEST_F(OccupancyTest, EachStaffColumnShowsThatMembersLessonsOfTheDayWorkingTimeUnderneath) {
    // ABC's 8.00 lesson fills the first of two 300-wide columns from the top, 360 high.
    const StaffOccupancy d = compute_staff_occupancy(s, 1, 600, 3000);
    ASSERT_TRUE(d.redraw);
    ASSERT_EQ(d.boxes.size(), 2u);
    EXPECT_EQ(d.boxes[0].colour, t.subject_colours[3]);  // working time first, so beneath
    EXPECT_EQ(d.boxes[1].rect, (TwipsRect{0, 0, 300, 360}));
    // The two columns split the 600 width, so there is one line at 300.
    EXPECT_EQ(d.column_lines, std::vector<double>{300});
    EXPECT_EQ(s.view.occupancy_panel_day, 1);

    // Nothing is redrawn because occupancy_panel_day already holds day 1.
    EXPECT_FALSE(compute_staff_occupancy(s, 1, 600, 3000).redraw);  // the same day again
    const StaffOccupancy tuesday = compute_staff_occupancy(s, 2, 600, 3000);
    ASSERT_EQ(tuesday.boxes.size(), 1u);
    // DEF's lesson sits in the second column.
    EXPECT_EQ(tuesday.boxes[0].rect.left, 300);
}

TEST_F(OccupancyTest, AHeldLessonWithoutStaffDrawsNothing) {
    s.view.dragged_staff_count = 0;
    const StaffOccupancy d = compute_staff_occupancy(s, 1, 600, 3000);
    EXPECT_FALSE(d.redraw);
    EXPECT_TRUE(d.boxes.empty());
}

TEST_F(OccupancyTest, TheWeekCrossTimetableShowsEveryDayInItsBandAtEveryMovement) {
    s.view.week_cross_layout = 1;
    // In the week cross layout, the 3000 height becomes five bands of 600, one per day, and every
    // call redraws.
    const StaffOccupancy d = compute_staff_occupancy(s, 1, 600, 3000);
    ASSERT_EQ(d.boxes.size(), 3u);
    // Tuesday starts one band down.
    EXPECT_EQ(d.boxes[2].rect.top, 600);  // Tuesday's band
    EXPECT_EQ(d.band_lines, (std::vector<double>{600, 1200, 1800, 2400}));
    EXPECT_TRUE(compute_staff_occupancy(s, 1, 600, 3000).redraw);
}

}  // namespace
