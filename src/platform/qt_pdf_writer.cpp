/*
 * Draws PDF documents with QPainter on a QPdfWriter over an AtomicFile, at 254 units per inch, so
 * that page units are tenths of a millimetre. Drawing calls come either from the PdfWriter base
 * directly or from a laid-out PdfDrawing replayed through play. write_unplaced uses the file that
 * the drawing brought and clears placing_, so the finished file is handed back instead of put in
 * place. Text is drawn in the fonts of the same PdfTextMetrics that measures it, so widths and
 * wraps agree.
 */
#include "platform/qt_pdf_writer.h"

#include "platform/atomic_file.h"

#include <QAbstractTextDocumentLayout>
#include <QPageLayout>
#include <QPainter>
#include <QTextDocument>
#include <cmath>

namespace {

// Zero margins make page coordinates start at the paper's top left corner.
QPageLayout a4_layout(int orientation) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// Style 0, and any value not listed, gives a solid line.
Qt::PenStyle pen_style(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

}  // namespace

// Converts a colour value with red in the lowest byte through pdf_colour.
QColor pdf_qcolor(int value) {
    const PdfColour c = pdf_colour(value);
    return QColor(c.red, c.green, c.blue);
}

QtPdfWriter::QtPdfWriter() = default;

// Abandoning here gives up a document still open when the writer is destroyed.
QtPdfWriter::~QtPdfWriter() { abandon_document(); }

int QtPdfWriter::text_width(const QString& text) const { return metrics_.text_width(current_font(), text); }

int QtPdfWriter::line_height() const { return metrics_.line_height(current_font()); }

void QtPdfWriter::open_document() {
    // A file opened ahead by write_unplaced is used as it is. Otherwise one is opened for the file
    // name, and a failed open fails with the file's own message.
    if (opened_) {
        file_ = std::move(opened_);
    } else {
        file_ = std::make_unique<AtomicFile>(file_name());
        if (!file_->open()) {
            fail(file_->error());
            file_.reset();
            return;
        }
    }
    // Resolution and layout are set before the painter begins, so that its coordinates are page
    // units from the first page.
    device_ = std::make_unique<QPdfWriter>(file_->device());
    device_->setResolution(pdf_units_per_inch);
    device_->setCreator(QStringLiteral("Planora"));
    device_->setTitle(title());
    // Records the orientation the device holds, so apply_layout changes the layout only when a
    // later page needs another one.
    layout_orientation_ = orientation();
    device_->setPageLayout(a4_layout(layout_orientation_));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        fail(QStringLiteral("Kan inte börja skriva pdf-filen %1.").arg(file_name()));
        // Closing without keeping releases the file. The base leaves open_ false because failed()
        // is now true.
        close_document(false);
    }
}

void QtPdfWriter::apply_layout() {
    if (layout_orientation_ == orientation()) return;
    layout_orientation_ = orientation();
    device_->setPageLayout(a4_layout(layout_orientation_));
}

void QtPdfWriter::start_page() {
    apply_layout();
    // apply_layout runs before newPage, so the orientation in force applies to the page being
    // added.
    if (!device_->newPage()) fail(QStringLiteral("Kan inte lägga till en sida i pdf-filen %1.").arg(file_name()));
}

std::unique_ptr<AtomicFile> QtPdfWriter::finish_file(bool keep) {
    // The painter ends and the device goes before the file is moved out, since both write into the
    // file's device.
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    device_.reset();
    std::unique_ptr<AtomicFile> file = std::move(file_);
    // A dropped document, or one whose file never opened, yields no file.
    if (!file || !keep) return nullptr;
    // The writer reports no failure of its device; the file itself knows of
    // every failed write.
    if (!file->finish()) {
        fail(file->error());
        return nullptr;
    }
    return file;
}

void QtPdfWriter::close_document(bool keep) {
    std::unique_ptr<AtomicFile> file = finish_file(keep);
    if (!file) return;
    // With placing_ false, as in write_unplaced, the finished file waits in unplaced_ for the
    // caller. Otherwise it is put in place at once, and a failure there fails the document.
    if (!placing_)
        unplaced_ = std::move(file);
    else if (!file->put_in_place())
        fail(file->error());
}

double QtPdfWriter::draw_text(double left, double top, double width, double height_limit, bool centred,
                              const QString& text) {
    const QFont& font = metrics_.font(current_font());
    if (painter_->font() != font) painter_->setFont(font);
    painter_->setPen(pdf_qcolor(text_colour()));
    const int flags = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
    const QString lines = with_line_feeds(text);
    QRectF used;
    // The height used never exceeds the limit, matching the way box_height caps it when measuring.
    if (height_limit > 0) {
        painter_->drawText(QRectF(left, top, width, height_limit), flags, lines, &used);
        return std::min(used.height(), height_limit);
    }
    // One layout: a box as tall as any text draws it where its own bounding
    // box would, and reports that box's height.
    painter_->drawText(QRectF(left, top, width, pdf_unlimited_height), flags, lines, &used);
    return used.height();
}

void QtPdfWriter::apply_pen(const QColor& colour) {
    QPen line(colour);
    line.setStyle(pen_style(pen().style));
    line.setWidthF(pen().width);
    painter_->setPen(line);
}

void QtPdfWriter::draw_rectangle(double left, double top, double right, double bottom, bool filled) {
    // Rectangles and lines are always outlined in black; only the fill takes a colour.
    apply_pen(Qt::black);
    painter_->setBrush(filled ? QBrush(pdf_qcolor(fill_colour())) : QBrush(Qt::NoBrush));
    painter_->drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    // The brush is reset so that no fill carries over to later painting.
    painter_->setBrush(Qt::NoBrush);
}

void QtPdfWriter::draw_line(double x1, double y1, double x2, double y2) {
    apply_pen(Qt::black);
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPdfWriter::paint_picture(double left, double top, double right, double bottom, const QImage& image) {
    const QSizeF box(right - left, bottom - top);
    // Example: a 400 by 300 image in a 200 by 200 box is drawn 200 by 150 from the box's top left
    // corner, not centred in the box.
    const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
    painter_->drawImage(QRectF(QPointF(left, top), size), image);
}

void QtPdfWriter::draw_picture(double left, double top, double right, double bottom, const QString& file) {
    QImage image;
    QString error;
    // The picture is read as it is drawn; a read failure fails the document with the reader's
    // message.
    if (!read_pdf_picture(file, image, error)) {
        fail(error);
        return;
    }
    paint_picture(left, top, right, bottom, image);
}

void QtPdfWriter::draw_link(double x, double y, const QString& text, const QString& target) {
    QTextDocument document;
    // The layout measures on the PDF device, so the link text is sized like other text at this
    // resolution.
    document.documentLayout()->setPaintDevice(device_.get());
    document.setDocumentMargin(0);
    document.setDefaultFont(metrics_.font(current_font()));
    // Target and text are HTML-escaped, so quotes or angle brackets in them stay inside the
    // anchor. The underline follows the current font.
    document.setHtml(QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:%3\">%4</a>")
                         .arg(target.toHtmlEscaped(), pdf_qcolor(text_colour()).name(),
                              underline() ? QStringLiteral("underline") : QStringLiteral("none"),
                              text.toHtmlEscaped()));
    // save and restore keep the translation from moving later drawing.
    painter_->save();
    painter_->translate(x, y);
    document.drawContents(painter_.get());
    painter_->restore();
}

// Replays one recorded step: it sets the base writer's state from the step, then calls the same
// drawing methods that a direct call uses.
void QtPdfWriter::play(const PdfDrawingStep& step) {
    using Kind = PdfDrawingStep::Kind;
    // A new page goes through new_page, so it fails when no document is open, just as a direct
    // call would.
    if (step.kind == Kind::new_page) {
        set_orientation(step.orientation);
        new_page();
        return;
    }
    if (!drawing()) return;
    switch (step.kind) {
    case Kind::text:
    case Kind::link:
        set_font_name(step.font.name);
        set_font_size(step.font.size);
        set_bold(step.font.bold);
        set_underline(step.font.underline);
        set_text_colour(step.colour);
        if (step.kind == Kind::text)
            draw_text(step.x1, step.y1, step.x2, step.y2, step.centred, step.text);
        else
            draw_link(step.x1, step.y1, step.text, step.target);
        break;
    case Kind::rectangle:
    case Kind::line:
        set_line_style(step.line_style);
        set_line_width(step.line_width);
        if (step.kind == Kind::line) {
            draw_line(step.x1, step.y1, step.x2, step.y2);
        } else {
            set_fill_colour(step.colour);
            draw_rectangle(step.x1, step.y1, step.x2, step.y2, step.filled);
        }
        break;
    case Kind::picture:
        // The picture was read when the step was recorded, so no file is read during replay.
        paint_picture(step.x1, step.y1, step.x2, step.y2, step.picture);
        break;
    case Kind::new_page:
        break;
    }
}

// Writes a laid-out document into the file opened for it. It returns that file finished but not in
// place, or null when writing failed or stop was set.
std::unique_ptr<AtomicFile> QtPdfWriter::write_unplaced(PdfDrawing& drawing, const std::atomic<bool>& stop) {
    opened_ = std::move(drawing.file);
    set_file_name(drawing.file_name);
    set_title(drawing.title);
    set_orientation(drawing.orientation);
    // Because opened_ is set, open_document uses the drawing's own file instead of opening a new
    // one.
    begin_document();
    for (const PdfDrawingStep& step : drawing.steps) {
        // After a failure the loop ends; end_document then closes without keeping, so null is
        // returned and error_text tells the cause.
        if (failed()) break;
        // stop is checked before each step, so a request to drop ends the writing within one step
        // and gives the document up.
        if (stop.load(std::memory_order_relaxed)) {
            abandon_document();
            return nullptr;
        }
        play(step);
    }
    // placing_ is cleared only around end_document, so close_document keeps the file in unplaced_
    // instead of putting it in place.
    placing_ = false;
    end_document();
    placing_ = true;
    return std::move(unplaced_);
}
