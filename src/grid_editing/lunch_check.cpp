/*
 * Checks whether a staff member keeps a free lunch on the day of a lesson that overlaps the lunch
 * window. The staff member's busy slots that day are marked in a fixed array covering slots
 * 0..288. Kind -1 subjects and subjects that skip collision checks are left out. The window is
 * then scanned for enough consecutive free slots. When none are found, status_word becomes -1 and
 * suggested_start proposes a start.
 */
#include "grid_editing/lunch_check.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"

#include <algorithm>
#include <array>

namespace {

constexpr int last_slot = 288;  // 23.55

// A lesson's end as a fraction of slots: start + length / 5.
double end_of(const LessonRow& row) { return row[col_start] + row[col_length] / 5.0; }

}  // namespace

LunchCheck check_staff_lunch(const Settings& settings, const Timetable& t, int staff, int lesson) {
    LunchCheck result;
    const int window_start = settings.lunch_start;
    const int window_end = settings.lunch_end;
    const int minutes = settings.lunch_length;
    // Nothing is checked when there is no staff member, weekly mode is 1 or the lunch length is
    // zero.
    if (staff == 0 || settings.weekly_mode == 1 || minutes == 0) return result;

    const LessonRow& own = t.lesson_table[lesson];
    // Only a lesson that overlaps the window can take the lunch.
    if (!(end_of(own) > window_start && own[col_start] < window_end)) return result;

    // The staff member's busy slots on the day; the lesson itself at its new place.
    std::array<bool, last_slot + 1> busy{};
    const QString code = make_entity_code(staff);
    for (int i = 1; i <= t.lesson_count; ++i) {
        const LessonRow& row = t.lesson_table[i];
        if (row[col_day] != own[col_day] || contains_code_item(t.lesson_staff[i], code) == 0) continue;
        const int subject = row[col_subject];
        if (t.subject_no_collision_check[subject] == 1 || t.subject_kinds[subject] == -1) continue;
        const int first = std::max(0, static_cast<int>(row[col_start]));
        // The last covered slot is the end minus one, rounded. Start 100 with length 30 ends at
        // 106, so the last covered slot is 105.
        const int last = std::min(last_slot, static_cast<int>(round_half_even(end_of(row) - 1)));
        for (int slot = first; slot <= last; ++slot) busy[slot] = true;
    }

    // Converts lunch minutes to slots: 30 minutes need 6.
    const int need = static_cast<int>(round_half_even(minutes / 5.0));
    int run = 0;
    // When a busy slot at the lesson's own start breaks a run, the lesson is suggested to start
    // later by the missing slots, capped at window_end. A run of 2 with need 6 at slot 140
    // suggests 144.
    for (int slot = std::max(0, window_start); slot < window_end && slot <= last_slot; ++slot) {
        if (!busy[slot]) {
            if (++run == need) return result;
            continue;
        }
        // The start that would leave the lunch free just before the lesson.
        if (slot == own[col_start])
            result.suggested_start = static_cast<int16_t>(std::min(slot + need - run, window_end));
        run = 0;
    }
    if (run >= need) return result;
    result.status_word = -1;
    // Without a suggestion, the proposed start is one full lunch after the window opens.
    if (result.suggested_start == 0) result.suggested_start = static_cast<int16_t>(window_start + need);
    return result;
}
