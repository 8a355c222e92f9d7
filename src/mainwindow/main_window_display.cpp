/*
 * Turns computed drawings into widget state for the timetable grid, in two passes that share one
 * pattern. display() stores the active panel's selection, snapshots widget geometry as
 * DisplayInput, and lets compute_grid_drawing build a GridDrawing, which show_drawing, show_panel
 * and show_lesson_labels apply. show_pickup_display does the same with pickup_input,
 * compute_pickup_display and apply_pickup_display, recolouring columns and labels for a picked-up
 * lesson and restacking them. The computations work in twips and the widgets in pixels, so every
 * value converts at this boundary. apply_pickup_display also records in lower_red_ which lower
 * columns were marked red, for the drop code to read.
 */
#include "mainwindow/description.h"
#include "mainwindow/main_window.h"
#include "mainwindow/main_window_stacking.h"
#include "platform/controls_window.h"

#include <QComboBox>
#include <QPlainTextEdit>
#include <vector>

namespace {

// Sets a widget's background only when it changes: a new palette costs more than the comparison.
void set_colour(QWidget* widget, const QColor& colour) {
    // A widget that does not yet fill its background is always given the palette, even when the
    // stored colour already matches.
    if (!widget->autoFillBackground() || widget->palette().color(QPalette::Window) != colour)
        set_back_colour(widget, colour);
}

void show_line(QFrame* line, const FixedTimeLine& l) {
    const int x = twips_to_pixels(l.x1);
    // The width is kept at least one pixel, so a line whose ends round to the same pixel still
    // shows; the height is always one pixel.
    line->setGeometry(x, twips_to_pixels(l.y), std::max(1, twips_to_pixels(l.x2) - x), 1);
    line->show();
}

}  // namespace

// Reads the grid's current widget state back into twips, so the drawing is computed from what the
// screen shows.
DisplayInput MainWindow::display_input() const {
    DisplayInput input;
    for (int i = 0; i < day_column_count; ++i) {
        input.upper.visible[i] = !upper_columns[i]->isHidden();
        input.upper.header_tags[i] = upper_headers[i]->Tag;
        input.upper.header_captions[i] = upper_headers[i]->text();
        input.lower.visible[i] = !lower_columns[i]->isHidden();
        input.lower.header_tags[i] = lower_headers[i]->Tag;
        input.lower.header_captions[i] = lower_headers[i]->text();
    }
    // Column 0 stands for its whole panel: its top and height are taken as those of every day
    // column.
    input.upper.top = pixels_to_twips(upper_columns[0]->y());
    input.upper.height = pixels_to_twips(upper_columns[0]->height());
    input.lower.top = pixels_to_twips(lower_columns[0]->y());
    input.lower.height = pixels_to_twips(lower_columns[0]->height());
    input.hide_unchecked_subjects = session_.view.hide_unchecked_subjects;
    input.all_weeks_overview = session_.view.week_overview_in_split_view;
    return input;
}

void MainWindow::display() {
    // The grid and the described lesson both read the group lists: a malformed
    // one is reported once for the whole redraw.
    const GroupListReport::Command command(session_.group_lists);
    ViewState& view = session_.view;
    const EntityLists& lists = session_.timetable;
    time_range_marker->hide();

    // The active panel takes the current selection; the other keeps its own.
    ViewSelection& selection = view.split_view_state == 2 ? view.lower : view.upper;
    // The selection is stored before compute_grid_drawing runs, so the drawing reads the updated
    // view.
    selection = {view.view_kind,           view.current_day,   lists.current_class,
                 lists.current_staff,      lists.current_room, view_kind_box->currentText(),
                 object_box->currentText()};
    (view.split_view_state == 2 ? lower_caption : upper_caption)->setText(object_box->currentText());

    // display_input is taken before show_drawing moves any widget, so the computation sees the
    // previous layout.
    show_drawing(compute_grid_drawing(session_, display_input()));
    // Every change redraws the grid: the described lesson may have changed too.
    const DescriptionUpdate update = refresh_lesson_description(session_, description_box->toPlainText());
    if (update.changed) show_description_text(update.text);
}

void MainWindow::show_drawing(const GridDrawing& drawing) {
    added_students_label->setText(drawing.added_students_label);
    group_lists_label->setText(drawing.group_lists_label);
    // With fixed_times_on at 1, the old fixed-time lines are hidden before the panels show the
    // ones in this drawing.
    if (session_.settings.fixed_times_on == 1) hide_fixed_time_lines();
    show_panel(Panel::Upper, drawing.upper);
    if (drawing.interval_cleared) {
        upper_interval_shape->hide();
        lower_interval_shape->hide();
        interval_band->hide();
    }
    if (session_.settings.weekly_mode == 1) {
        set_upper_day_headers();
        set_lower_day_headers();
    }
    // Captions longer than four characters are left aligned; shorter ones are centred.
    upper_caption->setAlignment(upper_caption->text().size() > 4 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    call_hook(hooks.draw_miniature_timetables, session_.current_lesson);
    show_lesson_labels(drawing.labels);
    // With no lessons drawn, the restacking, the lower panel and lowering the interval band are
    // all skipped.
    if (!drawing.lessons_drawn) return;

    // The day columns go behind everything with the interval band, below.
    std::vector<QWidget*> in_turn;
    // Labels are raised one after another in the order stacking_order returns their indices.
    for (int i : stacking_order(drawing.labels)) in_turn.push_back(lesson_label(i));
    raise_in_turn(in_turn);

    // The all-weeks strip takes the place of the lower panel; the lower panel is drawn only when
    // the strip is not.
    if (drawing.all_weeks_strip) {
        call_hook(hooks.draw_all_weeks_strip);
    } else {
        strip_frame->hide();
        strip_picture->hide();
        if (drawing.lower_drawn) {
            show_panel(Panel::Lower, drawing.lower);
            if (session_.settings.weekly_mode == 1) set_lower_day_headers();
            lower_caption->setAlignment(lower_caption->text().size() > 4 ? Qt::AlignLeft | Qt::AlignVCenter
                                                                         : Qt::AlignCenter);
        }
    }
    // Lowered after the labels are raised, so the interval band ends up behind them again.
    lower_interval_band();
}

void MainWindow::show_panel(Panel panel, const PanelDrawing& drawing) {
    auto& columns = panel == Panel::Upper ? upper_columns : lower_columns;
    auto& headers = panel == Panel::Upper ? upper_headers : lower_headers;
    auto& lines = panel == Panel::Upper ? upper_fixed_lines : lower_fixed_lines;
    const QColor pale_yellow(255, 255, 224);
    for (int i = 0; i < day_column_count; ++i) {
        // Columns take the full converted rectangle; headers keep their own y and height and
        // follow only the column's x and width.
        const QRect rect = twips_to_pixels(drawing.columns[i]);
        columns[i]->setGeometry(rect);
        set_colour(columns[i], pale_yellow);
        set_text(columns[i], drawing.column_captions[i]);
        headers[i]->setGeometry(rect.x(), headers[i]->y(), rect.width(), headers[i]->height());
        headers[i]->setAlignment(drawing.header_left_aligned[i] ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignCenter);
    }
    // With no lines in the drawing, the fixed-time line widgets are not even created.
    if (drawing.lines.empty()) return;
    create_fixed_time_lines();
    // Drawing line k goes to widget k + 1, so widget 0 is not filled here, and lines beyond
    // fixed_line_count are dropped.
    for (std::size_t k = 0; k < drawing.lines.size() && k < fixed_line_count; ++k)
        show_line(lines[k + 1], drawing.lines[k]);
}

void MainWindow::show_lesson_labels(const std::vector<LessonLabel>& labels) {
    // Labels beyond lesson_label_count are dropped from the drawing.
    const std::size_t count = std::min<std::size_t>(labels.size(), lesson_label_count);
    for (std::size_t i = 0; i < count; ++i) {
        const LessonLabel& l = labels[i];
        TaggedLabel* label = lesson_label(static_cast<int>(i));
        label->Tag = l.Tag;
        // Qt breaks a label's lines at LF alone.
        set_text(label, QString(l.caption).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        set_colour(label, colour_from_value(l.colour));
        label->setGeometry(twips_to_pixels(l.rect));
        label->show();
    }
    // Every remaining widget from count onward is put out of use; for example, 5 drawn labels
    // leave widgets 5 and up emptied.
    for (std::size_t i = count; i < lesson_labels.size(); ++i) set_out_of_use(lesson_labels[i]);
}

// A label out of use stays shown with no height rather than hidden: showing a
// hidden label while the pointer is over the window asks the X server where
// the pointer is, a round trip for each label that a drawing shows again.
void MainWindow::set_out_of_use(TaggedLabel* label) {
    // Hidden labels are left as they are; shown ones keep their width and lose only their height.
    if (!label->isHidden()) label->resize(label->width(), 0);
}

// Unlike display_input, isVisible is used here, which is also false when a parent is hidden.
PickupInput MainWindow::pickup_input() {
    PickupInput input;
    const auto panel = [](const auto& columns, const auto& headers) {
        PickupPanel p;
        for (int i = 0; i < day_column_count; ++i) {
            p.visible[i] = columns[i]->isVisible();
            p.header_tags[i] = headers[i]->Tag;
            const QRect r = columns[i]->geometry();
            p.columns[i] = {pixels_to_twips(r.x()), pixels_to_twips(r.y()), pixels_to_twips(r.width()),
                            pixels_to_twips(r.height())};
        }
        return p;
    };
    input.upper = panel(upper_columns, upper_headers);
    input.lower = panel(lower_columns, lower_headers);
    // Only the first labels_in_use labels report their lessons.
    for (int i = 0; i < session_.view.labels_in_use; ++i)
        input.label_lessons.push_back(tagged_lesson(lesson_label(i)->Tag));
    input.resize_active = drag_.resize_active;
    input.description = description_box->toPlainText();
    return input;
}

void MainWindow::show_pickup_display(int lesson) {
    apply_pickup_display(compute_pickup_display(session_, pickup_memory_, pickup_input(), lesson));
    // The recent-label list is refreshed after the pickup colours are applied.
    refresh_recent_labels();
}

void MainWindow::apply_pickup_display(const PickupDisplay& d) {
    // Cleared on every call, marked or not, so a later drop never reads red columns from an
    // earlier pickup.
    lower_red_ = {};
    // An unmarked pickup changes nothing else on screen.
    if (!d.marked) return;
    if (d.staff_panels) {
        upper_staff_box->show();
        staff_panel_heading->setText(d.staff_heading);
        staff_panel_heading->show();
        if (d.lower_staff_panel) lower_staff_box->show();
    }
    for (int i = 0; i < day_column_count; ++i) {
        // A colour value of 0 leaves that column's current background.
        if (d.upper_colours[i] != 0) set_colour(upper_columns[i], colour_from_value(d.upper_colours[i]));
        if (d.lower_colours[i] != 0) set_colour(lower_columns[i], colour_from_value(d.lower_colours[i]));
        // Remembers which lower columns are red, for drop_on_day_column's column_red flag.
        lower_red_[i] = d.lower_colours[i] == pickup_red;
    }
    for (const PoolLabel& red : d.red_labels) {
        TaggedLabel* label = lesson_label(red.index);
        label->Tag = red.label.Tag;
        set_text(label, QString(red.label.caption).replace(QLatin1String("\r\n"), QLatin1String("\n")));
        set_colour(label, colour_from_value(red.label.colour));
        label->setGeometry(twips_to_pixels(red.label.rect));
        label->show();
    }
    // The description box is overwritten only when the pickup reports an overflow.
    if (d.overflow > 0) description_box->setPlainText(d.description);
    for (int i : d.white_labels) set_colour(lesson_label(i), colour_from_value(pickup_white));
    // Restacking order matters: all labels in use are raised, the sent_back ones are lowered, then
    // the day columns go below all of them.
    for (int i = 0; i < session_.view.labels_in_use; ++i) lesson_label(i)->raise();
    for (int i : d.sent_back) lesson_label(i)->lower();
    // The lower columns are lowered only while split_view_state is 1 or 2.
    const bool split = session_.view.split_view_state == 1 || session_.view.split_view_state == 2;
    for (int i = 0; i < day_column_count; ++i) upper_columns[i]->lower();
    if (split)
        for (int i = 0; i < day_column_count; ++i) lower_columns[i]->lower();
    lower_interval_band();
    // The resize marker is raised last so the restacking does not bury it.
    if (resize_marker->isVisible()) resize_marker->raise();
}
