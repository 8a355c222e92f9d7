#pragma once

#include "model/settings.h"
#include "model/week_calendar.h"

// The calendar row of a week under the default settings.
inline int row_of(int week) { return find_calendar_row(Settings{}, week); }
