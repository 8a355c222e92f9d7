/*
 * Draws and drives the overview toolbar's picture-box buttons, indexed from 1. Hovering draws a
 * raised frame. Pressing draws a sunken frame and nudges the button down and to the right. A
 * release runs the button only when it was pressed down and the left button comes up inside it.
 * Two fields carry this state across handlers: overview_toolbar_hover_index names the button last
 * drawn, and overview_toolbar_button_pressed holds -1 while a button is down. It also installs
 * hooks that pop the sort menu under button 3 and repaint the option area.
 */
#include "mainwindow/main_window.h"
#include "overview/list_controls.h"
#include "overview/unplaced_sort_menu.h"

#include <QMouseEvent>
#include <cmath>

namespace {

enum class ButtonLook { Raised, Sunken };

// Four lines over the button's picture: raised (light above and left, dark
// below and right, close to the edges) or sunken (the other way round).
void draw_overview_button(PictureBox* button, ButtonLook look) {
    const QColor light = button->palette().color(QPalette::Light);
    const QColor dark = button->palette().color(QPalette::Dark);
    const bool raised = look == ButtonLook::Raised;
    const double w = std::nearbyint(pixels_to_twips(button->width()));
    const double h = std::nearbyint(pixels_to_twips(button->height()));
    const QColor& first = raised ? light : dark;
    const QColor& second = raised ? dark : light;
    const double left = raised ? 0.01 * w : 0.02 * w;
    const double right = raised ? 0.98 * w : 0.95 * w;
    // Clearing first removes the lines of the previous look.
    button->clear();
    button->draw_line(0, 0.02 * h, w, 0.02 * h, first);
    button->draw_line(left, 0, left, h, first);
    button->draw_line(0, 0.95 * h, w, 0.95 * h, second);
    button->draw_line(right, 0, right, h, second);
}

}  // namespace

void MainWindow::connect_overview_toolbar() {
    for (int i = 1; i < overview_toolbar_button_count; ++i) {
        PictureBox* button = overview_toolbar_buttons[i];
        button->setMouseTracking(true);
        connect(button, &PictureBox::mouse_moved, this, [this, i] { overview_button_hovered(i); });
        connect(button, &PictureBox::mouse_pressed, this, [this, i] { overview_button_pressed_down(i); });
        // Every mouse button presses a button down; only the left one runs it.
        connect(button, &PictureBox::mouse_released, this, [this, i, button](QMouseEvent* event) {
            // It counts as a click only while a button is down and the last press or hover was on
            // this button.
            const bool pressed = overview_toolbar_button_pressed != 0 && overview_toolbar_hover_index == i;
            // The hover drawing is cleared on every release, whether or not the button runs.
            clear_overview_button_hover();
            if (pressed && event->button() == Qt::LeftButton && button->rect().contains(event->position().toPoint()))
                overview_button_click(session_, i);
        });
        connect(button, &PictureBox::double_clicked, this, [this, i](QMouseEvent* event) {
            if (event->button() == Qt::LeftButton) overview_button_click(session_, i);
        });
    }
    session_.overview.pop_sort_menu = [this] {
        UnplacedSortMenu menu(session_, this);
        // The menu opens at the button's bottom-left corner, in global coordinates. exec does not
        // return until it closes.
        menu.exec(overview_toolbar_buttons[3]->mapToGlobal(QPoint(0, overview_toolbar_buttons[3]->height())));
    };
    session_.overview.repaint_option_area = [this] {
        option_area->repaint();
        panels_splitter->repaint();
    };
}

void MainWindow::overview_button_hovered(int index) {
    // Hovering is ignored while a button is down, and when the button is already drawn raised.
    if (overview_toolbar_button_pressed != 0 || overview_toolbar_hover_index == index) return;
    // The range check skips index 0 and anything beyond the toolbar.
    if (overview_toolbar_hover_index > 0 && overview_toolbar_hover_index < overview_toolbar_button_count)
        overview_toolbar_buttons[overview_toolbar_hover_index]->clear();
    draw_overview_button(overview_toolbar_buttons[index], ButtonLook::Raised);
    overview_toolbar_hover_index = static_cast<int16_t>(index);
}

void MainWindow::overview_button_pressed_down(int index) {
    if (overview_toolbar_hover_index > 0 && overview_toolbar_hover_index < overview_toolbar_button_count)
        overview_toolbar_buttons[overview_toolbar_hover_index]->clear();
    PictureBox* button = overview_toolbar_buttons[index];
    draw_overview_button(button, ButtonLook::Sunken);
    const double w = std::nearbyint(pixels_to_twips(button->width()));
    const double h = std::nearbyint(pixels_to_twips(button->height()));
    // The button moves from its home position by 5% of its size, so a 600-twip-wide button moves
    // 30 twips right.
    button->move(twips_to_pixels(overview_toolbar_home_left[index] + 0.05 * w),
                 twips_to_pixels(overview_toolbar_home_top[index] + 0.05 * h));
    overview_toolbar_button_pressed = -1;
    overview_toolbar_hover_index = static_cast<int16_t>(index);
}
