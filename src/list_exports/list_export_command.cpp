/*
 * Runs the list export of timetable files. The first export_lists checks that there are lessons
 * and starts a file export; inside it, it refuses any suffix containing a dot, copies the
 * selection, moves the copy's start to today's week, and hands it to the HTML or PDF writer that
 * the dialog chooses. The second export_lists builds those two writers from export_html_lists and
 * export_pdf_lists, and works out the link steps from the selection each writer receives. Both
 * paths go through run_list_writer. It gathers the list file inputs once, makes a FileExportRun,
 * puts the selection into it and then calls the write callback.
 */
#include "list_exports/list_export_command.h"

#include "list_exports/html_list_export.h"
#include "list_exports/list_run_start.h"
#include "list_exports/pdf_list_export.h"
#include "output/export_selection.h"
#include "output/file_export_run.h"
#include "platform/qt_pdf_writer.h"
#include "session/session.h"

namespace {

// One writer's run over the selection: the list files' inputs taken once
// from the session, and a file export run with the export's values and the
// controls.
template <typename Write>
void run_list_writer(Session& session, const ExportSelection& selection, const ExportRunControls& controls,
                     const FileExportValues& values, Write write) {
    // The inputs are built from the selection passed in before the run exists, so later changes to
    // run.selection do not reach them.
    const ListFileInputs inputs = list_file_inputs(session, selection);
    FileExportRun run(session, values, controls);
    // The run is constructed without the selection, so it is assigned here, before write reads the
    // run.
    run.selection = selection;
    write(run, inputs);
}

}  // namespace

void export_lists(Session& session, const ListWriters& writers) {
    // With no lessons nothing starts, not even the file export, so no message is shown.
    if (session.timetable.lesson_count == 0) return;
    run_file_export(session, [&](const ExportSelection& read) {
        const ExportDialogState& state = session.export_dialog;
        for (const QString* suffix :
             {&state.list_class_suffix_edit, &state.list_staff_suffix_edit, &state.list_room_suffix_edit}) {
            // The dot test reads the untrimmed edit text, and the first suffix with a dot ends the
            // callback, so the message appears once and no writer is called.
            if (!suffix->contains(u'.')) continue;
            session.dialogs.message(QStringLiteral("Använd inte punkt i tilläggen."), QStringLiteral("Export av listor"),
                                    MessageIcon::Exclamation);
            return;
        }
        // The callback's selection is const, so the week move in start_at_todays_week works on
        // this copy.
        ExportSelection selection = read;
        start_at_todays_week(session.settings, session.view.todays_week, session.settings.show_passed_weeks != 0, selection);
        // HTML is used only when list_html_option is set, otherwise PDF; an empty std::function
        // for the chosen kind writes nothing.
        const auto& writer = state.list_html_option ? writers.html : writers.pdf;
        if (writer) writer(selection);
    });
}

void export_lists(Session& session, const ExportRunControls& controls) {
    // The link steps are computed when a writer runs, from the selection it is given after the
    // week move.
    const auto link_steps = [&session](const ExportSelection& selection) {
        return list_link_steps(session.timetable, session.settings, session.dialogs, selection);
    };
    export_lists(session, {[&](const ExportSelection& selection) {
                               export_html_lists(session, selection, controls, link_steps(selection));
                           },
                           [&](const ExportSelection& selection) {
                               // A fresh PDF writer is made for each PDF run and lives only for
                               // that call.
                               QtPdfWriter writer;
                               export_pdf_lists(session, writer, selection, controls, link_steps(selection));
                           }});
}

void export_html_lists(Session& session, const ExportSelection& selection, const ExportRunControls& controls,
                       const ListLinkSteps& steps) {
    run_list_writer(session, selection, controls,
                    html_list_values(session.settings, session.export_dialog.list_upload_check),
                    [&](FileExportRun& run, const ListFileInputs& inputs) { write_html_lists(run, inputs, steps); });
}

void export_pdf_lists(Session& session, PdfWriter& writer, const ExportSelection& selection,
                      const ExportRunControls& controls, const ListLinkSteps& steps) {
    run_list_writer(
        session, selection, controls, pdf_list_values(session.settings, session.export_dialog.list_upload_check),
        [&](FileExportRun& run, const ListFileInputs& inputs) { write_pdf_lists(run, writer, inputs, steps); });
}
