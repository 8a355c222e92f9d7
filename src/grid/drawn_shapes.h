#pragma once

#include <QString>
#include <cstdint>
#include <vector>

// What a small drawing puts on a picture box, worked out without a window:
// filled boxes, outlined boxes, lines and texts in the order they are drawn,
// in twips of the box. Colours are 24-bit values with red in the low byte.

struct DrawnShape {
    enum class Kind {
        Fill,  // a box filled with the colour
        Box,   // a box filled with the colour and outlined in black
        Line,  // a line in the colour
        Text,  // text with its top left corner at (x1, y1), in black
    };
    Kind kind = Kind::Fill;
    double x1 = 0;
    double y1 = 0;
    double x2 = 0;
    double y2 = 0;
    int32_t colour = 0;
    QString text;
    int font_size = 0;  // points of "Arial" for a text; 0 keeps the box's font
    bool bold = false;  // a text in bold
    int line_width = 1;  // pixels of a line's pen
    bool operator==(const DrawnShape&) const = default;
};

using DrawnShapes = std::vector<DrawnShape>;

constexpr int32_t day_background_colour = 0xE0FFFF;  // light yellow
constexpr int32_t day_off_colour = 0x9090FF;         // light red
constexpr int32_t outline_colour = 0;                // black
