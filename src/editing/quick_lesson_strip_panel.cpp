/*
 * Paints the quick lesson strip and reports the time under the mouse. The background is light
 * green, each busy interval is a red box and each hour tick is a black line, all placed with
 * strip_x from quick_lessons. set_intervals replaces the boxes and schedules a repaint. The
 * Session is held by reference, so it must outlive the widget.
 */
#include "editing/quick_lesson_strip_panel.h"

#include "session/session.h"

#include <QMouseEvent>
#include <QPainter>

QuickLessonStrip::QuickLessonStrip(const Session& session, QWidget* parent) : QWidget(parent), session_(session) {
    setObjectName(QStringLiteral("busy_strip"));
    // Tracking makes move events arrive without a pressed button, so time_under_mouse follows a
    // hovering pointer.
    setMouseTracking(true);
}

void QuickLessonStrip::set_intervals(std::vector<BusyInterval> intervals) {
    intervals_ = std::move(intervals);
    update();
}

void QuickLessonStrip::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), QColor(128, 255, 128));
    // A day without length has no scale: nothing is drawn on it.
    if (session_.settings.day_end <= session_.settings.day_start) return;
    const double w = width();
    for (const BusyInterval& busy : intervals_) {
        const double left = strip_x(session_, busy.start, w);
        const double right = strip_x(session_, busy.end, w);
        painter.fillRect(QRectF(left, 0, right - left, height()), QColor(255, 0, 0));
    }
    painter.setPen(Qt::black);
    for (const int tick : strip_hour_ticks(session_)) {
        const int x = static_cast<int>(strip_x(session_, tick, w));
        painter.drawLine(x, 0, x, height());
    }
}

void QuickLessonStrip::mouseMoveEvent(QMouseEvent* event) {
    // Nothing is reported while the callback is unset.
    if (time_under_mouse) time_under_mouse(strip_time_at(session_, event->position().x(), width()));
}
