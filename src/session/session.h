#pragma once

#include "model/settings.h"
#include "model/timetable.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"
#include "platform/user_windows.h"
#include "session/export_dialog_state.h"
#include "session/marking_template.h"
#include "session/overview_state.h"
#include "session/pending_hooks.h"
#include "session/view_state.h"
#include "session/week_overview_state.h"
#include "session/window_hooks.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class CollisionIndex;
class FreePositionKeys;
class KeptAllocationReading;
class KeptLessonReading;
class ManualStore;

// The set whose staff allocation files the allocation in memory stands for,
// and whether each file was read whole with something in it, or written. A
// save to that set may remove the file of an allocation emptied since, never
// one whose content the program did not read.
struct AllocationFilesRead {
    QString base;
    bool staff = false;    // ".tja"
    bool subject = false;  // ".tim"
};

// The state of one running program: the timetable, the settings, the values
// handed between windows, and the services the logic reaches the user and
// the windows through.
struct Session {
    Session(UserDialogs& dialogs, UserWindows& windows, ProgramExit& exit, Clipboard& clipboard)
        : dialogs(dialogs), windows(windows), exit(exit), clipboard(clipboard) {}

    Timetable timetable;
    Settings settings;

    // Values handed between windows.
    int16_t current_lesson = 0;
    int16_t lesson_to_edit = 0;
    bool cancel_flag = false;
    bool modified = false;
    int16_t status_word = 0;
    QString dialog_text;
    // The timetable handed from the toolbar to the print/export dialog, as
    // "<view-kind text>//<object text>".
    QString print_preselection;
    // The keys of the students whose own timetables are printed or exported.
    QString selected_students;
    // Set by the help buttons of the print/export dialog, so that its next
    // activation leaves the table columns as they are.
    bool skip_print_dialog_setup = false;
    // The print/export dialog's controls and selection, also while it is not shown.
    ExportDialogState export_dialog;

    // Where the program keeps its own files: the user's configuration folder
    // with the global Planora.ini, and the folders where the manual is looked
    // for in turn. The program sets them at start; tests use folders of their own.
    QString config_folder = QStringLiteral(".");
    QStringList data_folders{QStringLiteral(".")};
    // The folder that relative folder settings and the file dialogs start
    // from: the current folder; tests use a folder of their own.
    QString working_folder = QStringLiteral(".");
    // The open timetable's base path without extension; empty while it has none.
    QString timetable_path;
    AllocationFilesRead allocation_files_read;
    // The timetable named on the command line, opened at the first activation.
    QString command_line_file;
    // Set while the program itself changes the overview's boxes, so that they
    // do not rebuild the overview list.
    bool suppress_overview_refresh = false;
    // Set while a drag selection runs in the class pane of the week overview chart.
    bool overview_drag_active = false;
    // The week overview chart's state, and the height in twips of a full
    // chart pane (0 until the chart is first loaded); both kept for the run.
    WeekOverviewState week_overview;
    int32_t overview_pane_height = 0;
    // What "För markering" stored for marking new lessons on the grid.
    MarkingTemplate marking;
    // The export settings set that an automatic export after saving runs; 0 otherwise.
    int16_t autoexport_set = 0;
    // The time mark of this program's own line in the shared-use log, 0 when
    // it has none, the folder of the log that holds it and the path the line
    // names, as the log holds it.
    float own_log_time_mark = 0;
    QString own_log_folder;
    QString own_log_path;

    // The program's version, which the settings writer records; the version
    // of the file read last is settings.file_version.
    QString program_version = QStringLiteral("4.4");
    // The mode words: "Salar"/"Platser" and "lektioner"/"pass".
    QString rooms_word = QStringLiteral("Salar");
    QString items_word = QStringLiteral("lektioner");
    // The sort order of the overview's list of unplaced lessons.
    int16_t unplaced_sort_order = 0;
    // The manual, read when help first needs it, with its keyword index and
    // the section last shown (help/manual_store.h); made when first used.
    std::shared_ptr<ManualStore> manual;
    // The printer that every printout of this run goes to, chosen in the
    // printer choice dialog; empty for the system's default printer. It is kept
    // in no file.
    QString current_printer;
    // The printer's orientation for this run: each printout's document is
    // opened in it, and the print job sets it.
    PageOrientation printer_orientation = PageOrientation::portrait;

    // What the main window shows.
    ViewState view;
    // The overview list beside the grid, and the places the free-position
    // search found last.
    OverviewList overview_list;
    FreePositionTable free_positions{};
    // Caches over the lesson table, kept in step with it by comparing, never
    // saved: the collision checks' index and the free-position keys of the
    // unplaced lessons. Made at their first use.
    std::shared_ptr<CollisionIndex> collision_index;
    std::shared_ptr<FreePositionKeys> free_position_keys;
    // The lessons of the lesson file opened last, for opening it again unchanged.
    std::shared_ptr<KeptLessonReading> kept_lesson_reading;
    // What the allocation files opened last wrote, for opening them again unchanged.
    std::shared_ptr<KeptAllocationReading> kept_allocation_reading;
    // Set by a command only around the list rebuild that follows its own
    // refresh_lessons of the collision index, so that the rebuild takes the
    // index as in step with the table without comparing the table again.
    bool collision_index_in_step = false;

    UserDialogs& dialogs;
    UserWindows& windows;
    ProgramExit& exit;
    Clipboard& clipboard;
    // Where the group-list lookups report a malformed list; a command opens
    // a GroupListReport::Command on it so that each list is reported once.
    GroupListReport group_lists{dialogs};
    Clock clock;

    // Redraws and refills of what the windows show.
    MainWindowHooks main_window;
    OverviewHooks overview;
    AllocationWindowHooks allocation_window;
    OverviewChartHooks overview_chart;
    // Parts of the program still to come.
    ExportHooks exports;
    ExportOptionHooks export_options;
    PrintDialogHooks print_dialog;
};

// The forms of messages and settings most commands share.

// A warning with an OK button.
inline void warn(Session& session, const QString& text, const QString& title) {
    session.dialogs.message(text, title, MessageIcon::Exclamation);
}

// A yes/no question; true when the user answers yes.
inline bool agrees(Session& session, const QString& text, const QString& title) {
    return session.dialogs.question(text, title, QuestionButtons::YesNo, MessageIcon::Question) == Answer::Yes;
}

// Whether the program runs in staff-only mode ("BARA PERSONALSCHEMAN").
inline bool staff_only(const Session& session) { return session.settings.staff_only_mode != 0; }
