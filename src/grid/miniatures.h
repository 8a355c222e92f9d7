#pragma once

#include "grid/drawn_shapes.h"
#include "platform/twips.h"

#include <array>
#include <cstdint>
#include <optional>
#include <vector>

// The miniature timetables: small week timetables of the staff members of a
// lesson (or of every staff member), at most 12, stacked beside the grid that
// shows a week timetable, each with a line of figures on how far the staff
// member's lessons are placed compared with the whole school.

struct Session;
struct Timetable;

constexpr int max_miniatures = 12;

// What the miniatures leave for the next drawing and for clicks on them.
struct MiniatureState {
    // The lesson whose staff are shown: the last lesson above 0 passed in.
    int16_t miniature_lesson = 0;
    // How many miniatures share a grid's height (2 or 3); 0 before the first drawing.
    int16_t miniature_size_divisor = 0;
    int16_t miniature_count = 0;
    // The bottom of the last miniature, in twips of the drawing box.
    float miniature_bottom = 0;
    // The staff index of miniature 1..miniature_count.
    std::array<int16_t, 21> miniature_staff{};
};

// What the drawing reads of the window.
struct MiniatureInput {
    bool all_miniatures = false;  // the menu item is ticked
    TwipsRect upper_column;       // day column 0 of the upper panel, upper_columns(0)
    TwipsRect lower_column;       // day column 0 of the lower panel, lower_columns(0)
    double frame_width = 0;       // the miniature frame
    double scroll_bar_width = 0;  // its scroll bar
};

struct MiniatureDrawing {
    // False: the frame, the drawing box and the scroll bar are hidden.
    bool shown = false;
    // The frame's top and height, beside the chosen grid.
    double frame_top = 0;
    double frame_height = 0;
    // The scroll bar and the drawing box, inside the frame.
    TwipsRect scroll_bar;
    int scroll_maximum = 0;
    TwipsRect box;
    DrawnShapes shapes;
};

// The lessons 1..lesson_count in the order they are drawn, so that later ones
// lie over earlier ones: working-time subjects first, then the other subjects
// not tested for collisions, then all the rest.
std::vector<int> lessons_in_drawing_order(const Timetable& timetable);

// Works out the miniatures of the lesson (0 keeps the lesson shown last).
// No value while no settings are read (day_end 0): nothing changes. A day
// whose end is not after its start gets no lesson boxes.
std::optional<MiniatureDrawing> draw_miniature_timetables(Session& session, MiniatureState& state,
                                                          const MiniatureInput& input, int lesson);

// The line of figures of a staff member: lessons placed and in all (LP, L),
// the deviation E from the school's placed share, and in a cross timetable
// the day deviation F.
struct MiniatureFigures {
    int lessons = 0;        // L
    int placed = 0;         // LP
    int placed_on_day = 0;  // LD
    int school = 0;         // T, counted in classes
    int school_placed = 0;  // TP
    int school_on_day = 0;  // TD
};
QString miniature_line(const Session& session, int staff, const MiniatureFigures& figures);

// The top of the drawing box inside its frame for a scroll bar value.
double miniature_box_top(double box_height, double frame_height, int value, int maximum);
