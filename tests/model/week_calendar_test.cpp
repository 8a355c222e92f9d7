/*
 * Checks the week calendar against Qt's own ISO week dates. The calendar is a table of rows, one
 * per week, each holding a four-digit yyww week code and the MMdd of each of its days. The
 * functions under test turn week codes and day numbers into dates and back, search rows from the
 * settings' calendar_start_row up to calendar_search_end, step weeks and read weeks out of texts.
 * The date functions need weekly_mode set, which WeeklySession does. They report bad weeks and
 * dates through the session's dialogs, and a bad computer date also through its exit record.
 */
#include "model/week_calendar.h"
#include "support/test_session.h"

#include <algorithm>
#include <QDate>
#include <gtest/gtest.h>

namespace {

// Qt's weekNumber returns the ISO week and stores the ISO year, which can differ from the date's
// own year near a year end; the code is the year's last two digits times 100 plus the week, so
// week 5 of 2018 is 1805.
int iso_week_code(const QDate& date) {
    int year = 0;
    const int week = date.weekNumber(&year);
    return (year % 100) * 100 + week;
}

// Without weekly_mode 1 the date functions give an empty result and no message, so the date tests
// use this session.
struct WeeklySession : TestSession {
    WeeklySession() { session.settings.weekly_mode = 1; }
};

}  // namespace

TEST(WeekCalendar, EveryRowIsTheIsoWeekOfItsDays) {
    const WeekCalendar& calendar = week_calendar();
    QDate date(2001, 1, 1);
    QList<int> years_with_week_53;
    // The date steps one day at a time alongside the rows, and each row must start on a Monday, so
    // the rows are consecutive ISO weeks with no gaps.
    for (int row = 1; row <= calendar_last_row; ++row) {
        const QString& text = calendar.rows[row];
        ASSERT_EQ(date.dayOfWeek(), 1) << row;
        const int code = iso_week_code(date);
        ASSERT_EQ(text.left(4), four_digit_week(code)) << row;
        ASSERT_EQ(calendar.week_codes[row], code) << row;
        ASSERT_EQ(get_row_week_code(row), code) << row;
        if (code % 100 == 53) years_with_week_53.append(2000 + code / 100);
        // The last row holds six days, so the walk ends on the day after the last day in the
        // calendar.
        const int days = row == calendar_last_row ? 6 : 7;
        ASSERT_EQ(text.size(), 4 + 4 * days) << row;
        for (int day = 1; day <= days; ++day, date = date.addDays(1))
            ASSERT_EQ(text.mid(4 * day, 4), date.toString(QStringLiteral("MMdd"))) << row << " " << day;
    }
    EXPECT_EQ(date, QDate(2051, 1, 1));
    // Only these years have a week 53, which is why one week after 2052 is 2053 further down,
    // while one week after 2352 is 2401.
    EXPECT_EQ(years_with_week_53, (QList<int>{2004, 2009, 2015, 2020, 2026, 2032, 2037, 2043, 2048}));

    EXPECT_EQ(calendar.rows[1], "01010101010201030104010501060107");
    // Row 53 is week 1 of the next year, which begins on the last day of the old one, so its first
    // day's MMdd is 1231.
    EXPECT_EQ(calendar.rows[53], "02011231010101020103010401050106");
    EXPECT_EQ(calendar.rows[2609], "5052122612271228122912301231");
    // Row 0 and the row after the last one exist but are empty, so the rows can be indexed from 1.
    EXPECT_TRUE(calendar.rows[0].isEmpty());
    EXPECT_TRUE(calendar.rows[2610].isEmpty());
}

TEST(WeekCalendar, DatesOfEveryDayRoundTrip) {
    WeeklySession t;
    const WeekCalendar& calendar = week_calendar();
    QDate date(2001, 1, 1);
    // The round trip covers every day of the searched rows, checking get_day_date and
    // find_week_of_date as inverses of each other.
    for (int row = 1; row <= calendar_search_end; ++row) {
        const int code = calendar.week_codes[row];
        for (int day = 1; day <= 7; ++day, date = date.addDays(1)) {
            const QString yymmdd = date.toString(QStringLiteral("yyMMdd"));
            ASSERT_EQ(get_day_date(t.session.settings, t.session.dialogs, code, day), yymmdd) << code << " " << day;
            ASSERT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, yymmdd), code) << qPrintable(yymmdd);
        }
    }
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
    EXPECT_FALSE(t.exit.ended);
}

TEST(WeekCalendar, DatesAtYearEnds) {
    WeeklySession t;
    // Week 401 begins with three days that still lie in December of the year before.
    EXPECT_EQ(week_calendar().rows[find_calendar_row(t.session.settings, 401)], "04011229123012310101010201030104");
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 401, 1), "031229");
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 401, 4), "040101");
    // Week 53 of 2004 exists, so its Saturday, day 6, is the first day of 2005.
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 453, 6), "050101");
    // A date at the end of a year can belong to week 1 of the next ISO year.
    EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, "021231"), 301);
    EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, "051222"), 551);
    EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, "050101"), 453);
    // Day numbers count from Monday as 1; format_day_date writes the day without a leading zero,
    // followed by a short month name.
    EXPECT_EQ(format_day_date(t.session.settings, t.session.dialogs, 2336, 2), "5 sep");
    EXPECT_EQ(format_day_date(t.session.settings, t.session.dialogs, 401, 4), "1 jan");
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST(WeekCalendar, DateOfAWeekOutsideTheSearchIsAnError) {
    WeeklySession t;
    // 22 * 52 = 1144 moves the search start past row 1097, the row of week 2201, so that week is
    // no longer found while 2301 still is.
    t.session.settings.calendar_start_row = (2023 - 2001) * 52;
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 2160, 1), "");     // no such week
    EXPECT_EQ(format_day_date(t.session.settings, t.session.dialogs, 2201, 1), "");  // before calendar_start_row
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 5045, 1), "");     // past row 2600
    // Each of the three failures shows the same exclamation message with no title.
    ASSERT_EQ(t.dialogs.messages().size(), 3);
    for (const auto& shown : t.dialogs.messages()) {
        EXPECT_EQ(shown.text, "Fel veckoangivelse vid beräkning av datum.");
        EXPECT_EQ(shown.title, "");
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }

    t.dialogs.clear();
    // With weekly_mode 0 the date functions return empty without a message, and week 0 or day 8 is
    // also refused without one.
    t.session.settings.weekly_mode = 0;
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 2336, 1), "");
    EXPECT_EQ(format_day_date(t.session.settings, t.session.dialogs, 2336, 1), "");
    t.session.settings.weekly_mode = 1;
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 0, 1), "");
    EXPECT_EQ(get_day_date(t.session.settings, t.session.dialogs, 2336, 8), "");
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST(WeekCalendar, TodaysWeekIsFoundWhateverTheSchoolYear) {
    WeeklySession t;
    // The settings of a school year prepared ahead of the clock.
    t.session.settings.calendar_start_row = (2026 - 2001) * 52;
    // find_week_of_date is not bound by calendar_start_row, so a date before the start of the
    // prepared year is still found.
    EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, "250901"), 2536);
    EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, "010101"), 101);
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
    EXPECT_FALSE(t.exit.ended);
}

TEST(WeekCalendar, DateOutsideTheCalendarEndsTheProgram) {
    // Dates past the searched rows, a month 13, an empty text and a text too short for yyMMdd each
    // give 0, one critical message and an exit with code 1.
    for (const char* date : {"991231", "501031", "501231", "251301", "", "25"}) {
        WeeklySession t;
        EXPECT_EQ(find_week_of_date(t.session.dialogs, t.session.exit, QString::fromLatin1(date)), 0) << date;
        ASSERT_EQ(t.dialogs.messages().size(), 1) << date;
        EXPECT_EQ(t.dialogs.messages()[0].text, "Datorns datum felställt. Programmet avslutas.");
        EXPECT_EQ(t.dialogs.messages()[0].title, "");
        EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Critical);
        EXPECT_TRUE(t.exit.ended) << date;
        EXPECT_EQ(t.exit.exit_code, 1);
    }
}

TEST(WeekCalendar, RowSearchAndWeekSteps) {
    Settings settings;
    // The first row holds week 101; 5043 is the last week the search reaches and 5044 lies past
    // it, while 2360 is no week at all.
    EXPECT_EQ(find_calendar_row(settings, 101), 1);
    EXPECT_EQ(find_calendar_row(settings, 5043), calendar_search_end);
    EXPECT_EQ(find_calendar_row(settings, 5044), 0);
    EXPECT_EQ(find_calendar_row(settings, 2360), 0);
    EXPECT_EQ(find_calendar_row(settings, 0), 0);
    // Row numbers outside the filled rows give 0.
    EXPECT_EQ(get_row_week_code(0), 0);
    EXPECT_EQ(get_row_week_code(2610), 0);
    EXPECT_EQ(get_row_week_code(-4), 0);

    // add_weeks crosses year ends: 2352 + 1 is 2401, and 2052 + 1 is 2053 because 2020 has 53
    // weeks.
    EXPECT_EQ(add_weeks(settings, 2352, 1), 2401);
    EXPECT_EQ(add_weeks(settings, 2401, -1), 2352);
    EXPECT_EQ(add_weeks(settings, 2052, 1), 2053);
    EXPECT_EQ(add_weeks(settings, 2334, 0), 2334);
    // Stepping back from the first week gives 0, while a week that is not found gives no value at
    // all.
    EXPECT_EQ(add_weeks(settings, 101, -1), 0);
    EXPECT_EQ(add_weeks(settings, 2360, 1), std::nullopt);

    settings.calendar_start_row = (2023 - 2001) * 52;
    EXPECT_EQ(find_calendar_row(settings, 2201), 0);
    EXPECT_EQ(get_row_week_code(find_calendar_row(settings, 2301)), 2301);
}

// The row search gives the first row from the start row to the search end
// whose code is the week: every week code and some beside them, at start
// rows before, inside, at the end of and past the search.
TEST(WeekCalendar, RowSearchIsTheFirstRowFromTheStartWithTheCode) {
    const WeekCalendar& calendar = week_calendar();
    Settings settings;
    for (const int start : {-7, 0, 1, 2, 53, 1200, 2599, 2600, 2601, 2609, 32767}) {
        settings.calendar_start_row = int16_t(start);
        for (int week = -2; week <= 10001; ++week) {
            int scanned = 0;
            // The reference scan starts at row 1 when the start row is below it and finds nothing
            // when the start lies past calendar_search_end; int16_t(32767) tries the largest start
            // the 16-bit setting can hold.
            for (int row = std::max(1, start); row <= calendar_search_end && scanned == 0; ++row)
                if (calendar.week_codes[row] == week) scanned = row;
            ASSERT_EQ(find_calendar_row(settings, week), scanned) << start << ' ' << week;
        }
    }
}

// A week the searches do not find gives way to the nearest one they find:
// the settings of school year 26/27 start at week 2548.
TEST(WeekCalendar, WeekWithinTheSearch) {
    Settings settings;
    // The start row is 1300; weeks before it or missing from the calendar give way to the first
    // week found from it, and weeks past the end give way to the last one, 5043.
    settings.calendar_start_row = (2026 - 2001) * 52;
    const struct {
        int week;
        int within;
    } cases[] = {
        {2653, 2653}, {2548, 2548},  // found: kept
        {2536, 2548}, {101, 2548},   // before the start row
        {5052, 5043},                // past row 2600
        {2753, 2548}, {0, 2548},     // no week of the calendar
    };
    for (const auto& c : cases) EXPECT_EQ(week_within_search(settings, c.week), c.within) << c.week;
}

TEST(WeekCalendar, WeekTexts) {
    Settings settings;
    // Without print_year_week only the week part is printed, with no leading zero.
    EXPECT_EQ(format_week_number(settings, 1805), "5");
    EXPECT_EQ(format_week_number(settings, 1834), "34");
    settings.print_year_week = 1;
    EXPECT_EQ(format_week_number(settings, 1805), "2018-05");
    EXPECT_EQ(format_week_number(settings, 501), "2005-01");
    // The box text takes no settings and always shows both parts with two digits.
    EXPECT_EQ(week_box_text(1834), "18-34");
    EXPECT_EQ(week_box_text(501), "05-01");
}

TEST(WeekCalendar, ContainsWeekReadsBlankSeparatedWordsOfAtMostFourDigits) {
    const struct {
        const char16_t* text;
        int week;
        bool contains;
    } cases[] = {
        {u"2410 2411", 2411, true},  {u"  0110  ", 110, true},  {u"110", 110, true},
        {u"2410,2411", 2411, false}, {u"12410", 2410, false},  {u"2410x 2411", 2410, false},
        {u"", 0, false},             {u"   ", 0, false},        {u"-241", -241, false},
        {u"2410\t2411", 2411, false}, {u"\u0662\u0664", 0, true}, {u"0000", 0, true},
    };
    // Words are split at spaces only, so a comma or a tab joins two numbers into one word that
    // does not match; a word of up to four digits may have leading zeros.
    for (const auto& c : cases) {
        const QString text = QString::fromUtf16(c.text);
        EXPECT_EQ(contains_week(text, c.week), c.contains) << text.toStdString();
    }
}

TEST(WeekCalendar, SpecialDayByWeekOrDate) {
    WeeklySession t;
    Settings& settings = t.session.settings;
    // Entries are 1-based and only the first special_day_count are read; each starts with a yyMMdd
    // date or a yyww week code, followed by a blank or a comma and then its text.
    settings.special_days[1] = QStringLiteral("230905 Studiedag, eftermiddag");
    settings.special_days[2] = QStringLiteral("2336,Temavecka");
    settings.special_days[3] = QStringLiteral("231229 Lov");
    settings.special_day_count = 3;
    // A date entry matches one day only: 230905 is day 2 of week 2336.
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2336, 2), "Studiedag, eftermiddag");
    // A week entry matches any day of its week.
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2336, 3), "Temavecka");
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2352, 5), "Lov");
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2337, 1), "");
    EXPECT_TRUE(t.dialogs.shown.isEmpty());

    // A week missing from the calendar is reported once, however many entries.
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2360, 1), "");
    EXPECT_EQ(t.dialogs.count("Fel veckoangivelse vid beräkning av datum."), 1);

    settings.weekly_mode = 0;
    // With weekly_mode 0 no entry matches, not even a week entry.
    EXPECT_EQ(find_special_day_text(t.session.settings, t.session.dialogs, 2336, 3), "");
}
