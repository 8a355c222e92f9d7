#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

class PageSurface;
class TimetableLists;
struct Settings;
struct Timetable;

// The pages of the printed text lists: a page heading with the school's name
// or logo, the timetable's heading, the school year, the page number or date
// and the file name, then three columns of days and lessons. Every position
// is a fraction of the page's width W and height H, in twips.

// Where a failure of the printout happened: it chooses the message.
enum ListPrintStage : int { list_stage_general = 0, list_stage_logo = 1 };

// A failure of the printout, with the description the message shows.
class ListPrintError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The state of one printed list run, shared by the run and the page routines.
struct ListPageState {
    // The page's size, read once at the start of the run.
    int W = 0;
    int H = 0;
    bool page_started = false;
    int page_number = 0;
    // The column being filled, 0 to 2; 3 when the page is full.
    int page_column = 0;
    double heading_centre = 0;
    // The name in the page heading; empty on the pages of the appended lists.
    QString page_title;
    // The class whose description the heading shows; 0 for none.
    int heading_class = 0;
    int list_week = 0;
    int list_day = 0;
    QString special_day_text;
    bool week_heading_done = false;
    // The line handed to print_list_line, and its kind.
    QString list_line;
    bool lesson_line_flag = false;
    bool note_line_flag = false;
    // The stage a failure now would be reported under.
    int error_stage = list_stage_general;
};

// The page routines of one run: they draw on page from the state, the
// settings and the run's lists (the selection, the dates).
class PrintedListPages {
public:
    PrintedListPages(PageSurface& page, ListPageState& state, TimetableLists& lists, const QString& timetable_path,
                     const QDate& today);

    // Begins a page (the first without a page break) and prints its heading;
    // the columns start at 0.08 H in column 0.
    void start_list_page();
    // The heading and subheading centred on the heading centre, together at
    // most three lines.
    void print_list_heading(const QString& heading, const QString& subheading);
    // Before the lessons of a day: the next column or page when this one is
    // full for a day heading, the week separator when due, and the day line.
    void print_day_heading();
    // The next column, or after the third a new page, when this one is full.
    void ensure_line_room();
    // Prints list_line in its kind's size and indent, cut into pieces that
    // fit the column; "", "." and "-" are not printed. Clears both flags.
    void print_list_line();

    // The left edge of the current column.
    int list_column_x() const;

private:
    void print_school_name();
    void print_logo();
    void print_heading_texts();
    void print_page_corner();
    // Fails the printout when the surface has failed.
    void check() const;
    int x_of(double share) const;
    int y_of(double share) const;

    PageSurface& page_;
    ListPageState& state_;
    TimetableLists& lists_;
    const Settings& settings_;
    const Timetable& timetable_;
    QString timetable_path_;
    QDate today_;
};


