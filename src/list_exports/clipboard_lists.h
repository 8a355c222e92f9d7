#pragma once

#include <QString>

struct Session;
class TimetableLists;

// The chosen timetables as one plain text, every line ending in CR LF:
// classes, students, staff and rooms, an empty line between the four kinds,
// then the appended subject and staff lists when ticked. Marks the listed
// subjects and staff in the run's flag tables.
QString build_timetable_list_text(TimetableLists& lists);

// "Till klippbordet" of the print/export dialog: reads the selection, builds
// the list text and puts it on the clipboard as one text. Nothing happens
// when there are no lessons and no appended list is ticked; a refused week
// entry leaves the clipboard as it was.
void copy_lists_to_clipboard(Session& session);
