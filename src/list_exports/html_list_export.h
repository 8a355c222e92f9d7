#pragma once

#include "list_exports/timetable_lists.h"
#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <QString>
#include <array>
#include <functional>

class Clock;
class GroupListReport;
class UserDialogs;
struct Settings;
struct Timetable;

// The timetable lists as HTML files: one file per chosen class, student,
// staff member and room in the folder for list exports, the link box or
// link page, and the upload.

// The link box or link page of a run: the run's files, the path, title and
// link kind; true when it was written.
using ListLinkWriter =
    std::function<bool(const LinkRecords& records, const QString& path, const QString& title, int link_kind)>;

// The link box and link page writers of a list run (HTML or PDF files).
struct ListLinkSteps {
    ListLinkWriter link_box;
    ListLinkWriter link_page;
};

// The program's link box and link page of a list run over the selection.
ListLinkSteps list_link_steps(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs,
                              const ExportSelection& selection);

// What the list files of a run (HTML or PDF) are written from, taken once by
// the export's command: the timetable and the settings, the dialogs for the
// run's messages, the group lists' report, the lists' inputs, the tab's
// file-name additions of classes and students, staff and rooms (trimmed),
// "Skapa länksida", "Slå ihop pdf-filer", the "Filtillägg .aspx" boxes, and
// the timetable file's path and the clock for the PDF pages' heading.
struct ListFileInputs {
    const Timetable& timetable;
    const Settings& settings;
    UserDialogs& dialogs;
    GroupListReport& group_lists;
    ListRunInputs lists;
    std::array<QString, 3> additions;
    bool link_page = true;
    bool merge_pdf_files = false;
    std::array<bool, 3> aspx_boxes{};
    QString timetable_path;
    const Clock& clock;
};

// The shared run's values of the HTML lists; upload is the tab's upload box.
FileExportValues html_list_values(const Settings& settings, bool upload);

// The name of a list's file before transliteration: the title without ":"
// and ".", then the suffix; "L-" and the title without a suffix.
QString html_list_file_name(const QString& title, const QString& suffix, const QString& extension);

// Writes the lists of the run's selection as HTML files in the file export
// frame (the caller has read the selection and checked the suffixes).
void write_html_lists(FileExportRun& run, const ListFileInputs& inputs, const ListLinkSteps& steps);
