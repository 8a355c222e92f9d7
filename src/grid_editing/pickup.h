#pragma once

#include <QString>
#include <cstdint>

struct Session;
struct Timetable;

// Picking up a lesson with a press on its label in the week grid: what the
// press does to the timetable and which drag it starts. The main window owns
// the drag state and carries out the view switches that the result names.

// The drag in progress, kept by the main window from the press to the release.
struct DragState {
    // Twips from the top of the dragged label to the pointer at the press.
    float grab_offset = 0;
    // The lesson being dragged (the copy when Ctrl was held).
    int16_t dragged_lesson = 0;
    // From a press on the lower edge of a label until the release.
    bool resize_active = false;
    int16_t resize_lesson = 0;
};

enum class PressOutcome {
    ignored,       // a length change is running
    context_menu,  // the right button: the lesson context menu opens
    refused,       // a copy that cannot be made
    drag,          // the lesson (or its fresh copy) is dragged
    resize,        // the lesson's lower edge is dragged
};

struct LabelPress {
    int lesson = 0;
    bool right_button = false;
    // Ctrl held and no other modifier.
    bool ctrl_only = false;
    // The pointer's distance from the top of the label, and the label's height, in twips.
    float y = 0;
    float label_height = 0;
    // Labels the grids use now; a copy needs one more.
    int labels_in_use = 0;
};

struct PressResult {
    PressOutcome outcome = PressOutcome::ignored;
    // A copy was made: its row (also dragged_lesson); 0 otherwise.
    int16_t copy = 0;
};

// A press on a lesson label. Sets current_lesson and the undo before-values,
// makes the copy for Ctrl, and fills the drag state. After a drag or resize
// outcome the main window runs the view switches with keep_current_lesson
// set, then the pick-up display.
PressResult press_lesson_label(Session& session, DragState& drag, const LabelPress& press);

// The lesson of a label's Tag: its leading digits, after the "U" that marks
// the lower grid's labels.
int tagged_lesson(const QString& tag);

// A double click on a lesson label opens the lesson dialog on the lesson;
// a block has no dialog. The student shown stays the one shown before.
void edit_lesson_of_label(Session& session, int lesson);

// Appends a copy of the lesson, unplaced and with a new lesson id, for
// dragging; 0 when the table is full. Empties the undo list, whose rows no
// longer describe the timetable the user sees.
int copy_lesson_for_drag(Session& session, int lesson);

// The text for the view-kind box that makes the active panel a cross
// timetable of the lesson's classes, staff and rooms.
QString cross_view_text_for_lesson(const Timetable& timetable, int lesson);

// Whether the split view's active panel shows a class, staff or room
// timetable while the passive one shows a cross timetable, so that the
// panels are swapped before the cross timetable is set.
bool cross_panel_is_passive(const Session& session);

// What the view-matching switch changes in the other panel of the split view.
struct ViewMatch {
    // 0 nothing, 1 the upper panel, 2 the lower panel.
    int panel = 0;
    // The panel's kind that changes: view_class, view_staff, view_room, or
    // view_cross for its day.
    int16_t kind = 0;
    // The class, staff member or room index, or the day.
    int16_t value = 0;
    // The designation or the day's abbreviation.
    QString text;
    // The panel is the active one: the object box receives the text.
    bool through_object_box = false;
};

// The change the view-matching switch makes for a lesson picked up in the
// upper (lower_grid false) or lower grid; day is the lesson's day (the
// original's day for a copy).
ViewMatch match_views_to_lesson(const Session& session, int lesson, int day, bool lower_grid);

// After a drop on a class, staff or room timetable of one panel of the split
// view (lower_grid: the lower one): the other panel's cross timetable takes
// the lesson's new day.
ViewMatch match_views_after_drop(const Session& session, int day, bool lower_grid);
