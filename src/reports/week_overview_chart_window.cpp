/*
 * A non-modal tool dialog that shows the week overview chart. It places its buttons, check boxes,
 * zoom bar, week bar and three fixed pane sets (frame, chart area, year label, row scroll bar) in
 * twips, and all chart data lives in the session's shared WeekOverviewState. Each activation sets
 * visibility from the settings, chooses the week range, resets the scroll bars and draws. Every
 * redraw goes through draw_week_overview, which calls the model's drawing and then show_drawing to
 * lay out and paint the panes. While bars are being configured, scroll_setup_active keeps their
 * change signals from redrawing. Mouse presses, moves and releases on the chart areas are
 * converted to twips and passed to the drag functions.
 */
#include "reports/week_overview_chart_window.h"

#include "grid/picture_box_panel.h"
#include "platform/twips.h"
#include "reports/week_overview_print.h"
#include "session/session.h"

#include <QCheckBox>
#include <QFrame>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>
#include <exception>

namespace {

constexpr double window_width = 13020;
constexpr double window_design_height = 14745;

QFont arial_8() { return QFont(QStringLiteral("Arial"), 8); }

// A picture box's drawing over its background, as printing takes it.
OverviewPicture picture_of(const PictureBox* box, const QColor& background) {
    QImage image(box->size().expandedTo(QSize(1, 1)), QImage::Format_RGB32);
    image.fill(background);
    QPainter painter(&image);
    if (!box->image().isNull()) painter.drawImage(0, 0, box->image());
    painter.end();
    return {image, QSizeF(pixels_to_twips(box->width()), pixels_to_twips(box->height()))};
}

}  // namespace

WeekOverviewChartWindow::WeekOverviewChartWindow(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("WeekOverviewChartWindow"));
    setWindowTitle(QStringLiteral("Översikter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips_to_pixels(window_width), twips_to_pixels(window_design_height));
    // Panes 1 and 2 differ slightly from the default geometry; layout and mouse code read
    // geometry_ by pane position.
    geometry_[1].chart_left = 1005;
    geometry_[2].chart_top = 225;
    create_buttons();
    create_panes();
    // The pane and row heights are fixed here on the first opening and reused afterwards.
    load_week_overview(session_);
    // Other code can request a redraw through this callback. The destructor clears it, because the
    // window deletes itself on close and the callback captures this.
    session_.overview_chart.update_week_overview_chart = [this] { update_week_overview_chart(); };
}

WeekOverviewChartWindow::~WeekOverviewChartWindow() { session_.overview_chart.update_week_overview_chart = nullptr; }

void WeekOverviewChartWindow::create_buttons() {
    button_frame = place_in_twips(new QFrame(this), QStringLiteral("button_frame"), 15, -15, 510, 4050);
    const auto button = [this](const QString& name, const char* caption, const char* tip, double top) {
        auto* b = place_in_twips(new QPushButton(QString::fromUtf8(caption), button_frame), name, 75, top, 345, 240);
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    // The tooltips are the Swedish action names of the short captions.
    update_button = button(QStringLiteral("update_button"), "U", "Uppdatera", 225);
    unplaced_button =
        button(QStringLiteral("unplaced_button"), "EU", "Visa ej utlagda lektioner (ej i zoom-lägen)", 570);
    print_button = button(QStringLiteral("print_button"), "S", "Skriv ut", 915);
    help_button = button(QStringLiteral("help_button"), "?", "Hjälp", 1260);
    connect(update_button, &QPushButton::clicked, this, &WeekOverviewChartWindow::update_week_overview_chart);
    connect(unplaced_button, &QPushButton::clicked, this, &WeekOverviewChartWindow::show_unplaced_lessons);
    connect(print_button, &QPushButton::clicked, this, &WeekOverviewChartWindow::print_chart);
    connect(help_button, &QPushButton::clicked, this, &WeekOverviewChartWindow::show_help);

    // The boxes are indexed by OverviewKind, so box k matches kind k.
    const char* captions[] = {"K", "P", "S"};
    const char* tips[] = {"Visa klasser", "Visa personal", "Visa salar/resurser"};
    const double tops[] = {1575, 1890, 2265};
    for (int k = 0; k < 3; ++k) {
        kind_boxes[k] = place_in_twips(new QCheckBox(QString::fromUtf8(captions[k]), button_frame),
                                       QStringLiteral("kind_box_%1").arg(k), 60, tops[k], 450, 300);
        kind_boxes[k]->setToolTip(QString::fromUtf8(tips[k]));
        connect(kind_boxes[k], &QCheckBox::clicked, this, &WeekOverviewChartWindow::pane_box_clicked);
    }
    // By default only classes are shown.
    kind_boxes[overview_classes]->setChecked(true);

    zoom_scroll_bar = place_in_twips(new QScrollBar(Qt::Vertical, button_frame), QStringLiteral("zoom_scroll_bar"), 105,
                                     2655, 270, 900);
    // The range 1..5 matches the values that overview_zoom_weeks maps to 52..1 weeks.
    zoom_scroll_bar->setRange(1, 5);
    zoom_scroll_bar->setPageStep(1);
    zoom_scroll_bar->setValue(1);
    connect(zoom_scroll_bar, &QScrollBar::valueChanged, this, &WeekOverviewChartWindow::zoom_changed);
    zoom_label = place_in_twips(new QLabel(QStringLiteral("zoom 52"), button_frame), QStringLiteral("zoom_label"), 45,
                                3615, 435, 375);
    zoom_label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    zoom_label->setWordWrap(true);

    weeks_scroll_bar =
        place_in_twips(new QScrollBar(Qt::Horizontal, this), QStringLiteral("weeks_scroll_bar"), 1560, 0, 11175, 240);
    // This range is a placeholder until set_week_scroll_bar sets it from the chosen range.
    weeks_scroll_bar->setRange(1, 1000);
    weeks_scroll_bar->setPageStep(100);
    weeks_scroll_bar->setValue(1);
    connect(weeks_scroll_bar, &QScrollBar::valueChanged, this, &WeekOverviewChartWindow::week_scroll_changed);
}

void WeekOverviewChartWindow::create_panes() {
    const double frame_tops[] = {240, 5055, 9885};
    const double frame_heights[] = {4740, 4770, 4770};
    const double bar_tops[] = {480, 5280, 10095};
    QFont year_font(QStringLiteral("MS Sans Serif"));
    year_font.setPointSizeF(8.25);
    year_font.setBold(true);
    for (int p = 0; p < 3; ++p) {
        const OverviewPaneGeometry& g = geometry_[p];
        pane_frames[p] = place_in_twips(new PictureBox(this), QStringLiteral("pane_frame_%1").arg(p), 555,
                                        frame_tops[p], g.frame_width, frame_heights[p]);
        pane_frames[p]->setFont(arial_8());
        chart_areas[p] = place_in_twips(new PictureBox(pane_frames[p]), QStringLiteral("chart_area_%1").arg(p),
                                        g.chart_left, g.chart_top, g.chart_width, overview_chart_design_height);
        chart_areas[p]->set_back_colour(QColor(255, 255, 224));
        year_labels[p] =
            place_in_twips(new QLabel(pane_frames[p]), QStringLiteral("year_label_%1").arg(p), 255, 15, 570, 210);
        year_labels[p]->setFont(year_font);
        year_labels[p]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        year_labels[p]->setAttribute(Qt::WA_TranslucentBackground);
        pane_scroll_bars[p] =
            place_in_twips(new QScrollBar(Qt::Vertical, this), QStringLiteral("pane_scroll_bar_%1").arg(p), 12765,
                           bar_tops[p], 255, overview_chart_design_height);
        connect(pane_scroll_bars[p], &QScrollBar::valueChanged, this, &WeekOverviewChartWindow::pane_scroll_changed);
        // The model works in twips, so mouse positions are scaled before use.
        const auto to_twips = [](QMouseEvent* e) {
            return QPointF(e->position().x(), e->position().y()) * twips_per_pixel;
        };
        // A press passes its pane position and both coordinates; moves and releases pass only x,
        // because a drag changes only the horizontal extent.
        connect(chart_areas[p], &PictureBox::mouse_pressed, this, [this, p, to_twips](QMouseEvent* e) {
            const QPointF at = to_twips(e);
            chart_pressed(p, at.x(), at.y());
        });
        connect(chart_areas[p], &PictureBox::mouse_moved, this,
                [this, to_twips](QMouseEvent* e) { chart_moved(to_twips(e).x()); });
        connect(chart_areas[p], &PictureBox::mouse_released, this,
                [this, to_twips](QMouseEvent* e) { chart_released(to_twips(e).x()); });
    }
    // The outline is a child of pane 0's chart area, so its twips place is relative to that area.
    // It ignores the mouse so that moves still reach the chart.
    drag_outline = new QFrame(chart_areas[0]);
    drag_outline->setObjectName(QStringLiteral("drag_outline"));
    drag_outline->setStyleSheet(
        QStringLiteral("QFrame#drag_outline { border: 1px dotted black; background: transparent; }"));
    drag_outline->setAttribute(Qt::WA_TransparentForMouseEvents);
    drag_outline->hide();
}

OverviewTicks WeekOverviewChartWindow::ticks() const {
    return {kind_boxes[overview_classes]->isChecked(), kind_boxes[overview_staff]->isChecked(),
            kind_boxes[overview_rooms]->isChecked()};
}

double WeekOverviewChartWindow::chart_width() const { return pixels_to_twips(chart_areas[0]->width()); }

void WeekOverviewChartWindow::activation() {
    const Settings& s = session_.settings;
    // In staff-only mode the classes pane is hidden and staff is ticked instead.
    if (s.staff_only_mode == 1) {
        kind_boxes[overview_classes]->setChecked(false);
        kind_boxes[overview_classes]->hide();
        kind_boxes[overview_staff]->setChecked(true);
    } else {
        kind_boxes[overview_classes]->show();
    }
    const bool weekly = s.weekly_mode != 0;
    zoom_scroll_bar->setVisible(weekly);
    zoom_label->setVisible(weekly);
    weeks_scroll_bar->setVisible(weekly);
    // The range must be chosen before the week bar is set, because the bar is derived from it.
    choose_week_overview_range(session_);
    if (weekly) set_week_scroll_bar();
    set_pane_scroll_bars();
    // Zooming last applies the zoom bar's current value to the new range and draws.
    zoom_changed();
}

void WeekOverviewChartWindow::update_week_overview_chart() { draw_week_overview(); }

void WeekOverviewChartWindow::zoom_changed() {
    // Outside weekly scheduling the zoom bar is hidden, so the rows stay as
    // choose_week_overview_range left them.
    if (!zoom_scroll_bar->isHidden()) {
        zoom_week_overview(session_.week_overview, zoom_scroll_bar->value());
        zoom_label->setText(QStringLiteral("zoom %1").arg(session_.week_overview.zoom_weeks));
    }
    set_week_scroll_bar();
    draw_week_overview();
}

void WeekOverviewChartWindow::set_week_scroll_bar() {
    WeekOverviewState& state = session_.week_overview;
    const OverviewScrollBar bar = week_scroll_bar(state);
    // A disabled bar keeps its old range and value.
    if (!bar.enabled) {
        weeks_scroll_bar->setEnabled(false);
        return;
    }
    // setRange and setValue emit valueChanged. The flag makes week_scroll_changed ignore those
    // signals instead of scrolling and redrawing mid-setup.
    state.scroll_setup_active = true;
    weeks_scroll_bar->setRange(bar.minimum, bar.maximum);
    weeks_scroll_bar->setValue(bar.value);
    weeks_scroll_bar->setPageStep(bar.large_change);
    weeks_scroll_bar->setSingleStep(1);
    weeks_scroll_bar->setEnabled(true);
    state.scroll_setup_active = false;
}

void WeekOverviewChartWindow::week_scroll_changed() {
    if (session_.week_overview.scroll_setup_active) return;
    // The bar's value is the first visible row, as set by week_scroll_bar.
    scroll_overview_weeks(session_.week_overview, weeks_scroll_bar->value());
    draw_week_overview();
}

void WeekOverviewChartWindow::set_pane_scroll_bars() {
    WeekOverviewState& state = session_.week_overview;
    const std::vector<int> kinds = overview_pane_kinds(session_.timetable, ticks());
    // Bar p serves kinds[p], the same position mapping the drawing uses. Every pane goes back to
    // its first row.
    for (std::size_t p = 0; p < kinds.size(); ++p) {
        const OverviewScrollBar bar = pane_scroll_bar(overview_entity_count(session_.timetable, kinds[p]));
        // The flag stops pane_scroll_changed from redrawing for each programmatic change.
        state.scroll_setup_active = true;
        pane_scroll_bars[p]->setRange(bar.minimum, bar.maximum);
        pane_scroll_bars[p]->setValue(bar.value);
        pane_scroll_bars[p]->setPageStep(bar.large_change);
        pane_scroll_bars[p]->setEnabled(bar.enabled);
        state.scroll_setup_active = false;
    }
}

void WeekOverviewChartWindow::pane_scroll_changed() {
    if (!session_.week_overview.scroll_setup_active) draw_week_overview();
}

void WeekOverviewChartWindow::pane_box_clicked() {
    const OverviewTicks t = ticks();
    // With at least one kind ticked, the bars are reset and the chart redrawn; with none ticked,
    // every pane is hidden and nothing is drawn.
    if (t[0] || t[1] || t[2]) {
        set_pane_scroll_bars();
        draw_week_overview();
        return;
    }
    for (int p = 0; p < 3; ++p) {
        pane_frames[p]->hide();
        pane_scroll_bars[p]->hide();
    }
}

void WeekOverviewChartWindow::show_unplaced_lessons() {
    // The flag is cleared by the drawing itself and is honoured only at 52 weeks.
    session_.week_overview.show_unplaced = true;
    draw_week_overview();
}

void WeekOverviewChartWindow::draw_week_overview() {
    drag_outline->hide();
    try {
        // Each pane's top entity is its scroll bar's value, indexed by pane position.
        const std::array<int, 3> first{pane_scroll_bars[0]->value(), pane_scroll_bars[1]->value(),
                                       pane_scroll_bars[2]->value()};
        const QFontMetricsF metrics(arial_8());
        // Widths are measured in pixels of the frame's font and scaled to twips.
        const auto text_width = [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text) * twips_per_pixel;
        };
        show_drawing(::draw_week_overview(session_, session_.week_overview, ticks(), first, geometry_, text_width));
    } catch (const std::exception& error) {
        // A failed drawing does not reach the model's own reset, so the flag is cleared here
        // before the message.
        session_.week_overview.show_unplaced = false;
        session_.dialogs.message(QString::fromLocal8Bit(error.what()),
                                 QStringLiteral("Översikt över alla klasser/personal/salar"), MessageIcon::Exclamation);
    }
}

void WeekOverviewChartWindow::show_drawing(const WeekOverviewDrawing& drawing) {
    std::vector<double> heights;
    for (const OverviewPaneDrawing& pane : drawing.panes) heights.push_back(pane.chart_height);
    const WeekOverviewLayout layout = layout_week_overview(heights, geometry_, session_.week_overview.row_height);
    const std::size_t count = drawing.panes.size();
    for (std::size_t p = 0; p < count; ++p) {
        const OverviewPaneGeometry& g = geometry_[p];
        const OverviewPaneDrawing& pane = drawing.panes[p];
        // Frames take their tops and heights from the layout. The chart area and its scroll bar
        // match this drawing's chart height, and the bar is aligned with the chart's top.
        pane_frames[p]->setGeometry(
            twips_to_pixels(TwipsRect{555, layout.frame_tops[p], g.frame_width, layout.frame_heights[p]}));
        chart_areas[p]->setGeometry(
            twips_to_pixels(TwipsRect{g.chart_left, g.chart_top, g.chart_width, pane.chart_height}));
        pane_scroll_bars[p]->setGeometry(
            twips_to_pixels(TwipsRect{12765, layout.frame_tops[p] + g.chart_top, 255, pane.chart_height}));
        year_labels[p]->setText(pane.year_label);
        // The year label is centred in the frame's left margin, at 30% of chart_left; its vertical
        // place is kept.
        year_labels[p]->move(twips_to_pixels(0.3 * g.chart_left), year_labels[p]->y());
        pane_frames[p]->show();
        pane_scroll_bars[p]->show();
        // Both surfaces are cleared before painting so that shapes from the previous drawing do
        // not remain.
        pane_frames[p]->clear();
        chart_areas[p]->clear();
        pane_frames[p]->draw_shapes(pane.frame);
        chart_areas[p]->draw_shapes(pane.chart);
    }
    // Pane sets beyond the drawn kinds are hidden.
    for (std::size_t q = count; q < 3; ++q) {
        pane_frames[q]->hide();
        pane_scroll_bars[q]->hide();
    }
    // Only the height follows the layout; the width stays fixed.
    setFixedSize(width(), twips_to_pixels(layout.window_height));
}

void WeekOverviewChartWindow::print_chart() {
    // Only pane 0 is printed: its frame on white and its chart on the chart area's light yellow
    // background.
    print_week_overview(session_, picture_of(pane_frames[0], Qt::white),
                        picture_of(chart_areas[0], QColor(255, 255, 224)));
}

void WeekOverviewChartWindow::show_help() {
    session_.windows.show_manual_section(QStringLiteral("För en total översikt väljs"),
                                         QStringLiteral("När kurser/klasser avslutats tas de bort"), 1);
}

void WeekOverviewChartWindow::chart_pressed(int pane, double x, double y) {
    // The pressed pane's width in twips and its top entity let the model find the week and the row
    // under the press.
    const OverviewPress press = press_week_overview(
        session_, ticks(), pane, x, y, pixels_to_twips(chart_areas[pane]->width()), pane_scroll_bars[pane]->value());
    // The box is kept only when the press starts a drag; the move and release handlers check the
    // session's drag flag.
    if (!press.drag) return;
    drag_box_ = press.box;
}

void WeekOverviewChartWindow::chart_moved(double x) {
    if (!session_.overview_drag_active) return;
    // The column width is the chart width divided by the visible weeks. For example, 11190 twips
    // over 8 weeks gives about 1398.75 twips.
    const int weeks = session_.week_overview.last_row - session_.week_overview.first_row + 1;
    const OverviewDragBox box = move_overview_drag(session_.week_overview, x, chart_width() / weeks);
    // Only the horizontal extent changes; the top and height remain as the press set them.
    drag_box_.left = box.left;
    drag_box_.width = box.width;
    place_drag_outline();
    drag_outline->show();
}

void WeekOverviewChartWindow::chart_released(double x) {
    if (!session_.overview_drag_active) return;
    // The release passes the box width and the chart width so the model can work out where the
    // drag ends.
    release_overview_drag(session_, x, drag_box_.width, chart_width());
}

void WeekOverviewChartWindow::place_drag_outline() {
    drag_outline->setGeometry(
        twips_to_pixels(TwipsRect{drag_box_.left, drag_box_.top, drag_box_.width, drag_box_.height}));
}
