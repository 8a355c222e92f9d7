/*
 * Draws the time rulers beside the timetable grids from drawings built by week_cross_ruler and
 * ordinary_ruler, and sets view.slot_height, which lesson sizes such as the drag label's are
 * derived from. In the week cross layout only the upper ruler is drawn and the slot height is
 * divided by five. Otherwise the upper ruler is drawn, and the lower one as well when the view is
 * split. A visible interval shape is then moved to fit the new heights.
 */
#include "mainwindow/main_window.h"

#include <QComboBox>

namespace {

// Boxes, lines and texts become one list of parts drawn in a single call. Boxes keep their own
// colours; lines and texts use the window text colour.
void paint_ruler(PictureBox* box, const RulerDrawing& drawing) {
    using Kind = PictureBox::Part::Kind;
    const QColor foreground = box->palette().color(QPalette::WindowText);
    std::vector<PictureBox::Part> parts;
    parts.reserve(drawing.boxes.size() + drawing.lines.size() + drawing.texts.size());
    for (const RulerBox& b : drawing.boxes)
        parts.push_back({Kind::Box, b.x1, b.y1, b.x2, b.y2, colour_from_value(b.colour), {}});
    for (const RulerLine& l : drawing.lines) parts.push_back({Kind::Line, l.x1, l.y1, l.x2, l.y2, foreground, {}});
    for (const RulerText& t : drawing.texts) {
        // Text set against the right edge is shifted left by 1.2 times its width, so a 100-twip
        // text starts 120 twips before x.
        const double x = t.against_right_edge ? t.x - 1.2 * box->text_width(t.text) : t.x;
        parts.push_back({Kind::Text, x, t.y, 0, 0, {}, t.text});
    }
    box->draw_parts(parts);
}

void set_shape_geometry(QFrame* shape, const IntervalShapeGeometry& g) {
    shape->setGeometry(shape->x(), twips_to_pixels(g.top), shape->width(), twips_to_pixels(g.height));
}

}  // namespace

void MainWindow::draw_time_ruler() {
    const Settings& s = session_.settings;
    ViewState& view = session_.view;

    // The ruler and the staff box are resized before H1 is read, so the slot height follows the
    // grid's new height.
    const int grid_pixels = twips_to_pixels(view.upper_grid_height);
    upper_time_ruler->resize(upper_time_ruler->width(), grid_pixels);
    upper_staff_box->resize(upper_staff_box->width(), grid_pixels);
    const double W = pixels_to_twips(upper_time_ruler->width());
    const double label_offset = ruler_label_offset(view);
    upper_time_ruler->clear();
    const double H1 = pixels_to_twips(upper_time_ruler->height());
    // For example, a 6000-twip ruler with 12 slots per day gives 500 twips per slot.
    view.slot_height = static_cast<float>(H1 / day_slot_count(s));
    // The lower drawing is reset so that the week cross layout leaves it empty.
    lower_ruler = {};

    if (week_cross_layout_applies(s, view)) {
        view.week_cross_layout = 1;
        object_box->setEditText(QString());
        view.slot_height /= 5;
        lower_time_ruler->hide();
        upper_ruler = week_cross_ruler(session_, view.slot_height, W, H1);
        paint_ruler(upper_time_ruler, upper_ruler);
        return;
    }

    view.week_cross_layout = 0;
    const bool split_view = view.split_view_state != 0;
    upper_ruler = ordinary_ruler(s, view.slot_height, label_offset, W, split_view, RulerPanel::Upper);
    paint_ruler(upper_time_ruler, upper_ruler);
    // Only one interval shape is moved, and the upper one is checked first.
    if (!upper_interval_shape->isHidden()) {
        set_shape_geometry(upper_interval_shape, interval_shape_geometry(s, view, H1));
        call_hook(hooks.show_interval_band, -1);
    } else if (!lower_interval_shape->isHidden()) {
        set_shape_geometry(lower_interval_shape,
                           interval_shape_geometry(s, view, pixels_to_twips(lower_time_ruler->height())));
        call_hook(hooks.show_interval_band, -1);
    }

    if (split_view) {
        lower_time_ruler->clear();
        lower_ruler = ordinary_ruler(s, view.slot_height, label_offset, W, split_view, RulerPanel::Lower);
        paint_ruler(lower_time_ruler, lower_ruler);
        if (!lower_interval_shape->isHidden())
            set_shape_geometry(lower_interval_shape, interval_shape_geometry(s, view, H1));
        lower_time_ruler->show();
    } else {
        lower_time_ruler->hide();
    }
}
