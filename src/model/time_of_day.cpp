/*
 * Converts between time codes counted in 5-minute slots and their H.MM text, and between minute
 * counts and their 2h05 text. Parsing trims blanks and checks the form before numeric_value reads
 * the hours and minutes. Formatting writes characters directly for the usual values.
 */
#include "model/time_of_day.h"

#include "model/text_rules.h"
#include "model/whole_numbers.h"

#include <algorithm>
#include <cstdlib>

QString format_time_of_day(int slot) {
    const int hours = (slot - 1) / 12;
    const int minutes = 5 * ((slot - 1) % 12);
    // The times of a school day, written without formatting: " 8.05", "13.40".
    if (slot >= 1 && hours < 100) {
        const char16_t text[5] = {hours < 10 ? u' ' : char16_t(u'0' + hours / 10), char16_t(u'0' + hours % 10), u'.',
                                  char16_t(u'0' + minutes / 10), char16_t(u'0' + minutes % 10)};
        return QString(reinterpret_cast<const QChar*>(text), 5);
    }
    return QStringLiteral("%1.%2").arg(hours).arg(minutes, 2, 10, QLatin1Char('0')).rightJustified(5, u' ');
}

QString format_time_of_day(double slot) {
    // Rounding after subtracting one sends a half to an even count from zero. So 105.5 gives 104 +
    // 1 = 105, where rounding 105.5 itself would give 106.
    return format_time_of_day(static_cast<int>(round_half_even(slot - 1)) + 1);
}

bool is_time_of_day(const QString& text) {
    const QString t = trim_blanks(text);
    // A leading 0 admits "0.05", whose value is 0. Otherwise a value of 0, as in "a.30", is
    // refused.
    const bool short_form = t.size() == 4 && t[1] == u'.' && (t.startsWith(u'0') || numeric_value(t) > 0);
    const bool long_form =
        t.size() == 5 && t[2] == u'.' && (t.startsWith(QLatin1String("00")) || numeric_value(t) > 0);
    return short_form || long_form;
}

bool time_reads_whole(const QString& text) {
    const QString t = trim_blanks(text);
    return t.count(u'.') == 1 &&
           std::all_of(t.begin(), t.end(), [](QChar c) { return c == u'.' || (c >= u'0' && c <= u'9'); });
}

int parse_time_of_day(UserDialogs& dialogs, const QString& text) {
    const QString t = trim_blanks(text);
    if (!is_time_of_day(t)) {
        dialogs.message(QStringLiteral("Ange tiden i formen 9.00."), QStringLiteral("Felaktigt tidsformat"),
                        MessageIcon::Exclamation);
        return -1;
    }
    const qsizetype point = t.indexOf(u'.');
    const double hours = numeric_value(QStringView(t).left(point));
    const double minutes = numeric_value(QStringView(t).mid(point + 1));
    // "9.32" gives 9 * 12 + 1 + 6.4 = 115.4, rounded to 115, the slot of 9.30.
    return static_cast<int>(round_half_even(hours * 12 + 1 + minutes / 5));
}

QString format_minutes(int minutes) {
    // Written as digits: the sums of the allocation and the overview make many of these.
    const long long magnitude = std::llabs(minutes);
    char16_t text[24];
    char16_t* out = text;
    if (minutes < 0) *out++ = u'-';
    out = put_whole_number(out, magnitude / 60);
    *out++ = u'h';
    *out++ = char16_t(u'0' + magnitude % 60 / 10);
    *out++ = char16_t(u'0' + magnitude % 10);
    return QString(reinterpret_cast<const QChar*>(text), out - text);
}

int parse_minutes(const QString& text) {
    const qsizetype h = text.indexOf(u'h', 0, Qt::CaseInsensitive);
    if (h < 0) return 0;
    // The minutes take the hours' sign: -1h30 is -90 minutes, as
    // format_minutes writes it, and -0h30 is -30.
    const double minutes = numeric_value(text.mid(h + 1));
    const bool negative = trim_blanks_view(text).startsWith(u'-');
    // numeric_value stops at the h, so "2h05" gives 2 * 60 + 5 = 125.
    return to_int(numeric_value(text) * 60 + (negative ? -minutes : minutes));
}
