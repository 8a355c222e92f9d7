#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/auto_place.h"
#include "overview/auto_place_tables.h"
#include "overview/listed_lesson.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "overview_school.h"
#include "maximal_school.h"

#include <QTemporaryDir>
#include <optional>
#include <random>

#include <gtest/gtest.h>
#include <set>

namespace {

// Automatic placement between 8.00 and 17.00 without class or staff lunch,
// gap limit or least break, unless a test sets them.
struct AutoPlace : OverviewSchool {
    std::array<int16_t, 21>& a = s.settings.auto_conditions;
    AutoPlaceRequest request;

    AutoPlace() {
        a.fill(0);
        a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
        a[auto_latest_end] = static_cast<int16_t>(at(17, 0));
        s.settings.lunch_length = 0;
    }

    static void collect(std::set<QString>& codes, const QString& list) {
        for (qsizetype i = 0; i + 4 <= list.size(); i += 4) codes.insert(list.mid(i, 4));
    }
    static QString joined(const std::set<QString>& codes) {
        QString text;
        for (const QString& code : codes) text += code;
        return text;
    }

    // Runs the placement of the lessons, with their subjects as the subject set.
    void run(const QList<int>& lessons) {
        request = {};
        std::set<QString> classes, staff;
        QString subjects = QStringLiteral(" ");
        for (int i = 0; i < lessons.size(); ++i) {
            request.autoplace_lessons[i + 1] = static_cast<int16_t>(lessons[i]);
            const int16_t subject = t.lesson_table[lessons[i]][col_subject];
            const auto end = request.autoplace_subjects.begin() + request.autoplace_subject_count + 1;
            if (std::find(request.autoplace_subjects.begin() + 1, end, subject) == end) {
                request.autoplace_subjects[++request.autoplace_subject_count] = subject;
                subjects += t.subject_designations[subject] + u' ';
            }
            collect(classes, t.lesson_classes[lessons[i]]);
            collect(staff, t.lesson_staff[lessons[i]]);
        }
        auto_place_lessons(s, request, subjects, joined(classes), joined(staff));
    }

    // The days outside the set are taken by a block from 8.00 to 17.00.
    void only_days(std::initializer_list<int> days) {
        for (int day = 1; day <= 5; ++day)
            if (std::find(days.begin(), days.end(), day) == days.end())
                add({.subject = "SPÄRR", .day = day, .start = at(8, 0), .length = 540});
    }
    int day_of(int lesson) const { return t.lesson_table[lesson][col_day]; }
    int start_of(int lesson) const { return t.lesson_table[lesson][col_start]; }
    const PlacementOccupancy& session_occupancy() { return placement_occupancy(s, collision_index(s)); }
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : ts.dialogs.messages()) texts << shown.text;
        return texts;
    }
};

const QString no_placement = QStringLiteral("Kan ej finna utläggning med satta villkor.");

TEST_F(AutoPlace, TheDayWithTheHighestBalanceWinsAndTiesKeepTheFirstDay) {
    struct Case {
        int on_tuesday, on_thursday, expected_day;
    };
    for (const Case c : {Case{2, 1, 4}, Case{1, 2, 2}, Case{1, 1, 2}}) {
        SCOPED_TRACE(c.expected_day);
        t.lesson_count = 0;
        only_days({2, 4});
        for (int i = 0; i < c.on_tuesday; ++i) add({.subject = "SV", .classes = "7A", .day = 2, .start = at(14 + i, 0)});
        for (int i = 0; i < c.on_thursday; ++i) add({.subject = "SV", .classes = "7A", .day = 4, .start = at(14 + i, 0)});
        const int lesson = add({.classes = "7A", .staff = "ABC"});
        run({lesson});
        EXPECT_EQ(day_of(lesson), c.expected_day);
        EXPECT_EQ(start_of(lesson), at(10, 0));  // ends at the lunch point before the later lessons
    }
}

TEST_F(AutoPlace, LessonsOfTheSubjectSetTakeFreeDaysOfTheirOwnOrNothingChanges) {
    add({.classes = "7A", .day = 1, .start = at(8, 0)});
    add({.classes = "7A", .day = 3, .start = at(8, 0)});
    QList<int> chosen;
    for (int i = 0; i < 4; ++i) chosen << add({.classes = "7A", .staff = "ABC"});
    s.modified = false;
    push_undo(s, 1, undo_moved, 1);
    const Timetable before = t;

    run(chosen);
    EXPECT_EQ(messages(), QStringList{no_placement});
    EXPECT_EQ(ts.dialogs.messages().front().title, QStringLiteral("Automatisk utläggning"));
    EXPECT_TRUE(t == before);
    EXPECT_FALSE(s.modified);
    EXPECT_EQ(s.status_word, -1);

    run(chosen.mid(0, 3));
    EXPECT_EQ(QList<int>({day_of(chosen[0]), day_of(chosen[1]), day_of(chosen[2])}), QList<int>({2, 4, 5}));
    EXPECT_TRUE(s.modified);
}

TEST_F(AutoPlace, OneSubjectIsNotPutOnExactlyTwoOrThreeDaysInARow) {
    struct Case {
        std::initializer_list<int> free_days;
        int lessons;
        int rule;
        bool placed;
    };
    const Case cases[] = {
        {{1, 2}, 2, 1, false}, {{1, 3}, 2, 1, true},   {{1, 2}, 2, 0, true},
        {{1, 2, 3}, 3, 1, false}, {{1, 2, 3, 4}, 4, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.lessons * 10 + c.rule);
        t.lesson_count = 0;
        ts.dialogs.clear();
        a[auto_no_consecutive_days] = static_cast<int16_t>(c.rule);
        only_days(c.free_days);
        QList<int> chosen;
        for (int i = 0; i < c.lessons; ++i) chosen << add({.classes = "7A", .staff = "ABC"});
        run(chosen);
        EXPECT_EQ(day_of(chosen[0]) > 0, c.placed);
        EXPECT_EQ(messages().isEmpty(), c.placed);
    }
}

TEST_F(AutoPlace, ALessonWithOneCandidateIsFixedFirstAndEntersTheUndoListLast) {
    // DEF teaches 8A all day but Wednesday.
    for (int day : {1, 2, 4, 5}) add({.subject = "EN", .classes = "8A", .staff = "DEF", .day = day, .start = at(8, 0), .length = 540});
    const int only_wednesday = add({.classes = "7A", .staff = "DEF"});
    const int free = add({.classes = "7A", .staff = "ABC"});
    run({only_wednesday, free});
    EXPECT_EQ(day_of(only_wednesday), 3);
    EXPECT_EQ(day_of(free), 1);
    EXPECT_EQ(request.autoplace_lessons[1], free);
    EXPECT_EQ(request.autoplace_lessons[2], only_wednesday);
    EXPECT_EQ(request.autoplace_lessons[3], 0);
    EXPECT_EQ(t.last_undo_lesson, free);
    EXPECT_EQ(s.status_word, 0);
    EXPECT_EQ(s.current_lesson, 0);
    // Newest first; each records the lesson unplaced.
    ASSERT_EQ(undo_entry_count(t), 2);
    EXPECT_EQ(t.undo_table[1][0], only_wednesday);
    EXPECT_EQ(t.undo_table[2][0], free);
    for (int row : {1, 2}) {
        EXPECT_EQ(t.undo_texts[row], undo_placed);
        EXPECT_EQ(t.undo_table[row][col_day], 0);
        EXPECT_EQ(t.undo_table[row][col_start], 0);
        EXPECT_EQ(t.undo_table[row][col_length], 60);
    }
}

TEST_F(AutoPlace, ALessonWithoutAnyPlaceIsNamedOnlyBeforeAnotherWasFixed) {
    for (int day : {1, 2, 4, 5}) {
        add({.subject = "EN", .classes = "8A", .staff = "DEF", .day = day, .start = at(8, 0), .length = 540});
        add({.subject = "EN", .classes = "8A", .staff = "GHI", .day = day, .start = at(8, 0), .length = 540});
    }
    const int first = add({.classes = "7A", .staff = "DEF"});
    const int second = add({.classes = "7A", .staff = "GHI"});
    run({first, second});
    EXPECT_EQ(messages(), QStringList{no_placement});
    EXPECT_EQ(day_of(first), 0);

    ts.dialogs.clear();
    add({.subject = "SPÄRR", .day = 3, .start = at(8, 0), .length = 540});
    run({first, second});
    EXPECT_EQ(messages(), QStringList({QStringLiteral("För MA %1 finns med satta villkor ingen möjlig position.").arg(first),
                                       no_placement}));
    EXPECT_EQ(ts.dialogs.messages().front().icon, MessageIcon::Exclamation);
}

// Another lesson of the subject set on the only free day blocks it when it
// shares a class with the chosen lesson by the text rule, also where its
// class text is not whole codes and only its broken end stands in the
// chosen lesson's class code.
TEST_F(AutoPlace, ALessonOfTheSubjectSetSharingAClassByTheTextRuleBlocksItsDay) {
    struct Case {
        const char* other_end;  // appended to the other lesson's class code
        int expected_day;
    };
    for (const Case c : {Case{"", 1}, Case{"00", 0}, Case{"9", 1}}) {
        SCOPED_TRACE(c.other_end);
        t.lesson_count = 0;
        only_days({1});
        const int other = add({.classes = "7B", .day = 1, .start = at(10, 0)});
        t.lesson_classes[other] += QLatin1String(c.other_end);
        const int lesson = add({.classes = "7A", .staff = "ABC"});
        ASSERT_TRUE(t.lesson_classes[lesson].startsWith(QLatin1String("00")));
        run({lesson});
        EXPECT_EQ(day_of(lesson), c.expected_day);
    }
}

TEST_F(AutoPlace, TheFirstStartEndsTheLessonBeforeTheDaysFirstRelatedLessonOrAtTheLunchPoint) {
    struct Case {
        int related_start;  // 0 none
        int least_break;
        int expected_start;
    };
    for (const Case c : {Case{0, 1, at(8, 0)}, Case{at(10, 0), 1, at(8, 55)}, Case{at(10, 0), 0, at(9, 0)},
                         Case{at(13, 0), 1, at(10, 0)}}) {
        SCOPED_TRACE(c.expected_start);
        t.lesson_count = 0;
        a[auto_least_break] = static_cast<int16_t>(c.least_break);
        only_days({1});
        if (c.related_start) add({.subject = "SV", .classes = "7A", .day = 1, .start = c.related_start});
        const int lesson = add({.classes = "7A", .staff = "ABC"});
        run({lesson});
        EXPECT_EQ(start_of(lesson), c.expected_start);
    }
}

TEST_F(AutoPlace, TheGapLimitCountsFreeSlotsUpToTheClassesNextLessonButNotItsLunch) {
    struct Case {
        int gap_minutes, lunch_minutes, expected_start;
    };
    for (const Case c : {Case{0, 0, at(10, 0)}, Case{30, 0, at(11, 30)}, Case{30, 40, at(10, 0)}}) {
        SCOPED_TRACE(c.expected_start);
        t.lesson_count = 0;
        a[auto_longest_class_gap] = static_cast<int16_t>(c.gap_minutes);
        a[auto_class_lunch_start] = static_cast<int16_t>(at(11, 0));
        a[auto_class_lunch_end] = static_cast<int16_t>(at(13, 0));
        a[auto_class_lunch_minutes] = static_cast<int16_t>(c.lunch_minutes);
        only_days({1});
        add({.subject = "SV", .classes = "7A", .day = 1, .start = at(13, 0)});
        const int lesson = add({.classes = "7A", .staff = "ABC"});
        run({lesson});
        EXPECT_EQ(start_of(lesson), c.expected_start);
    }
}

// The gap limit holds for each class of the lesson, whatever its place in
// the lesson's class list: 7A has lessons around the new one's places, 8A
// none, 7B one at 8.00 only, and ABC is busy 9.00-12.00.
TEST_F(AutoPlace, TheGapLimitHoldsForEveryClassOfTheLesson) {
    for (const char* classes : {"7B 7A", "7A 7B", "8A 7B"}) {
        SCOPED_TRACE(classes);
        t.lesson_count = 0;
        ts.dialogs.clear();
        a[auto_longest_class_gap] = 30;
        only_days({1});
        add({.subject = "SV", .classes = "7A", .staff = "GHI", .day = 1, .start = at(8, 0)});
        add({.subject = "SV", .classes = "7A", .staff = "GHI", .day = 1, .start = at(16, 0)});
        add({.subject = "EN", .classes = "7B", .staff = "GHI", .day = 1, .start = at(8, 0)});
        add({.subject = "EN", .classes = "7A", .staff = "ABC", .day = 1, .start = at(9, 0), .length = 180});
        const int lesson = add({.classes = classes, .staff = "ABC"});
        run({lesson});
        EXPECT_EQ(day_of(lesson), 0) << "placed at " << start_of(lesson);
    }
}

// The window "Lägg mellan" may reach to the day's end; a lesson is never
// placed to end after it, as a drop would be refused.
TEST_F(AutoPlace, ALessonIsNeverPlacedPastTheEndOfTheSchoolDay) {
    ASSERT_EQ(s.settings.day_end, at(17, 0));
    a[auto_earliest_start] = static_cast<int16_t>(at(16, 0));
    const int lesson = add({.classes = "7A", .staff = "ABC", .length = 90});
    run({lesson});
    EXPECT_EQ(day_of(lesson), 0) << "placed at " << start_of(lesson);
    const int fits = add({.classes = "7A", .staff = "ABC", .length = 60});
    run({fits});
    EXPECT_EQ(start_of(fits), at(16, 0));
}

// Days full of the lessons' classes and staff score low; a lesson that
// fits on one of them is placed however low the score falls.
TEST_F(AutoPlace, ALessonThatFitsIsPlacedHoweverBusyItsFreeDaysAre) {
    for (const int busy : {30, 100}) {
        SCOPED_TRACE(busy);
        t.lesson_count = 0;
        ts.dialogs.clear();
        only_days({1, 2});
        for (const int day : {1, 2})
            for (int i = 0; i < busy; ++i) {
                add({.subject = "SV", .classes = "7A", .staff = "ABC", .day = day, .start = at(8, 0) + i, .length = 5});
                add({.subject = "SV", .classes = "7B", .staff = "DEF", .day = day, .start = at(8, 0) + i, .length = 5});
            }
        const int lesson = add({.classes = "7A 7B", .staff = "ABC DEF", .length = 40});
        run({lesson});
        EXPECT_NE(day_of(lesson), 0);
        EXPECT_TRUE(messages().isEmpty());
    }
}

TEST_F(AutoPlace, AClassLunchBelowOneSlotClearsTheLunchWindow) {
    a[auto_class_lunch_start] = static_cast<int16_t>(at(11, 0));
    a[auto_class_lunch_end] = static_cast<int16_t>(at(13, 0));
    a[auto_class_lunch_minutes] = 2;
    run({add({.classes = "7A"})});
    EXPECT_EQ(a[auto_class_lunch_start], 0);
    EXPECT_EQ(a[auto_class_lunch_end], 0);
}

TEST_F(AutoPlace, ABlockMovesTheStartOnByOneSlot) {
    only_days({1});
    add({.subject = "SPÄRR", .day = 1, .start = at(8, 0), .length = 5});
    const int lesson = add({.classes = "7A", .staff = "ABC"});
    run({lesson});
    EXPECT_EQ(start_of(lesson), at(8, 5));
}

TEST_F(AutoPlace, TheAdvancedSearchKeepsThePlacesOfLessonsWithFewLeft) {
    for (const int advanced : {0, 1}) {
        t.lesson_count = 0;
        a[auto_advanced_search] = static_cast<int16_t>(advanced);
        only_days({1});
        // GHI is free on Monday only until 10.00: the unplaced SV lesson has two places left.
        add({.subject = "EN", .classes = "8A", .staff = "GHI", .day = 1, .start = at(10, 0), .length = 420});
        add({.subject = "SV", .classes = "7A", .staff = "GHI"});
        const int lesson = add({.classes = "7A", .staff = "ABC"});
        run({lesson});
        EXPECT_EQ(start_of(lesson), advanced ? at(10, 0) : at(8, 0));
    }
}

TEST_F(AutoPlace, InASevenDayWeekSaturdayLessonsCountButNothingIsPlacedAtTheWeekend) {
    s.settings.days_per_week = 7;
    add({.subject = "SV", .classes = "7A", .staff = "ABC", .day = 6, .start = at(9, 0)});
    add({.subject = "SV", .classes = "7A", .staff = "ABC", .day = 7, .start = at(9, 0)});
    QList<int> chosen;
    for (int i = 0; i < 5; ++i) chosen << add({.classes = "7A", .staff = "ABC"});
    run(chosen);
    EXPECT_TRUE(messages().isEmpty());
    std::set<int> days;
    for (const int lesson : chosen) days.insert(day_of(lesson));
    EXPECT_EQ(days, std::set<int>({1, 2, 3, 4, 5}));
}

// The subject set is read from the text's parts between blanks; it must be
// what a search for each blank-framed, upper-cased designation finds.
TEST_F(AutoPlace, TheSubjectSetHoldsEveryDesignationThatStandsFramedByBlanks) {
    auto& designations = t.subject_designations;
    const QStringList named = {"ma", "MA2", "Sv A", "å", "ÅK", "A", "svA", "B B", "MA ", " X", "äb", "Öb", "äB", "Ö"};
    for (int i = 0; i < named.size(); ++i) designations[i + 1] = named[i];
    const QStringList texts = {
        " ma ", "MA", " MA2 ", " SV A ", " sv a ma ", "  ", " Å ", " åk ", " a  b b ", " svA a ",
        " MA  X ", " b b ", " 1 2 3 4 5 6 7 8 9 10 11 12 13 14 A ",  // more blanks than read part by part
        "", " ma2ma ", " B  B ", " ÄB ", " öb ö ", " åk äb ",
    };
    for (const QString& text : texts) {
        const std::array<bool, 501> in_set = subject_set_of(s, text);
        const QString upper = upper_case(text);
        for (int subject = 1; subject <= block_subject; ++subject) {
            const bool expected = !designations[subject].isEmpty() &&
                                  upper.contains(u' ' + upper_case(designations[subject]) + u' ');
            EXPECT_EQ(in_set[subject], expected) << text.toStdString() << " / " << subject;
        }
    }
}

// The occupancy kept between runs follows the lesson table through the
// collision index's change log; after every kind of change it equals one
// worked out afresh from the table.
TEST_F(AutoPlace, TheKeptOccupancyEqualsOneWorkedOutAfreshAfterEveryChange) {
    const int ma = add({.classes = "7A", .staff = "ABC", .day = 1, .start = at(8, 0)});
    const int sv = add({.subject = "SV", .classes = "7A 7B", .staff = "DEF", .day = 2, .start = at(9, 0), .length = 90});
    const int en = add({.subject = "EN", .classes = "8A", .staff = "ABC GHI", .day = 1, .start = at(16, 30)});
    const int rast = add({.subject = "RAST", .classes = "7B", .staff = "GHI", .day = 3, .start = at(12, 0)});
    const int unplaced = add({.classes = "8A", .staff = "DEF"});
    auto fresh_equals_kept = [&](const char* step) {
        const PlacementOccupancy& kept = placement_occupancy(s, collision_index(s));
        CollisionIndex index;
        index.refresh(t);
        PlacementOccupancy fresh;
        fresh.update(s, index);
        EXPECT_TRUE(kept.classes() == fresh.classes()) << step;
        EXPECT_TRUE(kept.staff() == fresh.staff()) << step;
    };
    fresh_equals_kept("first");
    EXPECT_TRUE(session_occupancy().classes().flagged(1, 1, at(8, 30)));
    t.lesson_table[ma][col_day] = 3;
    fresh_equals_kept("moved to another day");
    t.lesson_table[sv][col_start] = static_cast<int16_t>(at(10, 0));
    t.lesson_table[sv][col_length] = 30;
    fresh_equals_kept("moved and shortened");
    t.lesson_table[unplaced][col_day] = 1;
    t.lesson_table[unplaced][col_start] = static_cast<int16_t>(at(8, 0));
    fresh_equals_kept("placed");
    t.lesson_table[en][col_day] = 0;
    fresh_equals_kept("taken out");
    t.lesson_classes[ma] = designation_codes("7B 8A", t.class_designations);
    t.lesson_staff[ma] = designation_codes("GHI", t.staff_signatures);
    fresh_equals_kept("other classes and staff");
    t.lesson_table[rast][col_subject] = t.lesson_table[ma][col_subject];
    fresh_equals_kept("a tested subject");
    t.subject_no_collision_check[t.lesson_table[ma][col_subject]] = 1;
    fresh_equals_kept("the subject no longer tested");
    t.subject_no_collision_check[t.lesson_table[ma][col_subject]] = 0;
    a[auto_latest_end] = static_cast<int16_t>(at(9, 0));
    fresh_equals_kept("a shorter time window");
    add({.subject = "SV", .classes = "7A", .staff = "ABC", .day = 5, .start = at(8, 0)});
    fresh_equals_kept("a lesson added");
    {
        CollisionIndex::Hold hold(collision_index(s));
        t.lesson_table[sv][col_day] = 4;
        fresh_equals_kept("changed while the index is held");
    }
    t.lesson_table[sv][col_day] = 5;
    fresh_equals_kept("after the hold");
}

}  // namespace

// Placing every unplaced lesson of a school by double click gives the same
// places and messages whether a run reads the placed lessons from the
// collision index's lists of placed lessons or, with the index held by a
// caller, visits every lesson sharing a class, staff member or room; in the
// plain and the advanced search, with whole codes and with some texts cut
// short or shifted.
TEST(AutoPlaceWholeSchool, PlacedListsOfTheIndexGiveTheSamePlacesAsVisitingEverySharingLesson) {
    QTemporaryDir dir;
    for (const bool cut : {false, true}) {
        for (const int16_t advanced : {0, 1}) {
            SCOPED_TRACE(std::string(cut ? "codes cut short" : "whole codes") + (advanced ? ", advanced" : ""));
            std::vector<QStringList> outcome;
            std::vector<int> placed;
            for (const bool held : {false, true}) {
                TestSession ts;
                Session& s = ts.session;
                make_maximal_school(s, dir.path());
                Timetable& t = s.timetable;
                t.lesson_count = 300;
                for (int i = 1; i <= t.lesson_count; ++i) {
                    t.lesson_table[i][col_day] = t.lesson_table[i][col_start] = 0;
                    // Texts that are not whole codes, which only the text rule decides.
                    if (cut && i % 7 == 0) t.lesson_classes[i].chop(2);
                    if (cut && i % 11 == 0) t.lesson_staff[i] = t.lesson_staff[i].mid(2) + QStringLiteral("  ");
                    if (cut && i % 13 == 0) t.lesson_rooms[i] = t.lesson_rooms[i].mid(1);
                }
                s.settings.auto_conditions[auto_advanced_search] = advanced;
                s.view.view_kind = view_class;
                t.current_class = 1;
                s.view.overview_list_kind = list_unplaced;
                rebuild_overview_list(s);
                for (int i = 1; i <= t.lesson_count; ++i) {
                    if (t.lesson_table[i][col_day] != 0 || t.lesson_table[i][col_subject] == block_subject) continue;
                    std::optional<CollisionIndex::Hold> hold;
                    if (held) hold.emplace(collision_index(s));
                    listed_lesson_double_clicked(s, i, false);
                }
                QStringList texts;
                for (const auto& shown : ts.dialogs.messages()) texts << shown.text;
                placed.push_back(0);
                for (int i = 1; i <= t.lesson_count; ++i) {
                    texts << QStringLiteral("%1 %2 %3")
                                 .arg(i)
                                 .arg(t.lesson_table[i][col_day])
                                 .arg(t.lesson_table[i][col_start]);
                    placed.back() += t.lesson_table[i][col_day] != 0 ? 1 : 0;
                }
                outcome.push_back(texts);
            }
            EXPECT_GT(placed[0], 100) << "advanced " << advanced;
            EXPECT_EQ(placed[0], placed[1]) << "advanced " << advanced;
            EXPECT_EQ(outcome[0], outcome[1]) << "advanced " << advanced;
        }
    }
}

// The day masks and balances of a run equal those counted from the table by
// the text rule over every lesson, for chosen lessons of many classes and
// staff, with some lessons' codes not whole codes, whether the run reads the
// index's placed lessons or visits every sharing lesson.
namespace {

// The maximal school's first 400 lessons, two in three placed at random,
// with some code texts that are not whole codes and some class texts of
// blanks or nothing.
void make_mixed_school(Session& s, const QString& dir, std::mt19937& random) {
    make_maximal_school(s, dir);
    Timetable& t = s.timetable;
    t.lesson_count = 400;
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    for (int i = 1; i <= t.lesson_count; ++i) {
        const bool placed = number(0, 2) != 0;
        t.lesson_table[i][col_day] = static_cast<int16_t>(placed ? number(1, 6) : 0);
        t.lesson_table[i][col_start] = static_cast<int16_t>(placed ? number(97, 200) : 0);
        // Codes cut short, and a code standing only across two others.
        if (i % 23 == 0) t.lesson_classes[i].chop(2);
        if (i % 29 == 0) t.lesson_staff[i] = t.lesson_staff[i].mid(2) + QStringLiteral("  ");
        if (i % 31 == 0) t.lesson_rooms[i] = t.lesson_rooms[i].mid(1);
        if (i % 37 == 0) t.lesson_classes[i] = QStringLiteral("    ");
        if (i % 41 == 0) t.lesson_classes[i].clear();
    }
}

}  // namespace

TEST(AutoPlaceWholeSchool, TheDayMasksAndBalancesFollowTheTextRuleOverEveryLesson) {
    QTemporaryDir dir;
    TestSession ts;
    Session& s = ts.session;
    std::mt19937 random(7);
    auto number = [&](int low, int high) { return std::uniform_int_distribution<int>(low, high)(random); };
    make_mixed_school(s, dir.path(), random);
    Timetable& t = s.timetable;
    s.settings.auto_conditions[auto_advanced_search] = 0;
    for (const int16_t divided : {0, 1}) {
        s.settings.auto_conditions[auto_leave_out_divided] = divided;
        for (int n = 0; n < 60; ++n) {
            const int lesson = number(1, t.lesson_count);
            const LessonRow saved = t.lesson_table[lesson];
            t.lesson_table[lesson][col_day] = t.lesson_table[lesson][col_start] = 0;
            // Now and then a text with no codes, in which nothing is found.
            const QString classes = n % 15 == 0 ? QStringLiteral("000X")
                                                : t.lesson_classes[number(1, t.lesson_count)] + t.lesson_classes[lesson];
            const QString staff = t.lesson_staff[lesson];
            const int subject = t.lesson_table[lesson][col_subject];
            const QString subjects = u' ' + t.subject_designations[subject] + u' ' +
                                     t.subject_designations[t.lesson_table[number(1, t.lesson_count)][col_subject]] +
                                     u' ';
            // The text rule over every lesson.
            std::array<bool, 501> in_set = subject_set_of(s, subjects);
            DayMask days = 0;
            std::array<DayMask, 501> subject_days{};
            std::array<int, 6> class_count{}, staff_count{};
            int class_total = 0, staff_total = 0;
            for (int l = 1; l <= t.lesson_count; ++l) {
                const LessonRow& row = t.lesson_table[l];
                const int day = row[col_day];
                const int k = row[col_subject];
                if (day < 1 || k < 0 || k > block_subject) continue;
                const bool shares_class = has_common_code(t.lesson_classes[l], classes);
                if (in_set[k] && shares_class && !(divided == 1 && row[col_group_code] != 0)) {
                    days |= static_cast<DayMask>(1u << day);
                    subject_days[k] |= static_cast<DayMask>(1u << day);
                }
                if (l == lesson || day > 5 || t.subject_no_collision_check[k] != 0 || t.subject_kinds[k] == -1 ||
                    numeric_value(t.lesson_classes[l]) <= 0)
                    continue;
                if (shares_class) ++class_count[day], ++class_total;
                if (has_common_code(t.lesson_staff[l], staff)) ++staff_count[day], ++staff_total;
            }
            for (const bool in_step : {true, false}) {
                AutoPlaceTables tables;
                tables.in_subject_set = in_set;
                CollisionIndex& index = collision_index(s);
                tables.index_days_in_step = in_step;
                ChosenLesson chosen;
                chosen.lesson = lesson;
                int32_t checks = 0;
                fill_tables(s, index, tables, {chosen}, classes, staff, checks);
                const std::string where = "lesson " + std::to_string(lesson) + (in_step ? " placed lists" : " all");
                EXPECT_EQ(tables.existing_days & ~DayMask{1}, days) << where;
                for (int k = 1; k <= block_subject; ++k)
                    ASSERT_EQ(tables.subject_days[k] & ~DayMask{1}, subject_days[k]) << where << " subject " << k;
                for (int d = 1; d <= 5; ++d) {
                    EXPECT_EQ(tables.class_balance[d], class_total - 5 * class_count[d]) << where << " day " << d;
                    EXPECT_EQ(tables.staff_balance[d], staff_total - 5 * staff_count[d]) << where << " day " << d;
                }
            }
            t.lesson_table[lesson] = saved;
        }
    }
}

// The first starts of a run that reads the index's placed lessons equal
// those of one that visits every lesson sharing a class, staff member or
// room, with code texts that are not whole codes, of blanks, or with no
// codes at all among both the chosen and the related lessons.
TEST(AutoPlaceWholeSchool, FirstStartsFromThePlacedListsEqualThoseFromEverySharingLesson) {
    QTemporaryDir dir;
    TestSession ts;
    Session& s = ts.session;
    std::mt19937 random(11);
    make_mixed_school(s, dir.path(), random);
    Timetable& t = s.timetable;
    s.settings.auto_conditions[auto_least_break] = 1;
    for (int lesson = 1; lesson <= t.lesson_count; lesson += 3) {
        const LessonRow saved = t.lesson_table[lesson];
        t.lesson_table[lesson][col_day] = t.lesson_table[lesson][col_start] = 0;
        CollisionIndex& index = collision_index(s);
        std::vector<ChosenLesson> placed_lists(1), every_lesson(1);
        placed_lists[0].lesson = every_lesson[0].lesson = lesson;
        set_first_starts(s, index, true, placed_lists);
        set_first_starts(s, index, false, every_lesson);
        EXPECT_EQ(placed_lists[0].first_start, every_lesson[0].first_start) << "lesson " << lesson;
        t.lesson_table[lesson] = saved;
    }
}
