#pragma once

#include "model/lesson_table.h"
#include "model/settings.h"

// Whether a placed lesson lies inside the school day: it starts at day_start
// or later and ends (start + length / 5) by day_end. The grid draws only such
// lessons and the time-based exports write only them; a lesson kept from a
// file although the day does not hold it ("23.59" read as 24.00 in a day that
// ends at 23.59) would otherwise come out at hours no clock has.
inline bool lesson_in_day(const Settings& settings, const LessonRow& row) {
    return row[col_start] >= settings.day_start && row[col_start] + row[col_length] / 5.0 <= settings.day_end;
}
