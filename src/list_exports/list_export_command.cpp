#include "list_exports/list_export_command.h"

#include "list_exports/html_list_export.h"
#include "list_exports/pdf_list_export.h"
#include "model/week_calendar.h"
#include "output/file_export_run.h"
#include "session/session.h"

void start_lists_at_todays_week(const Session& session, ExportSelection& selection) {
    const Settings& settings = session.settings;
    if (settings.weekly_mode != 1 || settings.show_passed_weeks != 0) return;
    const int today_row = find_calendar_row(settings, session.view.todays_week);
    if (today_row > selection.first_row && today_row < selection.last_row) selection.first_row = int16_t(today_row);
}

void export_lists(Session& session, const ListWriters& writers) {
    if (session.timetable.lesson_count == 0) return;
    run_file_export(session, [&](const ExportSelection& read) {
        const ExportDialogState& state = session.export_dialog;
        for (const QString* suffix : {&state.Text6, &state.Text7, &state.Text8}) {
            if (!suffix->contains(u'.')) continue;
            session.dialogs.message(QStringLiteral("Använd inte punkt i tilläggen."), QStringLiteral("Export av listor"),
                                    MessageIcon::Exclamation);
            return;
        }
        ExportSelection selection = read;
        start_lists_at_todays_week(session, selection);
        const auto& writer = state.Option5 ? writers.html : writers.pdf;
        if (writer) writer(selection);
    });
}

void export_lists(Session& session, const ExportRunControls& controls) {
    export_lists(session, {[&](const ExportSelection& selection) { write_html_lists(session, selection, controls); },
                           [&](const ExportSelection& selection) { write_pdf_lists(session, selection, controls); }});
}
