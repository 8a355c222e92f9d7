#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <span>

struct Session;

// Mouse work on the empty background of the day columns: the free gap
// around the pointer, marking a time range for the marking menu, and
// drawing a new lesson from the marking template of the lesson dialog. The
// main window owns the state and shows what these functions work out;
// heights are twips from the top of the column.

// The range the marking menu's commands work on, in whole 5-minute slots,
// and the class, staff member or room whose column or timetable was marked
// (at most one of them non-zero).
struct MarkedRange {
    int16_t day = 0;
    int16_t start = 0;
    int16_t slot_count = 0;
    int16_t class_index = 0;
    int16_t staff_index = 0;
    int16_t room_index = 0;
    bool operator==(const MarkedRange&) const = default;
};

// The state of the day columns' mouse work, kept by the main window. The
// mode itself is view.day_column_mouse_mode, which the lesson dialog resets.
struct DayColumnMarking {
    // The pressed column: its grid, index, height and header Tag.
    bool lower_grid = false;
    int16_t pressed_column = 0;
    double column_height = 0;
    QString header_tag;
    float press_y = 0;
    // The row of the lesson being drawn, lesson_count + 1 at the press.
    int16_t drawn_lesson = 0;
    // The free gap of the last hover; both 0 when the pointer was level with a label.
    int16_t free_gap_top = 0;
    int16_t free_gap_bottom = 0;
    // The time range marker over the pressed column.
    bool marker_visible = false;
    double marker_top = 0;
    double marker_height = 0;
    MarkedRange range;
};

// A lesson label standing in the hovered column.
struct LabelSpan {
    double top = 0;
    double bottom = 0;
};

// "<from> - <to>  (<m> min)" with the times formatted as on the ruler.
QString time_span_text(int from, int to, int minutes);

// A move over a column with no marking under way: the free gap around y
// between the labels of the column, kept in the state. Returns the text for
// the description box, empty when the pointer is level with a label.
QString hover_free_gap(Session& session, DayColumnMarking& marking, std::span<const LabelSpan> labels, double y,
                       double column_height);

// The column pressed, as the main window reads it.
struct DayColumnPress {
    bool lower_grid = false;
    int column = 0;
    double y = 0;
    double column_height = 0;
    QString header_tag;
    bool right_button = false;
};

// What the main window shows after a press.
struct DayColumnPressResult {
    bool ignored = false;
    // The time at the pointer, for the description box.
    QString text;
    // The pick-up display of the drawn lesson is shown.
    bool pickup_display = false;
};

// A press: starts a marking, or with a template the drawing of a new
// lesson in the row above the table; a right press with a template draws it
// over the free gap found by the last hover.
DayColumnPressResult press_day_column(Session& session, DayColumnMarking& marking, const DayColumnPress& press);

// A move with the button held while marking or drawing: the marker follows
// the pointer within the column. Returns the text for the description box.
QString extend_marking(const Session& session, DayColumnMarking& marking, double y);

// The release: the marker rounded to whole slots; under 2 slots the marker
// hides. A drawn lesson is checked and kept or dropped; a marking sets the
// range and runs show_menu with it. The mode is 0 afterwards.
void release_day_column(Session& session, DayColumnMarking& marking,
                        const std::function<void(const MarkedRange&)>& show_menu);

// The marking menu: which items are enabled and the captions of the first three.
struct MarkingMenuState {
    QString create_caption;
    QString list_unplaced_caption;
    QString list_placed_caption;
    bool listing_enabled = false;
    bool all_weeks_enabled = false;
};
MarkingMenuState marking_menu_state(const Session& session);

// "Skapa lektion här": a shift made at once in staff-only mode 9, else the
// lesson dialog prefilled from the range.
void create_lesson_in_range(Session& session, const MarkedRange& range);

// "Lista lektioner som kan läggas ut här" (placed false) and "Lista lektioner
// som kan flyttas hit" (placed true): the lessons of the marked class, staff
// member or room that fit somewhere in the range, as a requested listing.
void list_lessons_for_range(Session& session, const MarkedRange& range, bool placed);

// "Lägg in spärr" and "Lägg in spärr för alla veckor": a block over the
// range, kept only when no lesson lies there.
void lay_block(Session& session, const MarkedRange& range, bool all_weeks);
