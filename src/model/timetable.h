#pragma once

#include "model/entity_lists.h"
#include "model/lesson_table.h"
#include "allocation/allocation_model.h"

// One open timetable: its lessons, undo store and lists. Each part keeps its
// members in its own struct; the timetable is all of them together.
struct Timetable : LessonStore, UndoStore, EntityLists, StaffAllocation {
    bool operator==(const Timetable&) const = default;
};
