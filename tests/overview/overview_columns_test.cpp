/*
 * Checks the texts of the overview list's rows, each read back as its column texts joined by '|'.
 * Covered are the minutes column with its weighting, week, division, non-teaching and student
 * marks, and the first class taken from a lesson's class code list. Also covered are the weekday
 * letters and masks of unplaced lessons and the sums and totals of the staff and class listings.
 * The last checks are the sharing of row texts between rows and the week count that starts each
 * row's minutes in weekly scheduling. The OverviewSchool fixture supplies the tables t, the
 * session s, add, listed and the row readers.
 */
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/staff_time.h"
#include "overview_school.h"

#include <gtest/gtest.h>
#include <vector>

namespace {

using OverviewColumns = OverviewSchool;

TEST_F(OverviewColumns, TheMinutesColumnCarriesItsMarksInOrder) {
    const struct {
        const char* name;
        Lesson lesson;
        QString kind;
        int sum_times;
        int weekly_mode;
        QString added_students;
        QString minutes;
    } cases[] = {
        {"plain", {}, list_all_lessons, 1, 0, {}, "60"},
        {"class percent in Vald klass", {.classes = "7A", .class_percent = 50}, list_class, 1, 0, {}, "30*"},
        {"not weighted with sums off", {.classes = "7A", .class_percent = 50}, list_class, 0, 0, {}, "60"},
        {"staff percent in Vald personal", {.staff = "ABC", .staff_percent = 50}, list_staff, 1, 0, {}, "30*"},
        {"class percent not in Vald personal", {.staff = "ABC", .class_percent = 50}, list_staff, 1, 0, {}, "60"},
        {"halves to even", {.classes = "7A", .length = 45, .class_percent = 50}, list_class, 1, 0, {}, "22*"},
        {"weeks first in weekly scheduling", {.weeks = "2634-2645"}, list_all_lessons, 1, 1, {}, "12*60"},
        {"weeks and weighting", {.classes = "7A", .weeks = "2634-2645", .class_percent = 50}, list_class, 1, 1, {},
         "12*30*"},
        {"no weeks counted with sums off", {.weeks = "2634-2645"}, list_all_lessons, 0, 1, {}, "0*60"},
        {"a division of classes", {.group = 12}, list_all_lessons, 1, 0, {}, "60/"},
        {"a division of staff", {.group = 1101}, list_all_lessons, 1, 0, {}, "60/"},
        {"a division of rooms only", {.group = 1002}, list_all_lessons, 1, 0, {}, "60"},
        {"not teaching", {.subject = "EU"}, list_all_lessons, 1, 0, {}, "(60)"},
        {"working time", {.subject = "ARB"}, list_all_lessons, 1, 0, {}, "(60)"},
        {"students", {}, list_all_lessons, 1, 0, "KEY1", "60 E"},
        // Lengths at the edges of what a lesson row holds, as the number reader writes them.
        {"no length", {.length = 0}, list_all_lessons, 1, 0, {}, "0"},
        {"one digit", {.length = 5}, list_all_lessons, 1, 0, {}, "5"},
        {"a negative length", {.length = -7}, list_all_lessons, 1, 0, {}, "-7"},
        {"the greatest length", {.length = 32767}, list_all_lessons, 1, 0, {}, "32767"},
        {"the least length", {.length = -32768}, list_all_lessons, 1, 0, {}, "-32768"},
        {"a weighting to zero", {.classes = "7A", .length = 1, .class_percent = 50}, list_class, 1, 0, {}, "0*"},
        {"a negative weighting", {.classes = "7A", .length = -45, .class_percent = 50}, list_class, 1, 0, {}, "-22*"},
        {"a large weighting", {.classes = "7A", .length = 32767, .class_percent = 300}, list_class, 1, 0, {},
         "98301*"},
        {"a negative percent", {.classes = "7A", .length = 60, .class_percent = -50}, list_class, 1, 0, {}, "-30*"},
        {"every mark with weeks and weighting",
         {.subject = "EU", .classes = "7A", .group = 12, .weeks = "2634-2645", .class_percent = 50},
         list_class, 1, 1, "KEY1", "(12*30*/) E"},
        {"all marks", {.subject = "EU", .group = 12}, list_all_lessons, 1, 0, "KEY1", "(60/) E"},
    };
    // The term holds every week text used below, so 2634-2645 counts all of its 12 weeks.
    s.settings.start_week = 2634;
    s.settings.end_week = 2723;
    for (const auto& c : cases) {
        // Emptying the table makes each case's lesson the only one, so it is lesson 1 every time.
        t.lesson_count = 0;
        s.settings.sum_times = static_cast<int16_t>(c.sum_times);
        s.settings.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        // Class 1 and staff 1 are current, so the class and staff listings include the case's 7A
        // or ABC lesson.
        t.current_class = 1;
        t.current_staff = 1;
        const int lesson = add(c.lesson);
        // Set in every case, so a case without students clears what the case before it left.
        t.lesson_added_students[lesson] = c.added_students;
        listed(c.kind);
        // section(u'|', 3, 3) is the fourth text of the row, the minutes.
        EXPECT_EQ(row_of(lesson).section(u'|', 3, 3), c.minutes) << c.name;
    }

    // Removed students mark the lesson too.
    t.lesson_added_students[1].clear();
    // Lesson 1 is still the last case's lesson, with subject EU and group 12, so only the source
    // of the student mark changes.
    t.lesson_removed_students[1] = "KEY1";
    listed();
    EXPECT_EQ(row_of(1).section(u'|', 3, 3), "(60/) E");
}

// The first class of a code list is found by the list's first number, also
// where the list is not in the form the files give it.
TEST_F(OverviewColumns, TheFirstClassIsTheOneTheCodeListStartsWith) {
    // Designation 0, shown where the codes give no usable first number.
    const QString none = t.class_designations[0];
    // Only the first number counts, and a second code adds "...", so "003X001X" gives 8A....
    // Leading blanks, zeros and a plus sign are read, and "1.5X" reads as 1. A minus, a letter or
    // blank inside the number, no number at all, or a number with no entry such as 999 give
    // designation 0.
    const struct {
        const char* codes;
        QString shown;
    } cases[] = {
        {"001X", "7A"},         {"003X001X", "8A..."}, {"002", "7B"},     {"  2X", "7B"},
        {"1.5X", "7A"},         {"002Y", "7B"},        {"0002X", "7B..."}, {"+03X", "8A"},
        {"", none},             {"X", none},           {"-01X", none},    {"999X", none},
        {"00AX", none},         {"0 2X", none},
    };
    const int lesson = add({.classes = "7A"});
    for (const auto& c : cases) {
        // Replacing the code text directly keeps the same lesson row for every case.
        t.lesson_classes[lesson] = QString::fromLatin1(c.codes);
        listed(list_all_lessons);
        EXPECT_EQ(row_of(lesson).section(u'|', 1, 1), c.shown) << c.codes;
    }
}

TEST_F(OverviewColumns, UnplacedLessonsShowTheDaysOfTheirSubjectMondayToFridayOnly) {
    // Seven days a week, so days 6 and 7 enter the mask but not the five-letter day text.
    s.settings.days_per_week = 7;
    // MA lessons of 7A and 7B on days 1, 3, 6 and 7, and one of 8A on day 2; the SV lesson does
    // not count for the MA rows.
    for (const int day : {1, 3, 6, 7}) add({.classes = "7A 7B", .day = day, .start = at(8, 0)});
    add({.classes = "8A", .day = 2, .start = at(8, 0)});
    add({.subject = "SV", .classes = "7A", .day = 5, .start = at(8, 0)});
    const int unplaced = add({.classes = "7B"});
    // Its first class is 8A, but its days gather all of its classes: day 2 from 8A and days 1 and
    // 3 from 7A.
    const int alone = add({.classes = "8A 7A"});
    listed(list_unplaced);
    EXPECT_EQ(row_of(unplaced), "7|7B||60|m-o--|");
    EXPECT_EQ(row_of(alone), "8|8A...||60|mto--|");
    // Bit n stands for day n, so days 1, 3, 6 and 7 give 2 + 8 + 64 + 128.
    EXPECT_EQ(list.subject_day_mask[unplaced], 2 + 8 + 64 + 128);
}

TEST_F(OverviewColumns, ValdPersonalSumsTeachingAndOtherTimeWithTotalsFirst) {
    t.current_staff = 1;
    // ABC teaches MA for 60 placed and 45 unplaced minutes, 105 in all; EU, shared with DEF, and
    // ARB count as other time.
    add({.staff = "ABC", .day = 1, .start = at(9, 0)});
    add({.staff = "ABC", .length = 45});
    add({.subject = "EU", .staff = "ABC DEF", .day = 2, .start = at(8, 0), .length = 30});
    add({.subject = "ARB", .staff = "ABC", .day = 1, .start = at(8, 0), .length = 240});
    add({.subject = "ARB", .staff = "DEF", .day = 1, .start = at(8, 0), .length = 240});
    listed(list_staff);
    // Totals come first: teaching 105, other time (210) from EU 30 and the ARB sum 180, and 315
    // together, each also in hours and minutes. The ARB lesson of DEF is not listed.
    EXPECT_EQ(rows(), QStringList({"|ABC|totalt| 105|1h45|", "|||(210)|(3h30)|", "||| 315|5h15|",  //
                                   "|||||", "|MA|summa|105|1h45|", "2||ABC|45|---|", "1||ABC|60|MÅN|",      //
                                   "|||||", "|EU|summa|(30)|(0h30)|", "3||ABC...|(30)|TIS|",              //
                                   "|||||", "|ARB|summa|(180)|(3h00)|", "4||ABC|(240)|MÅN|"}));
    EXPECT_EQ(list.rows[0].kind, OverviewRowKind::first_total);
    EXPECT_EQ(list.rows[1].kind, OverviewRowKind::other_total);
    EXPECT_EQ(list.rows[2].kind, OverviewRowKind::grand_total);

    // In weekly scheduling working time counts over its weeks like other lessons.
    s.settings.weekly_mode = 1;
    s.settings.start_week = 2634;
    s.settings.end_week = 2635;
    listed();
    EXPECT_EQ(list.rows[1].texts[3], "(540)");

    // With time sums off there are neither sums nor totals.
    s.settings.sum_times = 0;
    // Without totals the list starts with its separator row, so row 1 is the MA header with no
    // sum.
    listed();
    EXPECT_EQ(list.rows[1].texts, (std::array<QString, 6>{"", "MA", "", "", "", ""}));
}

TEST_F(OverviewColumns, ValdKlassAndSubjectSumListingsWeighByTheClassPercent) {
    t.current_class = 1;
    // Shared with 7B at 50%, so the class listing shows its 60 minutes as 30*.
    const int half = add({.classes = "7A 7B", .day = 1, .start = at(8, 0), .class_percent = 50});
    // Its 50% is a staff percent, so the class listing shows it unweighted at 60, and the total is
    // 90 = 30 + 60.
    const int whole = add({.subject = "SV", .classes = "7A", .staff = "ABC", .staff_percent = 50});
    listed(list_class);
    EXPECT_EQ(rows(), QStringList({"|7A|totalt| 90|1h30|", "|||||", "|MA|summa|30|0h30|", "1|7A...||30*|MÅN|",
                                   "|||||", "|SV|summa|60|1h00|", "2|7A|ABC|60|---|"}));

    // Lessons marked 3 make a listing with subject sums by the panel's kind, without totals.
    t.listing_marks[half] = 3;
    t.listing_marks[whole] = 3;
    // A requested listing weighs by the view kind's percent: with the staff view SV is 30* and MA
    // 60; with the cross view neither is weighted and the headers carry no sums.
    s.view.view_kind = view_staff;
    listed(requested_listing_kind);
    EXPECT_EQ(rows(), QStringList({"|||||", "|MA|summa|60|1h00|", "1|7A...||60|MÅN|", "|||||",
                                   "|SV|summa|30|0h30|", "2|7A|ABC|30*|---|"}));
    s.view.view_kind = view_cross;
    listed();
    EXPECT_EQ(rows(), QStringList({"|||||", "|MA||||", "1|7A...||60|MÅN|", "|||||", "|SV||||", "2|7A|ABC|60|---|"}));
}

// Rows share the texts that many of them show. A copy of the rows stays
// whole after the list is made again, a changed text changes no other, and a
// designation shown alone stays null or empty as it is.
TEST_F(OverviewColumns, SharedRowTextsOutliveTheirRebuildAndKeepNullAndEmpty) {
    // Designation 2 is null and 3 is empty; a lesson showing either alone must keep it exactly,
    // and one with a further class shows only "...".
    t.class_designations[2] = QString();
    t.class_designations[3] = QStringLiteral("");
    const int null_alone = add({});
    t.lesson_classes[null_alone] = "002X";
    const int empty_alone = add({});
    t.lesson_classes[empty_alone] = "003X";
    const int empty_more = add({});
    t.lesson_classes[empty_more] = "003X001X";
    // More rows sharing a text than a block counts holds for at once.
    for (int n = 0; n < 1500; ++n) add({.classes = n % 2 ? "7A" : "7A 7B", .staff = "ABC", .length = 45});
    listed();
    auto row = [&](const std::vector<OverviewRow>& rows, int lesson) {
        return *std::find_if(rows.begin(), rows.end(), [&](const OverviewRow& r) { return r.lesson == lesson; });
    };
    // A copy taken before the list is emptied; its texts must stay readable after the rebuild.
    std::vector<OverviewRow> kept = list.rows;
    EXPECT_TRUE(row(kept, null_alone).texts[1].isNull());
    EXPECT_FALSE(row(kept, empty_alone).texts[1].isNull());
    EXPECT_TRUE(row(kept, empty_alone).texts[1].isEmpty());
    EXPECT_EQ(row(kept, empty_more).texts[1], "...");

    // Emptying the lesson table and rebuilding leaves no rows.
    t.lesson_count = 0;
    listed();
    ASSERT_TRUE(list.rows.empty());
    int seven_a = 0;
    int seven_a_more = 0;
    for (const OverviewRow& r : kept) {
        // Skips the three lessons showing designation 2 or 3, so only the 1500 added rows are
        // counted.
        if (r.lesson <= empty_more) continue;
        seven_a += r.texts[1] == "7A";
        seven_a_more += r.texts[1] == "7A...";
        EXPECT_EQ(r.texts[2], "ABC");
        EXPECT_EQ(r.texts[3], "45");
    }
    EXPECT_EQ(seven_a, 750);
    EXPECT_EQ(seven_a_more, 750);
    // The first added row; changing its texts must change no other row that shares them.
    OverviewRow& first = *std::find_if(kept.begin(), kept.end(), [](const OverviewRow& r) { return r.lesson > 3; });
    first.texts[1].append(u'!');
    first.texts[3][0] = u'9';
    // The row after first in the copy, found by its position in the vector.
    const OverviewRow& second = kept[static_cast<std::size_t>(&first - kept.data()) + 1];
    EXPECT_TRUE(second.texts[1] == "7A" || second.texts[1] == "7A...");
    EXPECT_EQ(second.texts[3], "45");
    EXPECT_TRUE(first.texts[1] == "7A!" || first.texts[1] == "7A...!");
    EXPECT_EQ(first.texts[3], "95");
}

// In weekly scheduling each row's minutes start with its lesson's own count
// of weeks, however alike the week texts of the listed lessons are.
TEST_F(OverviewColumns, EachRowCountsTheWeeksOfItsOwnWeekText) {
    s.settings.weekly_mode = 1;
    s.settings.sum_times = 1;
    s.settings.start_week = 2634;
    s.settings.end_week = 2723;
    // Twelve week texts, among them ranges reversed and past the term, an empty text, single weeks
    // and lists; (n * 7) % 12 reaches each of them ten times over the 120 lessons, since 7 and 12
    // share no factor.
    const QString weeks[] = {"2634-2645", "2635-2645", "2634-2646", "2634-2644", "2644-2635", "", "2634",
                             "2634,2636", "2636,2634", "2640-2651", "2634-2645 2650", "2634-2645 2651"};
    for (int n = 0; n < 120; ++n) add({.weeks = weeks[(n * 7) % std::size(weeks)]});
    listed();
    int rows = 0;
    for (const OverviewRow& row : list.rows) {
        if (row.kind != OverviewRowKind::lesson) continue;
        ++rows;
        // The expected count comes from lesson_week_count for that row's own lesson, so each row
        // is checked against its own week text.
        const int count = lesson_week_count(s.settings, t, row.lesson);
        EXPECT_EQ(row.texts[3], QString::number(count) + "*60") << t.lesson_weeks[row.lesson].toStdString();
    }
    // Every one of the 120 unplaced lessons gets a row.
    EXPECT_EQ(rows, 120);
}

}  // namespace
