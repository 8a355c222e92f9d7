/*
 * Keyboard commands of the main window, and the resets needed after a stray drop, a drag over the
 * background and a toolbar hover.
 */
#include "mainwindow/keys.h"
#include "mainwindow/main_window.h"
#include "overview/overview_list.h"

#include <QComboBox>
#include <algorithm>

namespace {

// A toolbar button without its hover or press frame, at its home position.
void put_back_home(PictureBox* button, int32_t left, int32_t top) {
    button->clear();
    button->move(twips_to_pixels(left), twips_to_pixels(top));
}

}  // namespace

bool MainWindow::handle_key(int key, Qt::KeyboardModifiers modifiers) {
    // F10 alone opens the menu bar before any other mapping is tried; a true result tells the
    // caller the key was handled.
    if (key == Qt::Key_F10 && modifiers == Qt::NoModifier) {
        open_menu_bar();
        return true;
    }
    switch (key_command(key, modifiers)) {
    case KeyCommand::None: return false;
    case KeyCommand::PreviousEntry:
        call_hook(hooks.toolbar_action, 9);
        return true;
    case KeyCommand::NextEntry:
        call_hook(hooks.toolbar_action, 10);
        return true;
    case KeyCommand::PreviousCrossTimetable:
    case KeyCommand::NextCrossTimetable: {
        // key_command is asked again to tell the two merged cases apart; an empty list from the
        // step leaves the box as it was.
        const int step = key_command(key, modifiers) == KeyCommand::PreviousCrossTimetable ? -1 : 1;
        const QString list = step_saved_cross_timetable(session_, step, view_kind_box->currentText());
        if (!list.isEmpty()) view_kind_box->setCurrentText(list);
        return true;
    }
    }
    return false;
}

// A lesson let go where no drop is taken stays where it was.
void MainWindow::stray_drop() {
    upper_staff_box->hide();
    lower_staff_box->hide();
    staff_panel_heading->hide();
    display();
    rebuild_overview_list(session_);
}

// Clears both staff boxes' drawings and zeroes the day the occupancy panel shows.
void MainWindow::drag_over_background() {
    upper_staff_box->clear();
    lower_staff_box->clear();
    session_.view.occupancy_panel_day = 0;
}

void MainWindow::clear_toolbar_button_hover() {
    // The clamp keeps the index inside the arrays. Afterwards 0 stands for no hovered button,
    // button 0 being kept hidden.
    const int i = std::clamp<int>(toolbar_hover_index, 0, toolbar_button_count - 1);
    put_back_home(toolbar_buttons[i], toolbar_home_left[i], toolbar_home_top[i]);
    toolbar_button_pressed = 0;
    toolbar_hover_index = 0;
}

void MainWindow::clear_overview_button_hover() {
    const int i = std::clamp<int>(overview_toolbar_hover_index, 0, overview_toolbar_button_count - 1);
    put_back_home(overview_toolbar_buttons[i], overview_toolbar_home_left[i], overview_toolbar_home_top[i]);
    overview_toolbar_button_pressed = 0;
    overview_toolbar_hover_index = 0;
}
