/*
 * Lays out printed output in twips. PageSurface tracks the pen position, the open line and page
 * breaks, and passes each text and shape to hooks of a derived surface. PainterPageSurface keeps
 * every page's outputs in memory and measures fonts on the device. It paints the pages only in
 * end_document(), after before_painting_ has had the chance to prepare the device or decline.
 * RecordingPageSurface instead stores what was printed in a PrintRecord, measures with fixed
 * factors and can fail at a chosen print. The first print, shape or new page starts the document.
 */
#include "platform/page_surface.h"

#include <QFontMetricsF>
#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

// Example: at 600 dpi one twip is 600 / 1440 ≈ 0.417 device pixels.
constexpr double twips_per_inch = 1440.0;

}  // namespace

void PageSurface::begin_output() {
    if (document_begun_) return;
    document_begun_ = true;
    start_document();
}

void PageSurface::print(const QString& text, bool line_end) {
    if (failed()) return;
    begin_output();
    // A line that would pass the bottom goes to the next page, at the same
    // left position.
    if (auto_new_page_ && !line_open_ && y_ > 0 && y_ + line_height() > page_height()) {
        const int x = x_;
        new_page();
        if (failed()) return;
        x_ = x;
    }
    if (!text.isEmpty()) {
        draw_text(x_, y_, text);
        if (failed()) return;
        // Without line_end, x_ is left after the text, so the next print continues the same line.
        x_ += text_width(text);
    }
    line_open_ = !line_end;
    if (line_end) {
        y_ += line_height();
        x_ = 0;
    }
}

void PageSurface::new_page() {
    if (failed()) return;
    // A new page before any output only starts the document, so no empty first page is made.
    if (document_begun_)
        start_new_page();
    else
        begin_output();
    x_ = 0;
    y_ = 0;
    line_open_ = false;
}

// Each shape takes a copy of the current line and fill settings, so later changes to them leave
// shapes already added as they were.
void PageSurface::add(ShapeKind kind, int x1, int y1, int x2, int y2, const QImage& picture) {
    if (failed()) return;
    begin_output();
    PrintedShape shape;
    shape.kind = kind;
    shape.x1 = x1;
    shape.y1 = y1;
    shape.x2 = x2;
    shape.y2 = y2;
    shape.line_width = line_width_;
    shape.line_colour = line_colour_;
    shape.fill_solid = fill_solid_;
    shape.fill_colour = fill_colour_;
    shape.picture = picture;
    add_shape(shape);
}

void PageSurface::draw_line(int x1, int y1, int x2, int y2) { add(ShapeKind::line, x1, y1, x2, y2); }

void PageSurface::draw_rectangle(int x1, int y1, int x2, int y2) { add(ShapeKind::rectangle, x1, y1, x2, y2); }

void PageSurface::fill_rectangle(int x1, int y1, int x2, int y2, const QColor& colour) {
    // The fill colour is swapped only for this shape and then restored, so the surface's fill
    // setting is left unchanged.
    const QColor fill = fill_colour_;
    fill_colour_ = colour;
    add(ShapeKind::filled_rectangle, x1, y1, x2, y2);
    fill_colour_ = fill;
}

void PageSurface::draw_picture(const QImage& picture, int x, int y, int width, int height) {
    add(ShapeKind::picture, x, y, x + width, y + height, picture);
}

void PageSurface::abort() {
    // Everything so far is dropped, and the surface returns to its state before output: the next
    // print starts a new document.
    discard_document();
    document_begun_ = false;
    x_ = 0;
    y_ = 0;
    line_open_ = false;
}

PainterPageSurface::PainterPageSurface(QPagedPaintDevice& device, std::shared_ptr<void> owner)
    : device_(device), owner_(std::move(owner)) {}

PainterPageSurface::~PainterPageSurface() = default;

double PainterPageSurface::device_per_twip_x() const {
    // The DPI is cached in a member the const method can write (0 meaning not yet read), since
    // every measurement asks for it.
    if (dpi_x_ == 0) dpi_x_ = device_.logicalDpiX();
    return dpi_x_ / twips_per_inch;
}

double PainterPageSurface::device_per_twip_y() const {
    if (dpi_y_ == 0) dpi_y_ = device_.logicalDpiY();
    return dpi_y_ / twips_per_inch;
}

int PainterPageSurface::page_width() const {
    // Example: a device 4960 pixels wide at 600 dpi is 4960 / (600/1440) = 11904 twips.
    return static_cast<int>(std::nearbyint(device_.width() / device_per_twip_x()));
}

int PainterPageSurface::page_height() const {
    return static_cast<int>(std::nearbyint(device_.height() / device_per_twip_y()));
}

PageOrientation PainterPageSurface::orientation() const {
    return device_.pageLayout().orientation() == QPageLayout::Landscape ? PageOrientation::landscape
                                                                       : PageOrientation::portrait;
}

void PainterPageSurface::set_orientation(PageOrientation orientation) {
    // The orientation is fixed once the document has begun.
    if (document_begun()) return;
    device_.setPageOrientation(orientation == PageOrientation::landscape ? QPageLayout::Landscape
                                                                         : QPageLayout::Portrait);
}

// The measurement for the current font settings is looked up first as the last one used, then
// among earlier ones, and only otherwise measured anew. Each lives in its own unique_ptr, so font_
// and the font pointers in outputs stay valid as fonts_ grows.
MeasuredPageFont& PainterPageSurface::measured_font() const {
    const auto current = [this](const MeasuredPageFont& font) {
        return font.size == font_size() && font.bold == font_bold() && font.underline == font_underline() &&
               font.name == font_name();
    };
    if (font_ && current(*font_)) return *font_;
    for (const std::unique_ptr<MeasuredPageFont>& font : fonts_)
        if (current(*font)) return *(font_ = font.get());
    MeasuredPageFont& measured = *fonts_.emplace_back(std::make_unique<MeasuredPageFont>());
    font_ = &measured;
    measured.name = font_name();
    measured.size = font_size();
    measured.bold = font_bold();
    measured.underline = font_underline();
    measured.font = QFont(measured.name);
    measured.font.setPointSizeF(measured.size);
    measured.font.setBold(measured.bold);
    measured.font.setUnderline(measured.underline);
    // The metrics are taken on the device, so ascent, height and advances are in device pixels.
    const QFontMetricsF& metrics = measured.metrics.emplace(measured.font, &device_);
    measured.ascent = metrics.ascent();
    measured.height = metrics.height();
    measured.line_spacing = metrics.lineSpacing();
    return measured;
}

int PainterPageSurface::text_width(const QString& text) const {
    MeasuredPageFont& measured = measured_font();
    const auto known = measured.widths.constFind(text);
    if (known != measured.widths.cend()) return *known;
    // Widths are cached per font and text, and rounded up to whole twips so that x_ after a text
    // is never short of its end. Example: 100 px at 600 dpi is 100 / 0.4167 = 240 twips.
    const int width = static_cast<int>(std::ceil(measured.metrics->horizontalAdvance(text) / device_per_twip_x()));
    measured.widths.insert(text, width);
    return width;
}

int PainterPageSurface::line_height() const {
    return static_cast<int>(std::ceil(measured_font().line_spacing / device_per_twip_y()));
}

void PainterPageSurface::draw_text(int x, int y, const QString& text) {
    // This needs the page list that start_document() made, which print() ensures through
    // begin_output(). The font pointer marks the output as text for paint().
    Output& output = pages_.back().emplace_back();
    output.text_width = text_width(text);
    output.shape.x1 = x;
    output.shape.y1 = y;
    output.shape.line_colour = line_colour();
    output.text = text;
    output.font = &measured_font();
    output.transparent = transparent_text();
}

void PainterPageSurface::add_shape(const PrintedShape& shape) { pages_.back().emplace_back().shape = shape; }

void PainterPageSurface::start_document() { pages_.assign(1, {}); }

// The pages of a printout are much alike: a page takes room at once for as
// much as the page before it holds.
void PainterPageSurface::start_new_page() {
    const std::size_t previous = pages_.back().size();
    // A new empty page takes room for as many outputs as the page before it.
    pages_.emplace_back().reserve(previous);
}

void PainterPageSurface::discard_document() { pages_.clear(); }

void PainterPageSurface::paint(QPainter& painter, const Output& output,
                               const MeasuredPageFont*& painted_font) const {
    // painted_font tracks the font this pass last set, so a run of texts in one font skips
    // comparing QFont objects.
    const double sx = device_per_twip_x();
    const double sy = device_per_twip_y();
    const PrintedShape& shape = output.shape;
    if (const MeasuredPageFont* font = output.font) {
        if (font != painted_font) {
            if (painter.font() != font->font) painter.setFont(font->font);
            painted_font = font;
        }
        if (painter.pen().color() != shape.line_colour) painter.setPen(shape.line_colour);
        // Positions are the text's top-left corner, so the baseline lies one ascent below.
        const QPointF at(shape.x1 * sx, shape.y1 * sy + font->ascent);
        // Unless transparent, a white box the width of the text and the height of the font is
        // filled first, covering what lies beneath.
        if (!output.transparent)
            painter.fillRect(QRectF(shape.x1 * sx, shape.y1 * sy, output.text_width * sx, font->height), Qt::white);
        painter.drawText(at, output.text);
        return;
    }
    const QRectF box(QPointF(std::min(shape.x1, shape.x2) * sx, std::min(shape.y1, shape.y2) * sy),
                     QPointF(std::max(shape.x1, shape.x2) * sx, std::max(shape.y1, shape.y2) * sy));
    // Pen and brush change only when they differ: each change costs the
    // device a new drawing state.
    const auto use_pen = [&] {
        // A line width of 0 or less is drawn one device unit wide.
        const double width = std::max(1, shape.line_width);
        if (painter.pen().color() != shape.line_colour || painter.pen().widthF() != width) {
            QPen pen(shape.line_colour);
            pen.setWidthF(width);
            painter.setPen(pen);
        }
    };
    switch (shape.kind) {
    case ShapeKind::line:
        use_pen();
        painter.drawLine(QPointF(shape.x1 * sx, shape.y1 * sy), QPointF(shape.x2 * sx, shape.y2 * sy));
        break;
    case ShapeKind::rectangle: {
        use_pen();
        const QBrush brush = shape.fill_solid ? QBrush(shape.fill_colour) : QBrush(Qt::NoBrush);
        if (painter.brush() != brush) painter.setBrush(brush);
        painter.drawRect(box);
        break;
    }
    case ShapeKind::filled_rectangle:
        painter.fillRect(box, shape.fill_colour);
        break;
    case ShapeKind::picture:
        painter.drawImage(box, shape.picture);
        break;
    }
}

bool PainterPageSurface::end_document() {
    if (failed()) return false;
    if (!document_begun()) return true;
    // pages_ is moved out and cleared before close_document(), so the surface can take a new
    // document while these pages are painted. A before_painting_ that returns false ends with true
    // and nothing painted.
    std::vector<std::vector<Output>> pages = std::move(pages_);
    pages_.clear();
    close_document();
    if (before_painting_ && !before_painting_(device_)) return true;
    const bool whole = paint_pages(pages);
    if (after_painting_) {
        const QString error = after_painting_(whole);
        // An error from after_painting_ counts only when painting succeeded, so an error set by
        // paint_pages() is not overwritten.
        if (whole && !error.isEmpty()) {
            set_error(error);
            return false;
        }
    }
    return whole;
}

bool PainterPageSurface::paint_pages(std::vector<std::vector<Output>>& pages) {
    QPainter painter;
    if (!painter.begin(&device_)) {
        set_error(QStringLiteral("Utskriften kunde inte påbörjas."));
        return false;
    }
    const MeasuredPageFont* painted_font = nullptr;
    for (std::size_t page = 0; page < pages.size(); ++page) {
        // The device begins on its first page, so newPage() is called only between pages.
        if (page > 0 && !device_.newPage()) {
            painter.end();
            set_error(QStringLiteral("En ny sida kunde inte påbörjas."));
            return false;
        }
        // A new page may begin with the device's own font.
        painted_font = nullptr;
        for (const Output& output : pages[page]) paint(painter, output, painted_font);
    }
    if (!painter.end()) {
        set_error(QStringLiteral("Utskriften kunde inte avslutas."));
        return false;
    }
    return true;
}

// Pages are numbered from 1, as start_document() sets pages to 1 and each new page adds one.
QList<PrintedText> PrintRecord::page_texts(int page) const {
    QList<PrintedText> on_page;
    for (const PrintedText& printed : texts)
        if (printed.page == page) on_page.append(printed);
    return on_page;
}

QList<PrintedShape> PrintRecord::page_shapes(int page) const {
    QList<PrintedShape> on_page;
    for (const PrintedShape& shape : shapes)
        if (shape.page == page) on_page.append(shape);
    return on_page;
}

RecordingPageSurface::RecordingPageSurface(std::shared_ptr<PrintRecord> record) : record_(std::move(record)) {}

int RecordingPageSurface::text_width(const QString& text) const {
    // Fixed measures: 6 twips per character per point of width and 20 twips per point of line
    // height. Example: 5 characters at 10 pt are 300 wide, and a line is 200 high.
    return static_cast<int>(std::nearbyint(text.size() * 6 * font_size()));
}

int RecordingPageSurface::line_height() const { return static_cast<int>(std::nearbyint(20 * font_size())); }

bool RecordingPageSurface::fails_now() {
    // prints_ counts every text and shape. The one whose count equals fail_at_print sets an error
    // and records nothing.
    if (++prints_ != fail_at_print) return false;
    set_error(QStringLiteral("Skrivaren svarar inte."));
    return true;
}

void RecordingPageSurface::draw_text(int x, int y, const QString& text) {
    if (fails_now()) return;
    // record_->pages is the number of the page being written.
    record_->texts.append({record_->pages, x, y, text, font_name(), font_size(), font_bold(), font_underline(),
                           transparent_text(), line_colour()});
}

void RecordingPageSurface::add_shape(const PrintedShape& shape) {
    if (fails_now()) return;
    record_->shapes.append(shape);
    // The shape passed in carries no page, so the current page is set on its copy.
    record_->shapes.back().page = record_->pages;
}

void RecordingPageSurface::start_document() {
    record_->pages = 1;
    record_->ended = false;
}

void RecordingPageSurface::start_new_page() { ++record_->pages; }

void RecordingPageSurface::discard_document() {
    record_->texts.clear();
    record_->shapes.clear();
    record_->pages = 0;
    // aborted and abandoned_documents stay after the texts and shapes are cleared, so a discarded
    // document can still be seen afterwards.
    record_->aborted = true;
    ++record_->abandoned_documents;
}

bool RecordingPageSurface::end_document() {
    // ended is true only when no error was set during the document.
    record_->ended = !failed();
    close_document();
    return !failed();
}
