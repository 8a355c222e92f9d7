#pragma once

#include <cstdint>

struct Session;

// The possible start of an unplaced lesson inside the marked interval
// (marked_interval_start..marked_interval_end) on current_day: the first
// start at which the collision check lets it stand and, with list option 8,
// its staff keep their lunch. Each refused try moves on past the colliding
// lesson or to the lunch check's suggestion. A start found is written into
// possible_starts; it counts when the lesson ends by day_end and passes list
// options 7 (staff conditions) and 10 (longest gap before it). The lesson is
// unplaced again afterwards. Adds the collision checks made to checks.
bool find_possible_start(Session& session, int lesson, int32_t& checks);
