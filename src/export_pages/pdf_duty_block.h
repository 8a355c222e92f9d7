#pragma once

#include "export_pages/pdf_page_notes.h"

#include <QString>
#include <vector>

class TextMeasurer;
struct DutySums;
struct PdfPageGeometry;
struct Settings;
struct Timetable;

// The duty block under the grid of a PDF staff page: the staff member's
// minutes per subject with their sum, or the weekly duty table of the
// DROMKVIST LÄRUM variant. It takes the first columns under the grid; the
// notes follow in the next column.

// The block laid out: its texts, where it leaves the area under the grid for
// the notes, and the rows of the minutes per subject that did not fit under
// the grid, which open the notes' continuation page.
struct PdfDutyBlockLayout {
    std::vector<PdfPlacedText> texts;
    PdfBelowGridPlace place;
    std::vector<PdfDutyRow> spilled_rows;
};

// The minutes per subject of the page's sums, in columns of 12 rows (9 in
// landscape), a subject's two rows kept together: the designation cut to 16
// characters (22 in landscape) and the minutes right-aligned, other work in
// parentheses, then the "SUMMA:" row. Rows past the last column under the
// grid spill to the continuation page.
PdfDutyBlockLayout lay_out_pdf_minutes_per_subject(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                                   const Timetable& timetable, const DutySums& sums,
                                                   double line_height);

// The staff member's weekly duty table: the service target, and for the
// first six weeks of the scheduling period the minutes per day, the week's
// sum and the running deviation from the target, with a total row. Nothing
// when the period is not set.
PdfDutyBlockLayout lay_out_pdf_week_table(const TextMeasurer& measurer, const PdfPageGeometry& geometry,
                                          const Settings& settings, const Timetable& timetable, int staff,
                                          double line_height);
