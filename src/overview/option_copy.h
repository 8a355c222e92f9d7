#pragma once

#include "overview/option_boxes.h"

struct Session;
struct Settings;

// Copying between the option panels and the option arrays of the settings.

// set_ALT: the list-options panel into alt_options[1..10]. Never shows a
// message: a box that holds no number reads as 0; the longest lesson is at
// least 0, the longest gap 0 to 300.
void set_ALT(Settings& settings, const ListOptionBoxes& boxes);

// visa_ALT: alt_options into the list-options panel, with the staff-lunch
// option's caption from lunch_length (hidden and cleared when there is no
// staff lunch rule) and the cross-timetable options enabled only in a cross
// timetable, the interval options only when an interval is marked. Also
// sets the unplaced lessons' sort order from alt_options[11].
void visa_ALT(Session& session, ListOptionBoxes& boxes);

// set_AUTO: the automatic-placement panel into auto_conditions and
// subjects_together. A value that is out of range or invalid is replaced,
// with a message (title "Elevvillkor") where the rule has one; when any
// value was replaced, the panel is written again from the arrays. Returns
// whether a value was replaced.
bool set_AUTO(Session& session, PlacementConditionBoxes& boxes);

// skriv_AUTO: auto_conditions and subjects_together into the automatic-placement panel.
void skriv_AUTO(const Settings& settings, PlacementConditionBoxes& boxes);
