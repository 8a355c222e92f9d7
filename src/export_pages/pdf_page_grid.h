#pragma once

#include "output/pdf_page_geometry.h"

#include <QList>
#include <QString>

class PdfWriter;
class UserDialogs;
struct ExportSelection;
struct Settings;
struct Timetable;

// What gives a PDF timetable page its scale and its lessons their place: the
// day headers, the time column and the lesson boxes. Pure drawing on the
// writer.

// Writes the day names over the day columns: dated in weekly scheduling
// (shortened to three letters where the column is too narrow), with the
// special day's text one ten-minute step under the grid top; without dates
// on a blank form, and where the period designation names the week or is
// the one name of a single chosen week.
void draw_pdf_day_headers(PdfWriter& writer, const Settings& settings, UserDialogs& dialogs,
                          const PdfPageGeometry& geometry, const ExportSelection& selection, int week,
                          bool blank_form);

// A fixed lesson time as the time column and the class overview use it:
// its start and end (TimeCodes), -1 where the setting was refused.
struct PdfFixedTime {
    int start = -1;
    int end = -1;
    QString start_text;
    QString end_text;
};

// The fixed lesson times of the settings, read once for a run: a time the
// reader refuses is reported with its message and left out.
QList<PdfFixedTime> read_pdf_fixed_times(const Settings& settings, UserDialogs& dialogs);

// Draws the time column: ticks every ten minutes across the column
// boundaries with the hour, "20" and "40" labels, or, with fixed times on,
// the lines and times of the fixed lesson times.
void draw_pdf_time_column(PdfWriter& writer, const Settings& settings, const PdfPageGeometry& geometry,
                          const QList<PdfFixedTime>& fixed_times);

// The fill of a subject's lesson boxes by the fill option (0 the default
// grey, 1 the subject's own grey, 2 its colour lightened by the percentage).
int lesson_fill_colour(const Settings& settings, const Timetable& timetable, int fill_option,
                       const QString& lighter_percent, int subject);

// The rectangle and fill of one lesson on a page.
struct PdfLessonBox {
    int box_part = 0;
    float box_width = 0;
    int box_left = 0;
    int box_top = 0;
    int box_bottom = 0;
    int box_fill = 0;
};

// The part of a divided lesson that a page of the kind shows: the group code
// within the page's scope, 0 when the lesson is not divided there.
int scoped_group_value(int group_code, int page_kind);

// The box of a lesson starting at start (a TimeCode) for length minutes in
// column, of the scoped group value's part.
PdfLessonBox pdf_lesson_box(const PdfPageGeometry& geometry, int day_start, int start, int length, int column,
                            int scoped_group, int fill);

// Fills the box's rectangle with the line settings the frame left.
void draw_pdf_lesson_box(PdfWriter& writer, const PdfLessonBox& box);
