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

Form21::Form21(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form21"));
    setWindowTitle(QStringLiteral("Översikter"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setFixedSize(twips_to_pixels(window_width), twips_to_pixels(window_design_height));
    geometry_[1].chart_left = 1005;
    geometry_[2].chart_top = 225;
    create_buttons();
    create_panes();
    load_week_overview(session_);
    session_.overview_chart.update_week_overview_chart = [this] { update_week_overview_chart(); };
}

Form21::~Form21() { session_.overview_chart.update_week_overview_chart = nullptr; }

void Form21::create_buttons() {
    Frame1 = place_in_twips(new QFrame(this), QStringLiteral("Frame1"), 15, -15, 510, 4050);
    const auto button = [this](const QString& name, const char* caption, const char* tip, double top) {
        auto* b = place_in_twips(new QPushButton(QString::fromUtf8(caption), Frame1), name, 75, top, 345, 240);
        b->setToolTip(QString::fromUtf8(tip));
        return b;
    };
    Command1 = button(QStringLiteral("Command1"), "U", "Uppdatera", 225);
    Command3 = button(QStringLiteral("Command3"), "EU", "Visa ej utlagda lektioner (ej i zoom-lägen)", 570);
    Command2 = button(QStringLiteral("Command2"), "S", "Skriv ut", 915);
    Command4 = button(QStringLiteral("Command4"), "?", "Hjälp", 1260);
    connect(Command1, &QPushButton::clicked, this, &Form21::update_week_overview_chart);
    connect(Command3, &QPushButton::clicked, this, &Form21::show_unplaced_lessons);
    connect(Command2, &QPushButton::clicked, this, &Form21::print_chart);
    connect(Command4, &QPushButton::clicked, this, &Form21::show_help);

    const char* captions[] = {"K", "P", "S"};
    const char* tips[] = {"Visa klasser", "Visa personal", "Visa salar/resurser"};
    const double tops[] = {1575, 1890, 2265};
    for (int k = 0; k < 3; ++k) {
        Check1[k] = place_in_twips(new QCheckBox(QString::fromUtf8(captions[k]), Frame1),
                                   QStringLiteral("Check1_%1").arg(k), 60, tops[k], 450, 300);
        Check1[k]->setToolTip(QString::fromUtf8(tips[k]));
        connect(Check1[k], &QCheckBox::clicked, this, &Form21::pane_box_clicked);
    }
    Check1[0]->setChecked(true);

    VScroll2 = place_in_twips(new QScrollBar(Qt::Vertical, Frame1), QStringLiteral("VScroll2"), 105, 2655, 270, 900);
    VScroll2->setRange(1, 5);
    VScroll2->setPageStep(1);
    VScroll2->setValue(1);
    connect(VScroll2, &QScrollBar::valueChanged, this, &Form21::zoom_changed);
    Label2 =
        place_in_twips(new QLabel(QStringLiteral("zoom 52"), Frame1), QStringLiteral("Label2"), 45, 3615, 435, 375);
    Label2->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    Label2->setWordWrap(true);

    HScroll1 = place_in_twips(new QScrollBar(Qt::Horizontal, this), QStringLiteral("HScroll1"), 1560, 0, 11175, 240);
    HScroll1->setRange(1, 1000);
    HScroll1->setPageStep(100);
    HScroll1->setValue(1);
    connect(HScroll1, &QScrollBar::valueChanged, this, &Form21::week_scroll_changed);
}

void Form21::create_panes() {
    const double frame_tops[] = {240, 5055, 9885};
    const double frame_heights[] = {4740, 4770, 4770};
    const double bar_tops[] = {480, 5280, 10095};
    QFont year_font(QStringLiteral("MS Sans Serif"));
    year_font.setPointSizeF(8.25);
    year_font.setBold(true);
    for (int p = 0; p < 3; ++p) {
        const OverviewPaneGeometry& g = geometry_[p];
        Picture1[p] = place_in_twips(new PictureBox(this), QStringLiteral("Picture1_%1").arg(p), 555, frame_tops[p],
                                     g.frame_width, frame_heights[p]);
        Picture1[p]->setFont(arial_8());
        Picture2[p] = place_in_twips(new PictureBox(Picture1[p]), QStringLiteral("Picture2_%1").arg(p), g.chart_left,
                                     g.chart_top, g.chart_width, overview_chart_design_height);
        Picture2[p]->set_back_colour(QColor(255, 255, 224));
        Label1[p] = place_in_twips(new QLabel(Picture1[p]), QStringLiteral("Label1_%1").arg(p), 255, 15, 570, 210);
        Label1[p]->setFont(year_font);
        Label1[p]->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        Label1[p]->setAttribute(Qt::WA_TranslucentBackground);
        VScroll1[p] = place_in_twips(new QScrollBar(Qt::Vertical, this), QStringLiteral("VScroll1_%1").arg(p), 12765,
                                     bar_tops[p], 255, overview_chart_design_height);
        connect(VScroll1[p], &QScrollBar::valueChanged, this, &Form21::pane_scroll_changed);
        const auto to_twips = [](QMouseEvent* e) {
            return QPointF(e->position().x(), e->position().y()) * twips_per_pixel;
        };
        connect(Picture2[p], &PictureBox::mouse_pressed, this, [this, p, to_twips](QMouseEvent* e) {
            const QPointF at = to_twips(e);
            chart_pressed(p, at.x(), at.y());
        });
        connect(Picture2[p], &PictureBox::mouse_moved, this,
                [this, to_twips](QMouseEvent* e) { chart_moved(to_twips(e).x()); });
        connect(Picture2[p], &PictureBox::mouse_released, this,
                [this, to_twips](QMouseEvent* e) { chart_released(to_twips(e).x()); });
    }
    Shape1 = new QFrame(Picture2[0]);
    Shape1->setObjectName(QStringLiteral("Shape1"));
    Shape1->setStyleSheet(QStringLiteral("QFrame#Shape1 { border: 1px dotted black; background: transparent; }"));
    Shape1->setAttribute(Qt::WA_TransparentForMouseEvents);
    Shape1->hide();
}

OverviewTicks Form21::ticks() const { return {Check1[0]->isChecked(), Check1[1]->isChecked(), Check1[2]->isChecked()}; }

double Form21::chart_width() const { return pixels_to_twips(Picture2[0]->width()); }

void Form21::activation() {
    const Settings& s = session_.settings;
    if (s.staff_only_mode == 1) {
        Check1[0]->setChecked(false);
        Check1[0]->hide();
        Check1[1]->setChecked(true);
    } else {
        Check1[0]->show();
    }
    const bool weekly = s.weekly_mode != 0;
    VScroll2->setVisible(weekly);
    Label2->setVisible(weekly);
    HScroll1->setVisible(weekly);
    choose_week_overview_range(session_);
    if (weekly) set_week_scroll_bar();
    set_pane_scroll_bars();
    zoom_changed();
}

void Form21::update_week_overview_chart() { draw_week_overview(); }

void Form21::zoom_changed() {
    if (!VScroll2->isHidden()) {
        zoom_week_overview(session_.week_overview, VScroll2->value());
        Label2->setText(QStringLiteral("zoom %1").arg(session_.week_overview.zoom_weeks));
    }
    set_week_scroll_bar();
    draw_week_overview();
}

void Form21::set_week_scroll_bar() {
    WeekOverviewState& state = session_.week_overview;
    const OverviewScrollBar bar = week_scroll_bar(state);
    if (!bar.enabled) {
        HScroll1->setEnabled(false);
        return;
    }
    state.scroll_setup_active = true;
    HScroll1->setRange(bar.minimum, bar.maximum);
    HScroll1->setValue(bar.value);
    HScroll1->setPageStep(bar.large_change);
    HScroll1->setSingleStep(1);
    HScroll1->setEnabled(true);
    state.scroll_setup_active = false;
}

void Form21::week_scroll_changed() {
    if (session_.week_overview.scroll_setup_active) return;
    scroll_overview_weeks(session_.week_overview, HScroll1->value());
    draw_week_overview();
}

void Form21::set_pane_scroll_bars() {
    WeekOverviewState& state = session_.week_overview;
    const std::vector<int> kinds = overview_pane_kinds(session_.timetable, ticks());
    for (std::size_t p = 0; p < kinds.size(); ++p) {
        const OverviewScrollBar bar = pane_scroll_bar(overview_entity_count(session_.timetable, kinds[p]));
        state.scroll_setup_active = true;
        VScroll1[p]->setRange(bar.minimum, bar.maximum);
        VScroll1[p]->setValue(bar.value);
        VScroll1[p]->setPageStep(bar.large_change);
        VScroll1[p]->setEnabled(bar.enabled);
        state.scroll_setup_active = false;
    }
}

void Form21::pane_scroll_changed() {
    if (!session_.week_overview.scroll_setup_active) draw_week_overview();
}

void Form21::pane_box_clicked() {
    const OverviewTicks t = ticks();
    if (t[0] || t[1] || t[2]) {
        set_pane_scroll_bars();
        draw_week_overview();
        return;
    }
    for (int p = 0; p < 3; ++p) {
        Picture1[p]->hide();
        VScroll1[p]->hide();
    }
}

void Form21::show_unplaced_lessons() {
    session_.week_overview.show_unplaced = true;
    draw_week_overview();
}

void Form21::draw_week_overview() {
    Shape1->hide();
    try {
        const std::array<int, 3> first{VScroll1[0]->value(), VScroll1[1]->value(), VScroll1[2]->value()};
        const QFontMetricsF metrics(arial_8());
        const auto text_width = [&metrics](const QString& text) {
            return metrics.horizontalAdvance(text) * twips_per_pixel;
        };
        show_drawing(::draw_week_overview(session_, session_.week_overview, ticks(), first, geometry_, text_width));
    } catch (const std::exception& error) {
        session_.week_overview.show_unplaced = false;
        session_.dialogs.message(QString::fromLocal8Bit(error.what()),
                                 QStringLiteral("Översikt över alla klasser/personal/salar"), MessageIcon::Exclamation);
    }
}

void Form21::show_drawing(const WeekOverviewDrawing& drawing) {
    std::vector<double> heights;
    for (const OverviewPaneDrawing& pane : drawing.panes) heights.push_back(pane.chart_height);
    const OverviewLayout layout = layout_week_overview(heights, geometry_, session_.week_overview.row_height);
    const std::size_t count = drawing.panes.size();
    for (std::size_t p = 0; p < count; ++p) {
        const OverviewPaneGeometry& g = geometry_[p];
        const OverviewPaneDrawing& pane = drawing.panes[p];
        Picture1[p]->setGeometry(
            twips_to_pixels(TwipsRect{555, layout.frame_tops[p], g.frame_width, layout.frame_heights[p]}));
        Picture2[p]->setGeometry(
            twips_to_pixels(TwipsRect{g.chart_left, g.chart_top, g.chart_width, pane.chart_height}));
        VScroll1[p]->setGeometry(
            twips_to_pixels(TwipsRect{12765, layout.frame_tops[p] + g.chart_top, 255, pane.chart_height}));
        Label1[p]->setText(pane.year_label);
        Label1[p]->move(twips_to_pixels(0.3 * g.chart_left), Label1[p]->y());
        Picture1[p]->show();
        VScroll1[p]->show();
        Picture1[p]->clear();
        Picture2[p]->clear();
        Picture1[p]->draw_shapes(pane.frame);
        Picture2[p]->draw_shapes(pane.chart);
    }
    for (std::size_t q = count; q < 3; ++q) {
        Picture1[q]->hide();
        VScroll1[q]->hide();
    }
    setFixedSize(width(), twips_to_pixels(layout.window_height));
}

void Form21::print_chart() {
    print_week_overview(session_, picture_of(Picture1[0], Qt::white), picture_of(Picture2[0], QColor(255, 255, 224)));
}

void Form21::show_help() {
    session_.windows.show_manual_section(QStringLiteral("För en total översikt väljs"),
                                         QStringLiteral("När kurser/klasser avslutats tas de bort"), 1);
}

void Form21::chart_pressed(int pane, double x, double y) {
    const OverviewPress press = press_week_overview(session_, ticks(), pane, x, y,
                                                    pixels_to_twips(Picture2[pane]->width()), VScroll1[pane]->value());
    if (!press.drag) return;
    drag_box_ = press.box;
}

void Form21::chart_moved(double x) {
    if (!session_.overview_drag_active) return;
    const int weeks = session_.week_overview.last_row - session_.week_overview.first_row + 1;
    const OverviewDragBox box = move_overview_drag(session_.week_overview, x, chart_width() / weeks);
    drag_box_.left = box.left;
    drag_box_.width = box.width;
    place_shape();
    Shape1->show();
}

void Form21::chart_released(double x) {
    if (!session_.overview_drag_active) return;
    release_overview_drag(session_, x, drag_box_.width, chart_width());
}

void Form21::place_shape() {
    Shape1->setGeometry(twips_to_pixels(TwipsRect{drag_box_.left, drag_box_.top, drag_box_.width, drag_box_.height}));
}
