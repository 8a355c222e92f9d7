#pragma once

#include <functional>

struct LessonDialogState;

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

// The comparison of lessons with the staff allocation that the lesson dialog
// hosts on its right.
struct AllocationComparisonHooks {
    // Chooses allocation_row by step (0 the subject's first post, 1 the
    // previous, 2 the next, 3 the post in allocation_row) and rewrites the panel.
    std::function<void(LessonDialogState&, int step)> show_allocation_comparison;
    // Rewrites the difference grid.
    std::function<void(LessonDialogState&)> fill_allocation_difference_grid;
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
