#pragma once

#include <cstdint>

struct Session;

// The places in the week where one unplaced lesson could stand under the
// conditions of automatic placement (auto_conditions): tried day by day from
// the earliest start, each through the collision check with the staff rules
// and, when the classes keep a lunch, the class lunch check. Stops at the
// sixth place. The places found are rows 1..count of session.free_positions;
// afterwards the lesson is unplaced and status_word is as it was.
int free_positions_of_lesson(Session& session, int lesson);

// The same, adding the number of collision checks made to checks.
int free_positions_of_lesson(Session& session, int lesson, int32_t& checks);
