/*
 * Draws the frame that opens each printed timetable page: the header with the logo or the wrapped
 * school name, the school year and date, the grid rectangle with its column lines, the day
 * headings with optional colours, dates and special-day texts, and the time scale at the left.
 * draw_page_frame runs these steps in order and leaves job.title_centre_x and the current font for
 * the drawing that follows. The helpers share the PageSurface's current position and font, so each
 * one sets the font it needs before it measures text. The time scale is either the fixed-time
 * marks from read_fixed_time_marks or a ten-minute ruler. In layout.column_edges, index 0 starts
 * the time column and day d spans edges d to d+1.
 */
#include "printing/page_frame.h"

#include "grid/subject_colours.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/text_fitting.h"

#include <QImage>
#include <algorithm>

namespace {

// The colour of day d from the settings' six hexadecimal digits per day, red
// in the low byte; a day beyond the text reads white, as does a group that
// is no hexadecimal number.
QColor day_colour(const QString& day_colours, int day) {
    // Day 2 takes characters 7 to 12. A group cut short at the end of the text is padded on the
    // right with F, so "12" reads as 12FFFF.
    const QString group = day_colours.mid((day - 1) * 6, 6).leftJustified(6, QLatin1Char('F'));
    bool ok = false;
    const uint value = group.toUInt(&ok, 16);
    // A failed parse falls back to 0xFFFFFF, the same value a fully padded group gives.
    const ColourParts parts = colour_parts(ok ? static_cast<int32_t>(value) : 0xFFFFFF);
    return QColor(parts.red, parts.green, parts.blue);
}

// The school's name at the top left, hyphenated when too wide and wrapped
// into three lines; gives the title centre between the name and 0.85 W.
int print_school_name(const Settings& settings, PageSurface& page, const PrintedPageLayout& layout) {
    const double W = layout.page_width;
    const int x0 = layout.column_edges[0];
    // The name may use the left 35 percent of the page, less the margin, before it is hyphenated
    // and wrapped.
    const double room = 0.35 * W - x0;
    page.set_font_name(settings.header_font);
    page.set_font_size(14);
    QString name = settings.school_name;
    if (page.text_width(name) > room) name = apply_hyphenation(settings, name);
    const ThreeLines lines = wrap_to_three_lines(page, name, room);
    // The widest of the three lines fixes where the name ends, and that edge sets the title centre
    // below.
    const int widest = std::max({page.text_width(lines.split_first), page.text_width(lines.split_rest),
                                 page.text_width(lines.third_line)});
    page.set_current_x(x0);
    page.set_current_y(layout.header_top);
    page.print(lines.split_first);
    // Only x is reset for the later lines, and an empty second or third line is skipped.
    for (const QString& line : {lines.split_rest, lines.third_line}) {
        if (line.isEmpty()) continue;
        page.set_current_x(x0);
        page.print(line);
    }
    // This is the midpoint between the name's right edge and 0.85 W. With W 1000, x0 50 and widest
    // 200 it is 250 + (850 − 250)/2 = 550, the same 0.55 W that draw_page_frame uses with a logo.
    return to_int(x0 + widest + (0.85 * W - widest - x0) / 2);
}

// The school year, cut at the page's edge, and below it the date.
void print_school_year_and_date(const Settings& settings, const TimetablePrintJob& job, PageSurface& page) {
    const PrintedPageLayout& layout = job.layout;
    // The year and the date share the strip from 0.85 W to the right edge of the page.
    const int x = to_int(0.85 * layout.page_width);
    page.set_font_name(settings.header_font);
    page.set_font_size(12);
    page.set_font_bold(true);
    if (!settings.school_year.isEmpty()) {
        page.set_current_x(x);
        page.set_current_y(layout.header_top);
        // The leading space is part of the fitted text, so it counts toward the width limit.
        page.print(fit_text_to_printer_width(page, QLatin1Char(' ') + settings.school_year, layout.page_width - x));
    }
    // The date prints only when print_date is 1. It is the job's date, not the printed week, in
    // day-month-year form.
    if (settings.print_date == 1) {
        page.set_font_size(8);
        page.set_current_x(x);
        page.set_current_y(layout.date_top);
        page.print(job.today.toString(QStringLiteral("dd-MM-yyyy")));
    }
}

// Lines of a text centred in a column, from y down, wrapped to its width.
void print_centred_lines(PageSurface& page, const QString& text, int left, double width, int y) {
    page.set_current_y(y);
    QString rest = text;
    // Each pass prints the part that fits the width and then continues with the rest. An empty
    // text prints nothing.
    while (!rest.isEmpty()) {
        const SplitResult split = wrap_text_for_printer(page, rest, to_int(width));
        page.set_current_x(to_int(left + (width - page.text_width(split.split_first)) / 2));
        page.print(split.split_first);
        rest = split.split_rest;
    }
}

void draw_day_colours(const Settings& settings, PageSurface& page, const PrintedPageLayout& layout) {
    const std::array<int, 11>& x = layout.column_edges;
    // The fill mode is saved and then restored, so the caller's setting survives the day
    // colouring.
    const bool fill = page.fill_solid();
    page.set_fill_solid(false);
    for (int d = 1; d <= settings.days_per_week; ++d) {
        // Each colour fills only the heading band between frame_top and grid_top, and the cell is
        // then outlined.
        page.fill_rectangle(x[d], layout.frame_top, x[d + 1], layout.grid_top, day_colour(settings.day_colours, d));
        page.draw_rectangle(x[d], layout.frame_top, x[d + 1], layout.grid_top);
    }
    page.set_fill_solid(fill);
}

void draw_day_headings(PrintJobContext& context) {
    const Settings& settings = context.settings;
    const TimetablePrintJob& job = context.job;
    const PrintedPageLayout& layout = job.layout;
    PageSurface& page = context.page;
    const std::array<int, 11>& x = layout.column_edges;
    if (settings.use_day_colours == 1) draw_day_colours(settings, page, layout);
    page.set_font_name(settings.box_font);
    page.set_font_size(10);
    const bool dates = week_page_shows_dates(settings, job);
    // One sample heading, with a long day name and a date, decides for all days whether names are
    // cut to three letters. The cut applies only when dates are shown.
    const bool short_names = page.text_width(QStringLiteral("Måndag 22 sep")) > layout.column_width;
    for (int d = 1; d <= settings.days_per_week; ++d) {
        QString heading = fixed_tables().day_names[size_t(d)];
        if (dates) {
            if (short_names) heading = heading.left(3);
            heading += QLatin1Char(' ') + format_day_date(settings, context.dialogs, job.print_week, d);
            // A special-day text goes inside the grid, one step below its top line, centred in the
            // day's column.
            const QString special = find_special_day_text(settings, context.dialogs, job.print_week, d);
            if (!special.isEmpty())
                print_centred_lines(page, special, x[d], layout.column_width,
                                    to_int(layout.grid_top + layout.step_height));
        }
        page.set_current_x(to_int(x[d] + (layout.column_width - page.text_width(heading)) / 2));
        page.set_current_y(layout.day_name_top);
        page.print(heading);
    }
}

// A label printed with its right edge at right.
void print_right_aligned(PageSurface& page, const QString& text, int right, int y) {
    page.set_current_y(y);
    page.print_flush_right(text, right, true);
}

void draw_fixed_times(const TimetablePrintJob& job, int day_start, PageSurface& page, int label_right) {
    const PrintedPageLayout& layout = job.layout;
    for (const FixedTimeMark& mark : job.fixed_time_marks) {
        // Times count in half steps from day_start. A mark 6 units after day_start lies three
        // ten-minute steps, or half an hour, below grid_top.
        const double exact_y = layout.grid_top + (mark.time - day_start) * layout.step_height / 2;
        const int y = to_int(exact_y);
        page.draw_line(layout.column_edges[0], y, layout.column_edges[1], y);
        // A start label hangs just below its line and an end label sits a little over one text
        // line above its line, so both labels of an interval fall inside it.
        const double label_y = mark.start ? y + 0.1 * layout.step_height : y - 1.1 * page.line_height();
        print_right_aligned(page, mark.text, label_right, to_int(label_y));
    }
}

void draw_ten_minute_ruler(const TimetablePrintJob& job, int day_start, int columns, PageSurface& page,
                           int label_right) {
    const PrintedPageLayout& layout = job.layout;
    const std::array<int, 11>& x = layout.column_edges;
    // There is one tick for each ten-minute step of the day's hours, and no tick on the grid's
    // bottom edge.
    const int steps = to_int(layout.day_hours * 6);
    for (int i = 0; i < steps; ++i) {
        const double exact_y = layout.grid_top + i * layout.step_height;
        const int y = to_int(exact_y);
        // Ten-minute steps since midnight.
        const int m = (day_start - 1) / 2 + i;
        // With day_start 97, m starts at 48, which is eight o'clock, so the top tick is doubled in
        // length and labelled 8.00.
        const int length = m % 6 == 0 ? 2 * layout.tick_length : layout.tick_length;
        // With lunch_mode 0, ticks cross every inner column edge and point inward at the right
        // edge. Otherwise only the time column's right edge gets ticks, pointing left.
        if (job.lunch_mode == 0) {
            for (int k = 1; k <= columns; ++k) page.draw_line(x[k] - length, y, x[k] + length, y);
            page.draw_line(x[columns + 1] - length, y, x[columns + 1], y);
        } else {
            page.draw_line(x[1] - length, y, x[1], y);
        }
        QString label;
        if (m % 6 == 0) label = QString::number(m / 6) + QStringLiteral(".00");
        // Labels mark every twenty minutes, so steps 10, 30 and 50 stay blank.
        if (m % 6 == 2) label = QStringLiteral("20");
        if (m % 6 == 4) label = QStringLiteral("40");
        if (!label.isEmpty()) print_right_aligned(page, label, label_right, to_int(exact_y - layout.step_height / 2));
    }
}

}  // namespace

std::vector<FixedTimeMark> read_fixed_time_marks(const Settings& settings, UserDialogs& dialogs) {
    std::vector<FixedTimeMark> marks;
    // A count outside the range is held between 0 and max_fixed_times, so a negative count reads
    // no times.
    const int count = std::clamp<int>(settings.fixed_time_count, 0, max_fixed_times);
    for (int k = 1; k <= count; ++k) {
        for (int end = 0; end <= 1; ++end) {
            const QString& text = settings.fixed_times[size_t(k)][size_t(end)];
            const int time = parse_time_of_day(dialogs, text);
            // A negative time means the text did not read, and that mark is skipped. k keeps the
            // interval's number even when a neighbouring mark is left out.
            if (time >= 0) marks.push_back({text, time, end == 0, k});
        }
    }
    return marks;
}

bool week_page_shows_dates(const Settings& settings, const TimetablePrintJob& job) {
    if (job.blank_form_page || settings.weekly_mode != 1) return false;
    const ExportSelection& selection = job.selection;
    // When there is no period designation, every weekly page shows dates.
    if (selection.period_text.isEmpty()) return true;
    // When there is one, dates show only if no label for this week is found and the selection
    // spans more than one row.
    return !find_week_label(selection.period_text, job.print_week) && selection.first_row != selection.last_row;
}

void draw_page_frame(PrintJobContext& context) {
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    const PrintedPageLayout& layout = job.layout;
    PageSurface& page = context.page;
    const std::array<int, 11>& x = layout.column_edges;

    // The first page of the job is the document's first page.
    if (job.page_started || !page.document_begun()) page.new_page();
    // Setting page_started makes every later call for this job break to a new page.
    job.page_started = true;
    page.set_font_bold(true);
    // 0.55 W is the title centre when a logo is drawn. Without a logo, print_school_name replaces
    // it.
    job.title_centre_x = to_int(0.55 * layout.page_width);
    if (!settings.logo_file.isEmpty())
        draw_page_logo(context);
    else
        job.title_centre_x = print_school_name(settings, page, layout);
    print_school_year_and_date(settings, job, page);
    // Bold switches from the header style to the box setting before the grid and its texts are
    // drawn.
    page.set_font_bold(settings.box_font_bold != 0);

    const int columns = settings.days_per_week + job.extra_columns;
    // The grid is six ten-minute steps per hour tall. With 10 hours and a step of 30, the bottom
    // lies 1,800 below grid_top.
    const int grid_bottom = to_int(layout.grid_top + layout.day_hours * 6 * layout.step_height);
    page.draw_rectangle(x[0], layout.frame_top, x[columns + 1], grid_bottom);
    // The column lines run from frame_top, so they also divide the heading band.
    for (int k = 1; k <= columns; ++k) page.draw_line(x[k], layout.frame_top, x[k], grid_bottom);
    // Cross-layout pages get neither day headings nor day colours.
    if (!job.cross_layout) draw_day_headings(context);
    // The line under the headings starts at x[1], which leaves the time column open at the top.
    page.draw_line(x[1], layout.grid_top, x[columns + 1], layout.grid_top);

    page.set_font_name(settings.box_font);
    page.set_font_size(9);
    // Time labels end three tick lengths left of the time column's edge, which keeps them clear of
    // the double-length hour ticks.
    const int label_right = x[1] - 3 * layout.tick_length;
    if (settings.fixed_times_on)
        draw_fixed_times(job, settings.day_start, page, label_right);
    else
        draw_ten_minute_ruler(job, settings.day_start, columns, page, label_right);
}

void draw_page_logo(PrintJobContext& context) {
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    const PrintedPageLayout& layout = job.layout;
    // The stage is raised before loading so that a thrown error is reported under it. It is
    // lowered once the image has loaded.
    job.error_stage = stage_logo;
    const QImage logo(settings.logo_file);
    // A zero height is rejected as well, because the width below divides by it.
    if (logo.isNull() || logo.height() == 0) throw PrintJobError("logo");
    job.error_stage = stage_general;
    // The logo spans from 0.01 of the page height down to 0.01 of the page height above frame_top.
    const double height = layout.frame_top - 0.02 * layout.page_height;
    // The width keeps the aspect ratio: a 300×100 image drawn at height 80 is 240 wide.
    const double width = height * logo.width() / logo.height();
    context.page.draw_picture(logo, to_int(layout.column_edges[0] + 0.05 * layout.column_width),
                              to_int(0.01 * layout.page_height), to_int(width), to_int(height));
}
