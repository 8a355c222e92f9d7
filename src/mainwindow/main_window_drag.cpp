/*
 * Handles pointer work on lesson labels: press, move and release, plus the drag outline, the time
 * rulers and the staff occupancy panels. A press becomes a LabelPress, and press_lesson_label
 * decides between a context menu, a drag or a resize. For a drag or resize, the press point and
 * label rectangle are recorded in drag_press_at_ and drag_label_rect_. Later moves either feed
 * drag_over, which draws the outline, ruler and occupancy for the target found under the pointer,
 * or grow the resize marker. A release ends a length change, treats a short move as a stray drop,
 * or routes the drop by target; cancel_drag and drop_grid_mouse_work reset this shared state.
 */
#include "grid_editing/drop.h"
#include "grid_editing/drop_routing.h"
#include "grid_editing/lesson_context_menu.h"
#include "grid_editing/staff_occupancy.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_mouse.h"
#include "model/fixed_tables.h"
#include "model/lesson_table.h"
#include "overview/overview_list.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScopeGuard>

void MainWindow::connect_pickup_display() {
    // Installs the session hook, so session code can ask for a pickup display by lesson number.
    session_.main_window.show_pickup_display = [this](int lesson) { show_pickup_display(lesson); };
}

void MainWindow::lesson_label_double_clicked(int index) {
    // A label whose tag yields a lesson of 0 or less opens no editor.
    if (const int lesson = tagged_lesson(lesson_labels[index]->Tag); lesson > 0) edit_lesson_of_label(session_, lesson);
}

void MainWindow::hide_staff_panels() {
    upper_staff_box->hide();
    lower_staff_box->hide();
    staff_panel_heading->hide();
}

void MainWindow::lesson_label_pressed(int index, QMouseEvent* event) {
    TaggedLabel* label = lesson_labels[index];
    // The press y and the label height are converted to twips for press_lesson_label.
    const LabelPress press{.lesson = tagged_lesson(label->Tag),
                           .right_button = event->button() == Qt::RightButton,
                           .ctrl_only = event->modifiers() == Qt::ControlModifier,
                           .y = static_cast<float>(twips_y(event)),
                           .label_height = static_cast<float>(pixels_to_twips(label->height())),
                           .labels_in_use = session_.view.labels_in_use};
    // A label with no lesson is ignored before any drag state is touched.
    if (press.lesson == 0) return;
    const PressResult result = press_lesson_label(session_, drag_, press);
    if (result.outcome == PressOutcome::context_menu)
        show_lesson_context_menu(session_, press.lesson, event->globalPosition().toPoint(), this);
    // A context menu or any other outcome stops here; only a drag or a resize continues.
    if (result.outcome != PressOutcome::drag && result.outcome != PressOutcome::resize) return;
    // dragging_ stays false during a resize, which is tracked by drag_.resize_active instead.
    dragging_ = result.outcome == PressOutcome::drag;
    drag_press_at_ = event->globalPosition().toPoint();
    drag_label_rect_ = label->geometry();
    // A positive copy is a lesson to carry as a separate label in place of the pressed one.
    if (result.copy > 0) take_copy_label(result.copy, label);
    if (drag_.resize_active) {
        // The marker starts as tall as the press point's y inside the label, in pixels.
        resize_marker->setGeometry(label->x(), label->y(), label->width(), static_cast<int>(event->position().y()));
        resize_marker->show();
        resize_marker->raise();
    }
    // keep_current_lesson is 1 only while the view switch, the view match and the miniature hook
    // run.
    session_.view.keep_current_lesson = 1;
    switch_to_cross_view(session_.current_lesson);
    if (session_.view.match_panels) {
        const int day = session_.timetable.lesson_table[press.lesson][col_day];
        // A tag containing 'U' marks a label of the lower panel, as in every other tag test in
        // this file.
        apply_view_match(match_views_to_lesson(session_, session_.current_lesson, day, label->Tag.contains(u'U')));
    }
    call_hook(hooks.draw_miniature_timetables, session_.current_lesson);
    session_.view.keep_current_lesson = 0;
    // Both staff boxes are cleared and the occupancy day reset before the pickup display may show
    // them again.
    upper_staff_box->clear();
    lower_staff_box->clear();
    session_.view.occupancy_panel_day = 0;
    show_pickup_display(session_.current_lesson);
}

void MainWindow::switch_to_cross_view(int lesson) {
    // The view switches only when cross_of_dragged is set and the current view kind is not
    // view_student.
    if (!session_.view.cross_of_dragged || session_.view.view_kind == view_student) return;
    if (cross_panel_is_passive(session_)) {
        // suppress_overview_refresh is true only while the toolbar hook runs.
        session_.suppress_overview_refresh = true;
        call_hook(hooks.toolbar_action, 6);
        session_.suppress_overview_refresh = false;
    }
    view_kind_box->setCurrentText(cross_view_text_for_lesson(session_.timetable, lesson));
}

void MainWindow::take_copy_label(int copy, const TaggedLabel* pressed) {
    ViewState& v = session_.view;
    // With no free label, no copy label is made and the outline keeps the pressed label's
    // rectangle.
    if (v.labels_in_use >= lesson_label_count) return;
    const LessonRow& row = session_.timetable.lesson_table[copy];
    const int column_width = (v.split_view_state == 2 ? lower_columns[0] : upper_columns[0])->width();
    // The post-increment both claims the next free label and counts it as in use.
    TaggedLabel* label = lesson_label(v.labels_in_use++);
    // The copy label stays hidden; only its geometry is used, as the drag outline's rectangle.
    label->hide();
    label->Tag = QString::number(copy);
    // The width is the column width times a fraction chosen by the last decimal digit of the group
    // code. The height is length / 5 slot heights, so a length of 10 gives two slot heights.
    label->setGeometry(pressed->x(), pressed->y(),
                       static_cast<int>(column_width * fixed_tables().group_part_widths[row[col_group_code] % 10]),
                       twips_to_pixels(row[col_length] / 5.0 * v.slot_height));
    drag_label_rect_ = label->geometry();
}

void MainWindow::lesson_label_moved(int index, QMouseEvent* event) {
    // While dragging, every move goes to drag_over alone.
    if (dragging_) {
        drag_over(event->globalPosition().toPoint());
        return;
    }
    TaggedLabel* label = lesson_labels[index];
    show_time_line(label->Tag.contains(u'U'), event->globalPosition().toPoint());
    if (drag_.resize_active) {
        const double y = twips_y(event);
        const QRect column = label->Tag.contains(u'U') ? lower_columns[0]->geometry() : upper_columns[0]->geometry();
        // bottom is the twips distance from the label's top to the bottom of its panel's first
        // column. For example, a label at y 100 in a column ending at 400 allows y values up to
        // 300 pixels' worth.
        const double bottom = pixels_to_twips(column.y() + column.height() - label->y());
        // The length follows the pointer only while it lies below the label's top and above the
        // column's bottom.
        if (y > 0 && y < bottom) {
            resize_marker->resize(resize_marker->width(), static_cast<int>(event->position().y()));
            follow_length_change(session_, drag_, static_cast<float>(y));
            call_hook(session_.main_window.show_lesson_description, int{drag_.resize_lesson});
        }
    }
    // After a resize step, the label's own lesson is described last, so its description is the one
    // left showing.
    if (const int lesson = tagged_lesson(label->Tag); lesson > 0)
        call_hook(session_.main_window.show_lesson_description, lesson);
}

void MainWindow::cancel_drag() {
    // A resize puts back the length saved in undo_before_length; a plain drag just ends; with
    // neither active, nothing happens.
    if (drag_.resize_active) {
        Timetable& t = session_.timetable;
        t.lesson_table[drag_.resize_lesson][col_length] = t.undo_before_length;
        drag_.resize_active = false;
        resize_marker->hide();
    } else if (!dragging_) {
        return;
    }
    dragging_ = false;
    if (drag_outline_) drag_outline_->hide();
    // Both cancelled cases end through stray_drop.
    stray_drop();
}

// Resets every pointer state at once: the drag, the resize marker, column mouse mode, marking,
// range marker and staff panels.
void MainWindow::drop_grid_mouse_work() {
    dragging_ = false;
    drag_ = {};
    if (drag_outline_) drag_outline_->hide();
    resize_marker->hide();
    session_.view.day_column_mouse_mode = 0;
    marking_ = {};
    time_range_marker->hide();
    hide_staff_panels();
}

// Reports a drag or resize whose release was never seen. The event must be on a widget of this
// window and be either a new left press or a mouse event with no button held.
bool MainWindow::lost_drag_release(const QObject* watched, const QMouseEvent* event) const {
    if (!dragging_ && !drag_.resize_active) return false;
    if (!watched->isWidgetType() || static_cast<const QWidget*>(watched)->window() != this) return false;
    return event->type() == QEvent::MouseButtonPress ? event->button() == Qt::LeftButton
                                                     : event->buttons() == Qt::NoButton;
}

void MainWindow::lesson_label_released(int, QMouseEvent* event) {
    // The outline is hidden for every release, drag or not.
    if (drag_outline_) drag_outline_->hide();
    if (drag_.resize_active) {
        resize_marker->hide();
        end_length_change(session_, drag_);
    } else if (dragging_) {
        dragging_ = false;
        // A click moves nothing, also when the press switched the view and
        // another control now lies under the pointer. A click on the overview
        // list is the list's own drop, which keeps the list as it stands.
        const QPoint at = event->globalPosition().toPoint();
        const QPoint moved = at - drag_press_at_;
        // A move shorter than the start-drag distance counts as a click; for example, a move of
        // (3, 4) has a Manhattan length of 7.
        if (moved.manhattanLength() < QApplication::startDragDistance() &&
            drop_target_at(at).first.route != DropRoute::overview_list)
            stray_drop();
        else
            drop_dragged_lesson(event->globalPosition());
    }
    hide_staff_panels();
}

// Walks up from the widget under the pointer toward the window and returns the first one whose
// object name routes. Otherwise it returns an empty target and the widget under the pointer, which
// may be null.
std::pair<DropTarget, QWidget*> MainWindow::drop_target_at(QPoint global) const {
    QWidget* over = QApplication::widgetAt(global);
    for (QWidget* w = over; w && w != this; w = w->parentWidget())
        if (const DropTarget target = route_drop(w->objectName()); target.route != DropRoute::none) return {target, w};
    return {DropTarget{}, over};
}

void MainWindow::drag_over(QPoint global) {
    move_drag_outline(global);
    const auto [target, over] = drop_target_at(global);
    const ViewState& v = session_.view;
    switch (target.route) {
    case DropRoute::upper_column:
    case DropRoute::lower_column: {
        const bool lower = target.route == DropRoute::lower_column;
        const ViewSelection& panel = lower ? v.lower : v.upper;
        show_time_line(lower, global);
        // In a cross view the panel's own day is used; otherwise the 0-based column index gives
        // the 1-based day.
        show_staff_occupancy(lower, panel.view_kind == view_cross ? panel.day : target.index + 1);
        break;
    }
    case DropRoute::lesson_label: {
        const TaggedLabel* label = lesson_labels[target.index];
        const bool lower = label->Tag.contains(u'U');
        const ViewSelection& panel = lower ? v.lower : v.upper;
        show_time_line(lower, global);
        show_staff_occupancy(lower, panel.view_kind == view_cross
                                        ? panel.day
                                        : session_.timetable.lesson_table[tagged_lesson(label->Tag)][col_day]);
        break;
    }
    case DropRoute::none:
        // Bare background counts only when the widget under the pointer is the client itself.
        if (over == client) drag_over_background();
        break;
    default: break;
    }
}

void MainWindow::show_time_line(bool lower, QPoint global) {
    QFrame* line = lower ? lower_time_line : upper_time_line;
    // The ruler's scale starts at the top of the grid's day columns.
    const int y = global.y() - (lower ? lower_columns[0] : upper_columns[0])->mapToGlobal(QPoint(0, 0)).y();
    line->move(line->x(), y);
    line->show();
    (lower ? upper_time_line : lower_time_line)->hide();
}

void MainWindow::move_drag_outline(QPoint global) {
    // The outline is created once, as a child of the client, and reused for every later drag.
    if (!drag_outline_) {
        drag_outline_ = new QFrame(client);
        drag_outline_->setObjectName(QStringLiteral("drag_outline"));
        drag_outline_->setFrameShape(QFrame::Box);
        drag_outline_->setLineWidth(2);
        // The release looks for the control under the pointer, never the outline.
        drag_outline_->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    // The outline is the label rectangle shifted by how far the pointer moved since the press. For
    // example, a press at (100, 200) and a pointer at (130, 190) shift it by (30, -10).
    drag_outline_->setGeometry(drag_label_rect_.translated(global - drag_press_at_));
    drag_outline_->show();
    drag_outline_->raise();
}

void MainWindow::drop_dragged_lesson(QPointF global) {
    // However the drop ends, a block copied with Ctrl and left unplaced goes.
    const auto settle = qScopeGuard([this] {
        if (!remove_unplaced_dragged_block(session_, drag_)) return;
        display();
        rebuild_overview_list(session_);
    });
    const QPoint at = global.toPoint();
    const auto [target, over] = drop_target_at(at);
    if (target.route == DropRoute::none) {
        stray_drop();
        return;
    }
    // y is taken in the target widget's own coordinates and converted to twips.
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
        if (session_.view.match_panels) apply_view_match(match);
        break;
    }
    case DropRoute::lesson_label:
        drop_on_lesson_label(session_, drag_, tagged_lesson(lesson_labels[target.index]->Tag), y);
        break;
    case DropRoute::overview_list: drop_on_overview_list(session_, drag_); break;
    case DropRoute::cancel: cancel_drop(session_); break;
    case DropRoute::none: break;
    }
}

void MainWindow::show_staff_occupancy(bool lower, int day) {
    PictureBox* box = lower ? lower_staff_box : upper_staff_box;
    // A hidden box is not computed or drawn.
    if (!box->isVisible()) return;
    const StaffOccupancy d = compute_staff_occupancy(session_, day, pixels_to_twips(box->width()),
                                                     pixels_to_twips(box->height()));
    // When compute_staff_occupancy reports no redraw, the existing picture stays.
    if (!d.redraw) return;
    box->clear();
    const QColor black(Qt::black);
    for (const OccupancyBox& b : d.boxes) {
        const TwipsRect& r = b.rect;
        box->fill_box(r.left, r.top, r.right(), r.bottom(),
                      QColor(b.colour & 0xff, (b.colour >> 8) & 0xff, (b.colour >> 16) & 0xff));
        // Four black edges outline each filled box.
        box->draw_line(r.left, r.top, r.right(), r.top, black);
        box->draw_line(r.right(), r.top, r.right(), r.bottom(), black);
        box->draw_line(r.left, r.bottom(), r.right(), r.bottom(), black);
        box->draw_line(r.left, r.top, r.left, r.bottom(), black);
    }
    const double height = pixels_to_twips(box->height());
    // Column lines run the full box height and band lines the full box width.
    for (double x : d.column_lines) box->draw_line(x, 0, x, height, black);
    for (double y : d.band_lines) box->draw_line(0, y, pixels_to_twips(box->width()), y, black);
}
