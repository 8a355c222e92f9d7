#pragma once

#include "platform/atomic_file.h"
#include "platform/pdf_text_metrics.h"

#include <QImage>
#include <QString>
#include <memory>
#include <vector>

// One step of a document laid out ahead of its writing: a new page or a
// drawing operation of the PDF writer, with the font, colour and pen it was
// drawn in. Positions are resolved: a text's top is where it starts.
struct PdfDrawingStep {
    enum class Kind { new_page, text, rectangle, line, picture, link };
    Kind kind = Kind::text;
    // Text: left, top, width and height limit (0 none); rectangle and
    // picture: left, top, right, bottom; line: from x1, y1 to x2, y2; link:
    // x1, y1 its text's top left corner.
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    bool centred = false;  // text
    bool filled = false;   // rectangle
    int orientation = 0;   // new page
    PdfFont font;          // text and link
    int colour = 0;        // text colour of a text or link, fill colour of a rectangle
    int line_style = 0;    // rectangle and line
    double line_width = 0;
    QString text;    // text, or the link's shown text
    QString target;  // link
    QImage picture;  // read when it was drawn
};

// A whole document laid out ahead of its writing, with the temporary file
// opened for it beside its target.
struct PdfDrawing {
    QString file_name;
    std::unique_ptr<AtomicFile> file;
    QString title;
    // The orientation of the first page.
    int orientation = 0;
    std::vector<PdfDrawingStep> steps;
};

// Reads a picture the writer draws: a JPG or BMP file. False with error set
// to the message of a missing file, a file of another kind or one that
// cannot be read.
bool read_pdf_picture(const QString& file, QImage& image, QString& error);
