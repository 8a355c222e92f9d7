#pragma once

#include "overview/auto_place.h"

#include <QString>

struct Session;

// A lesson chosen in the overview list: the timetable views follow it, and a
// double click opens it or places it automatically.

// The week moves to one in which the lesson runs, and the active or the
// passive timetable switches to one of the lesson's classes, staff members
// or rooms, unless a timetable shown already holds it. The views change
// through the view boxes where the timetable to change is the active one,
// else through the passive panel's own selection; keep_current_lesson is set
// meanwhile. Lesson 0 does nothing.
void follow_listed_lesson(Session& session, int lesson);

// The lessons that a double click on an unplaced lesson places together, and
// the texts the placement reads. With the option for all lessons of the
// subjects: every unplaced lesson of the lesson's subject (or of the first
// line of subjects_together that names it) sharing a class with it, in
// lesson order; too_many when six or more such lessons, placed ones
// counted, share a class with it. The class and staff texts hold each code
// once, in list order.
struct LessonsToPlace {
    AutoPlaceRequest request;
    QString subjects_text;
    QString classes_text;
    QString staff_text;
    bool too_many = false;
};
LessonsToPlace choose_lessons_to_place(const Session& session, int lesson);

// A double click on a listed lesson: a placed one opens in the lesson
// dialog, an unplaced one is placed automatically (refused in a cross
// timetable). The automatic-placement panel is shown first when another
// panel is shown or the option area is folded away.
void listed_lesson_double_clicked(Session& session, int lesson, bool option_area_folded);
