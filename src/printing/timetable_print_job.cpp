#include "printing/timetable_print_job.h"

#include "model/students.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "printing/appended_lists.h"
#include "printing/lunch_page.h"
#include "printing/page_frame.h"
#include "printing/timetable_pages.h"
#include "session/session.h"

namespace {

const QString print_title = QStringLiteral("Skriv ut");

PrintTabChoices read_print_choices(const ExportDialogState& state) {
    PrintTabChoices choices;
    choices.blank_form = state.Check1[3];
    choices.duty_times = state.Check4;
    choices.cross_timetables = state.Check2;
    choices.landscape = state.Check3;
    choices.fill = state.Option3 ? 3 : state.Option2 ? 2 : 1;
    choices.lighter_percent = state.Text11;
    choices.lunch_room = state.Text5;
    choices.subject_list = state.Check20;
    choices.staff_list = state.Check21;
    return choices;
}

// Columns a cross-timetable page has beyond the days: 5 columns in portrait
// and 7 in landscape.
int extra_columns_for(bool cross_layout, bool landscape, int days_per_week) {
    if (!cross_layout) return 0;
    if (landscape) return days_per_week == 7 ? 0 : 2;
    return days_per_week == 7 ? -2 : 0;
}

class JobRun {
public:
    JobRun(Session& session, PageSurface& page, const TimetablePrintSections& sections,
           const PrintJobProgress& progress)
        : session_(session),
          progress_(progress),
          context_{session.timetable, session.settings, session.dialogs, session.group_lists, job_, page, sections} {}

    void run();

private:
    void check_page() const {
        if (context_.page.failed()) throw PrintJobError(context_.page.error_text().toStdString());
    }
    bool cancelled() const { return session_.cancel_flag; }
    // Lets events run after one entity and tells whether the job must stop.
    bool yield_stops();
    // The weeks of the selection and the day pages of each, calling visit
    // for every one until it asks to stop.
    void for_each_week_page(const std::function<bool()>& visit);
    void entity_section(int count, const std::function<void(PrintJobContext&, int)>& print_entity);
    void print_blank_form();
    void print_sections();
    void finish();
    void report(const QString& description);
    void set_running(bool on);

    Session& session_;
    const PrintJobProgress& progress_;
    TimetablePrintJob job_;
    PrintJobContext context_;
    // Set once a failure of the surface has been reported, so that step 13
    // failing on the same surface says nothing more.
    bool surface_failure_reported_ = false;
};

void JobRun::set_running(bool on) { set_printout_running(session_, progress_, on); }

bool JobRun::yield_stops() { return yield_to_cancel(session_, progress_); }

void JobRun::for_each_week_page(const std::function<bool()>& visit) {
    job_.lesson_notes = session_.timetable.lesson_notes;
    for (int row = job_.selection.first_row; row <= job_.selection.last_row; ++row) {
        job_.print_week = get_row_week_code(row);
        if (!is_week_in_spec(session_.settings, job_.print_week, job_.selection.weeks)) continue;
        for (job_.day_page = 1; job_.day_page <= job_.day_page_count; ++job_.day_page)
            if (!visit()) return;
    }
}

void JobRun::entity_section(int count, const std::function<void(PrintJobContext&, int)>& print_entity) {
    for_each_week_page([&] {
        bool go_on = true;
        for (int entity = 1; entity <= count && go_on; ++entity) {
            if (print_entity) print_entity(context_, entity);
            check_page();
            go_on = !yield_stops();
        }
        if (context_.sections.day_page_end) context_.sections.day_page_end(context_);
        check_page();
        return go_on;
    });
}

void JobRun::print_blank_form() {
    const Settings& settings = session_.settings;
    PageSurface& page = context_.page;
    job_.print_week = 0;
    job_.blank_form_page = true;
    begin_job_page(context_);
    job_.blank_form_page = false;
    page.set_font_name(settings.header_font);
    page.set_font_size(14);
    page.set_font_bold(true);
    if (!job_.cross_layout) {
        // The heading ends seven x-widths before the title centre, leaving
        // room for a name written by hand.
        page.set_current_y(job_.layout.header_top);
        page.set_current_x(job_.title_centre_x -
                           page.text_width(settings.timetable_heading + QStringLiteral("xxxxxxx")));
        page.print(settings.timetable_heading);
    }
    page.set_font_bold(settings.box_font_bold != 0);
    check_page();
}

void JobRun::print_sections() {
    const TimetablePrintSections& sections = context_.sections;
    const Timetable& timetable = session_.timetable;
    if (job_.choices.blank_form) print_blank_form();

    if (job_.selection.classes != QStringLiteral("ALLA") || session_.settings.no_classes != 1) {
        entity_section(timetable.class_count, sections.class_timetable);
    } else {
        // All classes of a timetable without classes: one overview per week.
        for_each_week_page([&] {
            if (job_.day_page > 1) return true;
            if (sections.overview_week) sections.overview_week(context_);
            check_page();
            return !yield_stops();
        });
    }
    if (cancelled()) return;

    if (!job_.selected_students.isEmpty()) {
        // A key without a student gets no page, and no yield after it.
        QStringList keys;
        for (qsizetype at = 0; at < job_.selected_students.size(); at += 4) {
            const QString key = job_.selected_students.mid(at, 4);
            if (find_student(timetable, key) != 0) keys << key;
        }
        entity_section(static_cast<int>(keys.size()), [&](PrintJobContext& context, int student) {
            if (sections.student_timetable) sections.student_timetable(context, keys[student - 1]);
        });
        if (cancelled()) return;
    }

    entity_section(timetable.staff_count, sections.staff_timetable);
    if (cancelled()) return;
    entity_section(timetable.room_count, sections.room_timetable);
    if (cancelled() || job_.choices.lunch_room.trimmed().isEmpty()) return;
    job_.lunch_mode = 1;
    for_each_week_page([&] {
        if (job_.day_page > 1) return true;
        if (sections.lunch_week) sections.lunch_week(context_);
        check_page();
        return !yield_stops();
    });
    job_.lunch_mode = 0;
}

void JobRun::report(const QString& description) {
    const QString line_end = QStringLiteral("\r\n");
    QString text;
    switch (job_.error_stage) {
    case stage_general:
        text = QStringLiteral("Fel vid utskrift.") + line_end + description;
        break;
    case stage_logo:
        text = missing_logo_message(session_.settings.logo_file);
        break;
    case stage_overview_box:
        text = QStringLiteral("Fel vid utskrift av översiktsschemat. Schemadata kan nu vara felaktiga. SPARA INTE "
                              "SCHEMAT eller spara det med annat namn. Öppna sparat schema och försök igen.") +
               line_end + description;
        break;
    default:
        break;
    }
    if (!text.isEmpty()) session_.dialogs.message(text, print_title, MessageIcon::Exclamation);
    job_.error_stage = stage_general;
    surface_failure_reported_ = surface_failure_reported_ || context_.page.failed();
}

void JobRun::finish() {
    PageSurface& page = context_.page;
    if (cancelled()) page.abort();
    session_.cancel_flag = false;
    const bool lists = job_.choices.subject_list || job_.choices.staff_list;
    if (lists && context_.sections.appended_lists) {
        context_.sections.appended_lists(context_);
        check_page();
    }
    set_running(false);
    if (!job_.page_started) return;
    page.set_font_bold(session_.settings.box_font_bold != 0);
    if (!page.end_document()) throw PrintJobError(page.error_text().toStdString());
    page.set_orientation(job_.saved_orientation);
    session_.printer_orientation = job_.saved_orientation;
}

void JobRun::run() {
    const Settings& settings = session_.settings;
    PageSurface& page = context_.page;
    // A cancel left over from before ("Stäng") must not stop this job.
    session_.cancel_flag = false;
    session_.status_word = 0;
    session_.export_dialog.listed_staff.fill(0);
    session_.export_dialog.listed_subjects.fill(0);

    job_.selection = read_export_selection(session_);
    if (session_.cancel_flag) {
        session_.cancel_flag = false;
        return;
    }
    job_.choices = read_print_choices(session_.export_dialog);
    const PrintTabChoices& chosen = job_.choices;
    if (job_.selection.names_no_timetable() && session_.selected_students.isEmpty() && !chosen.blank_form &&
        chosen.lunch_room.trimmed().isEmpty() && !chosen.subject_list && !chosen.staff_list) {
        session_.dialogs.message(QStringLiteral("Inga val gjorda."), print_title, MessageIcon::Exclamation);
        return;
    }
    job_.selected_students = session_.selected_students;
    job_.today = session_.clock.today();
    job_.timetable_path = session_.timetable_path;

    job_.cross_layout = job_.choices.cross_timetables;
    job_.day_page_count = job_.cross_layout ? settings.days_per_week : 1;
    job_.extra_columns = extra_columns_for(job_.cross_layout, job_.choices.landscape, settings.days_per_week);
    if (!job_.choices.lunch_room.trimmed().isEmpty() && job_.cross_layout) {
        session_.dialogs.message(QStringLiteral("Schema för ") + job_.choices.lunch_room +
                                     QStringLiteral(" kan inte skrivas ut tillsammans med tvärscheman."),
                                 print_title, MessageIcon::Exclamation);
        return;
    }

    job_.hide_unchecked_subjects = session_.view.lektioner_visaejkolli;
    job_.added_students_shown = session_.view.added_students_ticked;
    job_.group_lists_shown = session_.view.group_lists_ticked;
    job_.work_unit_names_shown = session_.view.work_unit_names_ticked;
    job_.rooms_word = session_.rooms_word;
    // The overview page reads the fixed times too, also when the ruler does not.
    const bool overview = job_.selection.classes == QStringLiteral("ALLA") && settings.no_classes == 1;
    if (settings.fixed_times_on || overview)
        job_.fixed_time_marks = read_fixed_time_marks(settings, session_.dialogs);

    job_.saved_orientation = page.orientation();
    const PageOrientation orientation =
        job_.choices.landscape ? PageOrientation::landscape : PageOrientation::portrait;
    page.set_orientation(orientation);
    session_.printer_orientation = orientation;
    page.set_font_bold(settings.box_font_bold != 0);
    page.set_auto_new_page(false);

    job_.layout = compute_printed_page_layout(page.page_width(), page.page_height(), job_.choices.landscape,
                                              settings.day_start, settings.day_end, settings.days_per_week,
                                              job_.cross_layout);

    page.set_line_width(settings.line_width);
    page.set_line_colour(Qt::black);
    page.set_fill_solid(false);
    page.set_transparent_text(true);
    set_running(true);

    try {
        print_sections();
    } catch (const std::exception& error) {
        report(QString::fromStdString(error.what()));
    }
    try {
        finish();
    } catch (const std::exception& error) {
        // A failure while ending is reported once, and the job stops.
        job_.error_stage = stage_general;
        if (!surface_failure_reported_) report(QString::fromStdString(error.what()));
        session_.cancel_flag = false;
        if (session_.export_dialog.Command18_enabled) set_running(false);
    }
    session_.status_word = 0;
}

}  // namespace

void begin_job_page(PrintJobContext& context) {
    if (context.sections.page_frame) {
        context.sections.page_frame(context);
    } else {
        // A bare page: the title centres where the frame would put it.
        context.page.new_page();
        context.job.title_centre_x = static_cast<int>(round_half_even(0.55 * context.page.page_width()));
    }
    context.job.page_started = true;
}

void run_timetable_print_job(Session& session, PageSurface& page, const TimetablePrintSections& sections,
                             const PrintJobProgress& progress) {
    const GroupListReport::Command command(session.group_lists);
    JobRun(session, page, sections, progress).run();
}

void print_timetables(Session& session, const PrintJobProgress& progress) {
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Scheman"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."), print_title,
                                MessageIcon::Exclamation);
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
    sections.day_page_end = finish_cross_page;
    return sections;
}
