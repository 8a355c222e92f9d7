#pragma once

#include <QImage>
#include <QSizeF>

// "S" of the week overview chart: after a question, the top pane printed on
// one page under a heading with today's date, twice as high relative to its
// width as on the screen.

struct Session;

// A picture box's drawing and its size in twips.
struct OverviewPicture {
    QImage image;
    QSizeF size;
};

// frame is the top pane's frame (week numbers, day letters, row labels),
// chart its chart area with the background under the drawing.
void print_week_overview(Session& session, const OverviewPicture& frame, const OverviewPicture& chart);
