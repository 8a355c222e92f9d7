#pragma once

#include <array>
#include <vector>

// Where the parts of a compressed overview stand: the label column and the
// day columns from left to right, the header row and the overview rows from
// top to bottom, in the output's own units (twips on the printer and the
// preview, the PDF writer's units in a PDF file).
struct OverviewGeometry {
    int width = 0;   // W, the page or surface width
    int height = 0;  // H, the page height (the preview's W / 1.3)
    int days = 5;
    // column_x[0] the grid's left edge, column_x[1] the label column's right
    // edge; day d spans column_x[d] .. column_x[d + 1].
    std::array<int, 9> column_x{};
    int day_width = 0;
    // Row r spans row_y[r] .. row_y[r] + row_pitch; row 0 is the header row.
    std::vector<int> row_y;
    double row_pitch = 0;
    // The 5-minute slots of the school day; 0 or less for a day without length.
    int slot_count = 0;

    // The grid's right edge.
    int right_edge() const { return column_x[days + 1]; }
    // row_y[r], extending the rows as far as needed.
    int row_top(int r);
};

// The printed and the PDF sheet: W and H of the landscape page, the row pitch
// H / pitch_divisor (21.5 on paper, 21 in a PDF file).
OverviewGeometry overview_geometry(int width, int height, int days_per_week, int day_start, int day_end,
                                   double pitch_divisor);

// The screen preview's geometry from the surface width alone.
OverviewGeometry preview_geometry(int width, int days_per_week, int day_start, int day_end);

// The two line widths of the printed sheets from the setting's line width;
// thick is 2 × thin below 3, 5 at 3 and 1.5 × thin above, rounded.
struct OverviewLineWidths {
    int thin = 1;
    int thick = 2;
};
OverviewLineWidths printer_line_widths(int line_width);
// The PDF file's: thin is the setting less 1 above 2, thick made from thin as on paper.
OverviewLineWidths pdf_line_widths(int line_width);
