#pragma once

#include <QString>

struct ExportSelection;
struct PdfListState;
struct Settings;

// The page heading of the PDF timetable lists and the appended subject and
// staff lists at the end of a file.

// The weeks a list page's heading names: "v 34 - v 40" for several weeks,
// "vecka 34" for one week in weekly scheduling, else nothing; a period
// designation without ";" in their place.
QString list_heading_week_text(const Settings& settings, const ExportSelection& selection);

// The heading of the page just begun: the logo or the school's name, the
// timetable's heading lines when it has a title, the school year, the page
// number from the second page on (else today's date when asked), the file
// path when asked. Leaves column 0 at 0.08 H. A logo that cannot be placed
// leaves the writer failed and the state's stage at 2.
void draw_list_page_heading(PdfListState& state);

// The heading's lines centred at the top: the heading in size 14 and the
// sub-heading in size 10, three lines at most.
void write_list_heading(PdfListState& state, const QString& heading, const QString& sub_heading);

// The appended subject list and staff list, when ticked, on a page of their
// own, in two columns unless a staff line is too wide; the subjects' and
// staff's marks are cleared.
void write_appended_lists(PdfListState& state);
