/*
 * Decides which unplaced lessons the overview list shows. The constructor settles the view's
 * texts, the active student's key and whether an interval is marked, and prepares the
 * free-position keys and a held collision index only when the sort order or an interval needs
 * them. passes then applies the list options to one lesson at a time and stores the sort key and
 * subject day mask it works out in the overview list. Subject lists and week answers are built on
 * first use and reused for later lessons.
 */
#include "overview/unplaced_filters.h"

#include "model/lessons.h"
#include "model/option_arrays.h"
#include "model/staff_conditions.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_spec.h"
#include "model/work_groups.h"
#include "overview/free_position_keys.h"
#include "overview/interval_search.h"
#include "overview/unplaced_order.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"

#include <span>

namespace {

// Days are bits 0 to 14 of the mask; days outside that range, such as d - 1 of day 0, read as
// absent instead of shifting past the mask.
bool has(int16_t mask, int day) { return day >= 0 && day < 15 && (mask & (1 << day)) != 0; }

}  // namespace

// The collision index is asked first; when common_code gives no answer, the two lessons' class
// code texts are compared directly.
bool classes_shared(const Timetable& t, const CollisionIndex* index, int of, int in) {
    if (index) {
        const auto kind = CollisionIndex::classes;
        if (const std::optional<bool> shared =
                CollisionIndex::common_code(index->codes(of, kind), index->codes(in, kind)))
            return *shared;
    }
    return has_common_code(t.lesson_classes[of], t.lesson_classes[in]);
}

UnplacedFilters::UnplacedFilters(Session& session, const ViewTexts* known)
    : session_(session), order_(session.unplaced_sort_order) {
    const Timetable& t = session.timetable;
    const ViewState& view = session.view;
    // A caller that has already expanded the view texts passes them in, so the expansion is not
    // repeated for each filter built.
    if (known) {
        view_texts_ = *known;
    } else {
        view_texts_.key = normalize_designation(view.view_kind_text);
        view_texts_.classes = expand_work_units(t, session.settings, view_texts_.key);
        view_texts_.staff = expand_work_teams(t, session.settings, view_texts_.key);
    }
    // Student 0, or an index past student_count, leaves the key empty, which in_active_timetable
    // treats as no student.
    if (view.current_student >= 1 && view.current_student <= t.student_count)
        active_student_key_ = t.student_table[view.current_student].key;
    interval_ = view.current_day != 0 && view.marked_interval_end != view.marked_interval_start;
    // The order by free positions reads the conditions of the automatic-placement panel.
    if (order_ == sort_by_free_positions) {
        call_hook(session.overview.store_placement_conditions);
        free_position_keys(session).begin(session);
    }
    // Only the searches for free positions and possible starts move lessons
    // for a while and read the index: it is held for them alone.
    if (order_ == sort_by_free_positions || interval_) hold_.emplace(collision_index(session));
}

bool UnplacedFilters::passes(int lesson) {
    Session& s = session_;
    const Timetable& t = s.timetable;
    const Settings& settings = s.settings;
    const auto& alt = settings.alt_options;
    OverviewList& list = s.overview_list;
    const LessonRow& row = t.lesson_table[lesson];

    if (alt[alt_only_shown_timetable] == 1 && !in_active_timetable(lesson)) return false;
    if (order_ != sort_by_subject && numeric_value(t.lesson_classes[lesson]) <= 0) return false;
    // The key is stored even when it rejects the lesson; a key below 1 leaves the lesson out of
    // the list.
    if (order_ == sort_by_free_positions) {
        list.unplaced_sort_keys[lesson] = free_position_keys(s).key(s, lesson, list.collision_checks);
        if (list.unplaced_sort_keys[lesson] < 1) return false;
    }
    if (alt[alt_leave_out_divided] == 1 && row[col_group_code] != 0) return false;
    if (alt[alt_longest_lesson] > 0 && row[col_length] > alt[alt_longest_lesson]) return false;
    // In weekly scheduling a lesson without a week text always passes; one with weeks must fall in
    // the shown week.
    if (settings.weekly_mode == 1 && !t.lesson_weeks[lesson].isEmpty() && !in_shown_week(lesson)) return false;
    if (alt[alt_only_staff_with_conditions] == 1 && !has_staff_with_conditions(lesson)) return false;
    int n = 0;
    const int16_t mask = subject_day_mask(lesson, n);
    // The mask is stored for every lesson that reaches this point, whether or not the cross-day
    // check then rejects it.
    list.subject_day_mask[lesson] = mask;
    if (s.view.view_kind == view_cross && !fits_cross_day(mask, n)) return false;
    return !interval_ || find_possible_start(s, lesson, list.collision_checks);
}

// The lesson belongs to the timetable shown, or shares a class, staff member
// or room with the view-kind box's text.
bool UnplacedFilters::in_active_timetable(int lesson) const {
    const Timetable& t = session_.timetable;
    switch (session_.view.view_kind) {
    case view_class:
        if (t.lesson_classes[lesson].contains(make_entity_code(t.current_class))) return true;
        break;
    case view_staff:
        if (t.lesson_staff[lesson].contains(make_entity_code(t.current_staff))) return true;
        break;
    case view_room:
        if (t.lesson_rooms[lesson].contains(make_entity_code(t.current_room))) return true;
        break;
    case view_student:
        if (!active_student_key_.isEmpty() && contains_code_item(t.lesson_added_students[lesson], active_student_key_))
            return true;
        break;
    default: break;
    }
    return !find_common_word(list_lesson_classes(t, lesson), view_texts_.classes).isEmpty() ||
           !find_common_word(list_lesson_staff(t, lesson), view_texts_.staff).isEmpty() ||
           !find_common_word(list_lesson_rooms(t, lesson), view_texts_.key).isEmpty();
}

bool UnplacedFilters::has_staff_with_conditions(int lesson) const {
    const Timetable& t = session_.timetable;
    const QString& codes = t.lesson_staff[lesson];
    // Staff codes take 4 characters each; a trailing partial code is ignored, and so are indices
    // outside 1 to max_staff.
    for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
        const int staff = entity_code_index(codes.mid(i, 4));
        if (staff < 1 || staff > max_staff) continue;
        const QString& conditions = t.staff_conditions[staff];
        if (!conditions.isEmpty() && conditions != no_staff_conditions) return true;
        // A wish text that contains OBS followed by CR, in any letter case, also counts as a
        // condition.
        if (upper_case(staff_wish_text(t, staff)).contains(QLatin1String("OBS\r"))) return true;
    }
    return false;
}

int16_t UnplacedFilters::subject_day_mask(int lesson, int& n) {
    const Timetable& t = session_.timetable;
    const Settings& settings = session_.settings;
    const int subject = t.lesson_table[lesson][col_subject];
    int16_t mask = 0;
    n = 0;
    // Built once per filter by counting: lessons of subject s lie in subject_lessons_ from
    // subject_starts_[s] to subject_starts_[s + 1], in lesson order. Example: lessons 1 to 3 with
    // subjects 1, 2, 1 give starts 0, 0, 2, 3 and subject_lessons_ 1, 3, 2.
    if (subject_starts_.empty() && !given_subject_lessons_) {
        // The lessons counted by subject, then laid out subject after subject.
        subject_starts_.assign(block_subject + 2, 0);
        for (int other = 1; other <= t.lesson_count; ++other) {
            const int of = t.lesson_table[other][col_subject];
            if (of >= 0 && of <= block_subject) ++subject_starts_[static_cast<std::size_t>(of) + 1];
        }
        for (std::size_t k = 1; k < subject_starts_.size(); ++k) subject_starts_[k] += subject_starts_[k - 1];
        subject_lessons_.resize(static_cast<std::size_t>(subject_starts_.back()));
        std::vector<int> next(subject_starts_.begin(), subject_starts_.end() - 1);
        for (int other = 1; other <= t.lesson_count; ++other) {
            const int of = t.lesson_table[other][col_subject];
            if (of >= 0 && of <= block_subject) subject_lessons_[static_cast<std::size_t>(next[of]++)] = other;
        }
    }
    if (subject < 0 || subject > block_subject) return 0;
    const std::span<const int> of_subject =
        given_subject_lessons_
            ? std::span<const int>((*given_subject_lessons_)[static_cast<std::size_t>(subject)])
            : std::span<const int>(subject_lessons_)
                  .subspan(static_cast<std::size_t>(subject_starts_[static_cast<std::size_t>(subject)]),
                           static_cast<std::size_t>(subject_starts_[static_cast<std::size_t>(subject) + 1] -
                                                    subject_starts_[static_cast<std::size_t>(subject)]));
    for (const int other : of_subject) {
        // n counts every same-subject lesson that shares a class, whatever its day; only days 1 to
        // 14 set a bit, and in weekly scheduling only lessons in the shown week.
        if (!classes_shared(t, index_, other, lesson)) continue;
        ++n;
        const int day = t.lesson_table[other][col_day];
        if (day >= 1 && day < 15 && (settings.weekly_mode != 1 || in_shown_week(other)))
            mask = static_cast<int16_t>(mask | (1 << day));
    }
    return mask;
}

bool UnplacedFilters::in_shown_week(int lesson) {
    const Timetable& t = session_.timetable;
    WeekAnswers& answers = *week_answers_;
    // Answers are cached per lesson as -1 for unknown, 0 or 1, in a table sized once to
    // max_lessons + 2.
    if (answers.by_lesson.empty()) answers.by_lesson.assign(static_cast<std::size_t>(max_lessons) + 2, -1);
    int8_t& known = answers.by_lesson[static_cast<std::size_t>(lesson)];
    if (known >= 0) return known == 1;
    auto in_week = [&] { return is_lesson_in_week(session_.settings, t, session_.view.current_week, lesson); };
    // Lessons of subject 0 are checked one at a time; any other lesson reuses the answer already
    // found for its week text.
    if (t.lesson_table[lesson][col_subject] == 0) {
        known = in_week() ? 1 : 0;
    } else {
        const QString& text = t.lesson_weeks[lesson];
        auto found = answers.by_text.find(text);
        if (found == answers.by_text.end()) found = answers.by_text.emplace(text, in_week()).first;
        known = found->second ? 1 : 0;
    }
    return known == 1;
}

// List options 4, 5 and 6 for the day of the cross timetable.
bool UnplacedFilters::fits_cross_day(int16_t mask, int n) const {
    const auto& alt = session_.settings.alt_options;
    const int d = session_.view.current_day;
    // With the subject-on-day option, a lesson is dropped when its subject already lies on the
    // shown day.
    if (alt[alt_cross_subject_on_day] == 1 && has(mask, d)) return false;
    // With exactly 2 counted lessons, one on a neighbouring day of d drops the lesson.
    if (alt[alt_cross_not_two_days_running] == 1 && n == 2 && (has(mask, d - 1) || has(mask, d + 1))) return false;
    // With exactly 3, the lesson is dropped when the mask holds d - 1 together with d - 2 or d +
    // 1, or, without d - 1, both d + 1 and d + 2: each case gives a run of days through d.
    if (alt[alt_cross_not_three_days_running] == 1 && n == 3 &&
        ((has(mask, d - 1) && (has(mask, d - 2) || has(mask, d + 1))) ||
         (!has(mask, d - 1) && has(mask, d + 1) && has(mask, d + 2))))
        return false;
    return true;
}
