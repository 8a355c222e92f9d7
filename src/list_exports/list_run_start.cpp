/*
 * Starts a text list run. begin_list_run clears the cancel flag, reads the export selection, and
 * treats a cancel raised during the read as a refusal. list_print_inputs copies what the lists
 * read from the session and the "Listor utskrift" boxes. list_export_inputs starts from that and
 * swaps in the four boxes of the export tab. list_file_inputs adds the file-only settings on top
 * of the export inputs.
 */
#include "list_exports/list_run_start.h"

#include "output/export_selection.h"
#include "session/session.h"

std::optional<ExportSelection> begin_list_run(Session& session) {
    ExportDialogState& dialog = session.export_dialog;
    // A run with no lessons still goes ahead when an appended subject or staff list is ticked.
    if (!dialog.append_subject_list_check && !dialog.append_staff_list_check && session.timetable.lesson_count == 0)
        return {};
    // A cancel left over from an earlier output must not stop this one.
    session.cancel_flag = false;
    ExportSelection selection = read_export_selection(session);
    // read_export_selection reports a refused entry through cancel_flag. The flag is cleared
    // again, so the next output does not start cancelled.
    if (session.cancel_flag) {
        session.cancel_flag = false;
        return {};
    }
    return selection;
}

ListRunInputs list_print_inputs(const Session& session, const ExportSelection& selection) {
    const ExportDialogState& state = session.export_dialog;
    ListRunInputs inputs;
    inputs.selection = selection;
    inputs.selected_students = session.selected_students;
    // Each box is read from the tab's checks, using the index constant for the printing tab.
    inputs.boxes.notes = state.checks[list_print_notes_check];
    inputs.boxes.rooms = state.checks[list_print_rooms_check];
    inputs.boxes.classes = state.checks[list_print_classes_check];
    inputs.boxes.staff = state.checks[list_print_staff_check];
    inputs.subject_list = state.append_subject_list_check;
    inputs.staff_list = state.append_staff_list_check;
    inputs.hide_unchecked_subjects = session.view.hide_unchecked_subjects;
    inputs.work_unit_names = session.view.work_unit_names_ticked;
    inputs.added_students_shown = session.view.added_students_ticked;
    inputs.group_lists_shown = session.view.group_lists_ticked;
    return inputs;
}

ListRunInputs list_export_inputs(const Session& session, const ExportSelection& selection) {
    // Only the four boxes of further lines differ from the printing tab. The appended lists, view
    // marks and chosen students are the same.
    ListRunInputs inputs = list_print_inputs(session, selection);
    const ExportDialogState& state = session.export_dialog;
    inputs.boxes.staff = state.checks[list_export_staff_check];
    inputs.boxes.rooms = state.checks[list_export_rooms_check];
    inputs.boxes.notes = state.checks[list_export_notes_check];
    inputs.boxes.classes = state.checks[list_export_classes_check];
    return inputs;
}

ListFileInputs list_file_inputs(Session& session, const ExportSelection& selection) {
    const ExportDialogState& state = session.export_dialog;
    // The values follow the member order of ListFileInputs. The suffixes are trimmed here and
    // ordered class, staff, room.
    return {session.timetable,
            session.settings,
            session.dialogs,
            session.group_lists,
            list_export_inputs(session, selection),
            {state.list_class_suffix_edit.trimmed(), state.list_staff_suffix_edit.trimmed(),
             state.list_room_suffix_edit.trimmed()},
            state.list_link_page_check,
            state.merge_pdf_files_check,
            state.aspx_checks,
            session.timetable_path,
            session.clock};
}
