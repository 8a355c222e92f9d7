/*
 * Thin adapters that hand a PDF timetable export's state to the appended-list drawer and the
 * link-file writer; pdf_page_steps installs both as page steps.
 */
#include "export_pages/pdf_file_ends.h"

#include "export_pages/pdf_appended_lists.h"
#include "export_pages/pdf_timetable_export.h"
#include "output/link_files.h"

void draw_pdf_appended_lists(PdfTimetableExport& pdf) {
    draw_appended_lists(pdf.writer, pdf.geometry, pdf.timetable, pdf.choices.appended_lists, pdf.listed_subjects,
                        pdf.listed_staff);
}

bool write_pdf_link_page(PdfTimetableExport& pdf, const QString& path, const QString& title, int link_kind) {
    const ExportSelection& selection = pdf.run.selection;
    // The selection's first and last rows bound the records the link page covers.
    const LinkFilesSource source{pdf.run.records,    pdf.timetable,       pdf.settings,
                                 pdf.inputs.dialogs, selection.first_row, selection.last_row};
    return write_link_files_page(source, path, title, link_kind);
}
