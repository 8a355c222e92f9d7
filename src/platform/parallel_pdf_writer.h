#pragma once

#include "platform/pdf_drawing.h"
#include "platform/pdf_text_metrics.h"
#include "platform/pdf_writer.h"

#include <QDateTime>
#include <QImage>
#include <memory>

// A PDF writer that writes several files at once. The calling thread lays
// each document out, measuring text as QtPdfWriter draws it; an ended
// document goes to a worker thread, which draws it with a QtPdfWriter into a
// temporary file. The files are put in place in the order their documents
// ended, so that a failure stops where a writer of one file at a time would
// have stopped: the first document that failed, in that order, makes the
// writer fail (at the next page or document, or in busy()); the files before
// it are in place and none after it. Abandoning drops every document not yet
// in place; the files already in place stay.
class ParallelPdfWriter : public PdfWriter {
public:
    // workers: the threads that write files; 0 for one per core.
    explicit ParallelPdfWriter(int workers = 0);
    ~ParallelPdfWriter() override;

    int text_width(const QString& text) const override;
    int line_height() const override;
    int documents_written() const override;
    // Waits a moment for the documents being written; true while one is not
    // yet in place.
    bool busy() override;
    QString wait_for_ended_documents() override;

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
    void drop_unfinished_documents() override;

private:
    class Workers;

    PdfFont current_font() const { return {font_name(), font_size(), bold(), underline()}; }
    // A step of the document being laid out, with its position; with the pen in force.
    PdfDrawingStep& add(PdfDrawingStep::Kind kind, double x1, double y1, double x2, double y2);
    PdfDrawingStep& add_with_pen(PdfDrawingStep::Kind kind, double x1, double y1, double x2, double y2);
    // Makes the writer fail when a document written so far failed.
    void take_failure();
    // The picture of a file, read again only when the file changed.
    bool read_picture(const QString& file, QImage& image);

    mutable PdfTextMetrics metrics_;
    std::unique_ptr<PdfDrawing> drawing_;
    std::unique_ptr<Workers> workers_;
    QString picture_file_;
    QDateTime picture_time_;
    qint64 picture_size_ = -1;
    QImage picture_;
};
