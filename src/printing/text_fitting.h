#pragma once

#include "model/text_helpers.h"

#include <QString>

class TextMeasurer;
struct Settings;

// Fitting names, notes and headings into the boxes and columns of printed
// pages, PDF pages and the overviews' preview. Each measuring procedure takes
// what measures the text (the printed page, the PDF writer or the preview) in
// its current font; none changes anything or reports anything.

// The text broken by the first hyphenation entry that matches it (compared in
// upper case with commas read as blanks). An entry "PART1//PART2" turns
// "Part1 part2" into "Part1", CR LF, "part2" and "Part1part2" into
// "Part1- part2", keeping the text's own letters. Unchanged when none matches.
QString apply_hyphenation(const Settings& settings, const QString& text);

// The text with every "//" turned into a line break (CR LF).
QString slashes_to_line_breaks(const QString& text);

// The longest head of text whose measured width is at most width: characters
// are dropped from the end until it fits (an empty text always fits). A width
// of 0 or less gives the empty text.
QString fit_text_to_width(const TextMeasurer& measurer, const QString& text, double width);
// The same against share × the page's width on the printer.
QString fit_text_to_printer_share(const TextMeasurer& printer, const QString& text, double share);
// The same on the printer, the PDF writer and the preview picture, by name.
inline QString fit_text_to_printer_width(const TextMeasurer& printer, const QString& text, double width) {
    return fit_text_to_width(printer, text, width);
}
inline QString fit_text_to_pdf_width(const TextMeasurer& pdf, const QString& text, double width) {
    return fit_text_to_width(pdf, text, width);
}
inline QString fit_text_to_preview_width(const TextMeasurer& preview, const QString& text, double width) {
    return fit_text_to_width(preview, text, width);
}

// The first line of a text in a column of the given width, and the rest. Only
// the first paragraph (up to the first CR LF) is wrapped; the later ones
// follow in split_rest. A paragraph that fits is the first line whole;
// otherwise the line ends at the last blank that fits, or is cut hard one
// character before the longest head that fits. The first line holds at least
// one character even when none fits, so that wrapping split_rest again and
// again always comes to an end.
//
// On the printer the text and both parts are trimmed of blanks, and the
// column keeps a margin of 0.002 × the page's width.
SplitResult wrap_text_for_printer(const TextMeasurer& printer, const QString& text, int width);
// On the PDF writer a first line that fits keeps its blanks, and the column
// keeps a margin of 1.26 of the writer's units.
SplitResult wrap_text_for_pdf(const TextMeasurer& pdf, const QString& text, int width);

// Up to three lines of a text wrapped to width by one of the two rules above:
// the first two wrapped, the third what is left after them, however wide.
struct ThreeLines {
    QString split_first;
    QString split_rest;
    QString third_line;
};
using WrapRule = SplitResult (*)(const TextMeasurer&, const QString&, int);
ThreeLines wrap_into_three_lines(const TextMeasurer& measurer, const QString& text, double width, WrapRule wrap);
inline ThreeLines wrap_to_three_lines(const TextMeasurer& printer, const QString& text, double width) {
    return wrap_into_three_lines(printer, text, width, wrap_text_for_printer);
}
