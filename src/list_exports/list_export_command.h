#pragma once

#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <functional>

struct Session;

// The writers the list export hands the run's selection to: HTML files when
// "HTML" (Option5) is chosen, PDF files otherwise.
struct ListWriters {
    std::function<void(const ExportSelection&)> html;
    std::function<void(const ExportSelection&)> pdf;
};

// "Exportera" of the tab "Listor export", and the list section of the
// automatic export after saving: with lessons in the timetable, reads the
// selection (in the export settings set of an automatic export), refuses a
// file-name suffix holding ".", and in weekly scheduling without passed weeks
// starts the lists at today's week when it lies strictly inside the chosen
// weeks. The move is made on the run's copy of the selection. The shown set
// comes back on every way out.
void export_lists(Session& session, const ListWriters& writers);

// The same with the program's list writers, run with the given controls.
void export_lists(Session& session, const ExportRunControls& controls);

// The run's first calendar row moved to today's week, by the rule above.
void start_lists_at_todays_week(const Session& session, ExportSelection& selection);
