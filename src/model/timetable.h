#pragma once

#include "model/allocation_model.h"
#include "model/entity_lists.h"
#include "model/lesson_table.h"
#include "model/students.h"

// One open timetable: its lessons, undo store, lists, students and staff
// allocation. Each part keeps its members in its own struct; the timetable is
// all of them together.
struct Timetable : LessonStore, UndoStore, EntityLists, StudentData, StaffAllocation {
    bool operator==(const Timetable&) const = default;
};
