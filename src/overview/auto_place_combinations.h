#pragma once

#include "overview/auto_place_tables.h"

#include <array>
#include <optional>
#include <vector>

struct AutoPlaceRequest;
struct Session;

// The day and start of one chosen lesson.
using LessonPlace = std::array<int16_t, 2>;

// Tries every combination of the candidates of the lessons still to search
// (chosen[0..searched - 1]) in which each stands on its own day outside the
// days the subject set already uses, and returns the places of every chosen
// lesson (the fixed ones at their present place) in the best combination:
// the one whose days have the highest balance, less the penalties in the
// advanced search; of equal scores the first found. Rejects a combination
// that puts one subject on exactly two or three consecutive days when the
// conditions say so. With nothing left to search, the fixed places are the
// only combination. None when every combination is rejected.
std::optional<std::vector<LessonPlace>> best_combination(const Session& session, const AutoPlaceRequest& request,
                                                         const AutoPlaceTables& tables,
                                                         const std::vector<ChosenLesson>& chosen, int searched);
