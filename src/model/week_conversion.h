#pragma once

class ProgramExit;
struct Settings;
struct Timetable;
class UserDialogs;

// Turns the week numbers of a timetable saved before version 4 into week codes
// YYWW: the scheduling period, the excluded weeks, the periods and every
// lesson's weeks. Asks for the timetable's year (2013, or 13/14 for a school
// year across the turn of the year) until the answer has one of these forms;
// an empty answer ends the program after a message. A conversion sets
// modified, so that the converted timetable is not lost unsaved.
// False when the user declined and the program ends.
bool convert_week_numbers(Timetable& timetable, Settings& settings, UserDialogs& dialogs, ProgramExit& exit,
                          bool& modified);
