#pragma once

#include <QString>

class PageSurface;
class UserDialogs;
struct PrintJobContext;
struct Settings;
struct TimetablePrintJob;

// The title block at the top of a printed timetable page and the week
// heading that goes into it.

// Prints the title (14 points, up to three lines) and below it the subtitle
// (10 points), bold and centred on the page's title_centre_x, never more
// than three lines in all. The caller sets the font name. Leaves the
// position below the last line, 10 points, bold as box_font_bold.
void print_title_block(PrintJobContext& context, const QString& title, const QString& subtitle);


// The heading of the job's print_week: "vecka " and its number without a
// period designation or for a week a week-label list does not name, the
// designation itself when it is no label list, else the week's label
// (possibly empty). Empty outside weekly scheduling.
QString make_week_heading(const Settings& settings, const TimetablePrintJob& job);

// The date of the job's day_page in print_week ("22 sep"), for cross
// timetables; empty outside weekly scheduling or with a period designation.
QString make_page_day_date(const Settings& settings, UserDialogs& dialogs, const TimetablePrintJob& job);
