#pragma once

#include "platform/pdf_drawing.h"
#include "platform/pdf_text_metrics.h"
#include "platform/pdf_writer.h"

#include <QColor>
#include <QPdfWriter>
#include <atomic>
#include <memory>

class QPainter;
class AtomicFile;

// A colour value of the writer (red in the low byte) as Qt's colour.
QColor pdf_qcolor(int value);

// The PDF writer on Qt: a QPainter on a QPdfWriter at 254 dots per inch, so
// that one device unit is a tenth of a millimetre. Fonts are embedded as
// subsets; links are anchors of a QTextDocument, which Qt writes as link
// annotations. A document is written to a temporary file beside its target
// and put in place when it ends.
class QtPdfWriter : public PdfWriter {
public:
    QtPdfWriter();
    ~QtPdfWriter() override;

    int text_width(const QString& text) const override;
    int line_height() const override;

    // Writes a document laid out ahead into its file, which is then whole on
    // the disk but not yet put in place: the caller puts it in place, or
    // drops it. Null, with error_text() set, when the writing failed; null
    // without an error when stop was raised first.
    std::unique_ptr<AtomicFile> write_unplaced(PdfDrawing& drawing, const std::atomic<bool>& stop);

protected:
    void open_document() override;
    void start_page() override;
    void close_document(bool keep) override;
    double draw_text(double left, double top, double width, double height_limit, bool centred,
                     const QString& text) override;
    void draw_rectangle(double left, double top, double right, double bottom, bool filled) override;
    void draw_line(double x1, double y1, double x2, double y2) override;
    void draw_picture(double left, double top, double right, double bottom, const QString& file) override;
    void draw_link(double x, double y, const QString& text, const QString& target) override;

private:
    PdfFont current_font() const { return {font_name(), font_size(), bold(), underline()}; }
    void apply_pen(const QColor& colour);
    void apply_layout();
    void paint_picture(double left, double top, double right, double bottom, const QImage& image);
    // Draws a step of a document laid out ahead, in its font, colour and pen.
    void play(const PdfDrawingStep& step);
    // Ends the painting; the file, whole on the disk, when it is kept and nothing failed.
    std::unique_ptr<AtomicFile> finish_file(bool keep);

    mutable PdfTextMetrics metrics_;
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<QPdfWriter> device_;
    std::unique_ptr<QPainter> painter_;
    int layout_orientation_ = 0;
    // The file opened for the document write_unplaced writes, and the one it ended.
    std::unique_ptr<AtomicFile> opened_;
    std::unique_ptr<AtomicFile> unplaced_;
    bool placing_ = true;
};
