#pragma once

#include "list_exports/html_list_export.h"
#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <functional>

class PdfWriter;
struct Session;
struct Settings;

// The writers the list export hands the run's selection to: HTML files when
// "HTML" is chosen, PDF files otherwise.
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

// The HTML list files of the selection in a file export run with the
// controls, from the inputs taken once from the session.
void export_html_lists(Session& session, const ExportSelection& selection, const ExportRunControls& controls,
                       const ListLinkSteps& steps);

// The same for the PDF list files, drawn through the writer.
void export_pdf_lists(Session& session, PdfWriter& writer, const ExportSelection& selection,
                      const ExportRunControls& controls, const ListLinkSteps& steps);
