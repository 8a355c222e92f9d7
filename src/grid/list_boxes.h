#pragma once

#include <QString>

struct Session;

// The subject, class, staff and room lists as the main window's boxes show
// them: each parser parses its list (model/entity_lists.h) and then refills
// the main window's boxes through its hooks.
void parse_subject_list(Session& session);
void parse_class_list(Session& session);
void parse_staff_list(Session& session);
void parse_room_list(Session& session);

// Shows the lists in the main window as they stand, the current entries
// kept: the subject box, the object box when it holds a list, and the menu
// item of all staff miniatures. For a timetable put back whole.
void show_entity_lists(Session& session);

// Puts the four list texts in place and parses each, subjects first.
void set_list_texts(Session& session, const QString& subjects, const QString& classes, const QString& staff,
                    const QString& rooms);
