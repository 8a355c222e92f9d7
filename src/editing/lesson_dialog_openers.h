#pragma once

#include <QString>

struct LessonDialogState;
struct Session;

// How the main window opens the lesson dialog, which always shows modally.

// What "Skapa lektion här" writes into the dialog's fields from a marked
// time range before it shows the dialog: designations separated by blanks,
// the length in minutes, the day and time ("MÅN 9.00") and, in weekly
// scheduling, the week.
struct MarkedLessonFields {
    QString classes;
    QString staff;
    QString rooms;
    QString length;
    QString day_time;
    QString weeks;
};

enum class LessonDialogOpener {
    lessons_menu,       // "Skapa/redigera": the new-lesson position of the current subject
    lesson_label,       // a double click on a lesson label of the grid (not a block)
    overview_list,      // a double click on a placed lesson of the overview list
    context_menu_edit,  // "Redigera" of the lesson context menu: the current lesson
};

// Opens the dialog on the lesson (the label and the overview list name it;
// the menu and "Redigera" ignore it).
void open_lesson_dialog(Session& session, LessonDialogOpener opener, int lesson = 0);

// "Skapa lektion här": the new-lesson position with the marking's fields,
// which the dialog keeps since the marking is still under way.
void open_lesson_dialog_on_marking(Session& session, const MarkedLessonFields& marked);

// Empties the dialog's text fields and writes the marking's fields into them before it shows.
void fill_marked_fields(LessonDialogState& dialog, const MarkedLessonFields& marked);
