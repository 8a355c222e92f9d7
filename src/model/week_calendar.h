#pragma once

#include "model/settings.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

class ProgramExit;
class UserDialogs;

// The week calendar of the years 2001 to 2050, one row per ISO week. A row is
// the week code YYWW (two-digit ISO year and ISO week number) followed by the
// month and day MMDD of each of its days, Monday first: row 1 is "0101" and
// 0101..0107. Row 2609 (week 5052) ends with 31 December 2050 and holds six
// days. Rows 0 and 2610 are empty. Week searches start at the settings'
// calendar_start_row (0 counts as 1) and never look past row 2600.

constexpr int calendar_last_row = 2609;
constexpr int calendar_search_end = 2600;

struct WeekCalendar {
    std::array<QString, calendar_last_row + 2> rows;
    // The week code of each row (the numeric value of its first four characters).
    std::array<int16_t, calendar_last_row + 2> week_codes{};
};

// The calendar, built on first use.
const WeekCalendar& week_calendar();

// A week code as four digits: 501 gives "0501".
QString four_digit_week(int week);

// Whether a blank-separated word of the text is the week code written in at
// most four digits, with or without leading zeros ("0110" and "110" both name
// week 0110; a six-digit date names no week).
bool contains_week(const QString& text, int week);

// The row at which week searches begin: calendar_start_row, or 1 when it is below 1.
int calendar_search_start(const Settings& settings);

// The first row from calendar_start_row to 2600 whose code is week; 0 when none.
int find_calendar_row(const Settings& settings, int week);

// The week when find_calendar_row finds it; otherwise the week of the row it
// searches nearest to the week's own row (the first row searched for a week
// before them or not in the calendar, row 2600 for one after them).
int week_within_search(const Settings& settings, int week);

// The week code of a row; 0 for row 0, the empty row 2610 and rows outside the calendar.
int get_row_week_code(int row);

// The week n calendar rows after week (n may be negative); no value when week
// is not in the calendar, 0 when the result lies outside it.
std::optional<int> add_weeks(const Settings& settings, int week, int n);

// The week code of the week that holds the date YYMMDD, searched from row 1
// to row 2600 whatever calendar_start_row is, so that settings for a later
// school year never make a right clock look wrong. A date outside shows "Datorns datum felställt.
// Programmet avslutas.", ends the program and gives 0.
int find_week_of_date(UserDialogs& dialogs, ProgramExit& exit, const QString& date);

// The date YYMMDD of day (1 = Monday) of week; YY is the year of the day
// itself, which may differ from the week's year at a year end. Empty when
// weekly_mode is 0, week is 0 or the week has no such day; a week not in the
// calendar shows "Fel veckoangivelse vid beräkning av datum." and gives empty.
QString get_day_date(const Settings& settings, UserDialogs& dialogs, int week, int day);

// "5 sep": the day of month and the month name of day (1 = Monday) of week;
// empty, or the message, as for get_day_date.
QString format_day_date(const Settings& settings, UserDialogs& dialogs, int week, int day);

// "2018-05" when print_year_week is 1, otherwise the week number alone ("5").
QString format_week_number(const Settings& settings, int week);

// The text of the first special day whose key is the week's code or the day's
// date; empty when none, or when weekly_mode is 0.
QString find_special_day_text(const Settings& settings, UserDialogs& dialogs, int week, int day);

// The week as shown in the main window's week box: 1834 gives "18-34".
QString week_box_text(int week);
