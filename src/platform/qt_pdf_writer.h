#pragma once

#include "platform/pdf_writer.h"

#include <QBuffer>
#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPdfWriter>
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
    // The current font, made again only when a font setting changed.
    const QFont& current_font() const;
    const QFontMetricsF& metrics() const;
    void apply_pen(const QColor& colour);
    void apply_layout();

    // Text is measured on a device of the same resolution that is never painted on.
    QBuffer measure_buffer_;
    QPdfWriter measure_device_{&measure_buffer_};
    std::unique_ptr<AtomicFile> file_;
    std::unique_ptr<QPdfWriter> device_;
    std::unique_ptr<QPainter> painter_;
    int layout_orientation_ = 0;
    struct FontKey {
        QString name;
        double size = 0;
        bool bold = false;
        bool underline = false;
        bool operator==(const FontKey&) const = default;
    };
    mutable FontKey font_key_;
    mutable QFont font_;
    mutable std::unique_ptr<QFontMetricsF> metrics_;
};
