#pragma once

#include "grid/lesson_labels.h"
#include "model/fixed_tables.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// The marks shown while a lesson is picked up: where it may not go and what
// stands in its way. Worked out from the timetable and the grid as it stands,
// without touching a widget; the main window applies the result to its day
// columns and to the free labels of its pool from labels_in_use upward.

struct Session;

// One panel's day columns as the grid shows them now.
struct PickupPanel {
    std::array<bool, day_column_count> visible{};
    // A cross timetable's header Tags: the column's EntityCode and its kind letter K, P or S.
    std::array<QString, day_column_count> header_tags;
    std::array<TwipsRect, day_column_count> columns{};
};

struct PickupInput {
    PickupPanel upper;
    PickupPanel lower;
    // The lessons of the grid labels 0..labels_in_use - 1.
    std::vector<int> label_lessons;
    bool resize_active = false;
    // The description box's text before the pick-up.
    QString description;
};

// Kept by the main window from one pick-up to the next: a second press on
// the same lesson at the same start toggles the highlight of its staff.
struct PickupMemory {
    int16_t last_pickup_lesson = 0;
    int16_t last_pickup_start = 0;
    bool staff_highlight = false;
};

struct PoolLabel {
    int index = 0;
    LessonLabel label;
};

struct PickupDisplay {
    // False: nothing is shown (no lesson, or a block).
    bool shown = false;
    // False for subjects without marks (working time, no collision check).
    bool marked = false;
    bool staff_panels = false;
    bool lower_staff_panel = false;
    QString staff_heading;
    // Column colours to set; 0 leaves the column's own colour.
    std::array<int32_t, day_column_count> upper_colours{};
    std::array<int32_t, day_column_count> lower_colours{};
    // Red labels of the lessons in the way, by pool index; a label that went
    // into the last element replaced the one before there.
    std::vector<PoolLabel> red_labels;
    // Red labels drawn into the last element, and the description box's new text when above 0.
    int overflow = 0;
    QString description;
    // Grid labels (pool indexes) to turn white.
    std::vector<int> white_labels;
    // Grid labels (pool indexes) to send to the back, in this order: those of
    // subjects without collision check, then those of working-time subjects.
    // The day columns and the placement-interval band go behind them, so that
    // from the front the ordinary labels lie over the red ones, and these
    // over the labels sent back.
    std::vector<int> sent_back;
};

constexpr int32_t pickup_pink = colour_value(255, 144, 144);
constexpr int32_t pickup_light_pink = colour_value(255, 208, 208);
constexpr int32_t pickup_red = colour_value(255, 0, 0);
constexpr int32_t pickup_white = colour_value(255, 255, 255);

// The pick-up display of the lesson (0 none). Records the lesson in the
// recent lists and its staff for the drag, resets occupancy_panel_day, and
// keeps the second-press toggle in memory.
PickupDisplay compute_pickup_display(Session& session, PickupMemory& memory, const PickupInput& input,
                                     int lesson);
