#include "grid_editing/drop.h"
#include "grid_editing/drop_routing.h"
#include "grid_editing/lesson_context_menu.h"
#include "grid_editing/staff_occupancy.h"
#include "mainwindow/main_window.h"
#include "model/lesson_table.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>

namespace {

// The lesson a label shows: the number at the start of its Tag ("12U" in the lower grid).
int tagged_lesson(const QString& tag) {
    qsizetype digits = 0;
    while (digits < tag.size() && tag.at(digits).isDigit()) ++digits;
    return tag.left(digits).toInt();
}

double twips_y(const QMouseEvent* event) { return pixels_to_twips(static_cast<int>(event->position().y())); }

}  // namespace

void Form1::connect_lesson_labels() {
    for (int i = 0; i < lesson_label_count; ++i) {
        connect(Label1[i], &TaggedLabel::mouse_pressed, this, [this, i](QMouseEvent* e) { lesson_label_pressed(i, e); });
        connect(Label1[i], &TaggedLabel::mouse_moved, this, [this, i](QMouseEvent* e) { lesson_label_moved(i, e); });
        connect(Label1[i], &TaggedLabel::mouse_released, this,
                [this, i](QMouseEvent* e) { lesson_label_released(i, e); });
        connect(Label1[i], &TaggedLabel::double_clicked, this, [this, i] {
            if (const int lesson = tagged_lesson(Label1[i]->Tag); lesson > 0) edit_lesson_of_label(session_, lesson);
        });
    }
}

void Form1::hide_staff_panels() {
    Picture2->hide();
    Picture4->hide();
    Label7->hide();
}

void Form1::lesson_label_pressed(int index, QMouseEvent* event) {
    TaggedLabel* label = Label1[index];
    const LabelPress press{.lesson = tagged_lesson(label->Tag),
                           .right_button = event->button() == Qt::RightButton,
                           .ctrl_only = event->modifiers() == Qt::ControlModifier,
                           .y = static_cast<float>(twips_y(event)),
                           .label_height = static_cast<float>(pixels_to_twips(label->height())),
                           .labels_in_use = session_.view.labels_in_use};
    if (press.lesson == 0) return;
    const PressResult result = press_lesson_label(session_, drag_, press);
    if (result.outcome == PressOutcome::context_menu)
        show_lesson_context_menu(session_, press.lesson, event->globalPosition().toPoint(), this);
    if (result.outcome != PressOutcome::drag && result.outcome != PressOutcome::resize) return;
    dragging_ = result.outcome == PressOutcome::drag;
    if (drag_.resize_active) {
        Shape2->setGeometry(label->x(), label->y(), label->width(), static_cast<int>(event->position().y()));
        Shape2->show();
        Shape2->raise();
    }
    session_.view.keep_current_lesson = 1;
    if (Lektioner_matcha->isChecked()) {
        const int day = session_.timetable.lesson_table[press.lesson][col_day];
        apply_view_match(match_views_to_lesson(session_, session_.current_lesson, day, label->Tag.contains(u'U')));
    }
    call_hook(hooks.draw_miniature_timetables, session_.current_lesson);
    session_.view.keep_current_lesson = 0;
    Picture2->clear();
    Picture4->clear();
    session_.view.occupancy_panel_day = 0;
    show_pickup_display(session_.current_lesson);
}

void Form1::lesson_label_moved(int index, QMouseEvent* event) {
    if (dragging_) show_staff_occupancy(event->globalPosition());
    if (!drag_.resize_active) return;
    const double y = twips_y(event);
    const QRect column = Label1[index]->Tag.contains(u'U') ? Label8[0]->geometry() : Label2[0]->geometry();
    const double bottom = pixels_to_twips(column.y() + column.height() - Label1[index]->y());
    if (y <= 0 || y >= bottom) return;
    Shape2->resize(Shape2->width(), static_cast<int>(event->position().y()));
    follow_length_change(session_, drag_, static_cast<float>(y));
}

void Form1::lesson_label_released(int, QMouseEvent* event) {
    if (drag_.resize_active) {
        Shape2->hide();
        end_length_change(session_, drag_);
    } else if (dragging_) {
        dragging_ = false;
        drop_dragged_lesson(event->globalPosition());
    }
    hide_staff_panels();
}

void Form1::drop_dragged_lesson(QPointF global) {
    const QPoint at = global.toPoint();
    DropTarget target;
    QWidget* over = QApplication::widgetAt(at);
    for (QWidget* w = over; w && target.route == DropRoute::none && w != this; w = w->parentWidget())
        if ((target = route_drop(w->objectName())).route != DropRoute::none) over = w;
    if (target.route == DropRoute::none) {
        if (over == client) stray_drop();
        return;
    }
    const float y = static_cast<float>(pixels_to_twips(over->mapFromGlobal(at).y()));
    hide_staff_panels();
    switch (target.route) {
    case DropRoute::upper_column:
    case DropRoute::lower_column: {
        const bool lower = target.route == DropRoute::lower_column;
        const ViewMatch match = drop_on_day_column(session_, drag_,
                           {.lower_grid = lower,
                            .column = target.index,
                            .y = y,
                            .column_height = static_cast<float>(pixels_to_twips(over->height())),
                            .column_red = lower && lower_red_[target.index]});
        if (Lektioner_matcha->isChecked()) apply_view_match(match);
        break;
    }
    case DropRoute::lesson_label:
        drop_on_lesson_label(session_, drag_, tagged_lesson(Label1[target.index]->Tag), y);
        break;
    case DropRoute::overview_list: drop_on_overview_list(session_, drag_); break;
    case DropRoute::cancel: cancel_drop(session_); break;
    case DropRoute::none: break;
    }
}

void Form1::show_staff_occupancy(QPointF global) {
    const QPoint at = global.toPoint();
    DropTarget target;
    for (QWidget* w = QApplication::widgetAt(at); w && target.route == DropRoute::none && w != this;
         w = w->parentWidget())
        target = route_drop(w->objectName());
    const ViewState& v = session_.view;
    bool lower = target.route == DropRoute::lower_column;
    int day = 0;
    if (target.route == DropRoute::upper_column || target.route == DropRoute::lower_column) {
        day = target.index + 1;
    } else if (target.route == DropRoute::lesson_label) {
        lower = Label1[target.index]->Tag.contains(u'U');
        day = session_.timetable.lesson_table[tagged_lesson(Label1[target.index]->Tag)][col_day];
    } else {
        return;
    }
    const ViewSelection& panel = lower ? v.lower : v.upper;
    if (panel.view_kind == view_cross) day = panel.day;
    PictureBox* box = lower ? Picture4 : Picture2;
    if (!box->isVisible()) return;
    const StaffOccupancy d = compute_staff_occupancy(session_, day, pixels_to_twips(box->width()),
                                                     pixels_to_twips(box->height()));
    if (!d.redraw) return;
    box->clear();
    const QColor black(Qt::black);
    for (const OccupancyBox& b : d.boxes) {
        const TwipsRect& r = b.rect;
        box->fill_box(r.left, r.top, r.right(), r.bottom(),
                      QColor(b.colour & 0xff, (b.colour >> 8) & 0xff, (b.colour >> 16) & 0xff));
        box->draw_line(r.left, r.top, r.right(), r.top, black);
        box->draw_line(r.right(), r.top, r.right(), r.bottom(), black);
        box->draw_line(r.left, r.bottom(), r.right(), r.bottom(), black);
        box->draw_line(r.left, r.top, r.left, r.bottom(), black);
    }
    const double height = pixels_to_twips(box->height());
    for (double x : d.column_lines) box->draw_line(x, 0, x, height, black);
    for (double y : d.band_lines) box->draw_line(0, y, pixels_to_twips(box->width()), y, black);
}
