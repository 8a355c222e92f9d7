/*
 * Computes the fixed positions of a PDF timetable page from its size, orientation and school day,
 * rounding each one with round_position. set_up_pdf_page_geometry sets paper and orientation
 * first, so the page size the writer then reports is the one the geometry is built on.
 */
#include "output/pdf_page_geometry.h"

#include "model/settings.h"
#include "platform/pdf_writer.h"

#include <cmath>

// In the default rounding mode nearbyint sends halves to the even integer: 2.5 gives 2, 3.5 gives
// 4.
int round_position(double value) { return static_cast<int>(std::nearbyint(value)); }

int PdfPageGeometry::grid_bottom() const {
    // Each hour holds six ten-minute steps, so an eight-hour day is 48 steps below grid_top.
    return round_position(grid_top + double(day_hours) * 6 * double(ten_minute_height));
}

int PdfPageGeometry::time_y(int time_code, int day_start) const {
    // One TimeCode is half a ten-minute step, twelve per hour: 12 codes past day_start lie six
    // steps down.
    return round_position(grid_top + (time_code - day_start) * double(ten_minute_height) / 2);
}

PdfPageGeometry compute_pdf_page_geometry(int width, int height, bool landscape, bool cross_page, int days_per_week,
                                          int day_start, int day_end) {
    PdfPageGeometry g;
    const double W = width;
    const double H = height;
    g.page_width = width;
    g.page_height = height;
    g.landscape = landscape;
    // Twelve TimeCodes per hour, so day_end minus day_start of 96 gives 8 hours.
    g.day_hours = float((day_end - day_start) / 12.0);
    g.cross_page = cross_page ? 1 : 0;
    // Cross pages: portrait with 5 days keeps 5 columns, landscape with 5 days gets 7, landscape
    // with 7 days gets 0 extra, and portrait with 7 days gets -2, so 5 columns.
    if (cross_page && landscape) g.extra_columns = 2;
    if (cross_page && days_per_week == 7) g.extra_columns -= 2;
    g.column_count = days_per_week + g.extra_columns;

    // A day shorter than eight hours keeps the ten-minute height of an
    // eight-hour day; in landscape the height then taken is a little more
    // than the one compared.
    const double hours = g.day_hours;
    if (!landscape) {
        g.column_width = float((!cross_page && days_per_week == 7 ? 0.1154 : 0.1615) * W);
        g.tick_gap = int16_t(round_position(0.004 * W));
        // Portrait H 842 with a 10-hour day gives 10.10; a 6-hour day would give 16.84 and is
        // capped at 0.12 × 842 / 8 = 12.63.
        g.ten_minute_height = float(0.12 * H / hours);
        if (0.12 * H / 8 < g.ten_minute_height) g.ten_minute_height = float(0.12 * H / 8);
        g.text_line_height = float(0.12 * H / 9);
        g.heading_top = round_position(0.02 * H);
        g.date_top = round_position(0.045 * H);
        g.header_top = round_position(0.08 * H);
        g.header_text_top = round_position(g.header_top + 0.002 * H);
        g.grid_top = round_position(g.header_top + 0.017 * H);
    } else {
        g.column_width = float((cross_page || days_per_week == 7 ? 0.1256 : 0.176) * W);
        g.tick_gap = int16_t(round_position(0.003 * W));
        g.ten_minute_height = float(0.115 * H / hours);
        if (0.115 * H / 8 < g.ten_minute_height) g.ten_minute_height = float(0.117 * H / 8);
        g.text_line_height = float(0.115 * H / 9);
        g.heading_top = round_position(0.035 * H);
        g.date_top = round_position(0.06 * H);
        g.header_top = round_position(0.09 * H);
        g.header_text_top = round_position(g.header_top + 0.001 * H);
        g.grid_top = round_position(g.header_top + 0.0195 * H);
    }
    g.below_grid_top = round_position(g.grid_top + hours * 6 * double(g.ten_minute_height) +
                                      0.8 * double(g.text_line_height));
    g.column_x[0] = round_position((landscape ? 0.035 : 0.075) * W);
    g.column_x[1] = round_position(g.column_x[0] + (landscape ? 0.065 * H : 0.062 * W));
    // Edges 2 to 8 are always set at the column width, whatever column_count is.
    for (int c = 2; c <= 8; ++c) g.column_x[size_t(c)] = round_position(g.column_x[size_t(c - 1)] + double(g.column_width));
    g.text_gap = round_position(0.005 * W);
    return g;
}

PdfPageGeometry set_up_pdf_page_geometry(PdfWriter& writer, const Settings& settings, bool cross_page,
                                         bool landscape) {
    // Paper and orientation must be set before page_width and page_height are read, since those
    // give the page the geometry is built from.
    writer.set_paper(QStringLiteral("A4"));
    writer.set_orientation(landscape ? 1 : 0);
    writer.set_bold(settings.box_font_bold != 0);
    return compute_pdf_page_geometry(writer.page_width(), writer.page_height(), landscape, cross_page,
                                     settings.days_per_week, settings.day_start, settings.day_end);
}
