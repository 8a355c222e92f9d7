#pragma once

#include "export_pages/export_page_inputs.h"
#include "export_pages/pdf_appended_lists.h"
#include "export_pages/pdf_page_grid.h"
#include "export_pages/pdf_page_notes.h"
#include "output/export_frame.h"
#include "output/pdf_file_names.h"
#include "output/pdf_page_geometry.h"
#include "session/export_dialog_state.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>

class PdfWriter;
struct Session;
struct Settings;
struct Timetable;

// The choices of the "PDF" tab and the appended lists, as the run read them
// when it started.
struct PdfTabChoices {
    std::array<QString, 3> suffixes;  // classes and students, staff, rooms; trimmed
    bool blank_form = false;          // "Blankett"
    bool duty_times = true;           // "Skriv ut tjänstgöringstider"
    bool cross_timetables = false;    // "Tvärscheman"
    bool landscape = false;           // "Liggande utskrift"
    bool upload = false;              // "Uppladdning till webbplats"
    bool link_page = true;            // "Skapa länksida"
    bool aspx = false;                // "Filtillägg .aspx"
    int merge = merge_none;
    int fill = 0;                     // the index of the fill option
    QString lighter_percent;          // "% ljusare"
    PdfAppendedListChoices appended_lists;
};
PdfTabChoices read_pdf_tab_choices(const ExportDialogState& state);

// One timetable of a kind: a class, a student (index into the student
// table), a staff member or a room, with the name its files and headings use.
struct PdfTimetable {
    int page_kind = page_class;
    int index = 0;
    bool student = false;
    QString name;
};

// The chosen timetables of a kind in the order they are exported: the
// classes followed by the chosen students found in the student table, the
// staff or the rooms.
QList<PdfTimetable> pdf_kind_timetables(const Timetable& timetable, const ExportSelection& selection,
                                        const QString& selected_students, int page_kind);

// The texts of a page's title block, and the heading its notes carry on
// continuation pages.
struct PdfPageTitles {
    QString title;
    QString sub_title;
    QString notes_heading;
};

// Where the run is: how the next page is filed, and the link grid counters
// of the kind being written.
struct PdfRunState {
    bool document_open = false;
    // 0 every page begins a file; 1 the next page begins one, after which
    // the state is 2; 2 the next page goes into the open file.
    int file_state = 0;
    QString base_name;
    QString suffix;
    int merge = merge_none;
    int week = 0;
    int page_kind = page_blank_form;
    // The day of a cross page, and the column its next timetable takes.
    int day = 0;
    int cross_column = 0;
    bool several_weeks = false;
    LinkKindCounters link;
    // The class overview was written: it has no link page.
    bool overview_written = false;
    // The link box or link page was written: the upload sends it.
    bool link_page_written = false;
    // Staff pages: the form of the block under the grid (-1 the minutes per
    // subject, -2 the weekly duty table, 0 none).
    int duty_block_mode = 0;
};

struct PdfTimetableExport;

// The drawing of a page's contents, called in page order. Empty steps draw
// nothing.
struct PdfPageSteps {
    // The day headers and the time column, at the end of the frame.
    std::function<void(PdfTimetableExport&, int week, bool blank_form)> day_headers_and_time_column;
    // The blank form's heading.
    std::function<void(PdfTimetableExport&)> blank_form_heading;
    // The titles of a page of the timetable (none: the class overview).
    std::function<PdfPageTitles(PdfTimetableExport&, const PdfTimetable* timetable, const QString& week_text)>
        page_titles;
    // A timetable's column heading (cross pages) and lessons.
    std::function<void(PdfTimetableExport&, const PdfTimetable&)> timetable_lessons;
    std::function<void(PdfTimetableExport&)> class_overview_lessons;
    // The texts of a lesson's box, written after the box.
    std::function<void(PdfTimetableExport&, const PdfLessonBox& box, int lesson)> lesson_box_texts;
    // The block under the grid that finishes a page.
    std::function<void(PdfTimetableExport&)> below_grid;
    // The subject and staff lists at the end of a file.
    std::function<void(PdfTimetableExport&)> appended_lists;
    // The link box or link page of the files (path, title, link kind); true when it was written.
    std::function<bool(PdfTimetableExport&, const QString& path, const QString& title, int link_kind)> link_page;
};

// One PDF timetable export while it runs. The pages draw from the inputs,
// the choices and the run's selection; the run itself is the frame's: its
// records, status line, "Avbryt" and error stage.
struct PdfTimetableExport {
    PdfTimetableExport(FileExportRun& run, const ExportPageInputs& inputs, const PdfTabChoices& choices,
                       PdfWriter& writer, const PdfPageSteps& steps);

    FileExportRun& run;
    const ExportPageInputs& inputs;
    // The inputs' timetable and settings.
    const Timetable& timetable;
    const Settings& settings;
    PdfWriter& writer;
    const PdfPageSteps& steps;
    PdfTabChoices choices;
    PdfPageGeometry geometry;
    // The writer's orientation before the run, given back at its end.
    int saved_orientation = 0;
    // The writer's count of whole documents when the run began.
    int documents_before = 0;
    PdfRunState state;
    // The page being drawn: its timetable (none on the blank form and the
    // class overview) and its titles.
    const PdfTimetable* page_timetable = nullptr;
    PdfPageTitles titles;
    // The fixed lesson times, read when the run starts.
    QList<PdfFixedTime> fixed_times;
    // The subjects and staff members of the open file, for its appended lists.
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    // The page's numbered notes, filled by its boxes and emptied after the
    // page, and where the block under the grid stands.
    NoteList notes;
    PdfBelowGridPlace below_grid;
    // The minutes per subject of the staff page being drawn.
    DutySums duty_sums;
};

// Whether the run writes the class overview: all classes of a school
// without classes, and no cross timetables.
bool pdf_class_overview_chosen(const PdfTimetableExport& pdf);

// The run's own steps for the shared run of the file exports.
FileExportSteps pdf_timetable_steps(PdfTimetableExport& pdf);

// The values of the PDF export for the shared run.
FileExportValues pdf_export_values(const Settings& settings, const ExportDialogState& state);

// Exports the chosen timetables as PDF files through the writer, drawing
// the pages' contents with the steps.
void export_pdf_timetables(Session& session, PdfWriter& writer, const PdfPageSteps& steps,
                           const ExportRunControls& controls);

// "Exportera" of the "PDF" tab: the export into PDF files on disk.
void export_pdf_timetables(Session& session, const ExportRunControls& controls);
