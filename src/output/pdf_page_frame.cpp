/*
 * Draws the fixed parts of a PDF timetable page: the school name or logo, the year and date,
 * optional day colours, the outer frame and column lines, and the title block. Positions come from
 * PdfPageGeometry, and all drawing goes through the context's one PdfWriter. Each step sets the
 * font, size and bold it needs, so the order of calls decides the state handed back. Placing the
 * logo can fail, in which case draw_pdf_page_frame stops with error_stage left at the logo's.
 */
#include "output/pdf_page_frame.h"

#include "model/settings.h"
#include "model/week_calendar.h"
#include "output/export_names.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"

#include <algorithm>

namespace {

void draw_line(PdfWriter& writer, int x1, int y1, int x2, int y2) {
    writer.move_to(x1, y1);
    writer.line_to(x2, y2);
}

// The school name, or the logo in its place.
void draw_school_name_or_logo(PdfFrameContext& context) {
    PdfWriter& writer = context.writer;
    const Settings& settings = context.settings;
    const PdfPageGeometry& g = context.geometry;
    const double W = g.page_width;
    const double H = g.page_height;
    if (settings.logo_file.isEmpty()) {
        writer.set_font_name(settings.header_font);
        writer.set_font_size(14);
        const int right = round_position(0.35 * W);
        QString name = settings.school_name;
        // Hyphenation is applied only when the name is wider than the space from the first column
        // edge to 35% of the page width; three_lines_for_pdf then fits it into that width.
        if (writer.text_width(name) > 0.35 * W - g.column_x[0]) name = apply_hyphenation(settings, name);
        writer.text_box(g.column_x[0], g.heading_top, right, g.page_height, 0, 0,
                        three_lines_for_pdf(writer, name, right - g.column_x[0]));
        return;
    }
    // The caller's stage is saved and stage 1 set around the picture, so a failure there is
    // reported under the logo; the old stage comes back only when the writer has not failed.
    const int stage = context.error_stage;
    context.error_stage = 1;
    writer.set_picture_option(true);
    writer.picture(g.column_x[0], round_position(0.01 * H), round_position(0.3 * W),
                   round_position(g.header_top - 0.01 * H), settings.logo_file);
    if (!writer.failed()) context.error_stage = stage;
}

void draw_day_colours(const PdfFrameContext& context) {
    PdfWriter& writer = context.writer;
    const PdfPageGeometry& g = context.geometry;
    // Each day fills its header cell, from column_x[d] to column_x[d + 1] and from header_top to
    // grid_top, in the colour pdf_day_colour reads for it.
    for (int d = 1; d <= context.settings.days_per_week; ++d) {
        writer.set_line_style(0);
        writer.set_fill_colour(pdf_day_colour(context.settings.day_colours, d));
        writer.set_fill_style(0);
        writer.rectangle(g.column_x[size_t(d)], g.header_top, g.column_x[size_t(d + 1)], g.grid_top);
    }
}

}  // namespace

int pdf_day_colour(const QString& day_colours, int day) {
    // The 42 "F" padding gives seven full groups even for an empty string: day 3 then takes
    // characters 12 to 17, "FFFFFF", so 16777215. "12G456" gives 0x12 = 18, since reading stops at
    // "G".
    const QString group = (day_colours + QString(42, u'F')).mid((day - 1) * 6, 6);
    int value = 0;
    for (const QChar c : group) {
        bool digit_read = false;
        const int digit = QString(c).toInt(&digit_read, 16);
        if (!digit_read) break;
        value = value * 16 + digit;
    }
    return value;
}

void draw_pdf_page_frame(PdfFrameContext& context, int week, bool blank_form) {
    PdfWriter& writer = context.writer;
    const Settings& settings = context.settings;
    const PdfPageGeometry& g = context.geometry;
    const double W = g.page_width;
    // A line width above 2 is drawn one thinner (3 becomes 2); widths 1 and 2 are kept.
    writer.set_line_width(settings.line_width > 2 ? settings.line_width - 1 : settings.line_width);
    writer.set_line_style(0);
    writer.set_bold(true);
    draw_school_name_or_logo(context);
    // On a failed logo, nothing else on the page is drawn.
    if (writer.failed()) return;

    writer.set_font_name(settings.header_font);
    writer.set_font_size(12);
    const int right_x = round_position(0.85 * W);
    if (!settings.school_year.isEmpty())
        writer.text_box(right_x, g.heading_top, g.page_width, g.page_height, 0, 0,
                        break_wide_words_for_pdf(writer, settings.school_year, g.page_width - right_x));
    if (settings.print_date == 1) {
        writer.set_font_size(8);
        writer.text_box(right_x, g.date_top, g.page_width, g.page_height, 0, 0,
                        context.today.toString(QStringLiteral("dd-MM-yyyy")));
    }
    writer.set_bold(settings.box_font_bold != 0);
    // Day colours appear only on week pages, never on cross pages, and are drawn before the frame
    // so that the frame lines lie over them.
    if (settings.use_day_colours == 1 && g.cross_page == 0) draw_day_colours(context);

    // The frame's right edge is column_x[column_count + 1]; inner lines go at edges 1 to
    // column_count, while the header line starts at column_x[1] and leaves the time column open.
    const int right_edge = g.column_x[size_t(g.column_count + 1)];
    const int bottom = g.grid_bottom();
    writer.set_line_style(0);
    writer.set_fill_colour(0);
    writer.set_fill_style(1);
    writer.rectangle(g.column_x[0], g.header_top, right_edge, bottom);
    for (int c = 1; c <= g.column_count; ++c)
        draw_line(writer, g.column_x[size_t(c)], g.header_top, g.column_x[size_t(c)], bottom);
    draw_line(writer, g.column_x[1], g.grid_top, right_edge, g.grid_top);

    // An empty callback is skipped, leaving the frame without day headers and time column.
    if (context.day_headers_and_time_column) context.day_headers_and_time_column(week, blank_form);
    writer.set_font_name(settings.box_font);
    writer.set_font_size(9);
    writer.set_bold(settings.box_font_bold != 0);
}

// For example, an empty period text and week 34 give "vecka " followed by the formatted week 34.
QString make_week_text(const Settings& settings, const QString& period_text, int week) {
    if (settings.weekly_mode != 1) return QString();
    const QString numbered = QStringLiteral("vecka ") + format_week_number(settings, week);
    if (period_text.isEmpty()) return numbered;
    if (!period_text.contains(u';')) return period_text;
    // A label list names a week only through an entry that begins with its code.
    return find_week_label(period_text, week).value_or(numbered);
}

std::array<QString, 3> wrap_title_lines(const TextMeasurer& measurer, const QString& text, int width) {
    const ThreeLines lines = wrap_into_three_lines(measurer, text, width, wrap_text_for_pdf);
    return {lines.split_first, lines.split_rest, lines.third_line};
}

void write_title_lines(PdfWriter& writer, const QString& title, const QString& sub_title, const TitleLinesBox& box) {
    // Lines no wider than the box they are centred in.
    const int width = std::min(box.width, box.right - box.left);
    writer.set_font_size(14);
    const std::array<QString, 3> title_lines = wrap_title_lines(writer, title, width);
    writer.set_current_y(box.top);
    // written counts the lines used; a title line after the first that is empty is skipped. A
    // two-line title therefore leaves room for only the sub-title's first line.
    int written = 0;
    for (int i = 0; i < 3; ++i) {
        if (i > 0 && title_lines[size_t(i)].isEmpty()) continue;
        writer.text_box(box.left, 0, box.right, box.bottom, 2, 0, title_lines[size_t(i)]);
        ++written;
    }
    writer.set_font_size(10);
    writer.set_current_y(round_position(writer.current_y() + box.gap));
    const std::array<QString, 3> sub_lines = wrap_title_lines(writer, sub_title, width);
    if (written < 3) {
        ++written;
        writer.text_box(box.left, 0, box.right, box.bottom, 2, 0, sub_lines[0]);
        if (!sub_lines[1].isEmpty() && written < 3)
            writer.text_box(box.left, 0, box.right, box.bottom, 2, 0, sub_lines[1]);
    }
}

void draw_pdf_title_block(const PdfFrameContext& context, const QString& title, const QString& sub_title) {
    PdfWriter& writer = context.writer;
    const PdfPageGeometry& g = context.geometry;
    const double W = g.page_width;
    writer.set_bold(true);
    // With W 595 the box runs from 208 to 500, so its own width of 292 is less than the 298 given
    // and limits the lines.
    write_title_lines(writer, title, sub_title,
                      {round_position(0.35 * W), round_position(0.84 * W), g.header_top, round_position(0.5 * W),
                       g.heading_top, double(round_position(0.003 * g.page_height))});
    writer.set_bold(context.settings.box_font_bold != 0);
}
