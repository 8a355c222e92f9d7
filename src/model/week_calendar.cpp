#include "model/week_calendar.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"

#include <algorithm>
#include <vector>

namespace {

QString two_digits(int value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); }

// A row of the calendar while it is built: the week code and up to seven
// days, four digits each.
struct RowDigits {
    std::array<char16_t, 32> units{};
    int size = 0;
    void append(int value) {
        units[static_cast<std::size_t>(size++)] = static_cast<char16_t>(u'0' + value / 10 % 10);
        units[static_cast<std::size_t>(size++)] = static_cast<char16_t>(u'0' + value % 10);
    }
    // The week code in the first four units: the two-digit year and week.
    void set_code(int year, int week) {
        const int kept = size;
        size = 0;
        append(year);
        append(week);
        size = std::max(kept, size);
    }
    int code() const {
        int value = 0;
        for (std::size_t k = 0; k < 4; ++k) value = value * 10 + (units[k] - u'0');
        return value;
    }
};

// Walks the days of 2001..2050, seven to a row. A row that begins a year with
// one to three days of the old year in it becomes week 01 of the new year;
// one with four to six keeps its code in the old year (week 52 or 53) and the
// row after it becomes week 01. This is the ISO 8601 week numbering. The
// digits are written straight into each row, which becomes a text at the end.
WeekCalendar build_week_calendar() {
    std::vector<RowDigits> digits(static_cast<std::size_t>(calendar_last_row) + 2);
    const int month_lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    int row = 1;
    int week = 1;
    int days_in_row = 0;
    bool next_is_week_one = false;
    digits[1].set_code(1, 1);
    for (int year = 1; year <= 50; ++year) {
        for (int month = 1; month <= 12; ++month) {
            const int length = month_lengths[month - 1] + (month == 2 && year % 4 == 0 ? 1 : 0);
            for (int day = 1; day <= length; ++day) {
                RowDigits& current = digits[static_cast<std::size_t>(row)];
                current.append(month);
                current.append(day);
                if (++days_in_row < 7) continue;
                days_in_row = 0;
                ++row;
                week = next_is_week_one ? 1 : week + 1;
                next_is_week_one = false;
                digits[static_cast<std::size_t>(row)].set_code(year, week);
            }
        }
        if (days_in_row <= 3) {
            digits[static_cast<std::size_t>(row)].set_code(year + 1, 1);
            week = 1;
        } else {
            next_is_week_one = true;
        }
    }
    WeekCalendar calendar;
    for (std::size_t r = 0; r < digits.size(); ++r) {
        if (digits[r].size == 0) continue;
        calendar.rows[r] = QString(reinterpret_cast<const QChar*>(digits[r].units.data()), digits[r].size);
        if (r >= 1 && r <= calendar_last_row) calendar.week_codes[r] = static_cast<int16_t>(digits[r].code());
    }
    return calendar;
}

int days_in_row(int row) { return static_cast<int>(week_calendar().rows[row].size() / 4) - 1; }

// The MMDD of day d (1 = Monday) of a row.
QString row_day(int row, int day) { return week_calendar().rows[row].mid(4 * day, 4); }

// The two-digit year of day d of a row: the week's year, except for a January
// day in week 52 or 53 (the next year) and a December day in week 01 (the
// previous year).
int day_year(int row, int day) {
    const int code = week_calendar().week_codes[row];
    const int month = row_day(row, day).left(2).toInt();
    if (month == 1 && code % 100 >= 52) return code / 100 + 1;
    if (month == 12 && code % 100 == 1) return code / 100 - 1;
    return code / 100;
}

// The row of a week code in the whole calendar; 0 for a code no row has.
// Each code is on one row only, so the row of each code is looked up directly.
int code_row(int week) {
    static const std::array<int16_t, 10000> code_rows = [] {
        std::array<int16_t, 10000> rows{};
        const auto& codes = week_calendar().week_codes;
        for (int r = 1; r <= calendar_last_row; ++r) rows[size_t(codes[r])] = int16_t(r);
        return rows;
    }();
    return week >= 1 && week <= 9999 ? code_rows[size_t(week)] : 0;
}

// The row of a week for the date operations, or 0 after the message.
int date_row(const Settings& settings, UserDialogs& dialogs, int week) {
    const int row = week > 0 && week <= 9999 ? find_calendar_row(settings, week) : 0;
    if (row == 0)
        dialogs.message(QStringLiteral("Fel veckoangivelse vid beräkning av datum."), QString(),
                        MessageIcon::Exclamation);
    return row;
}

}  // namespace

const WeekCalendar& week_calendar() {
    static const WeekCalendar calendar = build_week_calendar();
    return calendar;
}

QString four_digit_week(int week) { return QStringLiteral("%1").arg(week, 4, 10, QLatin1Char('0')); }

bool contains_week(const QString& text, int week) {
    // Read character by character: the placement checks ask this of the
    // excluded weeks for every week of every lesson.
    const QChar* c = text.constData();
    const qsizetype size = text.size();
    for (qsizetype at = 0; at < size;) {
        if (c[at] == u' ') {
            ++at;
            continue;
        }
        qsizetype end = at;
        while (end < size && c[end] != u' ') ++end;
        const QStringView word(c + at, end - at);
        at = end;
        if (word.size() > 4) continue;
        int value = 0;
        bool ascii_digits = true;
        for (const QChar ch : word) {
            if (ch < u'0' || ch > u'9') {
                ascii_digits = false;
                break;
            }
            value = value * 10 + (ch.unicode() - u'0');
        }
        if (ascii_digits) {
            if (value == week) return true;
        } else if (std::all_of(word.begin(), word.end(), [](QChar ch) { return ch.isDigit(); }) &&
                   word.toInt() == week) {
            // Digits of other scripts count as digits but read as no number.
            return true;
        }
    }
    return false;
}

int calendar_search_start(const Settings& settings) { return std::max<int>(1, settings.calendar_start_row); }

int find_calendar_row(const Settings& settings, int week) {
    const int row = code_row(week);
    return row != 0 && row >= calendar_search_start(settings) && row <= calendar_search_end ? row : 0;
}

int week_within_search(const Settings& settings, int week) {
    if (find_calendar_row(settings, week) != 0) return week;
    const int first = std::min(calendar_search_start(settings), calendar_search_end);
    const int row = code_row(week);
    return get_row_week_code(row == 0 ? first : std::clamp(row, first, calendar_search_end));
}

int get_row_week_code(int row) {
    if (row < 1 || row > calendar_last_row) return 0;
    return week_calendar().week_codes[row];
}

std::optional<int> add_weeks(const Settings& settings, int week, int n) {
    const int row = find_calendar_row(settings, week);
    if (row == 0) return std::nullopt;
    return get_row_week_code(row + n);
}

int find_week_of_date(UserDialogs& dialogs, ProgramExit& exit, const QString& date) {
    const QString year_text = date.left(2);
    const QString month_day = date.mid(2);
    const auto& calendar = week_calendar();
    int year_row = 0;
    for (int row = 1; row <= calendar_search_end && year_row == 0; ++row)
        if (calendar.rows[row].startsWith(year_text)) year_row = row;
    if (year_row != 0 && year_text.size() == 2) {
        const int year = year_text.toInt();
        // 1 to 3 January may lie in the row before the year's week 01.
        for (int row = std::max(1, year_row - 1); row <= calendar_search_end; ++row)
            for (int day = 1; day <= days_in_row(row); ++day)
                if (row_day(row, day) == month_day && day_year(row, day) == year) return calendar.week_codes[row];
    }
    dialogs.message(QStringLiteral("Datorns datum felställt. Programmet avslutas."), QString(), MessageIcon::Critical);
    exit.end_program(1);
    return 0;
}

QString get_day_date(const Settings& settings, UserDialogs& dialogs, int week, int day) {
    if (settings.weekly_mode == 0 || week == 0) return {};
    const int row = date_row(settings, dialogs, week);
    if (row == 0 || day < 1 || day > days_in_row(row)) return {};
    return two_digits(day_year(row, day)) + row_day(row, day);
}

QString format_day_date(const Settings& settings, UserDialogs& dialogs, int week, int day) {
    if (settings.weekly_mode == 0 || week == 0) return {};
    const int row = date_row(settings, dialogs, week);
    if (row == 0 || day < 1 || day > days_in_row(row)) return {};
    const QString month_day = row_day(row, day);
    return QString::number(month_day.mid(2).toInt()) + u' ' + fixed_tables().month_names[month_day.left(2).toInt()];
}

QString format_week_number(const Settings& settings, int week) {
    const QString code = four_digit_week(week);
    if (settings.print_year_week == 1) return QStringLiteral("20") + code.left(2) + u'-' + code.right(2);
    return QString::number(week % 100);
}

QString find_special_day_text(const Settings& settings, UserDialogs& dialogs, int week, int day) {
    if (settings.weekly_mode == 0) return {};
    const int count = std::clamp<int>(settings.special_day_count, 0, static_cast<int>(settings.special_days.size()) - 1);
    // The date is looked up once, when a key is not the week, so that a week
    // missing from the calendar gives its message once.
    std::optional<QString> date;
    for (int i = 1; i <= count; ++i) {
        const SplitResult entry = split_fields(settings.special_days[i]);
        if (contains_week(entry.split_first, week)) return entry.split_rest;
        if (!date) date = get_day_date(settings, dialogs, week, day);
        if (!date->isEmpty() && entry.split_first == *date) return entry.split_rest;
    }
    return {};
}

QString week_box_text(int week) {
    const QString code = four_digit_week(week);
    return code.left(2) + u'-' + code.right(2);
}
