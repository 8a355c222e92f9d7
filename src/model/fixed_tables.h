#pragma once

#include <QString>
#include <array>
#include <cstdint>

// Constant tables filled once and never changed: day and month names, the
// parts of a divided lesson with the slice of a day column each is drawn in,
// the staff-condition phrases and the default subject colours.

struct FixedTables {
    std::array<QString, 13> month_names;        // 1 = "jan"
    std::array<QString, 8> day_abbreviations;   // 1 = "MÅN"
    std::array<QString, 8> day_names;           // 1 = "Måndag"
    std::array<QString, 8> day_names_upper;     // 1 = "MÅNDAG"

    // Indexed by the units digit of a group code.
    std::array<QString, 10> group_part_names;   // "1 AV 1" .. "4 AV 4"
    std::array<float, 10> group_part_widths;
    std::array<float, 10> group_part_offsets;

    std::array<QString, 201> condition_phrases;  // 0 "OBS", 1..27 the conditions
    int16_t condition_phrase_count = 0;

    // Colour values: red + 256 * green + 65536 * blue; entries 0..499 filled.
    std::array<int32_t, 501> default_subject_colours{};
};

// The tables, built on first use.
const FixedTables& fixed_tables();

// A colour value from its components.
constexpr int32_t colour_value(int red, int green, int blue) { return red + 256 * green + 65536 * blue; }
constexpr int32_t black_colour = 0;
// The colour of blocks (the subject that stands for a blocked time).
constexpr int32_t block_grey = colour_value(150, 150, 150);
