#pragma once

#include "output/printout_progress.h"

#include "output/export_selection.h"
#include "output/note_list.h"
#include "output/printed_page_layout.h"
#include "platform/page_surface.h"
#include "printing/lesson_box.h"
#include "printing/page_lessons.h"

#include <QDate>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>
#include <vector>

class GroupListReport;
class UserDialogs;
struct Session;
struct Settings;
struct Timetable;

// The title of the printed timetables' messages.
inline const QString timetable_print_title = QStringLiteral("Skriv ut");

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

// A fixed lesson time as the page frame draws it on the time ruler: the
// setting's text, its time code, and whether it begins its interval.
struct FixedTimeMark {
    QString text;
    int time = 0;
    bool start = true;
    // The interval's number in the settings, from 1.
    int interval = 0;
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
    // The printer's orientation before the job set its own; set once it did.
    std::optional<PageOrientation> saved_orientation;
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
    // Today's date, for the page header.
    QDate today;
    // The fixed times that read as times, in the order of the settings.
    std::vector<FixedTimeMark> fixed_time_marks;
    // The open timetable's path without extension, for the notes.
    QString timetable_path;
    // The page being printed: its name for the notes' continuation pages,
    // its notes, and on a staff page the staff member, the duty sums and the
    // form of the duty block.
    QString page_name;
    NoteList notes;
    int page_staff = 0;
    DutySums duty_sums;
    int duty_block_form = duty_block_none;
    // The lesson box last drawn.
    LessonBox lesson_box;
    // The columns the current cross page holds so far.
    int cross_columns = 0;
    // The main window's switches as the job began: lessons of subjects
    // without collision checks hidden, and class timetables showing added
    // students and group lists.
    bool hide_unchecked_subjects = false;
    bool added_students_shown = false;
    bool group_lists_shown = false;
    // Lessons' classes shown by their work unit's name; the word for rooms.
    bool work_unit_names_shown = false;
    QString rooms_word;
    // The lunch page's room: -1 before it is looked up, 0 when the text
    // names no room.
    int lunch_room = -1;
    // The lessons each entity's page visits, found once for the job.
    PageLessons page_lessons;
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
    // For the messages of the calendar and time procedures the pages call.
    UserDialogs& dialogs;
    // Where the group-list lookups of the class and student pages report.
    GroupListReport& group_lists;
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
    // Ends a day page's loop over the entities, also after "Avbryt": a cross
    // page begun is finished.
    std::function<void(PrintJobContext&)> day_page_end;
};

// Runs the "Skriv ut" job of the print/export dialog onto page: reads the
// selection, the dialog's choices and the main window's switches into the
// job, then runs it (printing/print_job_run.h) on the timetable and the
// settings, with the session's cancel flag and printer orientation. Failures
// are reported with a message; the timetable is not changed.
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
