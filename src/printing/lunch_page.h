#pragma once

struct PrintJobContext;

// The lunch timetable of the room that the "Skriv ut" tab names, for the
// job's week: each lesson of the room as a box showing its classes, and
// below each day's boxes the day's list of start times and classes. A text
// that names no room is reported once, and no lunch page is printed.
void print_lunch_week(PrintJobContext& context);
