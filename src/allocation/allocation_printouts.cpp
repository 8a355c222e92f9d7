/*
 * Prints the two staff allocation printouts from the post grids, one by subject and one by staff
 * member, each through an AllocationPrintFrame for layout and page breaks. Each walk reads its
 * grid in row order. It starts a new group whenever the subject or signature cell differs from the
 * previous row's. One extra pass past the last row closes the final group before the grand totals.
 * Minutes of kind 0 subjects count as teaching and all others as other work, which the totals show
 * in parentheses.
 */
#include "allocation/allocation_printouts.h"

#include "allocation/allocation_print_frame.h"
#include "allocation/class_lists.h"
#include "model/entity_lists.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "platform/page_surface.h"
#include "session/session.h"

#include <algorithm>

namespace {

const QString subject_title = QStringLiteral("Utskrift av tjänstefördelning, ämnen");
const QString staff_title = QStringLiteral("Utskrift av tjänstefördelning, personal");

int subject_kind(const Timetable& timetable, const QString& subject) {
    const int index = find_subject(timetable, subject);
    // A subject that is not found counts as kind 0, which both printouts sum as teaching.
    return index > 0 ? timetable.subject_kinds[index] : 0;
}

// A cell's minutes, held within a range whose sums stay within 32 bits.
int whole_minutes(const QString& cell) {
    // Example: a cell of 90.5 gives 90 and 91.5 gives 92, since halves are rounded to even.
    return static_cast<int>(std::clamp(round_half_even(numeric_value(cell)), -1e7, 1e7));
}

QString in_parentheses(const QString& text) { return QLatin1Char('(') + text + QLatin1Char(')'); }

// "Summa: " with the teaching total, and with other work " + (o) = sum".
void print_totals(AllocationPrintFrame& frame, int teaching, int other) {
    PageSurface& printer = frame.printer();
    frame.move_to_x(0.10);
    // This is printed without a line end, so any other work follows on the same line.
    printer.print(QStringLiteral("Summa: ") + format_minutes(teaching), false);
    if (other > 0)
        printer.print(QStringLiteral(" + (") + format_minutes(other) + QStringLiteral(") = ") +
                      format_minutes(teaching + other));
}

// A subject's staffed time in hours: 3h00 as 3h, in parentheses for a subject
// that is not teaching.
QString staffed_time_text(int minutes, int kind) {
    QString text = format_minutes(minutes).trimmed();
    // Example: 3h00 becomes 3h while 2h30 stays as it is; a kind 1 subject then shows (3h).
    if (text.endsWith(QStringLiteral("00"))) text.chop(2);
    return kind == 1 ? in_parentheses(text) : text;
}

struct SubjectPrintout {
    const Session& session;
    AllocationPrintFrame frame;
    PageSurface& printer;
    QString key;
    int kind = 0;
    int staffed = 0;
    int teaching = 0;
    int other = 0;
    // The position just below the subject's key, where close_subject writes the staffed time. It
    // is 0 before the first subject, so the first close does nothing.
    int heading_height = 0;
    // Where the current post's first line starts. Both of the post's columns are printed from
    // here.
    int post_line = 0;
    // Where the last post ended, on the page of its subject's name.
    int post_end = 0;

    SubjectPrintout(const Session& s, PageSurface& p)
        : session(s), frame(p, s, QStringLiteral("Ämnen, sida ")), printer(p) {}

    // The finished subject's staffed time under its key, which stands on the
    // page of its last post.
    void close_subject() {
        if (heading_height <= 0) return;
        printer.set_current_y(heading_height);
        frame.move_to_x(0.10);
        printer.print(staffed_time_text(staffed, kind));
        staffed = 0;
    }

    // The key again at the top of a page where the subject's posts continue.
    void repeat_key() {
        printer.set_current_y(post_line);
        frame.move_to_x(0.10);
        printer.print(frame.fit(key, 0.07));
        // Called right after new_page, so the staffed time later lands under this repeated key on
        // the continuation page.
        heading_height = printer.current_y();
    }

    // The lines a post takes: its wrapped staff list or note, whichever is longer.
    int post_lines(TextGrid::Row row) const {
        // Example: a staff list that wraps into 3 pieces beside a one-line note gives 3. An empty
        // note still counts as one line.
        return static_cast<int>(std::max(frame.wrapped_column(row[subject_post_staff_list].trimmed(), 0.26).size(),
                                         frame.wrapped_column(row[subject_post_note], 0.28).size()));
    }

    void open_subject(const QString& subject, int first_post_lines) {
        kind = subject_kind(session.timetable, subject);
        printer.set_current_y(post_line);
        // A new subject goes to a new page when it is past 85% of H, or when its first post and
        // the blank line before it won't fit. So a key never stands alone at the foot of a page.
        if (frame.below(0.85) || !frame.fits(first_post_lines + 1)) {
            frame.new_page();
            post_line = printer.current_y();
        }
        key = subject;
        printer.set_current_y(post_line);
        // A blank line separates subjects. The key and the first post share the line below it.
        printer.print_line();
        post_line = printer.current_y();
        frame.move_to_x(0.10);
        printer.print(frame.fit(subject, 0.07));
        heading_height = printer.current_y();
    }

    void print_post(TextGrid::Row row) {
        frame.move_to_x(0.18);
        printer.set_current_y(post_line);
        printer.print(frame.fit(row[subject_post_class_display], 0.07), false);
        frame.print_right_aligned(row[subject_post_planned_minutes], 0.28);
        frame.print_wrapped_column(row[subject_post_staff_list].trimmed(), 0.30, 0.26);
        // The staff list may run over several lines. Its end is kept because the note column
        // starts again at post_line.
        const int staff_end = printer.current_y();
        const int minutes = whole_minutes(row[subject_post_staff_sum]);
        staffed += minutes;
        (kind == 0 ? teaching : other) += minutes;
        printer.set_current_y(post_line);
        const QString time = format_minutes(minutes);
        frame.print_right_aligned(kind == 1 ? in_parentheses(time) : time, 0.65);
        frame.print_wrapped_column(row[subject_post_note], 0.67, 0.28);
        // The post ends below the longer of its two wrapped columns, so the next post starts clear
        // of both.
        printer.set_current_y(std::max(staff_end, printer.current_y()));
        post_end = printer.current_y();
    }

    void print() {
        frame.print_first_heading(QStringLiteral("Ämnen"));
        const TextGrid& grid = session.timetable.subject_posts;
        // i runs up to row_count itself. That last pass reads no post, and with an empty subject
        // it only closes the final subject before the loop breaks.
        for (int i = 1; i <= grid.row_count() && !printer.failed(); ++i) {
            const QString subject = i < grid.row_count() ? grid.cell(i, subject_post_subject) : QString();
            post_line = printer.current_y();
            if (subject != key || i == grid.row_count()) {
                close_subject();
                if (i == grid.row_count()) break;
                open_subject(subject, post_lines(grid.row(i)));
            } else if (frame.below(0.94) || !frame.fits(post_lines(grid.row(i)))) {
                // A page break only where another post follows, so that a
                // subject's time stays on the page of its posts.
                frame.new_page();
                post_line = printer.current_y();
                repeat_key();
            }
            print_post(grid.row(i));
        }
        if (printer.failed()) return;
        // The totals go below the last post, whatever the time under its key.
        printer.set_current_y(std::max(printer.current_y(), post_end));
        // Past 92% of H, the blank lines and the totals move to a new page.
        if (frame.below(0.92)) frame.new_page();
        printer.print_line();
        printer.print_line();
        print_totals(frame, teaching, other);
    }
};

struct StaffPrintout {
    const Session& session;
    AllocationPrintFrame frame;
    PageSurface& printer;
    QString key;
    // The current member's sums, reset by open_member and printed by close_member. teaching and
    // other hold the totals for the whole printout.
    int member_teaching = 0;
    int member_other = 0;
    int teaching = 0;
    int other = 0;
    int post_line = 0;

    StaffPrintout(const Session& s, PageSurface& p)
        : session(s), frame(p, s, QStringLiteral("Personal, sida ")), printer(p) {}

    // One column of the member's summary line: the teaching sum ending at
    // edge, then " + ", the other work in parentheses, " = " and the sum.
    void print_sums(double edge, const QString& t_text, const QString& o_text, const QString& sum_text) {
        const int t = member_teaching;
        const int o = member_other;
        // Example: teaching 120 and other work 30 print " 120 + (30) = 150", with " 120" ending at
        // the edge. With no teaching, "(30)" alone ends there instead.
        printer.set_current_x(frame.across(edge) - printer.text_width(t_text));
        if (t > 0) printer.print(t_text, false);
        if (t > 0 && o > 0) printer.print(QStringLiteral(" + "), false);
        if (t == 0 && o > 0) printer.set_current_x(frame.across(edge) - printer.text_width(in_parentheses(o_text)));
        if (o > 0) printer.print(in_parentheses(o_text), false);
        if (t > 0 && o > 0) printer.print(QStringLiteral(" = ") + sum_text, false);
    }

    void close_member() {
        const int t = member_teaching;
        const int o = member_other;
        // A member with less than one minute in all gets only a line end. So does the first pass,
        // which comes before any member.
        if (t + o < 1) {
            printer.print_line();
            return;
        }
        frame.move_to_x(0.32);
        printer.print(QStringLiteral("Summa:"), false);
        // The same sums twice: as whole minutes ending at 0.54 × W, and as format_minutes text
        // ending at 0.70 × W.
        print_sums(0.54, QLatin1Char(' ') + QString::number(t), QString::number(o), QString::number(t + o));
        print_sums(0.70, format_minutes(t), format_minutes(o), format_minutes(t + o));
        printer.print_line();
    }

    // The lines a post takes: its wrapped note, and the member's two lines
    // beside the first post.
    int post_lines(TextGrid::Row row) const {
        return static_cast<int>(frame.wrapped_column(row[staff_post_note], 0.37).size());
    }

    void open_member(const QString& signature, int first_post_lines) {
        // The first post needs at least two lines beside it for the name and the signature, plus
        // the blank line before the member.
        if (frame.below(0.85) || !frame.fits(std::max(first_post_lines, 2) + 1)) frame.new_page();
        key = signature;
        printer.print_line();
        // The first post starts on the name's line, so the name and signature lines stand beside
        // the member's first posts.
        post_line = printer.current_y();
        const Timetable& timetable = session.timetable;
        const int staff = find_staff_by_signature(timetable, signature);
        frame.move_to_x(0.10);
        printer.print(frame.fit(cut_at_comma(timetable.staff_names[staff]), 0.21));
        const int detail = find_staff_detail_row(timetable, signature);
        frame.move_to_x(0.10);
        printer.print(signature + QStringLiteral("  ") +
                      (detail > 0 ? timetable.staff_details[detail].class_teacher_text : QString()));
        member_teaching = 0;
        member_other = 0;
    }

    void print_post(TextGrid::Row row) {
        frame.move_to_x(0.32);
        printer.set_current_y(post_line);
        printer.print(frame.fit(row[staff_post_subject], 0.09), false);
        frame.move_to_x(0.42);
        printer.print(frame.fit(row[staff_post_class_display], 0.09), false);
        // The cell's text is printed as written, while the sums use its rounded whole minutes.
        QString minutes_text = row[staff_post_minutes];
        const int minutes = whole_minutes(minutes_text);
        if (subject_kind(session.timetable, row[staff_post_subject]) == 0) {
            member_teaching += minutes;
            teaching += minutes;
        } else {
            member_other += minutes;
            other += minutes;
            minutes_text = in_parentheses(minutes_text);
        }
        frame.print_right_aligned(minutes_text, 0.54);
        frame.print_wrapped_column(row[staff_post_note], 0.56, 0.37);
        // The page can break inside a member's posts, and the member's name is not printed again
        // on the new page.
        if (frame.below(0.94)) frame.new_page();
    }

    void print() {
        frame.print_first_heading(QStringLiteral("Personal"));
        const TextGrid& grid = session.timetable.staff_posts;
        for (int i = 1; i <= grid.row_count() && !printer.failed(); ++i) {
            const QString signature = i < grid.row_count() ? grid.cell(i, staff_post_signature) : QString();
            post_line = printer.current_y();
            // The pass at row_count closes the last member, just as the subject printout closes
            // its last subject.
            if (signature != key || i == grid.row_count()) {
                close_member();
                if (i == grid.row_count()) break;
                open_member(signature, post_lines(grid.row(i)));
            } else if (!frame.fits(post_lines(grid.row(i)))) {
                frame.new_page();
                post_line = printer.current_y();
            }
            print_post(grid.row(i));
        }
        if (printer.failed()) return;
        // Only one blank line here, because close_member has already ended the summary line.
        if (frame.below(0.92)) frame.new_page();
        printer.print_line();
        print_totals(frame, teaching, other);
    }
};

}  // namespace

void print_allocation_by_subject(const Session& session, PageSurface& printer) {
    SubjectPrintout(session, printer).print();
}

void print_allocation_by_staff(const Session& session, PageSurface& printer) {
    StaffPrintout(session, printer).print();
}

void print_allocation_by_subject(Session& session) {
    // has_posts decides between the empty message and printing. The function pointer resolves to
    // the overload that takes a PageSurface.
    run_allocation_printout(session, session.timetable.subject_posts.has_posts(), subject_title,
                            QStringLiteral("Det finns inga ämnesposter att skriva ut."),
                            &print_allocation_by_subject);
}

void print_allocation_by_staff(Session& session) {
    run_allocation_printout(session, session.timetable.staff_posts.has_posts(), staff_title,
                            QStringLiteral("Det finns inga personalposter att skriva ut."),
                            &print_allocation_by_staff);
}
