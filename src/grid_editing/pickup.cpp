/*
 * Handles a press on a lesson label. The press becomes the current lesson and its length, day and
 * start are stored as undo before-values. A right press asks for the context menu. A Ctrl press
 * appends an unplaced copy and drags that. Any other press drags the lesson, or resizes it near
 * its lower edge. The rest reads a label's Tag, opens the lesson dialog, builds cross-view text,
 * and works out what the other panel of a split view should switch to, returning it as a ViewMatch
 * for the main window to apply.
 */
#include "grid_editing/pickup.h"

#include "editing/new_lesson_rows.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

namespace {

// The grid has 400 labels; the last one is kept for the red labels of the pick-up display.
constexpr int copy_label_limit = 399;

void capture_before_values(Timetable& t, int lesson) {
    const LessonRow& row = t.lesson_table[lesson];
    t.undo_before_length = row[col_length];
    t.undo_before_day = row[col_day];
    t.undo_before_start = row[col_start];
}

// Relies on view_class through view_room being consecutive values.
bool is_week_timetable(int kind) { return kind >= view_class && kind <= view_room; }

// The class, staff member or room a panel shows: the lists' current one for
// the active panel, the panel's own selection for the passive one.
int shown_entity(const Session& s, const ViewSelection& panel, bool active) {
    const Timetable& t = s.timetable;
    switch (panel.view_kind) {
    case view_class: return active ? t.current_class : panel.class_;
    case view_staff: return active ? t.current_staff : panel.staff;
    case view_room: return active ? t.current_room : panel.room;
    default: return 0;
    }
}

// No match when the lesson has no codes of the panel's kind, or already contains the entity shown.
// Otherwise the first four-character code names the class, staff member or room to switch to.
ViewMatch match_entity(const Session& s, const ViewSelection& panel, bool active, int lesson) {
    const Timetable& t = s.timetable;
    const QString* codes = nullptr;
    const QString* designations = nullptr;
    switch (panel.view_kind) {
    case view_class: codes = &t.lesson_classes[lesson]; designations = t.class_designations.data(); break;
    case view_staff: codes = &t.lesson_staff[lesson]; designations = t.staff_signatures.data(); break;
    case view_room: codes = &t.lesson_rooms[lesson]; designations = t.room_designations.data(); break;
    default: return {};
    }
    const QString shown = make_entity_code(shown_entity(s, panel, active));
    if (!has_codes(*codes) || contains_code_item(*codes, shown)) return {};
    const int first = entity_code_index(codes->left(4));
    return {.kind = panel.view_kind, .value = static_cast<int16_t>(first), .text = designations[first]};
}

ViewMatch match_day(const ViewSelection& panel, bool active, int day) {
    // An unplaced lesson (day below 1) gives no match. So does a passive panel already on that
    // day; an active panel always gets the day.
    if (day < 1 || (!active && panel.day == day)) return {};
    return {.kind = view_cross, .value = static_cast<int16_t>(day), .text = fixed_tables().day_abbreviations[day]};
}

}  // namespace

int copy_lesson_for_drag(Session& session, int lesson) {
    Timetable& t = session.timetable;
    // At max_lessons nothing is appended, and 0 is returned.
    if (t.lesson_count >= max_lessons) return 0;
    const int copy = ++t.lesson_count;
    copy_lesson(t, lesson, copy);
    LessonRow& row = t.lesson_table[copy];
    row[col_lesson_id] = next_lesson_id(session);
    // Day and start 0 leave the copy unplaced until it is dropped.
    row[col_day] = 0;
    row[col_start] = 0;
    clear_undo(session);
    session.modified = true;
    return copy;
}

PressResult press_lesson_label(Session& session, DragState& drag, const LabelPress& press) {
    // During a resize, every press returns the default ignored result without touching anything.
    if (drag.resize_active) return {};
    Timetable& t = session.timetable;
    session.current_lesson = static_cast<int16_t>(press.lesson);
    // These are set before the right-button test, so the context menu also works on the pressed
    // lesson.
    capture_before_values(t, press.lesson);
    if (press.right_button) return {.outcome = PressOutcome::context_menu};

    if (press.ctrl_only) {
        // The copy would need one more label. Refusing at 399 keeps the last label free for the
        // pick-up display.
        if (press.labels_in_use >= copy_label_limit) {
            session.dialogs.message(QStringLiteral("Visat schema innehåller för många lektioner\r\n"
                                                   "för att kopiering ska vara möjlig."),
                                    QStringLiteral("Kan ej kopiera"), MessageIcon::Exclamation);
            return {.outcome = PressOutcome::refused};
        }
        const int copy = copy_lesson_for_drag(session, press.lesson);
        if (copy == 0) {
            // A full table is said, not passed over in silence.
            session.dialogs.message(QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner."),
                                    QStringLiteral("Kan ej kopiera"), MessageIcon::Exclamation);
            return {.outcome = PressOutcome::refused};
        }
        session.current_lesson = static_cast<int16_t>(copy);
        // The before-values are taken again from the copy, which is unplaced.
        capture_before_values(t, copy);
        drag.dragged_lesson = static_cast<int16_t>(copy);
        drag.grab_offset = press.y;
        return {.outcome = PressOutcome::drag, .copy = static_cast<int16_t>(copy)};
    }

    // Only the part above the bottom 0.8 slot drags. Example: a 1200-twip label with slot_height
    // 100 drags for y up to 1120, and a press below that starts a resize. A Ctrl copy always
    // drags, wherever it is pressed.
    if (press.y <= press.label_height - 0.8f * session.view.slot_height) {
        drag.dragged_lesson = static_cast<int16_t>(press.lesson);
        drag.grab_offset = press.y;
        return {.outcome = PressOutcome::drag};
    }
    drag.resize_active = true;
    drag.resize_lesson = static_cast<int16_t>(press.lesson);
    return {.outcome = PressOutcome::resize};
}

int tagged_lesson(const QString& tag) {
    // Example: "U37" and "37x" both give 37. A Tag with no leading digits gives toInt of an empty
    // string, which is 0.
    const qsizetype first = tag.startsWith(u'U') ? 1 : 0;
    qsizetype digits = 0;
    while (first + digits < tag.size() && tag.at(first + digits).isDigit()) ++digits;
    return tag.mid(first, digits).toInt();
}

void edit_lesson_of_label(Session& session, int lesson) {
    if (session.timetable.lesson_table[lesson][col_subject] == block_subject) return;
    session.lesson_to_edit = static_cast<int16_t>(lesson);
    // current_lesson is cleared while lesson_to_edit names the lesson for the dialog.
    session.current_lesson = 0;
    const int16_t student = session.view.current_student;
    session.windows.show_lesson_dialog(nullptr);
    session.view.current_student = student;
}

QString cross_view_text_for_lesson(const Timetable& timetable, int lesson) {
    QString text;
    if (has_codes(timetable.lesson_classes[lesson])) text += list_lesson_classes(timetable, lesson) + u' ';
    if (has_codes(timetable.lesson_staff[lesson])) text += list_lesson_staff(timetable, lesson) + u' ';
    if (has_codes(timetable.lesson_rooms[lesson])) text += list_lesson_rooms(timetable, lesson);
    // Each present list is followed by a space; trimmed removes the trailing one when rooms are
    // absent.
    return text.trimmed();
}

bool cross_panel_is_passive(const Session& session) {
    const ViewState& v = session.view;
    // State 1 makes the upper panel active, state 2 the lower. Kinds below view_cross are taken as
    // the week timetables.
    if (v.split_view_state == 1) return v.upper.view_kind < view_cross && v.lower.view_kind == view_cross;
    if (v.split_view_state == 2) return v.lower.view_kind < view_cross && v.upper.view_kind == view_cross;
    return false;
}

ViewMatch match_views_to_lesson(const Session& session, int lesson, int day, bool lower_grid) {
    const ViewState& v = session.view;
    if (v.split_view_state != 1 && v.split_view_state != 2) return {};
    const bool upper_week = is_week_timetable(v.upper.view_kind);
    const bool lower_week = is_week_timetable(v.lower.view_kind);
    const bool upper_cross = v.upper.view_kind == view_cross;
    const bool lower_cross = v.lower.view_kind == view_cross;
    const bool upper_active = v.split_view_state == 1;

    ViewMatch match;
    int panel = 0;
    // Four cases. Picked up in the lower cross grid, the upper week panel takes one of the
    // lesson's entities. In the upper cross grid, the lower week panel does. Picked up in the
    // upper week grid, the lower cross panel takes the day; in the lower week grid, the upper
    // cross panel does.
    if (lower_grid && upper_week && lower_cross) {
        panel = 1;
        match = match_entity(session, v.upper, upper_active, lesson);
    } else if (!lower_grid && upper_cross && lower_week) {
        panel = 2;
        match = match_entity(session, v.lower, !upper_active, lesson);
    } else if (!lower_grid && upper_week && lower_cross) {
        panel = 2;
        match = match_day(v.lower, !upper_active, day);
    } else if (lower_grid && upper_cross && lower_week) {
        panel = 1;
        match = match_day(v.upper, upper_active, day);
    }
    if (match.kind == 0) return {};
    match.panel = panel;
    // The object box is used when the panel being changed is the active one.
    match.through_object_box = (panel == 1) == upper_active;
    return match;
}

ViewMatch match_views_after_drop(const Session& session, int day, bool lower_grid) {
    const ViewState& v = session.view;
    if (v.split_view_state != 1 && v.split_view_state != 2) return {};
    const ViewSelection& dropped = lower_grid ? v.lower : v.upper;
    const ViewSelection& other = lower_grid ? v.upper : v.lower;
    if (!is_week_timetable(dropped.view_kind) || other.view_kind != view_cross) return {};
    // The panel that changes is the other one: a drop on the lower grid changes panel 1.
    const int panel = lower_grid ? 1 : 2;
    const bool active = v.split_view_state == panel;
    ViewMatch match = match_day(other, active, day);
    if (match.kind == 0) return {};
    match.panel = panel;
    match.through_object_box = active;
    return match;
}
