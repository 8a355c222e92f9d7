/*
 * Prints two staff reports through run_report_printout, which opens the printer, runs a printing
 * callback and then ends or aborts the document and reports any failure. The week-duty printout
 * first settles one font size and all column edges for the whole table. It then prints the heading
 * and the listed rows, repeating the heading after each page break. DutyTimesPrintout flows staff
 * blocks down three columns per page: it moves to the next column when the position passes set
 * fractions of the page height, and after the third column it starts a new page with its header.
 * Positions are mostly fractions of the page, converted by AllocationPrintFrame.
 */
#include "reports/staff_printouts.h"

#include "allocation/allocation_print_frame.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "platform/page_surface.h"
#include "reports/staff_reports.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// A number as printed: a blank, its digits and a blank.
QString printed_number(int value) { return QStringLiteral(" %1 ").arg(value); }

// The lead and the printer's error text go on separate lines in the message.
QString print_failure(const QString& lead, const QString& error) { return lead + QStringLiteral("\r\n") + error; }

// ---- The staff duty of a chosen week.

// The printout keeps its texts at least a blank apart. A line that would
// then pass the page's edge prints smaller, in half points down to 6.
constexpr double largest_size = 10;
// From 10 down to 6 in half-point steps, nine sizes are tried.
constexpr double smallest_size = 6;

// Sets the page's font to the largest size at which line_width (the line's
// right end, measured in the page's current font) stays on the page; the
// smallest size when none does.
void fit_font_size(PageSurface& page, const std::function<int()>& line_width) {
    // line_width is measured again after every size change, because it depends on the current
    // font. When no size fits, the loop ends with 6 already set, since each pass sets the size
    // before measuring.
    for (double size = largest_size; size >= smallest_size; size -= 0.5) {
        page.set_font_size(size);
        if (line_width() <= page.page_width()) return;
    }
}

// The layout's right edge of a figure column, as a fraction of the width.
double duty_column_edge(int column) { return 0.1 + 0.062 * (column + 1) + (column >= 10 ? 0.03 : 0); }

// Where the table prints: the signatures from 0.1 W, the other columns right
// aligned at their edges (twips), all in one font size.
struct DutyTableLayout {
    // Right edges in twips for each column; entry 0 is the signatures' right end.
    std::array<int, duty_columns> right_edges{};
    double font_size = largest_size;
};

// The columns' edges in the current font. A column keeps its layout's edge
// where its widest text stays a blank from the column before it; otherwise
// it moves right, and the columns after it as far as they need. The last
// column's heading stands on a line of its own and so needs no room there.
std::array<int, duty_columns> duty_right_edges(AllocationPrintFrame& frame, const StaffWeekDuty& duty) {
    // Only the first listed rows are measured; the empty trailing rows would add nothing.
    const PageSurface& page = frame.printer();
    const int blank = page.text_width(QStringLiteral(" "));
    std::array<int, duty_columns> edges{};
    // The signatures start at 0.1 W, so column 0's edge is that start plus the widest signature.
    int previous_right = frame.across(0.1);
    for (int c = 0; c < duty_columns; ++c) {
        // Column 11's heading prints on a line above the others, so only its figures count for its
        // width.
        int widest = c < duty_columns - 1 ? page.text_width(duty.headings[c]) : 0;
        for (int r = 0; r < duty.listed; ++r)
            widest = std::max(widest, page.text_width(duty.rows[static_cast<std::size_t>(r)][c]));
        if (c == 0) {
            edges[c] = previous_right + widest;
        } else {
            edges[c] = frame.across(duty_column_edge(c));
            // With a 50-twip blank, a previous right of 3000 and a widest text of 900, the edge
            // moves to at least 3950 twips even when the layout puts it further left.
            if (widest > 0) edges[c] = std::max(edges[c], previous_right + blank + widest);
        }
        // An empty column leaves previous_right where it is, so the next column keeps its blank
        // from the last column that prints something.
        if (widest > 0) previous_right = edges[c];
    }
    return edges;
}

// The lambda recomputes the edges at each size tried and returns the rightmost one. The edges kept
// are therefore those of the size that fit, or of size 6.
DutyTableLayout lay_out_duty_table(AllocationPrintFrame& frame, const StaffWeekDuty& duty) {
    DutyTableLayout layout;
    fit_font_size(frame.printer(), [&] {
        layout.right_edges = duty_right_edges(frame, duty);
        return *std::max_element(layout.right_edges.begin(), layout.right_edges.end());
    });
    // Read back from the page, because fit_font_size returns nothing.
    layout.font_size = frame.printer().font_size();
    return layout;
}

// The heading lines of each page: the school, the window's caption and the
// date, an empty line, the last column's heading a line above the others.
// The date stands at 0.8 W, or a blank after the caption when that reaches
// further.
void print_week_duty_heading(const Session& session, const StaffWeekDuty& duty, const DutyTableLayout& table,
                             AllocationPrintFrame& frame) {
    // The heading line is fitted to its own font size, separately from the table. The table's size
    // is restored before the column headings print.
    PageSurface& page = frame.printer();
    const QString& school = session.settings.school_name;
    const QString today = today_text(session);
    // Measuring also switches bold on or off, so the bold state after fitting is whatever the last
    // measurement left; the lines below set it again before printing.
    const auto width_of = [&page](const QString& text, bool bold) {
        page.set_font_bold(bold);
        return page.text_width(text);
    };
    page.set_font_name(report_font);
    fit_font_size(page, [&] {
        const int caption_end =
            frame.across(0.1) + width_of(school, true) + frame.across(0.05) + width_of(duty.caption, true);
        return std::max(frame.across(0.8), caption_end + width_of(QStringLiteral(" "), false)) +
               width_of(today, false);
    });
    page.set_font_bold(true);
    page.set_current_y(frame.down(0.035));
    frame.move_to_x(0.1);
    page.print(school, false);
    page.set_current_x(page.current_x() + frame.across(0.05));
    page.print(duty.caption, false);
    page.set_font_bold(false);
    page.set_current_x(std::max(frame.across(0.8), page.current_x() + page.text_width(QStringLiteral(" "))));
    page.print(today);
    page.print_line();
    page.set_font_size(table.font_size);
    // The true flag goes to column 11's heading and to column 10, the last of the others. This
    // puts column 11 on its own line above the rest. Column 0's heading is empty.
    page.print_flush_right(duty.headings[11], table.right_edges[11], true);
    for (int c = 0; c <= 10; ++c) page.print_flush_right(duty.headings[c], table.right_edges[c], c == 10);
    // Half a line of space separates the headings from the first row.
    page.set_current_y(page.current_y() + page.line_height() / 2);
}

// Empty cells are skipped, and duty_figure leaves zeros empty, so those positions stay blank.
void print_week_duty_row(AllocationPrintFrame& frame, const DutyTableLayout& table, const DutyRow& row) {
    PageSurface& page = frame.printer();
    frame.move_to_x(0.1);
    page.print(row[0], false);
    for (int c = 1; c < duty_columns; ++c)
        if (!row[c].isEmpty()) page.print_flush_right(row[c], table.right_edges[c], false);
    page.print_line();
}

}  // namespace

// The date comes from the session's clock, always in day-month-year form.
QString today_text(const Session& session) { return session.clock.today().toString(QStringLiteral("dd-MM-yyyy")); }

// The busy state is switched off on both failure paths before failure is called, so any message
// shows after the busy state ends.
void run_report_printout(Session& session, const QString& document_name,
                         const std::function<void(const QString& error)>& failure,
                         const std::function<void(PageSurface&)>& print) {
    call_hook(session.main_window.set_busy, true);
    const std::unique_ptr<PageSurface> page = session.windows.open_printer(session.current_printer, document_name);
    if (!page) {
        call_hook(session.main_window.set_busy, false);
        failure(QStringLiteral("Skrivaren kunde inte öppnas."));
        return;
    }
    // Page breaks are left to the print callbacks, which check the position and call new_page
    // themselves.
    page->set_auto_new_page(false);
    print(*page);
    // The error text is read before abort, so it is the one from the failed printing step.
    bool failed = page->failed();
    QString error = page->error_text();
    if (failed) {
        page->abort();
    } else if (!page->end_document()) {
        failed = true;
        error = page->error_text();
    }
    call_hook(session.main_window.set_busy, false);
    if (failed) failure(error);
}

void print_staff_week_duty(Session& session, const StaffWeekDuty& duty) {
    // An empty rows vector means there are no staff, and nothing is printed or reported. Rows that
    // exist but are not listed still produce a heading-only page.
    if (duty.rows.empty()) return;
    const auto failure = [&session](const QString& error) {
        session.dialogs.message(print_failure(QStringLiteral("Fel vid utskrift av personals tjänstgöring."), error),
                                QStringLiteral("Fel vid utskrift"), MessageIcon::Exclamation);
    };
    run_report_printout(session, QStringLiteral("Personals tjänstgöring"), failure, [&](PageSurface& page) {
        AllocationPrintFrame frame(page, session, QString());
        page.set_font_name(report_font);
        page.set_font_bold(false);
        const DutyTableLayout table = lay_out_duty_table(frame, duty);
        print_week_duty_heading(session, duty, table, frame);
        // Only the listed staff: the empty rows at the grid's end print nothing.
        for (int r = 0; r < duty.listed && !page.failed(); ++r) {
            print_week_duty_row(frame, table, duty.rows[static_cast<std::size_t>(r)]);
            // A new page starts only when another row follows, so the last page never holds a lone
            // heading.
            if (frame.below(0.94) && r + 1 < duty.listed) {
                page.new_page();
                print_week_duty_heading(session, duty, table, frame);
            }
        }
    });
}

namespace {

// ---- The staff duty times: three columns of staff blocks on each page.

class DutyTimesPrintout {
public:
    // column_ counts 0 to 2 across a page, and columns_top_ is the y where each column starts.
    DutyTimesPrintout(const Session& session, PageSurface& page, bool hours)
        : session_(session), page_(page), frame_(page, session, QString()), hours_(hours) {}

    void print(const std::vector<StaffDutyBlock>& blocks) {
        page_.set_font_name(report_font);
        page_.set_font_size(10);
        page_.set_font_bold(false);
        print_page_header();
        for (const StaffDutyBlock& block : blocks) {
            if (page_.failed()) return;
            print_block(block);
            // A block that ends past 0.8 of the height sends the next block to the next column.
            if (frame_.below(0.8)) next_column();
        }
    }

private:
    // Column 0 spans 0.1 to 0.34 W, column 1 spans 0.39 to 0.63 W and column 2 spans 0.68 to 0.92
    // W.
    double column_start() const { return 0.1 + 0.29 * column_; }
    double column_end() const { return 0.34 + 0.29 * column_; }
    QString figure(int32_t minutes) const { return hours_ ? format_minutes(minutes) : QString::number(minutes); }

    void print_block(const StaffDutyBlock& block) {
        // The name is cut to fit 0.22 W. The signature alone is used when the name is empty or the
        // same as the signature; otherwise the heading reads "name (signature)".
        const QString name = frame_.fit(block.name, 0.22);
        const QString heading = name.isEmpty() || name == block.signature
                                    ? block.signature
                                    : name + QStringLiteral(" (") + block.signature + QLatin1Char(')');
        bool heading_printed = false;
        for (const DutySubjectLine& line : block.lines) {
            // The heading prints only before the first line, so a block without lines prints
            // nothing.
            if (!heading_printed) {
                frame_.move_to_x(column_start());
                page_.print(heading);
                heading_printed = true;
            }
            frame_.move_to_x(column_start());
            page_.print(line.designation + QStringLiteral("   "), false);
            const QString minutes =
                line.other_work ? QLatin1Char('(') + figure(line.minutes) + QLatin1Char(')') : figure(line.minutes);
            frame_.print_right_aligned(minutes, column_end(), true);
            // A line past 0.94 of the height continues the block in the next column, and the
            // heading is not repeated there.
            if (frame_.below(0.94)) next_column();
        }
        if (block.lines.empty()) return;
        const int dash = std::max(1, page_.text_width(QStringLiteral("-")));
        frame_.move_to_x(column_start());
        // The dash count is 0.24 W divided by a dash's width, rounded down. The max of 1 keeps the
        // division from being by zero.
        page_.print(QString(static_cast<int>(std::floor(frame_.across(0.24) / double(dash))), QLatin1Char('-')));
        // The split "teaching + (other)" line appears only when there is other work. The "= total"
        // line always follows.
        if (block.other_total > 0) {
            frame_.move_to_x(column_start());
            page_.print(figure(block.teaching_total), false);
            frame_.print_right_aligned(QStringLiteral("+ (") + figure(block.other_total) + QLatin1Char(')'),
                                       0.26 + 0.29 * column_);
        }
        frame_.print_right_aligned(QStringLiteral("= ") + figure(block.teaching_total + block.other_total),
                                   column_end(), true);
        page_.print_line();
    }

    void next_column() {
        // The third step runs print_page_header, which starts a new page and resets column_ to 0
        // and columns_top_. The y is then set to the top of the new column.
        if (++column_ == 3) print_page_header();
        page_.set_current_y(columns_top_);
    }

    // The page count rises first, so only page 2 onward calls new_page; the first page is already
    // open.
    void print_page_header() {
        const Settings& s = session_.settings;
        ++page_number_;
        column_ = 0;
        if (page_number_ > 1) page_.new_page();
        page_.set_current_y(frame_.down(0.04));
        frame_.move_to_x(0.1);
        page_.set_font_size(12);
        page_.print(s.school_name, false);
        bool wrapped = false;
        // Where the school name ends decides the title's place. Before 0.33 W, the title starts at
        // 0.35 W. Past 0.45 W, it wraps to a new line at 0.1 W. In between, it follows after three
        // blanks.
        if (page_.current_x() < frame_.across(0.33)) {
            frame_.move_to_x(0.35);
        } else if (page_.current_x() > frame_.across(0.45)) {
            page_.print_line();
            frame_.move_to_x(0.1);
            wrapped = true;
        } else {
            page_.print(QStringLiteral("   "), false);
        }
        page_.set_font_size(14);
        page_.print(QStringLiteral("Tjänstgöringstider") +
                        (s.school_year.isEmpty() ? QString() : QLatin1Char(' ') + s.school_year),
                    false);
        page_.set_font_size(10);
        // The date stands at 0.72 W, unless the title already reaches 0.7 W; then it follows after
        // two blanks.
        if (page_.current_x() < frame_.across(0.7))
            frame_.move_to_x(0.72);
        else
            page_.print(QStringLiteral("  "), false);
        page_.print(today_text(session_), false);
        if (page_number_ > 1) page_.print(QStringLiteral("    sida ") + printed_number(page_number_), false);
        if (wrapped) page_.print_line();
        // Only the first page carries the explanatory sentence. Its part about figures in
        // parentheses is left out when staff_only_mode is non-zero.
        if (page_number_ == 1) {
            if (!wrapped) {
                page_.set_current_y(frame_.down(0.065));
                frame_.move_to_x(0.1);
            } else {
                page_.print_line();
                frame_.move_to_x(0.1);
            }
            page_.print(QStringLiteral("Översikt över utlagd tjänstgöringstid. ") +
                        (s.staff_only_mode != 0
                             ? QString()
                             : QStringLiteral("Summor inom parentes avser annan tid än undervisning.")));
            if (wrapped) page_.print_line();
        }
        // After a wrapped header, the columns start where the header ended; otherwise they start
        // at a fixed 0.09 of the height.
        columns_top_ = wrapped ? page_.current_y() : frame_.down(0.09);
        page_.set_current_y(columns_top_);
    }

    const Session& session_;
    PageSurface& page_;
    AllocationPrintFrame frame_;
    bool hours_;
    int page_number_ = 0;
    int column_ = 0;
    int columns_top_ = 0;
};

}  // namespace

void print_staff_duty_times(Session& session) {
    const QString title = QStringLiteral("Utskrift av tjänstgöringstider");
    // Without lessons there is nothing to print, and nothing is said.
    if (session.timetable.lesson_count <= 0) return;
    if (session.settings.sum_times == 0) {
        session.dialogs.message(QStringLiteral("All tidssummering är avstängd i Planora.ini."), title,
                                MessageIcon::Exclamation);
        return;
    }
    const Answer answer = session.dialogs.question(
        QStringLiteral("Utskrift av personalens tjänstgöringstider. Vill du ha tider angivna i timmar? Klicka NEJ för "
                       "minuter."),
        title, QuestionButtons::YesNoCancel, MessageIcon::Question);
    // Yes prints hours, No prints minutes, and Cancel or any other answer stops the printout.
    if (answer != Answer::Yes && answer != Answer::No) return;
    const auto failure = [&session, &title](const QString& error) {
        session.dialogs.message(print_failure(QStringLiteral("Fel vid utskrift."), error), title,
                                MessageIcon::Exclamation);
    };
    // The blocks are computed before the printer opens, so the busy state covers only the
    // printing.
    const std::vector<StaffDutyBlock> blocks = staff_duty_blocks(session.settings, session.timetable);
    run_report_printout(session, QStringLiteral("Tjänstgöringstider"), failure, [&](PageSurface& page) {
        DutyTimesPrintout(session, page, answer == Answer::Yes).print(blocks);
    });
}
