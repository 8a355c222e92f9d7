#pragma once

#include "overview/auto_place_tables.h"

#include <cstdint>

struct Session;

// Finds the chosen lesson's candidate places, at most one per weekday
// (Monday to Friday, also in a seven-day week), trying starts from the day's
// first start under the collision check with the staff rules, the class
// lunch, the least break and the gap limit (in slots, 0 none). Without the
// advanced search the first possible start of a day is its candidate; with
// it, of up to twenty possible starts ten minutes apart the earliest with
// the lowest penalty. Days on which the subject set already meets one of
// the lesson's classes get none. Returns the number of candidates; the
// lesson's day and start are left at the last place tried.
int search_candidates(Session& session, const AutoPlaceTables& tables, ChosenLesson& chosen, int gap_limit,
                      int32_t& checks);

// Whether one of the classes would get more than gap_limit free slots (lunch
// slots aside) before or after a lesson of the length placed at start on the
// day, between it and the class's nearest lesson of that day.
bool gap_exceeded(const Session& session, const AutoPlaceTables& tables, int lesson, int day, int start,
                  int gap_limit);
