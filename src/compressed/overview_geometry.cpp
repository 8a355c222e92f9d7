/*
 * Lays out an overview sheet in the output's units. overview_geometry and preview_geometry place
 * the label and day columns, the header row's top and the row pitch as fractions of the surface,
 * and row_top adds further row tops on demand. The line-width functions derive thin and thick grid
 * lines.
 */
#include "compressed/overview_geometry.h"

#include "model/text_rules.h"

namespace {

// The day columns after the label column, and the header row's top.
void place_columns(OverviewGeometry& g, double left, double label_width, double day_width, double first_row) {
    g.column_x[0] = to_int(left);
    g.column_x[1] = to_int(label_width + g.column_x[0]);
    g.day_width = to_int(day_width);
    // Each day column starts one day width after the one before.
    for (int k = 2; k < static_cast<int>(g.column_x.size()); ++k) g.column_x[k] = g.column_x[k - 1] + g.day_width;
    g.row_y = {to_int(first_row)};
}

}  // namespace

int OverviewGeometry::row_top(int r) {
    while (static_cast<int>(row_y.size()) <= r) row_y.push_back(to_int(row_y.back() + row_pitch));
    return row_y[r];
}

OverviewGeometry overview_geometry(int width, int height, int days_per_week, int day_start, int day_end,
                                   double pitch_divisor) {
    OverviewGeometry g;
    g.width = width;
    g.height = height;
    // Any value other than 7 gives five days.
    g.days = days_per_week == 7 ? 7 : 5;
    place_columns(g, 0.025 * width, 0.07 * height, (g.days == 7 ? 0.1256 : 0.176) * width, 0.07 * height);
    g.row_pitch = height / pitch_divisor;
    g.slot_count = day_end - day_start;
    // Fills the row tops for rows 0 to 25 in advance.
    g.row_top(25);
    return g;
}

OverviewGeometry preview_geometry(int width, int days_per_week, int day_start, int day_end) {
    OverviewGeometry g;
    g.width = width;
    g.height = to_int(width / 1.3);
    g.days = days_per_week == 7 ? 7 : 5;
    place_columns(g, 0.001 * width, 0.05 * width, (g.days == 7 ? 0.134 : 0.188) * width, 0.01 * g.height);
    g.row_pitch = g.height / 20.0;
    g.slot_count = day_end - day_start;
    return g;
}

OverviewLineWidths printer_line_widths(int line_width) {
    // Example: 2 gives 4, 3 gives 5, 4 gives 6.
    double thick = line_width < 3 ? line_width * 2.0 : line_width == 3 ? 5.0 : line_width * 1.5;
    return {line_width, to_int(thick)};
}

OverviewLineWidths pdf_line_widths(int line_width) {
    // Example: 4 becomes 3, so thin 3 and thick 5.
    return printer_line_widths(line_width > 2 ? line_width - 1 : line_width);
}
