#pragma once

#include <QString>

class PageSurface;

// The title at 14 points from top down and below it, gap further, the
// subtitle at 10 points, each wrapped to width and centred on centre_x,
// together never more than three lines (the title's first). Bold and the
// font name are the caller's; leaves the position below the last line.
void print_centred_heading(PageSurface& page, const QString& title, const QString& subtitle, double width,
                           double centre_x, int top, int gap);
