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

// The renaming commands of the Lektioner menu: subject, class, staff and room
// designations, and the classes of a work unit.
struct MenuCommandHooks {
    std::function<void()> lektioner_bytamne;
    std::function<void()> lektioner_bytklass;
    std::function<void()> lektioner_bytsig;
    std::function<void()> lektioner_bytsal;
    std::function<void()> Lektioner_redae;
};
