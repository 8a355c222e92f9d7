/*
 * Prints the chosen timetables as text lists, then the appended subject and staff lists.
 * print_timetable_lists takes the run's selection, opens the printer, builds a TimetableLists over
 * run-owned staff and subject marks, and hands them to a ListPrintRun. The run walks the
 * candidates of four kinds in turn: classes, students, staff and rooms. It prints each selected
 * timetable day by day through PrintedListPages, which shares its ListPageState. It yields after
 * every candidate and stops on a cancel. A thrown failure is reported once, and the document is
 * always ended, or abandoned after a cancel.
 */
#include "list_exports/printed_lists.h"

#include "list_exports/list_lines.h"
#include "list_exports/list_run_start.h"
#include "list_exports/printed_list_pages.h"
#include "list_exports/timetable_lists.h"
#include "model/text_rules.h"
#include "output/appended_list_entries.h"
#include "output/printed_page_layout.h"
#include "output/printout_progress.h"
#include "session/session.h"

namespace {

const QString list_print_title = QStringLiteral("Skriv ut scheman som listor");

// How a printout reaches the command that started it: set_running shows that
// it runs or has ended, yield_stops lets pending events run and tells whether
// "Avbryt" was pressed (it then sets the cancel flag), and the cancel flag
// decides whether the appended lists follow and the document is kept; the run
// clears it at its end.
struct ListPrintControls {
    std::function<void(bool on)> set_running;
    std::function<bool()> yield_stops;
    bool& cancel_flag;
};

// One printout of the lists on an open document: the page heading takes the
// timetable file's path and today's date.
class ListPrintRun {
public:
    ListPrintRun(PageSurface& page, TimetableLists& lists, const QString& timetable_path, const QDate& today,
                 const ListPrintControls& controls)
        : page_(page), controls_(controls), lists_(lists), pages_(page, state_, lists, timetable_path, today) {}

    void run();

private:
    void print_passes();
    void print_timetable(const ListedTimetable& listed);
    void print_day(const ListedTimetable& listed, const ListedDay& day);
    void print_appended_lists();
    void print_list_entries(const QString& heading, const QStringList& entries);
    void overflow(double limit);
    int list_x() const;
    void end_list_document();
    void report(const QString& description);
    void set_running(bool on);
    bool yield_stops();

    PageSurface& page_;
    const ListPrintControls& controls_;
    ListPageState state_;
    TimetableLists& lists_;
    PrintedListPages pages_;
    bool two_column_lists = false;
    // Set once a reported failure came with a failed surface, so that ending the document does not
    // report that failure a second time.
    bool surface_failure_reported_ = false;
};

void ListPrintRun::set_running(bool on) { controls_.set_running(on); }

bool ListPrintRun::yield_stops() { return controls_.yield_stops(); }

void ListPrintRun::print_day(const ListedTimetable& listed, const ListedDay& day) {
    if (day.first_of_week) state_.week_heading_done = false;
    state_.list_week = day.week;
    state_.list_day = day.day;
    state_.special_day_text = day.special_day_text;
    pages_.print_day_heading();
    for (const int lesson : day.lessons) {
        const ListedLesson lines = list_lesson(lists_, listed.kind, lesson);
        state_.list_line = lines.line;
        // The flag gives the lesson line its kind; print_list_line clears it, so the detail lines
        // that follow print as plain lines.
        state_.lesson_line_flag = true;
        pages_.print_list_line();
        for (const LessonDetail& detail : lines.details) {
            state_.list_line = detail.text;
            pages_.print_list_line();
        }
        pages_.ensure_line_room();
    }
    page_.print_line();
}

void ListPrintRun::print_timetable(const ListedTimetable& listed) {
    // Both are set before start_list_page, which shows them in the heading of the timetable's
    // first page.
    state_.page_title = listed.page_title;
    state_.heading_class = listed.heading_class;
    pages_.start_list_page();
    lists_.for_each_day(listed, [&](const ListedDay& day) { print_day(listed, day); });
    if (!lists_.selection().note.isEmpty()) {
        state_.note_line_flag = true;
        state_.list_line = general_note_line(lists_.selection());
        pages_.print_list_line();
    }
}

void ListPrintRun::print_passes() {
    for (const ListKind kind : {ListKind::classes, ListKind::students, ListKind::staff, ListKind::rooms}) {
        // Entities the selection does not hold come as empty candidates, so the loop yields once
        // per entity or student key and sees a cancel even while skipping. A false from the
        // visitor ends for_each_candidate, and with it all later kinds.
        const bool went_on = lists_.for_each_candidate(kind, [&](const std::optional<ListedTimetable>& listed) {
            if (listed) print_timetable(*listed);
            return !yield_stops();
        });
        if (!went_on) return;
    }
}

int ListPrintRun::list_x() const {
    // The columns are 0.45 W apart after a margin of 0.08 W: with W = 10000, column 0 starts at
    // 800 and column 1 at 5300.
    return static_cast<int>(round_half_even((0.08 + state_.page_column * 0.45) * state_.W));
}

void ListPrintRun::overflow(double limit) {
    // Only a line past limit × H moves on: with H = 16000 and limit 0.95, y = 15200 stays and y =
    // 15201 moves.
    if (page_.current_y() <= limit * state_.H) return;
    // Only column 0 of two-column lists goes on to column 1, back at the columns' top. Otherwise a
    // new page begins with an empty title, as the appended lists' pages have.
    if (state_.page_column == 0 && two_column_lists) {
        state_.page_column = 1;
        page_.set_current_y(static_cast<int>(round_half_even(0.08 * state_.H)));
    } else {
        state_.page_title.clear();
        pages_.start_list_page();
    }
}

void ListPrintRun::print_list_entries(const QString& heading, const QStringList& entries) {
    page_.set_font_size(12);
    page_.set_font_bold(true);
    page_.set_current_x(list_x());
    page_.print(heading);
    page_.set_font_bold(false);
    page_.set_font_size(9);
    page_.print_line();
    for (const QString& entry : entries) {
        // The size is set again for every entry because overflow may have started a page, whose
        // heading can leave another size.
        page_.set_font_size(9);
        page_.set_current_x(list_x());
        page_.print(entry);
        overflow(0.95);
    }
}

void ListPrintRun::print_appended_lists() {
    const ListRunInputs& inputs = lists_.inputs();
    // With neither list ticked, no page is started and the marks are left as they are.
    if (!inputs.subject_list && !inputs.staff_list) return;
    const Timetable& t = lists_.timetable();
    ListedStaff& listed_staff = lists_.listed_staff();
    ListedSubjects& listed_subjects = lists_.listed_subjects();
    state_.page_title.clear();
    state_.heading_class = 0;
    pages_.start_list_page();
    const QStringList subjects = inputs.subject_list ? subject_list_entries(t, listed_subjects) : QStringList();
    const QStringList staff = inputs.staff_list ? staff_list_entries(t, listed_staff) : QStringList();
    // Two columns when every entry fits its column in the entries' size.
    page_.set_font_size(9);
    // Each staff member marked 1 is measured as signature, space and name, and the first one wider
    // than 0.45 W ends the test. The subjects then go through entries_fit against the same width.
    two_column_lists = true;
    for (int p = 1; p <= t.staff_count && two_column_lists; ++p)
        if (listed_staff[p] == 1 && page_.text_width(t.staff_signatures[p] + u' ' + t.staff_names[p]) > 0.45 * state_.W)
            two_column_lists = false;
    two_column_lists = two_column_lists && entries_fit(page_, subjects, 0.45 * state_.W);
    if (inputs.subject_list) print_list_entries(QStringLiteral("Ämnen"), subjects);
    if (inputs.staff_list) {
        // A staff list that would start below 0.8 H first moves to the next column or page.
        // Otherwise, an empty line separates it from the subject list when that list was printed.
        if (page_.current_y() > 0.8 * state_.H)
            overflow(0.8);
        else if (inputs.subject_list)
            page_.print_line();
        print_list_entries(QStringLiteral("Personal"), staff);
    }
    // A failed surface becomes a ListPrintError, which run catches and reports; the marks below
    // are then not cleared.
    if (page_.failed()) throw ListPrintError(page_.error_text().toStdString());
    listed_staff.fill(0);
    listed_subjects.fill(0);
}

void ListPrintRun::report(const QString& description) {
    // A failure in the logo stage shows the missing logo message for the settings' logo file
    // instead of the description. The stage is reset afterwards for later failures.
    const QString text = state_.error_stage == list_stage_logo
                             ? missing_logo_message(lists_.settings().logo_file)
                             : QStringLiteral("Fel vid utskrift.\r\n") + description;
    lists_.dialogs().message(text, list_print_title, MessageIcon::Exclamation);
    state_.error_stage = list_stage_general;
    surface_failure_reported_ = surface_failure_reported_ || page_.failed();
}

void ListPrintRun::end_list_document() {
    set_running(false);
    // A cancelled run abandons the document. cancel_flag is a reference member, so clearing it
    // through the const controls_ clears the session's flag.
    if (controls_.cancel_flag) page_.abort();
    controls_.cancel_flag = false;
    // end_document is called after a failure too, so the pages made so far are printed. Its own
    // failure is shown only when no failed surface was reported yet.
    if (!page_.end_document() && !surface_failure_reported_) report(page_.error_text());
}

void ListPrintRun::run() {
    page_.set_auto_new_page(false);
    state_.W = page_.page_width();
    state_.H = page_.page_height();
    set_running(true);
    try {
        print_passes();
        if (!controls_.cancel_flag) print_appended_lists();
    } catch (const std::exception& error) {
        // Any standard exception from the passes or the appended lists is reported here; the
        // document is still ended below.
        report(QString::fromStdString(error.what()));
    }
    end_list_document();
}

}  // namespace

void print_timetable_lists(Session& session, const PrintJobProgress& progress) {
    const std::optional<ExportSelection> selection = begin_list_run(session);
    if (!selection) return;
    const std::unique_ptr<PageSurface> page =
        session.windows.open_printer(session.current_printer, QStringLiteral("Scheman som listor"));
    if (!page) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."), list_print_title,
                                MessageIcon::Exclamation);
        return;
    }
    const GroupListReport::Command command(session.group_lists);
    // The subjects and staff the lists mark for the appended lists, this run's own.
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    TimetableLists lists(session.timetable, session.settings, session.dialogs, session.group_lists,
                         list_print_inputs(session, *selection), listed_staff, listed_subjects);
    // The lambdas capture session and progress by reference. The run ends before this function
    // returns, so both stay valid.
    const ListPrintControls controls{[&](bool on) { set_printout_running(session, progress, on); },
                                     [&] { return yield_to_cancel(session, progress); }, session.cancel_flag};
    ListPrintRun(*page, lists, session.timetable_path, session.clock.today(), controls).run();
}
