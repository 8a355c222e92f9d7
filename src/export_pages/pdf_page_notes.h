#pragma once

#include "output/note_list.h"

#include <QString>
#include <vector>

class PdfWriter;
class TextMeasurer;
struct PdfPageGeometry;

// The notes under the grid of a PDF timetable page: the file name, the
// numbered notes the boxes collected and the general note, in narrow columns
// below the grid, and what does not fit on continuation pages.

// Where the block under the grid is: its column (1 to the last that fits,
// full after it), its row in the column and the top of the next row.
struct PdfBelowGridPlace {
    static constexpr int full = 6;
    int column = 0;
    int row = 0;
    double y = 0;
};

// One text under the grid, at its left and top.
struct PdfPlacedText {
    double x = 0;
    double y = 0;
    QString text;
};

// A row of the minutes per subject: the designation, and the minutes
// right-aligned beside it.
struct PdfDutyRow {
    QString text;
    QString figure;
};

// The notes laid out under the grid: the texts, the first entry left for the
// continuation pages, and the remaining lines of an entry cut off there.
struct PdfNotesLayout {
    std::vector<PdfPlacedText> texts;
    size_t next_entry = 0;
    std::vector<QString> carried_lines;
    bool needs_continuation(size_t entry_count) const {
        return !carried_lines.empty() || next_entry < entry_count;
    }
};

// Lays the entries out under the grid from the place the duty block left
// (its row is taken as full, so the first entry opens the next column), one
// row of line_height per line. numbered is the page's count of numbered notes.
PdfNotesLayout lay_out_pdf_notes(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                 const std::vector<NoteEntry>& entries, int numbered, PdfBelowGridPlace place,
                                 double line_height);

// Writes the entries under the grid and, when they do not all fit, on
// continuation pages headed by the notes heading and ", noter", which the
// duty block's spilled rows open. The writer's font is the box font at size
// 8; bold ends as box_bold.
void draw_pdf_notes(PdfWriter& writer, const PdfPageGeometry& geometry, const std::vector<NoteEntry>& entries,
                    int numbered, PdfBelowGridPlace place, const QString& notes_heading, bool box_bold,
                    const std::vector<PdfDutyRow>& spilled_rows = {});
