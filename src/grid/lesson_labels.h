#pragma once

#include "grid/layout.h"
#include "platform/twips.h"

#include <QString>
#include <array>
#include <cstdint>
#include <vector>

// Which lessons the two panels of the grid show and where each lesson label
// goes, worked out from the timetable, the settings and the view state
// without touching a widget; the main window applies the result to its
// columns, fixed-time lines and label pool. Positions are in twips of the
// window's client area.

struct Session;

constexpr int lesson_label_count = 400;
constexpr int fixed_line_count = 240;

// What the drawing reads of one panel's columns and headers as they stand.
struct PanelColumns {
    std::array<bool, day_column_count> visible{};
    // The headers' Tags (a TaggedEntityCode over a cross-timetable column) and captions.
    std::array<QString, day_column_count> header_tags;
    std::array<QString, day_column_count> header_captions;
    // The columns' top, and their height as laid out (the upper panel's height
    // is upper_grid_height instead).
    double top = 0;
    double height = 0;
};

struct DisplayInput {
    PanelColumns upper;
    PanelColumns lower;
    // The check marks of hide_unchecked_subjects (lessons of subjects tagged
    // "<EK" hidden) and week_overview_item (the all-weeks strip in the
    // place of the lower panel).
    bool hide_unchecked_subjects = false;
    bool all_weeks_overview = false;
};

struct LessonLabel {
    int16_t lesson = 0;
    QString Tag;
    QString caption;  // lines joined by CR LF
    int32_t colour = 0;
    TwipsRect rect;
    // The label's place in the stack: -2 and -1 lie behind the others (-2
    // furthest), 1 in front; see stacking_order.
    int16_t layer = 0;
    bool operator==(const LessonLabel&) const = default;
};

// A fixed-time line across one column, at height y.
struct FixedTimeLine {
    double x1 = 0;
    double x2 = 0;
    double y = 0;
    bool operator==(const FixedTimeLine&) const = default;
};

struct PanelDrawing {
    std::array<TwipsRect, day_column_count> columns{};
    std::array<bool, day_column_count> header_left_aligned{};
    // The columns' captions: empty, or in weekly scheduling a special day's text.
    std::array<QString, day_column_count> column_captions;
    std::vector<FixedTimeLine> lines;
};

struct GridDrawing {
    PanelDrawing upper;
    // The lower panel is laid out and drawn in the split view, unless the
    // all-weeks strip takes its place.
    bool lower_drawn = false;
    PanelDrawing lower;
    bool all_weeks_strip = false;
    // False when the timetable has no lessons: then only the upper columns are laid out.
    bool lessons_drawn = false;
    // The labels of both panels in pool order, the upper panel's first.
    std::vector<LessonLabel> labels;
    // Captions of the indicators "E" and "G".
    QString added_students_label;
    QString group_lists_label;
    // The week cross layout dropped the marked placement interval: hide its shapes and band.
    bool interval_cleared = false;
};

// Works out both panels as display and display2 draw them: takes no
// selection (the caller has taken it into the active panel's ViewSelection),
// sets display_marks, labels_in_use, and in the week cross layout clears the
// marked interval; a cross timetable clears cancel_flag. Reports a full label
// pool and lessons outside the day through the dialogs, and is one command of
// the group-list report.
GridDrawing compute_grid_drawing(Session& session, const DisplayInput& input);

// The labels' pool indexes from the back of the stack to the front: lower
// layers first; within a layer behind the others the labels lie in reverse
// pool order (each was sent behind the one sent before), within the others in
// pool order.
std::vector<int> stacking_order(const std::vector<LessonLabel>& labels);
