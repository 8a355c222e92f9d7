#include "overview/free_positions.h"

#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_spec.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/lunch_check.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

constexpr int most_places = 6;

// The days on which another lesson of the same subject with a class in common
// stands; in weekly scheduling only one that shares a week with the lesson. A
// lesson without weeks runs the whole period and so shares them.
std::array<bool, 8> days_of_same_subject(const Settings& settings, const Timetable& t, int lesson) {
    std::array<bool, 8> taken{};
    const int subject = t.lesson_table[lesson][col_subject];
    std::optional<WeekList> weeks;
    for (int l = 1; l <= t.lesson_count; ++l) {
        const int day = t.lesson_table[l][col_day];
        if (l == lesson || day < 1 || day > 7 || taken[day] || t.lesson_table[l][col_subject] != subject ||
            find_common_code(t.lesson_classes[lesson], t.lesson_classes[l]).isEmpty())
            continue;
        if (settings.weekly_mode == 1 && !t.lesson_weeks[l].isEmpty()) {
            if (!weeks) weeks = expand_week_spec(settings, t.lesson_weeks[lesson]);
            const WeekSpecTest other(settings, t.lesson_weeks[l]);
            bool shared = false;
            for (int w = 1; w <= weeks->count() && !shared; ++w) shared = other.holds(weeks->week_list[w]);
            if (!shared) continue;
        }
        taken[day] = true;
    }
    return taken;
}

// The collision check with the staff rules at the lesson's present place,
// then the lunch of each of its classes when the classes keep one.
LunchCheck try_place(Session& session, PlacementChecker& checker, int lesson, int32_t& checks) {
    ++checks;
    const PlacementCheck check = checker.check(placement_staff_rules);
    LunchCheck result{check.status_word, check.suggested_start};
    if (result.status_word != 0 || session.settings.auto_conditions[auto_class_lunch_minutes] <= 0) return result;
    const QString& classes = session.timetable.lesson_classes[lesson];
    for (qsizetype i = 0; i + 4 <= classes.size(); i += 4) {
        result = check_class_lunch(session.settings, session.timetable,
                                   static_cast<int>(numeric_value(QStringView(classes).mid(i, 3))), lesson);
        if (result.status_word != 0) break;
    }
    return result;
}

}  // namespace

int free_positions_of_lesson(Session& session, int lesson) {
    int32_t checks = 0;
    return free_positions_of_lesson(session, lesson, checks);
}

int free_positions_of_lesson(Session& session, int lesson, int32_t& checks) {
    const Settings& settings = session.settings;
    const auto& a = settings.auto_conditions;
    Timetable& t = session.timetable;
    LessonRow& row = t.lesson_table[lesson];
    const int16_t status_before = session.status_word;
    const double length_slots = row[col_length] / 5.0;
    const std::array<bool, 8> taken =
        a[auto_subject_once_a_day] == 1 ? days_of_same_subject(settings, t, lesson) : std::array<bool, 8>{};

    PlacementChecker checker(session, lesson);
    int count = 0;
    for (int day = 1; day <= std::min<int>(settings.days_per_week, 7) && count < most_places; ++day) {
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
        if (taken[day]) continue;
        int start = a[auto_earliest_start];
        // The day's first start is tried even when the lesson would end after the latest end.
        for (bool first = true; first || a[auto_latest_end] - length_slots >= start; first = false) {
            t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
            const LunchCheck attempt = try_place(session, checker, lesson, checks);
            if (attempt.status_word == 0) {
                ++count;
                session.free_positions[count] = {static_cast<int16_t>(day), static_cast<int16_t>(start)};
                if (count == most_places) break;
                // The next place on the day begins where this one ends.
                start = static_cast<int>(round_half_even(start + length_slots));
                continue;
            }
            if (attempt.suggested_start == -1) break;
            // A suggestion that does not lie ahead would try the same start for ever.
            start = attempt.suggested_start > start ? attempt.suggested_start : start + 1;
        }
    }
    t.lesson_table[lesson][col_day] = 0;
    t.lesson_table[lesson][col_start] = 0;
    session.status_word = status_before;
    return count;
}
