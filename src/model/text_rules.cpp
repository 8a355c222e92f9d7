#include "model/text_rules.h"

#include "platform/codepage.h"

#include <cmath>
#include <limits>

QString trim_blanks_left(const QString& text) {
    qsizetype start = 0;
    while (start < text.size() && text[start] == u' ') ++start;
    return text.mid(start);
}

QString trim_blanks_right(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && text[end - 1] == u' ') --end;
    return text.left(end);
}

QString trim_blanks(const QString& text) {
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && text[start] == u' ') ++start;
    while (end > start && text[end - 1] == u' ') --end;
    return text.mid(start, end - start);
}

QString upper_case(const QString& text) {
    QString result = text;
    for (QChar& c : result) {
        const QChar upper = c.toUpper();
        if (upper != c && codepage::is_encodable(upper)) c = upper;
    }
    return result;
}

double numeric_value(const QString& text) {
    qsizetype i = 0;
    const qsizetype n = text.size();
    while (i < n && text[i] == u' ') ++i;
    QString number;
    if (i < n && (text[i] == u'-' || text[i] == u'+')) number += text[i++];
    bool point_seen = false;
    bool digit_seen = false;
    for (; i < n; ++i) {
        const QChar c = text[i];
        if (c >= u'0' && c <= u'9') {
            digit_seen = true;
        } else if (c == u'.' && !point_seen) {
            point_seen = true;
        } else {
            break;
        }
        number += c;
    }
    if (!digit_seen) return 0;
    return number.toDouble();
}

double round_half_even(double value) { return std::nearbyint(value); }

int16_t to_int16(double value) {
    const double rounded = round_half_even(value);
    if (std::isnan(rounded)) return 0;
    if (rounded > std::numeric_limits<int16_t>::max()) return std::numeric_limits<int16_t>::max();
    if (rounded < std::numeric_limits<int16_t>::min()) return std::numeric_limits<int16_t>::min();
    return static_cast<int16_t>(rounded);
}

QString number_text(long long value) { return QString::number(value); }

QString sign_form(double value) {
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);
    QString digits;
    if (magnitude == std::floor(magnitude) && magnitude < 1e15) {
        digits = QString::number(static_cast<long long>(magnitude));
    } else {
        digits = QString::number(magnitude, 'g', 7);
        if (digits.startsWith(QLatin1String("0."))) digits.remove(0, 1);
    }
    return (negative ? QStringLiteral("-") : QStringLiteral(" ")) + digits;
}

QString print_form(double value) { return sign_form(value) + u' '; }
