/*
 * Checks that PictureBox::draw_shapes, which writes boxes and lines straight into its surface's
 * pixels, leaves exactly the image a QPainter produces for the same shapes. painted builds the
 * reference on a transparent image and drawn runs the widget. Each case then compares the two
 * images whole. box and line build shapes whose coordinates are in twips. A fixed-seed batch of
 * 400 random shapes then covers sizes, overlaps and clipping that the listed cases miss.
 */
#include "grid/picture_box_panel.h"
#include "platform/twips.h"

#include <QPainter>
#include <gtest/gtest.h>
#include <random>

namespace {

// The shapes as a plain painter draws them, box by box, onto a transparent
// surface of the same size: what PictureBox::draw_shapes must leave.
QImage painted(const DrawnShapes& shapes, QSize size) {
    // The reference starts fully transparent, so drawn can only match if clear leaves untouched
    // pixels the same way.
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    for (const DrawnShape& s : shapes) {
        // normalized turns reversed corners into a positive rectangle, as for (300.1,
        // 200.9)-(14.2, 3.3) in the "fractions" case. Twips are divided by twips_per_pixel before
        // anything is drawn.
        const QRectF box = QRectF(QPointF(s.x1, s.y1) / twips_per_pixel, QPointF(s.x2, s.y2) / twips_per_pixel).normalized();
        // The colour's lowest byte is red, the next green and the third blue, so 0x0000ff is pure
        // red here.
        const QColor colour(s.colour & 0xff, (s.colour >> 8) & 0xff, (s.colour >> 16) & 0xff);
        if (s.kind == DrawnShape::Kind::Line) {
            painter.setPen(QPen(colour, s.line_width));
            // A line is drawn from its own end points, with its width as the pen, and skips the
            // fill and outline below.
            painter.drawLine(QPointF(s.x1, s.y1) / twips_per_pixel, QPointF(s.x2, s.y2) / twips_per_pixel);
            continue;
        }
        // Fill shapes get only the fill, while Box shapes also get a one-pixel black outline drawn
        // over it.
        painter.fillRect(box, colour);
        if (s.kind == DrawnShape::Kind::Box) {
            painter.setPen(QPen(Qt::black, 1));
            painter.drawRect(box);
        }
    }
    return image;
}

DrawnShape box(DrawnShape::Kind kind, double x1, double y1, double x2, double y2, int32_t colour) {
    return {kind, x1, y1, x2, y2, colour, {}, 0};
}

DrawnShape line(double x1, double y1, double x2, double y2, int width, int32_t colour = 0) {
    DrawnShape shape{DrawnShape::Kind::Line, x1, y1, x2, y2, colour, {}, 0};
    // line sets line_width by name after the aggregate, and its colour defaults to 0.
    shape.line_width = width;
    return shape;
}

QImage drawn(const DrawnShapes& shapes, QSize size) {
    PictureBox picture;
    picture.resize(size);
    // The surface is cleared first, so each call starts from the same empty picture as the
    // reference.
    picture.clear();
    picture.draw_shapes(shapes);
    return picture.image();
}

// Boxes and lines are written into the surface's pixels directly; every pixel
// must be the one the painter would set, edges, rounding, overlaps and
// clipping included.
TEST(PictureBoxTest, BoxesAndLinesLeaveThePixelsThePainterLeaves) {
    using K = DrawnShape::Kind;
    // The surface is 40 by 30 pixels, and many shapes below reach beyond it so that clipping is
    // tested.
    const QSize size(40, 30);
    const std::vector<std::pair<const char*, DrawnShapes>> cases = {
        {"whole pixels", {box(K::Box, 15, 15, 150, 90, 0x00ff00), box(K::Fill, 30, 30, 60, 60, 0x0000ff)}},
        {"fractions and half pixels",
         {box(K::Box, 7.5, 22.5, 97.5, 112.5, 0x123456), box(K::Fill, 121, 7, 202, 59, 0xabcdef),
          box(K::Box, 300.1, 200.9, 14.2, 3.3, 0x808080)}},
        {"thinner than a pixel",
         {box(K::Box, 30, 30, 40, 300, 0xff), box(K::Box, 60, 60, 400, 70, 0xff00), box(K::Box, 90, 90, 90, 90, 0xff0000),
          box(K::Fill, 100, 100, 106, 400, 0xff)}},
        {"reaching past the surface",
         {box(K::Box, -30, -30, 120, 120, 0xff), box(K::Box, 400, 300, 700, 600, 0xff00),
          box(K::Box, 15, 15, 600, 450, 0xff0000), box(K::Fill, -100, 200, 900, 1000, 0xffff)}},
        {"the surface's edges", {box(K::Box, 0, 0, 585, 435, 0xff), box(K::Box, 0, 0, 600, 450, 0xff00)}},
        {"lines of one and two pixels",
         {line(7, 0, 7, 450, 1), line(97.5, 0, 97.5, 450, 2, 0xff), line(0, 22.5, 600, 22.5, 1, 0xff00),
          line(0, 67, 600, 67, 2), line(300, 100, 300, 80, 2), line(590, -30, 590, 500, 1), line(0, 449, 600, 449, 2)}},
        {"lines the painter draws", {line(10, 10, 100, 100, 1), line(20, 20, 25, 20, 1), line(-20, 0, -20, 450, 1),
                                     line(50, 50, 50, 400, 3), line(0, 455, 600, 455, 1)}},
        {"later boxes cover earlier ones",
         {box(K::Box, 10, 10, 200, 200, 0xff), box(K::Box, 100, 100, 300, 300, 0xff00),
          box(K::Fill, 50, 50, 150, 150, 0xff0000), box(K::Box, 140.5, 20.2, 160.7, 400.9, 0xff)}},
    };
    // Each named case is compared separately, so a failure reports its name.
    for (const auto& [name, shapes] : cases) EXPECT_EQ(drawn(shapes, size), painted(shapes, size)) << name;

    // Many boxes of any size and place, in twips as a drawing gives them.
    std::mt19937 random(5167);
    // Left edges range from -60 to 660. Tops, scaled by 0.75, range from -45 to 495. Many shapes
    // therefore start off the surface or straddle its edges.
    std::uniform_real_distribution<double> x(-60, 660);
    std::uniform_real_distribution<double> span(0, 120);
    DrawnShapes many;
    for (int i = 0; i < 400; ++i) {
        const double left = x(random), top = x(random) * 0.75;
        const auto colour = static_cast<int32_t>(random() & 0xffffff);
        // Every fourth shape is a line. When i % 8 == 3 it is vertical, otherwise (i % 8 == 7)
        // horizontal, and it is up to four spans long. Its width is 1 + i % 3, cycling 1, 2, 3 for
        // i = 3, 7, 11. The other shapes are Fill when i is a multiple of 3 and Box otherwise.
        if (i % 4 == 3)
            many.push_back(i % 8 == 3 ? line(left, top, left, top + 4 * span(random), 1 + i % 3, colour)
                                      : line(left, top, left + 4 * span(random), top, 1 + i % 3, colour));
        else
            many.push_back(box(i % 3 ? K::Box : K::Fill, left, top, left + span(random), top + span(random), colour));
    }
    // All 400 shapes go onto one surface, so later shapes covering earlier ones are checked too.
    EXPECT_EQ(drawn(many, size), painted(many, size));
}

}  // namespace
