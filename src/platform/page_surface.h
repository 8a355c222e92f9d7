#pragma once

#include "platform/text_measurer.h"

#include <QList>
#include <QString>
#include <memory>

class QPagedPaintDevice;
class QPainter;

// A document of printed pages, measured and placed in twips as the printouts
// lay themselves out. It keeps a current position and font: printing a text
// draws it with its top-left corner at the position and moves x past it;
// with a line end, y moves down one line of the font and x goes back to 0.
// A line that would pass the bottom of the page starts a new page first,
// without headings. It measures text in its current font as a TextMeasurer.
class PageSurface : public TextMeasurer {
public:
    // The printable page's height in twips (its width is the measurer's).
    virtual int page_height() const = 0;

    int current_x() const { return x_; }
    int current_y() const { return y_; }
    void set_current_x(int x) { x_ = x; }
    void set_current_y(int y) { y_ = y; }

    QString font_name() const { return font_name_; }
    double font_size() const { return font_size_; }
    bool font_bold() const { return font_bold_; }
    void set_font_name(const QString& name) { font_name_ = name; }
    void set_font_size(double points) { font_size_ = points; }
    void set_font_bold(bool bold) { font_bold_ = bold; }

    // Prints text at the current position, then ends the line when asked.
    void print(const QString& text, bool line_end = true);
    // An empty line: a line end alone.
    void print_line() { print(QString(), true); }

    // Starts a new page; the position goes to the top left.
    void new_page();
    // Ends the document, which goes to the printer or file. False with
    // error_text() when the document could not be finished.
    virtual bool end_document() = 0;
    // Abandons the document: nothing more is printed.
    virtual void abort() = 0;

    // Whether a step has failed, and the system's description of why.
    bool failed() const { return !error_.isEmpty(); }
    QString error_text() const { return error_; }

protected:
    virtual void draw_text(int x, int y, const QString& text) = 0;
    virtual void start_new_page() = 0;
    void set_error(const QString& error) { error_ = error; }

private:
    int x_ = 0;
    int y_ = 0;
    // Set while a line has text and no line end yet.
    bool line_open_ = false;
    QString font_name_ = QStringLiteral("Times New Roman");
    double font_size_ = 10;
    bool font_bold_ = false;
    QString error_;
};

// A page surface on a QPainter over a paged device (a QPrinter or a
// QPdfWriter), measuring text with that device's metrics.
class PainterPageSurface : public PageSurface {
public:
    // The surface paints on device, which must outlive it; owner, when
    // given, is kept alive with the surface (the printer it was opened on).
    explicit PainterPageSurface(QPagedPaintDevice& device, std::shared_ptr<void> owner = {});
    ~PainterPageSurface() override;

    int page_width() const override;
    int page_height() const override;
    int text_width(const QString& text) const override;
    int line_height() const override;
    bool end_document() override;
    void abort() override;

protected:
    void draw_text(int x, int y, const QString& text) override;
    void start_new_page() override;

private:
    void apply_font() const;
    double device_per_twip_x() const;
    double device_per_twip_y() const;

    QPagedPaintDevice& device_;
    std::shared_ptr<void> owner_;
    std::unique_ptr<QPainter> painter_;
    bool ended_ = false;
};

// What a recording surface printed: every text with its page, position and
// font, the page count, and how the document ended.
struct PrintedText {
    int page = 1;
    int x = 0;
    int y = 0;
    QString text;
    QString font_name;
    double font_size = 0;
    bool bold = false;
};

struct PrintRecord {
    QString document_name;
    QString printer_name;
    QList<PrintedText> texts;
    int pages = 1;
    bool ended = false;
    bool aborted = false;

    // The texts of one page, in printing order.
    QList<PrintedText> page_texts(int page) const;
};

// A page surface for tests with fixed metrics: a page of 11,906 × 16,838
// twips (A4), a character 6 × the font size in twips wide, a line 20 × the
// font size in twips high. A test can make the n-th print fail.
class RecordingPageSurface : public PageSurface {
public:
    explicit RecordingPageSurface(std::shared_ptr<PrintRecord> record = std::make_shared<PrintRecord>());

    int page_width() const override { return width; }
    int page_height() const override { return height; }
    int text_width(const QString& text) const override;
    int line_height() const override;
    bool end_document() override;
    void abort() override;

    const PrintRecord& record() const { return *record_; }
    std::shared_ptr<PrintRecord> shared_record() const { return record_; }

    int width = 11906;
    int height = 16838;
    // The print (counted from 1) that fails with "Skrivaren svarar inte."; 0 never.
    int fail_at_print = 0;

protected:
    void draw_text(int x, int y, const QString& text) override;
    void start_new_page() override;

private:
    std::shared_ptr<PrintRecord> record_;
    int prints_ = 0;
};
