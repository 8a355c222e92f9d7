#pragma once

#include <QString>
#include <array>
#include <cstdint>

struct Session;

// What the overview list hands to the automatic placement of chosen lessons.
struct AutoPlaceRequest {
    // The chosen lessons in entries 1..n (n at most 20), followed by 0. The
    // run rewrites the list in its own final order.
    std::array<int16_t, 21> autoplace_lessons{};
    // The subject numbers of the subject set, entries 1..autoplace_subject_count.
    std::array<int16_t, 501> autoplace_subjects{};
    int16_t autoplace_subject_count = 0;
};

// Places every chosen lesson on its own weekday, Monday to Friday, under the
// conditions of automatic placement, or none of them. subjects_text holds the
// designations of the subject set, each framed by blanks; classes_text and
// staff_text are the code lists of the chosen lessons' classes and staff.
// The search is deterministic. On success each lesson gets an undo entry
// "Utlagd", the grids are redrawn, the overview list rebuilt and the
// timetable marked modified; otherwise the reason is shown and every chosen
// lesson is back where it was, with status_word -1.
void auto_place_lessons(Session& session, AutoPlaceRequest& request, const QString& subjects_text,
                        const QString& classes_text, const QString& staff_text);

// The same, adding the number of collision checks made to checks.
void auto_place_lessons(Session& session, AutoPlaceRequest& request, const QString& subjects_text,
                        const QString& classes_text, const QString& staff_text, int32_t& checks);
