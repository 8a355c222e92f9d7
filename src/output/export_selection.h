#pragma once

#include "session/export_dialog_state.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

struct Session;
struct Settings;
struct Timetable;

// Reads the dialog's left side into the selection, keeps it as the dialog's
// and returns a copy for the output to work on. A refused week entry is
// reported, gives rows 0 and sets cancel_flag; the boxes stay as typed.
// The weeks are read when something is chosen, and always for the outputs
// of the "Tabell" and "GCal" tabs: output_tab names the tab of the output
// that reads, the dialog's current tab when not given.
ExportSelection read_export_selection(Session& session, std::optional<ExportTab> output_tab = std::nullopt);

// With weekly scheduling and passed weeks not shown, a run whose chosen
// calendar rows hold today's week (a week code) inside them starts at it.
void start_at_todays_week(const Settings& settings, int todays_week, bool passed_weeks_shown,
                          ExportSelection& selection);

// Whether a selection row ("ALLA", or designations framed by blanks) holds
// the designation.
bool selection_holds(const QString& selection, const QString& designation);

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
