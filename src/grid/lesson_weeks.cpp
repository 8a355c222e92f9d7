/*
 * Builds, for each lesson, a bitmask of which of up to 64 given weeks it runs in. Each distinct
 * week text is tested once and its mask cached by text, and the excluded weeks are masked out once
 * in the constructor.
 */
#include "grid/lesson_weeks.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/timetable.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"

LessonWeeks::LessonWeeks(const Settings& settings, const Timetable& timetable, std::vector<int> weeks)
    : settings_(settings), timetable_(timetable), weeks_(std::move(weeks)) {
    // Only 64 weeks fit in the mask, so later weeks are dropped.
    if (weeks_.size() > 64) weeks_.resize(64);
    for (std::size_t i = 0; i < weeks_.size(); ++i)
        if (!contains_week(settings.excluded_weeks, weeks_[i])) not_excluded_ |= uint64_t{1} << i;
}

uint64_t LessonWeeks::runs(int lesson) {
    // A lesson with no subject runs in no week.
    if (timetable_.lesson_table[lesson][col_subject] == 0) return 0;
    const QString& text = timetable_.lesson_weeks[lesson];
    // An empty week text, or weekly mode 0, means every week that is not excluded.
    if (text.isEmpty() || settings_.weekly_mode == 0) return not_excluded_;
    auto known = by_text_.constFind(text);
    if (known == by_text_.cend()) {
        const WeekSpecTest test(settings_, text);
        uint64_t bits = 0;
        for (std::size_t i = 0; i < weeks_.size(); ++i)
            if (test.holds(weeks_[i])) bits |= uint64_t{1} << i;
        known = by_text_.insert(text, bits & not_excluded_);
    }
    return *known;
}
