#pragma once

#include "platform/pdf_writer.h"

#include <QList>
#include <QStringList>

// What a recording writer drew: one entry per drawing operation, with the page
// it went to and the font and colours in force.
struct PdfOperation {
    enum class Kind { Text, Rectangle, Line, Picture, Link };
    Kind kind = Kind::Text;
    int page = 1;
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;
    bool centred = false;
    QString text;    // the text, the picture's file or the link's shown text
    QString target;  // the link's target
    QString font_name;
    double font_size = 0;
    bool bold = false;
    bool underline = false;
    int colour = 0;  // text colour, or fill colour of a filled rectangle; -1 outline only
};

// A finished or given-up document of a recording writer.
struct PdfDocumentRecord {
    QString file_name;
    int pages = 1;
    QList<int> page_orientations{0};
    bool kept = false;  // ended and put in place, not given up
    QList<PdfOperation> operations;
};

// A PDF writer for tests with fixed metrics: a character 2 × the font size
// wide, a line 4 × the font size high. A text box wraps a text at blanks as
// often as its width needs. A test can make the n-th drawing operation
// fail; a picture fails when its file is missing or is no .jpg or .bmp file.
class RecordingPdfWriter : public PdfWriter {
public:
    int text_width(const QString& text) const override;
    int line_height() const override;

    // Documents in the order they were begun; the last may still be open.
    QList<PdfDocumentRecord> documents;
    // The drawing operation (counted from 1) that fails with "Disken är full."; 0 never.
    int fail_at_operation = 0;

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
    // Records an operation in the current font; false when it is the one set to fail.
    bool record(PdfOperation operation);
    int operations_ = 0;
};
