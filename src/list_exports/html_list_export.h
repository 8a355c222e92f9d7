#pragma once

#include "output/export_frame.h"
#include "session/export_dialog_state.h"

#include <QString>
#include <functional>

struct Session;
struct Settings;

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
ListLinkSteps list_link_steps(Session& session, const ExportSelection& selection);

FileExportValues html_list_values(const Session& session);

// The name of a list's file before transliteration: the title without ":"
// and ".", then the suffix; "L-" and the title without a suffix.
QString html_list_file_name(const QString& title, const QString& suffix, const QString& extension);

// Writes the lists of the selection (the caller has read it and checked the
// suffixes).
void write_html_lists(Session& session, const ExportSelection& selection, const ExportRunControls& controls,
                      const ListLinkSteps& steps);
void write_html_lists(Session& session, const ExportSelection& selection, const ExportRunControls& controls);
