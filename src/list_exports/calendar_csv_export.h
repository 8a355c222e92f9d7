#pragma once

#include <QString>

class UserDialogs;
struct Session;
struct Settings;
struct Timetable;

// The tab "GCal" of the print/export dialog: the placed lessons of the chosen
// classes, staff, rooms and students as dated events in CSV files that a
// calendar imports, one file for all or one per class, staff member, room
// and student. Weekly scheduling only; never automatic.

// The kind of timetable a file belongs to; its own kind's part is left out
// of the descriptions.
enum class CalendarFileKind { all, class_, staff, room, student };

// The description field of one lesson's event, quoted, inner quotes doubled,
// as the file holds it.
QString calendar_description(const Timetable& timetable, const Settings& settings, int lesson,
                             CalendarFileKind kind);

// The event line of the lesson in the week, in a file of the kind, as the
// file holds it (without the line end). A day without a date in that week
// is told through the dialogs.
QString calendar_event_line(const Timetable& timetable, const Settings& settings, UserDialogs& dialogs, int lesson,
                            int week, CalendarFileKind kind);

// "Exportera" of the tab.
void export_calendar(Session& session);
