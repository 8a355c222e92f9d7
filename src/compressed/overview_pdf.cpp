/*
 * Renders the compressed overviews into a PDF document through PdfWriter, and runs the PDF export
 * from the selection check to the finished file. PdfOverviewOutput is the engine's output for PDF:
 * its begin_sheet, draw_grid, write_row_label, draw_lesson_box and print_notes place text and
 * lines in the writer's units, using a geometry built once from the page size in the constructor.
 * write_overviews_pdf checks the selection, the folder and the user's answer, opens a landscape A4
 * document, runs the engine, and then ends or abandons the document. Afterwards it reads the
 * output's public sheet_begun and error_stage fields to decide whether a file is written and which
 * failure message is shown.
 */
#include "compressed/overview_pdf.h"

#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "output/export_selection.h"
#include "output/printed_page_layout.h"
#include "output/text_fitting.h"
#include "platform/atomic_file.h"
#include "platform/user_dialogs.h"

#include <QDir>

namespace {

const QString pdf_export_title = QStringLiteral("PDF-export");
const QString logo_title = QStringLiteral("PDF-export av översikt");

}  // namespace

// lines comes from the same setting that write_overviews_pdf uses for the writer's starting line
// width, so the grid's thin lines match the document's default.
PdfOverviewOutput::PdfOverviewOutput(PdfWriter& pdf, const Settings& settings, const QDate& today,
                                     const QString& logo_folder)
    : lines(pdf_line_widths(settings.line_width)),
      pdf_(pdf),
      settings_(settings),
      today_(today),
      logo_folder_(logo_folder),
      geometry_(overview_geometry(pdf.page_width(), pdf.page_height(), settings.days_per_week, settings.day_start,
                                  settings.day_end, 21)) {}

// Called after each drawing step. A writer failure then stops the engine run as an OverviewError,
// which write_overviews_pdf catches and reports.
void PdfOverviewOutput::check() const {
    if (pdf_.failed()) throw OverviewError(pdf_.error_text().toStdString());
}

// Each coordinate is rounded half to even before it reaches the writer's text box. Most callers
// pass the page's W and H as right and bottom, so only the page edge bounds the text.
void PdfOverviewOutput::text(double left, double top, double right, double bottom, const QString& text) {
    pdf_.text_box(round_half_even(left), round_half_even(top), round_half_even(right), round_half_even(bottom), 0, 0,
                  text);
}

// The text starts half the free space to the right of left. For example, width 1000 and a text 600
// wide start 200 in. The text is measured in the writer's current font size, so callers set the
// size first.
void PdfOverviewOutput::centred(int left, int width, double y, const QString& shown) {
    text(left + (width - pdf_.text_width(shown)) / 2.0, y, geometry_.width, geometry_.height, shown);
}

// Each measurement sets the writer's font size as a side effect, so after pdf_box_times the size
// is whichever size was tried last. Later drawing steps set their own size.
BoxTimes PdfOverviewOutput::place_times(int length, const QString& s5, const QString& e5, double width,
                                        bool has_note) {
    const auto width_at = [this](const QString& shown, double points) {
        pdf_.set_font_size(points);
        return static_cast<double>(pdf_.text_width(shown));
    };
    return pdf_box_times(width_at, length, s5, e5, width, has_note);
}

void PdfOverviewOutput::begin_sheet(const QString& title) {
    const int W = geometry_.width;
    const int H = geometry_.height;
    // The first sheet uses the page that begin_document opened. sheet_begun also tells
    // write_overviews_pdf whether any page was drawn.
    if (sheet_begun) pdf_.new_page();
    sheet_begun = true;
    pdf_.set_font_name(settings_.header_font);
    pdf_.set_bold(true);
    pdf_.set_font_size(12);
    if (!settings_.logo_file.isEmpty()) {
        // error_stage stays 1 if check throws below, so the failure is reported with the logo
        // message rather than the general write error.
        error_stage = 1;
        pdf_.set_picture_option(true);
        // The image file is looked up in logo_folder_, which write_overviews_pdf passes as the
        // working folder.
        pdf_.picture(geometry_.column_x[0], round_half_even(0.01 * H), round_half_even(0.3 * W),
                     round_half_even(0.06 * H), QDir(logo_folder_).filePath(settings_.logo_file));
        check();
        error_stage = 0;
    } else {
        QString name = settings_.school_name;
        // Hyphenation is applied only when the name, measured bold at 12 points, is wider than the
        // space from the grid's left edge to 35% of W. three_lines_for_pdf then breaks it for that
        // width.
        if (pdf_.text_width(name) > 0.35 * W - geometry_.column_x[0]) name = apply_hyphenation(settings_, name);
        text(geometry_.column_x[0], 0.018 * H, 0.35 * W, H,
             three_lines_for_pdf(pdf_, name, round_half_even(0.35 * W) - geometry_.column_x[0]));
    }
    // The break width is taken between the rounded bounds, so it matches the rounded box that text
    // uses. For example, W 10000 gives 8800 − 3500 = 5300.
    text(0.35 * W, 0.018 * H, 0.88 * W, H,
         break_wide_words_for_pdf(pdf_, title, round_half_even(0.88 * W) - round_half_even(0.35 * W)));
    if (!settings_.school_year.isEmpty())
        text(0.9 * W, 0.018 * H, W, H,
             break_wide_words_for_pdf(pdf_, settings_.school_year, W - round_half_even(0.9 * W)));
    pdf_.set_bold(false);
    // The date is printed only when print_date is 1. It goes below the school year (4.5% of H)
    // when there is one, or in its place (1.8% of H).
    if (settings_.print_date == 1) {
        pdf_.set_font_size(8);
        pdf_.set_current_y(round_half_even((settings_.school_year.isEmpty() ? 0.018 : 0.045) * H));
        text(0.9 * W, pdf_.current_y(), W, H, today_.toString(QStringLiteral("dd-MM-yyyy")));
    }
    // When print_notes starts a new sheet through begin_sheet, its notes continue from the header
    // row's top.
    pdf_.set_current_y(geometry_.row_y[0]);
    check();
}

// Fills the box with the lesson's colour, then writes up to four lines at fixed fractions of the
// row pitch, in 8, 7 and 6 points. Only the first two lines are cut to box.width.
void PdfOverviewOutput::draw_lesson_box(const OverviewLessonBox& box) {
    const int W = geometry_.width;
    const int H = geometry_.height;
    pdf_.set_fill_colour(colour_value(box.fill.red(), box.fill.green(), box.fill.blue()));
    pdf_.set_fill_style(0);
    pdf_.rectangle(round_half_even(box.left), round_half_even(box.top), round_half_even(box.right),
                   round_half_even(box.bottom));
    const double x = box.left + 0.008 * geometry_.day_width;
    const double pitch = geometry_.row_pitch;
    pdf_.set_font_size(8);
    text(x, box.top + 0.015 * pitch, W, H, fit_text_to_pdf_width(pdf_, box.subject, box.width));
    pdf_.set_font_size(7);
    text(x, box.top + 0.27 * pitch, W, H, fit_text_to_pdf_width(pdf_, box.second_line, box.width));
    pdf_.set_font_size(6);
    // Only the third and fourth lines are skipped when empty. The first two are written even when
    // empty.
    if (!box.line3_start.isEmpty()) text(x, box.top + 0.54 * pitch, W, H, box.line3_start + box.line3_end);
    if (!box.line4.isEmpty()) text(x, box.top + 0.75 * pitch, W, H, box.line4);
    check();
}

void PdfOverviewOutput::write_row_label(const OverviewSheetRow& row) {
    const double x = geometry_.column_x[0] + 0.02 * geometry_.day_width;
    // row_top extends row_y as needed, here and for row.number + 1 below, which bounds the label
    // to its own row and to the label column.
    const int top = geometry_.row_top(row.number);
    pdf_.set_font_size(8);
    // The label's box bounds it.
    text(x, top + 0.1 * geometry_.row_pitch, geometry_.column_x[1], geometry_.row_top(row.number + 1), row.label);
    if (row.load_minutes > 0)
        text(x, top + 0.55 * geometry_.row_pitch, geometry_.width, geometry_.height, format_minutes(row.load_minutes));
    check();
}

// With rows body rows under header row 0, the lines run from row_y[0] to row_y[rows + 1]. For
// example, rows 3 gives horizontal lines at row_y[0..4], with only 0 and 4 thick, and every
// vertical line is thick.
void PdfOverviewOutput::draw_grid(int rows, const OverviewHeader& header) {
    OverviewGeometry& g = geometry_;
    // This call extends row_y through rows + 1 before the loops index row_y directly.
    const int bottom = g.row_top(rows + 1);
    pdf_.set_line_width(lines.thick);
    // Draws days + 2 vertical lines: the grid's left edge, the label column's right edge, then
    // each day's right edge. For example, 5 days give 7 lines.
    for (int k = 0; k <= g.days + 1; ++k) {
        pdf_.move_to(g.column_x[k], g.row_y[0]);
        pdf_.line_to(g.column_x[k], bottom);
    }
    for (int i = 0; i <= rows + 1; ++i) {
        pdf_.set_line_width(i == 0 || i == rows + 1 ? lines.thick : lines.thin);
        pdf_.move_to(g.column_x[0], g.row_y[i]);
        pdf_.line_to(g.right_edge(), g.row_y[i]);
    }
    pdf_.set_font_size(8);
    const double heading_y = g.row_y[0] + 0.1 * g.row_pitch;
    if (header.week_heading)
        centred(g.column_x[0], g.column_x[1] - g.column_x[0], heading_y, QStringLiteral("Vecka"));
    // Day headings are indexed from 1, matching column_x[e] as day e's left edge.
    for (int e = 1; e <= g.days; ++e) {
        centred(g.column_x[e], g.day_width, heading_y, header.day_headings[e]);
        if (!header.special_days[e].isEmpty())
            centred(g.column_x[e], g.day_width, g.row_y[0] + 0.6 * g.row_pitch,
                    fit_text_to_pdf_width(pdf_, header.special_days[e], g.day_width));
    }
    // Notes start at row rows + 2, one row pitch below the grid's bottom line. The line width is
    // set back to thin after the thick bottom line.
    pdf_.set_current_y(g.row_top(rows + 2));
    pdf_.set_line_width(lines.thin);
    check();
}

// Numbers the notes from "1)" and writes them down from the writer's current y. A new sheet is
// started through the callback when y is below 95% of H, or before the first note when y is
// already below 75% of H.
void PdfOverviewOutput::print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) {
    const int H = geometry_.height;
    for (int k = 1; k <= notes.size(); ++k) {
        if (pdf_.current_y() > 0.95 * H) begin_sheet();
        if (k == 1 && pdf_.current_y() > 0.75 * H) begin_sheet();
        pdf_.set_font_size(8);
        // Line by line, so that a long note goes on on the next sheet rather
        // than past the bottom of this one.
        const int width = static_cast<int>(round_half_even(geometry_.width) - round_half_even(geometry_.column_x[0]));
        QString rest = QString::number(k) + QStringLiteral(") ") + notes[k - 1];
        // The loop runs at least once and goes on until wrap_text_for_pdf leaves no rest. The
        // first line of a note is checked against the page end above, so only continuation lines
        // are checked here.
        for (bool first = true; first || !rest.isEmpty(); first = false) {
            if (!first && pdf_.current_y() > 0.95 * H) begin_sheet();
            const SplitResult line = wrap_text_for_pdf(pdf_, rest, width);
            text(geometry_.column_x[0], pdf_.current_y(), geometry_.width, H, line.split_first);
            rest = line.split_rest;
            check();
        }
    }
}

// The base name is kind-specific when exactly one kind is chosen, and the general one otherwise.
// With first_row equal to last_row and equal to 1, there is no week part and the name is the base
// alone.
QString overview_pdf_name(const ExportSelection& selection, OverviewLayout layout) {
    const bool classes = !selection.classes.trimmed().isEmpty();
    const bool staff = !selection.staff.trimmed().isEmpty();
    const bool rooms = !selection.rooms.trimmed().isEmpty();
    QString base = QStringLiteral("Översikt");
    if (classes && !staff && !rooms) base = QStringLiteral("Klassöversikt");
    if (!classes && staff && !rooms) base = QStringLiteral("Personalöversikt");
    if (!classes && !staff && rooms) base = QStringLiteral("Salssöversikt");
    QString weeks;
    if (selection.first_row > 1) weeks = QString::number(get_row_week_code(selection.first_row));
    if (selection.last_row != selection.first_row)
        weeks += u'-' + QString::number(get_row_week_code(selection.last_row));
    if (weeks.isEmpty()) return base;
    // PerEntity puts the weeks after the base; any other layout puts them before it.
    return layout == OverviewLayout::PerEntity ? base + u'-' + weeks : weeks + u'-' + base;
}

// Only "/" counts as a final separator. A folder ending in another character gets "/" appended.
QString with_final_separator(const QString& folder) { return folder.endsWith(u'/') ? folder : folder + u'/'; }

void write_overviews_pdf(const OverviewRunInputs& inputs, PdfWriter& pdf) {
    const Settings& settings = inputs.settings;
    // choices is copied, so the selection dialog and start_at_todays_week change only this run's
    // selection, not inputs.
    OverviewChoices choices = inputs.choices;
    ExportSelection& selection = choices.selection;
    if (!overview_selection_chosen(inputs.dialogs, selection, QStringLiteral("Välj klasser osv för export."))) return;
    // The export starts at the current week when that lies inside the chosen ones.
    start_at_todays_week(settings, inputs.todays_week, settings.show_passed_weeks != 0, selection);
    const QString name = overview_pdf_name(selection, choices.layout);
    if (settings.export_folder_pdf.isEmpty()) {
        inputs.dialogs.message(QStringLiteral("Ingen exportmapp är angiven i Planora.ini/Exportmappar."),
                                pdf_export_title, MessageIcon::Exclamation);
        return;
    }
    const QString folder = with_final_separator(settings.export_folder_pdf);
    // The folder is checked relative to the working folder, which is the same path the file is
    // later written under.
    if (const QString error = folder_write_error(QDir(inputs.working_folder).filePath(folder)); !error.isEmpty()) {
        inputs.dialogs.message(error, pdf_export_title, MessageIcon::Exclamation);
        return;
    }
    const QString question = QStringLiteral("Vill du exportera vald översikt som ") + name +
                             QStringLiteral(".pdf i mappen ") + folder + u'?';
    if (inputs.dialogs.question(question, QStringLiteral("Exportera översikt som PDF"), QuestionButtons::YesNo,
                                 MessageIcon::Question) != Answer::Yes)
        return;

    // busy stays on until the end of the function. Each earlier return leaves it off.
    inputs.busy(true);
    pdf.set_paper(QStringLiteral("A4"));
    // The writer's orientation is restored after the run, on success and on failure alike.
    const int saved_orientation = pdf.orientation();
    pdf.set_orientation(1);
    pdf.set_file_name(QDir(inputs.working_folder).filePath(folder + name + QStringLiteral(".pdf")));
    pdf.set_title(name);
    pdf.begin_document();
    const OverviewLineWidths lines = pdf_line_widths(settings.line_width);
    pdf.set_line_width(lines.thin);
    pdf.set_line_style(0);
    // Constructed after the document is opened in landscape, because its geometry reads the page
    // size at construction.
    PdfOverviewOutput output(pdf, settings, inputs.today, inputs.working_folder);
    try {
        // A failure from opening the document is raised here, so it is reported like any other
        // failure.
        if (pdf.failed()) throw OverviewError(pdf.error_text().toStdString());
        run_overviews(inputs.timetable, settings, inputs.dialogs, choices, output);
        // A run without any sheet leaves no file.
        if (output.sheet_begun)
            pdf.end_document();
        else
            pdf.abandon_document();
        if (pdf.failed()) throw OverviewError(pdf.error_text().toStdString());
    } catch (const std::exception& error) {
        pdf.abandon_document();
        // error_stage is still 1 only when the logo step threw.
        if (output.error_stage == 1)
            inputs.dialogs.message(pdf_logo_message(settings.logo_file), logo_title, MessageIcon::Exclamation);
        else
            inputs.dialogs.message(QStringLiteral("Fel vid skrivning av pdf-fil.\r\n") +
                                        QString::fromStdString(error.what()),
                                    pdf_export_title, MessageIcon::Exclamation);
    }
    pdf.set_orientation(saved_orientation);
    inputs.busy(false);
}
