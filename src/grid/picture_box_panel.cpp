#include "grid/picture_box_panel.h"

#include "platform/twips.h"

#include <QMouseEvent>
#include <QPainter>

namespace {

QPointF to_pixels(double x, double y) { return {x / twips_per_pixel, y / twips_per_pixel}; }

}  // namespace

PictureBox::PictureBox(QWidget* parent) : QWidget(parent) {}

void PictureBox::set_picture(const QPixmap& picture) {
    picture_ = picture;
    update();
}

void PictureBox::set_back_colour(const QColor& colour) { ::set_back_colour(this, colour); }

void PictureBox::clear() {
    surface_ = QImage(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    surface_.fill(Qt::transparent);
    drawn_ = false;
    update();
}

void PictureBox::draw_line(double x1, double y1, double x2, double y2, const QColor& colour) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    painter.setPen(colour);
    painter.drawLine(to_pixels(x1, y1), to_pixels(x2, y2));
    drawn_ = true;
    update();
}

void PictureBox::fill_box(double x1, double y1, double x2, double y2, const QColor& colour) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    painter.fillRect(QRectF(to_pixels(x1, y1), to_pixels(x2, y2)).normalized(), colour);
    drawn_ = true;
    update();
}

void PictureBox::print_text(double x, double y, const QString& text) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    painter.setFont(font());
    painter.setPen(palette().color(QPalette::WindowText));
    const QPointF top_left = to_pixels(x, y);
    painter.drawText(QPointF(top_left.x(), top_left.y() + fontMetrics().ascent()), text);
    drawn_ = true;
    update();
}

void PictureBox::draw_shapes(const DrawnShapes& shapes) {
    if (surface_.isNull()) clear();
    QPainter painter(&surface_);
    const auto colour_of = [](int32_t value) {
        return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
    };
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
        case DrawnShape::Kind::Fill: painter.fillRect(box, colour_of(s.colour)); break;
        case DrawnShape::Kind::Box:
            painter.fillRect(box, colour_of(s.colour));
            use_pen(Qt::black, 1);
            painter.drawRect(box);
            break;
        case DrawnShape::Kind::Line:
            use_pen(colour_of(s.colour), s.line_width);
            painter.drawLine(to_pixels(s.x1, s.y1), to_pixels(s.x2, s.y2));
            break;
        case DrawnShape::Kind::Text: {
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
    return fontMetrics().horizontalAdvance(text) * twips_per_pixel;
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!picture_.isNull()) {
        const QPoint at((width() - picture_.width()) / 2, (height() - picture_.height()) / 2);
        painter.drawPixmap(at, picture_);
    }
    if (!surface_.isNull()) painter.drawImage(0, 0, surface_);
}

void PictureBox::resizeEvent(QResizeEvent*) {
    if (surface_.isNull() || surface_.size() == size()) return;
    // The drawing is kept where it lies; a grown box gets a transparent margin.
    QImage grown(size().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    grown.fill(Qt::transparent);
    QPainter painter(&grown);
    painter.drawImage(0, 0, surface_);
    painter.end();
    surface_ = grown;
}

void PictureBox::mousePressEvent(QMouseEvent* event) { emit mouse_pressed(event); }
void PictureBox::mouseMoveEvent(QMouseEvent* event) { emit mouse_moved(event); }
void PictureBox::mouseReleaseEvent(QMouseEvent* event) { emit mouse_released(event); }
void PictureBox::mouseDoubleClickEvent(QMouseEvent* event) { emit double_clicked(event); }

TaggedLabel::TaggedLabel(QWidget* parent) : QLabel(parent) {}

void TaggedLabel::mousePressEvent(QMouseEvent* event) {
    pressed_inside_ = true;
    emit mouse_pressed(event);
}

void TaggedLabel::mouseMoveEvent(QMouseEvent* event) { emit mouse_moved(event); }

void TaggedLabel::mouseReleaseEvent(QMouseEvent* event) {
    emit mouse_released(event);
    const bool click = pressed_inside_ && rect().contains(event->position().toPoint());
    pressed_inside_ = false;
    if (click) emit clicked();
}

void TaggedLabel::mouseDoubleClickEvent(QMouseEvent*) { emit double_clicked(); }

void set_back_colour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::Window, colour);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}
