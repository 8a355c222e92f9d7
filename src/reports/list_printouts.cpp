/*
 * Prints the overview list and the staff conditions through run_report_printout, each after a
 * yes/no question. print_overview_list builds the list's lines first; OverviewListPrintout prints
 * them with a header on every page and can stop after the first page. print_staff_conditions
 * builds the conditions report. ConditionsPrintout prints a table with each staff member's free
 * forenoons and afternoons and working days, followed by the lessons of staff scheduled together.
 * Both printouts place text at fractions of the page width through AllocationPrintFrame and begin
 * a new page once the text has passed 0.94 of the height.
 */
#include "allocation/allocation_print_frame.h"
#include "model/fixed_tables.h"
#include "platform/page_surface.h"
#include "reports/staff_printouts.h"
#include "reports/staff_reports.h"
#include "session/session.h"

// The printed overview list and the printed staff conditions.

namespace {

// ---- The overview list.

class OverviewListPrintout {
public:
    OverviewListPrintout(const Session& session, PageSurface& page, QString heading)
        : session_(session), page_(page), frame_(page, session, QString()), heading_(std::move(heading)) {}

    void print(const std::vector<OverviewPrintLine>& lines, bool first_page_only) {
        page_.set_font_name(report_font);
        page_.set_font_bold(false);
        print_page_header();
        for (const OverviewPrintLine& line : lines) {
            // A failed page ends the printout at once, before the next line is drawn.
            if (page_.failed()) return;
            print_line(line);
            // With first_page_only the printout ends where a compact line would break the page;
            // lines of the other formats still break to a new page.
            if (first_page_only && line.format == OverviewPrintLine::Format::compact && frame_.below(0.94)) return;
            if (frame_.below(0.94)) {
                page_.new_page();
                print_page_header();
            }
        }
    }

private:
    void print_page_header() {
        // Counted once per header, so the page number and the header stay in step.
        ++page_number_;
        page_.set_font_size(12);
        page_.print_line();
        frame_.move_to_x(0.1);
        page_.print(session_.timetable_path);
        frame_.move_to_x(0.1);
        page_.print(heading_, false);
        page_.set_font_size(10);
        // From the second page on, "sida", the number between blanks and five blanks come before
        // today's date on the header line.
        if (page_number_ > 1)
            page_.print(QStringLiteral("sida ") + QStringLiteral(" %1 ").arg(page_number_) + QStringLiteral("     "),
                        false);
        page_.print(today_text(session_));
        page_.print_line();
    }

    void print_line(const OverviewPrintLine& line) {
        frame_.move_to_x(0.1);
        switch (line.format) {
            case OverviewPrintLine::Format::compact:
                page_.print(line.first, false);
                frame_.move_to_x(0.25);
                page_.print(line.staff);
                break;
            case OverviewPrintLine::Format::plain:
                page_.print(line.first);
                break;
            case OverviewPrintLine::Format::lesson:
                // The name and the staff are each fitted to 0.34 of the width, so neither runs
                // into the right-aligned minutes at 0.82 or the day at 0.86.
                page_.print(frame_.fit(line.first, 0.34), false);
                frame_.move_to_x(0.45);
                page_.print(frame_.fit(line.staff, 0.34), false);
                frame_.print_right_aligned(line.minutes, 0.82);
                frame_.move_to_x(0.86);
                page_.print(line.day);
                break;
        }
    }

    const Session& session_;
    PageSurface& page_;
    AllocationPrintFrame frame_;
    QString heading_;
    int page_number_ = 0;
};

// ---- The staff conditions.

// Where the day columns stand: five days as the table was first laid out;
// seven days closer together, so that the weekend has its headings and the
// days column follows them.
struct ConditionColumns {
    bool seven = false;
    // Five days: Monday at 0.22 and Friday at 0.66. Seven days: Monday at 0.19 and Sunday at 0.73,
    // with the FM and EM offsets shrunk to match.
    double day(int d) const { return seven ? 0.10 + 0.09 * d : 0.11 * (d + 1); }
    double forenoon(int d) const { return day(d) + (seven ? 0.038 : 0.04); }
    double afternoon(int d) const { return day(d) + (seven ? 0.064 : 0.07); }
    double days_heading() const { return seven ? 0.83 : 0.8; }
    double days_figure() const { return seven ? 0.88 : 0.85; }
};

class ConditionsPrintout {
public:
    ConditionsPrintout(const Session& session, PageSurface& page)
        : session_(session), page_(page), frame_(page, session, QString()) {
        // The seven-day layout is chosen for any week longer than five days; days_ is kept between
        // 1 and 7 for the heading loop.
        columns_.seven = session.settings.days_per_week > 5;
        days_ = std::clamp<int>(session.settings.days_per_week, 1, 7);
    }

    void print(const StaffConditionsReport& report) {
        page_.set_font_name(report_font);
        page_.set_font_bold(false);
        print_heading();
        print_column_headings();
        for (const ConditionedStaff& staff : report.staff) {
            if (page_.failed()) return;
            print_staff_line(staff);
            if (break_page()) print_column_headings();
        }
        page_.print_line();
        frame_.move_to_x(0.1);
        page_.print(QStringLiteral("Följande av ovanstående personal är schemalagd tillsammans"));
        page_.print_line();
        page_.set_font_size(8);
        // The pairs are printed at size 8; break_page restores the current size after its heading,
        // so the lines that follow a break stay at 8.
        for (const ConditionedPairs& pairs : report.pairs) {
            if (page_.failed()) return;
            page_.set_font_underline(true);
            frame_.move_to_x(0.1);
            page_.print(session_.timetable.staff_signatures[pairs.staff]);
            page_.set_font_underline(false);
            // A break is checked after every printed line, so a long list of shared lessons
            // spreads over pages.
            break_page();
            for (const SharedLessonsLine& line : pairs.lines) {
                frame_.move_to_x(0.1);
                page_.print(line.text);
                break_page();
            }
            page_.print_line();
            break_page();
        }
    }

private:
    void print_heading() {
        page_.set_font_size(14);
        page_.print_line();
        frame_.move_to_x(0.1);
        page_.print(QStringLiteral("Personalvillkor"), false);
        page_.set_font_size(10);
        frame_.move_to_x(0.8);
        page_.print(today_text(session_));
        page_.print_line();
    }

    void print_column_headings() {
        const auto& names = fixed_tables().day_abbreviations;
        frame_.move_to_x(0.1);
        page_.print(QStringLiteral("Arbetar ej"), false);
        // At least five day columns are headed even for a shorter week; in the five-day layout
        // Monday's heading stands at 0.21 instead of 0.22.
        for (int d = 1; d <= std::max(5, days_); ++d) {
            frame_.move_to_x(d == 1 && !columns_.seven ? 0.21 : columns_.day(d));
            page_.print(names[d], false);
            frame_.move_to_x(columns_.forenoon(d));
            page_.print(QStringLiteral("FM"), false);
            frame_.move_to_x(columns_.afternoon(d));
            page_.print(QStringLiteral("EM"), false);
        }
        frame_.move_to_x(columns_.days_heading());
        page_.print(QStringLiteral("Arbetar antal dagar"));
        page_.print_line();
    }

    void print_staff_line(const ConditionedStaff& staff) {
        frame_.move_to_x(0.1);
        page_.print(staff.signature, false);
        // Only the days that free_half_days holds are marked: element 0 puts an X under FM,
        // element 1 under EM.
        for (int d = 1; d <= static_cast<int>(staff.free_half_days.size()); ++d) {
            const auto& free = staff.free_half_days[static_cast<std::size_t>(d - 1)];
            if (free[0]) {
                frame_.move_to_x(columns_.forenoon(d));
                page_.print(QStringLiteral("X"), false);
            }
            if (free[1]) {
                frame_.move_to_x(columns_.afternoon(d));
                page_.print(QStringLiteral("X"), false);
            }
        }
        frame_.move_to_x(columns_.days_figure());
        page_.print(staff.days_figure);
    }

    // A new page with the heading when the last line ended low on the page;
    // the font and size of the lines go on as before.
    bool break_page() {
        if (!frame_.below(0.94)) return false;
        // The heading sets 14 points and then 10, so the size in use is read first and set again
        // after it.
        const double size = page_.font_size();
        page_.new_page();
        print_heading();
        page_.set_font_size(size);
        return true;
    }

    const Session& session_;
    PageSurface& page_;
    AllocationPrintFrame frame_;
    ConditionColumns columns_;
    int days_ = 5;
};

}  // namespace

void print_overview_list(Session& session) {
    // An empty list asks nothing and prints nothing.
    if (session.overview_list.rows.empty()) return;
    const bool asks_first_page = overview_list_asks_first_page(session);
    QString title;
    bool first_page_only = false;
    if (asks_first_page) {
        title = QStringLiteral("Utskrift av ej utlagda lektioner");
        const Answer answer =
            session.dialogs.question(QStringLiteral("Vill du ha alla lektioner utskrivna? Svara Nej för första sidan."),
                                     title, QuestionButtons::YesNoCancel, MessageIcon::Question);
        // Cancel, or closing the question, ends it; No limits the printout to the first page.
        if (answer != Answer::Yes && answer != Answer::No) return;
        first_page_only = answer == Answer::No;
    } else {
        title = QStringLiteral("Utskrift av Översikten");
        if (session.dialogs.question(QStringLiteral("Utskrift av Översikten, ") + session.view.overview_list_kind +
                                         QStringLiteral(". Vill du fortsätta?"),
                                     title, QuestionButtons::YesNo, MessageIcon::Question) != Answer::Yes)
            return;
    }
    // The failure message takes the title chosen above, which differs by kind of list.
    const auto failure = [&session, &title](const QString& error) {
        session.dialogs.message(QStringLiteral("Fel vid utskrift.\r\n") + error, title, MessageIcon::Exclamation);
    };
    // The lines are built before the printer is opened, so the printout only draws them.
    const std::vector<OverviewPrintLine> lines = overview_list_lines(session);
    run_report_printout(session, QStringLiteral("Översikten"), failure, [&](PageSurface& page) {
        OverviewListPrintout(session, page, overview_list_heading(session)).print(lines, first_page_only);
    });
}

void print_staff_conditions(Session& session) {
    // Without staff the question is not asked and nothing is printed.
    if (session.timetable.staff_count <= 0) return;
    const QString title = QStringLiteral("Utskrift av personalvillkor");
    if (session.dialogs.question(QStringLiteral("Utskrift av personalvillkor, vill du fortsätta?"), title,
                                 QuestionButtons::YesNo, MessageIcon::Question) != Answer::Yes)
        return;
    const auto failure = [&session](const QString& error) {
        session.dialogs.message(error, QStringLiteral("Skriv ut personalvillkor"), MessageIcon::Exclamation);
    };
    const StaffConditionsReport report = staff_conditions_report(session.settings, session.timetable);
    run_report_printout(session, QStringLiteral("Personalvillkor"), failure,
                        [&](PageSurface& page) { ConditionsPrintout(session, page).print(report); });
}
