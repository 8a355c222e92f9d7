#include "output/text_fitting.h"

#include "model/settings.h"
#include "model/text_rules.h"
#include "platform/text_measurer.h"

#include <QTextBoundaryFinder>
#include <algorithm>

namespace {

const QString line_break = QStringLiteral("\r\n");

// The share of the page's width that the printer's columns keep free.
constexpr double printer_margin_share = 0.002;
// The margin of the PDF writer's columns, in its units.
constexpr double pdf_margin = 1.26;

// The first paragraph of text wrapped into room; more is what follows the
// paragraph's CR LF. A line that is cut loses its blanks at the cut.
SplitResult wrap_paragraph(const TextMeasurer& measurer, const QString& text, double room) {
    const qsizetype cr = text.indexOf(QLatin1Char('\r'));
    const QString line = cr < 0 ? text : text.left(cr);
    const QString more = cr < 0 ? QString() : text.mid(cr + 2);
    if (measurer.text_width(line) <= room) return {line, more};

    const qsizetype fits = fitting_length(measurer, line, room);
    // The cut: after the last blank within what fits, else one character
    // before the end of what fits; never before the first character.
    const qsizetype blank = fits > 0 ? line.lastIndexOf(QLatin1Char(' '), fits - 1) : -1;
    const qsizetype cut = std::max<qsizetype>(blank >= 0 ? blank + 1 : fits - 1, 1);
    SplitResult result{trim_blanks(line.left(cut)), trim_blanks(line.mid(cut))};
    if (!more.isEmpty()) result.split_rest = result.split_rest.isEmpty() ? more : result.split_rest + line_break + more;
    return result;
}

}  // namespace

QString apply_hyphenation(const Settings& settings, const QString& text) {
    const QString key = normalize_designation(text);
    const int count = std::min<int>(settings.hyphenation_count, max_hyphenations);
    for (int i = 1; i <= count; ++i) {
        const QString& entry = settings.hyphenations[size_t(i)];
        const qsizetype p = entry.indexOf(QStringLiteral("//"));
        if (p < 0) continue;
        const QString part1 = entry.left(p);
        const QString part2 = entry.mid(p + 2);
        // Two words: the blank between them becomes the line break.
        if (key == part1 + QLatin1Char(' ') + part2) return text.left(p) + line_break + text.mid(p + 1);
        // One word: a hyphen and a blank, where the wrapping may break it.
        if (key == part1 + part2) return text.left(p) + QStringLiteral("- ") + text.mid(p);
    }
    return text;
}

QString slashes_to_line_breaks(const QString& text) {
    QString result = text;
    return result.replace(QStringLiteral("//"), line_break);
}

qsizetype fitting_length(const TextMeasurer& measurer, const QString& text, double width) {
    const qsizetype size = text.size();
    if (measurer.text_width(text) <= width) return size;
    // Back from the end by steps that double, as most texts that do not fit
    // are a few characters too long, then narrowed by halves.
    qsizetype too_wide = size;
    qsizetype fits = 0;
    for (qsizetype step = 1; too_wide - step > 0; step *= 2) {
        const qsizetype shorter = too_wide - step;
        if (measurer.text_width(text.left(shorter)) <= width) {
            fits = shorter;
            break;
        }
        too_wide = shorter;
    }
    while (too_wide - fits > 1) {
        const qsizetype middle = fits + (too_wide - fits) / 2;
        (measurer.text_width(text.left(middle)) <= width ? fits : too_wide) = middle;
    }
    return fits;
}

qsizetype word_break_length(const TextMeasurer& measurer, const QString& text, double width, qsizetype at_least) {
    qsizetype length = std::max(fitting_length(measurer, text, width), at_least);
    if (length > 0 && length < text.size() && text[length] != u' ') {
        const qsizetype blank = text.lastIndexOf(u' ', length - 1);
        if (blank >= 1) length = blank + 1;
    }
    return length;
}

QString fit_text_to_width(const TextMeasurer& measurer, const QString& text, double width) {
    if (width <= 0) return QString();
    return text.left(fitting_length(measurer, text, width));
}

QString fit_text_to_printer_share(const TextMeasurer& printer, const QString& text, double share) {
    return fit_text_to_width(printer, text, share * printer.page_width());
}

SplitResult wrap_text_for_printer(const TextMeasurer& printer, const QString& text, int width) {
    const QString trimmed = trim_blanks(text);
    if (trimmed.isEmpty()) return {};
    return wrap_paragraph(printer, trimmed, width - printer_margin_share * printer.page_width());
}

SplitResult wrap_text_for_pdf(const TextMeasurer& pdf, const QString& text, int width) {
    if (text.isEmpty()) return {};
    return wrap_paragraph(pdf, text, width - pdf_margin);
}

QStringList wrap_pdf_lines(const TextMeasurer& pdf, const QString& text, int width) {
    QStringList lines;
    for (QString rest = text; !rest.isEmpty();) {
        const SplitResult line = wrap_text_for_pdf(pdf, rest, width);
        lines << line.split_first;
        rest = line.split_rest;
    }
    return lines;
}

void wrap_into_box_lines(const TextMeasurer& measurer, BoxTextLines& box, const QString& text) {
    QString remainder = text;
    while (!remainder.isEmpty()) {
        if (++box.used > box.line_count) {
            box.used = box.line_count + 1;
            return;
        }
        const qsizetype length = word_break_length(measurer, remainder, box.width(box.used));
        const QString carried = remainder.mid(length);
        remainder.truncate(length);
        box.line(box.used) = trim_blanks(remainder);
        remainder = trim_blanks(carried);
    }
}

ThreeLines wrap_into_three_lines(const TextMeasurer& measurer, const QString& text, double width, WrapRule wrap) {
    const int whole_width = static_cast<int>(round_half_even(width));
    const SplitResult first = wrap(measurer, text, whole_width);
    if (measurer.text_width(first.split_rest) <= width) return {first.split_first, first.split_rest, QString()};
    const SplitResult second = wrap(measurer, first.split_rest, whole_width);
    return {first.split_first, second.split_first, wrap(measurer, second.split_rest, whole_width).split_first};
}

QString three_lines_for_pdf(const TextMeasurer& pdf, const QString& text, double width) {
    const ThreeLines lines = wrap_into_three_lines(pdf, text, width, wrap_text_for_pdf);
    QString joined = lines.split_first;
    for (const QString& line : {lines.split_rest, lines.third_line})
        if (!line.isEmpty()) joined += line_break + line;
    return joined;
}

QString break_wide_words_for_pdf(const TextMeasurer& pdf, const QString& text, double width) {
    const double room = width - pdf_margin;
    if (pdf.text_width(text) <= room) return text;
    QString result;
    QTextBoundaryFinder breaks(QTextBoundaryFinder::Line, text);
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = breaks.toNextBoundary();
        if (end < 0) end = text.size();
        // The piece up to the next place a line may break, and the blanks after it.
        qsizetype word_end = end;
        while (word_end > start && text[word_end - 1].isSpace()) --word_end;
        QString word = text.mid(start, word_end - start);
        while (word.size() > 1 && pdf.text_width(word) > room) {
            const QString head = fit_text_to_width(pdf, word, room);
            const qsizetype taken = std::max<qsizetype>(head.size(), 1);
            result += word.left(taken) + line_break;
            word.remove(0, taken);
        }
        result += word + text.mid(word_end, end - word_end);
        start = end;
    }
    return result;
}
