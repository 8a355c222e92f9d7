/*
 * Starts the "Skriv ut" job. print_timetables opens a document on the current printer.
 * run_timetable_print_job clears the cancel flag and the status word, then copies the selection,
 * the tab's choices and the main window's switches into a fresh TimetablePrintJob. It passes a
 * context over that job, the page and the sections to run_print_job, with controls bound to the
 * session. When read_print_job returns false (a cancelled read or nothing chosen), the job ends
 * before any page is begun. timetable_print_sections wires the program's page frame and section
 * functions into the hooks the run calls.
 */
#include "printing/timetable_print_job.h"

#include "model/text_rules.h"
#include "printing/appended_lists.h"
#include "printing/lunch_page.h"
#include "printing/page_frame.h"
#include "printing/print_job_run.h"
#include "printing/timetable_pages.h"
#include "session/session.h"

namespace {

// fill becomes 1 to 3: colour wins over own greys, and with neither option set the default greys
// (1) stand.
PrintTabChoices read_print_choices(const ExportDialogState& state) {
    PrintTabChoices choices;
    choices.blank_form = state.checks[print_blank_form_check];
    choices.duty_times = state.print_duty_times_check;
    choices.cross_timetables = state.print_cross_timetables_check;
    choices.landscape = state.print_landscape_check;
    choices.fill = state.print_fill_colour_option ? 3 : state.print_fill_own_greys_option ? 2 : 1;
    choices.lighter_percent = state.print_lighter_edit;
    choices.lunch_room = state.lunch_room_edit;
    choices.subject_list = state.append_subject_list_check;
    choices.staff_list = state.append_staff_list_check;
    return choices;
}

// Reads what the job prints from into job: the selection, the choices of
// the "Skriv ut" tab, the chosen students and the main window's switches.
// False, after a message where one is due, when there is nothing to print.
bool read_print_job(Session& session, TimetablePrintJob& job) {
    // Reading the selection can raise the cancel flag; it is lowered here so it does not linger,
    // and the job stops without printing.
    job.selection = read_export_selection(session);
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return false;
    }
    job.choices = read_print_choices(session.export_dialog);
    const PrintTabChoices& chosen = job.choices;
    // Nothing to print means all of these: no timetable named, no chosen students, no blank form,
    // a lunch room of blanks only, and neither list appended.
    if (job.selection.names_no_timetable() && session.selected_students.isEmpty() && !chosen.blank_form &&
        chosen.lunch_room.trimmed().isEmpty() && !chosen.subject_list && !chosen.staff_list) {
        session.dialogs.message(QStringLiteral("Inga val gjorda."), timetable_print_title,
                                MessageIcon::Exclamation);
        return false;
    }
    job.selected_students = session.selected_students;
    job.today = session.clock.today();
    job.timetable_path = session.timetable_path;
    // The lunch room is tested trimmed, so a text of blanks neither asks for a lunch page nor
    // stops cross timetables.
    if (!chosen.lunch_room.trimmed().isEmpty() && chosen.cross_timetables) {
        session.dialogs.message(QStringLiteral("Schema för ") + chosen.lunch_room +
                                    QStringLiteral(" kan inte skrivas ut tillsammans med tvärscheman."),
                                timetable_print_title, MessageIcon::Exclamation);
        return false;
    }
    job.hide_unchecked_subjects = session.view.hide_unchecked_subjects;
    job.added_students_shown = session.view.added_students_ticked;
    job.group_lists_shown = session.view.group_lists_ticked;
    job.work_unit_names_shown = session.view.work_unit_names_ticked;
    job.rooms_word = session.rooms_word;
    return true;
}

}  // namespace

void begin_job_page(PrintJobContext& context) {
    if (context.sections.page_frame) {
        context.sections.page_frame(context);
    } else {
        // A bare page: the title centres where the frame would put it.
        context.page.new_page();
        // For example, a page 2000 wide centres the title at 1100, rounded half to even.
        context.job.title_centre_x = static_cast<int>(round_half_even(0.55 * context.page.page_width()));
    }
    // Set on both paths, whether a frame hook or a bare page began the page.
    context.job.page_started = true;
}

void run_timetable_print_job(Session& session, PageSurface& page, const TimetablePrintSections& sections,
                             const PrintJobProgress& progress) {
    const GroupListReport::Command command(session.group_lists);
    // A cancel left over from before ("Stäng") must not stop this job.
    session.cancel_flag = false;
    // Cleared before the job and again after run_print_job returns, so no status is left from it.
    session.status_word = 0;
    TimetablePrintJob job;
    if (!read_print_job(session, job)) return;
    PrintJobContext context{session.timetable, session.settings, session.dialogs, session.group_lists, job, page,
                            sections};
    // The lambdas hold session and progress by reference; they are used only inside run_print_job,
    // while both are still alive.
    const PrintJobControls controls{
        .cancel_flag = session.cancel_flag,
        .printer_orientation = session.printer_orientation,
        .set_running = [&](bool on) { set_printout_running(session, progress, on); },
        .yield_stops = [&] { return yield_to_cancel(session, progress); },
    };
    run_print_job(context, controls);
    session.status_word = 0;
}

void print_timetables(Session& session, const PrintJobProgress& progress) {
    // The page surface is owned here and released when the function returns, after the whole job
    // has run on it.
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Scheman"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."),
                                timetable_print_title, MessageIcon::Exclamation);
        return;
    }
    run_timetable_print_job(session, *page, timetable_print_sections(), progress);
}

TimetablePrintSections timetable_print_sections() {
    TimetablePrintSections sections;
    sections.page_frame = draw_page_frame;
    sections.class_timetable = print_class_timetable;
    sections.overview_week = print_overview_week;
    sections.student_timetable = print_student_timetable;
    sections.staff_timetable = print_staff_timetable;
    sections.room_timetable = print_room_timetable;
    sections.lunch_week = print_lunch_week;
    sections.appended_lists = print_appended_lists;
    // Hooking finish_cross_page here means a cross page that holds columns is finished at the end
    // of each day page, also after a cancel.
    sections.day_page_end = finish_cross_page;
    return sections;
}
