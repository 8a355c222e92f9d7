#pragma once

#include "grid/day_headers.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

// Choosing what a panel shows besides the view boxes and the toolbar: the
// panel menu over each panel's caption, the bookmarks, the recent classes and
// staff, the staff miniatures and the typed week. A left click acts on the
// active panel; another button, in the split view, on the passive one.

struct EntityLists;
struct MiniatureState;
struct Session;
struct Settings;

// One bookmark per kind (0 = none), shared by both panels.
struct Bookmarks {
    int16_t bookmark_class = 0;
    int16_t bookmark_staff = 0;
    int16_t bookmark_room = 0;
};

// The items 0..12 of the panel menu.
enum PanelMenuItem : int {
    panel_next = 0,
    panel_previous = 1,
    panel_go_to_bookmark = 2,
    panel_set_bookmark = 3,
    panel_monday = 4,  // items 4..10: the days MÅN .. SÖN
    panel_separator = 11,
    panel_cross_timetable = 12,
};
constexpr int panel_menu_item_count = 13;

// Which items the menu shows for a panel, and the caption of item 12.
struct PanelMenuForm {
    std::array<bool, panel_menu_item_count> visible{};
    QString cross_caption;
    bool operator==(const PanelMenuForm&) const = default;
};

// The cross-timetable form (days and the first cross-timetable list) over an
// upper panel that shows a cross timetable or a lower one that shows a cross
// or student timetable; the week form (next, previous, bookmarks) otherwise.
PanelMenuForm panel_menu_form(const Session& session, Panel panel);

// What the window does after a menu item changed the view state.
struct PanelMenuOutcome {
    int toolbar_command = 0;                 // 9 previous, 10 next on the active panel
    std::optional<QString> caption;          // the panel's caption
    std::optional<QString> object_box_text;  // object_box of the active panel
    int cross_target = 0;                    // open_cross_timetable with target 1, 2 or 3
    int cross_day = 0;
};

// Carries out the panel menu item for the panel; the window then redraws.
PanelMenuOutcome carry_out_panel_menu_item(Session& session, Bookmarks& bookmarks, Panel panel, int item);

// The designation of a class (1), staff member (2) or room (3); empty otherwise.
QString entity_designation(const EntityLists& lists, int kind, int index);

// A class or staff member chosen from a recent list or a miniature.
struct EntityChoice {
    bool found = false;
    // Shown in the passive panel: the window sets that panel's caption and runs set_up_passive_panel.
    bool passive = false;
    Panel passive_panel = Panel::Lower;
    QString caption;
    int kind = 0;
    // For the active panel: the text for the view-kind box ("Klasser" or "Personal").
    QString view_kind_text;
};

// Shows entity index (0 = not found) of kind 1 (class) or 2 (staff) named
// name: in the passive panel for another button than the left one in the
// split view (nothing when not found), else as the current class or staff
// member through the view-kind box.
EntityChoice choose_entity(Session& session, int kind, int index, const QString& name, bool left_button);

// The first class (kind 1) or staff member (2) whose designation equals the name; 0 when none.
int find_designation(const EntityLists& lists, int kind, const QString& name);

// The staff member of the miniature under y in the drawing box; 0 below the
// last miniature or when none is drawn.
int miniature_staff_at(const MiniatureState& state, double y);

// The week of a typed week box, "YY-WW" or "YYWW" (blanks around it allowed);
// 0 for any other text and for a week that find_calendar_row does not find.
int typed_week(const Settings& settings, const QString& text);
