#pragma once

#include <QBuffer>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QPdfWriter>
#include <QString>
#include <memory>

// The PDF writer's units: tenths of a millimetre, as the pages are laid out.
constexpr int pdf_units_per_inch = 254;
// Far below any page: the height of a text box without a lower limit. What is
// measured and what is drawn must use the same, so that both wrap alike.
constexpr double pdf_unlimited_height = 1e6;

// A font of the PDF writer as its settings name it.
struct PdfFont {
    QString name;
    double size = 0;
    bool bold = false;
    bool underline = false;
    bool operator==(const PdfFont&) const = default;
};
size_t qHash(const PdfFont& font, size_t seed = 0);

// The callers break lines with CR LF; Qt lays out lines broken with LF.
QString with_line_feeds(QString text);

// Text measured as the PDF writer draws it: in a font at 254 dots per inch,
// unhinted, so that one unit is a tenth of a millimetre at every size. Each
// text is measured once per font; a box height once per text, font, width
// and limit. One object serves one thread.
class PdfTextMetrics {
public:
    PdfTextMetrics();
    ~PdfTextMetrics();
    PdfTextMetrics(const PdfTextMetrics&) = delete;
    PdfTextMetrics& operator=(const PdfTextMetrics&) = delete;

    // The font that draws it.
    const QFont& font(const PdfFont& font);
    // The width of a text, rounded up to whole units.
    int text_width(const PdfFont& font, const QString& text);
    // The height of a line, rounded up to whole units.
    int line_height(const PdfFont& font);
    // The height a text box takes when the text is drawn left-aligned or
    // centred, wrapped at width, from its top: the height of its lines, at
    // most the limit when there is one (above 0).
    double box_height(const PdfFont& font, double width, double height_limit, const QString& text);

private:
    struct Measures;
    Measures& measures(const PdfFont& font);

    // Text is measured on a device of the drawing's resolution that is never painted on.
    QBuffer buffer_;
    QPdfWriter device_{&buffer_};
    QHash<PdfFont, std::shared_ptr<Measures>> fonts_;
    // The font measured last, looked up again only when the font changes.
    PdfFont last_font_;
    Measures* last_ = nullptr;
};
