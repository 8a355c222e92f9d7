/*
 * Counts staff working time in minutes from the lesson table: one lesson's uncovered share on its
 * day, a staff member's sums per day and per week, all staff's sums over a run of calendar weeks,
 * and how many weeks of the scheduling period a lesson runs. Slots are five-minute time codes
 * 0..300, percentages in lesson rows are hundredths, and rounding is half to even. The week counts
 * feed lesson_weighted_minutes. LessonWeekCounter and staff_stretch_minutes test each week text
 * once and reuse the result for every lesson with that text.
 */
#include "placement_rules/staff_time.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"

#include <algorithm>

namespace {

// The highest slot time code; per-slot arrays have last_time_code + 1 entries, and slots beyond it
// are skipped.
constexpr int last_time_code = 300;

// The last slot a lesson covers: start + length / 5 - 1, to the nearest slot.
int last_slot_of(const LessonRow& row) {
    // Example: start 100 with length 42 gives 100 + 8.4 - 1 = 107.4, so slots 100..107. A length
    // of 2 or less gives a last slot before the start, and then no slot is visited.
    return static_cast<int>(round_half_even(row[col_start] + row[col_length] / 5.0 - 1));
}

// Calls f with each slot of the lesson that lies within the time codes 0..300.
template <typename F>
void for_each_slot(const LessonRow& row, F f) {
    // Both ends are clamped, so a row with a negative start, or one running past code 300, counts
    // only for its slots inside the range.
    const int first = std::max(0, static_cast<int>(row[col_start]));
    const int last = std::min(last_time_code, last_slot_of(row));
    for (int slot = first; slot <= last; ++slot) f(slot);
}

// Whether a lesson counts in the staff member's (code's) day minutes in some week:
// placed ordinary teaching of theirs.
bool counts_for_staff(const Timetable& t, int lesson, const QString& code) {
    // Unplaced rows (day 0) and days above 7 are left out, as are subjects whose kind is not 0;
    // contains is a substring test on the lesson's staff text.
    const LessonRow& row = t.lesson_table[lesson];
    return row[col_day] >= 1 && row[col_day] <= 7 && t.subject_kinds[row[col_subject]] == 0 &&
           t.lesson_staff[lesson].contains(code);
}

// The lesson's minutes weighted by its staff percentage.
int staff_share_minutes(const LessonRow& row) {
    // Example: 45 minutes at 50 percent is 22.5, rounded half to even to 22.
    return static_cast<int>(round_half_even(row[col_length] / 100.0 * row[col_staff_percent]));
}

}  // namespace

int staff_minutes_of_lesson(const Settings& settings, const Timetable& t, int lesson, const QString& staff_code) {
    const LessonRow& own = t.lesson_table[lesson];
    if (settings.weekly_mode == 1 || own[col_day] == 0) return 0;
    const int percent = own[col_staff_percent];

    // How much of the lesson's percentage the staff member's other lessons cover, per slot.
    std::array<int32_t, last_time_code + 1> covered{};
    // Other lessons count only on the same day and with the staff code in their list. Subject kind
    // -1 is skipped, but kinds other than 0 still cover. Coverage is capped at the lesson's own
    // percentage, so percent - covered never goes below 0.
    for (int i = 1; i <= t.lesson_count; ++i) {
        const LessonRow& row = t.lesson_table[i];
        if (i == lesson || row[col_day] != own[col_day] || t.subject_kinds[row[col_subject]] == -1 ||
            !t.lesson_staff[i].contains(staff_code))
            continue;
        for_each_slot(row, [&](int slot) { covered[slot] = std::min(covered[slot] + row[col_staff_percent], percent); });
    }
    int32_t sum = 0;
    for_each_slot(own, [&](int slot) { sum += percent - covered[slot]; });

    // Each slot is five minutes and the percentages count in hundredths.
    int minutes = static_cast<int>(round_half_even(sum / 20.0));
    // Example for the sum above: a 60-minute lesson at 100 percent has 12 slots; another lesson at
    // 50 percent sharing 4 of them leaves 12*100 - 4*50 = 1000, and 1000 / 20 = 50 minutes.
    const double end = own[col_start] + own[col_length] / 5.0;
    // The deduction is taken only when the minutes exceed it, so it never brings the result to 0
    // or below.
    if (settings.lunch_deduction > 0 && own[col_start] <= settings.lunch_start && end >= settings.lunch_end &&
        minutes > settings.lunch_deduction)
        minutes -= settings.lunch_deduction;
    return minutes;
}

StaffDayMinutes staff_day_minutes(const Settings& settings, const Timetable& t, int staff, int week) {
    StaffDayMinutes result;
    auto& days = result.staff_minutes_by_day;
    // The staff number becomes the entity code that the lesson_staff texts are searched for.
    const QString code = make_entity_code(staff);
    for (int i = 1; i <= t.lesson_count; ++i) {
        if (!counts_for_staff(t, i, code) || !is_lesson_in_week(settings, t, week, i)) continue;
        const LessonRow& row = t.lesson_table[i];
        const int minutes = staff_share_minutes(row);
        days[row[col_day]] += minutes;
        days[0] += minutes;
    }
    return result;
}

std::vector<int32_t> staff_week_totals(const Settings& settings, const Timetable& t, int staff, int first_row,
                                       int last_row) {
    // Rows first_row..last_row map to indexes 0.. of totals; a reversed range gives an empty
    // vector.
    std::vector<int32_t> totals(static_cast<std::size_t>(std::max(0, last_row - first_row + 1)), 0);
    const QString code = make_entity_code(staff);
    for (int i = 1; i <= t.lesson_count; ++i) {
        if (!counts_for_staff(t, i, code)) continue;
        const int minutes = staff_share_minutes(t.lesson_table[i]);
        // The week test is built once per lesson and asked for each row's week code.
        const LessonWeekTest weeks(settings, t, i);
        for (int row = first_row; row <= last_row; ++row)
            if (weeks.holds(get_row_week_code(row))) totals[row - first_row] += minutes;
    }
    return totals;
}

StaffStretchMinutes staff_stretch_minutes(const Settings& settings, const Timetable& t, int first_row, int last_row) {
    StaffStretchMinutes out;
    // Index 0 stays unused, and staff numbers above the clamp are never counted.
    const int staff_count = std::clamp<int>(t.staff_count, 0, max_staff);
    out.by_day.resize(static_cast<std::size_t>(staff_count) + 1);
    out.stretch_totals.resize(static_cast<std::size_t>(staff_count) + 1, 0);
    if (last_row < first_row) return out;
    // For each week text: in how many of the rows the lesson runs, and whether in the last.
    struct Runs {
        int32_t weeks = 0;
        bool last = false;
    };
    QHash<QString, Runs> by_text;
    std::vector<QString> codes(static_cast<std::size_t>(staff_count) + 1);
    for (int s = 1; s <= staff_count; ++s) codes[s] = make_entity_code(s);
    std::vector<int> staff;
    for (int i = 1; i <= t.lesson_count; ++i) {
        const LessonRow& row = t.lesson_table[i];
        if (row[col_subject] == 0 || row[col_day] < 1 || row[col_day] > 7 || t.subject_kinds[row[col_subject]] != 0)
            continue;
        // The staff of the lesson's code list, each once.
        staff.clear();
        const QString& list = t.lesson_staff[i];
        // The list is read as 4-character codes whose first 3 characters give the staff number. A
        // code is taken only when all 4 characters equal make_entity_code of that number, and a
        // shorter trailing piece is ignored. The find keeps a staff member listed twice from
        // counting twice.
        for (qsizetype n = 0; n + 4 <= list.size(); n += 4) {
            const int s = static_cast<int>(numeric_value(QStringView(list).mid(n, 3)));
            if (s >= 1 && s <= staff_count && QStringView(list).mid(n, 4) == codes[s] &&
                std::find(staff.begin(), staff.end(), s) == staff.end())
                staff.push_back(s);
        }
        if (staff.empty()) continue;
        const QString key = t.lesson_weeks[i];
        // Only a text not seen before is tested; later lessons with that text reuse its Runs.
        auto known = by_text.constFind(key);
        if (known == by_text.cend()) {
            const LessonWeekTest weeks(settings, t, i);
            Runs runs;
            for (int r = first_row; r <= last_row; ++r)
                if (weeks.holds(get_row_week_code(r))) ++runs.weeks;
            // last decides whether the lesson enters by_day, which holds only the week of
            // last_row.
            runs.last = weeks.holds(get_row_week_code(last_row));
            known = by_text.insert(key, runs);
            ++out.week_tests;
        }
        const int minutes = staff_share_minutes(row);
        for (int s : staff) {
            // Example: 30 share minutes in 4 of the rows add 120 to the stretch total.
            out.stretch_totals[s] += minutes * known->weeks;
            if (!known->last) continue;
            out.by_day[s].staff_minutes_by_day[row[col_day]] += minutes;
            out.by_day[s].staff_minutes_by_day[0] += minutes;
        }
    }
    return out;
}

int lesson_week_count(const Settings& settings, const Timetable& t, int lesson) {
    if (settings.weekly_mode == 0) return 1;
    if (settings.sum_times == 0) return 0;
    if (settings.start_week < 1 || settings.end_week < 1)
        return expand_week_spec(settings, t.lesson_weeks[lesson]).count();
    // A week outside the calendar has no row; the period then holds no week.
    const int first = find_calendar_row(settings, settings.start_week);
    const int last = find_calendar_row(settings, settings.end_week);
    if (first == 0 || last == 0) return 0;
    // LessonWeekTest's rule with the excluded weeks read once: the words
    // that contains_week compares, each with the number it reads from it.
    if (t.lesson_table[lesson][col_subject] == 0) return 0;
    std::vector<int> excluded;
    // Only words of up to 4 digits count as excluded weeks; other words are ignored.
    for (const QStringView word : QStringView(settings.excluded_weeks).split(u' ', Qt::SkipEmptyParts))
        if (word.size() <= 4 && std::all_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); }))
            excluded.push_back(word.toInt());
    const QString& text = t.lesson_weeks[lesson];
    const bool every_week = text.isEmpty();
    const WeekSpecTest weeks(settings, every_week ? QString() : text);
    int count = 0;
    // A start row after the end row gives 0.
    for (int row = first; row <= last; ++row) {
        const int week = get_row_week_code(row);
        if (std::find(excluded.begin(), excluded.end(), week) == excluded.end() && (every_week || weeks.holds(week)))
            ++count;
    }
    return count;
}

int period_week_count(const Settings& settings) {
    if (settings.weekly_mode == 0 || settings.sum_times == 0) return 1;
    const int first = find_calendar_row(settings, settings.start_week);
    const int last = find_calendar_row(settings, settings.end_week);
    if (settings.start_week < 1 || settings.end_week < 1 || first == 0 || last == 0) return 1;
    int count = 0;
    for (int row = first; row <= last; ++row)
        if (!contains_week(settings.excluded_weeks, get_row_week_code(row))) ++count;
    // Never below 1, even when every week is excluded or the start row follows the end row.
    return std::max(count, 1);
}

int LessonWeekCounter::count(int lesson) {
    // Empty rows skip the cache: their count can differ from that of a non-empty lesson with the
    // same text.
    if (timetable_.lesson_table[lesson][col_subject] == 0) return lesson_week_count(settings_, timetable_, lesson);
    const QString& text = timetable_.lesson_weeks[lesson];
    // Counts are kept for the counter's lifetime, so a counter kept past a change of settings or
    // week texts returns the old counts.
    const auto known = by_week_text_.constFind(text);
    if (known != by_week_text_.constEnd()) return *known;
    return *by_week_text_.insert(text, lesson_week_count(settings_, timetable_, lesson));
}

int lesson_weighted_minutes(const Settings& settings, const Timetable& t, int lesson, int column) {
    return lesson_weighted_minutes(t, lesson, column, lesson_week_count(settings, t, lesson));
}

int lesson_weighted_minutes(const Timetable& t, int lesson, int column, int week_count) {
    // Example: 3 weeks of 40 minutes at 50 percent give 120 / 100 * 50 = 60.
    const int32_t minutes = week_count * t.lesson_table[lesson][col_length];
    return static_cast<int>(round_half_even(minutes / 100.0 * t.lesson_table[lesson][column]));
}
