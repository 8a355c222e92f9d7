/*
 * Drives one print job from page set-up to the end of the document. run sets the layout switches
 * and the page, then print_sections prints the blank form and the class (or overview), student,
 * staff, room and lunch sections in that order. Each section goes through for_each_week_page,
 * which sets the week and day page that the context's callbacks read. The cancel flag is read
 * between sections, and events may stop the job after each entity. Exceptions from printing and
 * from ending become one message each through report, and the printer's orientation is restored
 * last.
 */
#include "printing/print_job_run.h"

#include "model/settings.h"
#include "model/students.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/user_dialogs.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"

namespace {

// Columns a cross-timetable page has beyond the days: 5 columns in portrait
// and 7 in landscape.
int extra_columns_for(bool cross_layout, bool landscape, int days_per_week) {
    // Only cross layouts add columns: the page's column count less the days. With 5 days,
    // landscape gives 7 − 5 = 2 and portrait 0; with 7 days, landscape gives 0 and portrait 5 − 7
    // = −2.
    if (!cross_layout) return 0;
    if (landscape) return days_per_week == 7 ? 0 : 2;
    return days_per_week == 7 ? -2 : 0;
}

class JobRun {
public:
    JobRun(PrintJobContext& context, const PrintJobControls& controls)
        : context_(context), controls_(controls), job_(context.job), settings_(context.settings) {}

    void run();

private:
    // Turns a failure the surface recorded into an exception, so the section stops and run's
    // handler reports it.
    void check_page() const {
        if (context_.page.failed()) throw PrintJobError(context_.page.error_text().toStdString());
    }
    bool cancelled() const { return controls_.cancel_flag; }
    // Lets events run after one entity and tells whether the job must stop.
    bool yield_stops() { return controls_.yield_stops(); }
    // The weeks of the selection and the day pages of each, calling visit
    // for every one until it asks to stop.
    void for_each_week_page(const std::function<bool()>& visit);
    void entity_section(int count, const std::function<void(PrintJobContext&, int)>& print_entity);
    void set_up_page();
    void print_blank_form();
    void print_sections();
    void finish();
    void report(const QString& description);
    void set_running(bool on);

    PrintJobContext& context_;
    const PrintJobControls& controls_;
    TimetablePrintJob& job_;
    const Settings& settings_;
    bool running_ = false;
    // Set once a failure of the surface has been reported, so that ending
    // the document on the same surface says nothing more.
    bool surface_failure_reported_ = false;
};

// running_ mirrors what the controls were last told, so run can tell after a failure in finish
// whether the job still shows as running.
void JobRun::set_running(bool on) {
    running_ = on;
    controls_.set_running(on);
}

void JobRun::for_each_week_page(const std::function<bool()>& visit) {
    job_.lesson_notes = context_.timetable.lesson_notes;
    // Rows are walked in order, and a row whose week is not in the selected weeks gives no page.
    // day_page runs from 1 to day_page_count and stays at the page being visited for the
    // callbacks. A false from visit ends every remaining row, not only the current week.
    for (int row = job_.selection.first_row; row <= job_.selection.last_row; ++row) {
        job_.print_week = get_row_week_code(row);
        if (!is_week_in_spec(settings_, job_.print_week, job_.selection.weeks)) continue;
        for (job_.day_page = 1; job_.day_page <= job_.day_page_count; ++job_.day_page)
            if (!visit()) return;
    }
}

void JobRun::entity_section(int count, const std::function<void(PrintJobContext&, int)>& print_entity) {
    for_each_week_page([&] {
        bool go_on = true;
        // Entities are numbered from 1. Once yield_stops asks to stop, no further entity is drawn,
        // but the day page end still runs for those already drawn, and the false returned ends the
        // week walk too.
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
    PageSurface& page = context_.page;
    // Week 0 and the blank-form flag hold only while begin_job_page starts the page.
    job_.print_week = 0;
    job_.blank_form_page = true;
    begin_job_page(context_);
    job_.blank_form_page = false;
    page.set_font_name(settings_.header_font);
    page.set_font_size(14);
    page.set_font_bold(true);
    if (!job_.cross_layout) {
        // The heading ends seven x-widths before the title centre, leaving
        // room for a name written by hand.
        page.set_current_y(job_.layout.header_top);
        page.set_current_x(job_.title_centre_x -
                           page.text_width(settings_.timetable_heading + QStringLiteral("xxxxxxx")));
        page.print(settings_.timetable_heading);
    }
    page.set_font_bold(settings_.box_font_bold != 0);
    check_page();
}

void JobRun::print_sections() {
    const TimetablePrintSections& sections = context_.sections;
    const Timetable& timetable = context_.timetable;
    if (job_.choices.blank_form) print_blank_form();

    if (job_.selection.classes != QStringLiteral("ALLA") || settings_.no_classes != 1) {
        entity_section(timetable.class_count, sections.class_timetable);
    } else {
        // All classes of a timetable without classes: one overview per week.
        for_each_week_page([&] {
            // In cross layout only day page 1 of each week prints the overview; returning true
            // moves on to the next week.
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
        // The selection is read as consecutive four-character keys, so 10 characters give keys of
        // 4, 4 and 2 characters.
        for (qsizetype at = 0; at < job_.selected_students.size(); at += 4) {
            const QString key = job_.selected_students.mid(at, 4);
            if (find_student(timetable, key) != 0) keys << key;
        }
        // Entity numbers start at 1, so entity n prints keys[n − 1].
        entity_section(static_cast<int>(keys.size()), [&](PrintJobContext& context, int student) {
            if (sections.student_timetable) sections.student_timetable(context, keys[student - 1]);
        });
        if (cancelled()) return;
    }

    entity_section(timetable.staff_count, sections.staff_timetable);
    if (cancelled()) return;
    entity_section(timetable.room_count, sections.room_timetable);
    // The lunch pass runs only when a lunch room is given, once per week, with lunch_mode 1 for
    // its callbacks.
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
    // A general failure shows a fixed heading, CR LF and the error text. The logo stage shows only
    // the missing-logo message. The overview box stage puts a data warning before the text, and
    // other stages show nothing.
    switch (job_.error_stage) {
    case stage_general:
        text = QStringLiteral("Fel vid utskrift.") + line_end + description;
        break;
    case stage_logo:
        text = missing_logo_message(settings_.logo_file);
        break;
    case stage_overview_box:
        text = QStringLiteral("Fel vid utskrift av översiktsschemat. Schemadata kan nu vara felaktiga. SPARA INTE "
                              "SCHEMAT eller spara det med annat namn. Öppna sparat schema och försök igen.") +
               line_end + description;
        break;
    default:
        break;
    }
    if (!text.isEmpty()) context_.dialogs.message(text, timetable_print_title, MessageIcon::Exclamation);
    // The stage returns to general for the next failure. A failed surface is remembered, so the
    // same failure is not reported again when ending the document throws.
    job_.error_stage = stage_general;
    surface_failure_reported_ = surface_failure_reported_ || context_.page.failed();
}

void JobRun::finish() {
    PageSurface& page = context_.page;
    // A cancelled job abandons the document. The cancel flag is cleared for the next run either
    // way.
    if (cancelled()) page.abort();
    controls_.cancel_flag = false;
    const bool lists = job_.choices.subject_list || job_.choices.staff_list;
    if (lists && context_.sections.appended_lists) {
        context_.sections.appended_lists(context_);
        check_page();
    }
    // The controls are released before the document is ended. A job that never started a page
    // makes no end call.
    set_running(false);
    if (!job_.page_started) return;
    page.set_font_bold(settings_.box_font_bold != 0);
    if (!page.end_document()) throw PrintJobError(page.error_text().toStdString());
}

void JobRun::set_up_page() {
    PageSurface& page = context_.page;
    // The printer's orientation is saved for run to restore, and the chosen one is mirrored into
    // the controls.
    job_.saved_orientation = page.orientation();
    const PageOrientation orientation =
        job_.choices.landscape ? PageOrientation::landscape : PageOrientation::portrait;
    page.set_orientation(orientation);
    controls_.printer_orientation = orientation;
    page.set_font_bold(settings_.box_font_bold != 0);
    page.set_auto_new_page(false);

    // The layout is computed only after the orientation is set, so the width and height it reads
    // belong to the chosen orientation.
    job_.layout = compute_printed_page_layout(page.page_width(), page.page_height(), job_.choices.landscape,
                                              settings_.day_start, settings_.day_end, settings_.days_per_week,
                                              job_.cross_layout);

    page.set_line_width(settings_.line_width);
    page.set_line_colour(Qt::black);
    page.set_fill_solid(false);
    page.set_transparent_text(true);
}

void JobRun::run() {
    // Cross layout gives each weekday its own page; otherwise one page holds all days.
    job_.cross_layout = job_.choices.cross_timetables;
    job_.day_page_count = job_.cross_layout ? settings_.days_per_week : 1;
    job_.extra_columns = extra_columns_for(job_.cross_layout, job_.choices.landscape, settings_.days_per_week);
    // The overview page reads the fixed times too, also when the ruler does not.
    const bool overview = job_.selection.classes == QStringLiteral("ALLA") && settings_.no_classes == 1;
    if (settings_.fixed_times_on || overview)
        job_.fixed_time_marks = read_fixed_time_marks(settings_, context_.dialogs);
    set_up_page();
    set_running(true);

    // A failure in the sections is reported, yet finish still runs, so the document is ended or
    // abandoned and the controls are released.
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
        controls_.cancel_flag = false;
        // finish calls set_running(false) before end_document can throw; running_ keeps it from
        // being called twice.
        if (running_) set_running(false);
    }
    // The printer keeps the orientation it had, however the job ended (with
    // no page, cancelled or failed): the next printout would take it over.
    if (job_.saved_orientation) {
        context_.page.set_orientation(*job_.saved_orientation);
        controls_.printer_orientation = *job_.saved_orientation;
    }
}

}  // namespace

void run_print_job(PrintJobContext& context, const PrintJobControls& controls) { JobRun(context, controls).run(); }
