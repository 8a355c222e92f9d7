#include "compressed/overview_commands.h"

#include "compressed/overview_engine.h"
#include "compressed/overview_pdf.h"
#include "compressed/overview_printer.h"
#include "output/export_selection.h"
#include "output/file_export_run.h"
#include "platform/qt_pdf_writer.h"
#include "session/session.h"

namespace {

// What an overview run is made from, with the selection already read.
OverviewRunInputs overview_run_inputs(const Session& session, const ExportSelection& selection) {
    return OverviewRunInputs{
        .timetable = session.timetable,
        .settings = session.settings,
        .dialogs = session.dialogs,
        .choices = overview_choices(session.export_dialog, selection, session.view.hide_unchecked_subjects),
        .today = session.clock.today(),
        .working_folder = session.working_folder,
        .todays_week = session.view.todays_week,
        .set_busy = session.main_window.set_busy,
    };
}

// The start of the printout and the preview: nothing without any entity;
// the selection read (a refused week entry ends it silently); nothing chosen
// shows the message given. No value when the command ends here.
std::optional<OverviewRunInputs> read_overview_run_inputs(Session& session, const QString& nothing_chosen) {
    if (no_overview_entities(session.timetable)) return std::nullopt;
    // A cancel left over from before ("Stäng") must not stop this run.
    session.cancel_flag = false;
    const ExportSelection selection = read_export_selection(session);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return std::nullopt;
    }
    if (!overview_selection_chosen(session.dialogs, selection, nothing_chosen)) return std::nullopt;
    return overview_run_inputs(session, selection);
}

}  // namespace

void print_overviews_on(Session& session, PageSurface& page) {
    const std::optional<OverviewRunInputs> inputs =
        read_overview_run_inputs(session, QStringLiteral("Välj klasser osv för export."));
    if (!inputs) return;
    print_overview_document(*inputs, page);
    session.printer_orientation = PageOrientation::portrait;
}

void print_overviews(Session& session) {
    if (no_overview_entities(session.timetable)) return;
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Översikter"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."),
                                overview_print_title, MessageIcon::Exclamation);
        return;
    }
    print_overviews_on(session, *page);
}

void export_overviews_pdf(Session& session, PdfWriter& pdf) {
    if (no_overview_entities(session.timetable)) return;
    // The run of every file export: the automatic export's set in the dialog,
    // and the dialog's own set again on every way out.
    run_file_export(session, [&](const ExportSelection& selection) {
        write_overviews_pdf(overview_run_inputs(session, selection), pdf);
    });
}

void export_overviews_pdf(Session& session) {
    QtPdfWriter pdf;
    export_overviews_pdf(session, pdf);
}

std::optional<OverviewPreview> make_overview_preview(Session& session, int surface_width, double frame_height) {
    const std::optional<OverviewRunInputs> inputs =
        read_overview_run_inputs(session, QStringLiteral("Välj klasser osv för visning."));
    if (!inputs) return std::nullopt;
    return draw_overview_preview(*inputs, surface_width, frame_height);
}
