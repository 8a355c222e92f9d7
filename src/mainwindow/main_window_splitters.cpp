/*
 * Handlers for the overview area's two splitters, the option area's scroll bar, and the placing of
 * the area's widgets. Pressing a splitter only sets its drag flag. Releasing it clears the flag,
 * moves the splitter in layout_ by the pointer's offset, and then calls apply_overview_area, which
 * copies every twips rectangle of layout_ into its widget's geometry. The scroll bar's value moves
 * whichever option panel is shown, and apply_overview_area sets that value back to 0 after every
 * re-layout.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/overview_area.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

namespace {

// The position is relative to the splitter widget and is cut to whole pixels before it becomes
// twips, so adding it to the splitter's top gives a place in the layout's own twips.
double pointer_y(const QMouseEvent* event) { return pixels_to_twips(static_cast<int>(event->position().y())); }

}  // namespace

// The splitters move on release; nothing moves while the button is held.
void MainWindow::connect_splitters() {
    connect(list_splitter, &PictureBox::mouse_pressed, this, [this] { splitter_drag_list = true; });
    connect(list_splitter, &PictureBox::mouse_released, this, [this](QMouseEvent* event) {
        // A release with no press recorded on this splitter leaves the layout alone.
        if (!splitter_drag_list) return;
        splitter_drag_list = false;
        move_list_splitter(layout_, session_.view.option_panel, layout_.list_splitter.top + pointer_y(event));
        apply_overview_area();
    });
    connect(panels_splitter, &PictureBox::mouse_pressed, this, [this] { splitter_drag_panels = true; });
    connect(panels_splitter, &PictureBox::mouse_released, this, [this](QMouseEvent* event) {
        if (!splitter_drag_panels) return;
        splitter_drag_panels = false;
        move_panels_splitter(layout_, session_.view.option_panel, layout_.panels_splitter.top + pointer_y(event));
        apply_overview_area();
    });
    connect(option_area_scroll, &QScrollBar::valueChanged, this, [this](int value) {
        const int maximum = option_area_scroll->maximum();
        // A maximum of 0 means there is nothing to scroll, so any value is sent back to 0 and no
        // panel moves.
        if (maximum == 0) {
            option_area_scroll->setValue(0);
            return;
        }
        // Only the panel chosen by option_panel moves, and only vertically; with no panel shown,
        // the value changes nothing.
        if (PictureBox* panel = shown_option_panel())
            panel->move(panel->x(), twips_to_pixels(scrolled_panel_top(layout_, session_.view.option_panel, value,
                                                                        maximum)));
    });
    hooks.fit_option_area = [this] {
        fit_option_area(layout_, session_.view.option_panel);
        apply_overview_area();
    };
}

PictureBox* MainWindow::shown_option_panel() const {
    switch (session_.view.option_panel) {
    case 1: return list_options_frame;
    case 2: return placement_conditions_frame;
    case 3: return run_panel_frame;
    default: return nullptr;
    }
}

// Widgets are placed first, then the scroll range is set, then the value is reset to 0, so each
// re-layout shows the option panel from its top.
void MainWindow::apply_overview_area() {
    const MainWindowLayout& L = layout_;
    list_splitter->setGeometry(twips_to_pixels(L.list_splitter));
    panels_splitter->setGeometry(twips_to_pixels(L.panels_splitter));
    overview_grid->setGeometry(twips_to_pixels(L.overview_grid));
    description_box->setGeometry(twips_to_pixels(L.description_box));
    option_area->setGeometry(twips_to_pixels(L.option_area));
    option_area_scroll->setGeometry(twips_to_pixels(L.option_area_scroll));
    placement_conditions_frame->setGeometry(twips_to_pixels(L.placement_conditions_frame));
    list_options_frame->setGeometry(twips_to_pixels(L.list_options_frame));
    run_panel_frame->setGeometry(twips_to_pixels(L.run_panel_frame));
    option_area_scroll->setMaximum(L.option_area_scroll_max);
    option_area_scroll->setValue(0);
}
