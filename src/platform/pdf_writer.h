#pragma once

#include "platform/text_measurer.h"

#include <QString>

// The writer of every PDF file the exports make. One document is open at a
// time. Lengths are page units of a tenth of a millimetre, x to the right and
// y downwards from the top left corner of an A4 page. The writer keeps the
// current font, colours, line settings and vertical position; the subclass
// draws.
//
// A failing operation leaves failed() true with error_text(), the system's
// description, and every later drawing operation does nothing until the next
// document begins; the caller reports the error by the stage it was in.
class PdfWriter : public TextMeasurer {
public:
    virtual ~PdfWriter() = default;

    // Document. A new file name drops the title set for the one before.
    void set_file_name(const QString& path) {
        file_name_ = path;
        title_.clear();
    }
    QString file_name() const { return file_name_; }
    // The title the next document carries, set after its file name: the
    // name a user knows it by. Without one, the base of the file's name.
    void set_title(const QString& title) { title_ = title; }
    QString title() const;
    // Opens a document for the file name (ending one still open first).
    void begin_document();
    void new_page();
    // Puts the document in place under its file name; nothing when none is open.
    void end_document();
    // Gives the open document up, and every ended one not yet put in place:
    // no file is left of them, and an earlier file of each name stays.
    void abandon_document();
    bool document_open() const { return open_; }
    // The documents put in place whole since the writer was made.
    virtual int documents_written() const { return documents_written_; }
    // Whether ended documents are still being written; an export waits while
    // they are. A writer that writes them later may wait a moment for them
    // first, and fails when one of them failed.
    virtual bool busy() { return false; }
    // Waits until every ended document is in place or one of them failed:
    // the failure of the first that failed, in the order they ended; empty
    // when none did. A writer that writes a document when it ends has
    // reported its failure there.
    virtual QString wait_for_ended_documents() { return {}; }

    // Page: the paper, which is always "A4" (the one the exports name), the
    // orientation (0 portrait, 1 landscape; a change takes effect on the next
    // page), and the page size, which follows it.
    void set_paper(const QString& name) { (void)name; }
    int orientation() const { return orientation_; }
    void set_orientation(int orientation) { orientation_ = orientation == 1 ? 1 : 0; }
    int page_width() const override;
    int page_height() const;

    // Font and colours. Colours are values with red in the lowest byte.
    void set_font_name(const QString& name) { font_name_ = name; }
    void set_font_size(double points) { font_size_ = points; }
    void set_bold(bool bold) { bold_ = bold; }
    void set_underline(bool underline) { underline_ = underline; }
    void set_text_colour(int colour) { text_colour_ = colour; }
    QString font_name() const { return font_name_; }
    double font_size() const { return font_size_; }
    bool bold() const { return bold_; }
    bool underline() const { return underline_; }
    int text_colour() const { return text_colour_; }

    // As a TextMeasurer: the width of a text and the height of a line in the
    // current font, rounded up to whole units.

    // The vertical position where a text box with top 0 starts.
    double current_y() const { return current_y_; }
    void set_current_y(double y) { current_y_ = y; }

    // Text in a box, left-aligned (alignment 0) or centred (2) and wrapped at
    // the box's width. A top of 0 is the current position; a bottom of 0
    // sets no lower limit. The current position goes below the text. The
    // sixth value is kept for the callers' sake and has no effect.
    void text_box(double left, double top, double right, double bottom, int alignment, int option,
                  const QString& text);

    // Rectangles: fill style 0 filled with the fill colour, 1 outline only;
    // line style 0 solid, 1 dashed, 2 dotted; line width in page units.
    void set_fill_colour(int colour) { fill_colour_ = colour; }
    void set_fill_style(int style) { fill_style_ = style; }
    void set_line_style(int style) { line_style_ = style; }
    void set_line_width(double width) { line_width_ = width; }
    double line_width() const { return line_width_; }
    void rectangle(double left, double top, double right, double bottom);

    // Lines: a move to the start, then a line from the current point.
    void move_to(double x, double y);
    void line_to(double x, double y);

    // A JPG or BMP picture fitted into the box with its proportions kept.
    // Any other kind of file, or a missing one, fails.
    void set_picture_option(bool on) { picture_option_ = on; }
    bool picture_option() const { return picture_option_; }
    void picture(double left, double top, double right, double bottom, const QString& file);

    // A link: the text shown at x, y (its top left) in the current font and
    // text colour, pointing to target ("mailto:..." or a web address).
    void hyperlink(double x, double y, const QString& text, const QString& target);

    bool failed() const { return !error_.isEmpty(); }
    QString error_text() const { return error_; }

protected:
    struct Pen {
        int style = 0;
        double width = 0;
    };

    // The drawing, called only while a document is open and nothing failed.
    // A step that fails calls fail(). draw_text returns the height it used.
    virtual void open_document() = 0;
    virtual void start_page() = 0;
    virtual void close_document(bool keep) = 0;
    virtual double draw_text(double left, double top, double width, double height_limit, bool centred,
                             const QString& text) = 0;
    virtual void draw_rectangle(double left, double top, double right, double bottom, bool filled) = 0;
    virtual void draw_line(double x1, double y1, double x2, double y2) = 0;
    virtual void draw_picture(double left, double top, double right, double bottom, const QString& file) = 0;
    virtual void draw_link(double x, double y, const QString& text, const QString& target) = 0;
    // Drops the ended documents not yet put in place.
    virtual void drop_unfinished_documents() {}

    void fail(const QString& description);
    int fill_colour() const { return fill_colour_; }
    Pen pen() const { return {line_style_, line_width_}; }
    // Where drawing may go on: a document is open and nothing has failed.
    bool drawing();

private:
    QString file_name_;
    QString title_;
    bool open_ = false;
    int documents_written_ = 0;
    int orientation_ = 0;
    QString font_name_ = QStringLiteral("Arial");
    double font_size_ = 10;
    bool bold_ = false;
    bool underline_ = false;
    int text_colour_ = 0;
    double current_y_ = 0;
    int fill_colour_ = 0xFFFFFF;
    int fill_style_ = 0;
    int line_style_ = 0;
    double line_width_ = 0;
    double x_ = 0;
    double y_ = 0;
    bool picture_option_ = false;
    QString error_;
};

// A colour value with red in the lowest byte, as red, green and blue.
struct PdfColour {
    int red;
    int green;
    int blue;
};
PdfColour pdf_colour(int value);
