/*
 * Drives the miniature staff timetable panel and the all-weeks strip. Widget sizes are handed in
 * twips to drawing functions, which return shapes plus placement. This code converts the placement
 * back to pixels, shows the widgets and paints the shapes. Scroll changes move the miniature
 * picture or redraw the strip. A miniature press is stored as a height and a button code, so a
 * later click can choose the staff member under it.
 */
#include "mainwindow/main_window.h"
#include "model/week_calendar.h"

#include <QAction>
#include <QScrollBar>
#include <QStyle>
#include <exception>

namespace {

// Each field is converted on its own, so position and size are both scaled to twips.
TwipsRect twips_of(const QRect& r) {
    return {pixels_to_twips(r.x()), pixels_to_twips(r.y()), pixels_to_twips(r.width()), pixels_to_twips(r.height())};
}

}  // namespace

// Creates the miniature picture and scroll bar, which connect_navigation connects to later, so
// this must run first.
void MainWindow::create_navigation_controls() {
    miniature_picture = new PictureBox(miniature_frame);
    miniature_picture->setObjectName(QStringLiteral("miniature_picture"));
    miniature_picture->set_back_colour(Qt::white);
    miniature_scroll = new QScrollBar(Qt::Vertical, miniature_frame);
    miniature_scroll->setObjectName(QStringLiteral("miniature_scroll"));
    // A maximum of 0 leaves nothing to scroll until a drawing sets the range.
    miniature_scroll->setMaximum(0);
    // The bar's width is the style's scroll bar thickness; its height is unchanged.
    miniature_scroll->resize(style()->pixelMetric(QStyle::PM_ScrollBarExtent), miniature_scroll->height());
}

void MainWindow::draw_miniature_timetables(int lesson) {
    MiniatureInput input;
    input.all_miniatures = session_.view.all_miniatures;
    // Only column 0 of each grid is measured, as the pattern for every column.
    input.upper_column = twips_of(upper_columns[0]->geometry());
    input.lower_column = twips_of(lower_columns[0]->geometry());
    input.frame_width = pixels_to_twips(miniature_frame->width());
    input.scroll_bar_width = pixels_to_twips(miniature_scroll->width());
    const std::optional<MiniatureDrawing> drawing = ::draw_miniature_timetables(session_, miniatures, input, lesson);
    // With no drawing, all the widgets keep their current state.
    if (!drawing) return;
    if (!drawing->shown) {
        miniature_frame->hide();
        miniature_picture->hide();
        miniature_scroll->hide();
        return;
    }
    // The frame keeps its x and width; only its top and height come from the drawing.
    miniature_frame->setGeometry(miniature_frame->x(), twips_to_pixels(drawing->frame_top), miniature_frame->width(),
                                 twips_to_pixels(drawing->frame_height));
    miniature_scroll->setGeometry(twips_to_pixels(drawing->scroll_bar));
    miniature_scroll->setMaximum(drawing->scroll_maximum);
    miniature_picture->setGeometry(twips_to_pixels(drawing->box));
    miniature_frame->show();
    miniature_picture->show();
    miniature_scroll->show();
    miniature_picture->clear();
    miniature_picture->draw_shapes(drawing->shapes);
    // Reset after the new maximum is set. If the value actually changes, valueChanged moves the
    // picture through miniature_scroll_changed.
    miniature_scroll->setValue(0);
}

void MainWindow::miniature_scroll_changed() {
    const double top =
        miniature_box_top(pixels_to_twips(miniature_picture->height()), pixels_to_twips(miniature_frame->height()),
                          miniature_scroll->value(), miniature_scroll->maximum());
    miniature_picture->move(0, twips_to_pixels(top));
}

void MainWindow::miniature_pressed(double y, Qt::MouseButton button) {
    miniature_press_y = static_cast<float>(y);
    // Buttons are coded 1 for left, 2 for right and 4 for any other; miniature_click counts only 1
    // as a left click.
    miniature_press_button = button == Qt::LeftButton ? 1 : button == Qt::RightButton ? 2 : 4;
}

void MainWindow::miniature_click() {
    const int staff = miniature_staff_at(miniatures, miniature_press_y);
    // A result of 0 means the press hit no staff row.
    if (staff == 0) return;
    show_chosen_entity(choose_entity(session_, view_staff, staff, session_.timetable.staff_signatures[staff],
                                     miniature_press_button == 1));
}

void MainWindow::draw_all_weeks_strip() {
    try {
        const AllWeeksStripDrawing drawing =
            ::draw_all_weeks_strip(session_, strip, pixels_to_twips(strip_picture->width()),
                                   pixels_to_twips(strip_picture->height()), pixels_to_twips(strip_scroll->y()));
        if (!drawing.drawn) return;
        // strip_setting_scroll stays true while this code sets the bar, so handlers reached
        // through valueChanged during these calls find it set.
        if (drawing.scroll.set) {
            strip.strip_setting_scroll = true;
            const StripScroll& bar = drawing.scroll;
            // A disabled bar keeps its previous range and value.
            if (bar.enabled) {
                strip_scroll->setRange(bar.minimum, bar.maximum);
                strip_scroll->setValue(bar.value);
                strip_scroll->setPageStep(bar.large_step);
            }
            strip_scroll->setEnabled(bar.enabled);
            strip.strip_setting_scroll = false;
        }
        // The strip takes the lower panel's place, its headers and caption included.
        strip_frame->show();
        strip_frame->raise();
        strip_picture->show();
        strip_frame->clear();
        strip_picture->clear();
        strip_picture->draw_shapes(drawing.strip);
        strip_frame->draw_shapes(drawing.frame);
    } catch (const std::exception& error) {
        // The flag is cleared here too, since an exception thrown while it was set would otherwise
        // leave it true.
        strip.strip_setting_scroll = false;
        session_.dialogs.message(QString::fromLocal8Bit(error.what()),
                                 QStringLiteral("Rita upp översikt över alla veckor"), MessageIcon::Exclamation);
    }
}

void MainWindow::strip_scroll_changed() {
    // The strip is redrawn only when scroll_strip reports that it changed.
    if (scroll_strip(strip, strip_scroll->value())) draw_all_weeks_strip();
}

void MainWindow::strip_pressed(double x) {
    const int row = strip_row_at(strip, x, pixels_to_twips(strip_picture->width()));
    // Row 0 means the press hit no week row.
    if (row == 0) return;
    session_.view.current_week = static_cast<int16_t>(get_row_week_code(row));
    show_week_code(session_.view.current_week);
}
