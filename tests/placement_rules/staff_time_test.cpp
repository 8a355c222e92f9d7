/*
 * Tests the staff-time arithmetic: the minutes a working-time lesson counts for a staff member
 * once that member's other lessons are taken out, teaching minutes per day of a week, week totals
 * over calendar rows, week counts and weighted minutes, and finding a staff detail row by
 * signature. The fixture sets up the subject, class, staff and room lists, then each test adds
 * lesson rows through add() and changes settings such as weekly_mode between expectations. Most
 * tests set lesson_count to zero before reusing rows, so rows left from an earlier case are not
 * counted.
 */
#include "placement_rules/staff_time.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <gtest/gtest.h>

namespace {

// Subjects MA (teaching), EU (not teaching) and ARB (working time); staff
// ABC and DEF.
struct StaffTimeTest : ::testing::Test {
    TestSession ts;
    Settings& settings = ts.session.settings;
    Timetable& t = ts.session.timetable;
    // The code of the first staff entry; add() gives it to every lesson unless told otherwise, and
    // minutes() always asks about it.
    const QString abc = make_entity_code(1);

    StaffTimeTest() {
        set_list_texts(ts.session, "MA\r\nEU <EU>\r\nARB <AT>\r\n", "7A\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
        // Cases that test the lunch deduction set it themselves, so the other cases are not
        // shortened by it.
        settings.lunch_deduction = 0;
    }

    // Appends a lesson row and returns its number. Class percent is always 100, and day 1 makes
    // the lesson placed unless a day is given; day 0 leaves it unplaced.
    int add(int subject, int start, int length, int percent = 100, int day = 1, const QString& staff = {}) {
        const int row = ++t.lesson_count;
        auto& r = t.lesson_table[row];
        r[col_subject] = static_cast<int16_t>(subject);
        r[col_day] = static_cast<int16_t>(day);
        r[col_start] = static_cast<int16_t>(start);
        r[col_length] = static_cast<int16_t>(length);
        r[col_class_percent] = 100;
        r[col_staff_percent] = static_cast<int16_t>(percent);
        t.lesson_staff[row] = staff.isEmpty() ? abc : staff;
        return row;
    }
    int minutes(int lesson) { return staff_minutes_of_lesson(settings, t, lesson, abc); }
};

TEST_F(StaffTimeTest, WorkingTimeCountsOnlyWhatTheOtherLessonsLeaveFree) {
    const struct {
        const char* name;
        int lunch_deduction;
        int start, length, percent;
        std::vector<std::array<int, 3>> others;  // start, length, percent
        int minutes;
    } cases[] = {
        {"a lesson inside", 0, at(8, 0), 240, 100, {{at(9, 0), 60, 100}}, 180},
        {"a half lesson inside", 0, at(8, 0), 240, 100, {{at(9, 0), 60, 50}}, 210},
        {"two cover no more than the whole", 0, at(8, 0), 240, 100, {{at(9, 0), 60, 60}, {at(9, 0), 60, 60}}, 180},
        {"the lunch deduction over the window", 30, at(8, 0), 480, 100, {}, 450},
        {"no deduction short of the window's end", 30, at(8, 0), 240, 100, {}, 240},
        {"no deduction beyond what is left", 30, at(11, 0), 120, 100, {{at(11, 0), 100, 100}}, 20},
        {"beyond sixteen bits", 0, 1, 1435, 200, {}, 2870},
    };
    // Each case starts from an empty table with the working-time lesson (subject 3) as row 1 and
    // the teaching lessons after it. For example, an hour at 50% inside 240 minutes leaves 240 -
    // 30 = 210. Two 60% lessons over the same hour take out at most the whole hour, leaving 180.
    // The last case multiplies 1435 by 200, giving 287000 before the percent is applied, which is
    // past sixteen bits.
    for (const auto& c : cases) {
        t.lesson_count = 0;
        settings.lunch_deduction = static_cast<int16_t>(c.lunch_deduction);
        const int lesson = add(3, c.start, c.length, c.percent);
        for (const auto& other : c.others) add(1, other[0], other[1], other[2]);
        EXPECT_EQ(minutes(lesson), c.minutes) << c.name;
    }

    // Other days, other staff and other working time leave it whole.
    t.lesson_count = 0;
    settings.lunch_deduction = 0;
    // Every other row differs in exactly one thing: its day, its staff member or its subject. None
    // of them may take time from the working-time lesson.
    const int lesson = add(3, at(8, 0), 60);
    add(1, at(8, 0), 60, 100, 2);
    add(1, at(8, 0), 60, 100, 1, make_entity_code(2));
    add(3, at(8, 0), 60);
    EXPECT_EQ(minutes(lesson), 60);
    // Nothing for an unplaced lesson or in weekly scheduling.
    settings.weekly_mode = 1;
    EXPECT_EQ(minutes(lesson), 0);
    settings.weekly_mode = 0;
    t.lesson_table[lesson][col_day] = 0;
    EXPECT_EQ(minutes(lesson), 0);
}

TEST_F(StaffTimeTest, DayMinutesCountOrdinaryTeachingOfTheWeek) {
    add(1, at(8, 0), 45, 50, 2);
    add(2, at(9, 0), 60, 100, 2);   // not teaching
    add(3, at(10, 0), 60, 100, 2);  // working time
    add(1, at(8, 0), 60, 100, 0);   // unplaced
    add(1, at(8, 0), 60, 100, 3, make_entity_code(2));
    // Only the first row counts: 45 minutes at 50% is 22.5, which rounds to 22. Index 0 holds the
    // sum over the days; EU, ARB, the unplaced row and the other staff member's row add nothing.
    StaffDayMinutes week = staff_day_minutes(settings, t, 1, 2434);
    EXPECT_EQ(week.staff_minutes_by_day[2], 22);  // 22.5 to the even neighbour
    EXPECT_EQ(week.staff_minutes_by_day[0], 22);
    EXPECT_EQ(week.staff_minutes_by_day[3], 0);

    // In weekly scheduling only the lessons of the week count; totals past sixteen bits hold.
    settings.weekly_mode = 1;
    // Two 20000-minute lessons make 40000 at index 0, more than sixteen bits hold. Giving row 1
    // week 2435 takes it out of week 2434.
    for (int day = 4; day <= 5; ++day) add(1, 1, 20000, 100, day);
    t.lesson_weeks[1] = QStringLiteral("2435");
    week = staff_day_minutes(settings, t, 1, 2434);
    EXPECT_EQ(week.staff_minutes_by_day[2], 0);
    EXPECT_EQ(week.staff_minutes_by_day[0], 40000);
}

TEST_F(StaffTimeTest, WeekTotalsOverCalendarRowsMatchTheDayMinutesOfEachWeek) {
    settings.weekly_mode = 1;
    settings.excluded_weeks = QStringLiteral(" 2437 ");
    add(1, at(8, 0), 45, 50, 2);
    add(2, at(9, 0), 60, 100, 2);  // not teaching
    t.lesson_weeks[add(1, at(8, 0), 60, 100, 3)] = QStringLiteral("2435-2436");
    t.lesson_weeks[add(1, at(8, 0), 90, 100, 4)] = QStringLiteral("2438");
    add(1, at(8, 0), 60, 100, 5, make_entity_code(2));
    const int first = find_calendar_row(settings, 2434);
    // Traced week by week from 2434: 22, then 22+60 in 2435 and 2436, 0 in the excluded week 2437,
    // 22+90 in 2438, and 22 in 2439.
    const std::vector<int32_t> totals = staff_week_totals(settings, t, 1, first, first + 5);
    ASSERT_EQ(totals.size(), 6u);
    for (int k = 0; k < 6; ++k)
        EXPECT_EQ(totals[k], staff_day_minutes(settings, t, 1, get_row_week_code(first + k)).staff_minutes_by_day[0])
            << k;
    EXPECT_EQ(totals, std::vector<int32_t>({22, 82, 82, 0, 112, 22}));
}

TEST_F(StaffTimeTest, WeekCountsAndWeightedMinutes) {
    const int lesson = add(1, at(8, 0), 60, 50);
    t.lesson_weeks[lesson] = QStringLiteral("2434-2446 2502-2518");  // 13 + 17 weeks
    EXPECT_EQ(lesson_week_count(settings, t, lesson), 1);  // outside weekly scheduling
    settings.weekly_mode = 1;
    EXPECT_EQ(lesson_week_count(settings, t, lesson), 30);  // without a scheduling period
    // 60 minutes times 30 weeks is 1800; the 50% staff share gives 900.
    EXPECT_EQ(lesson_weighted_minutes(settings, t, lesson, col_staff_percent), 900);
    EXPECT_EQ(lesson_weighted_minutes(settings, t, lesson, col_class_percent), 1800);

    // Within the period, less the excluded weeks.
    settings.start_week = 2440;
    settings.end_week = 2505;
    settings.excluded_weeks = QStringLiteral(" 2444 ");
    // The first range keeps 2440 to 2446 less 2444, which is 6 weeks, and the second keeps 2502 to
    // 2505, which is 4 weeks.
    EXPECT_EQ(lesson_week_count(settings, t, lesson), 6 + 4);
    settings.sum_times = 0;
    EXPECT_EQ(lesson_week_count(settings, t, lesson), 0);

    // Weeks times length past sixteen bits.
    settings.sum_times = 1;
    t.lesson_weeks[lesson].clear();
    t.lesson_table[lesson][col_length] = 2000;
    t.lesson_table[lesson][col_staff_percent] = 100;
    // With no weeks text, every week from 2440 to 2505 counts, 18 of them, less the excluded 2444.
    // Then 17 times 2000 is 34000, again past sixteen bits.
    EXPECT_EQ(lesson_week_count(settings, t, lesson), 18 - 1);
    EXPECT_EQ(lesson_weighted_minutes(settings, t, lesson, col_staff_percent), 34000);
}

// The count against testing the lesson in each week of the period, over
// excluded-week texts that the week test reads word by word.
TEST_F(StaffTimeTest, WeekCountsAgreeWithTheWeekTestOverOddExcludedWeeks) {
    settings.weekly_mode = 1;
    settings.start_week = 2440;
    settings.end_week = 2505;
    const int lesson = add(1, at(8, 0), 60);
    const int first = find_calendar_row(settings, settings.start_week);
    const int last = find_calendar_row(settings, settings.end_week);
    ASSERT_GT(first, 0);
    ASSERT_GT(last, first);
    // The test sets no expected counts for these odd texts. It only demands that the count agree
    // with the week test, with subject 0 included as well.
    for (const char16_t* excluded :
         {u"", u" 2444 ", u"2444,2445", u"  2444   2450 2444", u"02444", u"244", u"2444x 2446",
          u"\u0662\u0664\u0664\u0664 2446", u"2446\t2447", u"0 2503"}) {
        for (const char* weeks : {"", "2440-2446 2502", "HT", "2444"}) {
            for (int subject : {1, 0}) {
                settings.excluded_weeks = QString::fromUtf16(excluded);
                t.lesson_weeks[lesson] = QString::fromLatin1(weeks);
                t.lesson_table[lesson][col_subject] = static_cast<int16_t>(subject);
                int expected = 0;
                // Counts the calendar rows from the period's first week to its last, both ends
                // included.
                for (int row = first; row <= last; ++row)
                    if (is_lesson_in_week(settings, t, get_row_week_code(row), lesson)) ++expected;
                EXPECT_EQ(lesson_week_count(settings, t, lesson), expected)
                    << QString::fromUtf16(excluded).toStdString() << " / " << weeks << " / " << subject;
            }
        }
    }
}

TEST_F(StaffTimeTest, StaffDetailRowsAreFoundBySignature) {
    // One detail row, for DEF. DEF's signature finds row 1, and ABC's signature, which has no
    // detail row, gives 0.
    t.staff_details[1] = {QStringLiteral("DEF"), {}, {}, {}};
    t.staff_detail_count = 1;
    EXPECT_EQ(find_staff_detail_row(t, t.staff_signatures[2]), 1);
    EXPECT_EQ(find_staff_detail_row(t, t.staff_signatures[1]), 0);
}

}  // namespace
