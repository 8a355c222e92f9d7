/*
 * Maps each menu item and toolbar button to the action it runs, through one table of CommandRow
 * entries keyed by object name. Each row may carry an enabling test and the ViewState switch that
 * a checkable item shows. find_command looks a row up by name and toolbar_action by button number.
 * run_command runs a row only when its test passes, so menus and toolbar go the same way. Most
 * actions either warn in Swedish when a list is missing or open a window through session.windows.
 * The switch items flip a ViewState flag through a member pointer, and some then redraw through
 * the main window's display hook.
 */
#include "mainwindow/commands.h"

#include "editing/renaming.h"
#include "grid_editing/lesson_commands.h"
#include "grid_editing/undo_list.h"
#include "help/context_help.h"
#include "mainwindow/toolbar_commands.h"
#include "placement_rules/undo_store.h"
#include "reports/staff_printouts.h"
#include "session/session.h"
#include "settings/settings_dialog_model.h"
#include "workflows/file_set.h"
#include "workflows/merge.h"

#include <algorithm>

namespace {

// The texts are UTF-8 literals because the Swedish messages contain å, ä and ö.
void warn(Session& session, const char* text, const char* title) {
    session.dialogs.message(QString::fromUtf8(text), QString::fromUtf8(title), MessageIcon::Exclamation);
}

// Switches of the lessons menu: inverted, and redrawn where the grids show them.
template <bool ViewState::*Switch>
void invert(Session& session) {
    session.view.*Switch = !(session.view.*Switch);
}

template <bool ViewState::*Switch>
void invert_and_redraw(Session& session) {
    invert<Switch>(session);
    // Only these switches change what the grids draw, so only they call the display hook.
    call_hook(session.main_window.display);
}

void collision_check_off(Session& session) {
    invert<&ViewState::collision_check_disabled>(session);
    // The warning is shown only when the switch turns the checks off, not when it turns them back
    // on.
    if (session.view.collision_check_disabled)
        warn(session,
             "Alla kollisionstester är avaktiverade. Detta möjliggör skapandet av medvetna kollisioner, t ex att "
             "en lärare tilldelas flera klasser, men medför att lärar- och salsscheman blir felaktiga.",
             "Avaktivera kollisionstester");
}

int panel_kind(const ViewState& view, int panel) {
    // A panel counts as active when its number matches the split state: with split_view_state 2,
    // panel 2 is active. For example, state 2 and panel 1 give the passive upper.view_kind, while
    // the active panel takes view.view_kind.
    const bool active = (panel == 1) == (view.split_view_state != 2);
    return active ? view.view_kind : panel == 1 ? view.upper.view_kind : view.lower.view_kind;
}

// This relies on view_class through view_room having consecutive values.
bool is_week_kind(int kind) { return kind >= view_class && kind <= view_room; }

// Gives the passive panel the first class's week timetable when the active
// one shows a cross timetable, else a class cross timetable for Monday.
void prepare_passive_panel(Session& session) {
    ViewState& view = session.view;
    // Class lists start at index 1, so this is the first class.
    const QString first_class = session.timetable.class_designations[1];
    // Split state 1 makes the lower panel the passive one; any other state makes it the upper.
    const bool lower_passive = view.split_view_state == 1;
    if (view.view_kind == view_cross) {
        ViewSelection& passive = lower_passive ? view.lower : view.upper;
        passive.class_ = 1;
        passive.object_text = first_class;
        passive.kind_text = QStringLiteral("Klasser");
        call_hook(session.main_window.set_panel_caption, lower_passive ? 2 : 1, first_class);
        // The passive panel is set up as a class week timetable, with days_per_week - 1 passed as
        // its first argument.
        call_hook(session.main_window.set_up_passive_panel, session.settings.days_per_week - 1, int(view_class));
    } else {
        call_hook(session.main_window.open_cross_timetable, first_class, int(view_class), 1, lower_passive ? 3 : 2);
    }
}

// The split view following a dragged lesson: prepares one panel with a cross
// timetable and the other with a week timetable.
void view_match(Session& session) {
    ViewState& view = session.view;
    if (view.view_kind == view_student) {
        view.match_panels = false;
        return;
    }
    // The tick flips before the checks below, so it can be turned on even when nothing is prepared
    // yet.
    view.match_panels = !view.match_panels;
    if (!view.match_panels || session.timetable.lesson_count <= 0 || session.timetable.class_count <= 0) return;
    // Toolbar button 5 is split_view. The state is tested again because that command may still
    // leave the view unsplit.
    if (view.split_view_state == 0) toolbar_action(session, 5);
    if (view.split_view_state == 0) return;
    const int upper = panel_kind(view, 1);
    const int lower = panel_kind(view, 2);
    // A cross timetable already paired with a week timetable needs no preparing.
    if ((upper == view_cross && is_week_kind(lower)) || (lower == view_cross && is_week_kind(upper))) return;
    prepare_passive_panel(session);
    call_hook(session.main_window.display);
}

void edit_lessons(Session& session) {
    // current_student is saved here and put back after show_lesson_dialog returns.
    const int16_t student = session.view.current_student;
    session.windows.show_lesson_dialog(nullptr);
    session.view.current_student = student;
}

void bulk_commands(Session& session) {
    // The undo list is cleared even when there are no lessons and the dialog is not shown.
    clear_undo(session);
    if (session.timetable.lesson_count > 0) session.windows.show_bulk_dialog();
}

void group_lists(Session& session) {
    if (session.timetable.student_count == 0) {
        warn(session, "Ange först elevlista i Planora.ini.", "Skapa grupplistor");
        return;
    }
    edit_group_lists(session, QStringLiteral("Grupp"));
}

void staff_allocation(Session& session) {
    const Timetable& t = session.timetable;
    const char* refusal = nullptr;
    // The checks run in order and the first failure gives the message. Classes and subjects are
    // only required when staff_only_mode is 0.
    if (t.staff_count == 0)
        refusal = "Du måste först ha skapat / öppnat en personallista.";
    else if (session.settings.staff_only_mode == 0 && t.class_count == 0)
        refusal = "Du måste först ha skapat / öppnat en klasslista.";
    else if (session.settings.staff_only_mode == 0 && t.subject_count == 0)
        refusal = "Du måste först ha skapat / öppnat en ämneslista.";
    if (refusal) {
        warn(session, refusal, "Tjänstefördelning");
        return;
    }
    session.windows.show_allocation_window();
}

void undo_dialog(Session& session) {
    // current_lesson is reset to 0 before the undo dialog is shown.
    session.current_lesson = 0;
    session.windows.show_undo_dialog();
}

void help_window(Session& session) {
    if (manual_missing(session))
        report_manual_unavailable(session);
    else
        session.windows.show_help_window();
}

void about_box(Session& session) {
    session.dialogs.message(QStringLiteral("Planora ") + session.program_version, QStringLiteral("Om programmet"),
                            MessageIcon::Information);
}

template <int Kind>
void list_editor(Session& session) {
    session.windows.show_list_editor(Kind);
}

bool student_list_named(const Session& s) { return !s.settings.student_list_file.isEmpty(); }
bool group_lists_exist(const Session& s) {
    // Group lists count as existing when a student list file is named and the first class's group
    // list text is not empty.
    return student_list_named(s) && !s.timetable.class_group_lists[1].isEmpty();
}
bool several_work_units(const Session& s) { return s.settings.work_unit_count > 1; }
bool undo_offered(const Session& s) { return s.view.undo_item_enabled; }

// Each row gives the object name, the toolbar button number (0 for none), a shortcut text, the
// action, an optional enabling test and an optional ViewState switch.
const CommandRow rows[] = {
    // The file menu.
    {"new_item", 0, nullptr, new_timetable, nullptr, nullptr},
    {"open_item", 1, nullptr, [](Session& s) { open_timetable(s); }, nullptr, nullptr},
    {"save_item", 2, nullptr, [](Session& s) { save_timetable(s); }, nullptr, nullptr},
    {"save_as_item", 0, nullptr, [](Session& s) { save_timetable_as(s); }, nullptr, nullptr},
    {"merge_item", 0, nullptr, merge_timetables, nullptr, nullptr},
    {"print_export_item", 0, nullptr, [](Session& s) { s.windows.show_print_dialog(); }, nullptr, nullptr},
    {"print_overview_item", 0, nullptr, print_overview_list, nullptr, nullptr},
    {"print_staff_conditions_item", 0, nullptr, print_staff_conditions, nullptr, nullptr},
    {"print_duty_times_item", 0, nullptr, print_staff_duty_times, nullptr, nullptr},
    {"printer_item", 0, nullptr, [](Session& s) { s.windows.show_printer_choice(); }, nullptr, nullptr},
    // The lists menu.
    {"subjects_item", 0, nullptr, list_editor<1>, nullptr, nullptr},
    {"classes_item", 0, nullptr, list_editor<2>, nullptr, nullptr},
    {"staff_item", 0, nullptr, list_editor<3>, nullptr, nullptr},
    {"rooms_item", 0, nullptr, list_editor<4>, nullptr, nullptr},
    // Always offered: without a student list its own message says what is missing.
    {"groups_item", 0, nullptr, group_lists, nullptr, nullptr},
    {"subject_colours_item", 0, nullptr,
     [](Session& s) {
         // Without subjects, nothing opens and nothing is said.
         if (s.timetable.subject_count > 0) s.windows.show_subject_colours();
     },
     nullptr, nullptr},
    {"settings_item", 0, nullptr, [](Session& s) { s.windows.show_settings_dialog(tab_general); }, nullptr, nullptr},
    {"staff_allocation_item", 0, nullptr, staff_allocation, nullptr, nullptr},
    // The lessons menu.
    {"edit_lessons_item", 3, nullptr, edit_lessons, nullptr, nullptr},
    {"bulk_changes_item", 0, nullptr, bulk_commands, nullptr, nullptr},
    {"change_subject_item", 0, nullptr, rename_subject, nullptr, nullptr},
    {"change_class_item", 0, nullptr, rename_class, nullptr, nullptr},
    {"transfer_staff_item", 0, nullptr, transfer_staff, nullptr, nullptr},
    {"change_room_item", 0, nullptr, transfer_room, nullptr, nullptr},
    {"work_unit_classes_item", 0, nullptr, change_work_unit_classes, several_work_units, nullptr},
    {"collision_check_off_item", 0, nullptr, collision_check_off, nullptr, &ViewState::collision_check_disabled},
    {"room_collisions_item", 0, nullptr, invert<&ViewState::room_collisions_unchecked>, nullptr,
     &ViewState::room_collisions_unchecked},
    {"student_collisions_item", 0, nullptr, invert<&ViewState::student_collisions_unchecked>, student_list_named,
     &ViewState::student_collisions_unchecked},
    {"hide_unchecked_subjects_item", 0, nullptr, invert_and_redraw<&ViewState::hide_unchecked_subjects>, nullptr,
     &ViewState::hide_unchecked_subjects},
    {"match_panels_item", 0, nullptr, view_match, nullptr, &ViewState::match_panels},
    {"cross_of_dragged_item", 0, nullptr, invert<&ViewState::cross_of_dragged>, nullptr, &ViewState::cross_of_dragged},
    {"week_overview_item", 0, nullptr, invert_and_redraw<&ViewState::week_overview_in_split_view>, nullptr,
     &ViewState::week_overview_in_split_view},
    {"entity_overview_item", 0, nullptr,
     [](Session& s) {
         // Without classes, the overview chart does not open and no message is shown.
         if (s.timetable.class_count > 0) s.windows.show_overview_chart();
     },
     nullptr, nullptr},
    {"all_miniatures_item", 0, nullptr, invert_and_redraw<&ViewState::all_miniatures>, nullptr,
     &ViewState::all_miniatures},
    {"group_lists_item", 0, "Ctrl+G", invert_and_redraw<&ViewState::group_lists_ticked>,
     group_lists_exist, &ViewState::group_lists_ticked},
    {"added_students_item", 0, "Ctrl+E", invert_and_redraw<&ViewState::added_students_ticked>,
     student_list_named, &ViewState::added_students_ticked},
    {"work_unit_names_item", 0, "Ctrl+A", invert<&ViewState::work_unit_names_ticked>, several_work_units,
     &ViewState::work_unit_names_ticked},
    {"staff_day_sums_item", 0, nullptr, [](Session& s) { s.windows.show_staff_duty_window(); }, nullptr, nullptr},
    // "Ångra" and the help menu.
    {"undo_item", 0, nullptr, undo_dialog, undo_offered, nullptr},
    {"about_item", 0, nullptr, about_box, nullptr, nullptr},
    {"manual_item", 0, nullptr, help_window, nullptr, nullptr},
    {"guides_item", 0, nullptr, [](Session& s) { s.windows.show_guides(); }, nullptr, nullptr},
    // The toolbar's own commands.
    {"print_shown_timetable", 4, nullptr, print_shown_timetable, nullptr, nullptr},
    {"split_view", 5, nullptr, split_view_button, nullptr, nullptr},
    {"swap_active_panel", 6, nullptr, swap_active_panel, nullptr, nullptr},
    {"go_back", 7, nullptr, go_back, nullptr, nullptr},
    {"first_entry", 8, nullptr, [](Session& s) { step_entry(s, EntryStep::First); }, nullptr, nullptr},
    {"previous_entry", 9, nullptr, [](Session& s) { step_entry(s, EntryStep::Previous); }, nullptr, nullptr},
    {"next_entry", 10, nullptr, [](Session& s) { step_entry(s, EntryStep::Next); }, nullptr, nullptr},
    {"last_entry", 11, nullptr, [](Session& s) { step_entry(s, EntryStep::Last); }, nullptr, nullptr},
    {"next_cross_timetable", 12, nullptr, [](Session& s) { step_cross_list(s, 1); }, nullptr, nullptr},
    {"previous_cross_timetable", 13, nullptr, [](Session& s) { step_cross_list(s, -1); }, nullptr, nullptr},
    {"previous_week", 14, nullptr, [](Session& s) { step_week(s, -1); }, nullptr, nullptr},
    {"next_week", 15, nullptr, [](Session& s) { step_week(s, 1); }, nullptr, nullptr},
    {"quick_undo", 16, nullptr, quick_undo, nullptr, nullptr},
};

}  // namespace

std::span<const CommandRow> command_table() { return rows; }

// This is a linear search by name. An unknown name gives nullptr.
const CommandRow* find_command(QStringView name) {
    for (const CommandRow& row : rows)
        if (name == QLatin1String(row.name)) return &row;
    return nullptr;
}

// A row with no test is always enabled.
bool command_enabled(const Session& session, const CommandRow& row) { return !row.enabled || row.enabled(session); }

void run_command(Session& session, const CommandRow& row) {
    // A disabled row does nothing and shows no message.
    if (command_enabled(session, row)) row.run(session);
}

void toolbar_action(Session& session, int index) {
    // The range check keeps index 0, which many rows share as "no button", from matching the first
    // such row.
    if (index < 1 || index > 16) return;
    const auto row = std::find_if(std::begin(rows), std::end(rows),
                                  [index](const CommandRow& r) { return r.toolbar_button == index; });
    if (row != std::end(rows)) run_command(session, *row);
}

QString opened_menu_caption(const Session& session, QStringView name) {
    // For any name other than the two below, an empty QString is returned.
    if (name == u"change_subject_item")
        return session.settings.staff_only_mode == 1 ? QStringLiteral("Byt verksamhetsbeteckning")
                                                     : QStringLiteral("Byt ämnesbeteckning");
    // The room collision caption uses the session's word for rooms.
    if (name == u"room_collisions_item") return QStringLiteral("Kollisionskolla ej ") + session.rooms_word;
    return {};
}
