#include "placement_rules/lunch_check.h"

#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int last_slot = 288;  // 23.55

// One lunch rule: the window, the minutes, and whose lessons take the time.
struct LunchRule {
    int window_start;
    int window_end;
    int minutes;
    const std::vector<QString>& codes;  // lesson_staff or lesson_classes
    QString code;                       // the staff member's or class's entity code
};

LunchCheck check_lunch(const Timetable& t, const LunchRule& rule, int lesson) {
    LunchCheck result;
    const LessonRow& own = t.lesson_table[lesson];
    if (!(lesson_end(own) > rule.window_start && own[col_start] < rule.window_end)) return result;

    // The busy slots of the day; the lesson itself at its new place, also
    // when it is checked in the row above the table before it is counted (a
    // lesson drawn on the grid). Untested and working-time lessons take no lunch.
    std::array<bool, last_slot + 1> busy{};
    const auto take = [&](int i) {
        const LessonRow& row = t.lesson_table[i];
        if (row[col_day] != own[col_day] || contains_code_item(rule.codes[i], rule.code) == 0) return;
        const int subject = row[col_subject];
        if (t.subject_no_collision_check[subject] == 1 || t.subject_kinds[subject] == -1) return;
        // Every slot the lesson reaches into is busy: a lesson ending at 11.47
        // leaves its slot from 11.45 no free minutes to count as lunch.
        const int first = std::max(0, static_cast<int>(row[col_start]));
        const int last = std::min(last_slot, static_cast<int>(std::ceil(lesson_end(row))) - 1);
        for (int slot = first; slot <= last; ++slot) busy[slot] = true;
    };
    for (int i = 1; i <= t.lesson_count; ++i) take(i);
    if (lesson > t.lesson_count) take(lesson);

    const int need = static_cast<int>(round_half_even(rule.minutes / 5.0));
    int run = 0;
    for (int slot = std::max(0, rule.window_start); slot < rule.window_end && slot <= last_slot; ++slot) {
        if (!busy[slot]) {
            if (++run == need) return result;
            continue;
        }
        // The start that would leave the lunch free just before the lesson.
        if (slot == own[col_start])
            result.suggested_start = static_cast<int16_t>(std::min(slot + need - run, rule.window_end));
        run = 0;
    }
    if (run >= need) return result;
    result.status_word = -1;
    if (result.suggested_start == 0) result.suggested_start = static_cast<int16_t>(rule.window_start + need);
    return result;
}

}  // namespace

LunchCheck check_staff_lunch(const Settings& settings, const Timetable& t, int staff, int lesson) {
    if (staff == 0 || settings.weekly_mode == 1 || settings.lunch_length == 0) return {};
    return check_lunch(t,
                       {settings.lunch_start, settings.lunch_end, settings.lunch_length, t.lesson_staff,
                        make_entity_code(staff)},
                       lesson);
}

LunchCheck check_class_lunch(const Settings& settings, const Timetable& t, int class_, int lesson) {
    const auto& a = settings.auto_conditions;
    if (a[auto_class_lunch_minutes] == 0 || class_ == 0 || settings.weekly_mode == 1) return {};
    return check_lunch(t,
                       {a[auto_class_lunch_start], a[auto_class_lunch_end], a[auto_class_lunch_minutes],
                        t.lesson_classes, make_entity_code(class_)},
                       lesson);
}
