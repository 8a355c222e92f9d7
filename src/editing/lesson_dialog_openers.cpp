/*
 * Turns the main window's ways of opening the lesson dialog into session settings and then shows
 * the dialog. The marking opener also flags the day column, so the dialog's clearing keeps the
 * fields that fill_marked_fields writes in.
 */
#include "editing/lesson_dialog_openers.h"

#include "editing/lesson_dialog_state.h"
#include "session/session.h"

void open_lesson_dialog(Session& session, LessonDialogOpener opener, int lesson) {
    const Timetable& t = session.timetable;
    switch (opener) {
    case LessonDialogOpener::lessons_menu: break;
    case LessonDialogOpener::lesson_label:
        // Numbers outside 1..lesson_count and lessons of the block subject open nothing.
        // current_lesson is zeroed here, while the overview list leaves it as it is.
        if (lesson < 1 || lesson > t.lesson_count || t.lesson_table[lesson][col_subject] == block_subject) return;
        session.lesson_to_edit = static_cast<int16_t>(lesson);
        session.current_lesson = 0;
        break;
    case LessonDialogOpener::overview_list:
        if (lesson < 1 || lesson > t.lesson_count) return;
        session.lesson_to_edit = static_cast<int16_t>(lesson);
        break;
    case LessonDialogOpener::context_menu_edit:
        // Copied before zeroing; in the other order the dialog would always get lesson 0.
        session.lesson_to_edit = session.current_lesson;
        session.current_lesson = 0;
        break;
    }
    session.windows.show_lesson_dialog(nullptr);
}

void open_lesson_dialog_on_marking(Session& session, const MarkedLessonFields& marked) {
    // clear_all_fields counts mode 1 as a marking under way and so leaves the text fields alone.
    session.view.day_column_mouse_mode = 1;
    session.windows.show_lesson_dialog(&marked);
}

void fill_marked_fields(LessonDialogState& dialog, const MarkedLessonFields& marked) {
    // Nothing of the lesson shown before stays beside the marking's fields
    // (its note), since the activation keeps the fields while marking; the
    // percentages are the split's defaults, which the activation sets.
    for (int field = field_classes; field <= field_weeks; ++field)
        if (field != field_staff_percent) set_field(dialog, field, QString());
    set_field(dialog, field_classes, marked.classes);
    set_field(dialog, field_staff, marked.staff);
    set_field(dialog, field_rooms, marked.rooms);
    set_field(dialog, field_lengths, marked.length);
    set_field(dialog, field_day_time, marked.day_time);
    set_field(dialog, field_weeks, marked.weeks);
}
