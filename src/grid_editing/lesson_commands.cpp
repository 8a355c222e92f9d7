/*
 * Defines the lesson context menu's item table and the smaller commands it runs. Each item pairs
 * an object name and caption with an enabling predicate and a command. Both the predicate and the
 * command are called with the session and the lesson index. The predicates read the lesson's row,
 * its class list and the settings. prepare_lesson_menu runs before any command, so the current
 * lesson and the undo before values are already set. Dialogs that may change the shown student go
 * through keeping_current_student, which writes view.current_student back afterwards.
 */
#include "grid_editing/lesson_commands.h"

#include "editing/lesson_dialog_openers.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "session/session.h"
#include "settings/mode_vocabulary.h"

#include <algorithm>

namespace {

// These helpers read the lesson's row of lesson_table; the subject is an index into the subject
// arrays.
int subject_of(const Session& s, int lesson) { return s.timetable.lesson_table[lesson][col_subject]; }
QString subject_name(const Session& s, int lesson) {
    return s.timetable.subject_designations[subject_of(s, lesson)];
}
// Class lists are runs of four-character codes, and only the first code is looked up here.
int first_class(const Session& s, int lesson) {
    return entity_code_index(s.timetable.lesson_classes[lesson].left(4));
}

bool always(const Session&, int) { return true; }
bool placed(const Session& s, int lesson) { return s.timetable.lesson_table[lesson][col_day] != 0; }
bool not_block(const Session& s, int lesson) { return subject_of(s, lesson) != block_subject; }
bool placed_not_block(const Session& s, int lesson) { return placed(s, lesson) && not_block(s, lesson); }
// Unlike placed, this requires a positive day, so a negative day disables copying to all days.
bool on_a_day(const Session& s, int lesson) { return s.timetable.lesson_table[lesson][col_day] > 0; }
bool has_class(const Session& s, int lesson) { return first_class(s, lesson) > 0; }
// Requires more than one class code (over four characters) and staff-only mode off.
bool several_classes(const Session& s, int lesson) {
    return s.timetable.lesson_classes[lesson].size() > 4 && s.settings.staff_only_mode == 0;
}
// Justera is enabled for kind -1 subjects and for subjects that skip the collision check.
bool adjustable(const Session& s, int lesson) {
    const int subject = subject_of(s, lesson);
    return s.timetable.subject_kinds[subject] == -1 || s.timetable.subject_no_collision_check[subject] == 1;
}
// The student commands need the students read: a list that could not be read
// would show none, and storing the lists then would drop every student.
bool has_students(const Session& s) { return s.timetable.student_count > 0; }
// Requires a student list file name as well as students that have been read.
bool has_student_list(const Session& s, int) { return !s.settings.student_list_file.isEmpty() && has_students(s); }
// Takes a non-empty group list at index 1 as the sign that group lists exist.
bool has_group_lists(const Session& s, int) { return !s.timetable.class_group_lists[1].isEmpty() && has_students(s); }

void move_forward(Session& s, int lesson) { move_lesson_five_minutes(s, lesson, true); }
void move_backward(Session& s, int lesson) { move_lesson_five_minutes(s, lesson, false); }

// The menu shows the items in this array's order. The context menu stores each item's position
// here as its action's data and finds the item again by that index.
constexpr LessonMenuItem items[] = {
    {"edit_item", "Redigera", not_block, edit_lesson},
    {"copy_item", "Kopiera", not_block, copy_lesson},
    {"copy_to_all_days_item", "Kopiera lektionen till alla veckans dagar", on_a_day, copy_lesson_to_all_days},
    {"separate_item", "Separera", several_classes, separate_lesson},
    {"divide_item", "Dela", not_block, divide_lesson},
    {"move_forward_item", "Flytta 5 min framåt", placed, move_forward},
    {"move_backward_item", "Flytta 5 min bakåt", placed, move_backward},
    {"recall_item", "Återkalla utläggning", placed_not_block, recall_lesson},
    {"delete_item", "Ta bort", always, delete_lesson},
    {"show_in_overview_item", "Visa i Översikten", has_class, show_lesson_in_overview},
    {"change_colour_item", "Ändra färg", not_block, change_lesson_colour},
    {"free_rooms_item", "Kolla lediga salar", not_block, check_free_rooms},
    {"adjust_item", "Justera", adjustable, adjust_lesson},
    {"students_item", "Lägg till/ta bort elever", has_student_list, edit_lesson_students},
    {"group_lists_item", "Grupplistor", has_group_lists, edit_class_group_list},
    {"", "", always, nullptr},
    {"help_item", "Hjälp för denna meny", always, show_lesson_menu_help},
};

// Runs a dialog that may change the student shown, keeping the one shown before.
template <typename Show>
void keeping_current_student(Session& s, Show show) {
    // The student is saved before the dialog and written back after it, whatever the dialog set.
    const int16_t student = s.view.current_student;
    show();
    s.view.current_student = student;
}

}  // namespace

// Returns a span over the static array, so it stays valid while the program runs.
std::span<const LessonMenuItem> lesson_menu_items() { return items; }

QString lesson_menu_caption(const Session& session, const LessonMenuItem& item) {
    // The free rooms item is recognised by its command, and its caption depends on rooms_word.
    if (item.run == check_free_rooms) return free_rooms_caption(session.rooms_word);
    return QString::fromUtf8(item.caption);
}

void prepare_lesson_menu(Session& session, int lesson) {
    Timetable& t = session.timetable;
    session.current_lesson = static_cast<int16_t>(lesson);
    // These before values feed the commands' undo entries; adjust_lesson sets them again itself.
    t.undo_before_length = t.lesson_table[lesson][col_length];
    t.undo_before_day = t.lesson_table[lesson][col_day];
    t.undo_before_start = t.lesson_table[lesson][col_start];
}

void edit_lesson(Session& session, int) {
    // The lesson index is not passed on; the opener is given only its context.
    keeping_current_student(session, [&] { open_lesson_dialog(session, LessonDialogOpener::context_menu_edit); });
}

void show_lesson_in_overview(Session& session, int lesson) {
    Timetable& t = session.timetable;
    // Every listing mark is cleared first. Then each lesson of the same subject that shares a
    // class code, the lesson itself included, is marked with 3.
    std::fill(t.listing_marks.begin(), t.listing_marks.end(), 0);
    const int subject = subject_of(session, lesson);
    for (int j = 1; j <= t.lesson_count; ++j)
        if (t.lesson_table[j][col_subject] == subject &&
            !find_common_code(t.lesson_classes[j], t.lesson_classes[lesson]).isEmpty())
            t.listing_marks[j] = 3;
    // The listing title is the subject name, a space and the lesson's classes.
    request_listing(session, subject_name(session, lesson) + u' ' + list_lesson_classes(t, lesson));
    call_hook(session.main_window.set_subject_filter, subject_name(session, lesson));
}

void change_lesson_colour(Session& session, int lesson) {
    // The subject becomes current and the filter narrows to it before the colours window opens.
    session.timetable.current_subject = static_cast<int16_t>(subject_of(session, lesson));
    call_hook(session.main_window.set_subject_filter, subject_name(session, lesson));
    session.windows.show_subject_colours();
}

void edit_lesson_students(Session& session, int lesson) {
    // The lesson's room list reaches the students dialog through dialog_text.
    session.dialog_text = list_lesson_rooms(session.timetable, lesson);
    session.windows.show_students_dialog();
    // After the dialog the lesson is checked again with the staff rules, asking the user where
    // needed.
    check_placement(session, lesson, placement_staff_rules | placement_ask);
    keeping_current_student(session, [&] { call_hook(session.main_window.apply_view_kind); });
    rebuild_overview_list(session);
}

void edit_class_group_list(Session& session, int lesson) {
    const int class_ = first_class(session, lesson);
    // A lesson without a class opens nothing.
    if (class_ == 0) return;
    // The dialog text is "Grupp:" followed by sign_form of the class index.
    edit_group_lists(session, QStringLiteral("Grupp:") + sign_form(class_));
}

void edit_group_lists(Session& session, const QString& dialog_text) {
    session.dialog_text = dialog_text;
    session.windows.show_students_dialog();
    // Only a student view is applied again, and the shown student is kept.
    if (session.view.view_kind == view_student)
        keeping_current_student(session, [&] { call_hook(session.main_window.apply_view_kind); });
}

void show_lesson_menu_help(Session& session, int) {
    session.windows.show_manual_section(QStringLiteral("Redigera: Visa dialogrutan Skapa/redigera"),
                                        QStringLiteral("Denna meny kan framkallas även för lektionerna i Översikten"),
                                        1);
}
