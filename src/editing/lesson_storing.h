#pragma once

#include "editing/lesson_dialog_state.h"

struct Session;

// The lesson dialog's OK: checks the fields in a fixed order, offers to add
// designations missing from the lists, and changes the lesson shown or, on the
// new-lesson position, creates one lesson per length (and per week when weeks
// are separated). Every written lesson passes the placement check and is put
// back as it was when the check refuses it. With storing_marking_template set
// ("För markering") it stores the marking template instead and writes no lesson.
// The fields keep what the user typed after a refusal; the dialog's position,
// caption and fields show the result.
void store_lesson(Session& session, LessonDialogState& dialog);
