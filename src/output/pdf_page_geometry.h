#pragma once

#include <array>
#include <cstdint>

class PdfWriter;
struct Settings;

// The geometry of every page of one PDF timetable export, in the writer's
// units, computed once before the first document from the page width W and
// height H that the writer reports. A TimeCode t lies at grid_top + (t -
// day_start) * ten_minute_height / 2; column c lies between column_x[c] and
// column_x[c + 1], the time column between column_x[0] and column_x[1].
struct PdfPageGeometry {
    int page_width = 0;
    int page_height = 0;
    bool landscape = false;
    // Cross timetables: the columns are classes, staff or rooms, not days.
    int cross_page = 0;
    int extra_columns = 0;
    // 5 or 7 day columns on week pages; 5 (portrait) or 7 (landscape) on cross pages.
    int column_count = 0;
    float day_hours = 0;
    float column_width = 0;
    // Entries 0 .. column_count + 1 are the edges; 9 and 10 stay 0.
    std::array<int, 11> column_x{};
    int16_t tick_gap = 0;
    int text_gap = 0;
    float ten_minute_height = 0;
    float text_line_height = 0;
    int heading_top = 0;
    int date_top = 0;
    int header_top = 0;
    int header_text_top = 0;
    int grid_top = 0;
    int below_grid_top = 0;

    // The bottom of the time grid: the end of the school day.
    int grid_bottom() const;
    // Where a TimeCode lies on the grid, rounded.
    int time_y(int time_code, int day_start) const;
};

// The geometry of a page W × H for the school day day_start..day_end
// (TimeCodes; the end after the start), with 5 or 7 days a week.
PdfPageGeometry compute_pdf_page_geometry(int width, int height, bool landscape, bool cross_page, int days_per_week,
                                          int day_start, int day_end);

// Sets the writer up for the run's pages (A4, the orientation, bold as the
// box font's) and computes the geometry from the page it then reports.
PdfPageGeometry set_up_pdf_page_geometry(PdfWriter& writer, const Settings& settings, bool cross_page,
                                         bool landscape);

// A page position rounded to the nearest unit, halves to the even unit.
int round_position(double value);
