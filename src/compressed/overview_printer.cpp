/*
 * Implements the printer side of the overview run. run_overviews drives a PrinterOverviewOutput,
 * which turns each sheet heading, lesson box, row label, grid and notes list into font, position
 * and drawing calls on a PageSurface. It places everything with one geometry computed at
 * construction from the page size and settings. print_overview_document prepares the surface, runs
 * the overviews through the output and ends the document. After each drawing step check() turns a
 * surface failure into an OverviewError, so the first failure stops the run, aborts the page and
 * leads to one message; the page is turned back to portrait on success and on failure.
 */
#include "compressed/overview_printer.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "output/printed_page_layout.h"
#include "output/text_fitting.h"
#include "platform/user_dialogs.h"

#include <QDir>
#include <QImage>
#include <algorithm>

// The geometry is computed here from the page's width and height, so the page has to be in
// landscape before construction; later orientation changes do not reach geometry_.
PrinterOverviewOutput::PrinterOverviewOutput(PageSurface& page, const Settings& settings, const QDate& today,
                                             const QString& logo_folder)
    : lines(printer_line_widths(settings.line_width)),
      page_(page),
      settings_(settings),
      today_(today),
      logo_folder_(logo_folder),
      geometry_(overview_geometry(page.page_width(), page.page_height(), settings.days_per_week, settings.day_start,
                                  settings.day_end, 21.5)) {}

// Called at the end of each drawing method, so the first surface failure aborts the whole run by
// exception instead of being drawn over by later steps.
void PrinterOverviewOutput::check() const {
    if (page_.failed()) throw OverviewError(page_.error_text().toStdString());
}

// PageSurface prints at its current point in its current font, so size and position are set first;
// coordinates are rounded with to_int. With line_end false the current point stays after the text,
// so more text can follow on the same line.
void PrinterOverviewOutput::text_at(double x, double y, double points, const QString& text, bool line_end) {
    page_.set_font_size(points);
    page_.set_current_x(to_int(x));
    page_.set_current_y(to_int(y));
    page_.print(text, line_end);
}

// Centres with the font size already set on the page, so the caller sets the size first; a text
// wider than width starts left of left.
void PrinterOverviewOutput::centred(int left, int width, double y, const QString& text) {
    text_at(left + (width - page_.text_width(text)) / 2.0, y, page_.font_size(), text);
}

// The width function sets the font size before each measurement, so printed_box_times measures
// with the printer's metrics; the page keeps the size of the last measurement.
BoxTimes PrinterOverviewOutput::place_times(int length, const QString& s5, const QString& e5, double width,
                                            bool has_note) {
    const auto width_at = [this](const QString& text, double points) {
        page_.set_font_size(points);
        return static_cast<double>(page_.text_width(text));
    };
    return printed_box_times(width_at, length, s5, e5, width, has_note);
}

// Starts a new page and writes the heading line: the logo or school name at the left, the title
// from about 35% up to 88% of the width, the school year at 90%, the optional date, and finally
// moves the current y to the top of the grid.
void PrinterOverviewOutput::begin_sheet(const QString& title) {
    const int W = geometry_.width;
    const int H = geometry_.height;
    const double title_end = 0.88 * W;
    page_.new_page();
    page_.set_font_name(settings_.header_font);
    page_.set_font_bold(true);
    page_.set_font_size(12);
    page_.set_current_x(geometry_.column_x[0]);
    page_.set_current_y(to_int(0.018 * H));
    if (!settings_.logo_file.isEmpty()) {
        // error_stage is 1 only while the logo loads, so print_overview_document can tell a logo
        // failure from a printing failure; a null image or zero height throws before logo.height()
        // is used as a divisor below.
        error_stage = 1;
        const QImage logo(QDir(logo_folder_).filePath(settings_.logo_file));
        if (logo.isNull() || logo.height() == 0) throw OverviewError("logo");
        error_stage = 0;
        // The picture keeps the logo's proportions at a height of about 0.05 H: a logo of 200 by
        // 100 pixels gets a width of 0.05 H * 200 / 100 = 0.1 H.
        page_.draw_picture(logo, to_int(geometry_.column_x[0] + 0.05 * geometry_.day_width), to_int(0.01 * H),
                           to_int(0.05 * H * logo.width() / logo.height()), to_int(0.055 * H));
    } else {
        // The name and the title share the line up to the school year, as
        // on the PDF sheet; the name gives way first, down to its own box.
        const double title_width = std::min<double>(page_.text_width(title), title_end - 0.35 * W);
        // Example with W = 10000: a title of 3000 twips keeps 3000 (min of 3000 and 8800 - 3500),
        // so the name may run to 5800 twips; a 6000-twip title is capped at 5300, and the name
        // still gets up to 3500 twips from column_x[0].
        const double name_room = std::max(0.35 * W, title_end - title_width) - geometry_.column_x[0];
        page_.print(fit_text_to_printer_width(page_, settings_.school_name + u' ', name_room), false);
    }
    // However short the name, the title starts no further left than 35%; a longer name pushes it
    // right, and the title is fitted to the room left before 88%.
    if (page_.current_x() < 0.33 * W) page_.set_current_x(to_int(0.35 * W));
    page_.print(fit_text_to_printer_width(page_, title, title_end - page_.current_x()), false);
    if (!settings_.school_year.isEmpty()) {
        page_.set_current_x(to_int(0.9 * W));
        page_.print(fit_text_to_printer_width(page_, settings_.school_year, W - page_.current_x()));
    }
    page_.set_font_bold(false);
    // With print_date 1 the date goes at 90% of the width: on the heading line when there is no
    // school year, otherwise lower down, under the year.
    if (settings_.print_date == 1)
        text_at(0.9 * W, (settings_.school_year.isEmpty() ? 0.018 : 0.045) * H, 8,
                today_.toString(QStringLiteral("dd-MM-yyyy")));
    page_.set_current_y(geometry_.row_y[0]);
    check();
}

// The fill comes before the outline so the border stays visible. The text lines sit at fixed
// fractions of the row pitch: subject in 8 points, second line in 7, lines three and four in 6.
// The first two are fitted to the box's share of the sheet width.
void PrinterOverviewOutput::draw_lesson_box(const OverviewLessonBox& box) {
    const int left = to_int(box.left), top = to_int(box.top);
    const int right = to_int(box.right), bottom = to_int(box.bottom);
    page_.fill_rectangle(left, top, right, bottom, box.fill);
    page_.draw_rectangle(left, top, right, bottom);
    const double x = box.left + 0.008 * geometry_.day_width;
    const double pitch = geometry_.row_pitch;
    const double share = box.width / geometry_.width;
    // The size is set before fitting so the fit measures in the size the text is printed in; the
    // same holds for the 7-point line.
    page_.set_font_size(8);
    text_at(x, box.top + 0.015 * pitch, 8, fit_text_to_printer_share(page_, box.subject, share));
    page_.set_font_size(7);
    text_at(x, box.top + 0.27 * pitch, 7, fit_text_to_printer_share(page_, box.second_line, share));
    if (!box.line3_start.isEmpty()) {
        // When line3_end follows, the start is printed without a line end, so the end continues on
        // the same line in the same 6-point font.
        text_at(x, box.top + 0.54 * pitch, 6, box.line3_start, box.line3_end.isEmpty());
        if (!box.line3_end.isEmpty()) page_.print(box.line3_end);
    }
    if (!box.line4.isEmpty()) text_at(x, box.top + 0.75 * pitch, 6, box.line4);
    check();
}

void PrinterOverviewOutput::write_row_label(const OverviewSheetRow& row) {
    // The label is fitted to the first column's width; the load is printed below it only when it
    // is positive.
    const double x = geometry_.column_x[0] + 0.02 * geometry_.day_width;
    const int top = geometry_.row_top(row.number);
    page_.set_font_size(8);
    text_at(x, top + 0.1 * geometry_.row_pitch, 8,
            fit_text_to_printer_width(page_, row.label, geometry_.column_x[1] - geometry_.column_x[0]));
    if (row.load_minutes > 0) text_at(x, top + 0.55 * geometry_.row_pitch, 8, format_minutes(row.load_minutes));
    check();
}

// Vertical lines are all thick; horizontal lines are thick at the top and bottom edges and thin
// between. Headings and special-day texts are centred in their columns.
void PrinterOverviewOutput::draw_grid(int rows, const OverviewHeader& header) {
    OverviewGeometry& g = geometry_;
    const int bottom = g.row_top(rows + 1);
    page_.set_line_width(lines.thick);
    // k runs from 0 to days + 1, the left edge of the label column through the right edge of the
    // last day.
    for (int k = 0; k <= g.days + 1; ++k) page_.draw_line(g.column_x[k], g.row_y[0], g.column_x[k], bottom);
    for (int i = 0; i <= rows + 1; ++i) {
        page_.set_line_width(i == 0 || i == rows + 1 ? lines.thick : lines.thin);
        page_.draw_line(g.column_x[0], g.row_y[i], g.right_edge(), g.row_y[i]);
    }
    page_.set_font_size(8);
    const double heading_y = g.row_y[0] + 0.1 * g.row_pitch;
    // "Vecka" appears over the label column only when the header asks for it.
    if (header.week_heading)
        centred(g.column_x[0], g.column_x[1] - g.column_x[0], heading_y, QStringLiteral("Vecka"));
    for (int e = 1; e <= g.days; ++e) {
        centred(g.column_x[e], g.day_width, heading_y, header.day_headings[e]);
        // A special-day text goes on a second heading line, fitted to the day column's share of
        // the sheet width.
        if (header.special_days[e].isEmpty()) continue;
        const QString special =
            fit_text_to_printer_share(page_, header.special_days[e], static_cast<double>(g.day_width) / g.width);
        centred(g.column_x[e], g.day_width, g.row_y[0] + 0.6 * g.row_pitch, special);
    }
    // The current y is left one row below the grid, where the notes begin, and the thin width is
    // restored for the boxes drawn after.
    page_.set_current_y(g.row_top(rows + 2));
    page_.set_line_width(lines.thin);
    check();
}

// Each note is numbered from 1 as "k) text" and wrapped to the width from column_x[0] to the sheet
// edge. A new sheet is begun when the current y is past 95% of the height, and before the first
// note already when it is past 75%.
void PrinterOverviewOutput::print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) {
    const int H = geometry_.height;
    for (int k = 1; k <= notes.size(); ++k) {
        if (page_.current_y() > 0.95 * H) begin_sheet();
        if (k == 1 && page_.current_y() > 0.75 * H) begin_sheet();
        // After a sheet heading the notes go on in 8 points, not in the heading's size.
        page_.set_font_size(8);
        // Wrapped to the page's width, a long note going on on the next sheet.
        QString rest = QString::number(k) + QStringLiteral(") ") + notes[k - 1];
        // The first pass always runs, so each note prints at least one line; later lines start a
        // new sheet themselves once the page is past 95%.
        for (bool first = true; first || !rest.isEmpty(); first = false) {
            if (!first && page_.current_y() > 0.95 * H) begin_sheet();
            const SplitResult line = wrap_text_for_printer(page_, rest, geometry_.width - geometry_.column_x[0]);
            page_.set_current_x(geometry_.column_x[0]);
            page_.print(line.split_first);
            rest = line.split_rest;
            check();
        }
    }
}

// The busy state brackets the whole run and is cleared on success and on failure. Automatic page
// breaks are off because only begin_sheet starts pages.
void print_overview_document(const OverviewRunInputs& inputs, PageSurface& page) {
    inputs.busy(true);
    page.set_orientation(PageOrientation::landscape);
    page.set_auto_new_page(false);
    PrinterOverviewOutput output(page, inputs.settings, inputs.today, inputs.working_folder);
    page.set_line_width(output.lines.thin);
    page.set_line_colour(Qt::black);
    page.set_fill_solid(false);
    page.set_transparent_text(true);
    try {
        run_overviews(inputs.timetable, inputs.settings, inputs.dialogs, inputs.choices, output);
        // A failure to end the document is thrown into the same handler as the drawing failures,
        // so it is also aborted and reported.
        if (!page.end_document()) throw OverviewError(page.error_text().toStdString());
    } catch (const std::exception& error) {
        // Nothing of a failed run is printed.
        page.abort();
        // A logo failure gets the message naming the logo file; any other failure gets the general
        // printing message followed by the exception's text.
        const QString text = output.error_stage == 1
                                 ? missing_logo_message(inputs.settings.logo_file)
                                 : QStringLiteral("Fel vid utskrift.\r\n") + QString::fromStdString(error.what());
        inputs.dialogs.message(text, overview_print_title, MessageIcon::Exclamation);
    }
    page.set_orientation(PageOrientation::portrait);
    inputs.busy(false);
}
