#include "list_exports/list_run_start.h"

#include "output/export_selection.h"
#include "session/session.h"

std::optional<ExportSelection> begin_list_run(Session& session) {
    ExportDialogState& dialog = session.export_dialog;
    if (!dialog.Check20 && !dialog.Check21 && session.timetable.lesson_count == 0) return {};
    dialog.listed_staff.fill(0);
    dialog.listed_subjects.fill(0);
    // A cancel left over from an earlier output must not stop this one.
    session.cancel_flag = false;
    ExportSelection selection = read_export_selection(session);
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
    inputs.boxes.notes = state.Check1[4];
    inputs.boxes.rooms = state.Check1[5];
    inputs.boxes.classes = state.Check1[6];
    inputs.boxes.staff = state.Check1[7];
    inputs.subject_list = state.Check20;
    inputs.staff_list = state.Check21;
    inputs.hide_unchecked_subjects = session.view.lektioner_visaejkolli;
    inputs.work_unit_names = session.view.work_unit_names_ticked;
    inputs.added_students_shown = session.view.added_students_ticked;
    inputs.group_lists_shown = session.view.group_lists_ticked;
    return inputs;
}

ListRunInputs list_export_inputs(const Session& session, const ExportSelection& selection) {
    ListRunInputs inputs = list_print_inputs(session, selection);
    const ExportDialogState& state = session.export_dialog;
    inputs.boxes.staff = state.Check1[8];
    inputs.boxes.rooms = state.Check1[9];
    inputs.boxes.notes = state.Check1[10];
    inputs.boxes.classes = state.Check1[11];
    return inputs;
}

ListFileInputs list_file_inputs(Session& session, const ExportSelection& selection) {
    const ExportDialogState& state = session.export_dialog;
    return {session.timetable,
            session.settings,
            session.dialogs,
            session.group_lists,
            list_export_inputs(session, selection),
            {state.Text6.trimmed(), state.Text7.trimmed(), state.Text8.trimmed()},
            state.Check13,
            state.Check14,
            state.Check26,
            session.timetable_path,
            session.clock};
}
