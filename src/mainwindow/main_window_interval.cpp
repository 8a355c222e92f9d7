/*
 * Marks a time interval over the day columns in one of three ways: by dragging on either panel's
 * time ruler, by typing start and end into the placement run panel, or by nudging with that
 * panel's arrow buttons. All three write marked_interval_start and marked_interval_end in
 * session_.view and end in show_interval_band, which draws the band over the visible columns and
 * writes the times into the boxes. interval_marking.interval_drag remembers between press, move
 * and release which ruler drags: 1 for upper, 2 for lower, 0 for none. interval_text_guard keeps
 * the boxes' change handler from reading back quiet writes. The same panel starts the automatic
 * class cross placement run and can cancel it.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_mouse.h"
#include "mainwindow/main_window_stacking.h"

#include "model/time_of_day.h"
#include "overview/overview_list.h"
#include "overview/placement_run_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <chrono>

namespace {

// How long a run may search before it lets pending events run.
constexpr qint64 event_interval_ms = 5;

}  // namespace

void MainWindow::connect_interval() {
    // Seeded from the clock, so placement runs in different sessions draw different random
    // numbers.
    placement_generator.seed(static_cast<std::mt19937::result_type>(
        std::chrono::system_clock::now().time_since_epoch().count()));
    for (const bool lower : {false, true}) {
        PictureBox* ruler = lower ? lower_time_ruler : upper_time_ruler;
        ruler->setMouseTracking(true);
        // Each ruler reports its pointer's y in twips; the captured flag tells which ruler it was.
        connect(ruler, &PictureBox::mouse_pressed, this, [this, lower](QMouseEvent* e) { ruler_pressed(lower, twips_y(e)); });
        connect(ruler, &PictureBox::mouse_moved, this, [this, lower](QMouseEvent* e) { ruler_moved(lower, twips_y(e)); });
        connect(ruler, &PictureBox::mouse_released, this, [this, lower](QMouseEvent*) { ruler_released(lower); });
    }
    // Other code can show the band through this hook, passing nonzero for a quiet update.
    hooks.show_interval_band = [this](int quiet) { show_interval_band(quiet != 0); };

    PlacementRunPanel* panel = placement_run_panel;
    connect(panel->interval_start_edit, &QLineEdit::textChanged, this, [this] { interval_typed(); });
    connect(panel->interval_end_edit, &QLineEdit::textChanged, this, [this] { interval_typed(); });
    const std::pair<QPushButton*, IntervalArrow> arrows[] = {
        {panel->start_earlier_button, IntervalArrow::start_earlier},
        {panel->start_later_button, IntervalArrow::start_later},
        {panel->move_earlier_button, IntervalArrow::move_earlier},
        {panel->move_later_button, IntervalArrow::move_later},
        {panel->end_earlier_button, IntervalArrow::end_earlier},
        {panel->end_later_button, IntervalArrow::end_later},
    };
    for (const auto& [button, arrow] : arrows)
        connect(button, &QPushButton::clicked, this, [this, arrow] { interval_arrow(arrow); });
    connect(panel->lay_out_button, &QPushButton::clicked, this, [this] { lay_out_class_cross(); });
    connect(panel->cancel_run_button, &QPushButton::clicked, this,
            [this] { class_cross_run.stop_requested = true; });
    connect(run_panel_help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("5.6 Automatisk utläggning"),
                                             QStringLiteral("5.7 Automatisk"), 1);
    });
    session_.main_window.clear_run_status = [panel] { panel->run_status_label->clear(); };
}

void MainWindow::ruler_pressed(bool lower, double y) {
    ViewState& view = session_.view;
    // Marking works only while the ruler's panel shows a cross timetable. On the upper ruler it
    // also needs week_cross_layout other than 1, the layout in which show_interval_band clears any
    // mark.
    const bool marks = lower ? view.lower.view_kind == view_cross
                             : view.upper.view_kind == view_cross && view.week_cross_layout != 1;
    if (!marks) return;
    interval_marking.interval_drag = lower ? 2 : 1;
    upper_interval_shape->hide();
    lower_interval_shape->hide();
    interval_band->hide();
    (lower ? interval_marking.interval_anchor_lower : interval_marking.interval_anchor_upper) = static_cast<float>(y);
    const double height = pixels_to_twips((lower ? lower_time_ruler : upper_time_ruler)->height());
    // The press starts an empty interval at the pressed time; it gets a length only once the
    // pointer moves.
    view.marked_interval_start = view.marked_interval_end = interval_time_at(session_.settings, y, height);
}

void MainWindow::ruler_moved(bool lower, double y) {
    // Any move over a ruler hides both time lines; the rest happens only while this same ruler is
    // dragging.
    upper_time_line->hide();
    lower_time_line->hide();
    if (interval_marking.interval_drag != (lower ? 2 : 1)) return;
    QFrame* shape = lower ? lower_interval_shape : upper_interval_shape;
    const double anchor = lower ? interval_marking.interval_anchor_lower : interval_marking.interval_anchor_upper;
    const IntervalDragShape drag = interval_drag_shape(
        session_.settings, anchor, y, pixels_to_twips((lower ? lower_time_ruler : upper_time_ruler)->height()));
    shape->setGeometry(shape->x(), twips_to_pixels(drag.top), shape->width(), twips_to_pixels(drag.height));
    session_.view.marked_interval_start = drag.limits.start;
    session_.view.marked_interval_end = drag.limits.end;
    shape->show();
}

void MainWindow::ruler_released(bool lower) {
    if (interval_marking.interval_drag != (lower ? 2 : 1)) return;
    ViewState& view = session_.view;
    // The dragged interval is adjusted by interval_after_release, then shown quietly so the
    // written times do not come back through interval_typed.
    const IntervalLimits kept = interval_after_release({view.marked_interval_start, view.marked_interval_end});
    view.marked_interval_start = kept.start;
    view.marked_interval_end = kept.end;
    show_interval_band(true);
    interval_marking.interval_drag = 0;
    // A mark on the passive panel's ruler makes that panel the active one.
    if (view.split_view_state == (lower ? 1 : 2)) {
        // The passive panel's kind, day and class, staff and room become the whole view state
        // before the split state is flipped.
        const ViewSelection selection = lower ? view.lower : view.upper;
        view.view_kind = selection.view_kind;
        view.current_day = selection.day;
        session_.timetable.current_class = selection.class_;
        session_.timetable.current_staff = selection.staff;
        session_.timetable.current_room = selection.room;
        view.split_view_state = lower ? 2 : 1;
        // The flag stands only around the box changes; the overview list is rebuilt once at the
        // end either way.
        session_.suppress_overview_refresh = true;
        // When the kind text already matches, apply_view_kind is called directly; otherwise the
        // box change reaches it through the box's handler.
        if (view.view_kind_text == selection.kind_text)
            apply_view_kind();
        else
            view_kind_box->setCurrentText(selection.kind_text);
        object_box->setCurrentText(selection.object_text);
        session_.suppress_overview_refresh = false;
        mark_active_panel();
    }
    rebuild_overview_list(session_);
}

void MainWindow::interval_typed() {
    // Writes made by a quiet show_interval_band and by clear_interval_boxes are ignored here.
    if (interval_marking.interval_text_guard) return;
    PlacementRunPanel* panel = placement_run_panel;
    const std::optional<IntervalLimits> typed = typed_interval(
        session_.dialogs, session_.settings, panel->interval_start_edit->text(), panel->interval_end_edit->text());
    // Nothing changes unless typed_interval gets an interval from both texts.
    if (!typed) return;
    ViewState& view = session_.view;
    view.marked_interval_start = typed->start;
    view.marked_interval_end = typed->end;
    // The upper shape is used when it is shown, or when neither is shown and the window is unsplit
    // or has its upper panel active; otherwise the lower one is used.
    const bool upper =
        !upper_interval_shape->isHidden() || (lower_interval_shape->isHidden() && view.split_view_state < 2);
    QFrame* shape = upper ? upper_interval_shape : lower_interval_shape;
    const IntervalShapeGeometry g = interval_shape_geometry(
        session_.settings, view, pixels_to_twips((upper ? upper_time_ruler : lower_time_ruler)->height()));
    shape->setGeometry(shape->x(), twips_to_pixels(g.top), shape->width(), twips_to_pixels(g.height));
    shape->show();
    show_interval_band(true);
}

void MainWindow::interval_arrow(IntervalArrow arrow) {
    ViewState& view = session_.view;
    // An empty interval is not nudged.
    if (view.marked_interval_start == view.marked_interval_end) return;
    const IntervalLimits moved =
        nudge_interval(session_.settings, {view.marked_interval_start, view.marked_interval_end}, arrow);
    view.marked_interval_start = moved.start;
    view.marked_interval_end = moved.end;
    // Not quiet, so the written times go back through interval_typed, which moves the ruler's
    // shape to the nudged interval.
    show_interval_band(false);
}

void MainWindow::show_interval_band(bool quiet) {
    ViewState& view = session_.view;
    // With week_cross_layout 1 no interval can be marked: every mark is hidden and the interval
    // emptied.
    if (view.week_cross_layout == 1) {
        upper_interval_shape->hide();
        lower_interval_shape->hide();
        interval_band->hide();
        view.marked_interval_start = 0;
        view.marked_interval_end = 0;
        return;
    }
    show_list_options();
    const bool none = view.marked_interval_start == view.marked_interval_end;
    if (none) {
        upper_interval_shape->hide();
        lower_interval_shape->hide();
        interval_band->hide();
    }
    const bool upper = !upper_interval_shape->isHidden();
    if (upper || !lower_interval_shape->isHidden()) {
        const auto& columns = upper ? upper_columns : lower_columns;
        const QFrame* shape = upper ? upper_interval_shape : lower_interval_shape;
        int k = 0;
        while (k < day_column_count && !columns[k]->isHidden()) ++k;
        if (k > 0) {
            // The band runs from the first column's left edge to the last visible column's left
            // edge, and its height is the ruler shape's. Five columns at x 100, 200 up to 500 give
            // x 100 and width 400.
            interval_band->setGeometry(columns[0]->x(), shape->y() + columns[0]->y(),
                                       columns[k - 1]->x() - columns[0]->x(), shape->height());
            interval_band->show();
        } else {
            interval_band->hide();
        }
    }
    lower_interval_band();

    // Both texts are taken first: unless quiet, writing the start box already
    // reads the interval back from both boxes.
    const QString start = none ? QString() : format_time_of_day(static_cast<int>(view.marked_interval_start));
    const QString end = none ? QString() : format_time_of_day(static_cast<int>(view.marked_interval_end));
    PlacementRunPanel* panel = placement_run_panel;
    interval_marking.interval_text_guard = quiet;
    panel->interval_start_edit->setText(start);
    panel->interval_end_edit->setText(end);
    interval_marking.interval_text_guard = false;
}

void MainWindow::clear_interval_boxes() {
    // May be called before the placement run panel exists, in which case there is nothing to
    // clear.
    if (!placement_run_panel) return;
    interval_marking.interval_text_guard = true;
    placement_run_panel->interval_start_edit->clear();
    placement_run_panel->interval_end_edit->clear();
    interval_marking.interval_text_guard = false;
}

void MainWindow::lower_interval_band() {
    // The band goes first in the list handed to lower_in_turn, followed by every upper and lower
    // column from the last index down.
    std::vector<QWidget*> in_turn{interval_band};
    for (int i = day_column_count - 1; i >= 0; --i) {
        in_turn.push_back(upper_columns[i]);
        in_turn.push_back(lower_columns[i]);
    }
    lower_in_turn(in_turn);
}

void MainWindow::lay_out_class_cross() {
    PlacementRunPanel* panel = placement_run_panel;
    ClassCrossRunControls controls;
    // The run starts from the active panel's first header: the lower one in split state 2, the
    // upper one otherwise.
    controls.first_header_tag = (session_.view.split_view_state == 2 ? lower_headers : upper_headers)[0]->Tag;
    controls.build_on = panel->build_on_check->isChecked();
    controls.generator = &placement_generator;
    controls.show_status = [panel](const QString& text) { panel->show_status(text); };
    controls.enable_cancel = [panel](bool enabled) { panel->cancel_run_button->setEnabled(enabled); };
    QElapsedTimer since_events;
    since_events.start();
    // The run calls this to ask whether to stop. It lets pending events run at most every
    // event_interval_ms, so the cancel button can be pressed mid-search. since_events is captured
    // by reference, so controls must not be kept past this call.
    controls.cancelled = [this, &since_events] {
        if (since_events.elapsed() >= event_interval_ms) {
            QCoreApplication::processEvents();
            since_events.restart();
        }
        return class_cross_run.stop_requested;
    };
    ::lay_out_class_cross(session_, class_cross_run, controls);
}
