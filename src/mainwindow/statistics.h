#pragma once

#include "mainwindow/description.h"

#include <QString>

struct Session;

// The timetable statistics of the description box: how many lessons exist,
// how many are placed, how many have a class, and how the placed class
// lessons spread over the days. Blocks and empty rows are not counted.
QString timetable_statistics_text(const Session& session);

// The pointer over the main window's background: the box shows the
// statistics once per visit (described_lesson becomes -1), or, for the
// customer variant DROMKVIST LÄRUM in weekly scheduling, the staff deviation
// box on every move; otherwise in weekly scheduling or staff-only mode it is
// emptied.
DescriptionUpdate describe_background(Session& session);
