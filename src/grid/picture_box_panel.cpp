/*
 * Provides a widget that keeps a drawing in an off-screen premultiplied ARGB image and paints it
 * over an optional centred picture, plus a label that forwards its mouse events with an index.
 * Drawing calls take twips, which to_pixels converts. draw_parts draws everything with a QPainter.
 * draw_shapes first offers each shape to PixelShapes, which writes the image's pixels directly,
 * and falls back to the painter whenever that declines. The surface is created by clear or by the
 * first drawing and is kept across resizes.
 */
#include "grid/picture_box_panel.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

namespace {

// Coordinates are divided by twips_per_pixel; if that were 15, (1500, 300) would become (100, 20).
QPointF to_pixels(double x, double y) { return {x / twips_per_pixel, y / twips_per_pixel}; }

// Boxes and straight lines written into the pixels of a 32-bit surface,
// exactly as the painter sets them without antialiasing, since a drawing
// holds thousands of them: a fill covers the pixels between its edges rounded
// to the nearest whole pixel; a one-pixel outline or line runs along the
// pixels that hold it; a two-pixel line fills its box widened by a pixel on
// every side. What this does not cover (another format, another pen, an
// outline or line shorter than a pixel, one reaching past the surface across
// its run) is left to the painter.
class PixelShapes {
public:
    // Only the premultiplied 32-bit format is usable. For any other format bits_ stays null and
    // every method returns false, so the painter draws instead.
    explicit PixelShapes(QImage& surface)
        : usable_(surface.format() == QImage::Format_ARGB32_Premultiplied),
          bits_(usable_ ? surface.bits() : nullptr),
          stride_(surface.bytesPerLine()),
          bounds_(surface.rect()) {}

    bool fill(const QRectF& box, uint32_t pixel) {
        if (!usable_ || !reasonable(box)) return false;
        // Edges are rounded and the far edge is made inclusive: a box from 10.4 to 20.6 covers
        // pixels 10..20, since qRound(20.6) - 1 = 20. The result is then clipped to the surface.
        const QRect covered(QPoint(qRound(box.left()), qRound(box.top())),
                            QPoint(qRound(box.right()) - 1, qRound(box.bottom()) - 1));
        set(covered & bounds_, pixel);
        return true;
    }

    bool outline(const QRectF& box, uint32_t pixel) {
        // Outlines smaller than a pixel, or starting left of or above the surface, are left to the
        // painter.
        if (!usable_ || !reasonable(box) || box.width() < 1 || box.height() < 1 || box.left() < 0 || box.top() < 0)
            return false;
        // The edges are truncated, and the four one-pixel strips run along the truncated left,
        // top, right and bottom coordinates.
        const QRect edges(QPoint(static_cast<int>(box.left()), static_cast<int>(box.top())),
                          QPoint(static_cast<int>(box.right()), static_cast<int>(box.bottom())));
        // An outline reaching past the surface is not clipped here but left to the painter.
        if (!bounds_.contains(edges)) return false;
        set(QRect(edges.left(), edges.top(), edges.width(), 1), pixel);
        set(QRect(edges.left(), edges.bottom(), edges.width(), 1), pixel);
        set(QRect(edges.left(), edges.top(), 1, edges.height()), pixel);
        set(QRect(edges.right(), edges.top(), 1, edges.height()), pixel);
        return true;
    }

    // A horizontal or vertical line of a pen one or two pixels wide.
    bool line(const QPointF& from, const QPointF& to, int width, uint32_t pixel) {
        // Normalizing makes the order of the two end points irrelevant.
        const QRectF run = QRectF(from, to).normalized();
        if (!usable_ || !reasonable(run) || (run.width() != 0 && run.height() != 0) ||
            std::max(run.width(), run.height()) < 1)
            return false;
        // A two-pixel run from x 10 to 50 at y 20 is filled as the box 9..51 by 19..21, which
        // rounds to pixels 9..50 in rows 19 and 20.
        if (width == 2) return fill(run.adjusted(-1, -1, 1, 1), pixel);
        if (width != 1) return false;
        const QRect pixels(QPoint(static_cast<int>(std::floor(run.left())), static_cast<int>(std::floor(run.top()))),
                           QPoint(static_cast<int>(std::floor(run.right())), static_cast<int>(std::floor(run.bottom()))));
        // The cross-wise position must lie inside the surface; the run's length may be clipped.
        const bool across_inside = run.width() == 0 ? pixels.left() >= 0 && pixels.left() < bounds_.width()
                                                    : pixels.top() >= 0 && pixels.top() < bounds_.height();
        if (!across_inside) return false;
        set(pixels & bounds_, pixel);
        return true;
    }

private:
    // Finite and far from overflowing an int.
    static bool reasonable(const QRectF& box) {
        // NaN fails both comparisons and infinity fails one, so neither passes.
        const auto near = [](double v) { return v > -1e6 && v < 1e6; };
        return near(box.left()) && near(box.top()) && near(box.right()) && near(box.bottom());
    }

    void set(const QRect& area, uint32_t pixel) {
        if (area.isEmpty()) return;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            // Rows are addressed through the stride because a line of the image may be longer than
            // its width in pixels.
            auto* line = reinterpret_cast<uint32_t*>(bits_ + y * stride_);
            std::fill_n(line + area.left(), area.width(), pixel);
        }
    }

    bool usable_;
    uchar* bits_;
    qsizetype stride_;
    QRect bounds_;
};

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::set_picture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::set_back_colour(const QColor& colour) { ::set_back_colour(this, colour); }

void PictureBox::clear() {
    // At least one pixel each way keeps the surface non-null for a zero-size widget. The
    // transparent fill lets the picture show through.
    surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    drawn_ = false;
    update();
}

void PictureBox::draw_parts(const std::vector<Part>& parts) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    const QColor foreground = palette().color(QPalette::WindowText);
    // Measured at the first text: a drawing of lines and boxes needs no font.
    std::optional<double> ascent;
    for (const Part& part : parts) {
        switch (part.kind) {
        case Part::Kind::Line:
            painter.setPen(part.colour);
            painter.drawLine(to_pixels(part.x1, part.y1), to_pixels(part.x2, part.y2));
            break;
        case Part::Kind::Box: {
            // Normalizing lets the corners be given in any order.
            const QRectF box = QRectF(to_pixels(part.x1, part.y1), to_pixels(part.x2, part.y2)).normalized();
            painter.fillRect(box, part.colour);
            break;
        }
        case Part::Kind::Text: {
            painter.setFont(font());
            painter.setPen(foreground);
            if (!ascent) ascent = fontMetrics().ascent();
            const QPointF top_left = to_pixels(part.x1, part.y1);
            // The top-left y is moved down by the ascent because drawText places the baseline.
            painter.drawText(QPointF(top_left.x(), top_left.y() + *ascent), part.text);
            break;
        }
        }
    }
    drawn_ = true;
    update();
}

void PictureBox::draw_line(double x1, double y1, double x2, double y2, const QColor& colour) {
    // Each single-shape call opens its own painter and schedules a repaint, so batches go through
    // draw_parts.
    draw_parts({{Part::Kind::Line, x1, y1, x2, y2, colour, {}}});
}

void PictureBox::fill_box(double x1, double y1, double x2, double y2, const QColor& colour) {
    draw_parts({{Part::Kind::Box, x1, y1, x2, y2, colour, {}}});
}

void PictureBox::print_text(double x, double y, const QString& text) {
    draw_parts({{Part::Kind::Text, x, y, 0, 0, {}, text}});
}

void PictureBox::draw_shapes(const DrawnShapes& shapes) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    PixelShapes pixels(surface_);
    const auto colour_of = [](int32_t value) {
        // The colour value holds red in its low byte, then green, then blue.
        return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    };
    // The opaque premultiplied pixel of a colour value.
    const auto pixel_of = [](int32_t value) {
        // Red and blue swap places and alpha is 255. Being opaque, the pixel needs no
        // premultiplying: a value of 0x0000ff gives 0xffff0000.
        return 0xff000000u | (static_cast<uint32_t>(value) & 0xffu) << 16 | (static_cast<uint32_t>(value) & 0xff00u) |
               (static_cast<uint32_t>(value) >> 16 & 0xffu);
    };
    constexpr uint32_t black_pixel = 0xff000000u;
    // The pen and the font change only when a shape needs another one: a
    // drawing of many boxes and texts sets them once.
    const auto use_pen = [&painter](const QColor& colour, int width) {
        const QPen& pen = painter.pen();
        if (pen.color() != colour || pen.width() != width || pen.style() != Qt::SolidLine)
            painter.setPen(QPen(colour, width));
    };
    int text_size = -1;
    bool text_bold = false;
    double ascent = 0;
    for (const DrawnShape& s : shapes) {
        const QRectF box = QRectF(to_pixels(s.x1, s.y1), to_pixels(s.x2, s.y2)).normalized();
        switch (s.kind) {
        case DrawnShape::Kind::Fill:
            if (!pixels.fill(box, pixel_of(s.colour))) painter.fillRect(box, colour_of(s.colour));
            break;
        case DrawnShape::Kind::Box:
            if (!pixels.fill(box, pixel_of(s.colour))) painter.fillRect(box, colour_of(s.colour));
            // Box outlines are always black and one pixel wide, whatever the fill colour.
            if (!pixels.outline(box, black_pixel)) {
                use_pen(Qt::black, 1);
                painter.drawRect(box);
            }
            break;
        case DrawnShape::Kind::Line:
            if (pixels.line(to_pixels(s.x1, s.y1), to_pixels(s.x2, s.y2), s.line_width, pixel_of(s.colour))) break;
            use_pen(colour_of(s.colour), s.line_width);
            painter.drawLine(to_pixels(s.x1, s.y1), to_pixels(s.x2, s.y2));
            break;
        case DrawnShape::Kind::Text: {
            // A font size of 0 or less uses the widget's font; any other size uses Arial. The font
            // is rebuilt only when the size or the boldness changes.
            if (s.font_size != text_size || s.bold != text_bold) {
                QFont font = s.font_size > 0 ? QFont(QStringLiteral("Arial"), s.font_size) : this->font();
                if (s.bold) font.setBold(true);
                painter.setFont(font);
                ascent = QFontMetricsF(font).ascent();
                text_size = s.font_size;
                text_bold = s.bold;
            }
            use_pen(Qt::black, 1);
            const QPointF top_left = to_pixels(s.x1, s.y1);
            painter.drawText(QPointF(top_left.x(), top_left.y() + ascent), s.text);
            break;
        }
        }
    }
    drawn_ = true;
    update();
}

double PictureBox::text_width(const QString& text) const {
    // The width is measured with the widget's font, converted to twips.
    return fontMetrics().horizontalAdvance(text) * twips_per_pixel;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        // The picture is centred; one larger than the widget gets negative offsets and is cropped
        // on every side.
        const QPoint at((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
        painter.drawPixmap(at, picture_);
    }
    if (!surface_.isNull()) painter.drawImage(0, 0, surface_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    // A shrunk widget crops the drawing at its right and bottom edges.
    if (surface_.isNull() || surface_.size() == size()) return;
    // The drawing is kept where it lies; a grown box gets a transparent margin.
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    QPainter painter(&grown);
    painter.drawImage(0, 0, surface_);
    // Ending the painter first means the assigned image holds the finished copy.
    painter.end();
    surface_ = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event) { emit mouse_pressed(event); }
void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit mouse_moved(event); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit mouse_released(event); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { emit double_clicked(event); }

TaggedLabel::TaggedLabel(QWidget* parent) : QLabel(parent) {}

void TaggedLabel::mousePressEvent(QMouseEvent* event) {
    // pressed_inside_ records that a press began on this label, for the click test on release.
    pressed_inside_ = true;
    if (receiver_) receiver_->lesson_label_pressed(index_, event);
    emit mouse_pressed(event);
}

void TaggedLabel::mouseMoveEvent(QMouseEvent* event) {
    if (receiver_) receiver_->lesson_label_moved(index_, event);
    emit mouse_moved(event);
}

void TaggedLabel::mouseReleaseEvent(QMouseEvent* event) {
    if (receiver_) receiver_->lesson_label_released(index_, event);
    emit mouse_released(event);
    // A click needs a press on this label and a release inside its rectangle. Clearing the flag
    // stops a later release without a press from counting as a click.
    const bool click = pressed_inside_ && rect().contains(event->position().toPoint());
    pressed_inside_ = false;
    if (click) emit clicked();
}

void TaggedLabel::mouseDoubleClickEvent(QMouseEvent*) {
    if (receiver_) receiver_->lesson_label_double_clicked(index_);
    emit double_clicked();
}

void set_back_colour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    // Without autoFillBackground the Window colour of the palette is not painted behind the
    // widget.
    widget->setAutoFillBackground(true);
}
