#pragma once

#include <QString>
#include <QStringList>

// The words, menus and controls of the main window that follow the settings:
// the mode vocabulary of school mode and staff-only mode (in which the program
// plans work shifts, "pass", of staff members, subjects are activities and
// rooms are places), the controls of weekly scheduling, and the entries of the
// view-kind box. Each apply function sets the session's variables, hands the
// result to the main window through its hook and returns it.

struct Session;

// What apply_mode_vocabulary shows; members are named after the controls.
struct ModeVocabulary {
    QString rooms_word;        // "Salar" or "Platser"
    QString items_word;        // "lektioner" or "pass"
    QStringList list_kind_items;  // the overview's list kinds, in order
    QString list_kind_text;
    QString subject_label_caption;  // "Ämne" or "Verksamhet"
    QString subjects_item_caption;
    QString subject_colours_item_caption;
    bool classes_item_visible = true;
    QString lessons_menu_caption;
    QString change_room_item_caption;
    QString match_panels_item_caption;
    QString entity_overview_item_caption;
    bool cross_of_dragged_item_visible = true;
    QString lesson_button_tooltip;       // the toolbar button that creates or edits lessons
    bool recent_classes_visible = true;  // the recently used classes
    // overview_toolbar_buttons[3..5]: sort orders,
    // automatic-placement conditions and the run panel.
    bool placement_buttons_enabled = true;
    QString rooms_item_caption;
    QString free_rooms_item_caption;
    bool operator==(const ModeVocabulary&) const = default;
};

// What apply_weekly_mode_controls shows.
struct WeeklyModeControls {
    // week_label "Vecka", the week buttons toolbar_buttons[14] and [15], the week box
    // week_edit and week_overview_item.
    bool week_controls_visible = false;
    // The staff lunch option of the list options and the sort menu item,
    // which only work without weekly scheduling.
    bool non_weekly_options_enabled = true;
    bool operator==(const WeeklyModeControls&) const = default;
};

// The entries and the text of the view-kind box.
struct ViewList {
    QStringList entries;
    QString text;
    bool operator==(const ViewList&) const = default;
};

// Sets rooms_word and items_word for staff_only_mode (staff-only when not 0);
// in staff-only mode also entry 11 of alt_options and unplaced_sort_order to 0.
ModeVocabulary apply_mode_vocabulary(Session& session);

// "Kolla lediga " and the rooms word in small letters: the lesson context
// menu's free rooms item.
QString free_rooms_caption(const QString& rooms_word);

// The weekly scheduling controls for weekly_mode (on when not 0).
WeeklyModeControls apply_weekly_mode_controls(Session& session);

// The view kinds (classes, staff, rooms, students), then the saved cross
// timetables by their display names or, without them, the classes (in
// staff-only mode 1 the staff) in groups of 24; the text is the first kind
// the timetable has entries of. Uses the current rooms_word.
ViewList fill_view_list(Session& session);
