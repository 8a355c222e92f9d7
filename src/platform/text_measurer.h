#pragma once

#include <QString>

// Something that measures text as it will come out: the printed page, the PDF
// writer, the screen preview of the overviews. Widths and heights are whole
// numbers in the device's own units (twips for the printer and the preview);
// the text is measured in the device's current font.
class TextMeasurer {
public:
    virtual ~TextMeasurer() = default;

    // The width of the text in the current font.
    virtual int text_width(const QString& text) const = 0;
    // The height of one line of the current font.
    virtual int line_height() const = 0;
    // The width of the printable page.
    virtual int page_width() const = 0;
};
