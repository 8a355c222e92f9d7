/*
 * Looks for the first start in the marked interval on the current day where an unplaced lesson
 * passes the collision check and, optionally, the staff lunch check. It then applies the
 * staff-condition and longest-gap options to that start. search_interval places the lesson at each
 * start in turn and jumps past colliding lessons or to lunch suggestions. find_possible_start
 * wraps it and unplaces the lesson before the later checks, so that the lesson's own trial place
 * never counts in them.
 */
#include "overview/interval_search.h"

#include "model/option_arrays.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/lunch_check.h"
#include "session/session.h"

#include <algorithm>
#include <array>
#include <optional>

namespace {

// The staff members of a code list, in its order.
std::vector<int> staff_members(const QString& codes) {
    std::vector<int> staff;
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int s = entity_code_index(codes.mid(i, 4));
        // Only indexes 1..max_staff are kept.
        if (s >= 1 && s <= max_staff) staff.push_back(s);
    }
    return staff;
}

// The suggestion of the first staff member of the lesson whose lunch the
// lesson takes, as it stands; none when every one keeps a lunch.
std::optional<int> staff_lunch_refusal(const Session& session, int lesson) {
    const Settings& settings = session.settings;
    // With option 8 off, or no lunch length set, lunch never refuses.
    if (settings.alt_options[alt_interval_staff_lunch] == 0 || settings.lunch_length <= 0) return std::nullopt;
    for (const int staff : staff_members(session.timetable.lesson_staff[lesson])) {
        const LunchCheck lunch = check_staff_lunch(settings, session.timetable, staff, lesson);
        // The first refusing member's suggestion is returned; later members are not checked.
        if (lunch.status_word != 0) return lunch.suggested_start;
    }
    return std::nullopt;
}

// Tries the lesson, placed on current_day, from the interval's start on.
std::optional<int> search_interval(Session& session, int lesson, int32_t& checks) {
    const ViewState& view = session.view;
    LessonRow& row = session.timetable.lesson_table[lesson];
    const double length_slots = row[col_length] / 5.0;
    int start = static_cast<int>(round_half_even(view.marked_interval_start));
    PlacementChecker checker(session, lesson);
    do {
        session.timetable.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
        ++checks;
        const PlacementCheck check = checker.check(0);
        // A negative status only moves the start one step on.
        int next = start + 1;
        // A positive status names the colliding lesson, and the search jumps to that lesson's end,
        // rounded.
        if (check.status_word > 0) {
            next = static_cast<int>(round_half_even(lesson_end(session.timetable.lesson_table[check.status_word])));
        } else if (check.status_word == 0) {
            const std::optional<int> refusal = staff_lunch_refusal(session, lesson);
            if (!refusal) {
                // Recorded even if find_possible_start rejects this start later.
                session.overview_list.possible_starts[lesson] = static_cast<int16_t>(start);
                return start;
            }
            next = *refusal;
        }
        // A next start that does not lie ahead would try the same start for ever.
        start = std::max(next, start + 1);
    } while (start + length_slots <= view.marked_interval_end);
    return std::nullopt;
}

// List option 7: the staff members' conditions allow the start on current_day,
// and the day takes none of them beyond their number of working days.
bool staff_conditions_allow(const Session& session, int lesson, int start) {
    const Timetable& t = session.timetable;
    const int day = session.view.current_day;
    const int days = std::min<int>(session.settings.days_per_week, 7);
    for (const int staff : staff_members(t.lesson_staff[lesson])) {
        const QString& code = t.staff_conditions[staff];
        if (code.isEmpty() || code == no_staff_conditions) continue;
        // Two characters per day, at offset 2 × (day − 1).
        const QStringView pair = QStringView(code).mid(2 * (day - 1), 2);
        // "00" refuses the day, "10" refuses starts after noon_slot, and "01" refuses starts
        // before it.
        if (pair == u"00" || (pair == u"10" && start > noon_slot) || (pair == u"01" && start < noon_slot)) return false;
        // The character at offset 14 is the number of working days; 5 or more sets no limit.
        const int working_days = static_cast<int>(numeric_value(QStringView(code).mid(14, 1)));
        if (working_days >= 5) continue;
        // works marks the current day, plus each day on which this member has a placed lesson.
        std::array<bool, 8> works{};
        works[day] = true;
        const QString entity = make_entity_code(staff);
        for (int i = 1; i <= t.lesson_count; ++i) {
            const int d = t.lesson_table[i][col_day];
            if (d >= 1 && d <= days && t.lesson_staff[i].contains(entity)) works[d] = true;
        }
        // Example: with 3 working days, lessons on days 1, 2 and 4, and current day 3, the count
        // is 4 days, which is more than 3, so the start is refused.
        if (std::count(works.begin() + 1, works.begin() + days + 1, true) > working_days) return false;
    }
    return true;
}

// List option 10: a class of the lesson whose lessons before the start on
// current_day all leave a gap longer than the option.
bool gap_too_long(const Session& session, int lesson, int start) {
    const Timetable& t = session.timetable;
    const ViewState& view = session.view;
    const int longest = session.settings.alt_options[alt_longest_gap];
    enum Mark : int8_t { none, near, far };
    // One mark per class number 0..999. A class becomes near as soon as any earlier lesson leaves
    // a short enough gap.
    std::array<Mark, 1000> marks{};
    for (int l = 1; l <= t.lesson_count; ++l) {
        const LessonRow& row = t.lesson_table[l];
        // Only lessons on the current day that start before the start count.
        if (l == lesson || row[col_day] != view.current_day || row[col_start] >= start) continue;
        const QString shared = find_common_code(t.lesson_classes[lesson], t.lesson_classes[l]);
        if (shared.isEmpty()) continue;
        const int class_ = std::clamp(static_cast<int>(numeric_value(shared)), 0, 999);
        // The gap runs from that lesson's end, or from the interval start if that is later, up to
        // the start.
        const double gap_start = std::max<double>(lesson_end(row), view.marked_interval_start);
        // Multiplying by 5 turns slots back into col_length units. Example: with longest 20, start
        // 14, an earlier lesson ending at 9 and interval start 10, the gap is (14 − 10) × 5 = 20,
        // which is near.
        const double gap = round_half_even((start - gap_start) * 5);
        // A near mark is never turned into far.
        if (gap <= longest)
            marks[class_] = near;
        else if (marks[class_] != near)
            marks[class_] = far;
    }
    // Too long when some class has earlier lessons but none of them near enough.
    return std::find(marks.begin(), marks.end(), far) != marks.end();
}

}  // namespace

bool find_possible_start(Session& session, int lesson, int32_t& checks) {
    LessonRow& row = session.timetable.lesson_table[lesson];
    const Settings& settings = session.settings;
    // Placed on current_day for the search; search_interval sets col_start.
    row[col_day] = session.view.current_day;
    const std::optional<int> found = search_interval(session, lesson, checks);
    // The start is refused when the lesson would end after day_end.
    const bool ends_in_the_day = found && !(*found + row[col_length] / 5.0 > settings.day_end);
    // Unplaced before options 7 and 10, so their scans of placed lessons do not see this lesson.
    session.timetable.lesson_table[lesson][col_day] = 0;
    session.timetable.lesson_table[lesson][col_start] = 0;
    if (!ends_in_the_day) return false;
    const int start = *found;
    if (settings.alt_options[alt_interval_staff_conditions] != 0 && !staff_conditions_allow(session, lesson, start))
        return false;
    // A longest gap of 0 or less turns option 10 off.
    return settings.alt_options[alt_longest_gap] <= 0 || !gap_too_long(session, lesson, start);
}
