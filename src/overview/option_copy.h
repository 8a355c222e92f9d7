#pragma once

#include "overview/option_boxes.h"

struct Session;
struct Settings;

// Copying between the option panels and the option arrays of the settings.

// Copies the list-options panel into alt_options[1..10]. Never shows a
// message: a box that holds no number reads as 0; the longest lesson is at
// least 0, the longest gap 0 to 300.
void store_list_options(Settings& settings, const ListOptionBoxes& boxes);

// Fills the list-options panel from alt_options, with the staff-lunch
// option's caption from lunch_length (hidden and cleared when there is no
// staff lunch rule) and the cross-timetable options enabled only in a cross
// timetable, the interval options only when an interval is marked. Also
// sets the unplaced lessons' sort order from alt_options[11].
void fill_list_option_boxes(Session& session, ListOptionBoxes& boxes);
// Enables the staff-lunch option, an interval option that only works
// without weekly scheduling.
void enable_staff_lunch_option(ListOptionBoxes& boxes, bool weekly_scheduling);

// Copies the automatic-placement panel into auto_conditions and
// subjects_together. A value that is out of range or invalid is replaced,
// with a message (title "Elevvillkor") where the rule has one; when any
// value was replaced, the panel is written again from the arrays. Returns
// whether a value was replaced.
bool store_placement_conditions(Session& session, PlacementConditionBoxes& boxes);

// The option panels' values are saved in the timetable's settings file: an
// edit of a panel marks a timetable that has something to save as changed,
// so that quitting or opening another offers to save it.
void mark_option_edit(Session& session);

// Fills the automatic-placement panel from auto_conditions and subjects_together.
void fill_placement_condition_boxes(const Settings& settings, PlacementConditionBoxes& boxes);
