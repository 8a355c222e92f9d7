#pragma once

#include "model/timetable.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"
#include "settings/settings.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>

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
};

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

    // The mode word for rooms: "Salar", or "Platser" in staff-only mode.
    QString rooms_word = QStringLiteral("Salar");

    UserDialogs& dialogs;
    ProgramExit& exit;
    Clipboard& clipboard;
    Clock clock;
    MainWindowHooks hooks;
};
