#include "overview/auto_place_candidates.h"

#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/lunch_check.h"
#include "session/session.h"

#include <algorithm>
#include <optional>

namespace {

constexpr int advanced_starts_per_day = 20;
// Starts compared by the advanced search lie ten minutes apart.
constexpr int advanced_start_step = 2;

// The weekdays on which another lesson of the subject set meets one of the
// lesson's classes. Only the lessons that the index finds may share a class
// with the lesson are looked at.
DayMask blocked_days(const Timetable& t, const AutoPlaceTables& tables, int lesson) {
    std::vector<int> lessons;
    std::optional<SharesText> class_test;
    std::vector<int8_t> marks;
    // Whether the marks are those of SharesText::mark_placed, which answer the test.
    bool placed_marks = false;
    if (tables.index) {
        class_test.emplace(*tables.index, CollisionIndex::classes, t.lesson_classes[lesson]);
        marks.assign(static_cast<std::size_t>(max_lessons) + 1, 0);
        // Only placed lessons count. A run that began with the index in step
        // holds it only while its one chosen lesson alone moves, so that the
        // index's placed lessons are then the table's; otherwise the index
        // may not have seen the lessons the run fixed.
        placed_marks = tables.index_days_in_step && tables.index->held();
        if (placed_marks)
            class_test->mark_placed(1, 2, marks, lessons);
        else
            tables.index->mark_sharing(CollisionIndex::classes, class_test->codes(), marks, &lessons);
        std::erase_if(lessons, [&](int l) { return l > t.lesson_count; });
    } else {
        for (int l = 1; l <= t.lesson_count; ++l) lessons.push_back(l);
    }
    auto shares_class = [&](int l) {
        if (!class_test) return has_common_code(t.lesson_classes[l], t.lesson_classes[lesson]);
        if (placed_marks) return class_test->placed(t.lesson_classes[l], marks[static_cast<std::size_t>(l)]);
        return (*class_test)(t.lesson_classes[l], l);
    };
    DayMask blocked = 0;
    for (const int l : lessons) {
        const LessonRow& row = t.lesson_table[l];
        const int day = row[col_day];
        if (l == lesson || day < first_weekday || day > last_weekday || (blocked & (1u << day))) continue;
        const int subject = row[col_subject];
        if (subject >= 0 && subject <= block_subject && tables.in_subject_set[subject] && shares_class(l))
            blocked |= static_cast<DayMask>(1u << day);
    }
    return blocked;
}

// The critical lessons that share a class, staff member or room with the lesson.
std::vector<const CriticalLesson*> critical_of(const Timetable& t, const AutoPlaceTables& tables, int lesson) {
    std::vector<const CriticalLesson*> related;
    for (const CriticalLesson& k : tables.critical)
        if (has_common_code(t.lesson_classes[k.lesson], t.lesson_classes[lesson]) ||
            has_common_code(t.lesson_staff[k.lesson], t.lesson_staff[lesson]) ||
            has_common_code(t.lesson_rooms[k.lesson], t.lesson_rooms[lesson]))
            related.push_back(&k);
    return related;
}

// What the place takes away from the critical lessons: more for a lesson with fewer places left.
int penalty_of(const Timetable& t, const std::vector<const CriticalLesson*>& related, int day, int start,
               double length_slots) {
    int penalty = 0;
    for (const CriticalLesson* k : related) {
        const double other_length = t.lesson_table[k->lesson][col_length] / 5.0;
        for (int j = 1; j <= k->count; ++j) {
            const int other_start = k->positions[j][1];
            if (k->positions[j][0] == day && start < other_start + other_length && start + length_slots > other_start)
                penalty += 1 << (4 - k->count);
        }
    }
    return penalty;
}

// Whether a slot within the least break before or after the lesson is taken.
bool break_too_short(const Occupancy& occupancy, int entity, int day, int start, double length_slots,
                     int least_break) {
    for (int a = 1; a <= least_break; ++a)
        if (occupancy.flagged(entity, day, start - a) ||
            occupancy.flagged(entity, day, to_int(start + length_slots - 1 + a)))
            return true;
    return false;
}

struct Attempt {
    int16_t status_word = 0;
    int16_t suggested_start = 0;
};

// The tests of one start. The least break and the gap limit move the start
// on themselves when they refuse it.
class StartTester {
public:
    StartTester(Session& session, const AutoPlaceTables& tables, int lesson, int gap_limit)
        : session_(session),
          tables_(tables),
          lesson_(lesson),
          gap_limit_(gap_limit),
          // Only the lesson moves while the run searches: when the index
          // was in step as it began, its placed lessons are the table's.
          checker_(session, lesson, true, tables.index_days_in_step),
          classes_(code_numbers(session.timetable.lesson_classes[lesson])),
          staff_(code_numbers(session.timetable.lesson_staff[lesson])) {}

    Attempt test(int day, int& start, int32_t& checks) {
        const auto& a = session_.settings.auto_conditions;
        const double length_slots = session_.timetable.lesson_table[lesson_][col_length] / 5.0;
        ++checks;
        const PlacementCheck check = checker_.check(placement_staff_rules);
        Attempt result{check.status_word, check.suggested_start};
        if (a[auto_class_lunch_minutes] > 0 && result.status_word == 0 &&
            start + length_slots > a[auto_class_lunch_start] && start <= a[auto_class_lunch_end]) {
            for (const int c : classes_) {
                const LunchCheck lunch = check_class_lunch(session_.settings, session_.timetable, c, lesson_);
                result = {lunch.status_word, lunch.suggested_start};
                if (result.status_word != 0) break;
            }
        }
        const int least_break = a[auto_least_break];
        if (least_break > 0 && result.status_word == 0) {
            for (const int c : classes_)
                if (break_too_short(*tables_.class_occupancy, c, day, start, length_slots, least_break)) {
                    result.status_word = -1;
                    ++start;
                }
            for (const int s : staff_)
                if (break_too_short(*tables_.staff_occupancy, s, day, start, length_slots, least_break)) {
                    result.status_word = -1;
                    ++start;
                }
        }
        if (result.status_word == 0 && gap_limit_ > 0 &&
            gap_exceeded(session_, tables_, lesson_, day, start, gap_limit_)) {
            result.status_word = -1;
            ++start;
        }
        session_.status_word = result.status_word;
        return result;
    }

private:
    Session& session_;
    const AutoPlaceTables& tables_;
    int lesson_;
    int gap_limit_;
    PlacementChecker checker_;
    std::vector<int> classes_;
    std::vector<int> staff_;
};

}  // namespace

bool gap_exceeded(const Session& session, const AutoPlaceTables& tables, int lesson, int day, int start,
                  int gap_limit) {
    const Settings& settings = session.settings;
    const auto& a = settings.auto_conditions;
    const double length_slots = session.timetable.lesson_table[lesson][col_length] / 5.0;
    const int end = to_int(start + length_slots);
    const auto in_lunch = [&](int slot) {
        return slot >= a[auto_class_lunch_start] && slot < a[auto_class_lunch_end];
    };
    for (const int c : code_numbers(session.timetable.lesson_classes[lesson])) {
        const auto taken = [&](int slot) { return tables.class_occupancy->flagged(c, day, slot); };
        int first = settings.day_start;
        while (first < settings.day_end && !taken(first)) ++first;
        // A class without lessons that day, or one whose first and last
        // lessons lie around the new one, gets no gap from it; the lesson's
        // other classes are tested still.
        if (first >= settings.day_end) continue;
        int last = settings.day_end - 1;
        while (!taken(last)) --last;
        if (start > first && start + length_slots < last) continue;
        int count = 0;
        for (int slot = start - 1; slot >= first && !taken(slot); --slot)
            if (!in_lunch(slot) && ++count > gap_limit) return true;
        count = 0;
        for (int slot = end; slot <= last && !taken(slot) && !in_lunch(slot); ++slot)
            if (++count > gap_limit) return true;
    }
    return false;
}

int search_candidates(Session& session, const AutoPlaceTables& tables, ChosenLesson& chosen, int gap_limit,
                      int32_t& checks) {
    Timetable& t = session.timetable;
    const auto& a = session.settings.auto_conditions;
    LessonRow& row = t.lesson_table[chosen.lesson];
    const double length_slots = row[col_length] / 5.0;
    const bool advanced = a[auto_advanced_search] == 1;
    const int starts_per_day = advanced ? advanced_starts_per_day : 1;
    const DayMask blocked = blocked_days(t, tables, chosen.lesson);
    const std::vector<const CriticalLesson*> related = advanced ? critical_of(t, tables, chosen.lesson)
                                                                : std::vector<const CriticalLesson*>{};
    StartTester tester(session, tables, chosen.lesson, gap_limit);

    chosen.candidate_count = 0;
    chosen.candidate_start.fill(0);
    chosen.best_penalty.fill(no_penalty);
    for (int day = first_weekday; day <= last_weekday; ++day) {
        t.lesson_table[chosen.lesson][col_day] = static_cast<int16_t>(day);
        if (blocked & (1u << day)) continue;
        int start = chosen.first_start[day];
        int successes = 0;
        // The day's first start is tried even when the lesson would end after the latest end.
        for (bool first = true; first || a[auto_latest_end] - length_slots >= start; first = false) {
            // No start from here on ends within the school day, as a drop must.
            if (start + length_slots > session.settings.day_end) break;
            const int tried = start;
            t.lesson_table[chosen.lesson][col_start] = static_cast<int16_t>(start);
            const Attempt attempt = tester.test(day, start, checks);
            if (attempt.status_word == 0) {
                const int penalty = penalty_of(t, related, day, start, length_slots);
                if (penalty < chosen.best_penalty[day]) {
                    if (chosen.best_penalty[day] == no_penalty) ++chosen.candidate_count;
                    chosen.best_penalty[day] = penalty;
                    chosen.candidate_start[day] = start;
                }
                start += advanced_start_step;
                if (++successes == starts_per_day) break;
                continue;
            }
            const int next = attempt.suggested_start;
            if (next == -1) break;
            if (next > 0) start = next + (attempt.status_word > 0 ? a[auto_least_break] : 0);
            // A suggestion that does not lie ahead would try the same start for ever.
            start = std::max(start, tried + 1);
        }
    }
    return chosen.candidate_count;
}
