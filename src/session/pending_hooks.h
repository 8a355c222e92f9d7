#pragma once

#include <functional>

// Calls into parts of the program that are still to come. Each struct goes
// when its part lands and the calls become plain calls.

// The collision check's whole-timetable scan.
struct CollisionCheckHooks {
    // Tests every placed lesson and lists the colliding ones (after opening).
    std::function<void()> scan_all_collisions;
};

// The exports that saving runs for export settings sets marked for it;
// autoexport_set names the set.
struct ExportHooks {
    std::function<void()> export_pdf_timetables;
    std::function<void()> export_html_timetables;
    std::function<void()> export_lists;
    std::function<void()> export_lesson_table;
    std::function<void()> export_overviews_pdf;
};
