// Printing a whole file set that opened without a message: the input is read
// as the file set target reads it, and then the timetables of every class,
// staff member and room of the first week of the scheduling period are
// printed; the compressed overviews of every timetable are printed per week
// and written as PDF per timetable over two weeks; the timetable lists go
// out as text, as PDF pages, as HTML files and printed; the staff allocation
// is printed by subject and by staff member; and the overview list, the staff
// conditions, the staff's duty times and the staff's duty in the week the
// opening shows are printed. Pages are recorded, not painted.
// A printout may tell the user what it cannot do; it must never fail
// otherwise. Nothing is uploaded.
#include "allocation/allocation_printouts.h"
#include "compressed/overview_commands.h"
#include "fuzz_support.h"
#include "list_exports/clipboard_lists.h"
#include "list_exports/html_list_export.h"
#include "list_exports/list_export_command.h"
#include "list_exports/list_run_start.h"
#include "list_exports/printed_lists.h"
#include "list_exports/timetable_lists.h"
#include "model/week_calendar.h"
#include "output/export_frame.h"
#include "output/export_selection.h"
#include "platform/page_surface.h"
#include "platform/recording_pdf_writer.h"
#include "printing/timetable_print_job.h"
#include "reports/staff_printouts.h"
#include "reports/staff_reports.h"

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
    fuzz::export_into(*opened, QStringLiteral("printouts"));
    const fuzz::Period period = fuzz::searched_period(settings);
    const int next = add_weeks(settings, period.first, 1).value_or(0);
    const QString first_week = four_digit_week(period.first);
    const QString two_weeks =
        first_week + u'-' + four_digit_week(next > 0 && next <= period.last ? next : period.first);
    for (QString& chosen : state.selection_edits) chosen = QStringLiteral("ALLA");
    for (const int row : {row_classes, row_staff, row_rooms}) state.checks[row] = true;

    // The timetables of the first week with the staff's duty times, in colour.
    state.weeks_edit = first_week;
    state.print_duty_times_check = true;
    state.print_fill_grey_option = false;
    state.print_fill_colour_option = true;
    RecordingPageSurface timetables;
    run_timetable_print_job(session, timetables, timetable_print_sections(), {});

    // The overviews of that week on one sheet per week, then of each
    // timetable over that week and the next in a PDF file.
    state.per_week_option = true;
    state.per_entity_option = false;
    RecordingPageSurface overviews;
    print_overviews_on(session, overviews);
    state.weeks_edit = two_weeks;
    state.per_week_option = false;
    state.per_entity_option = true;
    RecordingPdfWriter overview_pdf;
    export_overviews_pdf(session, overview_pdf);

    // The timetable lists of the first week as the clipboard's text, as one
    // merged PDF file, as HTML files with their link page, and printed.
    state.weeks_edit = first_week;
    const ExportSelection selection = read_export_selection(session);
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    TimetableLists lists(session.timetable, settings, session.dialogs, session.group_lists,
                         list_print_inputs(session, selection), listed_staff, listed_subjects);
    (void)build_timetable_list_text(lists);
    state.merge_pdf_files_check = true;
    RecordingPdfWriter list_pdf;
    export_pdf_lists(session, list_pdf, selection, {}, ListLinkSteps{});
    state.list_link_page_check = true;
    export_html_lists(session, selection, {},
                      list_link_steps(session.timetable, settings, session.dialogs, selection));
    print_timetable_lists(session, {});

    RecordingPageSurface by_subject;
    print_allocation_by_subject(session, by_subject);
    RecordingPageSurface by_staff;
    print_allocation_by_staff(session, by_staff);
    print_overview_list(session);
    print_staff_conditions(session);
    print_staff_duty_times(session);
    if (const std::optional<StaffWeekDuty> duty = staff_week_duty(session, false))
        print_staff_week_duty(session, *duty);
    return 0;
}
