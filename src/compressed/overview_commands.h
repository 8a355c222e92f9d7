#pragma once

#include "compressed/overview_preview.h"

#include <optional>

class PageSurface;
class PdfWriter;
struct Session;

// The commands of the print/export dialog's overview tab. Each reads the
// selection and the dialog's choices from the program once, and hands them
// with the timetable and the settings to the printout, the PDF file or the
// preview, which read nothing else of the program.

// "Skriv ut" of the overview tab on the page given: checks the selection,
// prints every chosen kind as one landscape document and ends it, or after
// a failure reports it and abandons the document. The page is given back in
// portrait.
void print_overviews_on(Session& session, PageSurface& page);

// "Skriv ut" of the overview tab: the same on the current printer.
void print_overviews(Session& session);

// "Exportera pdf" of the overview tab, also run by the automatic export after
// saving: reads the selection in the run of every file export, asks, then
// writes the chosen overviews as one PDF file in the PDF export folder
// through pdf.
void export_overviews_pdf(Session& session, PdfWriter& pdf);
// The same with the program's PDF writer.
void export_overviews_pdf(Session& session);

// "Förhandsgranska skärm": reads the selection, lays out and paints the first
// chosen week on a surface surface_width twips wide; nothing when it is not
// to be shown (a message said why).
std::optional<OverviewPreview> make_overview_preview(Session& session, int surface_width, double frame_height);
