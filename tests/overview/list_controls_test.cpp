/*
 * Checks the overview's controls: the subject box, the change of list kind, the menu of sort
 * orders for the unplaced list, and the five toolbar buttons. The fixture holds one unplaced and
 * one placed lesson. It counts list rebuilds and option-panel showings through the session's
 * overview hooks. It imitates the list-kind box: a change of view.overview_list_kind runs
 * list_kind_changed only when the box's text differs, as a real box's change signal would. That
 * lets the tests see when a button rebuilds the list directly and when it does so through the box.
 */
#include "overview/list_controls.h"

#include "model/option_arrays.h"
#include "overview/unplaced_order.h"
#include "overview/unplaced_sort_menu.h"
#include "overview_school.h"

#include <QAction>
#include <gtest/gtest.h>

namespace {

// The list-kind box as the window has it: setting a different text runs its change handling.
struct ControlSchool : OverviewSchool {
    int rebuilds = 0;
    int panels_shown = 0;
    QString box_text;
    ControlSchool() {
        add({.classes = "7A", .staff = "ABC"});
        add({.subject = "SV", .classes = "7B", .day = 2, .start = at(9, 0)});
        s.overview.show_overview_list = [this] { ++rebuilds; };
        s.overview.show_option_panel = [this] { ++panels_shown; };
        box_text = s.view.overview_list_kind;
        // Returning on an equal text keeps a kind that is set again from rebuilding a second time.
        s.overview.show_overview_list_kind = [this] {
            if (box_text == s.view.overview_list_kind) return;
            box_text = s.view.overview_list_kind;
            list_kind_changed(s);
        };
    }
};

// A lowercase entry is matched against the known subjects and returned in upper case. The current
// subject then moves to it, the list is rebuilt once and the current lesson is cleared.
TEST_F(ControlSchool, TheSubjectBoxTakesAKnownSubjectInKeyFormAndRebuildsAListBySubject) {
    t.current_subject = 2;
    s.current_lesson = 1;
    EXPECT_EQ(subject_box_changed(s, "ma"), "MA");
    EXPECT_EQ(t.current_subject, 1);
    EXPECT_EQ(s.view.overview_subject_text, "MA");
    EXPECT_EQ(rebuilds, 1);
    EXPECT_EQ(s.current_lesson, 0);

    // An unknown subject returns nullopt and leaves the subject and the list untouched.
    EXPECT_EQ(subject_box_changed(s, "xx"), std::nullopt);
    EXPECT_EQ(t.current_subject, 1);
    EXPECT_EQ(rebuilds, 1);

    // "Ej utlagda" is listed by subject only under the order "Ämne".
    s.view.overview_list_kind = list_unplaced;
    s.unplaced_sort_order = sort_by_staff_count;
    // Under the staff-count order the subject still changes but the unplaced list is not rebuilt,
    // because it is not listed by subject.
    EXPECT_EQ(subject_box_changed(s, "sv"), "SV");
    EXPECT_EQ(t.current_subject, 2);
    EXPECT_EQ(rebuilds, 1);
}

TEST_F(ControlSchool, AChangeOfListKindForgetsTheTopRowAndFoldsTheOptionsOnlyForKindsWithoutThem) {
    list.overview_clicked_row = 5;
    list_kind_changed(s);
    EXPECT_EQ(list.overview_clicked_row, 0);
    EXPECT_EQ(rebuilds, 1);
    // While refreshes are suppressed the row is still reset but no rebuild happens.
    s.suppress_overview_refresh = true;
    list_kind_changed(s);
    EXPECT_EQ(rebuilds, 1);

    EXPECT_TRUE(list_kind_folds_option_area(list_class));
    EXPECT_TRUE(list_kind_folds_option_area(list_all_lessons));
    EXPECT_FALSE(list_kind_folds_option_area(list_unplaced));
    // Only the exact kind texts count: an upper-case variant and another list name keep the option
    // area open.
    EXPECT_FALSE(list_kind_folds_option_area("EJ UTLAGDA"));
    EXPECT_FALSE(list_kind_folds_option_area("Begärd listning"));
}

// Triggering an item stores the order in the session only. The saved option stays 0 and no rebuild
// is asked for.
TEST_F(ControlSchool, TheSortItemsOnlySetTheOrder) {
    UnplacedSortMenu menu(s);
    const std::pair<QAction*, int> items[] = {{menu.by_staff_count_item, 1},
                                              {menu.by_collisions_item, 2},
                                              {menu.by_staff_placement_item, 3},
                                              {menu.by_free_positions_item, 4},
                                              {menu.by_subject_item, 0}};
    for (const auto& [item, order] : items) {
        item->trigger();
        EXPECT_EQ(s.unplaced_sort_order, order);
    }
    EXPECT_EQ(s.settings.alt_options[alt_unplaced_sort_order], 0);
    EXPECT_EQ(rebuilds, 0);
    menu.help_item->trigger();
    EXPECT_EQ(ts.windows.calls, QStringList({"show_manual_section"}));

    s.settings.weekly_mode = 1;
    // In weekly scheduling the order by staff placement is not offered.
    EXPECT_FALSE(UnplacedSortMenu(s).by_staff_placement_item->isEnabled());
}

TEST_F(ControlSchool, ToolbarButtonsOneThreeAndFourRebuildTheListAndTwoAndFiveDoNot) {
    struct Case {
        int button;
        int rebuilds;
        int option_panel;
    };
    // The sort menu is replaced by a hook that picks the staff-count order. That order opens no
    // option panel.
    s.overview.pop_sort_menu = [this] { s.unplaced_sort_order = sort_by_staff_count; };
    // Each case gives the button, the rebuilds it causes and the option panel it leaves, starting
    // each time from panel 1.
    for (const Case c : {Case{1, 1, 1}, Case{2, 0, 1}, Case{3, 1, 1}, Case{4, 1, 2}, Case{5, 0, 3}}) {
        SCOPED_TRACE(c.button);
        s.view.overview_list_kind = box_text = list_unplaced;
        s.view.option_panel = 1;
        rebuilds = 0;
        overview_button_click(s, c.button);
        EXPECT_EQ(rebuilds, c.rebuilds);
        EXPECT_EQ(s.view.option_panel, c.option_panel);
    }
    // From another list kind the box's change rebuilds the list too.
    s.view.overview_list_kind = box_text = list_all_lessons;
    rebuilds = 0;
    overview_button_click(s, 2);
    EXPECT_EQ(s.view.overview_list_kind, list_unplaced);
    EXPECT_EQ(rebuilds, 1);
}

// Picking the order by free positions saves it in the options and opens panel 2 for its
// conditions. The panel is shown and repainted once.
TEST_F(ControlSchool, TheSortButtonKeepsTheOrderAndOpensTheConditionsForPossiblePositions) {
    int repaints = 0;
    s.overview.repaint_option_area = [&] { ++repaints; };
    s.overview.pop_sort_menu = [this] { s.unplaced_sort_order = sort_by_free_positions; };
    s.view.overview_list_kind = box_text = list_unplaced;
    panels_shown = 0;
    overview_button_click(s, 3);
    EXPECT_EQ(s.settings.alt_options[alt_unplaced_sort_order], sort_by_free_positions);
    EXPECT_EQ(s.view.option_panel, 2);
    EXPECT_EQ(panels_shown, 1);
    EXPECT_EQ(repaints, 1);
    EXPECT_EQ(rebuilds, 1);

    // Another order is saved as well but leaves the panel at 1 and shows nothing.
    s.overview.pop_sort_menu = [this] { s.unplaced_sort_order = sort_by_collisions; };
    s.view.option_panel = 1;
    overview_button_click(s, 3);
    EXPECT_EQ(s.settings.alt_options[alt_unplaced_sort_order], sort_by_collisions);
    EXPECT_EQ(s.view.option_panel, 1);
    EXPECT_EQ(panels_shown, 1);
}

}  // namespace
