#include "mainwindow/main_window.h"
#include "mainwindow/overview_area.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTableView>

namespace {

double pointer_y(const QMouseEvent* event) { return pixels_to_twips(static_cast<int>(event->position().y())); }

}  // namespace

// The splitters move on release; nothing moves while the button is held.
void Form1::connect_splitters() {
    connect(Picture5, &PictureBox::mouse_pressed, this, [this] { splitter_drag_list = true; });
    connect(Picture5, &PictureBox::mouse_released, this, [this](QMouseEvent* event) {
        if (!splitter_drag_list) return;
        splitter_drag_list = false;
        move_list_splitter(layout_, session_.view.option_panel, layout_.Picture5.top + pointer_y(event));
        apply_overview_area();
    });
    connect(Picture19, &PictureBox::mouse_pressed, this, [this] { splitter_drag_panels = true; });
    connect(Picture19, &PictureBox::mouse_released, this, [this](QMouseEvent* event) {
        if (!splitter_drag_panels) return;
        splitter_drag_panels = false;
        move_panels_splitter(layout_, session_.view.option_panel, layout_.Picture19.top + pointer_y(event));
        apply_overview_area();
    });
    connect(VScroll2, &QScrollBar::valueChanged, this, [this](int value) {
        const int maximum = VScroll2->maximum();
        if (maximum == 0) {
            VScroll2->setValue(0);
            return;
        }
        if (PictureBox* panel = shown_option_panel())
            panel->move(panel->x(), twips_to_pixels(scrolled_panel_top(layout_, session_.view.option_panel, value,
                                                                        maximum)));
    });
    hooks.fit_option_area = [this] {
        fit_option_area(layout_, session_.view.option_panel);
        apply_overview_area();
    };
}

PictureBox* Form1::shown_option_panel() const {
    switch (session_.view.option_panel) {
    case 1: return Picture17;
    case 2: return Picture16;
    case 3: return Picture18;
    default: return nullptr;
    }
}

void Form1::apply_overview_area() {
    const MainWindowLayout& L = layout_;
    Picture5->setGeometry(twips_to_pixels(L.Picture5));
    Picture19->setGeometry(twips_to_pixels(L.Picture19));
    Grid->setGeometry(twips_to_pixels(L.Grid));
    Text2->setGeometry(twips_to_pixels(L.Text2));
    Picture11->setGeometry(twips_to_pixels(L.Picture11));
    VScroll2->setGeometry(twips_to_pixels(L.VScroll2));
    Picture16->setGeometry(twips_to_pixels(L.Picture16));
    Picture17->setGeometry(twips_to_pixels(L.Picture17));
    Picture18->setGeometry(twips_to_pixels(L.Picture18));
    VScroll2->setMaximum(L.VScroll2_max);
    VScroll2->setValue(0);
}
