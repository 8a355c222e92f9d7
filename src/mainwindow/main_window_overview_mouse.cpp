/*
 * Routes mouse input on the overview list, and changes in its two combo boxes, into the window's
 * lesson handling. An event filter on the list's viewport first hands a press or double click to
 * the table itself, then reads the row the table made current and acts on that row's lesson. A
 * press on an unplaced lesson (day 0) starts a drag. While dragging_ is set, the same filter sends
 * moves to drag_over and the release to lesson_label_released. Row changes reported by the
 * selection model go through overview_row_changed, which ignores them while the list is being
 * filled or while the logic is selecting a row.
 */
#include "grid_editing/lesson_context_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/overview_area.h"
#include "model/fixed_tables.h"
#include "overview/list_controls.h"
#include "overview/listed_lesson.h"
#include "overview/overview_list.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QItemSelectionModel>
#include <QLabel>
#include <QMouseEvent>
#include <QScopedValueRollback>
#include <QTableView>
#include <QTimer>
#include <functional>
#include <memory>

namespace {

// Hands the mouse events of the list's viewport to the window; an event the
// handler takes (true) goes no further.
class MouseEventFilter : public QObject {
public:
    // The filter is a child of the object passed as parent, the viewport below, so it is destroyed
    // with that viewport.
    MouseEventFilter(QObject* parent, std::function<bool(QEvent*)> handler)
        : QObject(parent), handler_(std::move(handler)) {}

protected:
    // Returning true stops the event before the watched object gets it. The watched object itself
    // is not consulted.
    bool eventFilter(QObject*, QEvent* event) override { return handler_(event); }

private:
    std::function<bool(QEvent*)> handler_;
};

// Runs the box's handler on a change of its text and on a choice from its
// list that leaves the text as it was, never twice for one choice: Qt
// reports a choice that changes the text as a change first.
void connect_change_and_click(QObject* context, QComboBox* box, const std::function<void()>& handler) {
    // The shared pointer keeps the flag alive for both lambdas after this function returns. It
    // records that a text change has already run the handler for a choice that Qt is still
    // reporting.
    auto changed = std::make_shared<bool>(false);
    QObject::connect(box, &QComboBox::currentTextChanged, context, [context, changed, handler] {
        *changed = true;
        // The flag is cleared on the next pass of the event loop. Without that, a typed change
        // that no activated signal follows would leave it set and swallow the next choice that
        // keeps the same text.
        QTimer::singleShot(0, context, [changed] { *changed = false; });
        handler();
    });
    QObject::connect(box, &QComboBox::activated, context, [changed, handler] {
        // Choosing another entry runs the handler on the text change and sets the flag, so the
        // activated signal that follows only resets it. Choosing the entry already shown sends
        // activated alone, with the flag false, so the handler runs there.
        const bool handled = *changed;
        *changed = false;
        if (!handled) handler();
    });
}

}  // namespace

void MainWindow::connect_overview_work() {
    connect_overview_list();
    connect_overview_toolbar();
    connect_splitters();
    // The boxes read their widget pointers here, so those widgets must already exist.
    connect_change_and_click(this, list_kind_box, [this] { list_kind_box_changed(); });
    connect_change_and_click(this, subject_box, [this] { subject_box_edited(); });
}

void MainWindow::connect_overview_list() {
    QWidget* viewport = overview_grid->viewport();
    // Mouse tracking delivers moves with no button held, so the hover left on a toolbar button is
    // cleared as the pointer crosses the list.
    viewport->setMouseTracking(true);
    // The list handles a press or double click itself first, so that the
    // current row is the one under the pointer when the window reads it.
    auto forwarding = std::make_shared<bool>(false);
    auto forward = [viewport, forwarding](QEvent* event) {
        // The flag stays true only while the event is re-sent; the rollback restores it when the
        // lambda returns.
        const QScopedValueRollback guard(*forwarding, true);
        QCoreApplication::sendEvent(viewport, event);
    };
    viewport->installEventFilter(new MouseEventFilter(viewport, [this, forwarding, forward](QEvent* event) {
        // A re-sent event passes straight through to the view's own handling.
        if (*forwarding) return false;
        switch (event->type()) {
        // A press or double click below the rows chooses no lesson: the
        // current row would still name an earlier one.
        case QEvent::MouseButtonPress: {
            forward(event);
            const auto* mouse = static_cast<QMouseEvent*>(event);
            // The table has already moved its current index to the pressed row, so
            // overview_list_pressed reads currentIndex. Returning true keeps the table from seeing
            // the event a second time.
            if (overview_grid->indexAt(mouse->position().toPoint()).isValid()) overview_list_pressed(mouse);
            return true;
        }
        case QEvent::MouseButtonDblClick:
            forward(event);
            if (overview_grid->indexAt(static_cast<QMouseEvent*>(event)->position().toPoint()).isValid())
                overview_list_double_clicked();
            return true;
        case QEvent::MouseMove:
            if (dragging_) {
                // Global coordinates let the drag follow the pointer outside the list.
                drag_over(static_cast<QMouseEvent*>(event)->globalPosition().toPoint());
                return true;
            }
            if (overview_toolbar_hover_index != 0) clear_overview_button_hover();
            return false;
        case QEvent::MouseButtonRelease:
            // A release outside a drag is left to the view.
            if (!dragging_) return false;
            forward(event);
            // The drag ends as it does on a released lesson label.
            lesson_label_released(0, static_cast<QMouseEvent*>(event));
            return true;
        default: return false;
        }
    }));
    connect(overview_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& current) { overview_row_changed(current.row()); });
}

// The current row comes from the table, not from the event position, so the forwarded press must
// run before this.
void MainWindow::overview_list_pressed(const QMouseEvent* event) {
    OverviewList& list = session_.overview_list;
    const int row = overview_grid->currentIndex().row();
    // Rejects an empty list and a current row outside it, for example -1 when no row is current.
    if (list.rows.empty() || row < 0 || row >= static_cast<int>(list.rows.size())) return;
    const int lesson = list.rows[row].lesson;
    list.overview_clicked_row = static_cast<int16_t>(row);
    show_lesson_description(lesson);
    // Lesson 0 has a description but nothing further to select.
    if (lesson == 0) return;

    Timetable& t = session_.timetable;
    const LessonRow& r = t.lesson_table[lesson];
    session_.current_lesson = static_cast<int16_t>(lesson);
    // The lesson's length, day and start are noted for undo before anything can move it.
    t.undo_before_length = r[col_length];
    t.undo_before_day = r[col_day];
    t.undo_before_start = r[col_start];
    const QPoint global = event->globalPosition().toPoint();
    if (event->button() == Qt::RightButton) {
        show_lesson_context_menu(session_, lesson, global, this);
        return;
    }

    // Refreshes of the overview are held off while the window switches to the lesson's cross view,
    // so the list is not rebuilt under the row just pressed.
    session_.suppress_overview_refresh = true;
    call_hook(hooks.draw_miniature_timetables, lesson);
    session_.view.keep_current_lesson = 1;
    switch_to_cross_view(lesson);
    session_.view.keep_current_lesson = 0;
    // The switch to a cross timetable ends the suppression of its own.
    session_.suppress_overview_refresh = true;
    follow_listed_lesson(session_, lesson);
    session_.suppress_overview_refresh = false;

    // A lesson that has a day is placed, so it is only added to the recent lists. Only an unplaced
    // lesson is dragged out of the list.
    if (r[col_day] != 0) {
        update_recent_lists(lesson);
        return;
    }
    // The press point is mapped from the viewport to the grid, because start_list_drag adds the
    // grid's and the panel's own offsets.
    start_list_drag(lesson, overview_grid->viewport()->mapTo(overview_grid, event->position().toPoint()), global);
}

// Sizes a pool label as the lesson would be drawn in a timetable column. The width is the active
// panel's first column (the lower panel when split_view_state is 2) times a part width chosen by
// the last digit of the group code. The height is the lesson's length in fifths of a slot.
void MainWindow::start_list_drag(int lesson, QPoint at, QPoint global) {
    ViewState& v = session_.view;
    const LessonRow& r = session_.timetable.lesson_table[lesson];
    session_.current_lesson = static_cast<int16_t>(lesson);
    const double column_width = (v.split_view_state == 2 ? lower_columns[0] : upper_columns[0])->width();
    const int width = static_cast<int>(column_width * fixed_tables().group_part_widths[r[col_group_code] % 10]);
    // For example, a length of 10 with a slot_height of 300 twips gives 600 twips.
    const float height = r[col_length] / 5.0f * v.slot_height;
    const int height_pixels = twips_to_pixels(height);
    // The pointer sits a tenth of the width and height inside the label's top-left corner. A
    // 200-pixel-wide label starts 20 pixels left of the pointer.
    const QRect rect(overview_panel->x() + overview_grid->x() + at.x() - width / 10,
                     overview_panel->y() + at.y() - height_pixels / 10, width, height_pixels);
    // With every label of the pool in use the drag goes on without one.
    if (v.labels_in_use < lesson_label_count) {
        // The label is taken from the pool and kept hidden here.
        TaggedLabel* label = lesson_label(v.labels_in_use++);
        label->hide();
        label->Tag = QString::number(lesson);
        label->setGeometry(rect);
    }
    drag_.dragged_lesson = static_cast<int16_t>(lesson);
    // In twips, a tenth of the height, matching the vertical offset of the rectangle above.
    drag_.grab_offset = height / 10;
    upper_staff_box->clear();
    lower_staff_box->clear();
    v.occupancy_panel_day = 0;
    show_pickup_display(lesson);
    // From here on, the viewport filter sends moves to drag_over and the release to
    // lesson_label_released.
    dragging_ = true;
    drag_press_at_ = global;
    drag_label_rect_ = rect;
}

void MainWindow::overview_list_double_clicked() {
    const OverviewList& list = session_.overview_list;
    const int row = overview_grid->currentIndex().row();
    if (list.rows.empty() || row < 0 || row >= static_cast<int>(list.rows.size())) return;
    // The panel counts as folded when the splitter's top lies past 80% of its height. In a
    // 5000-twip panel, a top of 4200 is past 4000, so it is folded.
    const bool folded = layout_.panels_splitter.top > 0.8 * layout_.overview_panel.height;
    listed_lesson_double_clicked(session_, list.rows[row].lesson, folded);
}

void MainWindow::overview_row_changed(int row) {
    const OverviewList& list = session_.overview_list;
    // Row changes made while show_overview_list fills the list, or while the logic selects a row,
    // echo the code and are not a user's choice.
    if (filling_overview_list_ || list.overview_selecting) return;
    if (list.rows.empty() || row < 0 || row >= static_cast<int>(list.rows.size())) return;
    const int lesson = list.rows[row].lesson;
    session_.current_lesson = static_cast<int16_t>(lesson);
    session_.suppress_overview_refresh = true;
    follow_listed_lesson(session_, lesson);
    session_.suppress_overview_refresh = false;
    show_lesson_description(lesson);
}

void MainWindow::list_kind_box_changed() {
    const QString text = list_kind_box->currentText();
    // The comparison ignores case. The heading is kept only for the unplaced list.
    if (text.toUpper() != list_unplaced.toUpper()) overview_heading->clear();
    // The area is laid out again only when fold_option_area reports a change.
    if (list_kind_folds_option_area(text) && fold_option_area(layout_, session_.view.option_panel))
        apply_overview_area();
    list_kind_changed(session_);
}

void MainWindow::subject_box_edited() {
    const std::optional<QString> shown = subject_box_changed(session_, subject_box->currentText());
    // No text back, or the text already shown, leaves the box as it is.
    if (!shown || *shown == subject_box->currentText()) return;
    // The blocker keeps setCurrentText from raising currentTextChanged, which would run this
    // handler again.
    const QSignalBlocker blocker(subject_box);
    subject_box->setCurrentText(*shown);
}
