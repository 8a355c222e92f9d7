/*
 * Tests compare_word_sets and the functions that resolve named work units and work teams defined
 * in the settings. The fixture parses class, staff and room lists from CRLF-separated texts. It
 * defines one team of staff and two units of classes; one unit lists every class in a different
 * order with a double blank. Names match regardless of case, and results come back upper-cased and
 * space-separated.
 */
#include "model/work_groups.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Classes 7A 7B 8C, staff AB CD EF, rooms R1 R2; work unit ÅK7 = 7A 7B and
// team LAG = AB CD.
struct WorkGroups : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;

    void SetUp() override {
        t.class_list_text = QStringLiteral("7A\r\n7B\r\n8C");
        t.staff_list_text = QStringLiteral("AB\r\nCD\r\nEF");
        t.room_list_text = QStringLiteral("R1\r\nR2");
        parse_class_list(s);
        parse_staff_list(s);
        parse_room_list(s);
        s.settings.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7A 7B")};
        s.settings.work_units[2] = {QStringLiteral("ALLA"), QStringLiteral("8C 7A  7B")};
        s.settings.work_unit_count = 2;
        s.settings.work_teams[1] = {QStringLiteral("LAG"), QStringLiteral("AB CD")};
        s.settings.work_team_count = 1;
    }
};

TEST(CompareWordSets, SameWordsInAnyOrder) {
    const struct {
        const char* a;
        const char* b;
        int result;
    } cases[] = {
        {"7A 7B", "7b  7a", -1},
        {"7A 7A", "7A", 0},
        {"", "", -1},
        {"7A", "", 0},
        {"", "7A", 0},
        {"7A 7B 7A", "7A 7A 7B", -1},
        {"7A 7B", "7A 7C", 0},
        {" 7a ", "7A", -1},
        {"7A,7B", "7A 7B", 0},
        {"åk7 8c", "8C ÅK7", -1},
        {"7A 7B", "7A 7B 7C", 0},
    };
    for (const auto& c : cases) {
        // The result is -1 when both texts hold the same words the same number of times in any
        // order and case, two empty texts included, and 0 otherwise. Commas do not separate words.
        // Each case is checked both ways round, so the result must not depend on argument order.
        EXPECT_EQ(compare_word_sets(QString::fromUtf8(c.a), QString::fromUtf8(c.b)), c.result) << c.a << " | " << c.b;
        EXPECT_EQ(compare_word_sets(QString::fromUtf8(c.b), QString::fromUtf8(c.a)), c.result) << c.b << " | " << c.a;
    }
}

TEST_F(WorkGroups, UnitsAndTeamsExpandIntoTheirMembers) {
    EXPECT_EQ(expand_work_units(t, s.settings, QStringLiteral("åk7, 8C")), QStringLiteral("7A 7B 8C"));
    // A unit is replaced by its members and repeats collapse, so 7A appears once. Unknown words
    // such as XX are dropped once a unit is found; without a unit they are kept.
    EXPECT_EQ(expand_work_units(t, s.settings, QStringLiteral("8c ÅK7 XX 7a")), QStringLiteral("7A 7B 8C"));
    // Without a unit the text comes back normalised.
    EXPECT_EQ(expand_work_units(t, s.settings, QStringLiteral(" 8c,xx ")), QStringLiteral("8C XX"));

    EXPECT_EQ(expand_work_teams(t, s.settings, QStringLiteral("ef lag")), QStringLiteral("AB CD EF"));
    EXPECT_EQ(expand_work_teams(t, s.settings, QStringLiteral(" MA(1) ")), QStringLiteral("MA(1)"));
    // A text holding "*" comes back untouched, team name and case included.
    EXPECT_EQ(expand_work_teams(t, s.settings, QStringLiteral("lag *")), QStringLiteral("lag *"));
}

TEST_F(WorkGroups, CollectsClassesStaffAndRoomsNamedInAText) {
    // Classes, staff and rooms come out in that order. Units and teams are replaced by their
    // members, and a word found in no list, like ZZ, is left out.
    EXPECT_EQ(collect_designations(t, s.settings, QStringLiteral("R2 lag åk7 ZZ")), QStringLiteral("7A 7B AB CD R2"));
    EXPECT_EQ(collect_designations(t, s.settings, QStringLiteral("8c ef r1")), QStringLiteral("8C EF R1"));
    // Lower-case words are found only through the normalised forms, which a
    // named unit and a named team replace by their members.
    EXPECT_EQ(collect_designations(t, s.settings, QStringLiteral("lag r1")), QStringLiteral("AB CD R1"));
    EXPECT_EQ(collect_designations(t, s.settings, QStringLiteral("åk7 lag r1")), QStringLiteral("7A 7B AB CD"));
}

TEST_F(WorkGroups, ViewEntriesAreNamedByUnitOrTeam) {
    // A unit matches its member set in any order. The team matches only in its own order, so "cd
    // ab" just comes back upper-cased.
    EXPECT_EQ(get_view_entry_name(s.settings, QStringLiteral(" 7a 7b ")), QStringLiteral("ÅK7"));
    EXPECT_EQ(get_view_entry_name(s.settings, QStringLiteral("ab cd")), QStringLiteral("LAG"));
    EXPECT_EQ(get_view_entry_name(s.settings, QStringLiteral("7B 7A")), QStringLiteral("ÅK7"));
    EXPECT_EQ(get_view_entry_name(s.settings, QStringLiteral("cd ab")), QStringLiteral("CD AB"));
    EXPECT_EQ(get_view_entry_name(s.settings, QStringLiteral("7a")), QStringLiteral("7A"));
}

TEST_F(WorkGroups, ClassListsShowUnitNamesOnlyWhileTicked) {
    // Unticked, the text is returned exactly as it came, lower case included.
    EXPECT_EQ(apply_work_unit_name(s.settings, s.view.work_unit_names_ticked, QStringLiteral("7b 7a")),
              QStringLiteral("7b 7a"));
    bool& ticked = s.view.work_unit_names_ticked;
    ticked = true;
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral("7b 7a")), QStringLiteral("ÅK7"));
    // ALLA's members are written as 8C 7A 7B with a double blank, yet the set still matches. A
    // partial set, a "-" and a team's members are not renamed.
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral("7A 7B 8C")), QStringLiteral("ALLA"));
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral(" 7a 8c")), QStringLiteral("7A 8C"));
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral("-")), QStringLiteral("-"));
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral("ab cd")), QStringLiteral("AB CD"));
    ticked = false;
    EXPECT_EQ(apply_work_unit_name(s.settings, ticked, QStringLiteral("7A 7B")), QStringLiteral("7A 7B"));
}

}  // namespace
