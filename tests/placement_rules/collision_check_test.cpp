/*
 * Tests the placement checks: collisions between lessons that share classes, staff, rooms or
 * students, the staff condition and lunch rules, a checker reused at many positions, and the scan
 * over all lessons. Each test adds lessons to the fixture's timetable and calls one entry point,
 * such as check_placement, check_placed_lesson, the two lunch checks, PlacementChecker or
 * scan_colliding_lessons. It then compares the status word and suggested start with the expected
 * values. In these cases a positive status is the number of the reported colliding lesson, -9 is a
 * refused placement and the lunch checks give -1. Many table tests set lesson_count to 0 between
 * cases, so each case reuses rows 1 and 2.
 */
#include "grid/list_boxes.h"
#include "grid_editing/collision_listing.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/lunch_check.h"
#include "support/lesson_rows.h"
#include "support/test_session.h"
#include "support/time_codes.h"

#include <gtest/gtest.h>
#include <random>

namespace {

// Defaults for one lesson row: an MA lesson placed on day 1 at 8.00 for 60 minutes, group 0, with
// no classes, staff, rooms or weeks. Designated initializers in the tests override only the fields
// they name. Day 0 stands for an unplaced lesson in these tests.
struct Lesson {
    QString subject = QStringLiteral("MA");
    QString classes{};
    QString staff{};
    QString rooms{};
    int day = 1;
    int start = at(8, 0);
    int length = 60;
    int group = 0;
    QString weeks{};
};

// A small school: two classes, three staff members, two rooms, one student,
// and the subjects MA, SV, working time ARB and the untested RAST.
struct CollisionTest : ::testing::Test {
    // Members are built in declaration order, so ts must come before s and t. Those two bind to
    // objects inside it.
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;

    CollisionTest() {
        // Each list is a CRLF-separated text, and an entry's position is its number. ABC is
        // therefore staff member 1, as the lunch tests pass 1 for it. The tagged entries make ARB
        // and RAST the working-time and untested subjects described above.
        set_list_texts(s, "MA\r\nSV\r\nARB <AT>\r\nRAST <EK>\r\n", "7A\r\n7B\r\n", "ABC\r\nDEF\r\nGHI\r\n",
                       "A1\r\nB2\r\n");
        // KEY1 is the key that the student tests put into a lesson's added-students text. The
        // student's name and class come back as the collision reason.
        t.student_table[1] = {QStringLiteral("Eva Ek"), QStringLiteral("KEY1"), QStringLiteral("7A")};
        t.student_count = 1;
    }

    // Returns the new lesson's row number. Rows count from 1, and the loops below run from 1 to
    // lesson_count.
    int add(const Lesson& l) { return add_lesson_row(t, l); }

    // Only the status word is compared. The flags add behaviour: placement_ask shows dialogs,
    // placement_staff_rules adds the staff and lunch rules, and placement_listing fills
    // collision_reasons.
    int status(int lesson, int flags = 0) { return check_placement(s, lesson, flags).status_word; }
};

// The checked lesson runs 8.00-9.00 for 7A, ABC and A1. A start at 8.55 overlaps it by 5 minutes,
// while 9.00 and 7.00 with a 60-minute length only touch its ends. Day 2, day 0, disjoint names,
// the untested RAST and "-" texts give no collision.
TEST_F(CollisionTest, SharedStaffRoomsAndClassesCollideOnlyWhenTheLessonsOverlap) {
    const struct {
        Lesson other;
        bool collides;
    } cases[] = {
        {{.staff = "ABC"}, true},
        {{.rooms = "A1"}, true},
        {{.classes = "7A"}, true},
        {{.classes = "7A", .start = at(8, 55)}, true},
        {{.classes = "7A", .start = at(9, 0)}, false},  // only touches
        {{.classes = "7A", .start = at(7, 0)}, false},
        {{.classes = "7A", .day = 2}, false},
        {{.classes = "7A", .day = 0}, false},
        {{.classes = "7B", .staff = "DEF", .rooms = "B2"}, false},
        {{.subject = "RAST", .classes = "7A"}, false},
        {{.classes = "-", .staff = "-", .rooms = "-"}, false},
    };
    // Resetting the count makes the checked lesson row 1 and the other row 2 in every case. A
    // colliding case therefore expects status 2.
    for (const auto& c : cases) {
        t.lesson_count = 0;
        const int lesson = add({.classes = "7A", .staff = "ABC", .rooms = "A1"});
        const int other = add(c.other);
        EXPECT_EQ(status(lesson), c.collides ? other : 0) << c.other.classes.toStdString() << c.other.start;
    }
}

// Lengths that are not whole slots: the lessons overlap by their exact ends,
// and the suggested start is the other lesson's end rounded.
TEST_F(CollisionTest, LengthsBetweenWholeSlotsOverlapByTheirExactEnds) {
    // The other lesson starts at 8.00. With length 62 it ends at 9.02 and the suggestion is 9.00;
    // with 64 it ends at 9.04 and the suggestion is 9.05. So the suggestion is the other's end
    // taken to the nearer five-minute step.
    const struct {
        int own_start;
        int own_length;
        int other_length;
        bool collides;
        int suggested;
    } cases[] = {
        {at(9, 0), 60, 62, true, at(9, 0)},    // the other ends 2 minutes into the lesson
        {at(9, 0), 60, 64, true, at(9, 5)},    // 4 minutes: its end rounds up
        {at(9, 5), 60, 62, false, 0},
        {at(9, 0), 60, 60, false, 0},          // only touches
        {at(7, 0), 61, 60, true, at(9, 0)},    // the lesson runs 1 minute into the other
        {at(7, 0), 60, 60, false, 0},
        {at(7, 0), 59, 3, false, 0},
        {at(8, 0), 3, 2, true, at(8, 0)},
    };
    for (const auto& c : cases) {
        t.lesson_count = 0;
        // The other lesson is added first, so it is row 1 and the checked lesson is row 2.
        const int other = add({.classes = "7A", .length = c.other_length});
        const int lesson = add({.classes = "7A", .start = c.own_start, .length = c.own_length});
        const PlacementCheck found = check_placement(s, lesson, 0);
        EXPECT_EQ(found.status_word, c.collides ? other : 0) << c.own_start << ' ' << c.own_length;
        EXPECT_EQ(found.suggested_start, c.suggested) << c.own_start << ' ' << c.own_length;
    }
}

// The RAST lesson at 11.00-14.00 shares 7A and ABC with row 1 and would also block a 40-minute
// lunch. Even so, both it and the unplaced row return 0 and no dialog is shown.
TEST_F(CollisionTest, ExemptLessonsPassWithoutAnyQuestion) {
    add({.classes = "7A", .staff = "ABC"});
    const int untested = add({.subject = "RAST", .classes = "7A", .staff = "ABC", .start = at(11, 0), .length = 180});
    const int unplaced = add({.classes = "7A", .staff = "ABC", .day = 0});
    s.settings.lunch_length = 40;
    EXPECT_EQ(status(untested, placement_staff_rules | placement_ask), 0);
    EXPECT_EQ(status(unplaced, placement_staff_rules | placement_ask), 0);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
}

// The lesson runs 9.00-10.00. The staff collider runs 8.30-9.30, the room collider 9.30-10.10 and
// the class collider 9.45-9.55, while row 3 shares nothing. The class collider is the highest row,
// so it is reported, and its end at 9.55 is the suggested start.
TEST_F(CollisionTest, TheHighestCollidingLessonIsReportedAndAllAreListed) {
    const int lesson = add({.classes = "7A", .staff = "ABC", .rooms = "A1", .start = at(9, 0)});
    const int by_staff = add({.classes = "7B", .staff = "ABC", .start = at(8, 30)});
    add({.classes = "7B", .staff = "DEF", .start = at(9, 0)});
    const int by_room = add({.classes = "7B", .staff = "GHI", .rooms = "A1", .start = at(9, 30), .length = 40});
    const int by_class = add({.classes = "7A", .start = at(9, 45), .length = 10});

    QStringList calls;
    QString saved_filter;
    bool no_enabled = false;
    s.view.overview_list_kind = QStringLiteral("Ej utlagda");
    // Each hook records its call, so the expected list fixes the order: the list kind is switched,
    // the list is shown, then the dialog opens.
    s.overview.show_overview_list_kind = [&] { calls << "kind " + s.view.overview_list_kind; };
    s.overview.show_overview_list = [&] { calls << "list " + s.overview_list.heading; };
    // The dialog gets the list kind that was active before the switch, and whether "Nej" may be
    // offered. Both are kept for the checks below.
    ts.windows.on_collision_dialog = [&](const QString& filter, bool no) {
        saved_filter = filter;
        no_enabled = no;
        calls << "dialog " + QString::number(s.status_word);
    };

    const PlacementCheck result = check_placed_lesson(s, lesson);
    EXPECT_EQ(result.status_word, by_class);
    EXPECT_EQ(result.suggested_start, at(9, 55));
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    EXPECT_EQ(calls, QStringList({"kind Begärd listning", "list Kolliderande (orsak t.h., *=släppt lektion)",
                                  "dialog " + QString::number(by_class)}));
    // The overview list shows the colliders with their reasons.
    QStringList reasons;
    // Each lesson row's first text is its lesson number and its sixth text is the reason. This
    // gives pairs such as "2:ABC" for the staff collider.
    for (const OverviewRow& row : s.overview_list.rows)
        if (row.kind == OverviewRowKind::lesson) reasons << row.texts[0] + ':' + row.texts[5];
    EXPECT_EQ(reasons, QStringList({"1:*", "5:7A", "2:ABC", "4:A1"}));
    EXPECT_EQ(saved_filter, "Ej utlagda");
    EXPECT_TRUE(no_enabled);
    // Each collider's reason is the name it shares with the lesson, and the checked lesson itself
    // is marked "*". Row 3 gets no reason.
    EXPECT_EQ(t.collision_reasons[by_staff], "ABC");
    EXPECT_EQ(t.collision_reasons[by_room], "A1");
    EXPECT_EQ(t.collision_reasons[by_class], "7A");
    EXPECT_EQ(t.collision_reasons[lesson], "*");
    EXPECT_EQ(t.collision_reasons[3], "");
    // Every listed row carries listing mark 2, and the uninvolved row 3 stays at 0.
    for (int row : {lesson, by_staff, by_room, by_class}) EXPECT_EQ(t.listing_marks[row], 2) << row;
    EXPECT_EQ(t.listing_marks[3], 0);

    // From a requested listing "Nej" is not offered; a recall in the dialog clears the status.
    s.view.overview_list_kind = QStringLiteral("Begärd listning");
    // The replaced hook clears the status word as a recall would. The check then returns 0, which
    // shows that the result is read back from s.status_word after the dialog.
    ts.windows.on_collision_dialog = [&](const QString&, bool no) {
        no_enabled = no;
        s.status_word = 0;
    };
    EXPECT_EQ(check_placed_lesson(s, lesson).status_word, 0);
    EXPECT_FALSE(no_enabled);
}

// The other lesson runs 7.30-8.30 and shares 7A and ABC with the lesson at 8.00. It is reported as
// row 2 in a single exclamation box. The box's text is joined with crlf and ends with the other
// lesson's day, start and weeks.
TEST_F(CollisionTest, ACollisionIsReportedInAMessageBoxWithFlag2) {
    const int lesson = add({.classes = "7A", .staff = "ABC"});
    add({.classes = "7A 7B", .staff = "ABC DEF", .rooms = "B2", .start = at(7, 30), .weeks = "2334-2340"});
    ASSERT_EQ(status(lesson, placement_ask), 2);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Kollision");
    EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(ts.dialogs.shown[0].text, QStringList({"Lektionen MA 1", "ABC", "", "kolliderar med ", "", "MA 2",
                                                     "7A 7B", "ABC DEF", "B2", "MÅN  7.30", "VECKOR: 2334-2340"})
                                            .join(crlf));
    EXPECT_EQ(s.status_word, 2);
}

// The block at row 3 has no classes, yet it collides with the tested lesson. Row 4 overlaps too
// but is not reported, because the scan stops at the block. The suggestion of 9.00 comes from row
// 2, which was met before the block.
TEST_F(CollisionTest, BlocksCollideWithEveryTestedLessonAndEndTheScan) {
    const int lesson = add({.classes = "7A"});
    add({.classes = "7A"});
    const int block = add({.subject = "SPÄRR", .start = at(8, 30)});
    add({.classes = "7A"});
    bool dialog = false;
    ts.windows.on_collision_dialog = [&](const QString&, bool) { dialog = true; };
    const PlacementCheck result = check_placed_lesson(s, lesson);
    EXPECT_EQ(result.status_word, block);
    // Row 2 runs 8.00-9.00, so its end gives 9.00.
    EXPECT_EQ(result.suggested_start, at(9, 0));  // from the lesson met before the block
    EXPECT_FALSE(dialog);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    // No listing is made here: listing_marks stays 0 and no collision dialog opens.
    EXPECT_EQ(t.listing_marks[lesson], 0);

    // A block meets neither untested nor working-time lessons; it is tested itself too.
    const int untested = add({.subject = "RAST", .start = at(8, 30)});
    const int working = add({.subject = "ARB", .start = at(8, 30)});
    EXPECT_EQ(status(untested), 0);
    EXPECT_EQ(status(working), 0);
    EXPECT_EQ(status(block), lesson);
}

TEST_F(CollisionTest, WorkingTimeLessonsMeetOnlyEachOther) {
    // The ARB lesson and the MA lesson share ABC at the same time but do not collide. A second ARB
    // lesson for ABC does.
    const int working = add({.subject = "ARB", .staff = "ABC"});
    const int lesson = add({.staff = "ABC"});
    EXPECT_EQ(status(working), 0);
    EXPECT_EQ(status(lesson), 0);
    const int more_work = add({.subject = "ARB", .staff = "ABC"});
    EXPECT_EQ(status(working), more_work);
}

// The cases pair the group codes described beside them with the other lesson's staff and room, and
// expect a collision or none.
TEST_F(CollisionTest, PartsOfOneDivisionShareWhatTheyAreDividedOver) {
    const struct {
        int own_group, other_group;
        QString other_staff, other_rooms;
        bool collides;
    } cases[] = {
        {11, 12, "", "", false},          // 1 AV 2 and 2 AV 2 of the class
        {17, 19, "", "", false},          // 2 AV 4 and 4 AV 4
        {11, 13, "", "", true},           // 1 AV 2 and 1 AV 3
        {11, 11, "", "", true},           // the same part twice
        {110, 110, "", "", true},         // 1 AV 1 has no other part
        {3, 14, "", "", true},            // one of them not divided over the class
        {11, 12, "ABC", "", true},        // divided over the class, not the staff
        {111, 112, "ABC", "", false},     // divided over class and staff
        {111, 112, "ABC", "A1", true},    // ... but not over the room
        {1111, 1112, "ABC", "A1", false},
    };
    for (const auto& c : cases) {
        t.lesson_count = 0;
        // The checked lesson always has ABC and A1. The other lesson's staff and room therefore
        // decide whether the division must also cover those names.
        const int lesson = add({.classes = "7A", .staff = "ABC", .rooms = "A1", .group = c.own_group});
        const int other =
            add({.classes = "7A", .staff = c.other_staff, .rooms = c.other_rooms, .group = c.other_group});
        EXPECT_EQ(status(lesson), c.collides ? other : 0) << c.own_group << " " << c.other_group;
    }
}

TEST_F(CollisionTest, InWeeklySchedulingOnlyCommonWeeksCollide) {
    // In weekly mode, 1834 and 1835 share no week, yet the lesson without weeks collides with the
    // week-34 lesson and is reported as row 3.
    s.settings.weekly_mode = 1;
    const int week34 = add({.classes = "7A", .weeks = "1834"});
    const int week35 = add({.classes = "7A", .weeks = "1835"});
    const int all_weeks = add({.classes = "7A"});
    EXPECT_EQ(status(week34), all_weeks);
    // Without a scheduling period an unspecified lesson has no weeks to share
    // with a specified one, only with another unspecified one.
    const int also_all_weeks = add({.classes = "7A"});
    // The two lessons without weeks collide with each other.
    EXPECT_EQ(status(all_weeks), also_all_weeks);
    // Dropping the count to 2 leaves only the week texts 1834 and 1835, which share nothing.
    // Widening row 2 to 1830-1840 brings week 34 in.
    t.lesson_count = 2;
    EXPECT_EQ(status(week34), 0);
    t.lesson_weeks[week35] = "1830-1840";
    EXPECT_EQ(status(week34), week35);

    // Outside weekly scheduling the weeks do not count.
    s.settings.weekly_mode = 0;
    // With weekly mode off, the disjoint texts 1834 and 1835 collide again.
    t.lesson_weeks[week35] = "1835";
    EXPECT_EQ(status(week34), week35);
}

TEST_F(CollisionTest, StudentsCollideOnlyWhenTheyAreInTheStudentList) {
    const int lesson = add({.classes = "7A"});
    const int other = add({.classes = "7B"});
    // Both lessons name KEY1, one after another entry. They collide with the listing flag on, and
    // the reason is the student's name and class.
    t.lesson_added_students[lesson] = "XXXXKEY1";
    t.lesson_added_students[other] = "KEY1";
    EXPECT_EQ(status(lesson, placement_listing), other);
    EXPECT_EQ(t.collision_reasons[other], "Eva Ek 7A");

    // A text that holds no key from the student list gives no collision. The view switch then
    // turns student collisions off altogether.
    t.lesson_added_students[other] = "XXXX";
    EXPECT_EQ(status(lesson), 0);
    t.lesson_added_students[other] = "KEY1";
    s.view.student_collisions_unchecked = true;
    EXPECT_EQ(status(lesson), 0);
}

TEST_F(CollisionTest, TheCollisionSwitchesLeaveOutRoomsOrEverything) {
    const int lesson = add({.staff = "ABC", .rooms = "A1"});
    const int by_room = add({.rooms = "A1"});
    // With room collisions off, the shared A1 no longer counts, and the lesson has no other sharer
    // yet.
    s.view.room_collisions_unchecked = true;
    EXPECT_EQ(status(lesson), 0);
    add({.staff = "ABC"});
    // Row 3 now shares ABC with the lesson, but with the whole check disabled, both the lesson and
    // the room collider return 0.
    s.view.collision_check_disabled = true;
    EXPECT_EQ(status(lesson), 0);
    EXPECT_EQ(status(by_room), 0);

    // The staff rules still hold with every collision test off.
    s.settings.lunch_length = 40;
    // The lesson runs 10.00-13.00 with a 40-minute lunch. With staff rules on, it is refused with
    // -9 even though collisions are disabled.
    const int long_lesson = add({.staff = "ABC", .start = at(10, 0), .length = 180});
    EXPECT_EQ(status(long_lesson, placement_staff_rules), -9);
}

TEST_F(CollisionTest, SilentStaffRulesUseTheConditionCodesHalfDays) {
    s.settings.lunch_length = 0;
    // ABC is the second signature in the lesson's staff. Only staff_conditions[1], ABC's entry,
    // changes between the cases.
    const int lesson = add({.staff = "DEF ABC"});
    const struct {
        QString code;
        int start;
        int status;
        int suggested;
    } cases[] = {
        {"101111111111115", at(12, 0), -9, -1},
        {"101111111111115", at(11, 55), 0, 0},
        {"011111111111115", at(11, 55), -9, at(12, 0)},
        {"011111111111115", at(12, 0), 0, 0},
        {"001111111111115", at(15, 0), -9, -1},
        {"111111111111111", at(8, 0), 0, 0},  // the working-day limit is not tested here
        {"", at(8, 0), 0, 0},
    };
    // Each case moves the same lesson to a new start. With the default length of 60, a start at
    // 11.55 ends at 12.55. No dialog may appear, because placement_ask is not set.
    for (const auto& c : cases) {
        t.staff_conditions[1] = c.code;
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(c.start);
        const PlacementCheck result = check_placement(s, lesson, placement_staff_rules);
        EXPECT_EQ(result.status_word, c.status) << c.code.toStdString() << " " << c.start;
        EXPECT_EQ(result.suggested_start, c.suggested) << c.code.toStdString() << " " << c.start;
    }
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
}

TEST_F(CollisionTest, AskingStaffRulesQuestionEachBrokenCondition) {
    s.settings.lunch_length = 0;
    // Staff detail 1 belongs to ABC. Its wish text holds the conditions that are asked about.
    t.staff_detail_count = 1;
    t.staff_details[1].signature = "ABC";
    // ABC already works on days 1, 2 and 6. With the "2 DAGAR" wish, placing the lesson on day 3
    // is asked about, but day 6 is not.
    for (int day : {1, 2, 6}) add({.staff = "ABC", .day = day, .start = at(15, 0)});
    const int lesson = add({.staff = "ABC", .day = 1});
    const struct {
        QString wishes;
        int day;
        int start;
        QStringList phrases;
    } cases[] = {
        {"EJ MÅN EM", 1, at(12, 0), {}},
        {"EJ MÅN EM", 1, at(12, 5), {"EJ MÅN EM"}},
        {"Helst EJ MÅN FM", 1, at(8, 0), {"EJ MÅN FM"}},
        {"ej mån fm", 1, at(8, 0), {}},
        {"EJ MÅN FÖRMIDDAG", 1, at(8, 0), {}},
        {"OBS\r\nEJ FM\r\nEJ TIS", 2, at(8, 0), {"EJ TIS", "EJ FM"}},
        {"2 DAGAR", 3, at(8, 0), {"2 DAGAR"}},
        {"2 DAGAR", 6, at(8, 0), {}},
        {"3 DAGAR", 3, at(8, 0), {}},
    };
    // The status stays 0 in every case, because the cases compare only which questions are asked.
    // A "Helst" prefix still raises the question, but lowercase text and the full word FÖRMIDDAG
    // are not matched.
    for (const auto& c : cases) {
        ts.dialogs.clear();
        t.staff_details[1].wish_text = c.wishes;
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(c.day);
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(c.start);
        EXPECT_EQ(status(lesson, placement_staff_rules | placement_ask), 0) << c.wishes.toStdString();
        QStringList asked;
        for (const auto& shown : ts.dialogs.shown) {
            EXPECT_EQ(shown.title, "Kolla personalvillkor");
            asked << shown.text;
        }
        QStringList expected;
        for (const QString& phrase : c.phrases)
            expected << "Utläggningen strider mot personalvillkoret " + phrase +
                            " för signaturen ABC.\r\nSka lektionen ändå läggas ut?";
        EXPECT_EQ(asked, expected) << c.wishes.toStdString();
    }

    // No to the first question ends the check.
    ts.dialogs.clear();
    t.staff_details[1].wish_text = "EJ FM\r\nEJ TIS";
    ts.dialogs.answers = {Answer::No};
    EXPECT_EQ(status(lesson, placement_staff_rules | placement_ask), -9);
    EXPECT_EQ(ts.dialogs.shown.size(), 1);
}

TEST_F(CollisionTest, TheLunchRuleIsAskedOrRefused) {
    // ABC teaches 11.00-11.30 and the new lesson starts at 11.50. That leaves a 20-minute gap, and
    // the suggestion is 11.30 + 40 = 12.10.
    add({.staff = "ABC", .start = at(11, 0), .length = 30});
    const int lesson = add({.staff = "ABC", .start = at(11, 50), .length = 70});
    const PlacementCheck silent = check_placement(s, lesson, placement_staff_rules);
    EXPECT_EQ(silent.status_word, -9);
    EXPECT_EQ(silent.suggested_start, at(12, 10));

    // The lunch question is shown once. Yes lets the lesson through with 0, and No refuses it with
    // -9.
    ts.dialogs.answers = {Answer::Yes};
    EXPECT_EQ(status(lesson, placement_staff_rules | placement_ask), 0);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Kolla lunchraster");
    EXPECT_EQ(ts.dialogs.shown[0].text, "Utläggning av MA 2.\r\nSignaturen ABC får med denna utläggning inte  40 min "
                                        "lunch aktuell dag.\r\nSka lektionen ändå läggas ut/flyttas?");
    ts.dialogs.answers = {Answer::No};
    EXPECT_EQ(status(lesson, placement_staff_rules | placement_ask), -9);
}

// Each case builds its own rows and calls the staff lunch check for ABC. The two cases with
// lessons ending at 11.47 and 11.43 show that the free run is measured from exact minutes.
TEST_F(CollisionTest, StaffLunchNeedsAFreeRunInsideTheWindow) {
    const struct {
        const char* name;
        std::vector<Lesson> others;
        Lesson lesson;
        int status;
        int suggested;
    } cases[] = {
        {"outside the window", {}, {.staff = "ABC", .start = at(9, 0)}, 0, 0},
        {"free before the lesson", {}, {.staff = "ABC", .start = at(11, 40), .length = 80}, 0, 0},
        {"short gap before", {{.staff = "ABC", .start = at(11, 0), .length = 30}},
         {.staff = "ABC", .start = at(11, 50), .length = 70}, -1, at(12, 10)},
        {"covers the window", {}, {.staff = "ABC", .start = at(10, 0), .length = 180}, -1, at(11, 40)},
        {"untested subjects take no lunch", {{.subject = "RAST", .staff = "ABC", .start = at(11, 0), .length = 120}},
         {.staff = "ABC", .start = at(12, 20), .length = 40}, 0, 0},
        {"a suggestion stays when a later run holds",
         {{.staff = "ABC", .start = at(11, 0), .length = 60}},
         {.staff = "ABC", .start = at(12, 0), .length = 20}, 0, at(12, 0) + 8 - 0},
        {"other staff do not count", {{.staff = "DEF", .start = at(11, 0), .length = 120}},
         {.staff = "ABC", .start = at(12, 0), .length = 60}, 0, 0},
        // A lesson's end off the five-minute steps: 11.47-12.25 is 38 minutes,
        // 11.43-12.25 is 42.
        {"an end at 11.47 leaves 38 minutes", {{.staff = "ABC", .start = at(11, 0), .length = 47}},
         {.staff = "ABC", .start = at(12, 25), .length = 60}, -1, at(12, 30)},
        {"an end at 11.43 leaves 42 minutes", {{.staff = "ABC", .start = at(11, 0), .length = 43}},
         {.staff = "ABC", .start = at(12, 25), .length = 60}, 0, 0},
    };
    for (const auto& c : cases) {
        t.lesson_count = 0;
        for (const Lesson& other : c.others) add(other);
        const int lesson = add(c.lesson);
        const LunchCheck result = check_staff_lunch(s.settings, t, 1, lesson);
        EXPECT_EQ(result.status_word, c.status) << c.name;
        EXPECT_EQ(result.suggested_start, c.suggested) << c.name;
    }

    // Off without a staff member, in weekly scheduling and without a lunch length.
    const int lesson = add({.staff = "ABC", .start = at(10, 0), .length = 180});
    EXPECT_EQ(check_staff_lunch(s.settings, t, 0, lesson).status_word, 0);
    s.settings.lunch_length = 0;
    EXPECT_EQ(check_staff_lunch(s.settings, t, 1, lesson).status_word, 0);
    s.settings.lunch_length = 40;
    s.settings.weekly_mode = 1;
    EXPECT_EQ(check_staff_lunch(s.settings, t, 1, lesson).status_word, 0);
}

TEST_F(CollisionTest, TheLunchCountsALessonCheckedBeforeItJoinsTheTable) {
    // A lesson drawn on the grid is checked in the row above the table, before it is counted.
    const int lesson = add({.classes = "7A", .staff = "ABC", .start = at(10, 0), .length = 180});
    // The lesson stays in row 1 but is no longer counted. Both lunch checks still see it: the
    // staff check suggests 11.40 and the class check refuses it.
    t.lesson_count = 0;
    const LunchCheck staff = check_staff_lunch(s.settings, t, 1, lesson);
    EXPECT_EQ(staff.status_word, -1);
    EXPECT_EQ(staff.suggested_start, at(11, 40));
    auto& a = s.settings.auto_conditions;
    // These are the same three entries the class lunch test below uses. Zeroing entry 5 turns the
    // class rule off there.
    a[3] = static_cast<int16_t>(at(11, 0));
    a[4] = static_cast<int16_t>(at(12, 30));
    a[5] = 30;
    EXPECT_EQ(check_class_lunch(s.settings, t, 1, lesson).status_word, -1);

    // The full check asks the lunch question once, and the answer No refuses the uncounted lesson
    // with -9.
    ts.dialogs.answers = {Answer::No};
    EXPECT_EQ(status(lesson, placement_staff_rules | placement_ask), -9);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].title, "Kolla lunchraster");
}

TEST_F(CollisionTest, ClassLunchKeepsTheStudentsLunchOfAutomaticPlacement) {
    auto& a = s.settings.auto_conditions;
    // With these entries, the "no run left" case gets 11.40 + 30 = 12.10. The covering lesson gets
    // 11.00 + 30 = 11.30.
    a[3] = static_cast<int16_t>(at(11, 0));
    a[4] = static_cast<int16_t>(at(12, 30));
    a[5] = 30;
    const struct {
        const char* name;
        std::vector<Lesson> others;
        Lesson lesson;
        int status;
        int suggested;
    } cases[] = {
        {"free run before the lesson", {}, {.classes = "7A", .start = at(11, 30), .length = 60}, 0, 0},
        {"no run left", {{.classes = "7A", .start = at(11, 0), .length = 40}},
         {.classes = "7A", .start = at(11, 50), .length = 40}, -1, at(12, 10)},
        {"another class's lesson", {{.classes = "7B", .start = at(11, 0), .length = 40}},
         {.classes = "7A", .start = at(11, 50), .length = 40}, 0, 0},
        {"staff do not count", {{.staff = "ABC", .start = at(11, 0), .length = 40}},
         {.classes = "7A", .staff = "ABC", .start = at(11, 50), .length = 40}, 0, 0},
        {"working time takes no lunch", {{.subject = "ARB", .classes = "7A", .start = at(11, 0), .length = 40}},
         {.classes = "7A", .start = at(11, 50), .length = 40}, 0, 0},
        {"covers the window", {}, {.classes = "7A", .start = at(10, 0), .length = 180}, -1, at(11, 30)},
    };
    // Each case is checked for class 1, 7A. A lesson of 7B, staff-only sharing and ARB time leave
    // 7A's free run intact.
    for (const auto& c : cases) {
        t.lesson_count = 0;
        for (const Lesson& other : c.others) add(other);
        const int lesson = add(c.lesson);
        const LunchCheck result = check_class_lunch(s.settings, t, 1, lesson);
        EXPECT_EQ(result.status_word, c.status) << c.name;
        EXPECT_EQ(result.suggested_start, c.suggested) << c.name;
    }

    // Off for class 0, without lunch minutes and in weekly scheduling.
    const int lesson = add({.classes = "7A", .start = at(10, 0), .length = 180});
    // Class 0, zero lunch minutes and weekly mode each turn the class lunch check off.
    EXPECT_EQ(check_class_lunch(s.settings, t, 0, lesson).status_word, 0);
    a[5] = 0;
    EXPECT_EQ(check_class_lunch(s.settings, t, 1, lesson).status_word, 0);
    a[5] = 30;
    s.settings.weekly_mode = 1;
    EXPECT_EQ(check_class_lunch(s.settings, t, 1, lesson).status_word, 0);
}

TEST_F(CollisionTest, EachWeekTextIsTestedAgainstTheLessonsWeeksLessTheExcludedOnes) {
    s.settings.weekly_mode = 1;
    // Week 1835 is excluded from the lesson's weeks 1834 and 1835. Only 1834 is left to share, so
    // the rows with 1835 do not collide.
    s.settings.excluded_weeks = QStringLiteral(" 1835 ");
    s.settings.periods[1] = QStringLiteral("UDDA = 1833 1835 1837");
    s.settings.period_count = 1;
    const int lesson = add({.classes = "7A", .weeks = "1834 1835"});
    // Two lessons share a week text: the first decides for both.
    const int excluded = add({.classes = "7A", .weeks = "1835"});
    const int same_text = add({.classes = "7A", .weeks = "1835"});
    EXPECT_EQ(status(lesson), 0);
    // The lowercase period name resolves to 1833, 1835 and 1837. None of these is 1834, so there
    // is still no collision.
    const int by_period = add({.classes = "7A", .weeks = "udda"});
    EXPECT_EQ(status(lesson), 0);
    // Now the lesson has 1833, which the period shares, so the period row is reported.
    t.lesson_weeks[lesson] = QStringLiteral("1833-1834");
    EXPECT_EQ(status(lesson), by_period);
    // With the listing flag on, row 2, now 1834, is given the class reason. Row 3, still 1835,
    // gets none, and the highest collider, row 4, is reported.
    t.lesson_weeks[by_period] = QStringLiteral("1834");
    t.lesson_weeks[excluded] = QStringLiteral("1834");
    EXPECT_EQ(status(lesson, placement_listing), by_period);
    EXPECT_EQ(t.collision_reasons[excluded], "7A");
    EXPECT_EQ(t.collision_reasons[same_text], "");
}

}  // namespace

namespace {

// A checker used at many places answers as a fresh check does at each of them.
TEST_F(CollisionTest, ACheckerUsedAgainAnswersAsAFreshCheck) {
    add({.classes = "7A", .start = at(8, 0)});
    add({.subject = "SPÄRR", .day = 2, .start = at(9, 0)});
    add({.classes = "7B", .staff = "ABC", .day = 1, .start = at(10, 0), .weeks = "2340"});
    add({.subject = "ARB", .staff = "ABC", .day = 3, .start = at(8, 0), .length = 240});
    // The lesson starts unplaced with weeks 2340-2342. Row 3 shares ABC and week 2340, row 2 is a
    // block on day 2, and row 4 is ARB time on day 3.
    const int lesson = add({.classes = "7A", .staff = "ABC", .day = 0, .weeks = "2340-2342"});
    for (const int weekly : {0, 1}) {
        s.settings.weekly_mode = static_cast<int16_t>(weekly);
        // The checker is built once for each weekly mode. After that, only the lesson's day and
        // start change between calls.
        PlacementChecker checker(s, lesson);
        for (int day = 1; day <= 3; ++day) {
            // Starts move in 3-minute steps from 7.30 to 11.00. Many of them fall off the
            // five-minute grid, which tests exact ends and rounded suggestions.
            for (int start = at(7, 30); start <= at(11, 0); start += 3) {
                t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
                t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
                const PlacementCheck fresh = check_placement(s, lesson, placement_staff_rules);
                const PlacementCheck again = checker.check(placement_staff_rules);
                EXPECT_EQ(again.status_word, fresh.status_word) << weekly << ' ' << day << ' ' << start;
                EXPECT_EQ(again.suggested_start, fresh.suggested_start) << weekly << ' ' << day << ' ' << start;
            }
        }
    }
}

// The scan's walk over overlapping lessons finds the lessons that a check of
// each lesson in turn finds, and gives the status word of such a check,
// whatever the switches and the mix of subjects, blocks, divided lessons,
// weeks and students.
TEST_F(CollisionTest, TheScanFindsWhatACheckOfEachLessonFinds) {
    // The fixed seed makes the 60 random lessons the same on every run, so a failure can be
    // repeated.
    std::mt19937 random(1729);
    auto pick = [&](const QStringList& from) { return from[std::uniform_int_distribution<int>(0, from.size() - 1)(random)]; };
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int n = 0; n < 60; ++n) {
        const int lesson = add({.subject = pick({"MA", "SV", "MA", "ARB", "RAST", "SPÄRR", "MA"}),
                                .classes = pick({"7A", "7B", "", "7A 7B"}),
                                .staff = pick({"ABC", "DEF", "GHI", "", "ABC DEF"}),
                                .rooms = pick({"A1", "B2", ""}),
                                .day = number(0, 3),
                                .start = at(8, 0) + 3 * number(0, 12),
                                .length = 15 * number(1, 6),
                                .group = pick({"0", "0", "11", "12", "111", "112", "1101", "1102"}).toInt(),
                                .weeks = pick({"", "", "1834", "1835", "1830-1840"})});
        t.lesson_added_students[lesson] = pick({"", "", "KEY1", "XXXXKEY1"});
    }
    // All eight combinations of weekly mode, rooms off and students off are tested against the
    // same lessons.
    for (const int weekly : {0, 1})
        for (const bool rooms_off : {false, true})
            for (const bool students_off : {false, true}) {
                s.settings.weekly_mode = static_cast<int16_t>(weekly);
                s.view.room_collisions_unchecked = rooms_off;
                s.view.student_collisions_unchecked = students_off;
                // The vector is indexed by lesson row from 1 to lesson_count, so it must hold at
                // least lesson_count + 1 entries.
                const std::vector<bool> found = scan_colliding_lessons(s, 0).colliding;
                int colliding = 0;
                for (int i = 1; i <= t.lesson_count; ++i) {
                    const int16_t status = check_placement(s, i, 0).status_word;
                    // The scan marks only placed lessons. An unplaced lesson with a positive
                    // status from check_placement must stay unmarked.
                    const bool checked = t.lesson_table[i][col_day] != 0 && status > 0;
                    EXPECT_EQ(found[i], checked) << i << ' ' << weekly << rooms_off << students_off;
                    // A scan started at lesson i must give the same status word that checking
                    // lesson i alone gives.
                    EXPECT_EQ(scan_colliding_lessons(s, i).status_word, status)
                        << i << ' ' << weekly << rooms_off << students_off;
                    colliding += checked ? 1 : 0;
                }
                // These bounds show that the random mix produces some collisions but not almost
                // all. Without them, the equality checks could pass on trivial data.
                EXPECT_GT(colliding, 5);
                EXPECT_LT(colliding, 45);
            }
    // With the whole check disabled, no lesson is marked.
    s.view.collision_check_disabled = true;
    const std::vector<bool> none = scan_colliding_lessons(s, 0).colliding;
    EXPECT_EQ(std::count(none.begin(), none.end(), true), 0);
}

// A long lesson that began well before is found from the later one, also
// with many lessons that start between them and share nothing.
TEST_F(CollisionTest, TheScanFindsALongLessonThatBeganEarlier) {
    // The morning lesson runs 8.00-13.00 for ABC. The twelve lessons between it and the late one
    // share only DEF and B2, which keeps the overlap with the late lesson apart from them.
    const int morning = add({.staff = "ABC", .start = at(8, 0), .length = 300});
    for (int n = 0; n < 12; ++n) add({.staff = "DEF", .rooms = "B2", .start = at(8, 15) + 3 * n, .length = 15});
    const int late = add({.staff = "ABC", .start = at(12, 40), .length = 40});
    // The late lesson ends at 13.20, exactly when this one starts, and the morning lesson ends at
    // 13.00. So this lesson only touches and is not marked.
    const int after = add({.staff = "ABC", .start = at(13, 20), .length = 40});
    const std::vector<bool> found = scan_colliding_lessons(s, 0).colliding;
    EXPECT_TRUE(found[morning]);
    EXPECT_TRUE(found[late]);
    EXPECT_FALSE(found[after]);
    // The short lessons overlap each other through DEF and B2. Each one's mark must agree with its
    // own check.
    for (int i = morning + 1; i < late; ++i) EXPECT_EQ(found[i], check_placement(s, i, 0).status_word > 0) << i;
}

}  // namespace
