#include "model/week_conversion.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "platform/services.h"
#include "platform/user_dialogs.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QString conversion_title = QStringLiteral("Veckokonvertering");

// The year the user gave: one calendar year (2013), or a school year across
// the turn of the year (13/14), whose spring weeks belong to the second year.
struct TimetableYear {
    bool school_year = false;
    // The first year without its century, times 100.
    int base = 0;
};

bool all_digits(QStringView text) {
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

std::optional<TimetableYear> parse_year(const QString& answer) {
    if (answer.size() == 4 && all_digits(answer)) {
        const double year = numeric_value(answer);
        if (year > 1980 && year < 2050)
            return TimetableYear{false, to_int(std::trunc(numeric_value(answer.right(2)))) * 100};
    }
    if (answer.size() == 5 && answer[2] == u'/' && all_digits(QStringView(answer).left(2)) &&
        all_digits(QStringView(answer).right(2)))
        return TimetableYear{true, to_int(std::trunc(numeric_value(answer.left(2)))) * 100};
    return std::nullopt;
}

// The week code of week number w; 0 when w is no week of the year. Week 53
// counts only in a year that has one in the calendar.
int week_code(const Settings& settings, const TimetableYear& year, double w) {
    // A week code already, as in a timetable whose version line could not be
    // read: it stays, so that converting twice changes nothing.
    if (w > 100 && w == std::trunc(w) && find_calendar_row(settings, to_int(w)) != 0) return to_int(w);
    if (w < 1 || w > 53) return 0;
    const int week = to_int(w);
    const int code = year.base + week + (year.school_year && week <= 26 ? 100 : 0);
    if (week == 53 && find_calendar_row(settings, code) == 0) return 0;
    return code;
}

int word_code(const Settings& settings, const TimetableYear& year, const QString& word) {
    return week_code(settings, year, numeric_value(word));
}

// The excluded weeks as codes joined by single blanks; words that are no week are dropped.
QString convert_excluded_weeks(const Settings& settings, const TimetableYear& year, QString rest) {
    QStringList codes;
    while (!trim_blanks(rest).isEmpty()) {
        const SplitResult cut = split_fields(rest);
        if (const int code = word_code(settings, year, cut.split_first)) codes.append(number_text(code));
        rest = cut.split_rest;
    }
    return codes.join(u' ');
}

// A period's weeks, weeks and ranges separated by blanks. A range whose ends
// are both weeks stays a range; otherwise the ends that are weeks stay as
// single weeks, so that a dropped end never joins its neighbours into a range
// that was not there. Items that are no week are dropped.
QString convert_period_weeks(const Settings& settings, const TimetableYear& year, const QString& weeks) {
    QStringList result;
    for (const QString& word : tidy_week_spec(replace_commas(weeks)).split(u' ', Qt::SkipEmptyParts)) {
        QStringList codes;
        const QStringList ends = word.split(u'-');
        for (const QString& end : ends)
            if (const int code = word_code(settings, year, end)) codes.append(number_text(code));
        if (!codes.isEmpty()) result.append(codes.join(codes.size() == ends.size() ? u'-' : u' '));
    }
    return result.join(u' ');
}

// A lesson's weeks: each week and range end converted, anything else (a period
// name, a number that is no week) kept as it is.
QString convert_lesson_weeks(const Settings& settings, const TimetableYear& year, const QString& weeks) {
    QString result;
    QString rest = tidy_week_spec(replace_commas(weeks));
    while (!rest.isEmpty()) {
        const SplitResult cut = split_at_dash(rest);
        QString item = cut.split_first;
        if (item.startsWith(u'-')) {
            if (result.endsWith(u' ')) result.chop(1);
            result += u'-';
            item.remove(0, 1);
        }
        const int code = word_code(settings, year, item);
        result += (code ? number_text(code) : item) + u' ';
        rest = cut.split_rest;
    }
    return trim_blanks(result);
}

// Asks for the timetable's year until the answer has a valid form; no value
// when the user gives none.
std::optional<TimetableYear> ask_year(const Settings& settings, UserDialogs& dialogs) {
    const SplitResult cut = split_fields(settings.school_year);
    const QString default_answer = cut.split_rest.isEmpty() ? settings.school_year : cut.split_rest;
    const QString prompt =
        QStringLiteral("För att möjliggöra veckovis schemaläggning mer än ett år framåt i tiden använder programmet "
                       "f o m version 4.0 angivelser ååvv av veckor, t ex 1304. ") +
        QStringLiteral("Öppnat schemas veckoangivelser behöver därför konverteras. Ange schemats versamhetsår i "
                       "formen 2013 alt. 13/14.");
    for (;;) {
        const QString answer = trim_blanks(dialogs.input(prompt, conversion_title, default_answer));
        if (answer.isEmpty()) return std::nullopt;
        if (const std::optional<TimetableYear> year = parse_year(answer)) return year;
        dialogs.message(QStringLiteral("Ange år i formen 2013 alt. 13/14."), conversion_title,
                        MessageIcon::Exclamation);
    }
}

}  // namespace

bool convert_week_numbers(Timetable& timetable, Settings& settings, UserDialogs& dialogs, ProgramExit& exit,
                          bool& modified) {
    const std::optional<TimetableYear> year = ask_year(settings, dialogs);
    if (!year) {
        dialogs.message(
            QStringLiteral(
                "Utan konvertering kan schemat inte användas med denna programversion. Programmet avslutas."),
            conversion_title, MessageIcon::Critical);
        exit.end_program(1);
        return false;
    }

    settings.start_week = static_cast<int16_t>(week_code(settings, *year, settings.start_week));
    settings.end_week = static_cast<int16_t>(week_code(settings, *year, settings.end_week));
    if (find_calendar_row(settings, settings.start_week) > find_calendar_row(settings, settings.end_week))
        dialogs.message(QStringLiteral("Fel Start- och Slutvecka i Planora.ini. Ändra under fliken Veckovis."),
                        conversion_title, MessageIcon::Exclamation);

    if (!settings.excluded_weeks.isEmpty())
        settings.excluded_weeks = convert_excluded_weeks(settings, *year, settings.excluded_weeks);

    for (int i = 1; i <= settings.period_count; ++i) {
        QString& period = settings.periods[i];
        const qsizetype equals = period.indexOf(u'=');
        if (equals < 1) continue;
        period = period.left(equals + 1) + convert_period_weeks(settings, *year, period.mid(equals + 1));
    }

    for (int lesson = 1; lesson <= timetable.lesson_count; ++lesson) {
        QString& weeks = timetable.lesson_weeks[lesson];
        if (!weeks.isEmpty()) weeks = convert_lesson_weeks(settings, *year, weeks);
    }

    modified = true;
    dialogs.message(
        QStringLiteral("Konverteringen genomförd, spara schemat. Kontrollera först i Planora.ini > Veckovis att "
                       "veckoangivelser är de önskade. Ev. Speciella dagar måste skrivas om i det nya formatet, se "
                       "Hjälp."),
        conversion_title, MessageIcon::None);
    return true;
}
