#include "mainwindow/main_window.h"
#include "model/week_calendar.h"

#include <QAction>
#include <QScrollBar>
#include <QStyle>
#include <exception>

namespace {

TwipsRect twips_of(const QRect& r) {
    return {pixels_to_twips(r.x()), pixels_to_twips(r.y()), pixels_to_twips(r.width()), pixels_to_twips(r.height())};
}

}  // namespace

void Form1::create_navigation_controls() {
    Picture8 = new PictureBox(Picture7);
    Picture8->setObjectName(QStringLiteral("Picture8"));
    Picture8->set_back_colour(Qt::white);
    VScroll1 = new QScrollBar(Qt::Vertical, Picture7);
    VScroll1->setObjectName(QStringLiteral("VScroll1"));
    VScroll1->setMaximum(0);
    VScroll1->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), VScroll1->height());
}

void Form1::draw_miniature_timetables(int lesson) {
    MiniatureInput input;
    input.all_miniatures = session_.view.lektioner_allamini;
    input.upper_column = twips_of(Label2[0]->geometry());
    input.lower_column = twips_of(Label8[0]->geometry());
    input.frame_width = pixels_to_twips(Picture7->width());
    input.scroll_bar_width = pixels_to_twips(VScroll1->width());
    const std::optional<MiniatureDrawing> drawing = ::draw_miniature_timetables(session_, miniatures, input, lesson);
    if (!drawing) return;
    if (!drawing->shown) {
        Picture7->hide();
        Picture8->hide();
        VScroll1->hide();
        return;
    }
    Picture7->setGeometry(Picture7->x(), twips_to_pixels(drawing->frame_top), Picture7->width(),
                          twips_to_pixels(drawing->frame_height));
    VScroll1->setGeometry(twips_to_pixels(drawing->scroll_bar));
    VScroll1->setMaximum(drawing->scroll_maximum);
    Picture8->setGeometry(twips_to_pixels(drawing->box));
    Picture7->show();
    Picture8->show();
    VScroll1->show();
    Picture8->clear();
    Picture8->draw_shapes(drawing->shapes);
    VScroll1->setValue(0);
}

void Form1::VScroll1_change() {
    const double top = miniature_box_top(pixels_to_twips(Picture8->height()), pixels_to_twips(Picture7->height()),
                                         VScroll1->value(), VScroll1->maximum());
    Picture8->move(0, twips_to_pixels(top));
}

void Form1::miniature_pressed(double y, Qt::MouseButton button) {
    miniature_press_y = static_cast<float>(y);
    miniature_press_button = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

void Form1::miniature_click() {
    const int staff = miniature_staff_at(miniatures, miniature_press_y);
    if (staff == 0) return;
    show_chosen_entity(choose_entity(session_, view_staff, staff, session_.timetable.staff_signatures[staff],
                                     miniature_press_button == 1));
}

void Form1::draw_all_weeks_strip() {
    try {
        const AllWeeksStripDrawing drawing =
            ::draw_all_weeks_strip(session_, strip, pixels_to_twips(Picture10->width()),
                                   pixels_to_twips(Picture10->height()), pixels_to_twips(HScroll1->y()));
        if (!drawing.drawn) return;
        if (drawing.scroll.set) {
            strip.strip_setting_scroll = true;
            const StripScroll& bar = drawing.scroll;
            if (bar.enabled) {
                HScroll1->setRange(bar.minimum, bar.maximum);
                HScroll1->setValue(bar.value);
                HScroll1->setPageStep(bar.large_step);
            }
            HScroll1->setEnabled(bar.enabled);
            strip.strip_setting_scroll = false;
        }
        // The strip takes the lower panel's place, its headers and caption included.
        Picture9->show();
        Picture9->raise();
        Picture10->show();
        Picture9->clear();
        Picture10->clear();
        Picture10->draw_shapes(drawing.strip);
        Picture9->draw_shapes(drawing.frame);
    } catch (const std::exception& error) {
        strip.strip_setting_scroll = false;
        session_.dialogs.message(QString::fromLocal8Bit(error.what()),
                                 QStringLiteral("Rita upp översikt över alla veckor"), MessageIcon::Exclamation);
    }
}

void Form1::HScroll1_change() {
    if (scroll_strip(strip, HScroll1->value())) draw_all_weeks_strip();
}

void Form1::strip_pressed(double x) {
    const int row = strip_row_at(strip, x, pixels_to_twips(Picture10->width()));
    if (row == 0) return;
    session_.view.current_week = static_cast<int16_t>(get_row_week_code(row));
    show_week_code(session_.view.current_week);
}
