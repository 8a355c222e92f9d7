/*
 * Lays out and writes the notes under a PDF timetable grid. lay_out_pdf_notes fills the narrow
 * columns below the grid row by row, tracking its spot in a PdfBelowGridPlace, and stops where the
 * columns run out. It returns the placed texts, the first entry not placed and the lines of any
 * entry that was cut off. draw_pdf_notes writes that layout and, when anything is left or duty
 * rows spilled, writes the rest on continuation pages in columns of its own.
 */
#include "export_pages/pdf_page_notes.h"

#include "output/pdf_page_geometry.h"
#include "output/text_fitting.h"
#include "platform/pdf_writer.h"

namespace {

int rows_per_column(const PdfPageGeometry& g) { return g.landscape ? 9 : 12; }
int last_column(const PdfPageGeometry& g) { return g.landscape ? 5 : 4; }

double column_left(const PdfPageGeometry& g, int column) {
    // Columns count from 1: column 1 starts at column_x[0], and each later one sits 0.225
    // (portrait) or 0.188 (landscape) of the page width further right.
    return round_position(g.column_x[0] + (g.landscape ? 0.188 : 0.225) * g.page_width * (column - 1));
}

void next_column(const PdfPageGeometry& g, PdfBelowGridPlace& place) {
    if (place.column == PdfBelowGridPlace::full) return;
    ++place.column;
    place.row = 0;
    if (place.column > last_column(g))
        place.column = PdfBelowGridPlace::full;
    else
        place.y = g.below_grid_top;
}

}  // namespace

PdfNotesLayout lay_out_pdf_notes(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                 const std::vector<NoteEntry>& entries, int numbered, PdfBelowGridPlace place,
                                 double line_height) {
    const double W = geometry.page_width;
    const double limit = (geometry.landscape ? 0.173 : 0.205) * W - 1.5 * geometry.text_gap;
    const int rows = rows_per_column(geometry);
    PdfNotesLayout layout;
    place.row = rows;
    const auto put = [&](const QString& text) {
        layout.texts.push_back({column_left(geometry, place.column), place.y, text});
        place.y += line_height;
        ++place.row;
    };
    for (size_t i = 0; i < entries.size(); ++i) {
        const NoteEntry& entry = entries[i];
        std::vector<QString> lines = wrap_note_lines(measurer, entry.first_text, limit);
        const std::vector<QString> second = wrap_note_lines(measurer, entry.second_text, limit);
        lines.insert(lines.end(), second.begin(), second.end());
        // The +1 counts the heading row. In portrait, a 3-line entry at row 9 needs 13 rows and
        // moves on, while at row 8 it fits exactly. At a column's top (row 0) an entry starts
        // regardless and may spill across columns.
        if (place.row > 0 && place.row + int(lines.size()) + 1 > rows) next_column(geometry, place);
        if (place.column == PdfBelowGridPlace::full) {
            // No column is left, so this entry goes whole to the continuation pages.
            layout.next_entry = i;
            return layout;
        }
        // A numbered entry gets its " n)" row. The general note gets a dashed separator only when
        // the page has numbered notes and the note is not at a column's top. Other kinds get no
        // heading row.
        if (entry.kind == NoteEntryKind::numbered)
            put(QLatin1Char(' ') + QString::number(entry.number) + QLatin1Char(')'));
        else if (entry.kind == NoteEntryKind::general && numbered > 0 && place.row > 0)
            put(QString(15, u'-'));
        for (size_t j = 0; j < lines.size(); ++j) {
            put(lines[j]);
            // A line that fills the column (row reaches rows) moves the place on at once, before
            // the next line.
            if (place.row == rows) next_column(geometry, place);
            if (place.column == PdfBelowGridPlace::full) {
                // The entry is partly placed, so its remaining lines are carried and next_entry
                // skips past it.
                layout.carried_lines.assign(lines.begin() + std::ptrdiff_t(j) + 1, lines.end());
                layout.next_entry = i + 1;
                return layout;
            }
        }
        if (place.row > 0) {
            place.y += line_height;
            ++place.row;
        }
    }
    layout.next_entry = entries.size();
    return layout;
}

void draw_pdf_notes(PdfWriter& writer, const PdfPageGeometry& geometry, const std::vector<NoteEntry>& entries,
                    int numbered, PdfBelowGridPlace place, const QString& notes_heading, bool box_bold,
                    const std::vector<PdfDutyRow>& spilled_rows) {
    const double W = geometry.page_width;
    const double H = geometry.page_height;
    const PdfNotesLayout layout =
        lay_out_pdf_notes(writer, geometry, entries, numbered, place, writer.line_height());
    for (const PdfPlacedText& text : layout.texts) writer.text_box(text.x, text.y, W, H, 0, 0, text.text);
    // With nothing left over and no spilled duty rows, no continuation page is needed.
    if (spilled_rows.empty() && !layout.needs_continuation(entries.size())) return;

    const double left = geometry.column_x[0];
    writer.new_page();
    writer.set_bold(false);
    writer.set_font_size(12);
    // Only the first continuation page gets this heading; pages opened by next_column get none.
    writer.text_box(left, geometry.heading_top, W, H, 0, 0, notes_heading + QStringLiteral(", noter"));
    writer.set_font_size(8);
    const double line = writer.line_height();
    writer.set_current_y(geometry.header_top);
    const double pitch = (geometry.landscape ? 0.18 : 0.225) * W;
    const double width = (geometry.landscape ? 0.177 : 0.221) * W;
    const int columns = geometry.landscape ? 5 : 4;
    int column = 0;
    const auto next_column = [&] {
        if (++column >= columns) {
            writer.new_page();
            column = 0;
        }
        writer.set_current_y(geometry.header_top);
    };
    // Room for a text of that many lines: in the column, else at the top of
    // the next column or of a new page.
    const auto make_room = [&](int lines) {
        if (writer.current_y() + lines * line > 0.94 * H) next_column();
    };
    // Lines wrapped as the column's box wraps them, in the column when they
    // fit, else from the top of the next; what a whole column cannot hold
    // goes on in the column after it, so that nothing runs off the page.
    const auto write_lines = [&](const QStringList& lines) {
        qsizetype done = 0;
        while (done < lines.size()) {
            // Counts the whole lines that fit between the current y and 94% of the page height.
            const qsizetype room = qsizetype((0.94 * H - writer.current_y()) / line);
            qsizetype count = lines.size() - done;
            if (count > room) {
                // A block that does not fit moves to a fresh column first. Only from a column's
                // top is it split, at least one line at a time, so the loop always advances even
                // when room is 0.
                if (writer.current_y() > geometry.header_top) {
                    next_column();
                    continue;
                }
                count = std::max<qsizetype>(room, 1);
            }
            const double x = round_position(left + pitch * column);
            writer.text_box(x, writer.current_y(), round_position(x + width), H, 0, 0,
                            lines.mid(done, count).join(QStringLiteral("\r\n")));
            done += count;
        }
    };
    if (!spilled_rows.empty()) {
        const double figure_offset = (geometry.landscape ? 0.16 : 0.19) * W;
        for (const PdfDutyRow& row : spilled_rows) {
            make_room(1);
            const double x = round_position(left + pitch * column);
            const double y = writer.current_y();
            writer.text_box(x, y, W, H, 0, 0, row.text);
            writer.text_box(round_position(x + figure_offset) - double(writer.text_width(row.figure)), y, W, H, 0, 0,
                            row.figure);
            writer.set_current_y(y + line);
        }
        writer.set_current_y(writer.current_y() + line);
    }
    if (!layout.carried_lines.empty()) {
        // The entry cut off under the grid goes on first, before the later entries.
        write_lines(QStringList(layout.carried_lines.begin(), layout.carried_lines.end()));
        writer.set_current_y(writer.current_y() + line);
    }
    for (size_t k = layout.next_entry; k < entries.size(); ++k) {
        const NoteEntry& entry = entries[k];
        // The file name, which goes here only when the duty block filled
        // the area, has no heading row here either.
        QString text;
        // The headings match the grid's, except that the general note's rule is 12 dashes instead
        // of 15 and is written even at a column's top.
        if (entry.kind == NoteEntryKind::numbered)
            text = QLatin1Char(' ') + QString::number(entry.number) + QLatin1Char(')') + QStringLiteral("\r\n");
        else if (entry.kind == NoteEntryKind::general)
            text = QString(12, u'-') + QStringLiteral("\r\n");
        text += slashes_to_line_breaks(entry.first_text);
        if (!entry.second_text.isEmpty()) text += QStringLiteral("\r\n") + slashes_to_line_breaks(entry.second_text);
        const double x = round_position(left + pitch * column);
        // Every column has the same width, so wrapping at the current column holds wherever
        // write_lines puts the text.
        write_lines(wrap_pdf_lines(writer, text, int(round_position(x + width) - x)));
        writer.set_current_y(writer.current_y() + 0.008 * H);
    }
    writer.set_bold(box_bold);
}
