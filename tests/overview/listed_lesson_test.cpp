/*
 * Checks two reactions to a lesson in the overview list. Following it changes the timetable views
 * so that the lesson is shown. Double-clicking it chooses and places lessons automatically.
 * FollowSchool replaces the main window's hooks with ones that append each box text, week, caption
 * and redraw to calls, so a test compares the exact requests in order; it starts from the class
 * timetable of 7B. ChooseSchool clears all automatic-placement conditions and sets a day from 8.00
 * to 17.00 with whole-subject placement on. Its tests read the chosen lessons from the
 * zero-terminated request that choose_lessons_to_place fills.
 */
#include "model/option_arrays.h"
#include "overview/listed_lesson.h"
#include "placement_rules/undo_store.h"
#include "overview_school.h"

#include <gtest/gtest.h>

namespace {

// The views' boxes, captions and redraws that following a lesson asks for, in order.
struct FollowSchool : OverviewSchool {
    // Filled by the hooks in the order follow_listed_lesson calls them, and cleared between steps
    // of a test.
    QStringList calls;
    FollowSchool() {
        MainWindowHooks& h = s.main_window;
        h.set_view_kind_text = [this](const QString& text) { calls << "view_kind_box " + text; };
        h.set_object_box_text = [this](const QString& text) { calls << "object_box " + text; };
        h.show_week_code = [this](int week) { calls << "week " + QString::number(week); };
        h.set_panel_caption = [this](int panel, const QString& text) {
            calls << QStringLiteral("caption %1 ").arg(panel) + text;
        };
        h.display = [this] { calls << "display"; };
        show_class(2);  // 7B
    }
    void show_class(int index) {
        s.view.view_kind = view_class;
        s.view.view_kind_text = "Klasser";
        t.current_class = static_cast<int16_t>(index);
    }
    void show_cross(const QString& text) {
        s.view.view_kind = view_cross;
        s.view.view_kind_text = text;
    }
};

// The class timetable already shows 7B, so only the week moves, to the first week the lesson runs,
// and the current lesson is not kept.
TEST_F(FollowSchool, AShownLessonMovesOnlyTheWeek) {
    s.settings.weekly_mode = 1;
    s.view.current_week = 2310;
    const int lesson = add({.classes = "7B", .staff = "ABC", .day = 1, .start = at(8, 0), .weeks = "2312 2314"});
    follow_listed_lesson(s, lesson);
    EXPECT_EQ(calls, QStringList({"week 2312"}));
    EXPECT_EQ(s.view.keep_current_lesson, 0);

    // An excluded week shows the lesson nowhere: the first week it is drawn in.
    calls.clear();
    // Week codes are matched within a space-padded list, so 2312 is excluded and the next week of
    // the lesson is chosen.
    s.settings.excluded_weeks = QStringLiteral(" 2312 ");
    follow_listed_lesson(s, lesson);
    EXPECT_EQ(calls, QStringList({"week 2314"}));
}

// A class timetable cannot show a lesson without classes. The view kind becomes staff timetables,
// showing the first staff member, DEF.
TEST_F(FollowSchool, ALessonWithoutClassesSwitchesAClassTimetableToItsFirstStaffMember) {
    const int lesson = add({.staff = "DEF GHI"});
    follow_listed_lesson(s, lesson);
    EXPECT_EQ(calls, QStringList({"view_kind_box Personal", "object_box DEF"}));
    calls.clear();
    // A lesson with a class only changes the shown class, here to 8A.
    follow_listed_lesson(s, add({.classes = "8A", .staff = "DEF"}));
    EXPECT_EQ(calls, QStringList({"object_box 8A"}));
}

// The upper cross timetable lacks 7A. With matched panels the lower class grid moves to 7A, gets
// its caption and is redrawn, while the upper view stays a cross timetable.
TEST_F(FollowSchool, MatchedViewsShowTheLessonsClassBelowACrossTimetable) {
    s.view.match_panels = true;
    s.view.split_view_state = 1;
    show_cross("7B 8A");
    s.view.lower = {view_class, 0, 2, 0, 0, "Klasser", "7B"};
    follow_listed_lesson(s, add({.classes = "7A", .staff = "ABC"}));
    EXPECT_EQ(calls, QStringList({"caption 2 7A", "display"}));
    EXPECT_EQ(s.view.lower.class_, 1);
    EXPECT_EQ(s.view.lower.object_text, "7A");
    EXPECT_EQ(s.view.view_kind, view_cross);

    // With the lower grid active the boxes change it, and a lesson of staff only switches its kind.
    calls.clear();
    // With split view state 2 the lower grid is the active one. Its kind is switched through the
    // same boxes as a single view's would be.
    s.view.split_view_state = 2;
    s.view.upper = {view_cross, 1, 0, 0, 0, "7B 8A", "MÅN"};
    show_class(2);
    follow_listed_lesson(s, add({.staff = "GHI"}));
    EXPECT_EQ(calls, QStringList({"view_kind_box Personal", "object_box GHI"}));
}

// Three saved cross timetables: the first holds staff ABC, the second class 7A, the third only 7A.
TEST_F(FollowSchool, ACrossTimetableBecomesTheFirstSavedOneSharingAClassThenAStaffMember) {
    s.settings.cross_timetable_count = 3;
    s.settings.cross_timetables[1] = "8A ABC";
    s.settings.cross_timetables[2] = "DEF 7A";
    s.settings.cross_timetables[3] = "7A";
    show_cross("7B");
    // A shared class wins over an earlier saved timetable that shares only a staff member, so "DEF
    // 7A" is chosen.
    follow_listed_lesson(s, add({.classes = "7A", .staff = "ABC"}));
    EXPECT_EQ(calls, QStringList({"view_kind_box DEF 7A"}));
    calls.clear();
    // With no class to share, the first saved timetable holding ABC is taken.
    follow_listed_lesson(s, add({.staff = "ABC"}));
    EXPECT_EQ(calls, QStringList({"view_kind_box 8A ABC"}));
    // A cross timetable that holds the lesson stays.
    calls.clear();
    show_cross("7B 7A");
    follow_listed_lesson(s, add({.classes = "7A"}));
    EXPECT_TRUE(calls.isEmpty());
}

// The lower class timetable of 7A shows the lesson, so nothing is asked although the upper one
// shows 7B.
TEST_F(FollowSchool, TheAllWeeksOverviewBelowIsNeitherTestedNorChanged) {
    s.view.split_view_state = 1;
    s.view.lower = {view_class, 0, 1, 0, 0, "Klasser", "7A"};
    const int lesson = add({.classes = "7A"});
    follow_listed_lesson(s, lesson);
    EXPECT_TRUE(calls.isEmpty());  // the lower class timetable shows it

    // When the lower grid holds the all-weeks overview, it is ignored. The upper view then moves
    // to 7A, and the lower state is left as it was.
    s.settings.weekly_mode = 1;
    s.view.week_overview_in_split_view = true;
    follow_listed_lesson(s, lesson);
    EXPECT_EQ(calls, QStringList({"object_box 7A"}));
    EXPECT_EQ(s.view.lower.class_, 1);
}

// Automatic placement from a double click, all lessons of the subject between 8.00 and 17.00.
struct ChooseSchool : OverviewSchool {
    std::array<int16_t, 21>& a = s.settings.auto_conditions;
    ChooseSchool() {
        a.fill(0);
        a[auto_earliest_start] = static_cast<int16_t>(at(8, 0));
        a[auto_latest_end] = static_cast<int16_t>(at(17, 0));
        a[auto_place_whole_subject] = 1;
        s.settings.lunch_length = 0;
    }
    // Entries start at index 1 and end at the first zero.
    static QList<int> chosen_lessons(const LessonsToPlace& chosen) {
        QList<int> lessons;
        for (int i = 1; chosen.request.autoplace_lessons[i] != 0; ++i) lessons << chosen.request.autoplace_lessons[i];
        return lessons;
    }
};

// Up to five lessons of the clicked lesson's subject and class count, placed ones included, while
// only unplaced ones are chosen. Three placed plus lessons 1 and 5 make five; a sixth placed
// lesson makes too_many. A divided lesson is left out of the count only when asked. A line of
// subjects placed together adds EN but not SV. The classes and staff texts list each member once
// in the school's order, whatever order the lesson gives.
TEST_F(ChooseSchool, TheLessonsOfTheSubjectSharingAClassAreChosenUpToFive) {
    struct Case {
        const char* name;
        std::vector<Lesson> lessons;  // the first is the clicked one
        int leave_out_divided;
        QString together;             // one line of subjects placed together
        QList<int> chosen;
        bool too_many;
        QString subjects, classes, staff;
    };
    const Lesson ma{.classes = "7A", .staff = "ABC"};
    const Lesson placed{.classes = "7A", .staff = "ABC", .day = 1, .start = at(8, 0)};
    const Lesson divided{.classes = "7A", .staff = "DEF", .group = 12};
    const Case cases[] = {
        {"five placed and unplaced", {ma, placed, placed, placed, ma}, 0, {}, {1, 5}, false, " MA ", "001X", "001X"},
        {"a sixth refuses", {ma, placed, placed, placed, ma, placed}, 0, {}, {1, 5}, true, " MA ", "001X", "001X"},
        {"divided left out", {ma, placed, placed, placed, ma, divided}, 1, {}, {1, 5}, false, " MA ", "001X", "001X"},
        {"divided counted", {ma, placed, placed, placed, ma, divided}, 0, {}, {1, 5}, true, " MA ", "001X", "001X"},
        {"another class and subject",
         {ma, {.classes = "7B", .staff = "DEF"}, {.subject = "SV", .classes = "7A", .staff = "DEF"}},
         0, {}, {1}, false, " MA ", "001X", "001X"},
        {"a line placed together",
         {ma, {.subject = "EN", .classes = "7A", .staff = "GHI"}, {.subject = "SV", .classes = "7A"}},
         0, "EN MA", {1, 2}, false, " EN MA ", "001X", "001X003X"},
        {"texts in list order",
         {{.classes = "8A 7A", .staff = "GHI ABC"}, {.classes = "7B 7A 8A", .staff = "ABC DEF"}},
         0, {}, {1, 2}, false, " MA ", "001X002X003X", "001X002X003X"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Resetting the count makes the first added lesson number 1, the clicked one.
        t.lesson_count = 0;
        for (const Lesson& l : c.lessons) add(l);
        a[auto_leave_out_divided] = static_cast<int16_t>(c.leave_out_divided);
        a[auto_place_together] = c.together.isEmpty() ? 0 : 1;
        a[auto_together_line_count] = c.together.isEmpty() ? 0 : 1;
        s.settings.subjects_together[1] = c.together;
        const LessonsToPlace chosen = choose_lessons_to_place(s, 1);
        EXPECT_EQ(chosen.too_many, c.too_many);
        // A refused choice is not checked further.
        if (c.too_many) continue;
        EXPECT_EQ(chosen_lessons(chosen), c.chosen);
        EXPECT_EQ(chosen.subjects_text, c.subjects);
        EXPECT_EQ(chosen.classes_text, c.classes);
        EXPECT_EQ(chosen.staff_text, c.staff);
    }
}

// A lesson without classes is placed alone even with whole-subject placement on. So is a class
// lesson once the option is off, and then the staff text holds only its own staff member.
TEST_F(ChooseSchool, ALessonWithoutClassesOrWithoutTheOptionIsPlacedAlone) {
    const int first = add({.staff = "ABC"});
    add({.staff = "ABC"});
    EXPECT_EQ(chosen_lessons(choose_lessons_to_place(s, first)), QList<int>({first}));
    a[auto_place_whole_subject] = 0;
    const int of_class = add({.classes = "7A", .staff = "DEF"});
    add({.classes = "7A"});
    const LessonsToPlace chosen = choose_lessons_to_place(s, of_class);
    EXPECT_EQ(chosen_lessons(chosen), QList<int>({of_class}));
    EXPECT_EQ(chosen.staff_text, "002X");
}

// Five lessons of MA in 7A are all placed by one double click, and the step is recorded for undo
// as a placement. The option panel is not touched.
TEST_F(ChooseSchool, ADoubleClickPlacesTheChosenLessonsOrSaysWhyNot) {
    for (int i = 0; i < 5; ++i) add({.classes = "7A", .staff = "ABC"});
    int panels_shown = 0;
    s.overview.show_option_panel = [&] { ++panels_shown; };
    s.view.option_panel = 2;
    listed_lesson_double_clicked(s, 1, false);
    for (int lesson = 1; lesson <= 5; ++lesson) EXPECT_NE(t.lesson_table[lesson][col_day], 0) << lesson;
    EXPECT_EQ(t.undo_texts[1], undo_placed);
    EXPECT_EQ(panels_shown, 0);

    // A sixth unplaced lesson would bring the subject to six. It is refused with a message, stays
    // unplaced, and the option panel is shown once and left at panel 2.
    add({.classes = "7A", .staff = "DEF"});
    listed_lesson_double_clicked(s, 6, true);
    EXPECT_EQ(t.lesson_table[6][col_day], 0);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text,
              "Med denna utläggningsmetod kan det sammanlagda antalet utlagda lektioner i ämne/t/na för "
              "aktuell(a) klass(er) inte överstiga fem.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Automatisk utläggning");
    EXPECT_EQ(panels_shown, 1);
    EXPECT_EQ(s.view.option_panel, 2);
}

// Automatic placement needs a weekly timetable. In a cross timetable the double click only warns,
// and places nothing, changes no panel and opens no window.
TEST_F(ChooseSchool, ADoubleClickInACrossTimetableIsRefusedAndAPlacedLessonOpensInTheDialog) {
    const int unplaced = add({.classes = "7A", .staff = "ABC"});
    s.view.view_kind = view_cross;
    s.view.option_panel = 1;
    listed_lesson_double_clicked(s, unplaced, false);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Välj ett veckoschema för automatisk utläggning.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Automatisk utläggning");
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(t.lesson_table[unplaced][col_day], 0);
    EXPECT_EQ(s.view.option_panel, 1);
    EXPECT_TRUE(ts.windows.calls.isEmpty());

    // A placed lesson opens the lesson dialog with itself as the lesson to edit. The current
    // student that the dialog changed to 7 is set back to 3 afterwards.
    const int placed = add({.classes = "7A", .day = 2, .start = at(9, 0)});
    s.view.current_student = 3;
    ts.windows.on_lesson_dialog = [&](const MarkedLessonFields*) { s.view.current_student = 7; };
    listed_lesson_double_clicked(s, placed, false);
    EXPECT_EQ(ts.windows.calls, QStringList({"show_lesson_dialog"}));
    EXPECT_EQ(s.lesson_to_edit, placed);
    EXPECT_EQ(s.view.current_student, 3);
}

}  // namespace
