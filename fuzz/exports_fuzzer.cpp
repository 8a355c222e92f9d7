// Exporting a whole file set that opened without a message: the input is
// read as the file set target reads it, and then the timetables of every
// class, staff member and room go out as HTML pages for the first week of
// the scheduling period, with their link page, and as PDF pages on a
// recording writer; the lesson table with every column; and a calendar file
// for every class over the period. An export may tell the user what it
// cannot do; it must never fail otherwise. Nothing is uploaded.
#include "export_pages/html_timetable_export.h"
#include "export_pages/pdf_page_contents.h"
#include "export_pages/pdf_timetable_export.h"
#include "fuzz_support.h"
#include "list_exports/calendar_csv_export.h"
#include "list_exports/lesson_table_export.h"
#include "model/week_calendar.h"
#include "output/export_frame.h"
#include "platform/recording_pdf_writer.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::initialize();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fuzz::InputFiles input = fuzz::split_files(data, size);
    if (!input.ok) return -1;
    const auto opened = fuzz::open_input_set(input);
    if (!fuzz::ended_without_message(*opened)) return 0;

    Session& session = opened->session;
    Settings& settings = session.settings;
    ExportDialogState& state = session.export_dialog;
    const QString exports = fuzz::export_into(*opened, QStringLiteral("exports"));
    const fuzz::Period period = fuzz::searched_period(settings);
    const QString first_week = four_digit_week(period.first);
    const QString all_weeks = first_week + u'-' + four_digit_week(period.last);

    for (QString& chosen : state.selection_edits) chosen = QStringLiteral("ALLA");
    state.weeks_edit = first_week;
    state.html_link_page_check = true;
    export_html_timetables(session, ExportRunControls{});

    // The same timetables as PDF pages with the staff's duty times and in
    // colour, recorded rather than written: the page builders see the same
    // data without the time of the PDF engine.
    state.pdf_duty_times_check = true;
    state.pdf_link_page_check = true;
    state.pdf_fill_options = {false, false, true};
    RecordingPdfWriter pdf;
    export_pdf_timetables(session, pdf, pdf_page_steps(), ExportRunControls{});

    // The lesson table goes beside the timetable.
    session.timetable_path = exports + QStringLiteral("/tabell");
    for (int k = 0; k < table_column_count; ++k) state.column_order_edits[k] = QString::number(k + 1);
    export_lesson_table(session, {});

    state.current_tab = tab_calendar;
    state.checks[all_classes_check] = true;
    state.one_calendar_file_option = false;
    state.calendar_file_per_entry_option = true;
    state.weeks_edit = all_weeks;
    export_calendar(session);
    return 0;
}
