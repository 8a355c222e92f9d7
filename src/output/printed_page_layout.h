#pragma once

#include <QString>
#include <array>

// The geometry of every page of one timetable print job, in twips from the
// top left of the printable page, computed once from the page's width W and
// height H as they are after the orientation has been set (in landscape W is
// the long side). A TimeCode t lies at grid_top + (t - day_start) *
// step_height / 2; column k (1 to 7) lies between column_edges[k] and
// column_edges[k + 1], the time ruler between column_edges[0] and [1].
struct PrintedPageLayout {
    float page_width = 0;
    float page_height = 0;
    // Hours of the school day, day_end - day_start in TimeCodes over 12.
    float day_hours = 0;
    float column_width = 0;
    int tick_length = 0;
    // The height of ten minutes, and of ten minutes in a nine-hour day.
    float step_height = 0;
    float nominal_step_height = 0;
    int header_top = 0;
    int date_top = 0;
    int frame_top = 0;
    int day_name_top = 0;
    int grid_top = 0;
    int below_grid_top = 0;
    // Edges 0 to 8 are used; 9 and 10 stay 0.
    std::array<int, 11> column_edges{};
    int box_margin = 0;
};

// The layout of a page W × H twips for a day from day_start to day_end
// (TimeCodes), with days_per_week 5 or 7, in landscape or portrait, with or
// without cross timetables.
PrintedPageLayout compute_printed_page_layout(float width, float height, bool landscape, int day_start,
                                              int day_end, int days_per_week, bool cross_layout);

// The message of a printout or export whose logo file (LOGO:) cannot be
// loaded.
QString missing_logo_message(const QString& logo_file);
// The same for a PDF export, which takes only JPG and BMP logos: a name with
// neither gets the format message instead.
QString pdf_logo_message(const QString& logo_file);
