/*
 * Draws the fixed parts of a PDF timetable page and places lesson rectangles on it: day headers
 * over the columns, and a time column of either ten-minute ticks or fixed-time lines. All
 * positions come from PdfPageGeometry, and one TimeCode step is half a ten-minute height, as the
 * tick and box arithmetic shows. read_pdf_fixed_times parses the fixed times that
 * draw_pdf_time_column later draws. pdf_lesson_box combines the part from scoped_group_value with
 * the fill from lesson_fill_colour, and draw_pdf_lesson_box paints the result.
 */
#include "export_pages/pdf_page_grid.h"

#include "grid/subject_colours.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/pdf_file_names.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"
#include "session/export_dialog_state.h"

#include <algorithm>
#include <cmath>

namespace {

// The header of a weekly page carries dates unless the page is a blank form
// or the period designation stands for the week.
bool dated_headers(const Settings& settings, const ExportSelection& selection, int week, bool blank_form) {
    // Only weekly scheduling (weekly_mode 1) gives dates, and a blank form never does.
    if (blank_form || settings.weekly_mode != 1) return false;
    if (selection.period_text.isEmpty()) return true;
    // With a period text, dates appear only when the text holds no label for this week and more
    // than one row was chosen.
    return !find_week_label(selection.period_text, week).has_value() && selection.first_row != selection.last_row;
}

void write_label(PdfWriter& writer, const PdfPageGeometry& g, int label_right, int top, const QString& label) {
    // Right-aligns the label: its left edge is label_right less its width.
    writer.text_box(label_right - writer.text_width(label), top, g.page_width, g.page_height, 0, 0, label);
}

// ten_minutes counts ten-minute steps, so ten_minutes / 6 is the hour: 48 gives " 8.00" (padded to
// two places), 50 gives "20", and odd steps such as 49 get no label.
QString time_label(int ten_minutes) {
    switch (ten_minutes % 6) {
    case 0:
        return QStringLiteral("%1.00").arg(ten_minutes / 6, 2);
    case 2:
        return QStringLiteral("20");
    case 4:
        return QStringLiteral("40");
    default:
        return QString();
    }
}

void draw_ticks(PdfWriter& writer, const Settings& settings, const PdfPageGeometry& g, int label_right) {
    // A 9-hour day gives 53, and i runs from 0 to 53, which makes 54 ticks.
    const int steps = round_position(double(g.day_hours) * 6 - 1);
    const int right_edge = g.column_x[size_t(g.column_count + 1)];
    for (int i = 0; i <= steps; ++i) {
        // The integer halving turns the day's starting TimeCode into ten-minute steps: day_start
        // 97 gives 48, so the first tick is the 8.00 one.
        const int t = (settings.day_start - 1) / 2 + i;
        const int y = round_position(g.grid_top + i * double(g.ten_minute_height));
        const int tick = t % 6 == 0 ? 2 * g.tick_gap : g.tick_gap;
        for (int c = 1; c <= g.column_count; ++c) {
            writer.move_to(g.column_x[size_t(c)] - tick, y);
            writer.line_to(g.column_x[size_t(c)] + tick, y);
        }
        // The right edge gets only the inner half of the tick.
        writer.move_to(right_edge - tick, y);
        writer.line_to(right_edge, y);
        // Labels are raised half a ten-minute step above their tick.
        const QString label = time_label(t);
        if (!label.isEmpty())
            write_label(writer, g, label_right, round_position(y - double(g.ten_minute_height) / 2), label);
    }
}

void draw_fixed_time(PdfWriter& writer, const Settings& settings, const PdfPageGeometry& g, int label_right,
                     int time, const QString& label, bool end) {
    // A refused time (-1) draws no line.
    if (time < 0) return;
    const int y = g.time_y(time, settings.day_start);
    writer.move_to(g.column_x[0], y);
    writer.line_to(g.column_x[1], y);
    // An end label goes above its line and a start label just below it, so a time that ends one
    // lesson and starts the next shows both labels.
    const double top = end ? y - 1.1 * writer.line_height() : y + 0.1 * double(g.ten_minute_height);
    write_label(writer, g, label_right, round_position(top), label);
}

}  // namespace

void draw_pdf_day_headers(PdfWriter& writer, const Settings& settings, UserDialogs& dialogs,
                          const PdfPageGeometry& geometry, const ExportSelection& selection, int week,
                          bool blank_form) {
    const PdfPageGeometry& g = geometry;
    const FixedTables& tables = fixed_tables();
    const bool dated = dated_headers(settings, selection, week, blank_form);
    writer.set_font_name(settings.box_font);
    // Size 10 holds only until the first dated day sets box_font_size, which later days then use
    // for both the width test and the header.
    writer.set_font_size(10);
    for (int d = 1; d <= settings.days_per_week; ++d) {
        const QString& day_name = tables.day_names[size_t(d)];
        QString header = day_name;
        const int left = g.column_x[size_t(d)];
        const int right = round_position(left + double(g.column_width));
        if (dated) {
            const QString date = format_day_date(settings, dialogs, week, d);
            header = day_name + u' ' + date;
            // The sample stands for the widest full header; a narrower column cuts the day name to
            // three letters.
            if (g.column_width < writer.text_width(QStringLiteral("Måndag 22 sep")))
                header = day_name.left(3) + u' ' + date;
            const QString special = find_special_day_text(settings, dialogs, week, d);
            writer.set_font_size(settings.box_font_size);
            if (!special.isEmpty())
                writer.text_box(left, round_position(g.grid_top + double(g.ten_minute_height)), right,
                                g.page_height, 2, 0, break_wide_words_for_pdf(writer, special, right - left));
        }
        writer.text_box(left, g.header_text_top, right, g.page_height, 2, 0, header);
    }
}

QList<PdfFixedTime> read_pdf_fixed_times(const Settings& settings, UserDialogs& dialogs) {
    QList<PdfFixedTime> times;
    const int count = std::min<int>(settings.fixed_time_count, max_fixed_times);
    for (int f = 1; f <= count; ++f) {
        const auto& [start_text, end_text] = settings.fixed_times[size_t(f)];
        // A negative parsed time stays in the list; draw_fixed_time skips it.
        times.append({parse_time_of_day(dialogs, start_text), parse_time_of_day(dialogs, end_text), start_text,
                      end_text});
    }
    return times;
}

void draw_pdf_time_column(PdfWriter& writer, const Settings& settings, const PdfPageGeometry& geometry,
                          const QList<PdfFixedTime>& fixed_times) {
    const PdfPageGeometry& g = geometry;
    writer.set_font_name(settings.box_font);
    writer.set_font_size(9);
    const int label_right = g.column_x[1] - 3 * g.tick_gap;
    // Any value other than 0 draws the fixed times instead of the ticks.
    if (settings.fixed_times_on == 0) {
        draw_ticks(writer, settings, g, label_right);
        return;
    }
    for (const PdfFixedTime& fixed : fixed_times) {
        draw_fixed_time(writer, settings, g, label_right, fixed.start, fixed.start_text, false);
        draw_fixed_time(writer, settings, g, label_right, fixed.end, fixed.end_text, true);
    }
}

int lesson_fill_colour(const Settings& settings, const Timetable& timetable, int fill_option,
                       const QString& lighter_percent, int subject) {
    const BoxFill fill = fill_option == 0 ? BoxFill::shade : fill_option == 1 ? BoxFill::own_grey : BoxFill::colour;
    return subject_box_fill(settings, timetable, fill, numeric_value(lighter_percent), subject);
}

// E.g. code 1234 gives 34 on a class page, 234 on a staff page and 1234 on a room page; code 1205
// gives 0 on a class page, since 05 is under 10.
int scoped_group_value(int group_code, int page_kind) {
    switch (page_kind) {
    case page_class:
        return group_code % 100 < 10 ? 0 : group_code % 100;
    case page_staff:
        return group_code % 1000 < 100 ? 0 : group_code % 1000;
    case page_room:
        return group_code < 1000 ? 0 : group_code;
    default:
        return 0;
    }
}

PdfLessonBox pdf_lesson_box(const PdfPageGeometry& geometry, int day_start, int start, int length, int column,
                            int scoped_group, int fill) {
    const FixedTables& tables = fixed_tables();
    PdfLessonBox box;
    // The last digit picks the part, whose width and offset come from the fixed tables as
    // fractions of the column width.
    box.box_part = scoped_group % 10;
    box.box_width = geometry.column_width * tables.group_part_widths[size_t(box.box_part)];
    box.box_left = round_position(geometry.column_x[size_t(column)] +
                                  double(geometry.column_width) * tables.group_part_offsets[size_t(box.box_part)]);
    // E.g. start = day_start + 6 with length 40 puts the top three steps below the grid top and
    // the bottom four steps lower.
    box.box_top = round_position(geometry.grid_top + (start - day_start) * double(geometry.ten_minute_height) / 2);
    box.box_bottom = round_position(box.box_top + length * double(geometry.ten_minute_height) / 10);
    box.box_fill = fill;
    return box;
}

void draw_pdf_lesson_box(PdfWriter& writer, const PdfLessonBox& box) {
    writer.set_fill_colour(box.box_fill);
    writer.set_fill_style(0);
    writer.rectangle(box.box_left, box.box_top, box.box_left + round_position(box.box_width), box.box_bottom);
}
