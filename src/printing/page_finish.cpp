/*
 * Finishes a timetable page below the grid. finish_page first prints the duty block, either a
 * staff member's minutes per subject or a week table, then the page's notes in foot columns, and
 * what does not fit on continuation pages. FootColumns tracks the column and row of the space
 * below the grid and is shared by print_subject_list and print_notes_below_grid. Lines that find
 * no room are collected as FlowLine entries, and ContinuationFlow lays them out in columns across
 * as many pages as needed. finish_page resets duty_block_form and the selection's note, so both
 * are used for one page only.
 */
#include "printing/page_finish.h"

#include "model/entity_lists.h"
#include "model/fixed_tables.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "output/text_fitting.h"
#include "placement_rules/staff_time.h"
#include "printing/timetable_print_job.h"

#include <algorithm>

namespace {

// A line that goes on the continuation pages: a text, and for the lines of
// the subject list a figure right-aligned at the foot column's figure place.
struct FlowLine {
    QString text;
    QString figure;
    // Marks a numbered note heading, which starts a new column a little higher up so it is not
    // left alone at a column's foot.
    bool note_heading = false;
};

// The foot columns below the grid and the place in them.
class FootColumns {
public:
    // Portrait has 4 columns of 12 rows, 22.5% of the width apart; landscape has 5 columns of 9
    // rows, 18.8% apart.
    FootColumns(const PrintedPageLayout& layout, bool landscape, PageSurface& page)
        : page_(page),
          left_(layout.column_edges[0]),
          pitch_((landscape ? 0.188 : 0.225) * layout.page_width),
          figure_offset_((landscape ? 0.16 : 0.19) * layout.page_width),
          top_(layout.below_grid_top),
          rows_(landscape ? 9 : 12),
          last_column_(landscape ? 5 : 4) {}

    // Column 0 means no column in use yet, columns count from 1, and full (6) means no space is
    // left.
    int column = 0;
    int row = 0;

    static constexpr int full = 6;
    bool is_full() const { return column == full; }
    int rows() const { return rows_; }
    double figure_offset() const { return figure_offset_; }
    int top() const { return top_; }
    // For example, column 2 in portrait with width 10000 is at left + 2250.
    int column_x() const { return to_int(left_ + (column - 1) * pitch_); }

    // The next column, at the top; the space is full after the last one.
    void next_column() {
        // Once full, the space stays full; the columns never restart on this page.
        if (is_full()) return;
        ++column;
        row = 0;
        if (column > last_column_)
            column = full;
        else
            page_.set_current_y(top_);
    }

    // A text at the column's beginning.
    void print(const QString& text, bool line_end = true) {
        page_.set_current_x(column_x());
        page_.print(text, line_end);
    }
    // A figure right-aligned at the column's figure place.
    void print_figure(const QString& figure, bool line_end) {
        page_.print_flush_right(figure, to_int(left_ + (column - 1) * pitch_ + figure_offset_), line_end);
    }

private:
    PageSurface& page_;
    double left_;
    double pitch_;
    double figure_offset_;
    int top_;
    int rows_;
    int last_column_;
};

// The staff member's minutes per subject, teaching and other work apart,
// closed by the sum line. Lines past the last foot column go to overflow.
void print_subject_list(PrintJobContext& context, FootColumns& foot, std::vector<FlowLine>& overflow) {
    const Timetable& timetable = context.timetable;
    const DutySums& sums = context.job.duty_sums;
    // Subject names are cut to 16 characters in portrait and 22 in landscape.
    const int cut = context.job.choices.landscape ? 22 : 16;
    foot.column = 1;
    foot.row = 0;
    context.page.set_current_y(foot.top());
    int64_t teaching_total = 0;
    int64_t other_total = 0;
    const auto add_line = [&](const QString& text, const QString& figure) {
        // When the columns are full, lines keep their figure and are printed later on the
        // continuation pages.
        if (foot.is_full()) {
            overflow.push_back({text, figure});
            return;
        }
        foot.print(text, false);
        foot.print_figure(figure, true);
        ++foot.row;
    };
    // The count is bounded by the sum arrays so no index passes them.
    const int subjects = std::min<int>(timetable.subject_count, int(sums.teaching_minutes.size()) - 1);
    for (int s = 1; s <= subjects; ++s) {
        const QString name = replace_underscores(timetable.subject_designations[size_t(s)]).left(cut);
        // Teaching minutes are plain and other minutes parenthesised, so one subject may give two
        // lines.
        if (sums.teaching_minutes[size_t(s)] >= 1) {
            add_line(name, format_minutes(sums.teaching_minutes[size_t(s)]));
            teaching_total += sums.teaching_minutes[size_t(s)];
        }
        if (sums.other_minutes[size_t(s)] >= 1) {
            add_line(name, QLatin1Char('(') + format_minutes(sums.other_minutes[size_t(s)]) + QLatin1Char(')'));
            other_total += sums.other_minutes[size_t(s)];
        }
        // The column changes only after a whole subject, so a subject's second line may go one row
        // past the limit.
        if (foot.row >= foot.rows()) foot.next_column();
    }
    // Without any minutes, no SUMMA line is printed.
    if (teaching_total + other_total < 1) return;
    QString summary;
    if (teaching_total >= 1) summary = format_minutes(static_cast<int>(teaching_total));
    // Teaching 600 and other 120 give the 600 figure, then "(" with the 720 figure; with teaching
    // 0 the leading blanks are trimmed away.
    if (other_total >= 1)
        summary = trim_blanks(summary + QStringLiteral("  (") +
                              format_minutes(static_cast<int>(teaching_total + other_total)) + QLatin1Char(')'));
    if (foot.is_full()) {
        overflow.push_back({QStringLiteral("SUMMA:"), summary});
        return;
    }
    foot.print(QStringLiteral("SUMMA:"), false);
    foot.print_figure(summary, false);
}

// The staff member's target and, for the first weeks from the start week,
// the minutes per day, the week's sum and the accumulated deviation.
void print_week_table(PrintJobContext& context) {
    const Settings& settings = context.settings;
    const PrintedPageLayout& layout = context.job.layout;
    PageSurface& page = context.page;
    const double W = layout.page_width;
    const int L = layout.column_edges[0];
    const int staff = context.job.page_staff;
    const int start_row = find_calendar_row(settings, settings.start_week);
    // At most six weeks from the start week: with a start row of 10 and an end row of 20 the table
    // covers rows 10 to 15.
    const int end_row = std::min(find_calendar_row(settings, settings.end_week), start_row + 5);
    const int weeks = end_row - start_row + 1;
    const int days = settings.days_per_week;
    // A staff index outside the service table gives no target, which also drops the deviation
    // column.
    const int target = staff >= 0 && staff < int(context.timetable.staff_service_minutes.size())
                           ? context.timetable.staff_service_minutes[size_t(staff)]
                           : 0;

    int y = layout.below_grid_top;
    if (target >= 1) {
        page.set_current_x(L);
        page.set_current_y(y);
        page.print(QStringLiteral("Tjänst: ") + format_minutes(target));
        y = page.current_y() + page.line_height();
    }
    const auto cell = [&](int d, const QString& text, double offset) {
        if (text.isEmpty()) return;
        // Each column is anchored at L + 2.2% W + 0.4 W·d/(days+3), and the text ends at anchor +
        // offset. With W 10000 and 5 days, d = 1 gives L + 720.
        const int anchor = to_int(L + 0.022 * W + 0.4 * W * d / (days + 3));
        page.set_current_x(to_int(anchor + offset - page.text_width(text)));
        page.set_current_y(y);
        page.print(text);
    };
    int accumulated = 0;
    // Row 0 holds the headings, rows 1 to weeks hold the weeks, and the last row holds the total
    // of all weeks.
    for (int i = 0; i <= weeks + 1; ++i) {
        if (i == 0) {
            for (int d = 1; d <= days; ++d) cell(d, fixed_tables().day_names[size_t(d)].left(2), -0.01 * W);
            cell(days + 1, QStringLiteral("Summa"), 0.015 * W);
            if (target >= 1) cell(days + 2, QStringLiteral("Avvikelse"), 0.04 * W);
        } else if (i <= weeks) {
            const int week = get_row_week_code(start_row + i - 1);
            const StaffDayMinutes minutes = staff_day_minutes(settings, context.timetable, staff, week);
            cell(0, QLatin1Char('v') + QString::number(week), 0);
            for (int d = 1; d <= days; ++d) {
                const int day_minutes = minutes.staff_minutes_by_day[size_t(d)];
                cell(d, day_minutes >= 1 ? format_minutes(day_minutes) : QString(), 0);
            }
            cell(days + 1, format_minutes(minutes.staff_minutes_by_day[0]), 0.011 * W);
            accumulated += minutes.staff_minutes_by_day[0];
            // The deviation is accumulated minutes less target times weeks so far: a target of
            // 1000 with weeks of 1100 and 950 gives 100, then 50.
            if (target >= 1) cell(days + 2, format_minutes(accumulated - target * i), 0.025 * W);
        } else {
            cell(days + 1, format_minutes(accumulated), 0.011 * W);
        }
        y += page.line_height();
    }
}

// Numbered entries get " n)", general entries a row of hyphens of the given length, and file-name
// entries no heading.
QString note_heading(const NoteEntry& entry, int hyphens) {
    switch (entry.kind) {
    case NoteEntryKind::numbered:
        return QLatin1Char(' ') + QString::number(entry.number) + QLatin1Char(')');
    case NoteEntryKind::general:
        return QString(hyphens, u'-');
    case NoteEntryKind::file_name:
        break;
    }
    return QString();
}

// The notes below the grid, column by column. Gives the index of the first
// entry left for the continuation pages, and the lines of an entry that was
// cut there.
size_t print_notes_below_grid(PrintJobContext& context, FootColumns& foot, const std::vector<NoteEntry>& entries,
                              std::vector<FlowLine>& carried) {
    const PrintedPageLayout& layout = context.job.layout;
    // Each note column is 20.5% of the width in portrait and 17.3% in landscape, and lines are
    // wrapped to that less 1.5 margins.
    const double note_width = (context.job.choices.landscape ? 0.173 : 0.205) * layout.page_width;
    const double limit = note_width - 1.5 * layout.box_margin;
    const int numbered = context.job.notes.count();
    for (size_t i = 0; i < entries.size(); ++i) {
        const NoteEntry& entry = entries[i];
        std::vector<QString> lines = wrap_note_lines(context.page, entry.first_text, limit);
        const std::vector<QString> second = wrap_note_lines(context.page, entry.second_text, limit);
        lines.insert(lines.end(), second.begin(), second.end());
        const int line_count = static_cast<int>(lines.size());
        // An entry that would not fit the column with its heading starts the next one, unless the
        // column is empty; then it starts there and breaks across columns.
        if (foot.row > 0 && foot.row + line_count + 1 > foot.rows()) foot.next_column();
        // Returning i sends this entry and all later ones to the continuation pages.
        if (foot.is_full()) return i;
        // General entries get a hyphen separator only when numbered notes exist and the column
        // already has lines.
        if (entry.kind == NoteEntryKind::numbered || (numbered > 0 && foot.row > 0)) {
            const QString heading = note_heading(entry, 15);
            if (!heading.isEmpty()) {
                foot.print(heading);
                ++foot.row;
            }
        }
        for (size_t j = 0; j < lines.size(); ++j) {
            foot.print(lines[j]);
            ++foot.row;
            // If the space fills mid-entry, the rest of its lines are carried, and i+1 is returned
            // so the entry is not printed again.
            if (foot.row == foot.rows()) foot.next_column();
            if (foot.is_full()) {
                for (size_t k = j + 1; k < lines.size(); ++k) carried.push_back({lines[k], QString()});
                return i + 1;
            }
        }
        // A blank line separates entries, except at a column's top.
        if (foot.row > 0) {
            context.page.print_line();
            ++foot.row;
        }
    }
    return entries.size();
}

// The continuation pages' column flow: columns of lines from 0.05 H down,
// side by side, a new page when the next column would pass 0.96 W.
class ContinuationFlow {
public:
    // right_ tracks the widest line of the current column, so the next column starts clear of it.
    ContinuationFlow(const PrintedPageLayout& layout, double figure_offset, PageSurface& page)
        : page_(page),
          layout_(layout),
          figure_offset_(figure_offset),
          left_(layout.column_edges[0]),
          x_(left_),
          right_(left_) {}

    void print(const FlowLine& line) {
        const double H = layout_.page_height;
        const double W = layout_.page_width;
        const int y = page_.current_y();
        // Past 92% of the height, or 90% for a numbered heading, a new column starts 3% of the
        // width right of the widest line.
        if (y > 0.92 * H || (y > 0.9 * H && line.note_heading)) {
            page_.set_current_y(to_int(0.05 * H));
            x_ = right_ + to_int(0.03 * W);
            right_ = x_;
        }
        // Figure lines count as figure_offset wide, the place where their figure ends.
        const int width = line.figure.isEmpty() ? page_.text_width(line.text) : to_int(figure_offset_);
        right_ = std::max(right_, x_ + width);
        // A line that would reach past 96% of the width starts a new page at the left top.
        if (right_ > 0.96 * W) {
            page_.new_page();
            page_.set_current_y(to_int(0.05 * H));
            x_ = left_;
            right_ = left_;
        }
        page_.set_current_x(x_);
        if (line.figure.isEmpty()) {
            page_.print(line.text);
            return;
        }
        page_.print(line.text, false);
        page_.print_flush_right(line.figure, to_int(x_ + figure_offset_), true);
    }

private:
    PageSurface& page_;
    const PrintedPageLayout& layout_;
    double figure_offset_;
    int left_;
    int x_;
    int right_;
};

// What did not fit below the grid: the rest of the subject list, the lines
// of a cut entry, then the remaining entries with their headings.
void print_continuation_pages(PrintJobContext& context, double figure_offset, const std::vector<FlowLine>& carried,
                              const std::vector<NoteEntry>& entries, size_t next_entry) {
    const Settings& settings = context.settings;
    const PrintedPageLayout& layout = context.job.layout;
    PageSurface& page = context.page;
    const double H = layout.page_height;
    // A new page always begins, headed by the page name with ", noter" in 12 point before the
    // 8-point text.
    page.new_page();
    page.set_font_name(settings.box_font);
    page.set_font_bold(false);
    page.set_font_size(12);
    page.set_current_x(layout.column_edges[0]);
    page.set_current_y(to_int(0.02 * H));
    page.print(context.job.page_name + QStringLiteral(", noter"));
    page.set_font_size(8);
    page.print_line();

    ContinuationFlow flow(layout, figure_offset, page);
    // Carried lines come first, from 5% of the height down, then a blank line; without them the
    // entries start at 4.2%.
    if (!carried.empty()) {
        page.set_current_y(to_int(0.05 * H));
        for (const FlowLine& line : carried) flow.print(line);
        page.print_line();
    } else {
        page.set_current_y(to_int(0.042 * H));
    }
    const int width = to_int(0.86 * layout.page_width);
    for (size_t i = next_entry; i < entries.size(); ++i) {
        const NoteEntry& entry = entries[i];
        // A small gap before each entry.
        page.set_current_y(page.current_y() + to_int(0.008 * H));
        const QString heading = note_heading(entry, 14);
        if (!heading.isEmpty()) flow.print({heading, QString(), entry.kind == NoteEntryKind::numbered});
        for (const QString& text : {entry.first_text, entry.second_text}) {
            // "//" becomes a line break, and the text is wrapped to 86% of the page width, each
            // piece being one flow line.
            QString rest = slashes_to_line_breaks(text);
            while (!rest.isEmpty()) {
                const SplitResult split = wrap_text_for_printer(page, rest, width);
                flow.print({split.split_first, QString()});
                rest = split.split_rest;
            }
        }
    }
    // Bold is restored to the box font setting for what follows.
    page.set_font_bold(settings.box_font_bold != 0);
}

}  // namespace

void finish_page(PrintJobContext& context) {
    const Settings& settings = context.settings;
    TimetablePrintJob& job = context.job;
    PageSurface& page = context.page;
    page.set_font_name(settings.box_font);
    page.set_font_size(8);

    FootColumns foot(job.layout, job.choices.landscape, page);
    std::vector<FlowLine> carried;
    // The week table needs both start and end week above 100. Its notes start in column 3, because
    // column is set to 2 and row 12 forces a column change.
    if (job.duty_block_form == duty_block_subject_list) {
        print_subject_list(context, foot, carried);
    } else if (job.duty_block_form == duty_block_week_table && settings.start_week > 100 &&
               settings.end_week > 100) {
        print_week_table(context);
        foot.column = 2;
    } else {
        foot.column = 0;
    }
    // Reset so the next page prints no duty block unless one is set again.
    job.duty_block_form = duty_block_none;

    // A file-name entry is added only when print_file_name is 1.
    const std::optional<QString> file_name =
        settings.print_file_name == 1 ? std::optional<QString>(job.timetable_path) : std::nullopt;
    const std::vector<NoteEntry> entries = note_entries(job.notes, file_name, job.selection.note);
    job.selection.note.clear();
    // Row 12 is at least the row count in both orientations, so the first entry always moves to
    // the next column top. From column 0 that is column 1; after a subject list that filled the
    // space, every entry goes to the continuation pages.
    foot.row = 12;
    const size_t next_entry = print_notes_below_grid(context, foot, entries, carried);
    // Continuation pages are printed only when lines were carried or entries were left over.
    if (!carried.empty() || next_entry < entries.size())
        print_continuation_pages(context, foot.figure_offset(), carried, entries, next_entry);
}
