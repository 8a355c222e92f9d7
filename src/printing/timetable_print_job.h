#pragma once

#include "platform/page_surface.h"
#include "printing/export_selection.h"
#include "printing/printed_page_layout.h"

#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

struct Session;
struct Settings;
struct Timetable;

// The choices of the "Skriv ut" tab and the appended lists, as the job read
// them when it started.
struct PrintTabChoices {
    bool blank_form = false;      // "Blankett"
    bool duty_times = true;       // "Skriv ut tjänstgörings- tider för personal"
    bool cross_timetables = false;  // "Tvärscheman"
    bool landscape = false;       // "Liggande utskrift"
    int fill = 1;                 // 1 default greys, 2 own greys, 3 colour
    QString lighter_percent;      // "% ljusare"
    QString lunch_room;           // "Lunchschema etc, ange sal", untrimmed
    bool subject_list = false;    // "Bif. ämneslista"
    bool staff_list = false;      // "Bif. personallista"
};

// Where a failure of the job happened: it chooses the message.
enum PrintErrorStage : int { stage_general = 0, stage_logo = 1, stage_overview_box = 3 };

// The state of one running print job, shared by the page frame and the
// sections. Everything it prints from is copied in when the job starts.
struct TimetablePrintJob {
    ExportSelection selection;
    PrintTabChoices choices;
    // The chosen students' keys, four characters each.
    QString selected_students;
    PrintedPageLayout layout;
    bool cross_layout = false;
    // Pages one group of timetables takes per week: days_per_week with
    // cross timetables, else 1.
    int day_page_count = 1;
    // Columns a page has beyond days_per_week.
    int extra_columns = 0;
    PageOrientation saved_orientation = PageOrientation::portrait;
    bool page_started = false;
    bool blank_form_page = false;
    int lunch_mode = 0;
    int title_centre_x = 0;
    int print_week = 0;
    int day_page = 0;
    // The section's working copy of the lessons' notes, taken afresh for
    // each section.
    std::vector<QString> lesson_notes;
    // Staff and subjects met in the printed lessons, for the appended lists.
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    // The stage a failure now would be reported under.
    int error_stage = stage_general;
};

// A failure inside the job, with the description the message shows.
class PrintJobError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct TimetablePrintSections;

// What the page frame and the sections work with.
struct PrintJobContext {
    const Timetable& timetable;
    const Settings& settings;
    TimetablePrintJob& job;
    PageSurface& page;
    const TimetablePrintSections& sections;
};

// The pieces of the printed timetables that the job runs in order. Each
// entity hook prints one class, student, staff member or room on the current
// week and day page (chosen or not: it decides); the week hooks print one
// week. Empty hooks print nothing.
struct TimetablePrintSections {
    // Begins a page and draws its frame; left empty, it only begins the page.
    std::function<void(PrintJobContext&)> page_frame;
    std::function<void(PrintJobContext&, int class_index)> class_timetable;
    std::function<void(PrintJobContext&)> overview_week;
    std::function<void(PrintJobContext&, const QString& student_key)> student_timetable;
    std::function<void(PrintJobContext&, int staff_index)> staff_timetable;
    std::function<void(PrintJobContext&, int room_index)> room_timetable;
    std::function<void(PrintJobContext&)> lunch_week;
    std::function<void(PrintJobContext&)> appended_lists;
};

// How the job reaches the dialog while it runs. Besides the wait cursor and
// "Avbryt" enabled, set_running(true) from the printer set-up to the end
// (false) lets the dialog lock its other commands.
struct PrintJobProgress {
    std::function<void(bool running)> set_running;
    // Lets pending events run; true when "Avbryt" was pressed.
    std::function<bool()> yield;
};

// A printout that runs or has ended: the wait cursor, "Avbryt" and the
// dialog's lock of its other commands.
void set_printout_running(Session& session, const PrintJobProgress& progress, bool on);
// Lets pending events run; true when "Avbryt" has set cancel_flag.
bool yield_to_cancel(Session& session, const PrintJobProgress& progress);

// Runs the "Skriv ut" job of the print/export dialog onto page: reads the
// selection, sets the page up, prints the blank form and the sections in
// order, and ends, or after "Avbryt" abandons, the document. Failures are
// reported with a message; the timetable is not changed.
void run_timetable_print_job(Session& session, PageSurface& page, const TimetablePrintSections& sections,
                             const PrintJobProgress& progress);

// Begins the next page of the job through the page frame hook, or a bare
// page when there is none, and marks the job's page as begun.
void begin_job_page(PrintJobContext& context);

// The page frame and the sections of the printed timetables as the program
// prints them.
TimetablePrintSections timetable_print_sections();

// "Skriv ut" of the print/export dialog: opens a document on the current
// printer and runs the job on it with the program's sections.
void print_timetables(Session& session, const PrintJobProgress& progress);
