#include "platform/qt_pdf_writer.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPageLayout>
#include <QPainter>
#include "platform/atomic_file.h"
#include <QTextDocument>
#include <cmath>
#include <QAbstractTextDocumentLayout>

namespace {

constexpr int units_per_inch = 254;
// Far below any page.
constexpr double unlimited_height = 1e6;

QPageLayout a4_layout(int orientation) {
    return QPageLayout(QPageSize(QPageSize::A4),
                       orientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF(0, 0, 0, 0));
}

// The callers break lines with CR LF.
QString with_line_feeds(QString text) {
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

Qt::PenStyle pen_style(int style) {
    switch (style) {
    case 1: return Qt::DashLine;
    case 2: return Qt::DotLine;
    case 3: return Qt::DashDotLine;
    case 4: return Qt::DashDotDotLine;
    default: return Qt::SolidLine;
    }
}

// Why a picture could not be read, in Swedish.
QString image_read_cause(QImageReader::ImageReaderError error) {
    switch (error) {
    case QImageReader::FileNotFoundError: return QStringLiteral("Filen finns inte.");
    case QImageReader::DeviceError: return QStringLiteral("Filen kan inte läsas.");
    case QImageReader::UnsupportedFormatError: return QStringLiteral("Bildformatet kan inte läsas.");
    case QImageReader::InvalidDataError: return QStringLiteral("Bilden är skadad.");
    default: return QStringLiteral("Okänt fel.");
    }
}

}  // namespace

QColor pdf_qcolor(int value) {
    const PdfColour c = pdf_colour(value);
    return QColor(c.red, c.green, c.blue);
}

QtPdfWriter::QtPdfWriter() { measure_device_.setResolution(units_per_inch); }

QtPdfWriter::~QtPdfWriter() { abandon_document(); }

const QFont& QtPdfWriter::current_font() const {
    const FontKey key{font_name(), font_size(), bold(), underline()};
    if (metrics_ && key == font_key_) return font_;
    font_key_ = key;
    font_ = QFont(key.name);
    font_.setPointSizeF(key.size);
    font_.setBold(key.bold);
    font_.setUnderline(key.underline);
    // Unhinted, so that measuring and drawing agree at every size.
    font_.setHintingPreference(QFont::PreferNoHinting);
    metrics_ = std::make_unique<QFontMetricsF>(font_, &measure_device_);
    return font_;
}

const QFontMetricsF& QtPdfWriter::metrics() const {
    current_font();
    return *metrics_;
}

int QtPdfWriter::text_width(const QString& text) const {
    return static_cast<int>(std::ceil(metrics().horizontalAdvance(text)));
}

int QtPdfWriter::line_height() const { return static_cast<int>(std::ceil(metrics().height())); }

void QtPdfWriter::open_document() {
    file_ = std::make_unique<AtomicFile>(file_name());
    if (!file_->open()) {
        fail(file_->error());
        file_.reset();
        return;
    }
    device_ = std::make_unique<QPdfWriter>(file_->device());
    device_->setResolution(units_per_inch);
    device_->setCreator(QStringLiteral("Planora"));
    device_->setTitle(title());
    layout_orientation_ = orientation();
    device_->setPageLayout(a4_layout(layout_orientation_));
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(device_.get())) {
        fail(QStringLiteral("Kan inte börja skriva pdf-filen %1.").arg(file_name()));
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
    if (!device_->newPage()) fail(QStringLiteral("Kan inte lägga till en sida i pdf-filen %1.").arg(file_name()));
}

void QtPdfWriter::close_document(bool keep) {
    if (painter_ && painter_->isActive()) painter_->end();
    painter_.reset();
    device_.reset();
    if (!file_) return;
    // The writer reports no failure of its device; the file itself knows of
    // every failed write.
    if (keep && !file_->commit()) fail(file_->error());
    file_.reset();
}

double QtPdfWriter::draw_text(double left, double top, double width, double height_limit, bool centred,
                              const QString& text) {
    if (painter_->font() != current_font()) painter_->setFont(current_font());
    painter_->setPen(pdf_qcolor(text_colour()));
    const int flags = (centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop | Qt::TextWordWrap;
    const QString lines = with_line_feeds(text);
    QRectF used;
    if (height_limit > 0) {
        painter_->drawText(QRectF(left, top, width, height_limit), flags, lines, &used);
        return std::min(used.height(), height_limit);
    }
    // One layout: a box as tall as any text draws it where its own bounding
    // box would, and reports that box's height.
    painter_->drawText(QRectF(left, top, width, unlimited_height), flags, lines, &used);
    return used.height();
}

void QtPdfWriter::apply_pen(const QColor& colour) {
    QPen line(colour);
    line.setStyle(pen_style(pen().style));
    line.setWidthF(pen().width);
    painter_->setPen(line);
}

void QtPdfWriter::draw_rectangle(double left, double top, double right, double bottom, bool filled) {
    apply_pen(Qt::black);
    painter_->setBrush(filled ? QBrush(pdf_qcolor(fill_colour())) : QBrush(Qt::NoBrush));
    painter_->drawRect(QRectF(QPointF(left, top), QPointF(right, bottom)));
    painter_->setBrush(Qt::NoBrush);
}

void QtPdfWriter::draw_line(double x1, double y1, double x2, double y2) {
    apply_pen(Qt::black);
    painter_->drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void QtPdfWriter::draw_picture(double left, double top, double right, double bottom, const QString& file) {
    if (!QFileInfo(file).isFile()) {
        fail(QStringLiteral("Hittar inte bildfilen %1.").arg(file));
        return;
    }
    QImageReader reader(file);
    const QByteArray format = reader.format();
    if (format != "jpeg" && format != "bmp") {
        fail(QStringLiteral("Bildfilen %1 är varken i jpg- eller bmp-format.").arg(file));
        return;
    }
    const QImage image = reader.read();
    if (image.isNull()) {
        fail(QStringLiteral("Kan inte läsa bildfilen %1. %2").arg(file, image_read_cause(reader.error())));
        return;
    }
    const QSizeF box(right - left, bottom - top);
    const QSizeF size = QSizeF(image.size()).scaled(box, Qt::KeepAspectRatio);
    painter_->drawImage(QRectF(QPointF(left, top), size), image);
}

void QtPdfWriter::draw_link(double x, double y, const QString& text, const QString& target) {
    QTextDocument document;
    document.documentLayout()->setPaintDevice(device_.get());
    document.setDocumentMargin(0);
    document.setDefaultFont(current_font());
    document.setHtml(QStringLiteral("<a href=\"%1\" style=\"color:%2;text-decoration:%3\">%4</a>")
                         .arg(target.toHtmlEscaped(), pdf_qcolor(text_colour()).name(),
                              underline() ? QStringLiteral("underline") : QStringLiteral("none"),
                              text.toHtmlEscaped()));
    painter_->save();
    painter_->translate(x, y);
    document.drawContents(painter_.get());
    painter_->restore();
}
