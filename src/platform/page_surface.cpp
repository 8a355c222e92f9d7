#include "platform/page_surface.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <cmath>

namespace {

constexpr double twips_per_inch = 1440.0;

}  // namespace

void PageSurface::print(const QString& text, bool line_end) {
    if (failed()) return;
    // A line that would pass the bottom goes to the next page, at the same
    // left position.
    if (!line_open_ && y_ > 0 && y_ + line_height() > page_height()) {
        const int x = x_;
        new_page();
        if (failed()) return;
        x_ = x;
    }
    if (!text.isEmpty()) {
        draw_text(x_, y_, text);
        if (failed()) return;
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
    start_new_page();
    x_ = 0;
    y_ = 0;
    line_open_ = false;
}

PainterPageSurface::PainterPageSurface(QPagedPaintDevice& device, std::shared_ptr<void> owner)
    : device_(device), owner_(std::move(owner)), painter_(std::make_unique<QPainter>()) {
    if (!painter_->begin(&device_)) set_error(QStringLiteral("Utskriften kunde inte påbörjas."));
}

PainterPageSurface::~PainterPageSurface() {
    if (!ended_) abort();
}

double PainterPageSurface::device_per_twip_x() const { return device_.logicalDpiX() / twips_per_inch; }

double PainterPageSurface::device_per_twip_y() const { return device_.logicalDpiY() / twips_per_inch; }

int PainterPageSurface::page_width() const {
    return static_cast<int>(std::nearbyint(device_.width() / device_per_twip_x()));
}

int PainterPageSurface::page_height() const {
    return static_cast<int>(std::nearbyint(device_.height() / device_per_twip_y()));
}

void PainterPageSurface::apply_font() const {
    QFont font(font_name());
    font.setPointSizeF(font_size());
    font.setBold(font_bold());
    painter_->setFont(font);
}

int PainterPageSurface::text_width(const QString& text) const {
    QFont font(font_name());
    font.setPointSizeF(font_size());
    font.setBold(font_bold());
    const QFontMetricsF metrics(font, &device_);
    return static_cast<int>(std::ceil(metrics.horizontalAdvance(text) / device_per_twip_x()));
}

int PainterPageSurface::line_height() const {
    QFont font(font_name());
    font.setPointSizeF(font_size());
    font.setBold(font_bold());
    const QFontMetricsF metrics(font, &device_);
    return static_cast<int>(std::ceil(metrics.lineSpacing() / device_per_twip_y()));
}

void PainterPageSurface::draw_text(int x, int y, const QString& text) {
    if (!painter_->isActive()) return;
    apply_font();
    const QFontMetricsF metrics(painter_->font(), &device_);
    painter_->drawText(QPointF(x * device_per_twip_x(), y * device_per_twip_y() + metrics.ascent()), text);
}

void PainterPageSurface::start_new_page() {
    if (!device_.newPage()) set_error(QStringLiteral("En ny sida kunde inte påbörjas."));
}

bool PainterPageSurface::end_document() {
    ended_ = true;
    if (painter_->isActive() && !painter_->end()) set_error(QStringLiteral("Utskriften kunde inte avslutas."));
    return !failed();
}

void PainterPageSurface::abort() {
    ended_ = true;
    if (painter_->isActive()) painter_->end();
}

QList<PrintedText> PrintRecord::page_texts(int page) const {
    QList<PrintedText> on_page;
    for (const PrintedText& printed : texts)
        if (printed.page == page) on_page.append(printed);
    return on_page;
}

RecordingPageSurface::RecordingPageSurface(std::shared_ptr<PrintRecord> record) : record_(std::move(record)) {}

int RecordingPageSurface::text_width(const QString& text) const {
    return static_cast<int>(std::nearbyint(text.size() * 6 * font_size()));
}

int RecordingPageSurface::line_height() const { return static_cast<int>(std::nearbyint(20 * font_size())); }

void RecordingPageSurface::draw_text(int x, int y, const QString& text) {
    if (++prints_ == fail_at_print) {
        set_error(QStringLiteral("Skrivaren svarar inte."));
        return;
    }
    record_->texts.append({record_->pages, x, y, text, font_name(), font_size(), font_bold()});
}

void RecordingPageSurface::start_new_page() { ++record_->pages; }

bool RecordingPageSurface::end_document() {
    record_->ended = !failed();
    return !failed();
}

void RecordingPageSurface::abort() { record_->aborted = true; }
