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
    QStringList Combo4_items;  // the overview's list kinds, in order
    QString Combo4_text;
    QString Label4_0_caption;  // "Ämne" or "Verksamhet"
    QString listsubjects_caption;
    QString farger_caption;
    bool listclasses_visible = true;
    QString Lektioner_caption;
    QString lektioner_bytsal_caption;
    QString Lektioner_matcha_caption;
    QString Lektioner_oversiktallaklasser_caption;
    bool lektioner_tvardragen_visible = true;
    QString Picture12_3_tooltip;   // the toolbar button that creates or edits lessons
    bool Frame1_0_visible = true;  // the recently used classes
    // Overview toolbar buttons Picture15(3), (4) and (5): sort orders,
    // automatic-placement conditions and the run panel.
    bool Picture15_3_to_5_enabled = true;
    QString listrooms_caption;
    QString redigera_salar_caption;
    bool operator==(const ModeVocabulary&) const = default;
};

// What apply_weekly_mode_controls shows.
struct WeeklyModeControls {
    // Label4(3) "Vecka", the week buttons Picture12(14) and (15), the week box
    // Text1 and the menu item Lektioner_veckooversikt.
    bool week_controls_visible = false;
    // The staff lunch option of the list options and the sort menu item by_staff_placement_item,
    // which only work without weekly scheduling.
    bool non_weekly_options_enabled = true;
    bool operator==(const WeeklyModeControls&) const = default;
};

// The entries and the text of the view-kind box Combo2.
struct ViewList {
    QStringList entries;
    QString text;
    bool operator==(const ViewList&) const = default;
};

// Sets rooms_word and items_word for staff_only_mode (staff-only when not 0);
// in staff-only mode also entry 11 of alt_options and unplaced_sort_order to 0.
ModeVocabulary apply_mode_vocabulary(Session& session);

// The weekly scheduling controls for weekly_mode (on when not 0).
WeeklyModeControls apply_weekly_mode_controls(Session& session);

// The view kinds (classes, staff, rooms, students), then the saved cross
// timetables by their display names or, without them, the classes (in
// staff-only mode 1 the staff) in groups of 24; the text is the first kind
// the timetable has entries of. Uses the current rooms_word.
ViewList fill_view_list(Session& session);
