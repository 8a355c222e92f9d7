#include "help/guides_window.h"

#include "help/guides.h"
#include "platform/twips.h"
#include "platform/user_dialogs.h"
#include "session/session.h"

#include <QFrame>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <algorithm>
#include <map>

namespace {

constexpr double guides_window_width = 8055;
constexpr double guides_window_height = 5250;
constexpr double frame_left = 75;
constexpr double frame_top = 405;
constexpr double frame_width = 7890;
constexpr double frame_height = 4830;
constexpr double button_row_top = 30;
constexpr double button_row_height = 345;

// The frame's scroll bar keeps its look for each state it has been painted
// in, so that a scroll step or a guide switch to a position painted before
// is one copy, where the style's painting of the whole bar costs several
// times the picture's. With the mouse over it or holding it, the style shows
// the part under the mouse, and it paints as every scroll bar does.
class GuideScrollBar : public QScrollBar {
public:
    using QScrollBar::QScrollBar;

protected:
    void paintEvent(QPaintEvent* event) override {
        if (underMouse() || isSliderDown() || mouseGrabber() == this) {
            QScrollBar::paintEvent(event);
            return;
        }
        QStyleOptionSlider option;
        initStyleOption(&option);
        option.subControls = QStyle::SC_All;
        option.activeSubControls = QStyle::SC_None;
        const qreal ratio = devicePixelRatioF();
        // Everything the style paints the bar from.
        const Look key{qint64(quintptr(style())),
                       option.rect.width(),
                       option.rect.height(),
                       qRound64(ratio * 1000),
                       int(option.state),
                       int(option.direction),
                       option.palette.cacheKey(),
                       option.minimum,
                       option.maximum,
                       option.sliderPosition,
                       option.sliderValue,
                       option.singleStep,
                       option.pageStep,
                       int(option.orientation),
                       int(option.upsideDown)};
        QPixmap& look = looks_[key];
        if (look.isNull()) {
            look = QPixmap(option.rect.size() * ratio);
            look.setDevicePixelRatio(ratio);
            look.fill(Qt::transparent);
            QPainter painter(&look);
            style()->drawComplexControl(QStyle::CC_ScrollBar, &option, &painter, this);
            painter.end();
            // A look without a see-through pixel is kept opaque, so that it is copied rather than blended.
            QImage pixels = look.toImage().convertToFormat(QImage::Format_ARGB32);
            bool opaque = true;
            for (int y = 0; y < pixels.height() && opaque; ++y) {
                const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
                opaque = std::all_of(line, line + pixels.width(), [](QRgb pixel) { return qAlpha(pixel) == 255; });
            }
            if (opaque) {
                look = QPixmap::fromImage(pixels.convertToFormat(QImage::Format_RGB32));
                look.setDevicePixelRatio(ratio);
            }
        }
        QPainter(this).drawPixmap(0, 0, look);
        // A bar painted in many states (resized, restyled) starts afresh.
        if (looks_.size() > 256) looks_.clear();
    }

private:
    using Look = std::array<qint64, 15>;
    std::map<Look, QPixmap> looks_;
};

}  // namespace

GuidesWindow::GuidesWindow(Session& session, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("GuidesWindow"));
    setAttribute(Qt::WA_DeleteOnClose);
    setFixedSize(twips_to_pixels(guides_window_width), twips_to_pixels(guides_window_height));

    QFont button_font(QStringLiteral("MS Sans Serif"));
    button_font.setPointSizeF(8.25);
    button_font.setBold(true);
    auto button = [this, &button_font](const char* name, const QString& caption) {
        auto* b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setFont(button_font);
        return b;
    };
    school_guide_button = button("school_guide_button", guide_info(1).button);
    duty_guide_button = button("duty_guide_button", guide_info(2).button);
    controls_guide_button = button("controls_guide_button", guide_info(3).button);
    print_button = button("print_button", QStringLiteral("Skriv ut"));
    // One row across the frame's width, each button's share after its caption,
    // so that the longest caption is not cut in whatever font stands in.
    const QRect row = twips_to_pixels(TwipsRect{frame_left, button_row_top, frame_width, button_row_height});
    const int gap = twips_to_pixels(60);
    const std::array<QPushButton*, 4> buttons = {school_guide_button, duty_guide_button, controls_guide_button,
                                                 print_button};
    int wanted = 0;
    for (QPushButton* b : buttons) wanted += b->sizeHint().width();
    const int room = row.width() - gap * static_cast<int>(buttons.size() - 1);
    int x = row.x();
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const int width = i + 1 == buttons.size() ? row.x() + row.width() - x
                                                  : buttons[i]->sizeHint().width() * room / std::max(wanted, 1);
        buttons[i]->setGeometry(x, row.y(), width, row.height());
        x += width + gap;
    }

    // The frame clips its children, so only the window's share of a picture shows.
    picture_frame = new QFrame(this);
    picture_frame->setObjectName(QStringLiteral("picture_frame"));
    picture_frame->setGeometry(twips_to_pixels(TwipsRect{frame_left, frame_top, frame_width, frame_height}));
    picture_frame->setAutoFillBackground(true);
    QPalette white = picture_frame->palette();
    white.setColor(QPalette::Window, Qt::white);
    picture_frame->setPalette(white);

    // Load: each picture at the top, a hundredth of the frame's width in.
    for (int guide = 1; guide <= guide_count; ++guide) {
        auto* picture = new QLabel(picture_frame);
        picture->setObjectName(QStringLiteral("guide_picture_%1").arg(guide + 1));
        const QPixmap pixmap = QPixmap::fromImage(guide_picture(guide));
        picture->setPixmap(pixmap);
        picture->setGeometry(static_cast<int>(picture_frame->width() * 0.01), 0, pixmap.width(), pixmap.height());
        // The picture covers the whole label, so the frame need not paint under it.
        picture->setAttribute(Qt::WA_OpaquePaintEvent, !pixmap.hasAlphaChannel());
        picture->setVisible(guide == 1);
        pictures[static_cast<std::size_t>(guide - 1)] = picture;
    }
    scroll_bar = new GuideScrollBar(Qt::Vertical, picture_frame);
    scroll_bar->setObjectName(QStringLiteral("scroll_bar"));
    scroll_bar->setRange(0, guide_scroll_max);
    scroll_bar->setPageStep(10);
    const int bar_width = scroll_bar->sizeHint().width();
    scroll_bar->setGeometry(picture_frame->width() - bar_width, 0, bar_width, picture_frame->height());
    scroll_bar->raise();

    connect(school_guide_button, &QPushButton::clicked, this, [this] { show_guide(1); });
    connect(duty_guide_button, &QPushButton::clicked, this, [this] { show_guide(2); });
    connect(controls_guide_button, &QPushButton::clicked, this, [this] { show_guide(3); });
    connect(print_button, &QPushButton::clicked, this, &GuidesWindow::print);
    connect(scroll_bar, &QScrollBar::valueChanged, this, &GuidesWindow::scroll);

    show_guide(1);
}

void GuidesWindow::show_guide(int guide) {
    if (guide < 1 || guide > guide_count) return;
    if (guide == 2)
        session_.dialogs.message(QStringLiteral("Denna guide gäller bara andra scheman än skolscheman, alltså "
                                                "tillfällen när programmet används för rena tjänstgöringsscheman."),
                                 QStringLiteral("Guide tjänstgöringsscheman"), MessageIcon::Information);
    setWindowTitle(guide_info(guide).caption);
    for (int other = 1; other <= guide_count; ++other)
        pictures[static_cast<std::size_t>(other - 1)]->setVisible(other == guide);
    scroll_bar->setValue(0);
    QLabel* picture = pictures[static_cast<std::size_t>(guide - 1)];
    picture->move(picture->x(), 0);
}

int GuidesWindow::visible_guide() const {
    for (int guide = 1; guide <= guide_count; ++guide)
        if (!pictures[static_cast<std::size_t>(guide - 1)]->isHidden()) return guide;
    return 0;
}

void GuidesWindow::scroll(int value) {
    const int guide = visible_guide();
    if (guide == 0) return;
    QLabel* picture = pictures[static_cast<std::size_t>(guide - 1)];
    picture->move(picture->x(), guide_picture_top(picture->height(), picture_frame->height(), value));
}

void GuidesWindow::print() {
    const int guide = visible_guide();
    print_guide(session_, guide, guide == 0 ? QImage() : pictures[static_cast<std::size_t>(guide - 1)]->pixmap().toImage());
}
