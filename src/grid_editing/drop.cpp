/*
 * Finishes a drag of a lesson label. The two grid drops first write the new day and start into the
 * lesson's row. They then run the placement check with the undo before-values saved around it. A
 * nonzero session.status_word puts the old place back; a zero one records an undo entry and keeps
 * the lessons the check recalled. A start that does not fit the school day is reported as status
 * -1, so it takes the same path back. Blocks are deleted outright instead of being left unplaced.
 */
#include "grid_editing/drop.h"

#include "grid_editing/collision_listing.h"
#include "grid_editing/pickup.h"
#include "model/lessons.h"
#include "model/time_of_day.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <cmath>

namespace {

QString does_not_fit_text(int lesson) {
    return QStringLiteral("Lektion  %1 ryms ej inom valda start- och sluttider för dagen.").arg(lesson);
}

// The -1 makes the caller treat the lesson as refused, just as a failed collision check would, so
// the old place is put back.
void report_does_not_fit(Session& s, int lesson) {
    s.dialogs.message(does_not_fit_text(lesson), QString(), MessageIcon::Exclamation);
    s.status_word = -1;
}

// The collision check with flags 7; the undo before-values survive it.
void check_keeping_before_values(Session& s, int lesson) {
    Timetable& t = s.timetable;
    // The check may overwrite these three values, but restore_place, moved_from_before and
    // push_place_undo still need them afterwards.
    const int16_t length = t.undo_before_length, day = t.undo_before_day, start = t.undo_before_start;
    check_placed_lesson(s, lesson);
    t.undo_before_length = length;
    t.undo_before_day = day;
    t.undo_before_start = start;
}

// Puts back the place the lesson had when the drag began; it relies on check_keeping_before_values
// having preserved those values.
void restore_place(Timetable& t, int lesson) {
    t.lesson_table[lesson][col_day] = t.undo_before_day;
    t.lesson_table[lesson][col_start] = t.undo_before_start;
}

bool moved_from_before(const Timetable& t, int lesson) {
    const LessonRow& row = t.lesson_table[lesson];
    return row[col_day] != t.undo_before_day || row[col_start] != t.undo_before_start;
}

// A lesson that had no day before gets a "placed" entry, and a moved one gets a "moved" entry. A
// drop back onto the same place records nothing.
void push_place_undo(Session& s, int lesson) {
    const Timetable& t = s.timetable;
    if (t.undo_before_day == 0) push_undo(s, lesson, undo_placed, 0);
    else if (moved_from_before(t, lesson)) push_undo(s, lesson, undo_moved, 0);
}

void set_place(Timetable& t, int lesson, int day, int start) {
    t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
    t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
}

// A block has no existence off the grid: its row is emptied whole.
void remove_block(Session& s, int lesson) {
    // The current lesson is cleared first, so that nothing keeps pointing at the emptied row. The
    // lesson count shrinks only when the last row was removed. Undo entries that now name empty
    // rows are dropped.
    Timetable& t = s.timetable;
    s.current_lesson = 0;
    clear_lesson(t, lesson);
    if (lesson == t.lesson_count) --t.lesson_count;
    drop_undo_entries_of_empty_rows(s);
}

// A refused drop, or one back onto the same place, leaves the timetable unchanged.
void end_grid_drop(Session& s, bool changed) {
    // With a nonzero status the overview list stays as the check left it (for instance a collision
    // listing), so it is not rebuilt.
    if (s.status_word == 0) rebuild_overview_list(s);
    call_hook(s.main_window.display);
    s.view.described_lesson = 0;
    if (changed) s.modified = true;
}

// Rounds to the nearest whole slot; std::nearbyint in the default rounding mode sends an exact
// half to the even slot, so 2.5 slots gives 2.
int whole_slots(const Session& s, float y) { return static_cast<int>(std::nearbyint(y / s.view.slot_height)); }

}  // namespace

int drop_start(const Session& session, float y) { return session.settings.day_start + whole_slots(session, y); }

// Fixed times are tried from index 1 in list order, and the first one within 3 slots wins. With
// fixed times 96 and 98 and a start of 97, the result is 96.
int snap_to_fixed_time(Session& session, int start) {
    const Settings& st = session.settings;
    for (int i = 1; i <= st.fixed_time_count; ++i) {
        const int fixed = parse_time_of_day(session.dialogs, st.fixed_times[i][0]);
        if (std::abs(fixed - start) <= 3) return fixed;
    }
    return start;
}

// Length counts five per slot, so a 45-length lesson starting at 100 ends at 109, and that must
// not pass day_end.
bool fits_school_day(const Session& session, int start, int length) {
    return start >= session.settings.day_start && start + length / 5.0 <= session.settings.day_end;
}

ViewMatch drop_on_day_column(Session& session, const DragState& drag, const ColumnDrop& drop) {
    const ViewSelection& panel = drop.lower_grid ? session.view.lower : session.view.upper;
    // A red column in the lower grid refuses the drop outright: nothing was written, so it ends
    // with no change and no view match.
    if (drop.lower_grid && drop.column_red) {
        end_grid_drop(session, false);
        return {};
    }
    Timetable& t = session.timetable;
    const int lesson = drag.dragged_lesson;
    // The grab offset keeps the label's top, not the pointer, at the drop point; the clamp stops a
    // label dragged above the column from getting a negative start.
    float y = std::max(0.0f, drop.y - drag.grab_offset);
    // In a cross view every column lies on the panel's single day; otherwise column 0 is day 1.
    int day = panel.view_kind == view_cross ? panel.day : drop.column + 1;
    const bool bands = !drop.lower_grid && session.view.week_cross_layout == 1;
    if (bands) {
        // The upper week cross layout stacks five day bands in one column. With a height of 5000
        // and y = 2300, the band is 1000, so day = 3 and y becomes 300 within that band.
        const float band = drop.column_height / 5;
        day = static_cast<int>(y / band) + 1;
        y -= band * static_cast<float>(day - 1);
    }
    int start = drop_start(session, y);
    if (bands) start = snap_to_fixed_time(session, start);
    set_place(t, lesson, day, start);

    session.status_word = 0;
    // The recall tracker is set up before the check and updated after it. This lets recalled()
    // tell whether the check recalled other lessons, and keep_recalls keeps them only on success.
    CheckRecalls recalls(t);
    if (!fits_school_day(session, start, t.lesson_table[lesson][col_length])) report_does_not_fit(session, lesson);
    else check_keeping_before_values(session, lesson);
    recalls.checked(t);
    ViewMatch match;
    // A refused drop puts the lesson back; on success the view-matching result is worked out for
    // the day dropped on.
    if (session.status_word != 0) {
        restore_place(t, lesson);
    } else {
        push_place_undo(session, lesson);
        recalls.keep_recalls(t);
        match = match_views_after_drop(session, day, drop.lower_grid);
    }
    // Lessons the check recalled are a change too, also when the lesson
    // itself went back to where it stood.
    end_grid_drop(session, (session.status_word == 0 && moved_from_before(t, lesson)) || recalls.recalled());
    return match;
}

void drop_on_lesson_label(Session& session, const DragState& drag, int target, float y) {
    Timetable& t = session.timetable;
    const int lesson = drag.dragged_lesson;
    const LessonRow& aim = t.lesson_table[target];
    // The new start is relative to the target label's start. A drop 2 slots below the top of a
    // label starting at 120 gives 122, and the lesson takes the target's day.
    int start = aim[col_start] + whole_slots(session, y - drag.grab_offset);
    if (session.view.week_cross_layout == 1) start = snap_to_fixed_time(session, start);
    set_place(t, lesson, aim[col_day], start);

    session.status_word = 0;
    const LessonRow& row = t.lesson_table[lesson];
    // A drop that lands on the lesson's own place runs no check and records nothing.
    if (moved_from_before(t, lesson)) {
        CheckRecalls recalls(t);
        // When the target itself has no day, the school-day test is skipped and only the check
        // decides.
        if (fits_school_day(session, start, row[col_length]) || row[col_day] < 1)
            check_keeping_before_values(session, lesson);
        else report_does_not_fit(session, lesson);
        recalls.checked(t);
        if (session.status_word != 0) {
            restore_place(t, lesson);
        } else {
            push_place_undo(session, lesson);
            recalls.keep_recalls(t);
        }
    }
    end_grid_drop(session, moved_from_before(t, lesson));
    // The verdict is cleared only after end_grid_drop has used it to decide whether to rebuild the
    // overview.
    session.status_word = 0;
}

void drop_on_overview_list(Session& session, const DragState& drag) {
    Timetable& t = session.timetable;
    const int lesson = drag.dragged_lesson;
    // An unplaced lesson dropped back on the list changes nothing, so only the redraw is done.
    if (t.lesson_table[lesson][col_day] == 0) {
        call_hook(session.main_window.display);
        return;
    }
    set_place(t, lesson, 0, 0);
    // Blocks leave no unplaced row behind and get no undo entry; any other lesson gets a
    // "recalled" entry.
    if (t.lesson_table[lesson][col_subject] == block_subject) {
        remove_block(session, lesson);
    } else {
        push_undo(session, lesson, undo_recalled, 0);
    }
    session.modified = true;
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

bool remove_unplaced_dragged_block(Session& session, const DragState& drag) {
    const Timetable& t = session.timetable;
    const int lesson = drag.dragged_lesson;
    // Guards the row index before reading the row, because the dragged lesson may be out of range.
    if (lesson < 1 || lesson > t.lesson_count || t.lesson_table[lesson][col_subject] != block_subject ||
        t.lesson_table[lesson][col_day] != 0)
        return false;
    remove_block(session, lesson);
    return true;
}

void cancel_drop(Session& session) {
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

void follow_length_change(Session& session, const DragState& drag, float y) {
    // With a slot height of 240 and y = 730, 3.04 rounds to 3 slots, giving a length of 15; the
    // checks wait for the release.
    session.timetable.lesson_table[drag.resize_lesson][col_length] = static_cast<int16_t>(whole_slots(session, y) * 5);
}

void end_length_change(Session& session, DragState& drag) {
    Timetable& t = session.timetable;
    const int lesson = drag.resize_lesson;
    int16_t& length = t.lesson_table[lesson][col_length];
    // Rounds to the nearest multiple of 5: 13 becomes 15, and 12 becomes 10. Because length refers
    // into the row, the value stored there is rounded too.
    length = static_cast<int16_t>(length + 2 - (length + 2) % 5);
    bool deleted = false;
    CheckRecalls recalls(t);
    if (length >= 5) {
        const LessonRow& row = t.lesson_table[lesson];
        // Only a placed lesson has an end to test against day_end.
        if (row[col_day] > 0 && row[col_start] + length / 5.0 > session.settings.day_end) {
            report_does_not_fit(session, lesson);
            // Writing through the row also resets the length reference, so the comparisons below
            // see no change.
            t.lesson_table[lesson][col_length] = t.undo_before_length;
        } else {
            check_placed_lesson(session, lesson);
            recalls.checked(t);
            if (session.status_word != 0) t.lesson_table[lesson][col_length] = t.undo_before_length;
        }
    } else {
        // A length under 5 asks whether to delete the lesson; the text gives its subject
        // designation and number.
        const QString text = QStringLiteral("Ta bort %1 %2?")
                                 .arg(t.subject_designations[t.lesson_table[lesson][col_subject]])
                                 .arg(lesson);
        if (session.dialogs.question(text, QStringLiteral("Ta bort lektion"), QuestionButtons::YesNo,
                                     MessageIcon::Question) == Answer::Yes) {
            session.current_lesson = 0;
            clear_lesson(t, lesson);
            // The entries may name the emptied row; none of them can be undone now.
            clear_undo(session);
            deleted = true;
        } else {
            t.lesson_table[lesson][col_length] = t.undo_before_length;
        }
    }
    drag.resize_active = false;
    // The undo entry is recorded only for a length that actually changed and passed the check.
    if (!deleted && length != t.undo_before_length && session.status_word == 0) {
        push_undo(session, lesson, undo_length_changed, 0);
        recalls.keep_recalls(t);
    }
    // A length put back, or one left as it was, is no change to save.
    if (deleted || length != t.undo_before_length || recalls.recalled()) session.modified = true;
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}
