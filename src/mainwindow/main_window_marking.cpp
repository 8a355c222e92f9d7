/*
 * Wires the day columns of both grids to mouse handlers that mark a time range. A press starts a
 * marking through press_day_column. A move either extends the marking or reports the free gap
 * under the pointer. A release hands the marked range to the marking menu. The press state lives
 * in marking_ between calls, so moves and releases rely on a press having filled it. place_marker
 * turns the marking's twip offsets into pixel geometry for the marker over the pressed column.
 */
#include "grid_editing/marking_menu.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_mouse.h"

#include <QMouseEvent>
#include <QPlainTextEdit>
#include <cmath>
#include <vector>

namespace {

// Converts a pixel distance to twips rounded to a whole number, so label edges reach
// hover_free_gap as whole twips.
double whole_twips(int pixels) { return std::nearbyint(pixels_to_twips(pixels)); }

}  // namespace

void MainWindow::connect_day_columns() {
    // Both grids get the same three handlers; each lambda captures its grid and column, so one
    // member function serves every column.
    for (bool lower : {false, true}) {
        auto& columns = lower ? lower_columns : upper_columns;
        for (int i = 0; i < day_column_count; ++i) {
            // Qt only delivers move events with no button held when tracking is on, and the hover
            // gap text in day_column_moved needs those events.
            columns[i]->setMouseTracking(true);
            connect(columns[i], &TaggedLabel::mouse_pressed, this,
                    [this, lower, i](QMouseEvent* e) { day_column_pressed(lower, i, e); });
            connect(columns[i], &TaggedLabel::mouse_moved, this,
                    [this, lower, i](QMouseEvent* e) { day_column_moved(lower, i, e); });
            connect(columns[i], &TaggedLabel::mouse_released, this,
                    [this, lower, i](QMouseEvent* e) { day_column_released(lower, i, e); });
        }
    }
}

void MainWindow::day_column_pressed(bool lower_grid, int index, QMouseEvent* event) {
    // Column height is read from column 0 of the grid, so every column in a grid is taken to be
    // that tall.
    const DayColumnPress press{
        .lower_grid = lower_grid,
        .column = index,
        .y = twips_y(event),
        .column_height = pixels_to_twips((lower_grid ? lower_columns : upper_columns)[0]->height()),
        .header_tag = (lower_grid ? lower_headers : upper_headers)[index]->Tag,
        .right_button = event->button() == Qt::RightButton};
    const DayColumnPressResult result = press_day_column(session_, marking_, press);
    // An ignored press leaves the description box and the marker as they were.
    if (result.ignored) return;
    description_box->setPlainText(result.text);
    place_marker();
    // Shows the lesson left in marking_.drawn_lesson by press_day_column.
    if (result.pickup_display) show_pickup_display(marking_.drawn_lesson);
}

void MainWindow::day_column_moved(bool lower_grid, int index, QMouseEvent* event) {
    // The pointer's own grid gets the time line at its height, and the other grid's line moves to
    // y -1, just off its top edge.
    const int y_pixels = static_cast<int>(event->position().y());
    QFrame* own_line = lower_grid ? lower_time_line : upper_time_line;
    QFrame* other_line = lower_grid ? upper_time_line : lower_time_line;
    own_line->move(own_line->x(), y_pixels);
    other_line->move(other_line->x(), -1);
    // While the right button is held, only the time lines follow the pointer.
    if (event->buttons() & Qt::RightButton) return;
    const double y = twips_y(event);
    // In a nonzero day_column_mouse_mode, a move extends the marking to y and redraws the marker
    // instead of describing a gap.
    if (session_.view.day_column_mouse_mode != 0) {
        description_box->setPlainText(extend_marking(session_, marking_, y));
        place_marker();
        return;
    }
    // With week_cross_layout 1, hovering produces no gap text.
    if (session_.view.week_cross_layout == 1) return;
    const TaggedLabel* column = (lower_grid ? lower_columns : upper_columns)[index];
    std::vector<LabelSpan> labels;
    // Collects the vertical spans, in twips from the column top, of the visible labels on this
    // grid that stand in this column. The count scanned is capped by both labels_in_use and
    // lesson_label_count.
    for (int k = 0; k < session_.view.labels_in_use && k < lesson_label_count; ++k) {
        const TaggedLabel* label = lesson_label(k);
        // A 'U' in the tag marks a lower-grid label, so labels from the other grid are skipped.
        if (!label->isVisible() || label->Tag.contains(u'U') != lower_grid) continue;
        // Only the left edge is tested: for a column spanning x 100 to 199, a label at x 100
        // counts and one at x 200 does not.
        if (label->x() < column->x() || label->x() >= column->x() + column->width()) continue;
        const double top = whole_twips(label->y() - column->y());
        labels.push_back({top, whole_twips(label->y() + label->height() - column->y())});
    }
    description_box->setPlainText(hover_free_gap(session_, marking_, labels, y, pixels_to_twips(column->height())));
}

// Grid and column are unused; the release works on what the press stored in marking_.
void MainWindow::day_column_released(bool, int, QMouseEvent* event) {
    hide_staff_panels();
    const QPoint at = event->globalPosition().toPoint();
    // The lambda opens the marking menu at the release point in screen coordinates;
    // release_day_column decides whether to call it.
    release_day_column(session_, marking_,
                       [this, at](const MarkedRange& range) { show_marking_menu(session_, range, at, this); });
    // If the release cleared the marking, the marker is hidden.
    if (!marking_.marker_visible) time_range_marker->hide();
}

void MainWindow::place_marker() {
    if (!marking_.marker_visible) {
        time_range_marker->hide();
        return;
    }
    const TaggedLabel* column = (marking_.lower_grid ? lower_columns : upper_columns)[marking_.pressed_column];
    const double width = session_.view.layout_width;
    // The marker is inset by layout_width/1000 twips on each side, so its width loses
    // layout_width/500. For example, a layout_width of 10000 gives a 10-twip inset each side and a
    // width 20 twips narrower.
    time_range_marker->setGeometry(
        column->x() + twips_to_pixels(width / 1000), column->y() + twips_to_pixels(marking_.marker_top),
        column->width() - twips_to_pixels(width / 500), twips_to_pixels(marking_.marker_height));
    time_range_marker->show();
    // raise keeps the marker in front of sibling widgets drawn over the column.
    time_range_marker->raise();
}
