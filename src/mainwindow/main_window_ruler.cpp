#include "mainwindow/main_window.h"

#include <QComboBox>

namespace {

QColor colour_from_value(int32_t value) { return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff); }

void paint_ruler(PictureBox* box, const RulerDrawing& drawing) {
    const QColor foreground = box->palette().color(QPalette::WindowText);
    for (const RulerBox& b : drawing.boxes) box->fill_box(b.x1, b.y1, b.x2, b.y2, colour_from_value(b.colour));
    for (const RulerLine& l : drawing.lines) box->draw_line(l.x1, l.y1, l.x2, l.y2, foreground);
    for (const RulerText& t : drawing.texts)
        box->print_text(t.against_right_edge ? t.x - 1.2 * box->text_width(t.text) : t.x, t.y, t.text);
}

void set_shape_geometry(QFrame* shape, const IntervalShapeGeometry& g) {
    shape->setGeometry(shape->x(), twips_to_pixels(g.top), shape->width(), twips_to_pixels(g.height));
}

}  // namespace

void Form1::draw_time_ruler() {
    const Settings& s = session_.settings;
    ViewState& view = session_.view;

    const int grid_pixels = twips_to_pixels(view.upper_grid_height);
    Picture1->resize(Picture1->width(), grid_pixels);
    Picture2->resize(Picture2->width(), grid_pixels);
    const double W = pixels_to_twips(Picture1->width());
    const double label_offset = ruler_label_offset(view);
    Picture1->clear();
    const double H1 = pixels_to_twips(Picture1->height());
    view.slot_height = static_cast<float>(H1 / day_slot_count(s));
    lower_ruler = {};

    if (week_cross_layout_applies(s, view)) {
        view.week_cross_layout = 1;
        Combo3->setEditText(QString());
        view.slot_height /= 5;
        Picture6->hide();
        upper_ruler = week_cross_ruler(session_, view.slot_height, W, H1);
        paint_ruler(Picture1, upper_ruler);
        return;
    }

    view.week_cross_layout = 0;
    const bool split_view = view.split_view_state != 0;
    upper_ruler = ordinary_ruler(s, view.slot_height, label_offset, W, split_view, RulerPanel::Upper);
    paint_ruler(Picture1, upper_ruler);
    if (!Shape3->isHidden()) {
        set_shape_geometry(Shape3, interval_shape_geometry(s, view, H1));
        call_hook(hooks.setLabel5, -1);
    } else if (!Shape5->isHidden()) {
        set_shape_geometry(Shape5, interval_shape_geometry(s, view, pixels_to_twips(Picture6->height())));
        call_hook(hooks.setLabel5, -1);
    }

    if (split_view) {
        Picture6->clear();
        lower_ruler = ordinary_ruler(s, view.slot_height, label_offset, W, split_view, RulerPanel::Lower);
        paint_ruler(Picture6, lower_ruler);
        if (!Shape5->isHidden()) set_shape_geometry(Shape5, interval_shape_geometry(s, view, H1));
        Picture6->show();
    } else {
        Picture6->hide();
    }
}
