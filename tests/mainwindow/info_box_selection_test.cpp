/*
 * Tests what the info box does with a selected text. resolve_info_selection maps the text to a
 * class, staff member or room; info_menu_enabling decides which menu items are on. The actions
 * list, add, switch view or fill a passive panel through MainWindowHooks and the overview hooks.
 * The fixture replaces those hooks with recorders that append to calls, so each test checks both
 * the state left behind and the exact order of UI updates.
 */
#include "mainwindow/info_box_selection.h"
#include "mainwindow/school_session.h"
#include "overview/overview_list.h"

#include <gtest/gtest.h>

namespace {

class InfoBoxTest : public ::testing::Test {
protected:
    InfoBoxTest() {
        MainWindowHooks& h = s.main_window;
        // Also stores the text, because later steps read view_kind_text back.
        h.set_view_kind_text = [this](const QString& text) {
            calls << "view_kind_box=" + text;
            s.view.view_kind_text = text;
        };
        h.apply_view_kind = [this] { calls << "apply_view_kind"; };
        h.display = [this] { calls << "display"; };
        s.overview.show_overview_list_kind = [this] {
            // " quietly" marks calls made while suppress_overview_refresh is set.
            calls << "list_kind_box=" + s.view.overview_list_kind + (s.suppress_overview_refresh ? " quietly" : "");
        };
        s.overview.show_overview_list = [this] { calls << "overview list"; };
    }

    SchoolSession ts;
    Session& s = ts.session;
    QStringList calls;
};

TEST_F(InfoBoxTest, TheSelectionIsResolvedExactlyClassesFirst) {
    const Timetable& t = s.timetable;
    const struct {
        QString text;
        int16_t kind, index;
    } cases[] = {
        {"CD ", view_staff, 2}, {" 101", view_room, 1}, {"1A", view_class, 1},  {"1B", view_class, 2},
        {"C", 0, 0},            {"cd", 0, 0},           {"AB CD", 0, 0},       {"", 0, 0},
    };
    for (const auto& c : cases) {
        const InfoSelection r = resolve_info_selection(t, c.text);
        EXPECT_EQ(r.kind, c.kind) << c.text.toStdString();
        EXPECT_EQ(r.index, c.index) << c.text.toStdString();
    }
}

TEST_F(InfoBoxTest, ItemsAreEnabledByTheSelectionTheViewKindAndTheSplitView) {
    ViewState& v = s.view;
    // A blank selection disables every item.
    InfoMenuEnabling e = info_menu_enabling(v, "  ");
    EXPECT_FALSE(e.show_week_timetable || e.list_unplaced || e.list_all_lessons || e.add_to_cross_timetable ||
                 e.show_in_passive_panel);
    v.view_kind = view_class;
    e = info_menu_enabling(v, "AB");
    EXPECT_TRUE(e.show_week_timetable && e.list_unplaced && e.list_all_lessons);
    EXPECT_FALSE(e.add_to_cross_timetable || e.show_in_passive_panel);
    v.view_kind = view_cross;
    // Only a cross view with a split view enables adding to the cross timetable and showing in the
    // passive panel.
    v.split_view_state = 2;
    e = info_menu_enabling(v, "AB");
    EXPECT_TRUE(e.add_to_cross_timetable && e.show_in_passive_panel);
}

TEST_F(InfoBoxTest, ListingAllLessonsRebuildsTheListOnceEvenForTheKindShown) {
    s.view.overview_list_kind = list_staff;
    list_lessons_of_selection(s, "CD");
    // The list kind box is set quietly and the list is built once, even though the staff list was
    // already the kind shown.
    EXPECT_EQ(calls, QStringList({"list_kind_box=Vald personal quietly", "overview list"}));
    EXPECT_EQ(s.timetable.current_staff, 2);
    EXPECT_TRUE(s.view.selected_object_code.isEmpty());  // used up by the rebuild
    calls.clear();
    list_lessons_of_selection(s, "1B");
    EXPECT_EQ(calls, QStringList({"list_kind_box=Vald klass quietly", "overview list"}));
    EXPECT_EQ(s.timetable.current_class, 2);
}

TEST_F(InfoBoxTest, ListingUnplacedLessonsTakesTheEntityAndAPartialNameDoesNothing) {
    // "10" is only part of a room name, so neither listing records any call.
    list_unplaced_of_selection(s, "10");
    list_lessons_of_selection(s, "10");
    EXPECT_TRUE(calls.isEmpty());
    list_unplaced_of_selection(s, "101 ");
    EXPECT_EQ(calls, QStringList({"list_kind_box=Ej utlagda quietly", "overview list"}));
    // Trailing spaces still resolve to room 1.
    EXPECT_EQ(s.timetable.current_room, 1);
}

TEST_F(InfoBoxTest, ANameIsAddedToTheCrossTimetableOnce) {
    s.view.view_kind_text = "1A AB";
    add_selection_to_cross_timetable(s, "AB");
    // "AB" is already in the cross timetable and "A" names nothing, so neither changes the view
    // kind text.
    add_selection_to_cross_timetable(s, "A");
    EXPECT_TRUE(calls.isEmpty());
    add_selection_to_cross_timetable(s, "101");
    // A new name is appended after a space.
    EXPECT_EQ(calls, QStringList({"view_kind_box=1A AB 101"}));
}

TEST_F(InfoBoxTest, TheWeekTimetableSwitchesEntityAlsoInTheSameViewKind) {
    s.view.view_kind_text = "Klasser";
    show_selection_week_timetable(s, "3A");
    // apply_view_kind runs even though "Klasser" was already shown, and 3A becomes current_class
    // 4.
    EXPECT_EQ(calls, QStringList({"view_kind_box=Klasser", "apply_view_kind", "display"}));
    EXPECT_EQ(s.timetable.current_class, 4);
    calls.clear();
    s.rooms_word = "Platser";
    show_selection_week_timetable(s, "101");
    // For a room, the view kind text is rooms_word, and no apply_view_kind call is recorded.
    EXPECT_EQ(calls, QStringList({"view_kind_box=Platser", "display"}));
    EXPECT_EQ(s.timetable.current_room, 1);
    calls.clear();
    show_selection_week_timetable(s, "XY");
    // An unresolved name only redraws.
    EXPECT_EQ(calls, QStringList({"display"}));
}

TEST_F(InfoBoxTest, ThePassiveWeekTimetableFillsTheOtherPanel) {
    ViewState& v = s.view;
    v.split_view_state = 2;
    PassiveWeekTimetable p = choose_passive_week_timetable(s, "CD");
    // Split state 2 fills the upper panel (1) and state 1 the lower panel (2); the chosen panel's
    // fields get the entity, kind text and name.
    EXPECT_EQ(p.panel, 1);
    EXPECT_EQ(p.kind, view_staff);
    EXPECT_EQ(p.caption, "CD");
    EXPECT_EQ(v.upper.staff, 2);
    EXPECT_EQ(v.upper.kind_text, "Personal");
    EXPECT_EQ(v.upper.object_text, "CD");
    v.split_view_state = 1;
    p = choose_passive_week_timetable(s, "2A");
    EXPECT_EQ(p.panel, 2);
    EXPECT_EQ(v.lower.class_, 3);
    EXPECT_EQ(v.lower.kind_text, "Klasser");
    // An unresolved text gives panel 0.
    EXPECT_EQ(choose_passive_week_timetable(s, "2").panel, 0);
}

TEST_F(InfoBoxTest, HelpShowsTheManualSectionOnTheBox) {
    QString shown;
    ts.windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        shown = from + "|" + to + "|" + QString::number(show);
    };
    show_info_box_help(s);
    EXPECT_EQ(ts.windows.calls, QStringList({"show_manual_section"}));
    // The help opens the manual from section 5.3 up to 5.4, with show flag 1.
    EXPECT_EQ(shown, "5.3 Inforutan|5.4 Översikten|1");
}

}  // namespace
