#pragma once

struct Session;

// Points the print/export dialog's lesson table, calendar files, "Töm" of the
// table columns and students' changes printout, and the lesson table of the
// automatic export after saving, at their exports.
void install_table_calendar_calls(Session& session);
