#pragma once

#include <functional>

// Calls into parts of the program that are still to come. Each struct goes
// when its part lands and the calls become plain calls.

// The exports that saving runs for export settings sets marked for it;
// autoexport_set names the set.
struct ExportHooks {
    std::function<void()> export_pdf_timetables;
    std::function<void()> export_html_timetables;
    std::function<void()> export_lists;
    std::function<void()> export_lesson_table;
    std::function<void()> export_overviews_pdf;
};
