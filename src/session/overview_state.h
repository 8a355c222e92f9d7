#pragma once

#include "model/lesson_table.h"

#include <QString>
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

// What the overview list beside the grid holds after a rebuild, and what it
// keeps between rebuilds. The main window's list Grid shows rows and the
// heading Label6 shows heading; the list kind (Combo4) and the subject text
// (Combo1) are view state written by their boxes.

enum class OverviewRowKind : int8_t {
    lesson,
    separator,
    subject_header,
    first_total,
    other_total,
    grand_total,
};

// One row of the list: its six column texts, and for a lesson row the lesson
// (column 0 holds its number; every other row has 0).
struct OverviewRow {
    OverviewRowKind kind = OverviewRowKind::lesson;
    std::array<QString, 6> texts{};
    int16_t lesson = 0;
    bool operator==(const OverviewRow&) const = default;
};

// Where the list stands after a rebuild: the top visible row, the current
// row, and the row whose six columns are selected (-1 none).
struct OverviewPosition {
    int top_row = 0;
    int current_row = 0;
    int selected_row = -1;
    bool operator==(const OverviewPosition&) const = default;
};

struct UnplacedListBasis;

// What the list's rebuild keeps of the last rebuild for the next one; a
// copied list starts without it.
struct OverviewRebuildMemo {
    std::shared_ptr<UnplacedListBasis> unplaced;
    OverviewRebuildMemo() = default;
    OverviewRebuildMemo(const OverviewRebuildMemo&) {}
    OverviewRebuildMemo& operator=(const OverviewRebuildMemo&) {
        unplaced.reset();
        return *this;
    }
    OverviewRebuildMemo(OverviewRebuildMemo&&) = default;
    OverviewRebuildMemo& operator=(OverviewRebuildMemo&&) = default;
    ~OverviewRebuildMemo() = default;
};

struct OverviewList {
    std::vector<OverviewRow> rows;
    QString heading;
    OverviewPosition position;

    // The listed lessons in row order, [1..overview_row_count].
    int16_t overview_row_count = 0;
    std::vector<int16_t> overview_row_lessons = std::vector<int16_t>(max_lessons + 1, 0);
    // The key of each lesson under the sort order of "Ej utlagda"; erased at each rebuild.
    std::vector<int16_t> unplaced_sort_keys = std::vector<int16_t>(max_lessons + 1, 0);
    // Bit 2^d set when a lesson of the same subject sharing a class lies on day d.
    std::vector<int16_t> subject_day_mask = std::vector<int16_t>(max_lessons + 1, 0);
    // The start found for each lesson inside the marked interval; written only when one is found.
    std::vector<int16_t> possible_starts = std::vector<int16_t>(max_lessons + 1, 0);
    // The list kind of the last rebuild that was not a requested listing.
    QString saved_lesson_filter;

    // The row last pressed, which a rebuild restores as the top row.
    int16_t overview_clicked_row = 0;
    // Set while the list itself selects the current lesson's row.
    bool overview_selecting = false;

    // The collision checks that the last rebuild made (the interval search
    // and the free positions), for measuring.
    int32_t collision_checks = 0;

    OverviewRebuildMemo rebuild_memo;
};

// The places that free_positions_of_lesson found last: row j (1..6) holds
// the j-th place, column 0 the day and column 1 the start. Rows after the
// count of a call keep what an earlier call left.
using FreePositionTable = std::array<std::array<int16_t, 2>, 11>;
