#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

// Requests from the logic to redraw or refill what exists only on screen,
// one struct per window that fills them. Each member does nothing until the
// window sets it; tests leave them empty or record the calls.

// What the mode words show, set by the settings (settings/mode_vocabulary.h).
struct ModeVocabulary;
struct WeeklyModeControls;
struct ViewList;

// Filled by MainWindow.
struct MainWindowHooks {
    // The undo menu item and toolbar button are enabled (true) or disabled.
    std::function<void(bool)> set_undo_available;
    // subject_box, the subject box, refilled with the keys and its text set.
    std::function<void(const QStringList& keys, const QString& text)> refill_subject_box;
    // Empties the text of the subject box, the overview's subject filter.
    std::function<void()> clear_subject_filter;
    // Puts a subject designation into the subject box.
    std::function<void(const QString&)> set_subject_filter;
    // object_box, the object box, refilled with the keys and its text set.
    std::function<void(const QStringList& keys, const QString& text)> refill_object_box;
    // all_miniatures_item shown (true), or hidden and unticked.
    std::function<void(bool)> show_all_miniatures_item;
    // Ticks the three collision menu items from the view state's collision switches.
    std::function<void()> show_collision_switches;
    // Shows (true) or hides staff_day_sums_item.
    std::function<void(bool)> show_staff_day_sums_menu;
    // Sets week_cross_layout to 0 and calls draw_time_ruler.
    std::function<void()> draw_time_ruler;
    // Sets option_panel, the overview option panel shown (1 the list options).
    std::function<void(int)> set_option_panel;
    // Shows the mode words, the weekly scheduling controls and the view-kind list.
    std::function<void(const ModeVocabulary&)> show_mode_vocabulary;
    std::function<void(const WeeklyModeControls&)> show_weekly_mode_controls;
    std::function<void(const ViewList&)> show_view_list;
    // The main window's caption.
    std::function<void(const QString&)> set_caption;
    // The hourglass pointer while a long step runs (true), the normal one after.
    std::function<void(bool)> set_busy;
    // The main window's own part of the reset: description box, overview list,
    // miniatures, week strip, fixed-time lines, marked interval, split view,
    // recent lists and menu check marks; it also discards the bulk dialog and
    // the multi-week overview chart.
    std::function<void()> reset_main_window;
    // The main window's part of New, a subset of the reset: description box,
    // overview list, miniatures, the all-weeks strip, split view, the marked
    // interval and the all-weeks overview's check mark.
    std::function<void()> clear_main_window;
    // Redraws both grids.
    std::function<void()> display;
    // Sets the text of the view-kind box, which shows the timetables it names.
    std::function<void(const QString&)> set_view_kind_text;
    // Leaves the split view (the toolbar's split-view button while it is on);
    // to be filled by the toolbar's commands.
    std::function<void()> end_split_view;
    // Shows again the kind of timetable that the view-kind box names.
    std::function<void()> apply_view_kind;
    // Hides the fixed-time lines of both panels, upper_fixed_lines and lower_fixed_lines.
    std::function<void()> hide_fixed_time_lines;
    // Describes the lesson in the description box (0 empties it).
    std::function<void(int lesson)> show_lesson_description;
    // Sets the text of the object box, which shows the entry it names.
    std::function<void(const QString&)> set_object_box_text;
    // Writes the week into the week box as YY-WW.
    std::function<void(int)> show_week_code;
    // The toolbar's split-view button: on from one panel, off from split view.
    std::function<void()> switch_split_view;
    // Shows the undo button toolbar_buttons(16) (true) or its greyed twin (17).
    std::function<void(bool)> show_undo_button;
    // Drops the placement interval: both limits 0, upper_interval_shape, lower_interval_shape and interval_band hidden.
    std::function<void()> drop_marked_interval;
    // Marks the active panel's headers and caption.
    std::function<void()> mark_active_panel;
    // Shows the passive panel's ViewSelection there (last column index, kind).
    std::function<void(int last_column, int kind)> set_up_passive_panel;
    // A panel's caption: upper_caption of the upper panel (1) or lower_caption of the lower one (2).
    std::function<void(int panel, const QString&)> set_panel_caption;
    // The cross timetable of the text's designations for a kind and day;
    // target 1 the active panel, 2 the upper and 3 the lower panel as passive one.
    std::function<void(const QString& text, int kind, int day, int target)> open_cross_timetable;
    // Empties the status line run_status_label of the placement run panel.
    std::function<void()> clear_run_status;
    // The pick-up marks of a lesson on the grid (0 none), as a press on its label shows them.
    std::function<void(int)> show_pickup_display;
    // After a class rename: the view-kind entries from the fourth on and the
    // column headings upper_headers and lower_headers that name the old class name the new one.
    std::function<void(const QString& old_name, const QString& new_name)> rename_view_entries;
    std::function<void(const QString& old_name, const QString& new_name)> rename_column_headings;
};

// Filled by the overview list and its option panels.
struct OverviewHooks {
    // Shows the rows, heading and position of session.overview_list in the
    // list and its heading, after a rebuild.
    std::function<void()> show_overview_list;
    // Shows view.overview_list_kind in list_kind_box, the overview's list kind box.
    std::function<void()> show_overview_list_kind;
    // Shows alt_options in the list-options panel.
    std::function<void()> show_list_options;
    // Shows auto_conditions and subjects_together in the automatic-placement panel.
    std::function<void()> show_placement_conditions;
    // Copies the automatic-placement panel into auto_conditions and
    // subjects_together, with its checks and messages.
    std::function<void()> store_placement_conditions;
    // Shows the option panel that view.option_panel names.
    std::function<void()> show_option_panel;
    // Pops up the sort menu of "Ej utlagda", whose items set unplaced_sort_order.
    std::function<void()> pop_sort_menu;
    // Repaints the option area at once, before a long rebuild of the list.
    std::function<void()> repaint_option_area;
};

// Filled by the staff allocation window (StaffAllocationWindow) while it exists.
struct AllocationWindowHooks {
    // The window's refresh: its pickers, lists and grids from the current lists.
    std::function<void()> refresh_staff_allocation;
    // Empties the window's text boxes and totals line (New), and with
    // reset also its pickers and class and subject lists (before opening).
    std::function<void(bool reset)> clear_allocation_window;
};

// Filled by the week overview chart while it exists.
struct OverviewChartHooks {
    // Redraws the chart after lessons were created over its weeks.
    std::function<void()> update_week_overview_chart;
};

// Calls a hook when the window has set it.
template <typename Hook, typename... Args>
void call_hook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}
