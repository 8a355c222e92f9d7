/*
 * Fills the session's export and print-dialog callbacks with lambdas that call the list exports.
 * The lambdas hold a pointer to the session, so the session must outlive them.
 */
#include "workflows/table_calendar_calls.h"

#include "list_exports/calendar_csv_export.h"
#include "list_exports/lesson_table_export.h"
#include "list_exports/student_changes_print.h"
#include "session/session.h"
#include "workflows/file_set.h"

void install_table_calendar_calls(Session& session) {
    Session* s = &session;
    // The lesson table export gets "save as" as its way of saving the timetable.
    session.exports.export_lesson_table = [s] { export_lesson_table(*s, [s] { save_timetable_as(*s); }); };
    session.print_dialog.export_calendar = [s] { export_calendar(*s); };
    session.print_dialog.clear_table_columns = [s] { clear_table_columns(s->export_dialog); };
    session.print_dialog.print_student_changes = [s] { print_student_changes(*s); };
}
