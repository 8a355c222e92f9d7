#include "grid/list_boxes.h"
#include "grid_editing/undo_list.h"
#include "model/entity_lists.h"
#include "model/option_arrays.h"
#include "overview/class_cross_placement.h"
#include "overview/class_cross_search.h"
#include "placement_rules/undo_store.h"
#include "overview_school.h"

#include <algorithm>
#include <functional>
#include <gtest/gtest.h>

namespace {

using Lessons = std::vector<int16_t>;

// A class cross timetable of 7A and 7B on Monday with the interval
// 9.00-11.00. Staff E teaches 20 placed lessons; A, B, C and D teach the
// unplaced ones, and A also one of 8A, so that A lags behind unless the run
// gives A a lesson: every combination with l1 scores 0, every other 1.76.
struct ClassCross : OverviewSchool {
    ClassCrossRunState state;
    std::mt19937 generator{7};
    QStringList statuses;
    ClassCrossRunControls controls;
    int l1, l2, l3, l4;

    ClassCross() {
        set_list_texts(s, "MA\r\nSV\r\n", "7A\r\n7B\r\n8A\r\n", "A\r\nB\r\nC\r\nD\r\nE\r\n", "A1\r\nB2\r\n");
        for (int staff = 1; staff <= t.staff_count; ++staff) t.staff_conditions[staff] = "111111111111115";
        s.settings.lunch_length = 0;
        s.view.view_kind = view_cross;
        s.view.view_kind_text = "7A 7B";
        s.view.current_day = 1;
        s.view.overview_list_kind = list_unplaced;
        s.view.marked_interval_start = static_cast<float>(at(9, 0));
        s.view.marked_interval_end = static_cast<float>(at(11, 0));
        for (int i = 0; i < 20; ++i) add({.classes = "8A", .staff = "E", .day = 2, .start = at(8, 0)});
        l1 = add({.classes = "7A", .staff = "A"});
        l2 = add({.classes = "7A", .staff = "B"});
        l3 = add({.classes = "7B", .staff = "C"});
        l4 = add({.classes = "7B", .staff = "D"});
        add({.classes = "8A", .staff = "A"});
        controls.first_header_tag = "001K";
        controls.generator = &generator;
        controls.show_status = [this](const QString& text) { statuses << text; };
    }

    void run() { lay_out_class_cross(s, state, controls); }
    // C and D get more lessons to place in 8A: no combination scores 0, which
    // would end the search at once.
    void keep_the_search_going() {
        for (int i = 0; i < 3; ++i) {
            add({.classes = "8A", .staff = "C"});
            add({.classes = "8A", .staff = "D"});
        }
    }
    Lessons best() const {
        return Lessons(state.best_combination.begin() + 1,
                       state.best_combination.begin() + 1 + state.best_combination_count);
    }

    // The search over the given candidate lists of 7A and 7B (or 7B and 7A).
    struct Searched {
        Lessons best;
        QList<float> scores;
        bool cancelled = false;
    };
    Searched search(const std::vector<int16_t>& classes, const std::vector<Lessons>& lists,
                    bool cancel_at_first = false) {
        const StaffFigures figures = count_staff_figures(t);
        ClassCrossSearch search(t, figures, classes, lists);
        Searched out;
        search.found_better = [&](float score) { out.scores << score; };
        out.cancelled = search.run([&] { return cancel_at_first && !out.scores.isEmpty(); });
        out.best = search.best_combination();
        return out;
    }
};

TEST_F(ClassCross, TheRefusalsComeInTheirOrder) {
    struct Case {
        std::function<void()> wrong;
        const char* text;
    } cases[] = {
        {[&] { s.view.week_cross_layout = 1; }, "Funktionen är inte tillgänglig för veckotvärschema."},
        {[&] { s.view.view_kind = view_class; }, "Välj ett tvärschema för automatisk utläggning."},
        {[&] { controls.first_header_tag = "003P"; }, "Välj ett tvärschema för klasser."},
        {[&] { s.view.marked_interval_end = s.view.marked_interval_start; }, "Ange önskat tidsintervall."},
    };
    // Each case is wrong in its own way and in every later case's way.
    for (auto c = std::rbegin(cases); c != std::rend(cases); ++c) {
        c->wrong();
        ts.dialogs.clear();
        run();
        ASSERT_EQ(ts.dialogs.messages().size(), 1);
        EXPECT_EQ(ts.dialogs.messages()[0].text, QString::fromUtf8(c->text));
        EXPECT_EQ(ts.dialogs.messages()[0].title, "Automatisk utläggning");
        EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_TRUE(statuses.isEmpty());
    EXPECT_EQ(t.lesson_table[l1][col_day], 0);
}

TEST_F(ClassCross, ARunPlacesTheBestCombinationAndRecordsOnlyItForUndo) {
    s.view.described_lesson = -1;
    t.undo_before_length = 60;
    push_undo(s, 3, undo_moved, 0);
    run();
    ASSERT_EQ(best().size(), 2u);
    EXPECT_EQ(QSet<int>({best()[0], best()[1]}), QSet<int>({l1, l3}));
    for (int lesson : {l1, l3}) {
        EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
        EXPECT_EQ(t.lesson_table[lesson][col_start], at(9, 0));
    }
    EXPECT_EQ(t.lesson_table[l2][col_day], 0);
    EXPECT_EQ(statuses.first(), "Söker bästa kombinationen av lektioner...");
    EXPECT_EQ(statuses.last(), "Funnit kombination med utläggningsläge 0,0.\r\nAlla möjliga kombinationer undersökta.");
    EXPECT_TRUE(statuses.contains("Funnit kombination med utläggningsläge 0,0.\r\nFortsätter söka..."));

    ASSERT_EQ(undo_entry_count(t), 2);
    EXPECT_EQ(t.undo_table[1][0], best()[1]);
    EXPECT_EQ(t.undo_table[2][0], best()[0]);
    for (int row : {1, 2}) {
        EXPECT_EQ(t.undo_texts[row], "autoutlagd");
        EXPECT_EQ(t.undo_table[row][col_day], 0);
        EXPECT_EQ(t.undo_table[row][col_length], 60);
    }
    EXPECT_EQ(t.last_undo_lesson, best()[0]);
    EXPECT_TRUE(s.modified);
    EXPECT_EQ(s.view.described_lesson, 0);
    EXPECT_FALSE(s.cancel_flag);
    // The list of unplaced lessons no longer holds the placed ones.
    const std::vector<int16_t> listed = listed_lessons_for_run(s);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), l1) + std::count(listed.begin(), listed.end(), l3), 0);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), l2), 1);
}

// A class cross timetable of Monday from 9.00 that each test fills with its
// own lists and lessons; run() gives the run's status lines.
struct ClassCrossOwnSchool : OverviewSchool {
    void show_cross_of_monday(const QString& classes, int interval_end_hour) {
        s.settings.lunch_length = 0;
        s.view.view_kind = view_cross;
        s.view.view_kind_text = classes;
        s.view.current_day = 1;
        s.view.overview_list_kind = list_unplaced;
        s.view.marked_interval_start = static_cast<float>(at(9, 0));
        s.view.marked_interval_end = static_cast<float>(at(interval_end_hour, 0));
    }
    QStringList run() {
        ClassCrossRunState state;
        std::mt19937 generator{7};
        ClassCrossRunControls controls;
        controls.first_header_tag = "001K";
        controls.generator = &generator;
        QStringList statuses;
        controls.show_status = [&](const QString& text) { statuses << text; };
        lay_out_class_cross(s, state, controls);
        return statuses;
    }
};

// A run for more classes than the undo store holds: one press of undo takes
// back the newest 25, and the status says so.
TEST_F(ClassCrossOwnSchool, ARunBeyondTheUndoStoreTakesBackWhatTheStoreHolds) {
    QString classes, staff, shown;
    for (int i = 1; i <= 30; ++i) {
        classes += QStringLiteral("K%1\r\n").arg(i);
        staff += QStringLiteral("S%1\r\n").arg(i);
        shown += QStringLiteral("K%1 ").arg(i);
    }
    set_list_texts(s, "MA\r\n", classes, staff, "A1\r\n");
    show_cross_of_monday(shown.trimmed(), 11);
    for (int i = 1; i <= 30; ++i)
        add({.classes = QStringLiteral("K%1").arg(i), .staff = QStringLiteral("S%1").arg(i)});
    const QStringList statuses = run();
    const auto placed = [&] {
        int count = 0;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) count += t.lesson_table[lesson][col_day] != 0;
        return count;
    };
    ASSERT_EQ(placed(), 30);
    EXPECT_TRUE(statuses.last().endsWith("\r\nBara de 25 senast utlagda lektionerna kan ångras."));
    quick_undo(s);
    EXPECT_EQ(placed(), 5);
}

TEST_F(ClassCross, AScoreOfZeroEndsTheSearchAtOnce) {
    const StaffFigures figures = count_staff_figures(t);
    const auto L = [](auto... lessons) { return Lessons{static_cast<int16_t>(lessons)...}; };
    ClassCrossSearch search(t, figures, {1, 2}, {L(l1, l2), L(l3, l4)});
    int asked_after_zero = 0;
    bool zero = false;
    search.found_better = [&](float score) { zero = score == 0; };
    EXPECT_FALSE(search.run([&] {
        asked_after_zero += zero ? 1 : 0;
        return false;
    }));
    EXPECT_TRUE(zero);
    EXPECT_TRUE(search.complete());
    EXPECT_EQ(asked_after_zero, 0);
    EXPECT_EQ(search.best_combination(), L(l1, l3));
}

TEST_F(ClassCross, StopsWithoutListedLessonsOrWhenAClassHasNoCandidate) {
    s.view.overview_list_kind = list_all_lessons;  // the starts come only from "Ej utlagda"
    run();
    EXPECT_EQ(statuses.last(), "Inga lektioner kan läggas valt intervall.");

    s.view.overview_list_kind = list_unplaced;
    // The staff of 7B's lessons are busy all morning: 7B has no listed lesson.
    add({.classes = "8A", .staff = "C D", .day = 1, .start = at(8, 0), .length = 240});
    run();
    EXPECT_EQ(statuses.last(), "Lektioner kan ej läggas för alla klasser.");
    EXPECT_EQ(t.lesson_table[l1][col_day], 0);

    // 7B's only candidate is a lesson of both classes, taken by the first
    // class: a run finds nothing unless that lesson is chosen for it.
    const int both = add({.classes = "7A 7B", .staff = "B"});
    run();
    EXPECT_EQ(best(), Lessons{static_cast<int16_t>(both)});
    EXPECT_EQ(t.lesson_table[both][col_day], 1);
}

TEST_F(ClassCross, CancellingPlacesTheBestSoFarAndASecondPressIsIgnored) {
    keep_the_search_going();
    int second_runs = 0;
    controls.cancelled = [&] {
        ClassCrossRunControls second = controls;
        second.show_status = [&](const QString&) { ++second_runs; };
        lay_out_class_cross(s, state, second);
        s.cancel_flag = statuses.last().startsWith("Funnit");
        return s.cancel_flag;
    };
    run();
    EXPECT_EQ(second_runs, 0);
    ASSERT_EQ(best().size(), 2u);
    for (int lesson : best()) EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
    EXPECT_TRUE(statuses.last().endsWith(".\r\nSökningen avbruten.")) << statuses.last().toStdString();
    EXPECT_FALSE(s.cancel_flag);

    // Cancelled before any combination: nothing is placed.
    for (int lesson : best()) t.lesson_table[lesson][col_day] = 0;
    controls.cancelled = [&] { return s.cancel_flag = true; };
    run();
    EXPECT_EQ(statuses.last(), "Sökningen avbruten.");
    EXPECT_EQ(best(), Lessons{});
    EXPECT_EQ(t.lesson_table[l1][col_day] + t.lesson_table[l3][col_day], 0);
}

// A dialog used while the search yields and closed with its own "Avbryt"
// sets cancel_flag for its caller: the search goes on to its end.
TEST_F(ClassCross, ADialogCancelledDuringTheSearchDoesNotStopIt) {
    keep_the_search_going();
    int steps = 0;
    controls.cancelled = [&] {
        if (++steps == 2) s.cancel_flag = true;
        return state.stop_requested;
    };
    run();
    EXPECT_GT(steps, 2);
    ASSERT_EQ(best().size(), 2u);
    for (int lesson : best()) EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
    EXPECT_TRUE(statuses.last().endsWith(".\r\nAlla möjliga kombinationer undersökta.")) << statuses.last().toStdString();

    // The run's own "Avbryt" stops it.
    for (int lesson : best()) t.lesson_table[lesson][col_day] = 0;
    steps = 0;
    controls.cancelled = [&] {
        if (++steps == 2) state.stop_requested = true;
        return state.stop_requested;
    };
    run();
    EXPECT_EQ(steps, 2);
    EXPECT_TRUE(statuses.last().endsWith("Sökningen avbruten.")) << statuses.last().toStdString();
    EXPECT_FALSE(state.stop_requested);
}

// The window stays in use while the search yields: a lesson placed or
// deleted meanwhile leaves the found combination unplaced.
TEST_F(ClassCross, AChangeDuringTheSearchPlacesNothing) {
    const struct {
        const char* change;
        std::function<void()> make;
    } changes[] = {
        {"placed", [this] { t.lesson_table[l1][col_day] = t.lesson_table[l2][col_day] = 3; }},
        {"deleted", [this] { --t.lesson_count; }},
        {"other day", [this] { s.view.current_day = 2; }},
        // Another lesson moved meanwhile, which the chosen ones could meet.
        {"another moved", [this] { t.lesson_table[1][col_start] = at(9, 0); }},
    };
    for (const auto& c : changes) {
        for (int lesson : {l1, l2, l3, l4}) t.lesson_table[lesson][col_day] = 0;
        const int count = t.lesson_count;
        s.view.current_day = 1;
        bool changed = false;
        controls.cancelled = [&] {
            if (!changed) c.make();
            changed = true;
            return false;
        };
        run();
        EXPECT_EQ(statuses.last(), "Schemat ändrades under sökningen. Inga lektioner har lagts ut.") << c.change;
        EXPECT_EQ(t.lesson_table[l3][col_day] + t.lesson_table[l4][col_day], 0) << c.change;
        t.lesson_count = static_cast<int16_t>(count);
    }
}

// The search keeps the chosen lessons apart by class, staff and room; two
// that share a student are not placed together.
TEST_F(ClassCrossOwnSchool, LessonsSharingAStudentAreNotPlacedTogether) {
    set_list_texts(s, "MA\r\nSV\r\n", "7A\r\n7B\r\n", "A\r\nB\r\n", "A1\r\nB2\r\n");
    t.student_table[1] = {QStringLiteral("Eva Ek"), QStringLiteral("KEY1"), QStringLiteral("7A")};
    t.student_count = 1;
    show_cross_of_monday(QStringLiteral("7A 7B"), 10);
    const int first = add({.classes = "7A", .staff = "A", .rooms = "A1"});
    const int second = add({.subject = "SV", .classes = "7B", .staff = "B", .rooms = "B2"});
    t.lesson_added_students[first] = "KEY1";
    t.lesson_added_students[second] = "KEY1";
    const QStringList statuses = run();
    EXPECT_EQ(t.lesson_table[first][col_day] + t.lesson_table[second][col_day], 0);
    EXPECT_EQ(statuses.last(), "Den bästa kombinationen krockar med andra lektioner, t ex genom gemensamma elever. "
                               "Inga lektioner har lagts ut.");
    EXPECT_FALSE(s.modified);
}

TEST_F(ClassCross, WithoutStaffLessonsEveryCombinationScoresZero) {
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) t.lesson_staff[lesson] = "000X";
    EXPECT_EQ(count_staff_figures(t).T, 0);
    run();
    EXPECT_EQ(best().size(), 2u);
    EXPECT_EQ(statuses.last(), "Funnit kombination med utläggningsläge 0,0.\r\nAlla möjliga kombinationer undersökta.");
}

TEST_F(ClassCross, TheSearchKeepsTheLowestScoreFoundFirst) {
    const std::vector<int16_t> a_b{1, 2}, b_a{2, 1};
    auto L = [](auto... lessons) { return Lessons{static_cast<int16_t>(lessons)...}; };

    // A better combination replaces the best.
    Searched found = search(a_b, {L(l2, l1), L(l3, l4)});
    EXPECT_EQ(found.scores.size(), 2);
    EXPECT_NEAR(found.scores[0], 1.76f, 1e-4);
    EXPECT_EQ(found.scores[1], 0.0f);
    EXPECT_EQ(found.best, L(l1, l3));
    EXPECT_EQ(format_placement_score(found.scores[0]), "1,8");

    // An equal score never does: (l4, l1) scores 0 too, later.
    found = search(b_a, {L(l3, l4), L(l1, l2)});
    EXPECT_EQ(found.scores, QList<float>{0.0f});
    EXPECT_EQ(found.best, L(l3, l1));

    // Position 1 with one candidate: one round, in which the others try only their first.
    found = search(a_b, {L(l2), L(l3, l4)});
    EXPECT_EQ(found.best, L(l2, l3));
    const int a_in_7b = add({.classes = "7B", .staff = "A"});
    found = search(a_b, {L(l2), L(l3, a_in_7b)});
    EXPECT_EQ(found.best, L(l2, l3));
    found = search(a_b, {L(l2, l2), L(l3, a_in_7b)});
    EXPECT_EQ(found.best, L(l2, a_in_7b));

    // A lesson of both classes covers the later position; without it nothing fits.
    const int both = add({.classes = "7A 7B", .staff = "C"});
    found = search(a_b, {L(both), L()});
    EXPECT_EQ(found.best, L(both));
    found = search(a_b, {L(l1), L()});
    EXPECT_EQ(found.best, L());
    EXPECT_FALSE(found.cancelled);

    // Cancelled after the first combination.
    found = search(a_b, {L(l2, l1), L(l3, l4)}, true);
    EXPECT_TRUE(found.cancelled);
    EXPECT_EQ(found.best, L(l2, l3));
}

TEST_F(ClassCross, CandidatesCountOnceAndBelongToTheFirstOfTheirClasses) {
    const int other_room = add({.classes = "7A", .staff = "A", .rooms = "B2"});  // l1 but for its room
    const int both = add({.classes = "7A 7B", .staff = "E"});
    const int more = add({.classes = "7B", .staff = "E"});
    const Lessons listed{static_cast<int16_t>(l1), static_cast<int16_t>(other_room), static_cast<int16_t>(both),
                         static_cast<int16_t>(l3), static_cast<int16_t>(more)};
    std::vector<int16_t> classes{1, 2};
    auto lists = class_cross_candidates(t, listed, classes);
    ASSERT_TRUE(lists);
    // 7B has three candidates to 7A's two and goes first, taking the shared lesson.
    EXPECT_EQ(classes, (std::vector<int16_t>{2, 1}));
    EXPECT_EQ(*lists, (std::vector<Lessons>{{int16_t(both), int16_t(l3), int16_t(more)}, {int16_t(l1)}}));

    classes = {1, 2, 3};
    EXPECT_FALSE(class_cross_candidates(t, listed, classes));
}

TEST_F(ClassCross, WithoutBuildOnAClassWithALessonInTheIntervalIsLeftOut) {
    s.view.marked_interval_start = static_cast<float>(at(9, 30));
    struct Case {
        int start, length;
        int from, to;
        bool build_on;
        std::vector<int16_t> classes;
    } cases[] = {
        {at(9, 0), 60, at(9, 30), at(11, 0), false, {2}},     // 30 minutes into the interval
        {at(9, 0), 60, at(9, 50), at(11, 0), false, {1, 2}},  // 10 minutes: an edge
        {at(9, 0), 60, at(9, 30), at(11, 0), true, {1, 2}},
        {at(10, 50), 60, at(9, 0), at(11, 0), false, {1, 2}},
        {at(10, 45), 60, at(9, 0), at(11, 0), false, {2}},
        {at(9, 0), 60, at(10, 0), at(11, 0), false, {1, 2}},  // ends where the interval starts
        {at(9, 0), 180, at(9, 30), at(10, 0), false, {2}},
    };
    const int placed = add({.classes = "7A", .staff = "B", .day = 1});
    for (const Case& c : cases) {
        t.lesson_table[placed][col_start] = static_cast<int16_t>(c.start);
        t.lesson_table[placed][col_length] = static_cast<int16_t>(c.length);
        s.view.marked_interval_start = static_cast<float>(c.from);
        s.view.marked_interval_end = static_cast<float>(c.to);
        EXPECT_EQ(class_cross_classes(s, c.build_on), c.classes) << c.start << " " << c.from << " " << c.build_on;
    }
    // The saved cross timetables name the classes unless the list shows only the timetable shown.
    s.settings.cross_timetable_count = 1;
    s.settings.cross_timetables[1] = "8A 7B";
    EXPECT_EQ(class_cross_classes(s, true), (std::vector<int16_t>{2, 3}));
    s.settings.alt_options[alt_only_shown_timetable] = 1;
    EXPECT_EQ(class_cross_classes(s, true), (std::vector<int16_t>{1, 2}));
}

TEST(ClassCrossShuffle, AFirstDrawBelowOneHalfSwapsWithTheClassOfTheSecond) {
    std::vector<int16_t> classes{1, 2, 3};
    const QList<double> draws{0.3, 0.9, 0.7, 0.1, 0.5};
    int next = 0;
    shuffle_class_order(classes, [&] { return draws[next++]; });
    EXPECT_EQ(next, 5);
    // 1 and 3 change places, 2 stays, then the third (1) goes to the second place.
    EXPECT_EQ(classes, (std::vector<int16_t>{3, 1, 2}));
}

}  // namespace
