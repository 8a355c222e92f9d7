#include "overview/free_positions.h"

#include "model/option_arrays.h"
#include "overview_school.h"

#include <gtest/gtest.h>

namespace {

using Places = QList<std::pair<int, int>>;

// Automatic placement over the day 8.00 to 17.00, without class lunch and
// without the rule of one lesson of a subject a day.
struct FreePositions : OverviewSchool {
    std::array<int16_t, 21>& a = s.settings.auto_conditions;
    int checks = 0;

    FreePositions() {
        a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
        a[auto_latest_end] = static_cast<int16_t>(at(17, 0));
        a[auto_class_lunch_minutes] = 0;
        a[auto_subject_once_a_day] = 0;
    }

    // The places found; the lesson is unplaced and status_word as it was afterwards.
    Places places(int lesson) {
        s.status_word = 77;
        int32_t made = 0;
        const int count = free_positions_of_lesson(s, lesson, made);
        checks = made;
        EXPECT_EQ(s.status_word, 77);
        EXPECT_EQ(t.lesson_table[lesson][col_day], 0);
        EXPECT_EQ(t.lesson_table[lesson][col_start], 0);
        Places found;
        for (int j = 1; j <= count; ++j) found << std::pair<int, int>(s.free_positions[j][0], s.free_positions[j][1]);
        return found;
    }
    void block_day(int day, int from, int to) {
        add({.subject = "SPÄRR", .day = day, .start = from, .length = 5 * (to - from)});
    }
};

TEST_F(FreePositions, SixPlacesAtMostEachStartingWhereTheLastOneEnds) {
    const int lesson = add({.classes = "7A", .staff = "ABC", .start = at(10, 0)});
    EXPECT_EQ(places(lesson), Places({{1, at(8, 0)}, {1, at(9, 0)}, {1, at(10, 0)}, {1, at(11, 0)}, {1, at(12, 0)},
                                      {1, at(13, 0)}}));
    EXPECT_EQ(checks, 6);

    // A lesson that fits nowhere leaves the table as it was.
    for (int day = 1; day <= 5; ++day) block_day(day, at(8, 0), at(17, 0));
    EXPECT_TRUE(places(lesson).isEmpty());
    EXPECT_EQ(s.free_positions[6][1], at(13, 0));
}

TEST_F(FreePositions, TheFirstStartOfADayIsTriedEvenPastTheLatestEnd) {
    a[auto_latest_end] = static_cast<int16_t>(at(8, 30));
    const int lesson = add({.classes = "7A"});
    EXPECT_EQ(places(lesson), Places({{1, at(8, 0)}, {2, at(8, 0)}, {3, at(8, 0)}, {4, at(8, 0)}, {5, at(8, 0)}}));
}

TEST_F(FreePositions, ARefusalMovesOnByItsSuggestionOneSlotOrToTheNextDay) {
    const int lesson = add({.classes = "7A", .staff = "ABC"});
    // A block leaves no suggestion: one slot at a time.
    block_day(1, at(8, 0), at(8, 20));
    // A colliding lesson suggests its end.
    add({.classes = "7A", .day = 2, .start = at(8, 0)});
    // A staff member who works only forenoons gives up Wednesday afternoon at once.
    t.staff_conditions[1] = "111110111111115";
    a[auto_earliest_start] = static_cast<int16_t>(at(16, 0));
    a[auto_latest_end] = static_cast<int16_t>(at(17, 0));
    EXPECT_EQ(places(lesson), Places({{1, at(16, 0)}, {2, at(16, 0)}, {4, at(16, 0)}, {5, at(16, 0)}}));

    a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
    a[auto_latest_end] = static_cast<int16_t>(at(10, 0));
    EXPECT_EQ(places(lesson).mid(0, 3), Places({{1, at(8, 20)}, {2, at(9, 0)}, {3, at(8, 0)}}));
    EXPECT_EQ(checks, 5 + 2 + 2 + 2);  // Monday 8.00 to 8.20; Tuesday 8.00 and 9.00; two places a day after
}

TEST_F(FreePositions, OneLessonOfTheSubjectADayForACommonClassOnlyWhenAsked) {
    const int lesson = add({.classes = "7A 7B"});
    add({.classes = "7B", .day = 1, .start = at(13, 0)});
    add({.subject = "SV", .classes = "7A", .day = 2, .start = at(13, 0)});
    EXPECT_EQ(places(lesson).front(), std::pair(1, at(8, 0)));
    a[auto_subject_once_a_day] = 1;
    EXPECT_EQ(places(lesson).front(), std::pair(2, at(8, 0)));

    // In weekly scheduling only a lesson with a week in common takes the day.
    s.settings.weekly_mode = 1;
    t.lesson_weeks[lesson] = "2634-2635";
    t.lesson_weeks[2] = "2640";
    EXPECT_EQ(places(lesson).front(), std::pair(1, at(8, 0)));
    t.lesson_weeks[2] = "2635";
    EXPECT_EQ(places(lesson).front(), std::pair(2, at(8, 0)));
    // A lesson without weeks runs the whole period, so it shares the lesson's weeks.
    t.lesson_weeks[2] = QString();
    EXPECT_EQ(places(lesson).front(), std::pair(2, at(8, 0)));
}

TEST_F(FreePositions, TheClassesKeepTheirLunchWhenAsked) {
    const int lesson = add({.classes = "8A 7A", .length = 40});
    add({.classes = "7A", .day = 1, .start = at(11, 0)});
    a[auto_earliest_start] = static_cast<int16_t>(at(12, 0));
    a[auto_class_lunch_start] = static_cast<int16_t>(at(11, 0));
    a[auto_class_lunch_end] = static_cast<int16_t>(at(13, 0));
    EXPECT_EQ(places(lesson).front(), std::pair(1, at(12, 0)));
    a[auto_class_lunch_minutes] = 40;
    EXPECT_EQ(places(lesson).front(), std::pair(1, at(12, 40)));
}

TEST_F(FreePositions, ASevenDayWeekSearchesTheWeekendToo) {
    s.settings.days_per_week = 7;
    for (int day = 1; day <= 5; ++day) block_day(day, at(8, 0), at(17, 0));
    const int lesson = add({.classes = "7A", .length = 240});
    EXPECT_EQ(places(lesson), Places({{6, at(8, 0)}, {6, at(12, 0)}, {7, at(8, 0)}, {7, at(12, 0)}}));
}

}  // namespace
