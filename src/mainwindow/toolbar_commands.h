#pragma once

// The commands of the main toolbar that work on the view: printing the shown
// timetable, split view, the active panel, Back, stepping through the
// timetables of the kind shown, the saved cross timetables and the weeks.
// They change the view state and reach the boxes and panels through the main
// window's hooks, whose change handling redraws.

struct Session;
struct ViewState;

// Hands the shown timetable to the print/export dialog and shows it; nothing
// without lessons.
void print_shown_timetable(Session& session);

// Split view on or off; refused in a student timetable, nothing without lessons.
void split_view_button(Session& session);

// Makes the passive panel the active one.
void swap_active_panel(Session& session);

// Shows the view remembered before the last change; nothing when none is remembered.
void go_back(Session& session);

// The Back memory, kept every 200 ms: a change of either box's text since
// the last tick makes the pair seen last the previous one.
void watch_back_memory(ViewState& view);

enum class EntryStep { First, Previous, Next, Last };

// The first, previous, next or last class, staff member, room or student of
// the kind shown, or day of a cross timetable (which in weekly scheduling
// steps over into the week before or after). No wrap-around otherwise.
void step_entry(Session& session, EntryStep step);

// The next (+1) or previous (-1) saved cross timetable; without saved ones,
// the cross timetable of all classes (else all staff, else all rooms).
void step_cross_list(Session& session, int step);

// The week before (-1) or after (+1) the shown one; at either end of the
// weeks the week box takes, the shown week stays. The box shows the week
// either way, so that it never disagrees with the grid.
void step_week(Session& session, int step);
