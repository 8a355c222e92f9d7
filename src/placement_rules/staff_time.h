#pragma once

#include <QHash>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

struct Settings;
struct Timetable;

// Staff working time, counted one way everywhere: the overview's sums, the
// description box, the staff reports and the exports all count through these.
// Sums are kept in 32 bits, so no school's figures wrap.

// The minutes that a working-time lesson adds for the staff member (their
// entity code), without what their other lessons of the day already cover
// (each up to the lesson's staff percentage), less the lunch deduction when
// the lesson spans the lunch window. 0 in weekly scheduling or when unplaced.
int staff_minutes_of_lesson(const Settings& settings, const Timetable& timetable, int lesson,
                            const QString& staff_code);

// A staff member's minutes of ordinary teaching per day in one week:
// staff_minutes_by_day[d] for days 1..7, [0] the week's total.
struct StaffDayMinutes {
    std::array<int32_t, 9> staff_minutes_by_day{};
};
StaffDayMinutes staff_day_minutes(const Settings& settings, const Timetable& timetable, int staff, int week);

// The week totals (staff_minutes_by_day[0]) of the weeks of week-calendar
// rows first_row..last_row, in row order, each lesson's weeks read once.
std::vector<int32_t> staff_week_totals(const Settings& settings, const Timetable& timetable, int staff, int first_row,
                                       int last_row);

// Every staff member's minutes over the weeks of calendar rows
// first_row..last_row by staff_day_minutes' rule, for all staff at once: the
// lessons are grouped by staff member once and each week text is tested once.
// by_day[s] holds staff member s's day minutes of the week of last_row, and
// stretch_totals[s] the sum of the week totals over all the rows; both are
// indexed 0..staff_count. week_tests counts the week texts tested.
struct StaffStretchMinutes {
    std::vector<StaffDayMinutes> by_day;
    std::vector<int32_t> stretch_totals;
    long week_tests = 0;
};
StaffStretchMinutes staff_stretch_minutes(const Settings& settings, const Timetable& timetable, int first_row,
                                          int last_row);

// In how many weeks of the scheduling period the lesson runs: 1 outside
// weekly scheduling, 0 with time sums off.
int lesson_week_count(const Settings& settings, const Timetable& timetable, int lesson);

// The number of weeks of the scheduling period that are not excluded: the
// weeks over which lesson_week_count counts a lesson that runs every week.
// 1 outside weekly scheduling, with time sums off or without a period.
int period_week_count(const Settings& settings);

// lesson_week_count for many lessons at once: lessons with the same week
// text run the same number of weeks, so each text is counted once.
class LessonWeekCounter {
public:
    LessonWeekCounter(const Settings& settings, const Timetable& timetable)
        : settings_(settings), timetable_(timetable) {}
    int count(int lesson);

private:
    const Settings& settings_;
    const Timetable& timetable_;
    QHash<QString, int> by_week_text_;
};

// The lesson's minutes over all its weeks, weighted by its class percentage
// (column col_class_percent) or staff percentage (col_staff_percent).
int lesson_weighted_minutes(const Settings& settings, const Timetable& timetable, int lesson, int column);
// The same for a lesson whose week count is known.
int lesson_weighted_minutes(const Timetable& timetable, int lesson, int column, int week_count);
