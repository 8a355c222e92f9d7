#include "platform/pdf_text_metrics.h"

#include <QHashFunctions>
#include <cmath>

namespace {

struct BoxKey {
    double width;
    double height;
    QString text;
    bool operator==(const BoxKey&) const = default;
};

size_t qHash(const BoxKey& key, size_t seed = 0) { return qHashMulti(seed, key.width, key.height, key.text); }

// Whether every character of the text is a printable one of Latin-1: the
// fonts have a glyph for each, so that a line of them is as high as any other.
bool printable_latin1(const QString& text) {
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if (u < 0x20 || (u >= 0x7F && u < 0xA0) || u > 0xFF) return false;
    }
    return true;
}

// The height of the lines QPainter::drawText lays the text out in, wrapped
// at the box's width: where the bounding box of its lines ends.
double laid_out_height(const QFontMetricsF& metrics, double width, double height, const QString& text) {
    return metrics
        .boundingRect(QRectF(0, 0, width, height), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap,
                      with_line_feeds(text))
        .height();
}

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
    // The height of a box of one line of printable Latin-1 text.
    double one_line_height = -1;
    QHash<QString, int> widths;
    QHash<BoxKey, double> heights;
};

PdfTextMetrics::PdfTextMetrics() { device_.setResolution(pdf_units_per_inch); }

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
    const double box = height_limit > 0 ? height_limit : pdf_unlimited_height;
    const auto limited = [&](double height) { return height_limit > 0 ? std::min(height, height_limit) : height; };
    // A text that fits the width takes one line: its width, which is often
    // measured already, tells.
    if (!text.isEmpty() && printable_latin1(text) && text_width(font, text) <= width) {
        if (m.one_line_height < 0)
            m.one_line_height =
                laid_out_height(m.metrics, pdf_unlimited_height, pdf_unlimited_height, QStringLiteral("X"));
        return limited(m.one_line_height);
    }
    BoxKey key{width, box, text};
    const auto found = m.heights.constFind(key);
    if (found != m.heights.constEnd()) return *found;
    const double height = limited(laid_out_height(m.metrics, width, box, text));
    m.heights.insert(std::move(key), height);
    return height;
}
