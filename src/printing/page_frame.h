#pragma once

#include "printing/timetable_print_job.h"

#include <QString>
#include <vector>

class TextMeasurer;
class UserDialogs;
struct Settings;

// The page frame that begins every page of printed timetables: the header
// with the logo or the school's name, the school year and the date; the grid
// frame with its columns; on ordinary week pages the day headings with their
// dates, colours and special-day texts; and the time ruler.

// The fixed times of the settings, each interval's start before its end,
// read once per job for the frame's ruler and the overview page. A time that
// does not read shows the time reader's message and is left out.
std::vector<FixedTimeMark> read_fixed_time_marks(const Settings& settings, UserDialogs& dialogs);

// Whether the job's week pages print dates under the day names: in weekly
// scheduling, not on the blank form, and without a period designation, or
// with one for several weeks that does not name this week.
bool week_page_shows_dates(const Settings& settings, const TimetablePrintJob& job);

// Begins the next page (the first one without a page break) and draws its
// frame; leaves title_centre_x for the title block and the font box_font,
// 9 points, bold as box_font_bold.
void draw_page_frame(PrintJobContext& context);

// Paints the logo file, read anew, at the top left of the page begun,
// keeping its proportions. A file that does not load ends the job under the
// logo's error stage.
void draw_page_logo(PrintJobContext& context);
