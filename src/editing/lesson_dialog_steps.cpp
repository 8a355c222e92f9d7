/*
 * Carries out the lesson dialog's steps on the session's timetable, with the dialog's state as
 * their input and output. The activation picks the current subject, lists that subject's rows into
 * subject_lesson_rows and sets lesson_dialog_position; show_dialog_position then fills the fields
 * from the row at that position or from the free row after the subject's lessons. Choosing a
 * subject and the activation call each other: show_subject runs choose_subject only for a changed
 * box text, and choose_subject ends in a fresh activation. The navigation steps only move
 * lesson_dialog_position, and the sub-dialog steps set returning_from_subdialog so that the
 * activation fired on their return does nothing.
 */
#include "editing/lesson_dialog_steps.h"

#include "editing/allocation_comparison.h"

#include "editing/lesson_storing.h"
#include "grid/pick_list.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "model/work_groups.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>

namespace {

// Row 0 and rows past max_lessons are never read or written through this check, so a free row past
// a full table is skipped.
bool is_row(int row) { return row >= 1 && row <= max_lessons; }

QString items_singular(const Session& session) {
    return session.settings.staff_only_mode != 0 ? QStringLiteral("pass") : QStringLiteral("lektion");
}

const QString& current_designation(const Session& session) {
    const EntityLists& lists = session.timetable;
    // The clamp keeps an out-of-range current_subject from indexing past the designations; a
    // current_subject of 0 gives entry 0.
    return lists.subject_designations[std::clamp<int>(lists.current_subject, 0, block_subject)];
}

// While a marking on the grid or a drag in the week overview chart fills the
// fields, the activation keeps them.
bool fields_filled_by_marking(const Session& session) {
    return session.view.day_column_mouse_mode == 1 || session.overview_drag_active;
}

// Steps 2, 4, 5 and 9 of the activation: width, weekly and staff-only
// layout, and the students button.
void lay_out_by_mode(Session& session, LessonDialogState& dialog) {
    const Settings& s = session.settings;
    LessonDialogLayout& layout = dialog.layout;
    LessonDialogFields& f = dialog.fields;
    // The comparison panel only makes sense with subject posts to compare, so an empty post grid
    // keeps the dialog narrow.
    layout.wide = session.timetable.subject_posts.has_posts();
    layout.weeks_visible = s.weekly_mode == 1;
    // A tick that is hidden from view is cleared, so it cannot linger until weekly mode is
    // switched back on.
    if (!layout.weeks_visible) f.separate_weeks = false;
    const bool staff_only = s.staff_only_mode == 1;
    layout.subject_caption = staff_only ? QStringLiteral("Verksam- het") : QStringLiteral("Ämne");
    layout.classes_enabled = !staff_only;
    if (staff_only) {
        // With classes disabled, store_lesson skips the classes field and keeps the no-entity
        // code, so the field is emptied here to match.
        set_field(dialog, field_classes, QString());
        f.divided_classes = false;
    }
    layout.rooms_caption = staff_only ? QStringLiteral("Plats(er)") : QStringLiteral("Sal(ar)");
    layout.percent_caption =
        staff_only ? QStringLiteral("Procentuell snittid") : QStringLiteral("Procentuell snittid klass");
    layout.class_percent_visible = !staff_only;
    layout.divided_rooms_caption = staff_only ? QStringLiteral("Plats") : QStringLiteral("Sal");
    layout.students_visible = session.timetable.student_count > 0;
}

// Step 7: the rows of the current subject's lessons and the free row after
// them; the index of lesson_to_edit among them, 0 when it is not one of them.
int list_subject_lessons(Session& session, LessonDialogState& dialog) {
    Timetable& t = session.timetable;
    const int subject = t.current_subject;
    // Entry 0 stays as a placeholder, so position p reads entry p directly.
    dialog.subject_lesson_rows.assign(1, 0);
    int remembered = 0;
    // With no current subject the loop does not run, so the count is 0 and the activation opens
    // position 1, the new-lesson position.
    for (int row = 1; row <= t.lesson_count && subject > 0; ++row) {
        if (t.lesson_table[row][col_subject] != subject) continue;
        dialog.subject_lesson_rows.push_back(row);
        // Example: the subject's lessons on rows 3, 8 and 12 with lesson_to_edit 8 give entries
        // [0, 3, 8, 12], remembered 2 and a count of 3; the free row, lesson_count + 1, then
        // becomes entry 4.
        if (row == session.lesson_to_edit) remembered = static_cast<int>(dialog.subject_lesson_rows.size()) - 1;
    }
    dialog.subject_lesson_count = static_cast<int>(dialog.subject_lesson_rows.size()) - 1;
    // A full table has no free row: nothing is written beyond it.
    const int free_row = t.lesson_count + 1;
    dialog.subject_lesson_rows.push_back(free_row);
    // The free row gets subject 0, so it holds no lesson of any subject until OK writes one.
    if (is_row(free_row)) t.lesson_table[free_row][col_subject] = 0;
    return remembered;
}

// The lesson's own values in the fields.
void show_lesson_fields(Session& session, LessonDialogState& dialog, int row) {
    const Timetable& t = session.timetable;
    const LessonRow& lesson = t.lesson_table[row];
    LessonDialogFields& f = dialog.fields;
    // These are the dialog's own copies of the students; "Elev" edits them, and store_lesson
    // writes them into the row only when the lesson is stored.
    dialog.dialog_added_students = t.lesson_added_students[row];
    dialog.dialog_removed_students = t.lesson_removed_students[row];
    set_field(dialog, field_classes,
              apply_work_unit_name(session.settings, session.view.work_unit_names_ticked, list_lesson_classes(t, row)));
    set_field(dialog, field_staff, list_lesson_staff(t, row));
    set_field(dialog, field_rooms, list_lesson_rooms(t, row));
    set_field(dialog, field_lengths, number_text(lesson[col_length]));
    const int day = lesson[col_day];
    QString day_time;
    // Day 0 marks an unscheduled lesson and leaves Dag/tid empty. A day beyond the abbreviation
    // table still shows its time, after a blank.
    if (day != 0) {
        const auto& days = fixed_tables().day_abbreviations;
        day_time = (day >= 1 && day < static_cast<int>(days.size()) ? days[day] : QString()) + u' ' +
                   format_time_of_day(lesson[col_start]);
    }
    set_field(dialog, field_day_time, day_time);
    const GroupCodeFields group = decode_group_code(lesson[col_group_code]);
    f.split_type = group.split_type;
    f.divided_classes = group.classes;
    f.divided_staff = group.staff;
    f.divided_rooms = group.rooms;
    set_field(dialog, field_note, t.lesson_notes[row]);
    set_field(dialog, field_staff_percent, sign_form(lesson[col_staff_percent]));
    set_field(dialog, field_class_percent, sign_form(lesson[col_class_percent]));
    set_field(dialog, field_weeks, t.lesson_weeks[row]);
}

// Step 6 of showing a lesson: the first subject post of the subject whose
// classes share a word with the classes field, else the subject's first post.
void show_subject_post(Session& session, LessonDialogState& dialog) {
    const TextGrid& posts = session.timetable.subject_posts;
    const QString& key = current_designation(session);
    // The search starts below the header rows and takes the first match only, so with two matching
    // posts the earlier row wins. allocation_row is set only on a match.
    for (int r = posts.header_rows(); r < posts.row_count(); ++r) {
        if (posts.cell(r, subject_post_subject) != key) continue;
        if (find_common_word(posts.cell(r, subject_post_class_key), dialog.fields.texts[field_classes]).isEmpty())
            continue;
        dialog.allocation_row = r;
        show_allocation_comparison(session, dialog, 3);
        return;
    }
    show_allocation_comparison(session, dialog, 0);
}

void set_new_lesson_caption(Session& session, LessonDialogState& dialog, const QString& before_number) {
    // Example: with 56 lessons, outside staff-only mode, the free row is 57 and the caption reads
    // "Skapa lektion nr 57".
    dialog.fields.caption =
        QStringLiteral("Skapa ") + items_singular(session) + before_number + number_text(shown_row(dialog));
}

}  // namespace

void refresh_lesson_dialog(Session& session, LessonDialogState& dialog) {
    // The flag is cleared here, so the next activation runs in full.
    if (dialog.returning_from_subdialog) {
        dialog.returning_from_subdialog = false;
        return;
    }
    lay_out_by_mode(session, dialog);
    clear_undo(session);

    Timetable& t = session.timetable;
    // Position 0 during listing keeps choose_subject, if show_subject reaches it, from asking
    // about changing the subject of a lesson that is being shown.
    dialog.lesson_dialog_position = 0;
    if (is_row(session.lesson_to_edit)) t.current_subject = t.lesson_table[session.lesson_to_edit][col_subject];
    if (t.current_subject == 0 && t.subject_count > 0) t.current_subject = 1;
    // Showing the subject counts as choosing it, which runs this activation itself.
    if (show_subject(session, dialog, current_designation(session))) return;

    const int remembered = list_subject_lessons(session, dialog);
    // A lesson_to_edit that is not one of the subject's (an emptied row)
    // opens the new-lesson position, as 0 does.
    dialog.lesson_dialog_position = remembered > 0 ? remembered : dialog.subject_lesson_count + 1;
    // Reset so that later choices in the subject box are no longer ignored by choose_subject.
    session.lesson_to_edit = 0;

    show_dialog_position(session, dialog);
    fill_allocation_difference_grid(session, dialog);

    // The fixed length goes into the field of a new lesson only: an existing
    // lesson keeps showing its own length, so that OK does not change it.
    if (on_new_lesson_position(dialog) && !fields_filled_by_marking(session)) {
        if (const auto length = fixed_lesson_length(session)) set_field(dialog, field_lengths, sign_form(*length));
    }
}

void show_dialog_position(Session& session, LessonDialogState& dialog) {
    // Everything is cleared first, so no value from the previous position remains on an emptied
    // row or on the new-lesson position.
    clear_all_fields(session, dialog);
    const int row = shown_row(dialog);
    if (on_new_lesson_position(dialog)) {
        set_new_lesson_caption(session, dialog, QStringLiteral(" nr "));
        show_allocation_comparison(session, dialog, 0);
        if (session.settings.no_classes == 1) set_field(dialog, field_classes, current_designation(session));
        return;
    }
    dialog.fields.caption = QStringLiteral("Redigera ") + items_singular(session) + QStringLiteral(" nr ") + number_text(row);
    // A row emptied by "Ta bort" keeps its place in the list; it shows only the caption, with
    // empty fields.
    if (!is_row(row) || session.timetable.lesson_table[row][col_subject] == 0) return;
    show_lesson_fields(session, dialog, row);
    show_subject_post(session, dialog);
}

bool choose_subject(Session& session, LessonDialogState& dialog) {
    // While an activation is about to show lesson_to_edit, that lesson's subject governs, so box
    // changes are ignored.
    if (session.lesson_to_edit > 0) return false;
    Timetable& t = session.timetable;
    const QString chosen = normalize_designation(dialog.fields.subject);
    const int subject = find_subject(t, chosen);
    if (subject == 0) {
        t.current_subject = 0;
        return false;
    }
    t.current_subject = static_cast<int16_t>(subject);
    dialog.fields.subject = chosen;
    call_hook(session.main_window.set_subject_filter, chosen);

    const int position = dialog.lesson_dialog_position;
    const int row = shown_row(dialog);
    // The question is asked only for an existing lesson in view, never at the new-lesson position
    // or at position 0.
    if (position >= 1 && position <= dialog.subject_lesson_count && is_row(row)) {
        const int old = t.lesson_table[row][col_subject];
        if (old > 0 && old != subject) {
            const QString question = QStringLiteral("Vill du ändra ämnet ") + t.subject_designations[old] +
                                     QStringLiteral(" för lektion ") + number_text(row) + QStringLiteral(" till ") +
                                     chosen + QStringLiteral("?\r\nDenna ändring genomförs genast.");
            if (session.dialogs.question(question, QStringLiteral("Ämnesbyte"), QuestionButtons::YesNo) ==
                Answer::Yes) {
                t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
                session.modified = true;
                // After a Yes, lesson_to_edit makes the activation below reopen on this row. The
                // row now lists under the new subject, so it is found and shown again.
                session.lesson_to_edit = static_cast<int16_t>(row);
            }
        }
    }
    // After a No, lesson_to_edit is still 0 and the activation opens the new subject at its
    // new-lesson position.
    refresh_lesson_dialog(session, dialog);
    return true;
}

bool show_subject(Session& session, LessonDialogState& dialog, const QString& text) {
    // An unchanged text ends the recursion between the activation and choose_subject.
    if (dialog.fields.subject == text) return false;
    dialog.fields.subject = text;
    return choose_subject(session, dialog);
}

void step_subject(Session& session, LessonDialogState& dialog, int step) {
    EntityLists& lists = session.timetable;
    // At the first or last subject, current_subject stays unchanged; if the box already shows that
    // subject, show_subject then does nothing.
    if (step < 0 && lists.current_subject >= 2) --lists.current_subject;
    if (step > 0 && lists.current_subject < lists.subject_count) ++lists.current_subject;
    show_subject(session, dialog, current_designation(session));
}

void go_to_first_lesson(Session& session, LessonDialogState& dialog) {
    dialog.lesson_dialog_position = 1;
    show_dialog_position(session, dialog);
}

void go_to_previous_lesson(Session& session, LessonDialogState& dialog) {
    if (dialog.lesson_dialog_position <= 1) return;
    --dialog.lesson_dialog_position;
    show_dialog_position(session, dialog);
}

void go_to_next_lesson(Session& session, LessonDialogState& dialog) {
    // At the new-lesson position the counter stops at count + 1. Example: with a count of 3,
    // position 3 moves to 4; the fields keep what their "Bevara innehåll" boxes hold instead of
    // being cleared by show_dialog_position.
    if (dialog.lesson_dialog_position <= dialog.subject_lesson_count) ++dialog.lesson_dialog_position;
    if (!on_new_lesson_position(dialog)) {
        show_dialog_position(session, dialog);
        return;
    }
    clear_for_new_lesson(dialog);
    set_new_lesson_caption(session, dialog, QStringLiteral(" nr "));
}

void go_to_new_lesson(Session& session, LessonDialogState& dialog) {
    dialog.lesson_dialog_position = dialog.subject_lesson_count + 1;
    clear_for_new_lesson(dialog);
    const bool staff_only = session.settings.staff_only_mode != 0;
    set_new_lesson_caption(session, dialog, staff_only ? QStringLiteral(" ") : QStringLiteral(" nr "));
}

void delete_shown_lesson(Session& session, LessonDialogState& dialog) {
    const int row = shown_row(dialog);
    // Only an existing lesson needs the question; at the new-lesson position, "Ta bort" just
    // clears the fields and the free row.
    const bool on_lesson = !on_new_lesson_position(dialog);
    if (on_lesson && session.dialogs.question(QStringLiteral("Vill du ta bort lektion nr ") + number_text(row) +
                                                  QStringLiteral("?"),
                                              QStringLiteral("Ta bort lektion"),
                                              QuestionButtons::YesNo) != Answer::Yes)
        return;
    clear_all_fields(session, dialog);
    if (is_row(row)) {
        // The deletion is a change to save, so that quitting does not lose it.
        if (on_lesson && session.timetable.lesson_table[row][col_subject] != 0) session.modified = true;
        clear_lesson(session.timetable, row);
    }
    session.current_lesson = 0;
}

void pick_for_field(Session& session, LessonDialogState& dialog, int field) {
    const EntityLists& lists = session.timetable;
    PickListRequest request;
    if (field == field_classes) {
        request.caption = QStringLiteral("Klasser");
        // Each entry pairs its display text with its list index; any field other than classes or
        // staff gets the rooms list.
        for (int i = 1; i <= lists.class_count; ++i) request.entries.append({lists.class_designations[i], i});
    } else if (field == field_staff) {
        request.caption = QStringLiteral("Personal");
        for (int i = 1; i <= lists.staff_count; ++i) {
            const QString& signature = lists.staff_signatures[i];
            const QString& name = lists.staff_names[i];
            request.entries.append({name == signature ? signature : signature + QStringLiteral("   ") + name, i});
        }
    } else {
        request.caption = session.rooms_word;
        for (int i = 1; i <= lists.room_count; ++i)
            request.entries.append({lists.room_designations[i] + QStringLiteral("   ") + lists.room_descriptions[i], i});
    }
    // With nothing to pick, no pick list shows, so the flag stays unset; a later activation still
    // runs in full.
    if (request.entries.isEmpty()) return;

    dialog.returning_from_subdialog = true;
    const QString& text = dialog.fields.texts[field];
    // A field holding "-" hands in nothing, so that "Stäng" leaves it empty.
    request.dialog_text = trim_blanks(text) == QLatin1String("-") ? QString() : text;
    set_field(dialog, field, show_pick_list(session, request));
}

void edit_lesson_students(Session& session, LessonDialogState& dialog) {
    const int row = shown_row(dialog);
    // With 4,000 lessons the new-lesson position has no row to hand over.
    if (!is_row(row)) return;
    Timetable& t = session.timetable;
    // For the length of the students dialog, the row becomes current_lesson and holds the dialog's
    // students. Its own values are put back afterwards, so the timetable stays unchanged until OK.
    const int16_t kept_current = session.current_lesson;
    session.current_lesson = static_cast<int16_t>(row);
    const QString kept_added = t.lesson_added_students[row];
    const QString kept_removed = t.lesson_removed_students[row];
    // The students dialog starts from what this dialog holds, so that a
    // second "Elev" before OK builds on the first.
    t.lesson_added_students[row] = dialog.dialog_added_students;
    t.lesson_removed_students[row] = dialog.dialog_removed_students;

    dialog.returning_from_subdialog = true;
    session.dialog_text = dialog.fields.texts[field_rooms];
    session.windows.show_students_dialog();

    dialog.dialog_added_students = t.lesson_added_students[row];
    dialog.dialog_removed_students = t.lesson_removed_students[row];
    t.lesson_added_students[row] = kept_added;
    t.lesson_removed_students[row] = kept_removed;
    call_hook(session.main_window.apply_view_kind);
    session.current_lesson = kept_current;
}

void show_lesson_dialog_help(Session& session, LessonDialogState& dialog) {
    dialog.returning_from_subdialog = true;
    session.windows.show_manual_section(QStringLiteral("4.1 Dialogrutan Skapa/redigera"), QStringLiteral("4.2 Skapa"),
                                        1);
}

void store_from_lesson_dialog(Session& session, LessonDialogState& dialog, bool marking_template) {
    // The flag lasts only for this one store; store_lesson reads it to skip the edit confirmation
    // and to write the template instead of a lesson.
    dialog.storing_marking_template = marking_template;
    store_lesson(session, dialog);
    dialog.storing_marking_template = false;
}

void lesson_dialog_deactivated(Session& session) {
    // Once both are cleared, fields_filled_by_marking is false, so later activations can set the
    // fixed length and empty the fields.
    session.view.day_column_mouse_mode = 0;
    session.overview_drag_active = false;
}
