/*
 * Works out and applies the "Justera" command, which gives a placed lesson a new start and length,
 * and moves a lesson by one slot. find_adjustment chooses the rule by the subject's kind. A kind
 * -1 subject spans from the earliest start to the latest end of the same-day lessons that share a
 * staff code with it. Any other lesson grows to the unoccupied stretch of its classes' day around
 * it. adjust_lesson keeps the before values, writes the result, shows any refusal and pushes at
 * most one undo entry. move_lesson_five_minutes takes its shift back when the placement check sets
 * status_word.
 */
#include "editing/new_lesson_rows.h"
#include "grid_editing/lesson_commands.h"
#include "model/text_helpers.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <cmath>
#include <vector>

namespace {

// Builds an unchanged Adjustment that carries only the message and title to show.
Adjustment refusal(const QString& message, const QString& title) {
    return {.message = message, .title = title};
}

// A working-time shift becomes the span of its staff's other lessons that day.
Adjustment adjust_working_time(const Timetable& t, int lesson) {
    const QString title = QStringLiteral("Justera arbetstid");
    if (!has_codes(t.lesson_staff[lesson]))
        return refusal(QStringLiteral("Ingen personal är inlagd denna arbetstid."), title);
    // first stays 0 until a matching lesson is found, and so also serves as the "none found" mark
    // below.
    const int day = t.lesson_table[lesson][col_day];
    int first = 0;
    int last = 0;
    for (int j = 1; j <= t.lesson_count; ++j) {
        const LessonRow& row = t.lesson_table[j];
        if (j == lesson || row[col_day] != day) continue;
        // Only lessons that share at least one staff code with this one count.
        if (find_common_code(t.lesson_staff[lesson], t.lesson_staff[j]).isEmpty()) continue;
        // lesson_end may be fractional, so it is rounded to the nearest slot. Two lessons spanning
        // 100..106 and 110..112 give first 100 and last 112.
        const int end = static_cast<int>(std::nearbyint(lesson_end(row)));
        if (first == 0 || row[col_start] < first) first = row[col_start];
        if (end > last) last = end;
    }
    if (first == 0)
        return refusal(QStringLiteral("Justering för arbetstid görs bara om det finns lektioner att justera till."),
                       title);
    // The length is in minutes, five per slot: first 100 and last 112 give 5 * 12 = 60.
    return {.changed = true, .start = first, .length = 5 * (last - first), .message = {}, .title = {}};
}

// Any other lesson fills the free stretch of its classes' day around it.
// The slots are marked up to the end of the day, whatever the day's end.
Adjustment adjust_to_free_stretch(const Session& s, int lesson) {
    const Timetable& t = s.timetable;
    if (!has_codes(t.lesson_classes[lesson]))
        return refusal(QStringLiteral("Justering görs bara för aktiviteter med klass."), QStringLiteral("Justera"));
    const int day_start = s.settings.day_start;
    const int day_end = s.settings.day_end;
    const LessonRow& own = t.lesson_table[lesson];
    // One flag per slot, indexed directly by slot number from 0 to day_end. A negative day_end
    // still gives one element.
    std::vector<bool> occupied(static_cast<std::size_t>(std::max(day_end, 0) + 1), false);
    for (int j = 1; j <= t.lesson_count; ++j) {
        const LessonRow& row = t.lesson_table[j];
        // Lessons on other days, and lessons whose subject skips the collision check, do not block
        // the stretch.
        if (j == lesson || row[col_day] != own[col_day] || t.subject_no_collision_check[row[col_subject]] == 1)
            continue;
        if (find_common_code(t.lesson_classes[lesson], t.lesson_classes[j]).isEmpty()) continue;
        // Marks the slots the other lesson covers, clipped to the day: from its start or
        // day_start, while below its end and not past day_end.
        for (int slot = std::max<int>(row[col_start], day_start); slot <= day_end && slot < lesson_end(row); ++slot)
            occupied[static_cast<std::size_t>(slot)] = true;
    }
    // Slots outside day_start..day_end count as not taken, which also keeps the index within
    // occupied.
    const auto taken = [&](int slot) {
        return slot >= day_start && slot <= day_end && occupied[static_cast<std::size_t>(slot)];
    };
    // free ends as the last untaken slot inside the lesson's own span. It stays -1 when every slot
    // is taken, and then nothing changes.
    int free = -1;
    for (int slot = own[col_start]; slot < lesson_end(own); ++slot)
        if (!taken(slot)) free = slot;
    if (free < 0) return {};
    // Walks outward from that free slot to the nearest taken slot on each side.
    int before = free - 1;
    while (before >= day_start && !taken(before)) --before;
    int after = free + 1;
    while (after <= day_end && !taken(after)) ++after;
    // When no taken slot bounds the stretch on both sides within the day, the lesson stays as it
    // is and no message is shown.
    if (before < day_start || after > day_end) return {};
    // The stretch is the set of slots strictly between before and after. For example, before 99
    // and after 110 give start 100 and length 5 * 10 = 50.
    return {.changed = true, .start = before + 1, .length = 5 * (after - before - 1), .message = {}, .title = {}};
}

}  // namespace

Adjustment find_adjustment(const Session& session, int lesson) {
    const Timetable& t = session.timetable;
    // An unplaced lesson (day 0) gets no adjustment.
    if (t.lesson_table[lesson][col_day] == 0) return {};
    // Subjects of kind -1 take the staff rule; every other subject takes the class rule.
    if (t.subject_kinds[t.lesson_table[lesson][col_subject]] == -1) return adjust_working_time(t, lesson);
    return adjust_to_free_stretch(session, lesson);
}

void adjust_lesson(Session& session, int lesson) {
    Timetable& t = session.timetable;
    LessonRow& row = t.lesson_table[lesson];
    if (row[col_day] == 0) return;
    // The before values are stored so that push_undo can restore them.
    t.undo_before_length = row[col_length];
    t.undo_before_day = row[col_day];
    t.undo_before_start = row[col_start];
    const Adjustment a = find_adjustment(session, lesson);
    // A refusal is shown even though nothing changes.
    if (!a.message.isEmpty()) session.dialogs.message(a.message, a.title, MessageIcon::Exclamation);
    // A changed length is recorded as a length change even if the start moved too. An identical
    // result pushes no undo entry.
    if (a.changed) {
        // modified is set only when the start or length really differs.
        if (row[col_start] != a.start || row[col_length] != a.length) session.modified = true;
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(a.start);
        t.lesson_table[lesson][col_length] = static_cast<int16_t>(a.length);
        // A shift that only moves to its staff's span is taken back as a move.
        if (a.length != t.undo_before_length)
            push_undo(session, lesson, undo_length_changed, 0);
        else if (a.start != t.undo_before_start)
            push_undo(session, lesson, undo_moved, 0);
    }
    // The grid and the overview are refreshed even when nothing changed.
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

void move_lesson_five_minutes(Session& session, int lesson, bool forward) {
    LessonRow& row = session.timetable.lesson_table[lesson];
    if (row[col_day] == 0) return;
    // Refuses to move past the day's end going forward, or before its start going backward.
    if (forward ? lesson_end(row) >= session.settings.day_end : row[col_start] <= session.settings.day_start) return;
    const int step = forward ? 1 : -1;
    // The row is changed first so that the placement check sees the new start.
    row[col_start] = static_cast<int16_t>(row[col_start] + step);
    // check_placement may ask the user; a nonzero status_word means the move is refused.
    check_placement(session, lesson, placement_staff_rules | placement_ask);
    if (session.status_word != 0) {
        // row still holds the moved start, so subtracting step restores the original.
        session.timetable.lesson_table[lesson][col_start] = static_cast<int16_t>(row[col_start] - step);
    } else {
        push_undo(session, lesson, undo_moved, 0);
        session.modified = true;
    }
    call_hook(session.main_window.display);
}
