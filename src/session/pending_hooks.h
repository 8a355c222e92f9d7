#pragma once

#include "session/export_dialog_state.h"

#include <functional>

// Calls into parts of the program that are still to come. Each struct goes
// when its part lands and the calls become plain calls.

// The exports that saving runs for export settings sets marked for it;
// autoexport_set names the set.
struct ExportHooks {
    std::function<void()> export_lesson_table;
};

// The click rules of the print/export dialog's option buttons that belong to
// the overview exports: the layout options of "Översikter". Each runs after
// its button became the chosen one, by a click or by an export settings set.
struct ExportOptionHooks {
    std::function<void()> per_week_option_clicked;
    std::function<void()> per_entity_option_clicked;
};

// The other buttons of the print/export dialog: the calendar files, emptying
// the table columns, and the overview of students' timetable changes.
struct PrintDialogHooks {
    std::function<void()> export_calendar;
    std::function<void()> clear_table_columns;
    std::function<void()> print_student_changes;
};
