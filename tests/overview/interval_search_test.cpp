/*
 * Checks the search that decides which unplaced lessons go into the "Ej utlagda" list of a cross
 * timetable for Monday when an interval is marked. The fixture fixes the list kind, view and day
 * and turns off the staff lunch. Each test adds lessons, marks an interval and reads back through
 * start_of. start_of checks that listing a lesson never places it. It then returns the start the
 * search stored in possible_starts. Some tests also check how many collision checks the search
 * made, which shows how far it stepped through the interval.
 */
#include "model/option_arrays.h"
#include "overview_school.h"

#include <gtest/gtest.h>

namespace {

// The list "Ej utlagda" in a cross timetable of Monday with a marked interval.
struct IntervalSearch : OverviewSchool {
    std::array<int16_t, 21>& alt = s.settings.alt_options;

    IntervalSearch() {
        s.view.overview_list_kind = list_unplaced;
        s.view.view_kind = view_cross;
        s.view.current_day = 1;
        s.settings.lunch_length = 0;
    }
    // The marked interval is kept as floats in the view; mark(0, 0) means no interval.
    void mark(int from, int to) {
        s.view.marked_interval_start = static_cast<float>(from);
        s.view.marked_interval_end = static_cast<float>(to);
    }
    // Whether the lesson is listed, and the start it got.
    std::optional<int> start_of(int lesson) {
        // A lesson left out of the list gives nullopt whatever possible_starts holds.
        if (!listed().contains(lesson)) return std::nullopt;
        EXPECT_EQ(t.lesson_table[lesson][col_day], 0);
        EXPECT_EQ(t.lesson_table[lesson][col_start], 0);
        return list.possible_starts[lesson];
    }
};

// The 7A lesson at 8.00 collides with the first try, so the search steps to its end at 9.00. That
// try fits the interval 8.00 to 10.00 and makes two checks in all.
TEST_F(IntervalSearch, ACollidingLessonIsSteppedOverAndTheLessonMustFitTheInterval) {
    add({.classes = "7A", .day = 1, .start = at(8, 0)});
    const int lesson = add({.classes = "7A"});
    mark(at(8, 0), at(10, 0));
    EXPECT_EQ(start_of(lesson), at(9, 0));
    EXPECT_EQ(list.collision_checks, 2);
    EXPECT_EQ(list.heading, "Alla klasser MÅN  8.00-10.00 Sort: ämne");

    // With the interval ending at 9.50, a start at 9.00 would run past it. The search stops after
    // the one check at 8.00 and the lesson is not listed.
    mark(at(8, 0), at(9, 50));
    EXPECT_EQ(start_of(lesson), std::nullopt);
    EXPECT_EQ(list.collision_checks, 1);

    // Without an interval every lesson is listed and no start is sought.
    list.possible_starts[lesson] = 0;
    mark(0, 0);
    EXPECT_EQ(start_of(lesson), 0);
    EXPECT_EQ(list.collision_checks, 0);
    EXPECT_EQ(list.heading, "Alla klasser Sort: ämne");
}

// A 90-minute lesson cannot fit a one-hour interval. It still gets one try at the interval's
// start.
TEST_F(IntervalSearch, ALessonLongerThanTheIntervalGetsOneTryAndMustEndByTheDaysEnd) {
    const int lesson = add({.classes = "7A", .length = 90});
    mark(at(8, 0), at(9, 0));
    EXPECT_EQ(start_of(lesson), at(8, 0));
    EXPECT_EQ(list.collision_checks, 1);

    // A colliding lesson at 8.30 spoils that single try and leaves no second one.
    const int other = add({.classes = "7A", .day = 1, .start = at(8, 30)});
    EXPECT_EQ(start_of(lesson), std::nullopt);
    EXPECT_EQ(list.collision_checks, 1);

    // With the collision moved to Tuesday, a start at 16.00 would end at 17.30. The lesson is
    // refused, yet possible_starts keeps the start that was tried.
    t.lesson_table[other][col_day] = 2;
    mark(at(16, 0), at(17, 0));
    EXPECT_EQ(start_of(lesson), std::nullopt);
    EXPECT_EQ(list.possible_starts[lesson], at(16, 0));
}

// ABC teaches 7B from 11.00 until 12.00, so the first free start for the shared staff member is
// 12.00. With the option on, the 40 lunch minutes push the start to 12.40 after three checks.
TEST_F(IntervalSearch, TheStaffLunchMovesTheStartWhenOptionEightIsOn) {
    s.settings.lunch_length = 40;
    add({.classes = "7B", .staff = "ABC", .day = 1, .start = at(11, 0)});
    const int lesson = add({.classes = "7A", .staff = "ABC", .length = 40});
    mark(at(11, 0), at(14, 0));
    EXPECT_EQ(start_of(lesson), at(12, 0));
    alt[alt_interval_staff_lunch] = 1;
    EXPECT_EQ(start_of(lesson), at(12, 40));
    EXPECT_EQ(list.collision_checks, 3);
}

// Each code is written to staff member 1, ABC, before the search runs again.
TEST_F(IntervalSearch, OptionSevenKeepsTheStaffConditions) {
    const int lesson = add({.classes = "7A", .staff = "ABC"});
    mark(at(12, 30), at(14, 0));
    alt[alt_interval_staff_conditions] = 1;
    const struct {
        const char* code;
        bool listed;
    } cases[] = {
        {"111111111111115", true},
        {"011111111111115", true},   // afternoons only
        {"101111111111115", false},  // forenoons only
        {"001111111111115", false},  // not on Mondays
        {"111111111111112", true},   // two working days: Monday and Tuesday
        {"111111111111111", false},  // one working day, and a lesson on Tuesday
    };
    // This Tuesday lesson of ABC is what the one-working-day code is refused on.
    add({.classes = "8A", .staff = "ABC", .day = 2, .start = at(8, 0)});
    for (const auto& c : cases) {
        t.staff_conditions[1] = c.code;
        EXPECT_EQ(start_of(lesson).has_value(), c.listed) << c.code;
    }
    // With the option off the codes are ignored and the interval's start is taken.
    alt[alt_interval_staff_conditions] = 0;
    EXPECT_EQ(start_of(lesson), at(12, 30));
}

// ABC is busy from 9.00 until 10.30, so the earliest start is 10.30. 7A's lesson before it ended
// at 9.00, which leaves a 90-minute gap: a limit of 60 refuses it and a limit of 90 accepts.
TEST_F(IntervalSearch, OptionTenRefusesAClassWhoseLessonsBeforeAllLeaveTooLongAGap) {
    add({.classes = "7A", .day = 1, .start = at(8, 0)});
    add({.classes = "8A", .staff = "ABC", .day = 1, .start = at(9, 0), .length = 90});
    const int lesson = add({.classes = "7A", .staff = "ABC"});
    mark(at(9, 0), at(12, 0));
    alt[alt_longest_gap] = 60;
    EXPECT_EQ(start_of(lesson), std::nullopt);
    alt[alt_longest_gap] = 90;
    EXPECT_EQ(start_of(lesson), at(10, 30));

    // One earlier lesson of the class close enough is enough.
    alt[alt_longest_gap] = 60;
    // A 7A lesson from 9.30 to 10.00 cuts the gap before 10.30 to 30 minutes, within the limit of
    // 60.
    add({.classes = "7A", .day = 1, .start = at(9, 30), .length = 30});
    EXPECT_EQ(start_of(lesson), at(10, 30));
}

}  // namespace
