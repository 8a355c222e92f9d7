#pragma once

#include "grid/drawn_shapes.h"

#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QWidget>
#include <vector>

// Controls of the main window that keep what is drawn on them and report
// their mouse events: a picture box with a drawing surface kept between
// repaints, and a label that carries a Tag text.

// A picture box: an optional picture, and over it a drawing surface in twips
// of the box that keeps its contents until it is cleared.
class PictureBox : public QWidget {
    Q_OBJECT
public:
    explicit PictureBox(QWidget* parent = nullptr);

    // The picture shown centred under the drawing.
    void set_picture(const QPixmap& picture);
    void set_back_colour(const QColor& colour);

    // A line, a filled box or a text (its top left corner at (x1, y1), in the
    // box's font and foreground colour), in twips of the box.
    struct Part {
        enum class Kind { Line, Box, Text };
        Kind kind = Kind::Line;
        double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        QColor colour;  // of a line or a box
        QString text;
    };

    // Clears the drawing (the picture stays).
    void clear();
    // The parts in their order, with one painter: a drawing of many parts
    // costs a painter once rather than for each part.
    void draw_parts(const std::vector<Part>& parts);
    void draw_line(double x1, double y1, double x2, double y2, const QColor& colour);
    void fill_box(double x1, double y1, double x2, double y2, const QColor& colour);
    void print_text(double x, double y, const QString& text);
    double text_width(const QString& text) const;
    // The shapes in their order, with one painter; a text of a given size in "Arial".
    void draw_shapes(const DrawnShapes& shapes);
    // Whether anything has been drawn since the last clear.
    bool has_drawing() const { return drawn_; }
    // The drawing as it is kept, for printing it (without the picture and the background).
    const QImage& image() const { return surface_; }

signals:
    void mouse_pressed(QMouseEvent* event);
    void mouse_moved(QMouseEvent* event);
    void mouse_released(QMouseEvent* event);
    void double_clicked(QMouseEvent* event);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QImage surface_;
    QPixmap picture_;
    bool drawn_ = false;
};

// Takes the mouse events of the lesson labels, by a label's number, besides
// the labels' signals: one receiver serves hundreds of labels without four
// connections for each.
class LessonLabelMouse {
public:
    virtual void lesson_label_pressed(int index, QMouseEvent* event) = 0;
    virtual void lesson_label_moved(int index, QMouseEvent* event) = 0;
    virtual void lesson_label_released(int index, QMouseEvent* event) = 0;
    virtual void lesson_label_double_clicked(int index) = 0;

protected:
    ~LessonLabelMouse() = default;
};

// A label with a Tag text and its mouse events (lesson labels, day columns, headers).
class TaggedLabel : public QLabel {
    Q_OBJECT
public:
    explicit TaggedLabel(QWidget* parent = nullptr);

    QString Tag;

    // The label's mouse events go to the receiver, with the label's number,
    // before its signals are sent.
    void send_mouse_to(LessonLabelMouse* receiver, int index) {
        receiver_ = receiver;
        index_ = index;
    }

signals:
    void mouse_pressed(QMouseEvent* event);
    void mouse_moved(QMouseEvent* event);
    void mouse_released(QMouseEvent* event);
    void clicked();
    void double_clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    bool pressed_inside_ = false;
    LessonLabelMouse* receiver_ = nullptr;
    int index_ = 0;
};

// Gives a widget a solid background colour.
void set_back_colour(QWidget* widget, const QColor& colour);

// The colour of a stored colour value: red in the lowest byte, then green and blue.
inline QColor colour_from_value(int32_t value) {
    return QColor(value & 0xff, (value >> 8) & 0xff, (value >> 16) & 0xff);
}
