#pragma once

#include "output/pdf_page_geometry.h"

#include <QDate>
#include <QString>
#include <array>
#include <functional>

class PdfWriter;
class TextMeasurer;
struct Settings;

// What the frame and the title block of a PDF timetable page draw with.
struct PdfFrameContext {
    PdfWriter& writer;
    const Settings& settings;
    const PdfPageGeometry& geometry;
    // The date the pages carry.
    QDate today;
    // The stage a failure is reported under: set to the logo's while the logo is placed.
    int& error_stage;
    // The day headers and the time column, drawn last in the frame.
    std::function<void(int week, bool blank_form)> day_headers_and_time_column;
};

// Draws the frame of the current page: the school name or the logo, the
// school year and the date, the day colours, the outer frame, the column
// lines and the header line, then the day headers and the time column.
// Leaves the box font at size 9 with the box font's bold. A logo that cannot
// be placed leaves the writer failed with the error stage at the logo's.
void draw_pdf_page_frame(PdfFrameContext& context, int week, bool blank_form);

// The fill of day d's header cell (d from 1): the d-th group of six
// characters of the day colours, padded with "F", read as a hexadecimal
// value up to its first other character (0 when none).
int pdf_day_colour(const QString& day_colours, int day);

// The week text of a page: empty outside weekly scheduling; the period
// designation when it is one name for every week; the label that a week
// label list gives the week; else "vecka " and the week number.
QString make_week_text(const Settings& settings, const QString& period_text, int week);

// A title broken into at most three lines of the width: the first line, and
// the rest broken once more when it is still too wide. The third line is the
// first line of what is left; the second and third may be empty.
std::array<QString, 3> wrap_title_lines(const TextMeasurer& measurer, const QString& text, int width);

// Where centred title lines go: each line in a box from left to right with the
// bottom given, the first at top; lines are broken at width, or at the box's
// own width when that is narrower.
struct TitleLinesBox {
    int left = 0;
    int right = 0;
    int bottom = 0;
    int width = 0;
    int top = 0;
    // The step down between the title and the sub-title.
    double gap = 0;
};

// Writes a title in size 14 and a sub-title in size 10, centred, at most
// three lines in all: the title's lines first, then as many of the
// sub-title's first two as leave room. The bold in force stays.
void write_title_lines(PdfWriter& writer, const QString& title, const QString& sub_title, const TitleLinesBox& box);

// Writes the title and sub-title centred above the header band, at most
// three lines in all: the title's lines first, then as many of the
// sub-title's first two as leave room. Leaves size 10 with the box font's bold.
void draw_pdf_title_block(const PdfFrameContext& context, const QString& title, const QString& sub_title);
