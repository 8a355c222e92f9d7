#pragma once

#include <QList>
#include <QString>
#include <QStringList>

struct LessonDialogState;
struct Session;

// The lesson dialog's comparison of the lessons with the staff allocation:
// one subject post of the current subject at a time with what its classes
// and staff still lack or have too much, and the differences of every class
// or staff member over all subjects. Both read the allocation grids and the
// lessons and change nothing but the dialog's own fields.

// Chooses the dialog's allocation_row by step (0 the subject's first post,
// 1 the previous, 2 the next, any other value the post in allocation_row or
// the first when that is none) and rewrites the panel text; a subject
// without posts leaves the panel empty.
void show_allocation_comparison(const Session& session, LessonDialogState& dialog, int step);

// The panel text of the subject post in row of the subject grid, for the
// current subject; every line ends with CR LF.
QString allocation_panel_text(const Session& session, int row);

// The rows of the difference grid: per class (designation, difference) or
// per staff member (signature, teaching, other work); allocated minus
// created minutes, "-" when missing and "+" when over, in minutes or in
// hours. Empty when time sums are off.
QList<QStringList> allocation_difference_rows(const Session& session, bool per_class, bool in_hours);
// Rewrites the dialog's grid from its Klasser/Personal and tim/min choices.
void fill_allocation_difference_grid(const Session& session, LessonDialogState& dialog);
// The whole name of a grid row (from 0): the class designation or the staff member's name.
QString difference_row_name(const Session& session, bool per_class, int row);

// "<---": the shown post's class key and its staff, in staff-list order,
// into the lesson's class and staff fields; nothing without a post.
void copy_post_into_lesson(const Session& session, LessonDialogState& dialog);
