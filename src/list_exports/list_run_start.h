#pragma once

#include "list_exports/html_list_export.h"
#include "list_exports/timetable_lists.h"

#include <optional>

struct Session;

// The start of a text list run as its commands make it: the selection read,
// and what the lists read taken from the session once, so that the lists,
// pages and files are built from these inputs alone.

// Nothing when there are no lessons and no appended list is ticked;
// otherwise the selection read, or nothing after a refused week entry (its
// message shown, cancel_flag cleared).
std::optional<ExportSelection> begin_list_run(Session& session);

// The inputs of the "Listor utskrift" tab: its boxes of further lines and the
// appended lists, the view's check marks and the chosen students, with the
// selection given.
ListRunInputs list_print_inputs(const Session& session, const ExportSelection& selection);

// The same for the "Listor export" tab, with its own boxes of further lines.
ListRunInputs list_export_inputs(const Session& session, const ExportSelection& selection);

// The inputs of the "Listor export" tab's files over the selection.
ListFileInputs list_file_inputs(Session& session, const ExportSelection& selection);
