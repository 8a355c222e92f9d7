#pragma once

#include "editing/quick_lessons.h"

#include <QWidget>
#include <functional>
#include <vector>

struct Session;

// The strip of the quick lesson dialog: the school day from day_start at the
// left edge to day_end at the right, light green, with the class's busy
// times in red and a thin black tick at every full hour.
class QuickLessonStrip : public QWidget {
    Q_OBJECT
public:
    QuickLessonStrip(const Session& session, QWidget* parent = nullptr);

    // Busy boxes to draw; empty clears the strip.
    void set_intervals(std::vector<BusyInterval> intervals);
    const std::vector<BusyInterval>& intervals() const { return intervals_; }

    // Called with the time under the mouse as it moves over the strip.
    std::function<void(const QString&)> time_under_mouse;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    const Session& session_;
    std::vector<BusyInterval> intervals_;
};
