#pragma once

#include "platform/text_measurer.h"

#include <QColor>
#include <QFont>
#include <QHash>
#include <QFontMetricsF>
#include <QImage>
#include <QList>
#include <QRect>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPagedPaintDevice;
class QPainter;

// A document of printed pages, measured and placed in twips as the printouts
// lay themselves out. It keeps a current position and font: printing a text
// draws it with its top-left corner at the position and moves x past it;
// with a line end, y moves down one line of the font and x goes back to 0.
// A line that would pass the bottom of the page starts a new page first,
// without headings, unless that is switched off. It measures text in its
// current font as a TextMeasurer. The document begins with its first output
// (a text, a shape or a new page); abandoning it discards every page, and the
// next output begins a new document.
enum class PageOrientation { portrait = 1, landscape = 2 };

// What a shape draws: a line from (x1, y1) to (x2, y2); the outline of a
// rectangle, filled too when the fill style is solid; a filled rectangle
// without outline; a picture scaled into the rectangle.
enum class ShapeKind { line, rectangle, filled_rectangle, picture };

// One line, rectangle or picture, with the pen and fill it was drawn with.
struct PrintedShape {
    int page = 1;
    ShapeKind kind = ShapeKind::line;
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int line_width = 1;
    QColor line_colour = Qt::black;
    bool fill_solid = false;
    QColor fill_colour = Qt::black;
    QImage picture;
};

class PageSurface : public TextMeasurer {
public:
    // The printable page's height in twips (its width is the measurer's);
    // both follow the orientation.
    virtual int page_height() const = 0;
    virtual PageOrientation orientation() const = 0;
    // Takes effect on the page size at once while no page is begun; a
    // document already begun keeps its orientation.
    virtual void set_orientation(PageOrientation orientation) = 0;

    int current_x() const { return x_; }
    int current_y() const { return y_; }
    void set_current_x(int x) { x_ = x; }
    void set_current_y(int y) { y_ = y; }

    const QString& font_name() const { return font_name_; }
    double font_size() const { return font_size_; }
    bool font_bold() const { return font_bold_; }
    void set_font_name(const QString& name) { font_name_ = name; }
    void set_font_size(double points) { font_size_ = points; }
    void set_font_bold(bool bold) { font_bold_ = bold; }
    bool font_underline() const { return font_underline_; }
    void set_font_underline(bool underline) { font_underline_ = underline; }
    // Transparent text leaves what lies under it; otherwise the text's box
    // is painted white first.
    bool transparent_text() const { return transparent_text_; }
    void set_transparent_text(bool transparent) { transparent_text_ = transparent; }

    // The pen of lines and outlines: its width in the printer's dots, and
    // its colour, also that of texts.
    int line_width() const { return line_width_; }
    void set_line_width(int width) { line_width_ = width; }
    QColor line_colour() const { return line_colour_; }
    void set_line_colour(const QColor& colour) { line_colour_ = colour; }
    // Whether rectangles are filled with the fill colour, or outlines only.
    bool fill_solid() const { return fill_solid_; }
    void set_fill_solid(bool solid) { fill_solid_ = solid; }
    QColor fill_colour() const { return fill_colour_; }
    void set_fill_colour(const QColor& colour) { fill_colour_ = colour; }

    // Whether a line that would pass the bottom begins a new page (on when
    // made). Printouts that break their pages themselves switch it off.
    bool auto_new_page() const { return auto_new_page_; }
    void set_auto_new_page(bool on) { auto_new_page_ = on; }

    void draw_line(int x1, int y1, int x2, int y2);
    void draw_rectangle(int x1, int y1, int x2, int y2);
    void fill_rectangle(int x1, int y1, int x2, int y2, const QColor& colour);
    void draw_picture(const QImage& picture, int x, int y, int width, int height);

    // Whether the current document has begun a page.
    bool document_begun() const { return document_begun_; }

    // Prints text at the current position, then ends the line when asked.
    void print(const QString& text, bool line_end = true);
    // An empty line: a line end alone.
    void print_line() { print(QString(), true); }
    // Prints text ending at right_edge on the current line, then ends the line when asked.
    void print_flush_right(const QString& text, int right_edge, bool line_end) {
        set_current_x(right_edge - text_width(text));
        print(text, line_end);
    }

    // Starts a new page, or the first one when none is begun; the position
    // goes to the top left.
    void new_page();
    // Ends the document, which goes to the printer or file. False with
    // error_text() when the document could not be finished.
    virtual bool end_document() = 0;
    // Abandons the document: nothing of it is printed, and the next output
    // begins a new document.
    void abort();

    // Whether a step has failed, and the system's description of why.
    bool failed() const { return !error_.isEmpty(); }
    QString error_text() const { return error_; }

protected:
    virtual void draw_text(int x, int y, const QString& text) = 0;
    virtual void add_shape(const PrintedShape& shape) = 0;
    // The first page of a document, and each one after it.
    virtual void start_document() = 0;
    virtual void start_new_page() = 0;
    virtual void discard_document() = 0;
    void set_error(const QString& error) { error_ = error; }
    // Marks the document as not begun, after it was ended.
    void close_document() { document_begun_ = false; }

private:
    void begin_output();
    void add(ShapeKind kind, int x1, int y1, int x2, int y2, const QImage& picture = {});

    int x_ = 0;
    int y_ = 0;
    // Set while a line has text and no line end yet.
    bool line_open_ = false;
    bool document_begun_ = false;
    bool auto_new_page_ = true;
    QString font_name_ = QStringLiteral("Times New Roman");
    double font_size_ = 10;
    bool font_bold_ = false;
    bool font_underline_ = false;
    bool transparent_text_ = true;
    int line_width_ = 1;
    QColor line_colour_ = Qt::black;
    bool fill_solid_ = false;
    QColor fill_colour_ = Qt::black;
    QString error_;
};

// A font a painter surface prints in, with its metrics and the widths
// already measured in it. The surface makes each font once and keeps it
// while it lives, since a timetable prints the same short texts many times
// in a few fonts, going back and forth between them.
struct MeasuredPageFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool underline = false;
    QFont font;
    std::optional<QFontMetricsF> metrics;
    double ascent = 0;
    double height = 0;
    double line_spacing = 0;
    QHash<QString, int> widths;
};

// A page surface over a paged device (a QPrinter or a QPdfWriter), measuring
// text with that device's metrics. It keeps the pages and paints them when
// the document ends, so an abandoned document leaves no sheet and no file.
class PainterPageSurface : public PageSurface {
public:
    // The surface paints on device, which must outlive it; owner, when
    // given, is kept alive with the surface (the printer it was opened on).
    explicit PainterPageSurface(QPagedPaintDevice& device, std::shared_ptr<void> owner = {});
    ~PainterPageSurface() override;

    // Called when a document is about to be painted; false discards it as
    // an abandon does (the user did not name a file for it).
    void set_before_painting(std::function<bool(QPagedPaintDevice&)> before) { before_painting_ = std::move(before); }
    // Called when the painting has ended, whole or not; a message it gives
    // back fails the document (its file could not be written).
    void set_after_painting(std::function<QString(bool whole)> after) { after_painting_ = std::move(after); }

    int page_width() const override;
    int page_height() const override;
    int text_width(const QString& text) const override;
    int line_height() const override;
    PageOrientation orientation() const override;
    void set_orientation(PageOrientation orientation) override;
    bool end_document() override;

protected:
    void draw_text(int x, int y, const QString& text) override;
    void add_shape(const PrintedShape& shape) override;
    void start_document() override;
    void start_new_page() override;
    void discard_document() override;

private:
    // A text or a shape as it is painted later.
    struct Output {
        PrintedShape shape;
        QString text;
        // The text's font; none for a shape.
        const MeasuredPageFont* font = nullptr;
        bool transparent = true;
        // The text's width in twips, measured when recorded.
        int text_width = 0;
    };
    MeasuredPageFont& measured_font() const;
    double device_per_twip_x() const;
    double device_per_twip_y() const;
    // Paints an output; painted_font is the font last given to the painter.
    void paint(QPainter& painter, const Output& output, const MeasuredPageFont*& painted_font) const;

    QPagedPaintDevice& device_;
    std::shared_ptr<void> owner_;
    std::function<bool(QPagedPaintDevice&)> before_painting_;
    std::function<QString(bool whole)> after_painting_;
    bool paint_pages(std::vector<std::vector<Output>>& pages);
    std::vector<std::vector<Output>> pages_;
    // Every font printed in so far, and the current one.
    mutable std::vector<std::unique_ptr<MeasuredPageFont>> fonts_;
    mutable MeasuredPageFont* font_ = nullptr;
    // The device's resolution, read once: asking a printer for it goes
    // through its page layout each time.
    mutable int dpi_x_ = 0;
    mutable int dpi_y_ = 0;
};

// What a recording surface printed: every text and shape with its page,
// position and pen, the page count, and how the document ended. An abandon
// empties the record and counts it.
struct PrintedText {
    int page = 1;
    int x = 0;
    int y = 0;
    QString text;
    QString font_name;
    double font_size = 0;
    bool bold = false;
    bool underline = false;
    bool transparent = true;
    QColor colour = Qt::black;
};

struct PrintRecord {
    QString document_name;
    QString printer_name;
    QList<PrintedText> texts;
    QList<PrintedShape> shapes;
    int pages = 0;
    bool ended = false;
    bool aborted = false;
    int abandoned_documents = 0;

    // The texts of one page, in printing order.
    QList<PrintedText> page_texts(int page) const;
    // The shapes of one page, in drawing order.
    QList<PrintedShape> page_shapes(int page) const;
};

// A page surface for tests with fixed metrics: a page of 11,906 × 16,838
// twips (A4; the sides swap in landscape), a character 6 × the font size in
// twips wide, a line 20 × the font size in twips high. A test can make the
// n-th print or shape fail.
class RecordingPageSurface : public PageSurface {
public:
    explicit RecordingPageSurface(std::shared_ptr<PrintRecord> record = std::make_shared<PrintRecord>());

    int page_width() const override { return orientation_ == PageOrientation::landscape ? height : width; }
    int page_height() const override { return orientation_ == PageOrientation::landscape ? width : height; }
    int text_width(const QString& text) const override;
    int line_height() const override;
    PageOrientation orientation() const override { return orientation_; }
    void set_orientation(PageOrientation orientation) override { orientation_ = orientation; }
    bool end_document() override;

    const PrintRecord& record() const { return *record_; }
    std::shared_ptr<PrintRecord> shared_record() const { return record_; }

    int width = 11906;
    int height = 16838;
    // The print or shape (counted from 1) that fails with "Skrivaren svarar
    // inte."; 0 never.
    int fail_at_print = 0;

protected:
    void draw_text(int x, int y, const QString& text) override;
    void add_shape(const PrintedShape& shape) override;
    void start_document() override;
    void start_new_page() override;
    void discard_document() override;

private:
    bool fails_now();

    std::shared_ptr<PrintRecord> record_;
    PageOrientation orientation_ = PageOrientation::portrait;
    int prints_ = 0;
};
