/*
 * Lays out a printed timetable page from its size, orientation and school day in float arithmetic,
 * using fractions of its own, such as a time column starting at 7% of W in portrait and 2.5% in
 * landscape. Every position is rounded halves-to-even. It also builds the messages shown when the
 * logo file cannot be found or, for PDF export, has the wrong format.
 */
#include "output/printed_page_layout.h"

#include "model/text_rules.h"

namespace {

int rounded_float(float value) { return static_cast<int>(round_half_even(value)); }

}  // namespace

PrintedPageLayout compute_printed_page_layout(float width, float height, bool landscape, int day_start,
                                              int day_end, int days_per_week, bool cross_layout) {
    const float W = width;
    const float H = height;
    const bool seven_days = days_per_week == 7;
    PrintedPageLayout layout;
    layout.page_width = W;
    layout.page_height = H;
    // Twelve TimeCodes make an hour, so a span of 96 is an eight-hour day.
    layout.day_hours = static_cast<float>(day_end - day_start) / 12.0f;
    // A day shorter than eight hours is drawn at the step of an eight-hour day.
    const float day_share = landscape ? 0.1155f : 0.12f;
    const float short_day_share = landscape ? 0.117f : 0.12f;
    // In landscape the cap is tested against 0.1155 of H but taken at 0.117: for H 595, 8.59 per
    // step becomes 8.70.
    layout.step_height = day_share * H / layout.day_hours;
    if (day_share * H / 8 < layout.step_height) layout.step_height = short_day_share * H / 8;
    // The step of a nine-hour day, used only to leave 0.8 of it below the grid.
    layout.nominal_step_height = day_share * H / 9;
    if (landscape) {
        // Landscape cross layouts with seven days get the narrowest columns, 0.08964 of W.
        if (cross_layout)
            layout.column_width = (seven_days ? 0.08964f : 0.1256f) * W;
        else
            layout.column_width = (seven_days ? 0.1256f : 0.176f) * W;
        layout.tick_length = rounded_float(0.003f * W);
        layout.header_top = rounded_float(0.035f * H);
        layout.date_top = rounded_float(0.06f * H);
        layout.frame_top = rounded_float(0.09f * H);
        layout.day_name_top = rounded_float(layout.frame_top + 0.001f * H);
        layout.grid_top = rounded_float(layout.frame_top + 0.0195f * H);
        layout.column_edges[0] = rounded_float(0.025f * W);
        layout.column_edges[1] = rounded_float(layout.column_edges[0] + 0.07f * H);
    } else {
        layout.column_width = (seven_days && !cross_layout ? 0.1154f : 0.1615f) * W;
        layout.tick_length = rounded_float(0.004f * W);
        layout.header_top = rounded_float(0.018f * H);
        layout.date_top = rounded_float(0.045f * H);
        layout.frame_top = rounded_float(0.08f * H);
        layout.day_name_top = rounded_float(layout.frame_top + 0.002f * H);
        layout.grid_top = rounded_float(layout.frame_top + 0.017f * H);
        layout.column_edges[0] = rounded_float(0.07f * W);
        layout.column_edges[1] = rounded_float(layout.column_edges[0] + 0.062f * W);
    }
    // The grid spans day_hours × 6 steps below grid_top, and the area below begins 0.8 of a
    // nominal step further down.
    layout.below_grid_top =
        rounded_float(layout.grid_top + layout.day_hours * 6 * layout.step_height + 0.8f * layout.nominal_step_height);
    // Edges 2 to 8 are filled for every layout, even when fewer day columns are shown.
    for (int k = 2; k <= 8; ++k)
        layout.column_edges[k] = rounded_float(layout.column_edges[k - 1] + layout.column_width);
    layout.box_margin = rounded_float(0.005f * W);
    return layout;
}

QString missing_logo_message(const QString& logo_file) {
    return QStringLiteral("Hittar inte logotypen ") + logo_file +
           QStringLiteral(" som angivits i Planora.ini/Utskrifter. Placera bildfilen på angiven plats eller "
                          "ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen logotype önskas.");
}

QString pdf_logo_message(const QString& logo_file) {
    const QString upper = logo_file.toUpper();
    // The test looks for JPG or BMP anywhere in the uppercased name, so "logo.Jpg" and "logo.bmp"
    // both pass.
    if (!upper.contains(QLatin1String("JPG")) && !upper.contains(QLatin1String("BMP")))
        return QStringLiteral("Logotypen måste vara i jpg- eller bmp-format vid pdf-export.");
    // A name that passes the format test gets the not-found text; whether the file exists is not
    // checked here.
    return missing_logo_message(logo_file);
}
