#pragma once

#include <QString>
#include <QStringView>
#include <span>

// The commands of the main window's menus, toolbar and keys, one row each:
// the menus find a row by their item's name, the toolbar by its button, and
// a switch's row names the view state its check mark shows.

struct Session;
struct ViewState;

struct CommandRow {
    const char* name;         // the menu item's name, or the toolbar command's own
    int toolbar_button;       // toolbar_buttons(index) that runs it; 0 none
    const char* shortcut;     // the menu item's shortcut, or nullptr
    void (*run)(Session&);
    bool (*enabled)(const Session&);  // nullptr: always enabled
    bool ViewState::*check;           // the switch that the check mark shows, or nullptr
};

std::span<const CommandRow> command_table();

// The row of a menu item or command; nullptr when none has the name.
const CommandRow* find_command(QStringView name);

bool command_enabled(const Session& session, const CommandRow& row);

// Runs the row's command when it is enabled.
void run_command(Session& session, const CommandRow& row);

// The command of toolbar button index 1..16; any other index does nothing.
void toolbar_action(Session& session, int index);

// The caption that opening its menu gives an item; empty to keep the caption.
QString opened_menu_caption(const Session& session, QStringView name);
