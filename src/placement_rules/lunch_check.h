#pragma once

#include "model/settings.h"
#include "model/timetable.h"

#include <cstdint>

// The lunch rules: a staff member keeps at least lunch_length minutes free
// inside the lunch window lunch_start..lunch_end on the day of a lesson, and
// a class keeps the students' lunch of automatic placement, the minutes of
// auto_conditions inside its window. Both are off in weekly scheduling.

struct LunchCheck {
    // 0 the lunch holds, -1 it does not.
    int16_t status_word = 0;
    // The next start worth trying: 0 none, else a time code. A suggestion
    // stays even when a later free run lets the lunch hold.
    int16_t suggested_start = 0;
};

// Tests the staff member's lunch with the lesson at the day, start and length
// of its row. Off for staff 0 and with lunch_length 0; a lesson outside the
// window is not tested.
LunchCheck check_staff_lunch(const Settings& settings, const Timetable& timetable, int staff, int lesson);

// The same for a class and the students' lunch; off for class 0 and when
// the students' lunch minutes are 0.
LunchCheck check_class_lunch(const Settings& settings, const Timetable& timetable, int class_, int lesson);
