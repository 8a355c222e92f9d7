#pragma once

#include <QString>

struct PdfTimetableExport;

// The steps that end the files of a PDF timetable export.

// The appended subject and staff lists of the document, as the dialog chooses them.
void draw_pdf_appended_lists(PdfTimetableExport& pdf);

// The link box or link page of the run's files; true when it was written.
bool write_pdf_link_page(PdfTimetableExport& pdf, const QString& path, const QString& title, int link_kind);
