/*
 * Writes nothing: each draw call fills in a PdfOperation, and record stamps it with the current
 * page and font and appends it to the last document. open_document adds a PdfDocumentRecord,
 * start_page counts further pages, and close_document marks the record kept or given up. A
 * document must therefore be open before anything is drawn. Fixed metrics make the layout of a
 * test predictable.
 */
#include "platform/recording_pdf_writer.h"

#include <QFileInfo>
#include <cmath>

int RecordingPdfWriter::text_width(const QString& text) const {
    // size() counts UTF-16 units; for example, "abc" at font size 1.5 is ceil(2 × 1.5 × 3) = 9.
    return static_cast<int>(std::ceil(2 * font_size() * text.size()));
}

int RecordingPdfWriter::line_height() const { return static_cast<int>(std::ceil(4 * font_size())); }

// The first page is already in the record: pages starts at 1 and page_orientations holds its
// orientation, so later pages keep the two in step.
void RecordingPdfWriter::open_document() {
    PdfDocumentRecord document;
    document.file_name = file_name();
    document.page_orientations = {orientation()};
    documents.append(document);
}

void RecordingPdfWriter::start_page() {
    PdfDocumentRecord& document = documents.last();
    ++document.pages;
    document.page_orientations.append(orientation());
}

void RecordingPdfWriter::close_document(bool keep) { documents.last().kept = keep; }

bool RecordingPdfWriter::record(PdfOperation operation) {
    // The counter also advances on the failing call, so only that one operation fails and later
    // ones are recorded again. With 0 nothing fails, because the counter is at least 1 here.
    if (++operations_ == fail_at_operation) {
        fail(QStringLiteral("Disken är full."));
        return false;
    }
    // pages of the open document is the page being drawn on.
    operation.page = documents.last().pages;
    operation.font_name = font_name();
    operation.font_size = font_size();
    operation.bold = bold();
    operation.underline = underline();
    documents.last().operations.append(operation);
    return true;
}

// Lines of a text broken at blanks to fit the width, at least one.
double RecordingPdfWriter::draw_text(double left, double top, double width, double height_limit, bool centred,
                                     const QString& text) {
    // The returned height comes from the fixed metrics, not from real text layout.
    PdfOperation operation;
    operation.kind = PdfOperation::Kind::Text;
    operation.left = left;
    operation.top = top;
    operation.right = left + width;
    operation.centred = centred;
    operation.text = text;
    operation.colour = text_colour();
    int lines = 0;
    // Each hard line end starts a new line, and CRLF counts as one.
    for (const QString& line : QString(text).replace(QLatin1String("\r\n"), QLatin1String("\n")).split(u'\n')) {
        double used = 0;
        ++lines;
        for (const QString& word : line.split(u' ')) {
            // A word that does not fit moves to a new line, where it starts without its leading
            // blank. Example: font size 2 (4 per character) and width 20 with "aaa bbb": "aaa"
            // uses 12, " bbb" needs 16, and 28 > 20, so there are 2 lines. A single word wider
            // than the line stays on it.
            const double w = text_width(used == 0 ? word : u' ' + word);
            if (used > 0 && used + w > width) {
                ++lines;
                used = text_width(word);
            } else {
                used += w;
            }
        }
    }
    // Continuing the example: 2 × 8 = 16, cut to height_limit when that is positive. A failed
    // record returns 0.
    double height = lines * line_height();
    if (height_limit > 0) height = std::min(height, height_limit);
    operation.bottom = top + height;
    return record(operation) ? height : 0;
}

void RecordingPdfWriter::draw_rectangle(double left, double top, double right, double bottom, bool filled) {
    PdfOperation operation;
    operation.kind = PdfOperation::Kind::Rectangle;
    operation.left = left;
    operation.top = top;
    operation.right = right;
    operation.bottom = bottom;
    // -1 marks an outline, which PdfOperation.colour documents.
    operation.colour = filled ? fill_colour() : -1;
    record(operation);
}

void RecordingPdfWriter::draw_line(double x1, double y1, double x2, double y2) {
    PdfOperation operation;
    operation.kind = PdfOperation::Kind::Line;
    operation.left = x1;
    operation.top = y1;
    operation.right = x2;
    operation.bottom = y2;
    record(operation);
}

void RecordingPdfWriter::draw_picture(double left, double top, double right, double bottom, const QString& file) {
    // A picture rejected here fails before record, so it does not advance the operation counter.
    // The suffix check ignores case.
    const QString suffix = QFileInfo(file).suffix().toLower();
    if (!QFileInfo(file).isFile()) {
        fail(QStringLiteral("Hittar inte bildfilen %1.").arg(file));
        return;
    }
    if (suffix != QLatin1String("jpg") && suffix != QLatin1String("jpeg") && suffix != QLatin1String("bmp")) {
        fail(QStringLiteral("Bildfilen %1 är varken i jpg- eller bmp-format.").arg(file));
        return;
    }
    PdfOperation operation;
    operation.kind = PdfOperation::Kind::Picture;
    operation.left = left;
    operation.top = top;
    operation.right = right;
    operation.bottom = bottom;
    operation.text = file;
    record(operation);
}

void RecordingPdfWriter::draw_link(double x, double y, const QString& text, const QString& target) {
    PdfOperation operation;
    operation.kind = PdfOperation::Kind::Link;
    operation.left = x;
    operation.top = y;
    operation.text = text;
    operation.target = target;
    operation.colour = text_colour();
    record(operation);
}
