#include "editing/lesson_storing_rules.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"

#include <QDate>
#include <cmath>

namespace {

struct WeekRewriteMode {
    int mode = 0;  // 0 no rewrite, 1 "YYYY", 2 "YY/YY"
    int century = 0;
};

WeekRewriteMode week_rewrite_mode(const QString& school_year) {
    const SplitResult parts = split_fields(school_year.trimmed());
    const QString y = parts.split_rest.trimmed().isEmpty() ? parts.split_first : parts.split_rest.trimmed();
    const double value = numeric_value(y);
    if (y.size() == 4 && value > 1980 && value < 2050) return {1, static_cast<int>(numeric_value(y.right(2))) * 100};
    if (y.size() == 5 && y[2] == u'/') return {2, static_cast<int>(numeric_value(y.left(2))) * 100};
    return {};
}

// Whether the year whose last two digits the century gives has a week 53:
// the week of 28 December is its last.
bool has_week_53(int century) {
    const int two_digits = century / 100 % 100;
    return QDate(two_digits < 50 ? 2000 + two_digits : 1900 + two_digits, 12, 28).weekNumber() == 53;
}

}  // namespace

QString rewrite_weeks(const QString& school_year, const QString& weeks) {
    if (school_year.trimmed().isEmpty() || weeks.trimmed().isEmpty()) return weeks;
    const WeekRewriteMode mode = week_rewrite_mode(school_year);
    if (mode.mode == 0) return weeks;
    QString result;
    // Commas separate weeks as blanks do: "52,53,1" is three weeks.
    QString rest = replace_commas(weeks).trimmed();
    while (!rest.isEmpty()) {
        const SplitResult cut = split_at_dash(rest);
        rest = cut.split_rest.trimmed();
        QString word = cut.split_first;
        if (word.isEmpty()) continue;
        if (word.startsWith(u'-')) {
            if (result.endsWith(u' ')) result.chop(1);
            result += u'-';
            word.remove(0, 1);
        }
        // Read wide: a long digit run is no week number and stays as written.
        const double value = std::trunc(numeric_value(word));
        int v = value > 0 && value <= 53 ? static_cast<int>(value) : 0;
        // Week 53 lies in the autumn of a school year, and only some years have it.
        if (v == 53 && !has_week_53(mode.century)) v = 0;
        if (v > 0) {
            if (mode.mode == 2 && v <= 26) v += 100;
            result += four_digit_week(v + mode.century);
        } else {
            result += word;
        }
        result += u' ';
    }
    return result.trimmed();
}

QString week_field_refusal() {
    return QStringLiteral("Veckor anger ingen vecka mellan startvecka och slutvecka. Ange tex 2435 eller 2435-2440.");
}

std::vector<int> read_lengths(const QString& lengths, bool hours_notation) {
    std::vector<int> result;
    QString rest = lengths.trimmed();
    while (!rest.isEmpty()) {
        const SplitResult cut = split_fields(rest);
        rest = cut.split_rest.trimmed();
        if (cut.split_first.isEmpty()) continue;
        const bool hours = hours_notation && cut.split_first.contains(u'h', Qt::CaseInsensitive);
        result.push_back(hours ? parse_minutes(cut.split_first) : to_int(std::trunc(numeric_value(cut.split_first))));
    }
    return result;
}
