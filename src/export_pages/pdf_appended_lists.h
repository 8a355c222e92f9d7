#pragma once

#include "session/export_dialog_state.h"

class PdfWriter;
struct PdfPageGeometry;
struct Timetable;

// Which lists end each document: "Bif. ämneslista" and "Bif. personallista".
struct PdfAppendedListChoices {
    bool subject_list = false;
    bool staff_list = false;
};

// The pages that end a PDF timetable document when a list is chosen: the
// subjects and the staff members marked in the document whose full names say
// more than their designations, in one or two columns a page; a staff list
// without such members is left out, and no page is added when nothing is
// left. An e-mail or web address in a staff member's name becomes a link.
// Clears the marks when a list was chosen; leaves the document open.
void draw_appended_lists(PdfWriter& writer, const PdfPageGeometry& geometry, const Timetable& timetable,
                         PdfAppendedListChoices choices, ListedSubjects& listed_subjects, ListedStaff& listed_staff);
