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

    // Whether it holds lessons or entries of its lists: one that holds none
    // has nothing to save.
    bool holds_something_to_save() const {
        return lesson_count != 0 || subject_count != 0 || class_count != 0 || staff_count != 0 || room_count != 0;
    }
};
