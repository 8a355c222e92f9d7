#pragma once

#include "model/settings.h"

#include <QString>
#include <array>
#include <cstdint>

struct Session;

// The boxes of work units and work teams of the settings
// dialog: one "NAME = members" line per group.

// The box text of the groups 1..count. An empty list of units shows the
// placeholder unit "-" (placeholder true), in the box only.
QString work_group_text(const std::array<WorkGroup, max_work_groups + 1>& groups, int16_t count, bool placeholder);

// OK, work units: the lines with "=" become the units, at most 100, each
// with the classes its line names in class-list order. A name with a blank,
// an empty name, a name given twice or one that another list uses is
// reported. The new units are then compared with the class keys of the staff
// allocation: a key naming several classes must be the member list of a new
// unit, or of an old unit whose changed members the user agrees to write
// into the allocation. On any refusal the previous units come back and
// status_word is 2. Returns whether the new units were taken.
bool parse_work_units(Session& session, const QString& text);

// OK, work teams, after accepted units: the same with staff signatures and
// status 3, without the allocation check.
bool parse_work_teams(Session& session, const QString& text);

// "Visa" beside the work units (classes) and the work teams (staff): the
// pick list adds designations to the box. With a selection in the box (start
// and length in the box text) the chosen designations replace it; without
// one the box must end with "NAME =" and they are appended. Returns whether
// the box changed.
bool pick_work_unit_classes(Session& session, QString& box, qsizetype start, qsizetype length);
bool pick_work_team_staff(Session& session, QString& box, qsizetype start, qsizetype length);
