#pragma once

#include "editing/lesson_dialog_state.h"

struct Session;

// The steps of the lesson dialog that work on the timetable: the
// activation, showing the lesson at the dialog's position, choosing a
// subject, walking through the subject's lessons, deleting, and the
// sub-dialogs. Each takes the session and the dialog's state; the window
// shows the state afterwards.

// The activation: lays the dialog out for the modes, empties the undo list,
// lists the current subject's lessons and shows lesson_to_edit (0: the
// new-lesson position), then sets lesson_to_edit to 0. Does nothing but
// clear the flag on the return from the pick list, the students dialog or help.
void refresh_lesson_dialog(Session& session, LessonDialogState& dialog);

// Shows the lesson at lesson_dialog_position, or the empty new-lesson
// position, with its caption and its subject post in the comparison panel.
void show_dialog_position(Session& session, LessonDialogState& dialog);

// The subject box's change handling: a text that names a subject makes it
// current (asking whether the lesson shown changes subject) and runs the
// activation; any other text leaves current_subject 0 and the fields as they
// are. True when the activation ran.
bool choose_subject(Session& session, LessonDialogState& dialog);
// The subject box set from code: a changed text runs its change handling.
bool show_subject(Session& session, LessonDialogState& dialog, const QString& text);
// "<" (-1) and ">" (+1) beside the subject box.
void step_subject(Session& session, LessonDialogState& dialog, int step);

// "|<", "<", ">" and ">|" along the bottom.
void go_to_first_lesson(Session& session, LessonDialogState& dialog);
void go_to_previous_lesson(Session& session, LessonDialogState& dialog);
void go_to_next_lesson(Session& session, LessonDialogState& dialog);
void go_to_new_lesson(Session& session, LessonDialogState& dialog);

// "Ta bort": empties the lesson shown (after asking) and its fields; the row
// stays in the dialog's list as an empty lesson.
void delete_shown_lesson(Session& session, LessonDialogState& dialog);

// "Visa" beside the classes, staff or rooms field: the field's names merged
// with those chosen in the pick list.
void pick_for_field(Session& session, LessonDialogState& dialog, int field);

// "Elev": the students dialog on the lesson shown; what it changes stays in
// the dialog until OK stores it.
void edit_lesson_students(Session& session, LessonDialogState& dialog);

// "Hjälp": the manual's section on the dialog.
void show_lesson_dialog_help(Session& session, LessonDialogState& dialog);

// OK, and "För markering" (marking_template): stores the fields.
void store_from_lesson_dialog(Session& session, LessonDialogState& dialog, bool marking_template);

// Deactivation and unload end a marking on the grid and a drag in the week
// overview chart.
void lesson_dialog_deactivated(Session& session);
