#include "list_exports/list_line_cut.h"

#include "platform/text_measurer.h"

#include <algorithm>
#include <cmath>

LineCut cut_list_line(const TextMeasurer& measurer, const QString& text, double width, bool lesson_line) {
    if (text.isEmpty() || measurer.text_width(text) <= width) return {text, {}};
    // k: the most leading characters that fit, found by halving between a
    // length that fits and one that does not.
    int k = 0;
    int over = static_cast<int>(text.size());
    while (over - k > 1) {
        const int middle = (k + over) / 2;
        if (measurer.text_width(text.left(middle)) <= width)
            k = middle;
        else
            over = middle;
    }
    const int length = static_cast<int>(text.size());
    // p is 1-based: the blank where the line is cut, 0 when there is none.
    int p = 0;
    for (int i = std::min(k + 1, length); i >= 1; --i)
        if (text[i - 1] == u' ') {
            p = i;
            break;
        }
    if (lesson_line) {
        const qsizetype bracket = text.indexOf(u'(');
        if (bracket < 0 || bracket + 1 > k) p = 0;
    }
    if (p == 0) p = k + 1;
    // A cut before the first character leaves the whole line over unless a
    // blank goes; then at least one character is taken.
    if (p <= 1 && !text.startsWith(u' ')) p = std::max(1, k) + 1;
    return {text.left(p - 1), text.mid(p - 1)};
}

int week_separator_dashes(const TextMeasurer& measurer, const QString& label, double width) {
    const int dash_width = measurer.text_width(QStringLiteral("----------"));
    if (dash_width <= 0) return 0;
    const double n = std::floor((width - measurer.text_width(label + QStringLiteral("  "))) * 5 / dash_width);
    return n < 0 ? 0 : static_cast<int>(n);
}
