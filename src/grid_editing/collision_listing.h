#pragma once

#include "placement_rules/collision_check.h"

#include <QString>
#include <optional>

struct Session;

// What the user is shown of collisions: the choices of the collision dialog
// after a listed collision, and the scan of the whole timetable after
// opening.

// The check of a lesson the user placed by hand (a drop, a marked time, a
// room chosen): asks before a staff rule is broken, and on a collision lists
// the colliding lessons and the lesson itself in the overview list as a
// requested listing and opens the collision dialog. The status is also left
// in session.status_word, where the dialog clears it when it recalls the
// colliding lessons.
PlacementCheck check_placed_lesson(Session& session, int lesson);

// The collision dialog's option buttons: keep the listing ("Ja"), go back to the list shown
// before ("Nej"), or recall the colliding lessons.
enum class CollisionChoice { Keep, Previous, Recall };

// The collision dialog's texts, which depend on staff-only mode.
struct CollisionDialogTexts {
    QString question;
    QString recall_caption;
    // The cross timetable of the lessons involved is offered only for lessons.
    bool cross_timetable_offered = true;
};
CollisionDialogTexts collision_dialog_texts(bool staff_only);

// The cross timetable of the classes, staff and rooms involved on the day of
// the collision: the names (classes first, each kind in list order) and the day.
struct InvolvedCrossTimetable {
    QString names;
    int day = 0;
};

// Carries out "OK" of the collision dialog. The listing stays, or the overview goes back to
// saved_lesson_filter; a recall unplaces every colliding lesson (an undo entry
// each), clears status_word so that the dropped lesson stays, and points
// last_undo_lesson at the first recalled (the oldest one the undo store still
// holds). With show_cross_timetable, returns
// the cross timetable for the window to show when anything is involved.
std::optional<InvolvedCrossTimetable> carry_out_collision_choice(Session& session, const QString& saved_lesson_filter,
                                                                 CollisionChoice choice, bool show_cross_timetable);

// Tests every placed lesson silently; when any collides, lists the colliding
// lessons in the overview list and says so ("Kollisionskoll"). status_word is
// that of the last test. True when it listed (and so rebuilt the list).
bool scan_all_collisions(Session& session);
