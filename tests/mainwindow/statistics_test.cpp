/*
 * Checks the Swedish statistics text built from a session's lessons and the background description
 * that shows it. A DescriptionSchool fixture adds lessons by subject, class string, day and
 * further numbers. Each test compares the exact text, CRLF breaks included, with the counts of
 * lessons created, placed, and placed with a class.
 */
#include "mainwindow/description_school.h"
#include "mainwindow/statistics.h"

#include <gtest/gtest.h>

namespace {

class StatisticsTest : public ::testing::Test {
protected:
    DescriptionSchool ts;
    // Bound to the fixture's session; ts is declared first, so it is built before this reference
    // is taken.
    Session& s = ts.session;
};

TEST_F(StatisticsTest, TheTextFollowsTheCounts) {
    EXPECT_EQ(timetable_statistics_text(s), "Inga lektioner skapade.");
    // Blocks and empty rows are not lessons.
    ts.add_lesson(block_subject, "001X", "", "", 1, 97);
    ts.add_lesson(0, "", "", "");
    ts.add_lesson(1, "001X", "", "");
    // One lesson with a class gives the singular form and a trailing break, unlike the no-lesson
    // text above.
    EXPECT_EQ(timetable_statistics_text(s), "1 lektion skapad.\r\n");
    ts.add_lesson(1, "000X", "", "");
    // A class string of 000X counts as no class, so only one of the two lessons has a class;
    // neither is placed, so every share is 0%.
    EXPECT_EQ(timetable_statistics_text(s),
              "2 lektioner skapade varav\r\n1 med klass.\r\n\r\n0 (0%) lektioner utlagda varav\r\n"
              "0 (0%) med klass.\r\n\r\nUtlagt med klass\r\nMÅN  0%\r\nTIS  0%\r\n"
              "ONS  0%\r\nTOR  0%\r\nFRE  0%\r\n");
}

TEST_F(StatisticsTest, LessonsWithoutAClassAndAllPlaced) {
    ts.add_lesson(1, "000X", "001X", "", 1, 97);
    ts.add_lesson(1, "", "001X", "", 0);
    EXPECT_EQ(timetable_statistics_text(s), "2 lektioner skapade, varav ingen med klass.\r\n1 lektioner utlagda.\r\n");
    s.timetable.lesson_table[2][col_day] = 3;
    // Row 2 is the second lesson added; once it has a day every lesson is placed, and the text
    // shrinks to one line.
    EXPECT_EQ(timetable_statistics_text(s), "Alla 2 lektionerna utlagda.");
}

TEST_F(StatisticsTest, TheDaySharesOfPlacedClassLessonsAreRoundedHalfToEven) {
    // Eight class places: Monday 1 (12.5%), Tuesday 3 (37.5%), Wednesday 2 (25%),
    // unplaced 2; one lesson without a class.
    ts.add_lesson(1, "001X", "", "", 1, 97);
    ts.add_lesson(1, "001X002X003X", "", "", 2, 97);
    ts.add_lesson(1, "004X005X", "", "", 3, 97);
    ts.add_lesson(1, "001X002X", "", "", 0);
    ts.add_lesson(1, "000X", "", "", 4, 97);
    // Traced: 4 of 5 lessons have a class; 4 of 5 are placed (80%), and 3 of the 4 with a class
    // (75%); Monday's 12.5% prints as 12 and Tuesday's 37.5% as 38.
    EXPECT_EQ(timetable_statistics_text(s),
              "5 lektioner skapade varav\r\n"
              "4 med klass.\r\n"
              "\r\n"
              "4 (80%) lektioner utlagda varav\r\n"
              "3 (75%) med klass.\r\n"
              "\r\n"
              "Utlagt med klass\r\n"
              "MÅN  12%\r\n"
              "TIS  38%\r\n"
              "ONS  25%\r\n"
              "TOR  0%\r\n"
              "FRE  0%\r\n");
}

TEST_F(StatisticsTest, TheBackgroundShowsTheStatisticsOncePerVisit) {
    ts.add_lesson(1, "001X", "", "", 1, 97);
    DescriptionUpdate u = describe_background(s);
    EXPECT_TRUE(u.changed);
    EXPECT_EQ(u.text, "1 lektion skapad.\r\n");
    // Showing the statistics clears the described lesson, so a second call finds nothing to
    // change.
    EXPECT_EQ(s.view.described_lesson, -1);
    EXPECT_FALSE(describe_background(s).changed);
}

TEST_F(StatisticsTest, WeeklySchedulingWithoutTheVariantAndStaffOnlyModeEmptyTheBox) {
    ts.add_lesson(1, "001X", "", "", 1, 97);
    for (auto mode : {&Settings::weekly_mode, &Settings::staff_only_mode}) {
        TestSession fresh;
        fresh.session.timetable = s.timetable;
        fresh.session.settings.*mode = 1;
        fresh.session.view.described_lesson = 3;
        const DescriptionUpdate u = describe_background(fresh.session);
        EXPECT_TRUE(u.changed);
        EXPECT_EQ(u.text, "");
        EXPECT_EQ(fresh.session.view.described_lesson, 3);
    }
}

}  // namespace
