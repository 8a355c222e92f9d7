#pragma once

#include "model/entity_lists.h"

#include <QString>
#include <array>
#include <cstdint>

struct Session;
struct Timetable;
struct ExportDialogState;

// The common selection of the print/export dialog as every output reads it.
// classes, staff and rooms are "ALLA" or the chosen designations framed by
// blanks (" 7A 7B "): a designation is chosen when it stands in the field
// with a blank on each side.
struct ExportSelection {
    QString classes;
    QString staff;
    QString rooms;
    QString note;
    // Calendar rows of the first and last chosen week: 1 when the weeks were
    // not read, 0 after a refused week entry.
    int16_t first_row = 0;
    int16_t last_row = 0;
    // The accepted week entry, periods expanded; the outputs use a week of the
    // rows when is_week_in_spec holds for it and this text.
    QString weeks;
    // The period designation, one heading for the whole printout, or with ";"
    // one heading per week.
    QString period_text;
    bool operator==(const ExportSelection&) const = default;
};

// Which staff members and subjects an output printed, for the appended lists:
// entry i is 1 for staff member or subject i.
using ListedStaff = std::array<int16_t, max_staff + 1>;
using ListedSubjects = std::array<int16_t, block_subject + 1>;

// The three kinds of the selection's rows: classes, staff, rooms.
enum SelectionRow : int { row_classes = 0, row_staff = 1, row_rooms = 2 };

// Reads the dialog's left side into the selection, keeps it as the dialog's
// and returns a copy for the output to work on. A refused week entry is
// reported, gives rows 0 and sets cancel_flag; the boxes stay as typed.
ExportSelection read_export_selection(Session& session);

// Marks in listed_staff every staff member of the lesson's staff codes.
void mark_lesson_staff(const Timetable& timetable, ListedStaff& listed_staff, int lesson);

// "Visa" of a row: offers the row's list in the pick list and takes back the
// box's text as the pick list leaves it. Nothing happens for an empty list.
void pick_selection_row(Session& session, SelectionRow row);

// "x" of a row: empties that row's box.
void clear_selection_row(ExportDialogState& state, SelectionRow row);

// "Töm": empties the selection boxes, the weeks and the period, unticks the
// "Alla" boxes and the choices of the "Skriv ut" tab that belong to one
// printout, and forgets the chosen students. The note, the lunch room and
// the appended lists stay.
void clear_export_selection(Session& session);

// "Alla" of the weeks after a click: when ticked, the weeks of the scheduling
// period; without them a message, and the box is unticked again.
void weeks_all_clicked(Session& session);
