/*
 * Tests navigation in a split grid. panel_menu_form decides which panel menu items a panel shows
 * from the panel's view kind. carry_out_panel_menu_item steps, bookmarks and picks days for either
 * panel, and returns what the caller should update. choose_entity sends a chosen class or staff
 * member to the active or the passive panel. It also checks the mapping of a click height to a
 * miniature's staff member and the parsing of a typed week. The Bookmarks object lives for the
 * whole test, so set and go calls see each other's effect.
 */
#include "grid/miniatures.h"
#include "grid/navigation.h"
#include "mainwindow/school_session.h"

#include <gtest/gtest.h>

namespace {

// The school of SchoolSession: classes 1A 1B 2A 3A 3B, staff AB CD 1A, rooms 101 1B.
class NavigationTest : public ::testing::Test {
protected:
    // Collects the visible item indices, so a whole form can be compared as one list.
    std::vector<int> visible_items(Panel panel) const {
        const PanelMenuForm form = panel_menu_form(ts.session, panel);
        std::vector<int> items;
        for (int i = 0; i < panel_menu_item_count; ++i)
            if (form.visible[i]) items.push_back(i);
        return items;
    }

    SchoolSession ts;
    Bookmarks bookmarks;
};

// The upper panel gets the day form for a cross timetable but the week form for a student one,
// while the lower panel gets the day form for both; the lower panel showing staff gets the week
// form.
TEST_F(NavigationTest, TheMenuFormFollowsThePanelsViewKind) {
    ViewState& v = ts.session.view;
    const std::vector<int> week_form{0, 1, 2, 3};
    const std::vector<int> day_form{4, 5, 6, 7, 8, 11, 12};
    const struct {
        int upper_kind;
        int lower_kind;
        Panel panel;
        const std::vector<int>& items;
    } cases[] = {
        {view_cross, view_class, Panel::Upper, day_form},
        {view_student, view_class, Panel::Upper, week_form},
        {view_class, view_student, Panel::Lower, day_form},
        {view_class, view_cross, Panel::Lower, day_form},
        {view_cross, view_staff, Panel::Lower, week_form},
    };
    for (const auto& c : cases) {
        v.upper.view_kind = static_cast<int16_t>(c.upper_kind);
        v.lower.view_kind = static_cast<int16_t>(c.lower_kind);
        EXPECT_EQ(visible_items(c.panel), c.items) << c.upper_kind << " " << c.lower_kind;
    }

    // item 12 names the first saved cross timetable, or the first class without one.
    v.lower.view_kind = view_cross;
    EXPECT_EQ(panel_menu_form(ts.session, Panel::Lower).cross_caption, "1A..");
    // Once cross timetables are saved, the caption takes the leading part of the first saved entry
    // instead of a class name.
    ts.save_cross_timetables({QStringLiteral("Åk1,1A 1B"), QStringLiteral("Åk3 3A 3B")});
    EXPECT_EQ(panel_menu_form(ts.session, Panel::Lower).cross_caption, "Åk1..");
    // Seven days a week add items 9 and 10 to the day form.
    ts.session.settings.days_per_week = 7;
    EXPECT_EQ(visible_items(Panel::Lower), (std::vector<int>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

// With split_view_state 1 the lower panel is passive: stepping changes its room directly and
// returns a caption, while stepping the active upper panel returns toolbar commands 10 and 9
// instead.
TEST_F(NavigationTest, NextAndPreviousStepThroughThePassivePanelsListAndStopAtItsEnds) {
    ViewState& v = ts.session.view;
    v.split_view_state = 1;
    v.view_kind = view_class;
    v.lower = {view_room, 1, 0, 0, 2, QStringLiteral("Salar"), QStringLiteral("1B")};

    // The panel already shows room 2, the last one, so next leaves it there and still reports its
    // caption.
    PanelMenuOutcome out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_next);
    EXPECT_EQ(v.lower.room, 2);  // the last room
    EXPECT_EQ(out.caption, "1B");
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_previous);
    EXPECT_EQ(v.lower.room, 1);
    EXPECT_EQ(out.caption, "101");
    EXPECT_EQ(v.lower.object_text, "101");
    EXPECT_EQ(out.toolbar_command, 0);
    // A second previous at room 1 stays there, so stepping also stops at the first entry.
    carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_previous);
    EXPECT_EQ(v.lower.room, 1);

    // On the active panel the toolbar steps; a passive cross timetable does not step.
    EXPECT_EQ(carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_next).toolbar_command, 10);
    EXPECT_EQ(carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_previous).toolbar_command, 9);
    v.lower.view_kind = view_cross;
    EXPECT_FALSE(carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_next).caption);
}

TEST_F(NavigationTest, BookmarksAreKeptPerKind) {
    ViewState& v = ts.session.view;
    v.split_view_state = 1;
    v.view_kind = view_class;
    ts.session.timetable.current_class = 3;
    v.lower = {view_staff, 1, 0, 2, 0, QStringLiteral("Personal"), QStringLiteral("CD")};

    // Without a bookmark nothing happens.
    PanelMenuOutcome out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_go_to_bookmark);
    EXPECT_FALSE(out.object_box_text);
    EXPECT_FALSE(out.caption);

    // Setting a bookmark takes current_class, 3, from the timetable for the active panel, and the
    // passive panel's own staff member, 2.
    carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_set_bookmark);
    carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_set_bookmark);
    EXPECT_EQ(bookmarks.bookmark_class, 3);
    EXPECT_EQ(bookmarks.bookmark_staff, 2);

    // A staff bookmark is not used while the panel shows a class timetable.
    bookmarks.bookmark_class = 0;
    v.lower = {view_class, 1, 1, 0, 0, QStringLiteral("Klasser"), QStringLiteral("1A")};
    // Only the bookmark of the panel's view kind is used; with the class bookmark zeroed the panel
    // keeps class 1 and gets no caption.
    EXPECT_FALSE(carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_go_to_bookmark).caption);
    EXPECT_EQ(v.lower.class_, 1);

    bookmarks.bookmark_class = 5;
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_go_to_bookmark);
    EXPECT_EQ(v.lower.class_, 5);
    EXPECT_EQ(out.caption, "3B");
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_go_to_bookmark);
    EXPECT_EQ(out.object_box_text, "3B");  // the active panel goes through the object box
    // Going to the bookmark on the active panel does not change current_class itself; the class is
    // only returned as object-box text.
    EXPECT_EQ(ts.session.timetable.current_class, 3);
}

TEST_F(NavigationTest, DayItemsAndTheFirstCrossTimetable) {
    ViewState& v = ts.session.view;
    // split_view_state 2 makes the upper panel passive and the lower one active.
    v.split_view_state = 2;
    v.view_kind = view_cross;
    v.current_day = 2;
    v.upper = {view_cross, 1, 0, 0, 0, QStringLiteral("Klasser "), QStringLiteral("MÅN")};

    // On the passive panel a day item sets that panel's day and caption and returns no object-box
    // text; on the active panel the day name comes back as object-box text instead.
    PanelMenuOutcome out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_monday + 2);
    EXPECT_EQ(v.upper.day, 3);
    EXPECT_EQ(out.caption, "ONS");
    EXPECT_FALSE(out.object_box_text);
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_monday + 4);
    EXPECT_EQ(out.object_box_text, "FRE");

    // The cross item gives target 2 with the upper panel's day 3, and target 1 with the view's
    // current day 2 for the lower panel.
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Upper, panel_cross_timetable);
    EXPECT_EQ(out.cross_target, 2);
    EXPECT_EQ(out.cross_day, 3);
    out = carry_out_panel_menu_item(ts.session, bookmarks, Panel::Lower, panel_cross_timetable);
    EXPECT_EQ(out.cross_target, 1);
    EXPECT_EQ(out.cross_day, 2);
}

TEST_F(NavigationTest, AChosenClassOrStaffMemberGoesToTheActiveOrThePassivePanel) {
    ViewState& v = ts.session.view;
    EntityLists& lists = ts.session.timetable;
    // find_designation searches only the list of the given kind, so CD is staff 2 but matches no
    // class.
    EXPECT_EQ(find_designation(lists, view_staff, QStringLiteral("CD")), 2);
    EXPECT_EQ(find_designation(lists, view_class, QStringLiteral("CD")), 0);

    // Another button in single view acts like the left one.
    EntityChoice choice = choose_entity(ts.session, view_staff, 2, QStringLiteral("CD"), false);
    EXPECT_FALSE(choice.passive);
    EXPECT_EQ(choice.view_kind_text, "Personal");
    EXPECT_EQ(lists.current_staff, 2);

    // A name no longer in the list only names the kind.
    choice = choose_entity(ts.session, view_class, 0, QStringLiteral("9X"), true);
    EXPECT_FALSE(choice.found);
    EXPECT_EQ(choice.view_kind_text, "Klasser");

    v.split_view_state = 1;
    // The same button flag that acted like the left button in single view now sends the choice to
    // the passive lower panel, which gets the staff member, object text and kind text, while
    // current_staff stays 2.
    choice = choose_entity(ts.session, view_staff, 1, QStringLiteral("AB"), false);
    EXPECT_TRUE(choice.passive);
    EXPECT_EQ(choice.passive_panel, Panel::Lower);
    EXPECT_EQ(v.lower.staff, 1);
    EXPECT_EQ(v.lower.object_text, "AB");
    EXPECT_EQ(v.lower.kind_text, "Personal");
    EXPECT_EQ(lists.current_staff, 2);

    v.split_view_state = 2;
    // With the lower panel active and an unknown name, not even a kind text is returned, unlike
    // the single-view case above.
    choice = choose_entity(ts.session, view_class, 0, QStringLiteral("9X"), false);
    EXPECT_FALSE(choice.passive);
    EXPECT_TRUE(choice.view_kind_text.isEmpty());  // nothing at all
}

TEST_F(NavigationTest, AMiniatureClickFindsItsStaffMember) {
    MiniatureState state;
    // An empty state maps every height to 0.
    EXPECT_EQ(miniature_staff_at(state, 10), 0);
    state.miniature_count = 3;
    state.miniature_bottom = 3000;
    state.miniature_staff = {0, 7, 4, 9};
    EXPECT_EQ(miniature_staff_at(state, 0), 7);
    EXPECT_EQ(miniature_staff_at(state, 1000), 4);
    // 2940 still falls in the third miniature and 2941 is already past it, even though
    // miniature_bottom is 3000.
    EXPECT_EQ(miniature_staff_at(state, 2940), 9);
    EXPECT_EQ(miniature_staff_at(state, 2941), 0);  // below the last miniature
}

TEST_F(NavigationTest, TheTypedWeek) {
    Settings& s = ts.session.settings;
    s.calendar_start_row = 1300;  // the first week found is 25-48
    const struct {
        const char* text;
        int week;
    } cases[] = {
        {"26-46", 2646}, {" 26-46 ", 2646}, {"2646", 2646}, {" 2646 ", 2646}, {"01-01", 0},
        {"26-53", 2653}, {"2653", 2653},    {"27-53", 0},   {"2753", 0},    // 2026 has 53 weeks, 2027 52
        {"2548", 2548},  {"25-47", 0},      {"5043", 5043}, {"5044", 0},    // the calendar's searched rows
        {"26-4", 0},     {"264", 0},        {"26466", 0},   {"26-466", 0},  {"2a46", 0},
        {"26 46", 0},    {"26/46", 0},      {"-2646", 0},   {"+264", 0},    {"", 0},
    };
    // Four digits are accepted, with or without a dash after the first two and with surrounding
    // spaces trimmed; the result is the first two digits times 100 plus the week, and only weeks
    // from 25-48 to 50-43 that exist in their year count.
    for (const auto& c : cases) EXPECT_EQ(typed_week(s, QString::fromLatin1(c.text)), c.week) << c.text;
}

}  // namespace
