#include "platform/pdf_text_metrics.h"

#include <QHashFunctions>
#include <cmath>

namespace {

constexpr int units_per_inch = 254;
// Far below any page: the height of a box without a lower limit.
constexpr double unlimited_height = 1e6;

struct BoxKey {
    double width;
    double height;
    QString text;
    bool operator==(const BoxKey&) const = default;
};

size_t qHash(const BoxKey& key, size_t seed = 0) { return qHashMulti(seed, key.width, key.height, key.text); }

}  // namespace

size_t qHash(const PdfFont& font, size_t seed) {
    return qHashMulti(seed, font.name, font.size, font.bold, font.underline);
}

QString with_line_feeds(QString text) {
    if (!text.contains(u'\r')) return text;
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(u'\r', u'\n');
    return text;
}

struct PdfTextMetrics::Measures {
    Measures(const QFont& font, QPaintDevice* device) : font(font), metrics(font, device) {}
    QFont font;
    QFontMetricsF metrics;
    int line_height = -1;
    QHash<QString, int> widths;
    QHash<BoxKey, double> heights;
};

PdfTextMetrics::PdfTextMetrics() { device_.setResolution(units_per_inch); }

PdfTextMetrics::~PdfTextMetrics() = default;

PdfTextMetrics::Measures& PdfTextMetrics::measures(const PdfFont& font) {
    if (last_ && font == last_font_) return *last_;
    std::shared_ptr<Measures>& measures = fonts_[font];
    if (!measures) {
        QFont qfont(font.name);
        qfont.setPointSizeF(font.size);
        qfont.setBold(font.bold);
        qfont.setUnderline(font.underline);
        // Unhinted, so that measuring and drawing agree at every size.
        qfont.setHintingPreference(QFont::PreferNoHinting);
        measures = std::make_shared<Measures>(qfont, &device_);
    }
    last_font_ = font;
    last_ = measures.get();
    return *last_;
}

const QFont& PdfTextMetrics::font(const PdfFont& font) { return measures(font).font; }

int PdfTextMetrics::text_width(const PdfFont& font, const QString& text) {
    Measures& m = measures(font);
    const auto found = m.widths.constFind(text);
    if (found != m.widths.constEnd()) return *found;
    const int width = static_cast<int>(std::ceil(m.metrics.horizontalAdvance(text)));
    m.widths.insert(text, width);
    return width;
}

int PdfTextMetrics::line_height(const PdfFont& font) {
    Measures& m = measures(font);
    if (m.line_height < 0) m.line_height = static_cast<int>(std::ceil(m.metrics.height()));
    return m.line_height;
}

double PdfTextMetrics::box_height(const PdfFont& font, double width, double height_limit, const QString& text) {
    Measures& m = measures(font);
    BoxKey key{width, height_limit > 0 ? height_limit : unlimited_height, text};
    const auto found = m.heights.constFind(key);
    if (found != m.heights.constEnd()) return *found;
    // Laid out as QPainter::drawText lays out the box's text, which ends
    // where the bounding box of its lines ends.
    const QRectF used = m.metrics.boundingRect(QRectF(0, 0, key.width, key.height),
                                               Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, with_line_feeds(text));
    const double height = height_limit > 0 ? std::min(used.height(), height_limit) : used.height();
    m.heights.insert(std::move(key), height);
    return height;
}
