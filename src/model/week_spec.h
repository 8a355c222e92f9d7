#pragma once

#include "model/settings.h"
#include "model/timetable.h"

#include <QString>
#include <array>
#include <cstdint>
#include <unordered_map>
#include <utility>
#include <vector>

// Week texts: the weeks in which a lesson runs, written as week codes
// (2334), ranges (2334-2340, blanks around "-" allowed) and names of periods,
// separated by blanks or commas. An empty week text means every week of
// the scheduling period. They count only in weekly scheduling (weekly_mode 1).

// The weeks of a week text in calendar order: week_list[0] is the count,
// week_list[1..count] the week codes.
struct WeekList {
    static constexpr int capacity = 200;
    std::array<int16_t, capacity + 1> week_list{};
    // Set when the weeks did not all fit and the list stops at capacity.
    bool truncated = false;

    int count() const { return week_list[0]; }
};

// The week text in key form with each period name replaced, at its first
// occurrence, by the period's definition; periods are applied once each, in
// the order of the settings.
QString expand_periods(const Settings& settings, const QString& week_text);

// Whether the week belongs to the week text; always true when weekly_mode is 0.
bool is_week_in_spec(const Settings& settings, int week, const QString& week_text);

// The ranges "from-to" of a week text with its periods expanded, as numbers,
// up to the first range that does not begin with a number or runs backwards.
using WeekRanges = std::vector<std::pair<double, double>>;

// The week test of one week text with its periods expanded once, for testing
// many weeks against it; holds(week) is is_week_in_spec for that text.
class WeekSpecTest {
public:
    WeekSpecTest(const Settings& settings, const QString& week_text);
    bool holds(int week) const;

private:
    bool every_week_;
    QString scan_form_;
    // The week ranges of the scan form, "from-to", read once.
    WeekRanges ranges_;
};

// Whether the lesson runs in the week: never for an empty row or an excluded
// week; otherwise by its weeks, every week when they are empty or weekly_mode is 0.
bool is_lesson_in_week(const Settings& settings, const Timetable& timetable, int week, int lesson);

// is_lesson_in_week for one lesson and many weeks, its week text read once.
class LessonWeekTest {
public:
    LessonWeekTest(const Settings& settings, const Timetable& timetable, int lesson);
    bool holds(int week) const;

private:
    const Settings& settings_;
    bool empty_row_;
    bool every_week_;
    WeekSpecTest weeks_;
};

// is_lesson_in_week for many lessons over a list of weeks: each distinct
// week text is read once, and each lesson's answer kept.
class LessonsInWeeks {
public:
    LessonsInWeeks(const Settings& settings, const Timetable& timetable, std::vector<int> weeks);
    const std::vector<int>& weeks() const { return weeks_; }
    // The positions in weeks() of the weeks in which the lesson runs, in order.
    const std::vector<int>& of(int lesson);

private:
    const Settings& settings_;
    const Timetable& timetable_;
    std::vector<int> weeks_;
    std::vector<int> every_week_;  // the positions of the weeks not excluded
    std::vector<int> no_week_;
    std::unordered_map<QString, std::vector<int>> by_text_;
    std::vector<const std::vector<int>*> by_lesson_;
};

// The weeks of a week text. A non-empty one gives at most 157 weeks from
// the earliest week it names; an empty one gives the scheduling period.
WeekList expand_week_spec(const Settings& settings, const QString& week_text);

// Whether a week text names a week of the scheduling period (of the week
// calendar while no period is set); an empty text names every week. Always
// true outside weekly scheduling.
bool names_period_week(const Settings& settings, const QString& week_text);

// "YYWW-YYWW": the first and last week of the lessons of an entity of the kind
// (1 class, 2 staff, 3 room), or of all lessons for entity 0; empty when they
// have no weeks. A span that lies wholly within the year from todays_week
// starts at todays_week.
QString get_week_span(const Settings& settings, const Timetable& timetable, int entity, int kind, int todays_week);

// Week codes separated by blanks, in calendar order, with runs of consecutive
// weeks written as ranges: "1834 1835 1836 1840" gives "1834-1836 1840".
QString compress_week_list(const Settings& settings, const QString& weeks);

// The week text trimmed, with single blanks and no blank beside a "-".
QString tidy_week_spec(const QString& week_text);

// The tidied week text with four-digit week codes cut to their week
// numbers: "2334-2340 2345" gives "34-40 45".
QString shorten_week_spec(const QString& week_text);

// The word that ends before position p (counted from 1), or that begins after
// it, blanks between skipped; empty when there is none.
QString word_before_dash(const QString& text, int p);
QString word_after_dash(const QString& text, int p);
