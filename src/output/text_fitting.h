#pragma once

#include "model/text_helpers.h"

#include <QString>
#include <QStringList>
#include <vector>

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

// The length of the longest head of text whose measured width is at most
// width; 0 when not even one character fits. Widths grow with the text, so
// the length is sought back from the end by steps that double and then
// narrowed by halves: a text a little too wide is measured two or three
// times, a long one a few times a line, not once for every character.
qsizetype fitting_length(const TextMeasurer& measurer, const QString& text, double width);
// The length of the text's head that goes on a line of that width: what
// fits (at least at_least characters), moved back to just after the last
// blank when the break would fall inside a word; a blank at the start does
// not count.
qsizetype word_break_length(const TextMeasurer& measurer, const QString& text, double width, qsizetype at_least = 0);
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
// Every line of a text wrapped by that rule, paragraph after paragraph: the
// lines a text box of that width on the PDF writer shows.
QStringList wrap_pdf_lines(const TextMeasurer& pdf, const QString& text, int width);

// Up to three lines of a text wrapped to width by one of the two rules above:
// the first two wrapped, the third the first line of what is left after
// them, so that no line is wider than the width; the rest is left out.
struct ThreeLines {
    QString split_first;
    QString split_rest;
    QString third_line;
};
using WrapRule = SplitResult (*)(const TextMeasurer&, const QString&, int);
ThreeLines wrap_into_three_lines(const TextMeasurer& measurer, const QString& text, double width, WrapRule wrap);
// The three lines on the PDF writer as one text, joined by CR LF.
QString three_lines_for_pdf(const TextMeasurer& pdf, const QString& text, double width);

// A text for a PDF box of the width that wraps at words: every piece
// between two places where a line may break that is wider than the box is
// broken into lines that fit, so that the box keeps the whole text inside
// its width. A text that fits on one line is unchanged.
QString break_wide_words_for_pdf(const TextMeasurer& pdf, const QString& text, double width);
inline ThreeLines wrap_to_three_lines(const TextMeasurer& printer, const QString& text, double width) {
    return wrap_into_three_lines(printer, text, width, wrap_text_for_printer);
}

// The text lines of a lesson box, numbered from 1: the width each may take
// (lines past line_count take none) and the texts, with used the last line
// filled. The texts grow as far as they are written.
struct BoxTextLines {
    int line_count = 1;
    std::vector<int> line_widths;
    std::vector<QString> lines;
    int used = 0;

    int width(int line) const {
        return line >= 1 && line <= line_count && size_t(line) < line_widths.size() ? line_widths[size_t(line)] : 0;
    }
    QString& line(int number) {
        if (size_t(number) >= lines.size()) lines.resize(size_t(number) + 1);
        return lines[size_t(number)];
    }
};

// Breaks a text into the next lines of a box, from used + 1, at their
// widths: after the last whole word that fits, or inside a word wider than
// the line. Leaves used at the last line filled, or at line_count + 1 when
// the text did not fit. A character wider than its line leaves the line
// empty and goes on to the next one, so the wrap always ends.
void wrap_into_box_lines(const TextMeasurer& measurer, BoxTextLines& box, const QString& text);
