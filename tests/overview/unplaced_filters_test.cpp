/*
 * Tests which unplaced lessons the overview lists once the alternative options, the weekly mode or
 * the staff conditions are set. The fixture switches the list kind to unplaced and binds the
 * options array so that each case can set flags directly. A second test builds cross-timetable
 * cases and checks whether one unplaced lesson appears for the current day.
 */
#include "model/option_arrays.h"
#include "overview_school.h"

#include <gtest/gtest.h>

namespace {

struct UnplacedFilters : OverviewSchool {
    // A reference into the settings, so cases write option flags directly.
    std::array<int16_t, 21>& alt = s.settings.alt_options;
    UnplacedFilters() { s.view.overview_list_kind = list_unplaced; }
};

TEST_F(UnplacedFilters, TheListOptionsTheWeekAndTheStaffConditionsLeaveLessonsOut) {
    const int a = add({.classes = "7A", .staff = "ABC"});
    const int divided = add({.classes = "7B", .staff = "DEF", .group = 12});
    const int long_one = add({.classes = "8A", .staff = "GHI", .length = 90});
    const int week_40 = add({.classes = "7A", .staff = "DEF", .weeks = "2640"});
    // This placed lesson appears in no expected list, because only unplaced lessons are listed.
    add({.classes = "7A", .staff = "ABC", .day = 1, .start = at(8, 0)});
    t.current_class = 1;
    // Week_40's weeks text differs from this current week, so it drops out only under the weekly
    // mode.
    s.view.current_week = 2641;
    const struct {
        const char* name;
        std::function<void()> set;
        QList<int> listed;
    } cases[] = {
        {"no option", [] {}, {a, week_40, divided, long_one}},
        {"the class shown", [&] { alt[alt_only_shown_timetable] = 1; s.view.view_kind = view_class; }, {a, week_40}},
        {"the classes of the view-kind text",
         [&] {
             // The lowercase, comma-separated text still matches classes 7B and 8A, so only the
             // divided and the long lesson remain.
             alt[alt_only_shown_timetable] = 1;
             s.view.view_kind = view_cross;
             s.view.view_kind_text = "7b,8a";
         },
         {divided, long_one}},
        {"no divided lessons", [&] { alt[alt_leave_out_divided] = 1; }, {a, week_40, long_one}},
        {"the longest lesson", [&] { alt[alt_longest_lesson] = 60; }, {a, week_40, divided}},
        {"the current week", [&] { s.settings.weekly_mode = 1; }, {a, divided, long_one}},
        {"staff with conditions",
         [&] {
             alt[alt_only_staff_with_conditions] = 1;
             // Giving staff 2 a string other than the fixture's default leaves only the lessons of
             // DEF, week_40 and divided.
             t.staff_conditions[2] = "011111111111115";
         },
         {week_40, divided}},
    };
    for (const auto& c : cases) {
        // All the cases share the fixture, so every changed setting is reset first; otherwise one
        // case's option would carry into the next.
        alt = {};
        s.view.view_kind = view_class;
        s.settings.weekly_mode = 0;
        t.staff_conditions[2] = "111111111111115";
        c.set();
        EXPECT_EQ(listed(), c.listed) << c.name;
    }

    // A wish line "OBS" counts as a condition when a line follows it.
    alt = {};
    alt[alt_only_staff_with_conditions] = 1;
    t.staff_conditions[2] = "111111111111115";
    t.staff_details[1].signature = "GHI";
    // A lowercase "obs" matches too, but a single line does not count, so nothing is listed;
    // adding a second line lists GHI's lesson.
    t.staff_details[1].wish_text = "obs";
    t.staff_detail_count = 1;
    EXPECT_TRUE(listed().isEmpty());
    t.staff_details[1].wish_text = "obs\r\nHelst eftermiddag";
    EXPECT_EQ(listed(), QList<int>{long_one});
}

TEST_F(UnplacedFilters, ACrossTimetableKeepsTheSubjectOffItsDayAndOffRunsOfDays) {
    s.view.view_kind = view_cross;
    const struct {
        QList<int> placed_days;
        int option;
        int day;
        bool listed;
    } cases[] = {
        {{1, 3}, alt_cross_subject_on_day, 1, false},
        {{1, 3}, alt_cross_subject_on_day, 2, true},
        {{1}, alt_cross_not_two_days_running, 2, false},
        {{1}, alt_cross_not_two_days_running, 3, true},
        {{1, 2}, alt_cross_not_two_days_running, 3, true},  // three lessons a week
        {{1, 3}, alt_cross_not_three_days_running, 2, false},
        {{2, 3}, alt_cross_not_three_days_running, 1, false},
        {{2, 3}, alt_cross_not_three_days_running, 4, false},
        {{1, 3}, alt_cross_not_three_days_running, 4, true},
        {{1, 3}, alt_cross_not_three_days_running, 5, true},
    };
    for (const auto& c : cases) {
        // Dropping the lesson count starts each case from an empty table.
        t.lesson_count = 0;
        alt = {};
        alt[c.option] = 1;
        s.view.current_day = static_cast<int16_t>(c.day);
        for (const int day : c.placed_days) add({.classes = "7A", .day = day, .start = at(8, 0)});
        // A different subject on the tested day; the listed cases show it does not block the MA
        // lesson.
        add({.subject = "SV", .classes = "7A", .day = c.day, .start = at(9, 0)});
        const int lesson = add({.classes = "7A 8A"});
        // Whether the unplaced MA lesson is listed depends on its placed days. With placed days 1
        // and 3, day 2 would complete a three-day run and is left out, while day 4 makes only a
        // run of two and stays listed.
        EXPECT_EQ(listed().contains(lesson), c.listed) << c.option << " day " << c.day << " " << c.placed_days.size();
    }
}

}  // namespace
