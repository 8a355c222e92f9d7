#pragma once

#include <QString>
#include <cstdint>

struct Session;
struct Timetable;
struct ViewState;

// The text the user selects in the description box names a class, a staff
// member or a room; the box's popup menu acts on it.

struct InfoSelection {
    // view_class, view_staff or view_room; 0 when the text names nothing.
    int16_t kind = 0;
    int16_t index = 0;
    // The matched designation or signature.
    QString name;
};

// The selection without outer blanks compared exactly with the class
// designations, then the staff signatures, then the room designations; the
// first equal entry wins.
InfoSelection resolve_info_selection(const Timetable& timetable, const QString& selected_text);

// Which items of the popup menu are enabled; its help item always is.
struct InfoMenuEnabling {
    bool add_to_cross_timetable = false;      // text selected and a cross timetable shown
    bool show_week_timetable = false;         // text selected
    bool show_in_passive_panel = false;       // text selected and the split view on
    bool list_all_lessons = false;            // text selected
    bool list_unplaced = false;               // text selected
};
InfoMenuEnabling info_menu_enabling(const ViewState& view, const QString& selected_text);

// The popup menu's commands on the selected text.
// "Lista lektioner (alla)": the overview list shows every lesson of the named entity.
void list_lessons_of_selection(Session& session, const QString& selected_text);
// "Lista ej utlagda (med gjorda val)": the overview list shows its unplaced lessons.
void list_unplaced_of_selection(Session& session, const QString& selected_text);
// "Lägg till i tvärschema": the name is added at the end of the view-kind
// box's cross timetable unless it is in it already.
void add_selection_to_cross_timetable(Session& session, const QString& selected_text);
// "Visa veckoschema": the active panel shows the entity's week timetable.
void show_selection_week_timetable(Session& session, const QString& selected_text);

// "Visa veckoschema (passivt)": the passive panel's selection is set to the
// entity's week timetable; the window then captions that panel and lays it out.
struct PassiveWeekTimetable {
    // 1 the upper panel, 2 the lower one; 0 when the text names nothing.
    int panel = 0;
    int16_t kind = 0;
    QString caption;
};
PassiveWeekTimetable choose_passive_week_timetable(Session& session, const QString& selected_text);

// "Hjälp för Inforutan": the manual's section on the description box.
void show_info_box_help(Session& session);
