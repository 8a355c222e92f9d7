#pragma once

#include "mainwindow/view_state.h"
#include "model/timetable.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"
#include "settings/mode_vocabulary.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <utility>

// What the logic changes in the main window. The window fills these in;
// tests leave them empty or record the calls.
struct MainWindowHooks {
    // The undo menu item and toolbar button are enabled (true) or disabled.
    std::function<void(bool)> set_undo_available;
    // Combo1, the subject box, refilled with the keys and its text set.
    std::function<void(const QStringList& keys, const QString& text)> refill_subject_box;
    // The text of Combo2, the view-kind box.
    std::function<QString()> view_kind_text;
    // Combo3, the object box, refilled with the keys and its text set.
    std::function<void(const QStringList& keys, const QString& text)> refill_object_box;
    // The menu item Lektioner_allamini shown (true), or hidden and unticked.
    std::function<void(bool)> show_all_miniatures_item;
    // The check mark of Lektioner_visaae: class lists shown by work unit name.
    std::function<bool()> work_unit_names_ticked;
    // The check mark of Lektioner_visaleleviklasschema: added students in class timetables.
    std::function<bool()> added_students_ticked;
    // The check mark of Lektioner_visagrupperiklasschema: group lists in class timetables.
    std::function<bool()> group_lists_ticked;
    // The students dialog Form11 unloaded, so that it is rebuilt from the new student table.
    std::function<void()> unload_students_dialog;
    // Rebuilds staff_conditions from the staff allocation's wish texts; set by the allocation.
    std::function<void()> compile_staff_conditions;

    // Reading and writing the settings files, and the mode words.
    // Ticks the three collision menu items from the settings' collision switches.
    std::function<void()> show_collision_switches;
    // Shows (true) or hides the menu item Lektioner_summor (staff day sums).
    std::function<void(bool)> show_staff_day_sums_menu;
    // Unloads the print/export dialog Form4, so that it is built again from the settings.
    std::function<void()> unload_print_dialog;
    // skriv_AUTO: shows auto_conditions and subjects_together in the automatic-placement panel.
    std::function<void()> skriv_AUTO;
    // Reads the student list named by student_list_file.
    std::function<void()> read_student_list;
    // Empties the text of the overview's subject filter box Combo1.
    std::function<void()> clear_subject_filter;
    // Sets week_cross_layout to 0 and calls draw_time_ruler.
    std::function<void()> draw_time_ruler;
    // Sets option_panel, the overview option panel shown (1 the list options).
    std::function<void(int)> set_option_panel;
    // visa_ALT: shows alt_options in the overview option panel.
    std::function<void()> visa_ALT;
    // set_ALT and set_AUTO: take the overview option panel into alt_options, and the
    // automatic-placement panel into auto_conditions and subjects_together.
    std::function<void()> set_ALT;
    std::function<void()> set_AUTO;
    // Shows the mode words, the weekly scheduling controls and the view-kind list.
    std::function<void(const ModeVocabulary&)> show_mode_vocabulary;
    std::function<void(const WeeklyModeControls&)> show_weekly_mode_controls;
    std::function<void(const ViewList&)> show_view_list;

    // Opening, saving, new and quit.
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
    // overview list, miniatures and the all-weeks strip.
    std::function<void()> clear_main_window;
    // Discards the lesson dialog, whose state refers to lesson rows.
    std::function<void()> unload_lesson_dialog;
    // Discards the multi-week overview chart (New).
    std::function<void()> unload_overview_chart;
    // Puts a subject designation into the overview's subject box Combo1.
    std::function<void(const QString&)> set_subject_filter;
    // Tests every placed lesson and lists the colliding ones (after opening).
    std::function<void()> scan_all_collisions;
    // Redraws both grids, and rebuilds the overview list.
    std::function<void()> display;
    std::function<void()> oversikten;
    // Refills the staff allocation window from the model.
    std::function<void()> refresh_staff_allocation;
    // The exports that saving runs for export settings sets marked for it;
    // autoexport_set names the set.
    std::function<void()> export_pdf_timetables;
    std::function<void()> export_html_timetables;
    std::function<void()> export_lists;
    std::function<void()> export_lesson_table;
    std::function<void()> export_overviews_pdf;

    // Merging timetables, context help, and the collision check's report.
    // Shows the merge dialog Form17 modally: it edits merge_list and sets
    // cancel_flag when it is cancelled or closed.
    std::function<void()> show_merge_dialog;
    // show_manual_section: shows the manual between the two headings in the
    // help popup (show 1), or reports that the manual is missing.
    std::function<void(const QString& from, const QString& to, int show)> show_manual_section;
    // The text of Combo4, the overview's list kind, and setting it.
    std::function<QString()> overview_list_kind;
    std::function<void(const QString&)> set_overview_list_kind;
    // The caption of Label6, the overview's heading.
    std::function<void(const QString&)> set_overview_heading;
    // Shows the collision dialog Form9 modally after a collision has been
    // listed. saved_lesson_filter is the list kind shown before the listing;
    // "Nej" is offered only when no_enabled. The dialog may recall the
    // colliding lessons and then clears status_word.
    std::function<void(const QString& saved_lesson_filter, bool no_enabled)> show_collision_dialog;
};

// Calls a hook when the window has set it.
template <typename Hook, typename... Args>
void call_hook(const Hook& hook, Args&&... args) {
    if (hook) hook(std::forward<Args>(args)...);
}

// The state of one running program: the timetable, the settings, the values
// handed between windows, and the services the logic reaches the user through.
struct Session {
    Session(UserDialogs& dialogs, ProgramExit& exit, Clipboard& clipboard)
        : dialogs(dialogs), exit(exit), clipboard(clipboard) {}

    Timetable timetable;
    Settings settings;

    // Values handed between windows.
    int16_t current_lesson = 0;
    int16_t lesson_to_edit = 0;
    bool cancel_flag = false;
    bool modified = false;
    int16_t status_word = 0;
    QString dialog_text;

    // The program's own folder, where Planora.ini, Planora.log and the manual
    // are found (the current folder; tests use a folder of their own).
    QString program_folder = QStringLiteral(".");
    // The open timetable's base path without extension; empty while it has none.
    QString timetable_path;
    // The timetable named on the command line, opened at the first activation.
    QString command_line_file;
    // Set while the program itself changes the overview's boxes, so that they
    // do not rebuild the overview list.
    bool suppress_overview_refresh = false;
    // The export settings set that an automatic export after saving runs; 0 otherwise.
    int16_t autoexport_set = 0;
    // The time mark of this program's own line in the shared-use log; 0 when it has none.
    float own_log_time_mark = 0;

    // The program's version, which the settings writer records; the version
    // of the file read last is settings.file_version.
    QString program_version = QStringLiteral("4.4");
    // The mode words: "Salar"/"Platser" and "lektioner"/"pass".
    QString rooms_word = QStringLiteral("Salar");
    QString items_word = QStringLiteral("lektioner");
    // The sort order of the overview's list of unplaced lessons.
    int16_t unplaced_sort_order = 0;
    // Set when the manual could not be loaded at start-up.
    bool manual_missing = false;

    // What the main window shows.
    ViewState view;

    UserDialogs& dialogs;
    ProgramExit& exit;
    Clipboard& clipboard;
    Clock clock;
    MainWindowHooks hooks;
};
