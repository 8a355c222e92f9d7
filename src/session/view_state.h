#pragma once

#include <QString>
#include <array>
#include <cstdint>

// What the main window shows and how it is laid out, kept as data so that
// the logic of every subsystem can read it. The shown class, staff member
// and room are current_class, current_staff and current_room of the
// timetable's lists.

// View kinds of a panel.
enum ViewKindValue : int16_t {
    view_none = 0,
    view_class = 1,
    view_staff = 2,
    view_room = 3,
    view_cross = 4,
    view_student = 5,
};

// What one panel of the grid shows: the upper panel's selection is upper_view_kind,
// upper_day, upper_class, ..., the lower one's lower_view_kind, ...
struct ViewSelection {
    int16_t view_kind = 0;
    int16_t day = 0;
    int16_t class_ = 0;
    int16_t staff = 0;
    int16_t room = 0;
    QString kind_text;    // the text of the view-kind box
    QString object_text;  // the text of the object box, also the panel's caption
    bool operator==(const ViewSelection&) const = default;
};

struct ViewState {
    // The active panel's selection (with current_class, current_staff, current_room).
    int16_t view_kind = 0;
    // The text of the view-kind box, written by the box whenever it changes.
    QString view_kind_text;
    int16_t current_day = 1;
    int16_t current_student = 0;
    // The week shown in weekly scheduling and the week of today's date (week codes).
    int16_t current_week = 0;
    int16_t todays_week = 0;
    // The position 1..cross_timetable_count of the saved cross timetable shown.
    int16_t view_list_position = 0;

    // 0 one panel; 1 split view with the upper panel active; 2 with the lower one active.
    int16_t split_view_state = 0;
    ViewSelection upper;
    ViewSelection lower;

    // The size the main window is laid out for, in twips.
    int32_t layout_width = 0;
    int32_t layout_height = 0;
    // The height of the day columns with one panel, and the upper panel's height now.
    int32_t grid_full_height = 0;
    int32_t upper_grid_height = 0;
    // Twips per 5-minute slot on the ruler and the day columns beside it.
    float slot_height = 0;
    // 1 while a cross timetable alone is laid out as five day bands of fixed times.
    int16_t week_cross_layout = 0;

    // Lesson labels lesson_labels(0..labels_in_use - 1) are in use by the grids.
    int16_t labels_in_use = 0;
    // The answer to the question whether lessons outside the day are reported
    // one by one: 0 not asked yet, 6 yes, 7 no, 2 reports stopped. Asked once per run.
    int16_t day_overflow_answer = 0;
    // While 1, a change of view keeps current_lesson.
    int16_t keep_current_lesson = 0;
    // -1 makes the next change of the view-kind box do nothing.
    int16_t skip_view_kind_change = 0;

    // The check marks of the collision menu items, which the settings files
    // keep (EJ KOLLISIONSKOLL:, EJ SALSKOLLISIONKOLL:, EJ ELEVKOLLISIONSKOLL:;
    // a file without them leaves them as they are): no collision test at all,
    // rooms not tested, students not tested.
    bool collision_check_disabled = false;
    bool room_collisions_unchecked = false;
    bool student_collisions_unchecked = false;
    // The check marks of the lessons menu that the drawing reads, written by
    // the menu items: lists of classes by work unit name (work_unit_names_item),
    // added students (added_students_item) and group lists
    // (group_lists_item) in class timetables.
    bool work_unit_names_ticked = false;
    bool added_students_ticked = false;
    bool group_lists_ticked = false;
    // The other check marks of the lessons menu, named after their items:
    // subjects kept out of the collision check hidden, the split view
    // following a dragged lesson, a cross timetable of a picked-up lesson, the
    // all-weeks overview in split view, miniatures of every staff member.
    bool hide_unchecked_subjects = false;
    bool match_panels = false;
    bool cross_of_dragged = false;
    bool week_overview_in_split_view = false;
    bool all_miniatures = false;
    // The undo menu item is enabled while the undo store offers entries.
    bool undo_item_enabled = false;
    // The text of the object box, written by the box whenever it changes.
    QString object_box_text;
    // The Back memory of the toolbar: the view-kind and object texts seen
    // last (upper-cased) and the pair seen before them.
    QString last_seen_kind_text;
    QString last_seen_object_text;
    QString previous_kind_text;
    QString previous_object_text;
    // The text of list_kind_box, the overview's list kind, written by the box.
    QString overview_list_kind;
    // The subject box's text, written by the box.
    QString overview_subject_text;

    // The placement interval of automatic placement (time codes; equal = none).
    float marked_interval_start = 0;
    float marked_interval_end = 0;
    // The option panel under the overview list: 1 list options, 2 automatic
    // placement conditions, 3 the run panel.
    int16_t option_panel = 1;
    // A TaggedEntityCode whose lessons the next rebuild of the overview list shows.
    QString selected_object_code;
    // The lesson the description box describes; 0 none, -1 the statistics.
    int16_t described_lesson = 0;

    // The classes and staff members used last, as EntityCode items, oldest first.
    QString recent_class_codes;
    QString recent_staff_codes;
    // The staff codes of the lesson last picked up, entries 1..dragged_staff_count,
    // for the staff occupancy shown while it is dragged.
    std::array<QString, 201> dragged_staff_codes{};
    int16_t dragged_staff_count = 0;

    // The day whose staff occupancy the drag last drew in the marker panels; 0 none.
    int16_t occupancy_panel_day = 0;
    // The mouse on a day column: 0 nothing, 1 a time range is being marked,
    // 2 a new lesson is drawn from the marking template.
    int16_t day_column_mouse_mode = 0;
};
