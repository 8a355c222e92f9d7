/*
 * Toolbar pictures are drawn in code with QPainter, button frames follow the mouse, and the hooks
 * for toolbar commands and the split view are wired here. On a mouse move a raised frame is drawn,
 * but only while no button is held. A press draws a sunken frame and shifts the button slightly. A
 * left release inside the same button runs its command through hooks.toolbar_action.
 * toolbar_hover_index and toolbar_button_pressed carry this state between the handlers.
 * switch_split_view and end_split_view show or hide the lower panel's columns, headers and
 * captions, and swap toolbar buttons 6 and 18.
 */
#include "mainwindow/commands.h"
#include "mainwindow/main_window.h"
#include "mainwindow/toolbar_commands.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// A frame of four lines just inside the button: raised (light above and to
// the left, dark below and to the right) or sunken (the other way round).
void draw_button_frame(PictureBox* button, bool raised) {
    // Lines run at 2% and 95% of the button's size in twips, so the frame scales with the button.
    // Raised uses light then dark; sunken swaps the two colours.
    const QColor light = button->palette().color(QPalette::Light);
    const QColor dark = button->palette().color(QPalette::Dark);
    const QColor& first = raised ? light : dark;
    const QColor& second = raised ? dark : light;
    const double w = pixels_to_twips(button->width());
    const double h = pixels_to_twips(button->height());
    // The clear comes first so that a raised frame turning sunken, or the reverse, leaves no old
    // lines behind.
    button->clear();
    button->draw_line(0, 0.02 * h, w, 0.02 * h, first);
    button->draw_line(0.02 * w, 0, 0.02 * w, h, first);
    button->draw_line(0, 0.95 * h, w, 0.95 * h, second);
    button->draw_line(0.95 * w, 0, 0.95 * w, h, second);
}

QPolygonF triangle(QPointF a, QPointF b, QPointF c) { return QPolygonF({a, b, c}); }

// An arrow head pointing left (direction -1) or right (+1), centred at x.
QPolygonF arrow_head(double x, double y, double size, int direction) {
    // d is signed, so the tip x + d lies left of x for direction -1. For example, with x = 0.5s,
    // size = 0.5s and direction -1, d = -0.25s, so the tip is at 0.25s and the base at 0.75s,
    // spanning y from 0.25s to 0.75s.
    const double d = direction * size / 2;
    return triangle({x + d, y}, {x - d, y - size / 2}, {x - d, y + size / 2});
}

// Every coordinate is a fraction of s, the picture's side in pixels, so the same drawing fits any
// button size. The outline pen is set by the caller.
void draw_folder(QPainter& p, double s) {
    p.setBrush(QColor(240, 200, 80));
    p.drawPolygon(QPolygonF({{0.1 * s, 0.25 * s}, {0.4 * s, 0.25 * s}, {0.47 * s, 0.33 * s},
                             {0.85 * s, 0.33 * s}, {0.85 * s, 0.8 * s}, {0.1 * s, 0.8 * s}}));
    p.setBrush(QColor(250, 225, 130));
    p.drawPolygon(QPolygonF({{0.2 * s, 0.45 * s}, {0.95 * s, 0.45 * s}, {0.85 * s, 0.8 * s}, {0.1 * s, 0.8 * s}}));
}

void draw_disk(QPainter& p, double s) {
    p.setBrush(QColor(60, 90, 170));
    p.drawRect(QRectF(0.15 * s, 0.15 * s, 0.7 * s, 0.7 * s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.27 * s, 0.15 * s, 0.46 * s, 0.28 * s));
    p.setBrush(QColor(200, 200, 200));
    p.drawRect(QRectF(0.3 * s, 0.58 * s, 0.4 * s, 0.27 * s));
}

void draw_lesson_sheet(QPainter& p, double s) {
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(QRectF(0.12 * s, 0.12 * s, 0.6 * s, 0.76 * s));
    // Three ruled lines across the sheet, drawn with the caller's pen.
    for (double y : {0.3, 0.45, 0.6}) p.drawLine(QPointF(0.2 * s, y * s), QPointF(0.62 * s, y * s));
    p.setBrush(QColor(200, 60, 40));
    p.drawPolygon(QPolygonF({{0.55 * s, 0.85 * s}, {0.9 * s, 0.35 * s}, {0.97 * s, 0.42 * s},
                             {0.62 * s, 0.92 * s}}));
}

void draw_printer(QPainter& p, double s) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.28 * s, 0.1 * s, 0.44 * s, 0.3 * s));
    p.setBrush(QColor(150, 150, 150));
    p.drawRect(QRectF(0.1 * s, 0.38 * s, 0.8 * s, 0.32 * s));
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.28 * s, 0.62 * s, 0.44 * s, 0.26 * s));
}

void draw_two_panels(QPainter& p, double s) {
    p.setBrush(QColor(255, 255, 224));
    p.drawRect(QRectF(0.15 * s, 0.12 * s, 0.7 * s, 0.34 * s));
    p.drawRect(QRectF(0.15 * s, 0.54 * s, 0.7 * s, 0.34 * s));
}

void draw_swap(QPainter& p, double s, const QColor& colour) {
    p.setBrush(colour);
    p.drawPolygon(triangle({0.32 * s, 0.1 * s}, {0.12 * s, 0.4 * s}, {0.52 * s, 0.4 * s}));
    p.drawRect(QRectF(0.27 * s, 0.4 * s, 0.1 * s, 0.45 * s));
    p.drawPolygon(triangle({0.68 * s, 0.9 * s}, {0.48 * s, 0.6 * s}, {0.88 * s, 0.6 * s}));
    p.drawRect(QRectF(0.63 * s, 0.15 * s, 0.1 * s, 0.45 * s));
}

// A curved arrow turning back to the left: Back and undo.
void draw_turning_arrow(QPainter& p, double s, const QColor& colour) {
    QPainterPath path;
    path.moveTo(0.85 * s, 0.8 * s);
    path.cubicTo(0.85 * s, 0.3 * s, 0.5 * s, 0.3 * s, 0.35 * s, 0.38 * s);
    p.setBrush(Qt::NoBrush);
    // The stroke is 12% of the side but never under one pixel: s = 16 gives 1.92, while s = 6
    // would give 0.72 and is raised to 1.
    QPen pen(colour, std::max(1.0, 0.12 * s));
    p.setPen(pen);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(colour);
    // The head's tip at 0.1s lies left of the curve's end at (0.35s, 0.38s), so the arrow reads as
    // turning back to the left.
    p.drawPolygon(triangle({0.1 * s, 0.42 * s}, {0.42 * s, 0.18 * s}, {0.42 * s, 0.62 * s}));
}

// The head is 0.5s wide, so its tip is at 0.25s for direction -1 and at 0.75s for +1. The to_end
// bar (0.15s to 0.25s, or 0.75s to 0.85s) touches the tip on its outer side.
void draw_steps(QPainter& p, double s, int direction, bool to_end, const QColor& colour) {
    p.setBrush(colour);
    p.drawPolygon(arrow_head(0.5 * s, 0.5 * s, 0.5 * s, direction));
    if (to_end) p.drawRect(QRectF(direction < 0 ? 0.15 * s : 0.75 * s, 0.25 * s, 0.1 * s, 0.5 * s));
}

void draw_week(QPainter& p, double s, int direction, const QColor& colour) {
    p.setBrush(Qt::white);
    p.drawRect(QRectF(0.2 * s, 0.15 * s, 0.6 * s, 0.7 * s));
    p.setBrush(QColor(200, 60, 40));
    p.drawRect(QRectF(0.2 * s, 0.15 * s, 0.6 * s, 0.15 * s));
    p.setBrush(colour);
    p.drawPolygon(arrow_head(0.5 * s, 0.58 * s, 0.34 * s, direction));
}

// Indexes 12 and 13 are drawn by draw_half_button. 17 and 18 are grey versions of 16 and 6, and an
// index with no case leaves the picture transparent.
void draw_picture(QPainter& p, int index, double s) {
    const QColor arrow(30, 90, 30);
    const QColor grey(160, 160, 160);
    switch (index) {
    case 1: draw_folder(p, s); break;
    case 2: draw_disk(p, s); break;
    case 3: draw_lesson_sheet(p, s); break;
    case 4: draw_printer(p, s); break;
    case 5: draw_two_panels(p, s); break;
    case 6: draw_swap(p, s, arrow); break;
    case 18: draw_swap(p, s, grey); break;
    case 7: draw_turning_arrow(p, s, QColor(40, 70, 160)); break;
    case 8: draw_steps(p, s, -1, true, arrow); break;
    case 9: draw_steps(p, s, -1, false, arrow); break;
    case 10: draw_steps(p, s, 1, false, arrow); break;
    case 11: draw_steps(p, s, 1, true, arrow); break;
    case 14: draw_week(p, s, -1, arrow); break;
    case 15: draw_week(p, s, 1, arrow); break;
    case 16: draw_turning_arrow(p, s, QColor(180, 40, 40)); break;
    case 17: draw_turning_arrow(p, s, grey); break;
    default: break;
    }
}

// Buttons 12 and 13 are half as high: a wide arrow head up or down.
void draw_half_button(QPainter& p, int index, QSizeF size) {
    // The picture is twice as wide as high, so fractions of w and h give a flat, wide arrow head.
    p.setBrush(QColor(30, 90, 30));
    const double w = size.width();
    const double h = size.height();
    // 12 points up; any other index, in practice 13, points down.
    if (index == 12)
        p.drawPolygon(triangle({0.5 * w, 0.1 * h}, {0.2 * w, 0.9 * h}, {0.8 * w, 0.9 * h}));
    else
        p.drawPolygon(triangle({0.5 * w, 0.9 * h}, {0.2 * w, 0.1 * h}, {0.8 * w, 0.1 * h}));
}

}  // namespace

QPixmap MainWindow::toolbar_picture(int index, int size) const {
    // Half buttons are 2 × size wide and size high; every other picture is square.
    const bool half = index == 12 || index == 13;
    const QSize pixels(half ? 2 * size : size, size);
    QPixmap picture(pixels);
    picture.fill(Qt::transparent);
    // Any index outside 1 to toolbar_button_count - 1 gets the empty transparent picture at the
    // right size.
    if (index <= 0 || index >= toolbar_button_count) return picture;
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // 17 and 18 get a lighter outline so that they look disabled.
    const bool greyed = index == 17 || index == 18;
    p.setPen(QPen(greyed ? QColor(170, 170, 170) : QColor(60, 60, 60), 1));
    if (half)
        draw_half_button(p, index, pixels);
    else
        draw_picture(p, index, size);
    return picture;
}

// The overview toolbar's pictures: the list, its options, sorting, the
// students' conditions, the start of placement and help. Drawn like the main
// toolbar's, which spares reading the style's image files at start.
QPixmap MainWindow::overview_toolbar_picture(int index, int size) const {
    // An index other than 1 to 6 returns the picture fully transparent.
    QPixmap picture(size, size);
    picture.fill(Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const double s = size;
    const QColor line(60, 60, 60);
    p.setPen(QPen(line, 1));
    // The circle is inset by half a pixel so that its one-pixel outline stays inside the picture.
    // The lambda leaves the pen off and the brush white, so the marks drawn after it are plain
    // white shapes.
    auto round_mark = [&](const QColor& colour) {
        p.setBrush(colour);
        p.drawEllipse(QRectF(0.5, 0.5, s - 1, s - 1));
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
    };
    switch (index) {
    // The blue brush fills the boxes; the lines beside them use only the pen.
    case 1:  // rows, each with a box before it
        for (const double y : {0.12, 0.42, 0.72}) {
            p.setBrush(QColor(60, 90, 170));
            p.drawRect(QRectF(0.05 * s, y * s, 0.2 * s, 0.2 * s));
            p.drawLine(QPointF(0.4 * s, (y + 0.1) * s), QPointF(0.95 * s, (y + 0.1) * s));
        }
        break;
    case 2:  // a table with a heading row
        p.setBrush(Qt::white);
        p.drawRect(QRectF(0.05 * s, 0.1 * s, 0.9 * s, 0.8 * s));
        p.setBrush(QColor(60, 90, 170));
        p.drawRect(QRectF(0.05 * s, 0.1 * s, 0.9 * s, 0.22 * s));
        for (const double y : {0.5, 0.7}) p.drawLine(QPointF(0.15 * s, y * s), QPointF(0.85 * s, y * s));
        break;
    case 3:  // an arrow down
        round_mark(QColor(40, 140, 60));
        p.drawPolygon(triangle({0.5 * s, 0.8 * s}, {0.22 * s, 0.48 * s}, {0.78 * s, 0.48 * s}));
        p.drawRect(QRectF(0.4 * s, 0.2 * s, 0.2 * s, 0.3 * s));
        break;
    case 4:  // the information mark
        round_mark(QColor(40, 80, 170));
        p.drawEllipse(QRectF(0.42 * s, 0.17 * s, 0.16 * s, 0.16 * s));
        p.drawRect(QRectF(0.42 * s, 0.4 * s, 0.16 * s, 0.42 * s));
        break;
    case 5:  // start
        p.setBrush(QColor(30, 30, 30));
        p.drawPolygon(triangle({0.2 * s, 0.1 * s}, {0.2 * s, 0.9 * s}, {0.85 * s, 0.5 * s}));
        break;
    case 6: {  // help: a question mark, drawn as lines rather than with a font of its own
        round_mark(QColor(40, 80, 170));
        QPainterPath hook;
        hook.moveTo(0.32 * s, 0.38 * s);
        // The arc starts at the left of its rectangle and sweeps 240 degrees clockwise, over the
        // top, to its lower right. The quad curve then bends down to the stem's end at 0.62s.
        // moveTo sits a little below the arc's start, so a short straight piece leads into it.
        hook.arcTo(QRectF(0.32 * s, 0.17 * s, 0.36 * s, 0.3 * s), 180, -240);
        hook.quadTo(0.5 * s, 0.5 * s, 0.5 * s, 0.62 * s);
        // A flat cap keeps the stroke's ends from reaching past the hook's first and last points.
        p.setPen(QPen(Qt::white, std::max(1.0, 0.13 * s), Qt::SolidLine, Qt::FlatCap));
        p.setBrush(Qt::NoBrush);
        p.drawPath(hook);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::white);
        p.drawEllipse(QRectF(0.43 * s, 0.71 * s, 0.14 * s, 0.14 * s));
        break;
    }
    default: break;
    }
    return picture;
}

void MainWindow::connect_toolbar() {
    // After every command the check marks are redrawn, so menu marks follow whatever the command
    // changed.
    hooks.toolbar_action = [this](int index) {
        ::toolbar_action(session_, index);
        show_check_marks();
    };
    // Button indexes start at 1; slot 0 of toolbar_buttons is not used here.
    for (int i = 1; i < toolbar_button_count; ++i) {
        PictureBox* button = toolbar_buttons[i];
        connect(button, &PictureBox::mouse_moved, this, [this, i] {
            // While a button is held, moving over the others draws no hover frame.
            if (toolbar_button_pressed == 0) toolbar_button_hovered(i);
        });
        connect(button, &PictureBox::mouse_pressed, this, [this, i] { toolbar_button_pressed_down(i); });
        // Every mouse button presses a button down; only the left one runs its command.
        connect(button, &PictureBox::mouse_released, this, [this, i, button](QMouseEvent* event) {
            // A command needs a recorded press whose button is still the hovered one. Pressing one
            // button and releasing over another runs nothing.
            const bool pressed = toolbar_button_pressed != 0 && toolbar_hover_index == i;
            clear_toolbar_button_hover();
            // A left release dragged outside the button's own rectangle also runs nothing.
            if (pressed && event->button() == Qt::LeftButton && button->rect().contains(event->position().toPoint()))
                call_hook(hooks.toolbar_action, i);
        });
        connect(button, &PictureBox::double_clicked, this, [this, i](QMouseEvent* event) {
            // A left double click runs the command straight away, without the press state that a
            // release needs.
            if (event->button() == Qt::LeftButton) call_hook(hooks.toolbar_action, i);
        });
    }
    back_memory_timer = new QTimer(this);
    back_memory_timer->setObjectName(QStringLiteral("back_memory_timer"));
    // Every 200 ms watch_back_memory is called with the current view state, for as long as the
    // window lives.
    back_memory_timer->setInterval(200);
    connect(back_memory_timer, &QTimer::timeout, this, [this] { watch_back_memory(session_.view); });
    back_memory_timer->start();
    connect_toolbar_hooks();
}

void MainWindow::toolbar_button_hovered(int index) {
    // Moving within the same button does nothing. Otherwise, the frame of the previous hovered
    // button is cleared, but only when its index is a real button.
    if (toolbar_hover_index == index) return;
    if (toolbar_hover_index > 0 && toolbar_hover_index < toolbar_button_count)
        toolbar_buttons[toolbar_hover_index]->clear();
    draw_button_frame(toolbar_buttons[index], true);
    toolbar_hover_index = static_cast<int16_t>(index);
}

void MainWindow::toolbar_button_pressed_down(int index) {
    if (toolbar_hover_index > 0 && toolbar_hover_index < toolbar_button_count)
        toolbar_buttons[toolbar_hover_index]->clear();
    PictureBox* button = toolbar_buttons[index];
    draw_button_frame(button, false);
    // While held, the button sits 5% of its width right and 5% of its height down from its home
    // position, which is kept in twips.
    button->move(twips_to_pixels(toolbar_home_left[index] + 0.05 * pixels_to_twips(button->width())),
                 twips_to_pixels(toolbar_home_top[index] + 0.05 * pixels_to_twips(button->height())));
    // Any non-zero value counts as a press in the mouse handlers; -1 is what a press records.
    toolbar_button_pressed = -1;
    toolbar_hover_index = static_cast<int16_t>(index);
}

void MainWindow::connect_toolbar_hooks() {
    MainWindowHooks& h = session_.main_window;
    h.set_object_box_text = [this](const QString& text) { object_box->setCurrentText(text); };
    h.show_week_code = [this](int week) { show_week_code(week); };
    h.switch_split_view = [this] { switch_split_view(); };
    h.end_split_view = [this] { end_split_view(); };
    h.show_undo_button = [this](bool shown) {
        // Buttons 16 and 17 are the red and grey turning arrows; exactly one of them shows at a
        // time.
        toolbar_buttons[16]->setVisible(shown);
        toolbar_buttons[17]->setVisible(!shown);
    };
    h.drop_marked_interval = [this] {
        // Both ends go to 0, so start equals end and no interval counts as marked.
        session_.view.marked_interval_start = 0;
        session_.view.marked_interval_end = 0;
        upper_interval_shape->hide();
        lower_interval_shape->hide();
        interval_band->hide();
        clear_interval_boxes();
    };
    h.mark_active_panel = [this] { mark_active_panel(); };
    h.set_up_passive_panel = [this](int last_column, int kind) { set_up_passive_panel(last_column, kind); };
    h.set_panel_caption = [this](int panel, const QString& caption) {
        (panel == 1 ? upper_caption : lower_caption)->setText(caption);
    };
    h.open_cross_timetable = [this](const QString& text, int kind, int day, int target) {
        open_cross_timetable(text, kind, day, target);
    };
}

void MainWindow::switch_split_view() {
    ViewState& view = session_.view;
    // Called while already split, the same command ends the split view, so one button toggles it.
    if (view.split_view_state != 0) {
        end_split_view();
        return;
    }
    // The upper panel gets 49% of the full height, rounded: a full height of 1000 gives 490.
    view.upper_grid_height = static_cast<int32_t>(std::nearbyint(0.49 * view.grid_full_height));
    // The lower panel's day columns and headers copy the upper ones' visibility, text and Tag, so
    // both panels start alike.
    for (int i = 0; i < day_column_count; ++i) {
        lower_columns[i]->setVisible(!upper_columns[i]->isHidden());
        lower_headers[i]->setText(upper_headers[i]->text());
        lower_headers[i]->setVisible(!upper_headers[i]->isHidden());
        lower_headers[i]->Tag = upper_headers[i]->Tag;
    }
    const EntityLists& lists = session_.timetable;
    // Both panels start from the same object and day, taken from the current view and boxes.
    view.upper = {view.view_kind,           view.current_day,   lists.current_class,
                  lists.current_staff,      lists.current_room, view_kind_box->currentText(),
                  object_box->currentText()};
    view.lower = view.upper;
    // State 1 marks the upper panel active; the code elsewhere reads 2 as the lower one.
    view.split_view_state = 1;
    upper_caption->setText(object_box->currentText());
    lower_caption->setText(object_box->currentText());
    upper_caption->show();
    lower_caption->show();
    // Button 6 is the coloured swap picture and 18 its grey twin; the coloured one shows only in
    // the split view.
    toolbar_buttons[6]->show();
    toolbar_buttons[18]->hide();
    mark_active_panel();
    draw_time_ruler();
    display();
}

void MainWindow::end_split_view() {
    ViewState& view = session_.view;
    if (view.split_view_state == 0) return;
    const bool lower_active = view.split_view_state == 2;
    // A marked interval whose shape shows in the inactive panel is dropped.
    if ((!upper_interval_shape->isHidden() && lower_active) || (!lower_interval_shape->isHidden() && !lower_active))
        call_hook(session_.main_window.drop_marked_interval);
    // An interval shown in the active lower panel keeps its vertical extent, moved onto the upper
    // shape, which keeps its own x and width.
    if (!lower_interval_shape->isHidden() && lower_active) {
        upper_interval_shape->setGeometry(upper_interval_shape->x(), lower_interval_shape->y(),
                                          upper_interval_shape->width(), lower_interval_shape->height());
        upper_interval_shape->show();
        lower_interval_shape->hide();
        call_hook(hooks.show_interval_band, -1);
    }
    view.upper_grid_height = view.grid_full_height;
    // The state goes to 0 before apply_view_kind, because that method picks the lower panel while
    // the state is 2. This way the active lower panel's view is applied to the upper, now only,
    // panel.
    if (lower_active) {
        view.split_view_state = 0;
        apply_view_kind();
    }
    view.split_view_state = 0;
    for (int i = 0; i < day_column_count; ++i) {
        lower_columns[i]->hide();
        lower_headers[i]->hide();
    }
    lower_caption->hide();
    upper_caption->hide();
    toolbar_buttons[6]->hide();
    toolbar_buttons[18]->show();
    mark_active_panel();
    draw_time_ruler();
    display();
}
