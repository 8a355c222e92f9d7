#pragma once

// The time code of a time of day: at(8, 0) is 8.00.
inline int at(int hours, int minutes) { return hours * 12 + 1 + minutes / 5; }
