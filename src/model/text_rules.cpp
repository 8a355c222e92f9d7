#include "model/text_rules.h"

#include "platform/codepage.h"

#include <QLocale>
#include <algorithm>
#include <cmath>
#include <limits>

QStringView trim_blanks_view(QStringView text) {
    while (!text.isEmpty() && text.front() == u' ') text = text.mid(1);
    while (!text.isEmpty() && text.back() == u' ') text.chop(1);
    return text;
}

QString trim_blanks(const QString& text) {
    const QStringView trimmed = trim_blanks_view(text);
    // A text without blanks at its ends is shared, not copied.
    return trimmed.size() == text.size() ? text : trimmed.toString();
}

QString upper_case(const QString& text) {
    QString result = text;
    // The text is copied only from its first character that changes.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        const QChar upper = upper_case(c);
        if (upper != c) result[i] = upper;
    }
    return result;
}

QChar upper_case(QChar c) {
    const QChar upper = c.toUpper();
    return upper != c && codepage::is_encodable(upper) ? upper : c;
}

double numeric_value(QStringView text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    const qsizetype start = i;
    const bool negative = i < n && text[i] == u'-';
    if (i < n && (text[i] == u'-' || text[i] == u'+')) ++i;
    bool point_seen = false;
    int digits = 0;
    int decimals = 0;
    // The digits as one whole number; with at most 15 digits it is exact in a
    // double, and one division by a power of ten then rounds the value as
    // reading the decimal text would.
    double digit_value = 0;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            ++digits;
            decimals += point_seen;
            digit_value = digit_value * 10 + (c.unicode() - u'0');
        } else if (c == u'.' && !point_seen) {
            point_seen = true;
        } else {
            break;
        }
    }
    if (digits == 0) return 0;
    if (digits > 15) {
        constexpr double largest = std::numeric_limits<double>::max();
        return std::clamp(text.mid(start, i - start).toDouble(), -largest, largest);
    }
    static constexpr double powers_of_ten[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                               1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
    const double value = digit_value / powers_of_ten[decimals];
    return negative ? -value : value;
}

std::optional<double> whole_number(QStringView text) {
    const QStringView t = trim_blanks_view(text);
    qsizetype i = t.startsWith(u'-') || t.startsWith(u'+') ? 1 : 0;
    bool point_seen = false;
    bool digit_seen = false;
    for (; i < t.size(); ++i) {
        if (t[i] >= u'0' && t[i] <= u'9')
            digit_seen = true;
        else if (t[i] == u'.' && !point_seen)
            point_seen = true;
        else
            return std::nullopt;
    }
    if (!digit_seen) return std::nullopt;
    return numeric_value(t);
}

double round_half_even(double value) { return std::nearbyint(value); }

namespace {

template <typename Integer>
Integer rounded_within_limits(double value) {
    const double rounded = round_half_even(value);
    if (std::isnan(rounded)) return 0;
    if (rounded > std::numeric_limits<Integer>::max()) return std::numeric_limits<Integer>::max();
    if (rounded < std::numeric_limits<Integer>::min()) return std::numeric_limits<Integer>::min();
    return static_cast<Integer>(rounded);
}

}  // namespace

int16_t to_int16(double value) { return rounded_within_limits<int16_t>(value); }

int to_int(double value) { return rounded_within_limits<int>(value); }

QString number_text(long long value) { return QString::number(value); }

QString sign_form(double value) {
    const bool negative = value < 0;
    // The fewest decimals that read back as the same value, never an exponent,
    // which the number reader would stop at.
    QString digits = QString::number(std::fabs(value), 'f', QLocale::FloatingPointShortest);
    if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString print_form(double value) { return sign_form(value) + u' '; }
