#pragma once

#include "platform/scripted_dialogs.h"
#include "platform/services.h"
#include "session/session.h"

#include <QString>

// A session for a benchmark: dialogs that record what they show, windows
// that do nothing.
struct BenchSession {
    ScriptedDialogs dialogs;
    UserWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
};

// A school at every limit of the program: 499 subjects, 100 classes, 200
// staff, 100 rooms, 4,000 lessons, 600 students, 100 class group lists, and
// a staff allocation with posts and a detail row for every staff member.
// Built from a fixed seed, so every build gives the same school.

// How the lessons are made. At random over the whole school, a tenth of
// them unplaced, with many collisions; or so that they fit the week: all
// unplaced, 40 rows a class in class order (a block each 40th row), each
// lesson of its class alone, in its room and with one staff member of its
// class's work team, so that a class's lessons and breaks take well under
// its week and the first rows of the table are a smaller school as full.
enum class SchoolLessons { random, fitting };

// Builds the school into the session's timetable and settings. The student
// list is a file of its own that the settings name: it is written into the
// folder, so that opening the saved set reads it. Another lesson seed gives
// another timetable (lessons and allocation) of the same school.
void make_maximal_school(Session& session, const QString& folder, unsigned lesson_seed = 20262027,
                         SchoolLessons lessons = SchoolLessons::random);

// The student list file that make_maximal_school writes into the folder.
QString maximal_student_list(const QString& folder);

// Whether the session showed nothing, or only the scan's report of the
// generated school's collisions.
bool shows_only_collisions(const BenchSession& bench);

// Saves the school made from the seed as folder/maximal, then opens that set
// and saves it again, so that its files are as the program writes a set it
// has open: the allocation's posts in the order its window shows them. False
// when saving failed or a step showed anything but the scan's report of the
// school's collisions.
bool save_maximal_school(const QString& folder, unsigned lesson_seed = 20262027);
