#pragma once

#include <QString>

struct Settings;
struct Timetable;

// Work units (named groups of classes) and work teams (named groups of staff)
// of the settings: expanding their names into members, naming a list of
// designations by its unit or team, and comparing designation lists as sets.

// The class keys, in list order and once each, named in the text directly or
// through a work unit; the normalised text, trimmed, when it names no unit.
QString expand_work_units(const Timetable& timetable, const Settings& settings, const QString& text);
// The same with work teams and staff signatures; a text holding "(" or "*"
// comes back trimmed, as it is.
QString expand_work_teams(const Timetable& timetable, const Settings& settings, const QString& text);

// The class keys, respectively staff signatures, that occur as whole words of
// the text, in list order, separated by blanks; other words are dropped.
QString named_classes(const Timetable& timetable, const QString& text);
QString named_staff(const Timetable& timetable, const QString& text);

// Every class, staff and room key that the text names directly or through a
// work unit or team: classes, then staff, then rooms, each in list order.
QString collect_designations(const Timetable& timetable, const Settings& settings, const QString& text);

// The name of the work unit, else the work team, whose member list is the
// text (exactly, then for units as the same words); else the text upper-cased.
QString get_view_entry_name(const Settings& settings, const QString& text);

// A lesson's class list shown by its work unit's name while the menu item
// "Visa ae-beteckningar" is ticked; the text unchanged otherwise.
QString apply_work_unit_name(const Settings& settings, bool work_unit_names_ticked, const QString& text);

// -1 when both texts hold the same blank-separated words, as often each, in
// any order (case-blind); otherwise 0.
int compare_word_sets(const QString& a, const QString& b);
