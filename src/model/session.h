#pragma once

#include "model/timetable.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"
#include "settings/settings.h"

#include <QString>
#include <cstdint>
#include <functional>

// What the logic changes in the main window. The window fills these in;
// tests leave them empty or record the calls.
struct MainWindowHooks {
    // The undo menu item and toolbar button are enabled (true) or disabled.
    std::function<void(bool)> set_undo_available;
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

    UserDialogs& dialogs;
    ProgramExit& exit;
    Clipboard& clipboard;
    Clock clock;
    MainWindowHooks hooks;
};
