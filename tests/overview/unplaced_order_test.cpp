#include "model/option_arrays.h"
#include "overview/unplaced_order.h"
#include "overview_school.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

struct UnplacedOrder : OverviewSchool {
    UnplacedOrder() { s.view.overview_list_kind = list_unplaced; }

    QList<int> listed_by(int order) {
        s.unplaced_sort_order = static_cast<int16_t>(order);
        return listed();
    }
    QStringList extras() const {
        QStringList texts;
        for (const OverviewRow& row : list.rows)
            if (row.kind == OverviewRowKind::lesson) texts << row.texts[5];
        return texts;
    }
    // Blocks over every weekday from 8.00 to 16.00, and the conditions of
    // automatic placement over the day 8.00 to 17.00 without class lunch.
    void leave_one_hour_a_day() {
        for (int day = 1; day <= 5; ++day) add({.subject = "SPÄRR", .day = day, .start = at(8, 0), .length = 480});
        auto& a = s.settings.auto_conditions;
        a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
        a[auto_latest_end] = static_cast<int16_t>(at(17, 0));
        a[auto_class_lunch_minutes] = 0;
    }
};

TEST_F(UnplacedOrder, EqualKeysKeepLessonOrderAndALessonWithoutClassesShowsOnlyByTheSubject) {
    leave_one_hour_a_day();
    const int first = add({.classes = "7A", .staff = "ABC"});
    const int second = add({.classes = "7A", .staff = "ABC"});
    const int without_classes = add({.staff = "ABC"});
    const char* words[] = {"Sort: ämne", "Sort: antal personal", "Sort: kollisioner", "Sort: pers. utläggning",
                           "Sort: möjliga positioner"};
    for (int order = 0; order <= 4; ++order) {
        const QList<int> expected = order == 0 ? QList<int>{without_classes, first, second} : QList<int>{first, second};
        EXPECT_EQ(listed_by(order), expected) << order;
        EXPECT_EQ(list.heading, QStringLiteral("Alla klasser ") + words[order]);
    }

    // With no lesson that has classes, only the order by subject lists anything.
    t.lesson_classes[first] = t.lesson_classes[second] = "000X";
    for (int order = 1; order <= 4; ++order) EXPECT_TRUE(listed_by(order).isEmpty()) << order;
    EXPECT_EQ(listed_by(0).size(), 3);
}

TEST_F(UnplacedOrder, OrdersOneAndTwoRunByStaffCountAndPossibleCollisionsDescending) {
    const int one = add({.classes = "7A", .staff = "ABC"});
    const int two = add({.classes = "7B", .staff = "ABC DEF"});
    const int other_one = add({.classes = "8A", .staff = "GHI"});
    const int three = add({.classes = "7A", .staff = "ABC DEF GHI"});
    add({.classes = "7A", .staff = "DEF", .day = 1, .start = at(8, 0)});
    add({.staff = "GHI", .day = 1, .start = at(8, 0)});
    EXPECT_EQ(listed_by(sort_by_staff_count), QList<int>({three, two, one, other_one}));

    // Other lessons with classes that share a staff member, placed or not.
    EXPECT_EQ(listed_by(sort_by_collisions), QList<int>({three, two, one, other_one}));
    EXPECT_EQ(list.unplaced_sort_keys[three], 4);
    EXPECT_EQ(list.unplaced_sort_keys[two], 3);
    EXPECT_EQ(list.unplaced_sort_keys[one], 2);
    EXPECT_EQ(list.unplaced_sort_keys[other_one], 1);
    EXPECT_EQ(extras(), QStringList({"", "", "", ""}));
}

TEST_F(UnplacedOrder, StaffPlacementPutsTheStaffFurthestBehindFirst) {
    add({.classes = "7A", .staff = "ABC", .day = 1, .start = at(8, 0)});
    add({.classes = "7A", .staff = "ABC", .day = 2, .start = at(8, 0)});
    add({.classes = "7B", .staff = "DEF", .day = 1, .start = at(9, 0)});
    const int abc = add({.classes = "7A", .staff = "ABC"});
    const int def = add({.classes = "7B", .staff = "DEF"});
    const int def_too = add({.classes = "8A", .staff = "DEF"});
    add({.classes = "7A", .staff = "ABC", .day = 3, .start = at(8, 0)});
    const int both = add({.classes = "7B", .staff = "ABC DEF"});

    // Eight lessons, four placed: ABC has 3 of 5 placed (+0.5), DEF 1 of 4 (-1).
    EXPECT_EQ(listed_by(sort_by_staff_placement), QList<int>({both, def, def_too, abc}));
    EXPECT_EQ(extras(), QStringList({"-1", "-1", "-1", "0"}));
    EXPECT_EQ(list.unplaced_sort_keys[abc], -5);

    // In a cross timetable of Monday: against each one's share of the day,
    // nothing for a staff member who does not work that day.
    s.view.view_kind = view_cross;
    s.view.current_day = 1;
    t.staff_conditions[1] = "101111111111115";
    t.staff_conditions[2] = "001111111111115";
    EXPECT_EQ(listed_by(sort_by_staff_placement), QList<int>({both, def, def_too, abc}));
    EXPECT_EQ(list.unplaced_sort_keys[abc], -3);
    EXPECT_EQ(list.unplaced_sort_keys[def], 0);
}

TEST_F(UnplacedOrder, PossiblePositionsListsLessonsWithFewerThanSixFewestFirst) {
    leave_one_hour_a_day();
    const int five = add({.classes = "7A", .staff = "ABC"});
    const int none = add({.classes = "7B", .staff = "DEF", .length = 90});
    const int many = add({.classes = "8A", .staff = "GHI", .length = 30});
    const int untested = add({.subject = "RAST", .classes = "8A"});
    EXPECT_EQ(listed_by(sort_by_free_positions), QList<int>({none, five}));
    EXPECT_EQ(extras(), QStringList({"0", "5"}));
    EXPECT_EQ(list.unplaced_sort_keys[many], 0);
    EXPECT_EQ(list.unplaced_sort_keys[untested], 0);
    EXPECT_GT(list.collision_checks, 0);
}

TEST_F(UnplacedOrder, StaffOnlyModeOrdersByFirstStaffMember) {
    s.settings.staff_only_mode = 1;
    const int def = add({.classes = "7A", .staff = "DEF"});
    const int abc = add({.classes = "7B", .staff = "ABC"});
    EXPECT_EQ(listed_by(sort_by_subject), QList<int>({abc, def}));
    EXPECT_EQ(list.heading, "Alla klasser Sort: verksamhet");

    // Staff member 200, the last the list can hold, stays within its subject,
    // also beside a lesson of the next subject without staff: MA is headed
    // once, before SV.
    const int sv = add({.subject = "SV", .classes = "8A"});
    const int last_staff = add({.classes = "7B"});
    t.lesson_staff[last_staff] = make_entity_code(200);
    EXPECT_EQ(listed_by(sort_by_subject), QList<int>({abc, def, last_staff, sv}));
    QStringList headers;
    for (const OverviewRow& row : list.rows)
        if (row.kind == OverviewRowKind::subject_header) headers << row.texts[1];
    EXPECT_EQ(headers, QStringList({"MA", "SV"}));
}

// The list's order against a plain stable sort by each lesson's value, over
// code texts in and out of the files' form, negative and tied keys, more
// lessons than one byte numbers, and a given order that is not lesson order.
TEST_F(UnplacedOrder, EveryOrderIsTheStableOrderOfTheLessonsValues) {
    const QString codes[] = {"001X002X", "003X", "099X", " 12X", "7", "", "000X", "-3X", "1234X", "12.5X", "02X"};
    std::mt19937 random(41);
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    for (int n = 0; n < 700; ++n) {
        const int lesson = add({});
        t.lesson_table[lesson][col_subject] = static_cast<int16_t>(1 + pick(6));
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(pick(8));
        t.lesson_classes[lesson] = codes[pick(std::size(codes))];
        t.lesson_staff[lesson] = codes[pick(std::size(codes))];
        list.unplaced_sort_keys[lesson] = static_cast<int16_t>(pick(2000) - 1000);
    }
    for (int staff_only = 0; staff_only <= 1; ++staff_only)
        for (int order = 0; order <= 5; ++order) {
            s.settings.staff_only_mode = static_cast<int16_t>(staff_only);
            std::vector<int> given;
            for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
                if (pick(5) != 0) given.push_back(lesson);
            std::shuffle(given.begin() + 100, given.end(), random);
            std::vector<int> expected = given;
            std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) {
                return listed_order_value(s, a, order) < listed_order_value(s, b, order);
            });
            order_listed_lessons(s, given, order);
            EXPECT_EQ(given, expected) << "order " << order << ", staff only " << staff_only;
        }
}

}  // namespace
