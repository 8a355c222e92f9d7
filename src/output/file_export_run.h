#pragma once

#include "session/export_dialog_state.h"

#include <functional>
#include <optional>

struct Session;

// The frame of every file export of the print/export dialog (PDF timetables,
// HTML timetables, list export, lesson table, PDF overviews), run alike from
// its tab's button and from the automatic export after saving:
//   1. the current export settings set is remembered;
//   2. when autoexport_set names a set, that set is put into the dialog,
//      and the boxes a set does not keep ("Alla", "Blankett") are unticked
//      for the run;
//   3. the common selection is read, for the output of output_tab when one
//      is given (the table export always reads its weeks, whatever tab the
//      dialog shows when saving starts it); a refused week entry clears
//      cancel_flag and ends the run without exporting;
//   4. export_files runs on the selection and the dialog's controls;
//   5. the remembered set is current again and shown, on every way out: a
//      refused selection, an export that stops early or throws, a cancel.
// Progress, "Avbryt" and the export's own messages stay with
// export_files. True when export_files ran.
bool run_file_export(Session& session, const std::function<void(const ExportSelection&)>& export_files,
                     std::optional<ExportTab> output_tab = std::nullopt);
