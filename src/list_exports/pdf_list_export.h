#pragma once

#include "list_exports/html_list_export.h"
#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <QString>

class PdfWriter;
struct Settings;

// The timetable lists as PDF files: one file per chosen class, student,
// staff member and room in the folder for list exports, or all of them in
// one file "listor.pdf" when "Slå ihop pdf-filer" is ticked; the link box or
// link page, and the upload.

// The shared run's values of the PDF lists; upload is the tab's upload box.
FileExportValues pdf_list_values(const Settings& settings, bool upload);

// The name of a timetable's own file before transliteration: "L-" and the
// name without ":" and "." when the addition is empty, else the name without
// them followed by the addition; ".pdf" ends it.
QString pdf_list_file_name(const QString& name, const QString& addition);

// Writes the lists of the run's selection through the writer in the file
// export frame (the caller has read the selection and checked the
// additions). The writer's document is ended however the run ends.
void write_pdf_lists(FileExportRun& run, PdfWriter& writer, const ListFileInputs& inputs, const ListLinkSteps& steps);
