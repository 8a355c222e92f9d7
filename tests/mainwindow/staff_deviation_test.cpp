/*
 * Tests the staff-deviation text, which heads the current staff member's duty, lists their minutes
 * per weekday and, from the start week on, shows the running difference between taught and duty
 * minutes. The fixture teaches 480 minutes of a 600-minute duty each week, so every ordinary week
 * adds −120.
 */
#include "mainwindow/description_school.h"
#include "mainwindow/staff_deviation.h"
#include "mainwindow/statistics.h"

#include <gtest/gtest.h>

namespace {

// AB (duty 600 minutes) teaches 480 minutes on Mondays every week and 300
// more on Tuesday of week 1835; the period runs from week 1834 to 1850.
class StaffDeviationTest : public ::testing::Test {
protected:
    StaffDeviationTest() {
        Settings& st = s.settings;
        st.special_use = "DROMKVIST LÄRUM";
        st.weekly_mode = 1;
        st.start_week = 1834;
        st.end_week = 1850;
        Timetable& t = s.timetable;
        t.current_staff = 1;
        t.staff_service_minutes[1] = 600;
        ts.add_lesson(1, "001X", "001X", "", 1, 97, 480);
        const int tuesday = ts.add_lesson(1, "001X", "001X", "", 2, 97, 300);
        // Limiting the Tuesday lesson to week 1835 makes that week 780 minutes, +180 against duty,
        // which turns the running −120 into +60.
        t.lesson_weeks[tuesday] = "1835";
    }

    QString text_in_week(int week) {
        s.view.current_week = static_cast<int16_t>(week);
        return staff_deviation_text(s);
    }

    DescriptionSchool ts;
    Session& s = ts.session;
    const QString heading = "AB   Tjänst:  600 (10h00)\r\n\r\n";
    const QString usual_week = "Må  480\r\nTi  0\r\nOn  0\r\nTo  0\r\nFr  0\r\nSumma:  480\r\n";
};

TEST_F(StaffDeviationTest, TheDeviationRunsFromTheStartWeek) {
    EXPECT_EQ(text_in_week(1830), heading + usual_week);
    EXPECT_EQ(text_in_week(1834), heading + "Avvikelse\r\nV1834  -120\r\n\r\n" + usual_week);
    EXPECT_EQ(text_in_week(1835), heading + "Avvikelse\r\nV1834  -120\r\nV1834-1835  +60\r\n\r\n" +
                                      "Må  480\r\nTi  300\r\nOn  0\r\nTo  0\r\nFr  0\r\nSumma:  780\r\n");
    // Each week shows the previous running total and the current one: +60 − 120 gives −60 by week
    // 1836.
    EXPECT_EQ(text_in_week(1836), heading + "Avvikelse\r\nV1834-1835  +60\r\nV1834-1836  -60\r\n\r\n" + usual_week);
}

TEST_F(StaffDeviationTest, ADeviationBeyondSixteenBitsIsSummedWhole) {
    Timetable& t = s.timetable;
    t.current_staff = 2;
    // Staff 2 teaches nothing, so each week counts −32000; two weeks give −64000, which lies
    // outside the 16-bit range.
    t.staff_service_minutes[2] = 32000;
    EXPECT_TRUE(text_in_week(1836).contains("V1834-1835  -64000\r\nV1834-1836  -96000\r\n"));
}

TEST_F(StaffDeviationTest, NoStaffNoPeriodOrNoDutyLeaveTheBoxEmpty) {
    s.view.current_week = 1835;
    Timetable& t = s.timetable;
    t.current_staff = 0;
    EXPECT_EQ(staff_deviation_text(s), "");
    t.current_staff = 2;
    EXPECT_EQ(staff_deviation_text(s), "");
    t.current_staff = 1;
    s.settings.end_week = 0;
    EXPECT_EQ(staff_deviation_text(s), "");
}

// describe_background reports a change and the same text on each call, and it leaves
// described_lesson as it was.
TEST_F(StaffDeviationTest, TheBackgroundShowsItOnEveryMove) {
    s.view.current_week = 1830;
    s.view.described_lesson = 4;
    for (int move = 0; move < 2; ++move) {
        const DescriptionUpdate u = describe_background(s);
        EXPECT_TRUE(u.changed);
        EXPECT_EQ(u.text, heading + usual_week);
    }
    EXPECT_EQ(s.view.described_lesson, 4);
}

}  // namespace
