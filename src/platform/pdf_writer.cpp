/*
 * Keeps the shared state of PdfWriter: document open and end, page size from orientation, the
 * current vertical position and the first error. Every drawing call reaches the subclass's virtual
 * steps only after drawing() allows it, so once anything fails, nothing more is drawn until
 * begin_document clears the error.
 */
#include "platform/pdf_writer.h"

#include <QFileInfo>

namespace {

// A4 in tenths of a millimetre.
constexpr int a4_short_side = 2100;
constexpr int a4_long_side = 2970;

}  // namespace

// Example: 0x0000FF gives red 255, green 0 and blue 0. Bits above the third byte are dropped.
PdfColour pdf_colour(int value) {
    return {value & 0xFF, (value >> 8) & 0xFF, (value >> 16) & 0xFF};
}

QString PdfWriter::title() const { return title_.isEmpty() ? QFileInfo(file_name_).completeBaseName() : title_; }

void PdfWriter::begin_document() {
    // The open document is ended before the error is cleared, so it is kept or dropped by its own
    // failure state.
    if (open_) end_document();
    error_.clear();
    if (file_name_.isEmpty()) {
        fail(QStringLiteral("Inget filnamn är angivet för pdf-filen."));
        return;
    }
    current_y_ = 0;
    open_document();
    // open_ stays false when open_document failed, so drawing() refuses every later step and
    // end_document does nothing.
    open_ = !failed();
}

void PdfWriter::new_page() {
    if (!drawing()) return;
    start_page();
    current_y_ = 0;
}

void PdfWriter::end_document() {
    if (!open_) return;
    open_ = false;
    close_document(!failed());
    // A document counts only when neither its drawing nor close_document failed. Putting the file
    // in place can still fail inside close_document.
    if (!failed()) ++documents_written_;
}

void PdfWriter::abandon_document() {
    if (open_) {
        open_ = false;
        close_document(false);
    }
    // This runs even without an open document, so ended documents still waiting to be put in place
    // are dropped too.
    drop_unfinished_documents();
}

int PdfWriter::page_width() const { return orientation_ == 1 ? a4_long_side : a4_short_side; }

int PdfWriter::page_height() const { return orientation_ == 1 ? a4_short_side : a4_long_side; }

void PdfWriter::text_box(double left, double top, double right, double bottom, int alignment, int option,
                         const QString& text) {
    (void)option;
    if (!drawing()) return;
    // Example: with top 0 and current_y 500, the text starts at 500. A bottom of 800 then gives a
    // limit of 300, while a bottom of 0 gives 0, which draw_text takes as no limit.
    const double y = top == 0 ? current_y_ : top;
    const double limit = bottom == 0 ? 0 : bottom - y;
    const double used = draw_text(left, y, right - left, limit, alignment == 2, text);
    // The next text box with top 0 starts right below the height this text used.
    current_y_ = y + used;
}

void PdfWriter::rectangle(double left, double top, double right, double bottom) {
    // Only fill style 0 fills; any other value draws the outline alone.
    if (drawing()) draw_rectangle(left, top, right, bottom, fill_style_ == 0);
}

void PdfWriter::move_to(double x, double y) {
    x_ = x;
    y_ = y;
}

void PdfWriter::line_to(double x, double y) {
    // The current point moves even when nothing is drawn, so the next line_to starts from here in
    // every case.
    if (drawing()) draw_line(x_, y_, x, y);
    x_ = x;
    y_ = y;
}

void PdfWriter::picture(double left, double top, double right, double bottom, const QString& file) {
    if (drawing()) draw_picture(left, top, right, bottom, file);
}

void PdfWriter::hyperlink(double x, double y, const QString& text, const QString& target) {
    if (drawing()) draw_link(x, y, text, target);
}

void PdfWriter::fail(const QString& description) {
    // Only the first description is kept; later failures do not overwrite it.
    if (error_.isEmpty()) error_ = description;
}

bool PdfWriter::drawing() {
    if (failed()) return false;
    if (!open_) {
        // Drawing with no document open is itself a failure, reported through failed().
        fail(QStringLiteral("Inget pdf-dokument är öppet."));
        return false;
    }
    return true;
}
