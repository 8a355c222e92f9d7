/*
 * Draws the body of the PDF timetable lists, three columns to a page: week separators, day heads,
 * lesson lines, further lines, notes and the general note. PdfListState holds the writer, the
 * lists, the page size taken at construction, the current column and the kind of the next line.
 * write_list_body walks the days and gets each lesson's lines from visit_lesson_lines.
 * write_list_line cuts each line to the column width, using ListTextWidths, which caches measured
 * widths for each font. Day heads move to the next column once past 0.85 of the page height, and
 * other lines once past 0.93.
 */
#include "list_exports/pdf_list_body.h"

#include "list_exports/html_lists.h"
#include "list_exports/list_line_cut.h"
#include "list_exports/list_lines.h"
#include "model/fixed_tables.h"
#include "model/text_rules.h"
#include "output/html_link.h"
#include "output/pdf_page_geometry.h"
#include "platform/pdf_writer.h"

#include <algorithm>

namespace {

constexpr int blue = 255 * 65536;

double column_left(const PdfListState& state, double share) {
    // Columns are 0.28 W apart; for example, in column 1 a share of 0.10 gives 0.10 W + 0.28 W =
    // 0.38 W.
    return share * state.W + 0.28 * state.W * state.list_column;
}

// Lesson lines, day heads and the general note start at the column's edge;
// further lines and notes a little in.
int left_edge(const PdfListState& state, ListLineKind kind) {
    const bool indented = kind == ListLineKind::detail_line || kind == ListLineKind::lesson_note_line;
    return round_position(column_left(state, indented ? 0.12 : 0.10));
}

void next_column(PdfListState& state) {
    ++state.list_column;
    // Each new column starts at 0.08 H. After the third column, start_list_page handles the new
    // page when it is set; otherwise a plain new page starts again at column 0.
    state.writer.set_current_y(round_position(0.08 * state.H));
    if (state.list_column < 3) return;
    if (state.start_list_page) {
        state.start_list_page();
    } else {
        state.writer.new_page();
        state.list_column = 0;
    }
}

// Moves down one line height in the current font, leaving a blank line.
void skip_line(PdfWriter& writer) { writer.set_current_y(writer.current_y() + writer.line_height()); }

ListLineKind line_kind_of(std::optional<DetailLine> detail) {
    if (!detail) return ListLineKind::lesson_line;
    // No detail means the lesson line; a note detail is drawn as a lesson note, and every other
    // detail as an indented further line.
    return *detail == DetailLine::note ? ListLineKind::lesson_note_line : ListLineKind::detail_line;
}

}  // namespace

int ListTextWidths::text_width(const QString& text) const {
    const QString name = writer_.font_name();
    const double size = writer_.font_size();
    const bool bold = writer_.bold();
    const bool underline = writer_.underline();
    // Width depends on font name, size, bold and underline, so all four form the cache key; the
    // list of fonts is searched in order.
    auto font = std::find_if(fonts_.begin(), fonts_.end(), [&](const FontWidths& f) {
        return f.size == size && f.bold == bold && f.underline == underline && f.name == name;
    });
    if (font == fonts_.end()) font = fonts_.insert(fonts_.end(), FontWidths{name, size, bold, underline, {}});
    const auto known = font->widths.constFind(text);
    if (known != font->widths.constEnd()) return known.value();
    // Each text is measured by the writer only once per font.
    const int width = writer_.text_width(text);
    font->widths.insert(text, width);
    return width;
}

int ListTextWidths::line_height() const { return writer_.line_height(); }

int ListTextWidths::page_width() const { return writer_.page_width(); }

PdfListState::PdfListState(PdfWriter& writer_, TimetableLists& lists_)
    : writer(writer_), lists(lists_), widths(writer_), W(writer_.page_width()), H(writer_.page_height()) {}

void write_list_body(PdfListState& state, const ListedTimetable& listed) {
    state.lists.for_each_day(listed, [&](const ListedDay& day) {
        // The week separator is reset on the first day of each week, so it is drawn once per week.
        if (day.first_of_week) state.week_heading_done = false;
        // A kind's bit is recorded only when one of its days has lessons.
        if (!day.lessons.empty()) state.kinds_mask |= list_kind_bit(listed.kind);
        write_list_day_head(state, day.week, day.day, day.special_day_text);
        for (const int lesson : day.lessons) {
            visit_lesson_lines(state.lists, listed.kind, lesson,
                               [&state](std::optional<DetailLine> detail, QStringView text) {
                                   // The kind is set before each line because write_list_line
                                   // resets it to detail_line after reading it.
                                   state.line_kind = line_kind_of(detail);
                                   write_list_line(state, text.toString());
                               });
            // Space is checked after each lesson's lines, so the next lesson's first line can
            // start a new column.
            ensure_list_space(state);
        }
        // A blank line follows every day.
        skip_line(state.writer);
    });
}

void write_list_day_head(PdfListState& state, int week, int day, const QString& special) {
    PdfWriter& writer = state.writer;
    // The day head moves on earlier than lines do (0.85 against 0.93), so a head is not drawn near
    // the foot of a column.
    if (writer.current_y() > 0.85 * state.H) next_column(state);
    const int left = left_edge(state, ListLineKind::lesson_line);
    const Settings& settings = state.lists.settings();
    const ExportSelection& selection = state.lists.selection();
    // The separator is drawn only when several rows are chosen, at 8 pt bold, with dashes filling
    // 0.224 W.
    if (!state.week_heading_done && selection.first_row != selection.last_row) {
        writer.set_font_size(8);
        writer.set_bold(true);
        const QString label = week_label(settings, selection, week);
        const QString dashes(week_separator_dashes(writer, label, 0.224 * state.W), u'-');
        writer.text_box(left, 0, state.W, 0, 0, 0, dashes + u' ' + label + u' ' + dashes);
        writer.set_bold(false);
        skip_line(writer);
    }
    state.week_heading_done = true;
    writer.set_bold(true);
    writer.set_font_size(10);
    writer.set_underline(true);
    QString line = fixed_tables().day_names[day] + QStringLiteral("  ");
    // Two blanks separate the day name from the date, which is added only when the week's days
    // show dates.
    if (day_shows_date(settings, selection, week)) line += state.lists.day_date(week, day);
    writer.text_box(left, 0, state.W, 0, 0, 0, line);
    writer.set_underline(false);
    // The special-day text is still drawn bold, starting at the 0.35 share of the column.
    if (!special.isEmpty()) writer.text_box(left, 0, round_position(column_left(state, 0.35)), 0, 0, 0, special);
    writer.set_bold(false);
}

void write_list_line(PdfListState& state, const QString& text) {
    const ListLineKind kind = state.line_kind;
    // Resetting the kind makes any later call that does not set it draw an indented further line.
    state.line_kind = ListLineKind::detail_line;
    // Empty lines, "." and the none marker "-" are skipped.
    if (text.isEmpty() || text == QStringLiteral(".") || text == QStringLiteral("-")) return;
    PdfWriter& writer = state.writer;
    const bool lesson_line = kind == ListLineKind::lesson_line;
    QString rest = text;
    while (!rest.isEmpty()) {
        ensure_list_space(state);
        writer.set_font_size(lesson_line ? 10 : 8);
        // The font size is set before cutting because cut_list_line measures in the writer's
        // current font. Lesson lines use 10 pt and the bracket rule; all other lines use 8 pt.
        const LineCut cut = cut_list_line(state.widths, rest, 0.22 * state.W, lesson_line);
        // Only a line that begins with a blank can leave an empty piece; the
        // blank goes with the trimming below.
        if (!cut.piece.isEmpty()) {
            const int left = left_edge(state, kind);
            // Note pieces go through the link writer, so links inside them are drawn as
            // hyperlinks.
            if (kind == ListLineKind::lesson_note_line)
                write_text_with_links(state, left, QString(), cut.piece, QStringLiteral(" "));
            else
                writer.text_box(left, 0, state.W, 0, 0, 0, cut.piece);
        }
        // Leading blanks of the rest are dropped, so the next piece starts at a word.
        rest = trim_blanks(cut.rest);
    }
}

void write_text_with_links(PdfListState& state, double x, const QString& lead, const QString& text,
                           const QString& trailing) {
    PdfWriter& writer = state.writer;
    // The whole line shares one y, and x moves on by each drawn text's measured width.
    const double y = writer.current_y();
    QString before = lead;
    QString rest = text;
    while (!rest.isEmpty()) {
        const HtmlLink link = make_html_link(rest);
        // Once no link is found, the remaining text is drawn plainly after the loop.
        if (link.link_text.isEmpty()) break;
        rest = link.split_rest;
        before += link.split_first;
        // The text before a link is flushed first, so the link starts just after it.
        if (!before.isEmpty()) {
            writer.text_box(round_position(x), y, state.W, 0, 0, 0, before);
            x += writer.text_width(before);
            before.clear();
        }
        writer.set_text_colour(blue);
        writer.hyperlink(round_position(x), y, link.link_text, link.link_target);
        writer.set_text_colour(black_colour);
        x += writer.text_width(link.link_text);
    }
    // The text after the last link and the trailing text are drawn as one box.
    const QString last = before + rest + trailing;
    if (!last.isEmpty()) writer.text_box(round_position(x), y, state.W, 0, 0, 0, last);
}

void ensure_list_space(PdfListState& state) {
    // Lines move to the next column once past 0.93 of the page height.
    if (state.writer.current_y() > 0.93 * state.H) next_column(state);
}

void write_list_general_note(PdfListState& state) {
    const ExportSelection& selection = state.lists.selection();
    // An empty note draws nothing, not even its prefix.
    if (selection.note.isEmpty()) return;
    // As a general note line it is not a lesson line, so it uses 8 pt and the unindented left
    // edge.
    state.line_kind = ListLineKind::general_note_line;
    write_list_line(state, general_note_line(selection));
}
