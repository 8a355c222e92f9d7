/*
 * Tests compute_pickup_display, which works out what the grid shows while a lesson is held: a
 * colour for each day column, red labels for lessons in the way, labels to whiten or send back, an
 * overflow count and the staff panel settings. The fixture shows 7A's week in five visible upper
 * columns and places lesson 1 on Monday 8.00. Every pick() passes the same PickupMemory, so a test
 * that picks more than once depends on the order of its calls, as the second-press toggle does.
 */
#include "grid/list_boxes.h"
#include "grid_editing/grid_slot.h"
#include "grid_editing/pickup_display.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <gtest/gtest.h>

namespace {

// Column i starts at 100 + i * 1000, so the Wednesday column (index 2) starts at 2100. The
// expected label rectangles are built from these values.
constexpr double column_width = 1000;
constexpr double column_top = 500;

// Lesson 1 is MA for 7A with ABC in A1, Monday 8.00-9.00; the grid shows
// 7A's class timetable in one panel of five day columns.
struct PickupDisplayTest : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    // Kept between pick() calls for the whole test, so one pick can change the result of the next.
    PickupMemory memory;
    PickupInput input;

    PickupDisplayTest() {
        set_list_texts(s, "MA\r\nSV\r\nARB <AT>\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n", "A1\r\nB2\r\n");
        // Label heights come out in whole slots: a 60-minute lesson is 12 * slot high.
        s.view.slot_height = slot;
        s.view.upper.view_kind = view_class;
        t.current_class = 1;
        // Column index i is day i + 1, so upper_colours[1] is Tuesday's column.
        for (int i = 0; i < 5; ++i) {
            input.upper.visible[i] = true;
            input.upper.columns[i] = {100 + i * column_width, column_top, column_width, 3000};
        }
        add(1, "001X", "001X", "001X", 1, at(8, 0));
    }

    int add(int subject, const QString& classes, const QString& staff, const QString& rooms, int day, int start) {
        const int row = ++t.lesson_count;
        auto& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(subject);
        r[col_day] = static_cast<int16_t>(day);
        r[col_start] = static_cast<int16_t>(start);
        r[col_length] = 60;
        t.lesson_classes[row] = classes;
        t.lesson_staff[row] = staff;
        t.lesson_rooms[row] = rooms;
        return row;
    }

    // Always lesson 1 unless told otherwise.
    PickupDisplay pick(int lesson = 1) { return compute_pickup_display(s, memory, input, lesson); }
};

TEST_F(PickupDisplayTest, DaysOffOfTheLessonsStaffColourTheColumnsTheLaterStaffMemberDeciding) {
    t.staff_conditions[1] = QStringLiteral("110011111111115");  // Tuesday off
    t.staff_conditions[2] = QStringLiteral("111011011111115");  // Tuesday and Thursday afternoon off
    const struct {
        QString staff;
        int32_t tuesday;
        int32_t thursday;
    } cases[] = {
        {"001X002X", pickup_light_pink, pickup_light_pink},
        {"002X001X", pickup_pink, pickup_light_pink},
        {"001X", pickup_pink, 0},
    };
    // Only the order of the staff codes changes between cases. With "002X001X", staff member 1
    // comes last and writes pink on Tuesday, but keeps member 2's light pink on Thursday, where
    // member 1 has nothing. Monday stays 0 in every case.
    for (const auto& c : cases) {
        t.lesson_staff[1] = c.staff;
        const PickupDisplay d = pick();
        EXPECT_EQ(d.upper_colours[1], c.tuesday) << c.staff.toStdString();
        EXPECT_EQ(d.upper_colours[3], c.thursday) << c.staff.toStdString();
        EXPECT_EQ(d.upper_colours[0], 0);
    }
}

TEST_F(PickupDisplayTest, LessonsInTheWayAreRedLabelsWhereTheGridDoesNotShowThem) {
    const int same_staff = add(2, "002X", "001X", "002X", 3, at(10, 0));
    const int drawn = add(2, "001X", "002X", "002X", 2, at(8, 0));
    t.lesson_table[drawn][col_display_marks] = 1;
    add(2, "002X", "002X", "002X", 4, at(8, 0));                 // nothing in common
    add(3, "001X", "001X", "001X", 5, at(8, 0));                 // working time
    add(2, "002X", "001X", "002X", 5, s.settings.day_end - 6);  // ends after the day
    // The first red label takes the pool index after those in use, here 7.
    s.view.labels_in_use = 7;

    // Only same_staff counts. The others are drawn by the grid, share nothing with lesson 1, are
    // working time, or run past the day's end.
    const PickupDisplay d = pick();
    ASSERT_EQ(d.red_labels.size(), 1u);
    const PoolLabel& red = d.red_labels[0];
    EXPECT_EQ(red.index, 7);
    EXPECT_EQ(red.label.Tag, QString::number(same_staff));
    EXPECT_EQ(red.label.colour, pickup_red);
    // The caption is the subject, two spaces and the class, then the staff member and the room on
    // their own lines.
    EXPECT_EQ(red.label.caption, QStringLiteral("SV  7B\r\nABC\r\nB2"));
    // Day 3 is column index 2, whose left edge is 2100. The 10.00 start lies 24 slots below
    // column_top, and the 60-minute length is 12 slots.
    EXPECT_EQ(red.label.rect, (TwipsRect{100 + 2 * column_width, column_top + 24 * slot, column_width, 12 * slot}));
    EXPECT_TRUE(d.staff_panels);
    EXPECT_EQ(d.staff_heading, QStringLiteral("ABC"));
}

TEST_F(PickupDisplayTest, RedLabelsPastThePoolsEndShareTheLastLabelAndAreCounted) {
    for (int day = 2; day <= 5; ++day) add(2, "002X", "001X", "002X", day, at(8, 0));
    s.view.labels_in_use = 397;
    input.description = QStringLiteral("Förut");
    // The lessons on Tuesday to Friday take 397, 398 and 399. Friday's lesson lands on 399 as well
    // and writes its tag last. Both lessons on 399 are counted in the overflow, and the count goes
    // in front of the earlier description.
    const PickupDisplay d = pick();
    ASSERT_EQ(d.red_labels.size(), 3u);
    EXPECT_EQ(d.red_labels[1].index, 398);
    EXPECT_EQ(d.red_labels[2].index, 399);
    EXPECT_EQ(d.red_labels[2].label.Tag, QStringLiteral("5"));
    EXPECT_EQ(d.overflow, 2);
    EXPECT_EQ(d.description, QStringLiteral(" 2 lektioner kunde inte ritas ut.\r\n\r\nFörut"));
}

TEST_F(PickupDisplayTest, AnotherClasssTimetableTurnsRedAndShowsNoRedLabels) {
    add(2, "002X", "001X", "002X", 3, at(10, 0));
    t.current_class = 2;
    const PickupDisplay d = pick();
    // Lesson 1 belongs to 7A, so with 7B's timetable shown every column turns red, and no red
    // labels are made.
    for (int i = 0; i < 5; ++i) EXPECT_EQ(d.upper_colours[i], pickup_red);
    EXPECT_TRUE(d.red_labels.empty());
}

TEST_F(PickupDisplayTest, AClassWhoseStudentsTakePartIsNoForeignTimetable) {
    t.student_table[1] = {QStringLiteral("Eva Ek"), QStringLiteral("KEY1"), QStringLiteral("7B")};
    t.student_count = 1;
    t.lesson_added_students[1] = QStringLiteral("KEY1");
    s.view.added_students_ticked = true;
    t.current_class = 2;
    // Student KEY1 is in 7B and is added to lesson 1. With added students ticked, that makes 7B's
    // timetable the lesson's own. Once the added students are cleared, the timetable turns red
    // again.
    EXPECT_EQ(pick().upper_colours[0], 0);
    t.lesson_added_students[1].clear();
    EXPECT_EQ(pick().upper_colours[0], pickup_red);
}

TEST_F(PickupDisplayTest, CrossColumnsOfKindsTheLessonLacksTurnRedOnlyInTheLowerGrid) {
    t.lesson_classes[1] = QStringLiteral("000X");
    s.view.split_view_state = 1;
    s.view.upper.view_kind = view_cross;
    s.view.upper.day = 1;
    s.view.lower.view_kind = view_cross;
    s.view.lower.day = 1;
    const QString tags[] = {"001XK", "001XP", "002XP"};
    for (int i = 0; i < 3; ++i) {
        input.upper.header_tags[i] = input.lower.header_tags[i] = tags[i];
        input.lower.visible[i] = true;
        input.lower.columns[i] = input.upper.columns[i];
    }
    // The lesson's class list is now empty. The first header's kind is one the lesson lacks, which
    // turns red only in the lower grid. The second header matches the lesson and stays 0. The
    // third names a staff member not on the lesson and turns red in both grids.
    const PickupDisplay d = pick();
    EXPECT_EQ(d.upper_colours[0], 0);
    EXPECT_EQ(d.lower_colours[0], pickup_red);
    EXPECT_EQ(d.upper_colours[1], 0);
    EXPECT_EQ(d.upper_colours[2], pickup_red);
    EXPECT_EQ(d.lower_colours[2], pickup_red);
    EXPECT_TRUE(d.lower_staff_panel);
}

TEST_F(PickupDisplayTest, ASecondPressAtTheSameStartWhitensTheStaffsLabelsAndAThirdUndoesIt) {
    const int shared = add(2, "002X", "001X", "002X", 3, at(10, 0));
    const int other = add(2, "002X", "002X", "002X", 4, at(10, 0));
    input.label_lessons = {other, 1, shared};
    EXPECT_TRUE(pick().white_labels.empty());
    // The white labels are positions in label_lessons: 1 is lesson 1 itself and 2 is shared, the
    // one label that shares lesson 1's staff.
    EXPECT_EQ(pick().white_labels, (std::vector<int>{1, 2}));
    EXPECT_TRUE(pick().white_labels.empty());
    // This fourth pick switches the whitening on again, so the empty result below comes only from
    // the changed start.
    pick();
    t.lesson_table[1][col_start] = static_cast<int16_t>(at(9, 0));
    EXPECT_TRUE(pick().white_labels.empty());  // another start resets the toggle
}

TEST_F(PickupDisplayTest, BlocksAndWorkingTimeShowNoMarks) {
    add(2, "001X", "001X", "001X", 2, at(8, 0));
    t.lesson_table[1][col_subject] = block_subject;
    // A block shows nothing.
    EXPECT_FALSE(pick().shown);
    t.lesson_table[1][col_subject] = 3;
    const PickupDisplay d = pick();
    EXPECT_TRUE(d.shown);
    EXPECT_FALSE(d.marked);
    EXPECT_FALSE(d.staff_panels);
    EXPECT_TRUE(d.red_labels.empty());
    // Working time is shown without marks, staff panels or red labels, even beside lesson 2, which
    // shares its class and staff. Its one staff member is still recorded as held.
    EXPECT_EQ(s.view.dragged_staff_count, 1);
}

TEST_F(PickupDisplayTest, UntestedLabelsGoBehindTheOthersThenWorkingTimeBehindThem) {
    set_list_texts(s, "MA\r\nSV <EK>\r\nARB <AT>\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\n", "A1\r\nB2\r\n");
    const int working = add(3, "001X", "002X", "002X", 2, at(8, 0));
    const int untested = add(2, "001X", "002X", "002X", 3, at(8, 0));
    const int ordinary = add(1, "001X", "002X", "002X", 4, at(8, 0));
    input.label_lessons = {working, 1, untested, ordinary, working};
    // Positions in label_lessons: the untested lesson at 2 goes back first, then the working time
    // at 0 and 4, so working time ends up behind it. Lesson 1 and the ordinary lesson stay where
    // they are.
    EXPECT_EQ(pick().sent_back, (std::vector<int>{2, 0, 4}));
}

}  // namespace
