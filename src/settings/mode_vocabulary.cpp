/*
 * Builds what the main window shows for the current settings: the mode words and captions, the
 * weekly scheduling controls and the entries of the view-kind box. apply_mode_vocabulary chooses
 * one of two fixed vocabularies by staff_only_mode, adds the two room captions derived from the
 * rooms word, and copies the rooms and items words into the session. fill_view_list reads
 * session.rooms_word rather than the settings, so it shows the right word only after
 * apply_mode_vocabulary has run for the same mode. Each function passes its result to its
 * main-window hook when the hook is set, and returns it either way.
 */
#include "settings/mode_vocabulary.h"

#include "model/option_arrays.h"
#include "model/text_rules.h"
#include "model/work_groups.h"
#include "session/session.h"

namespace {

// How many designations go into one view-kind entry when classes or staff are listed without saved
// cross timetables.
constexpr int designations_per_view_entry = 24;

// School mode: six list kinds including "Vald klass", the class items visible and the placement
// buttons enabled.
ModeVocabulary school_vocabulary() {
    ModeVocabulary v;
    v.rooms_word = QStringLiteral("Salar");
    v.items_word = QStringLiteral("lektioner");
    v.list_kind_items = {QStringLiteral("Alla lektioner"), QStringLiteral("Ej utlagda"),    QStringLiteral("Valt ämne"),
                         QStringLiteral("Vald klass"),     QStringLiteral("Vald personal"), QStringLiteral("Vald sal")};
    v.list_kind_text = QStringLiteral("Alla lektioner");
    v.subject_label_caption = QStringLiteral("Ämne");
    v.subjects_item_caption = QStringLiteral("Ämnen");
    v.subject_colours_item_caption = QStringLiteral("Ämnesfärger");
    v.classes_item_visible = true;
    v.lessons_menu_caption = QStringLiteral("Lektioner");
    v.change_room_item_caption = QStringLiteral("Byt sal");
    v.match_panels_item_caption = QStringLiteral("Sätt delat veckoschema/tvärschema efter dragen lektion");
    v.entity_overview_item_caption = QStringLiteral("Visa översikt över klasser/personal/salar");
    v.cross_of_dragged_item_visible = true;
    // Built from items_word, so the tooltip names lessons; the staff-only tooltip is fixed text
    // and does not end in "pass".
    v.lesson_button_tooltip = QStringLiteral("Skapa/redigera ") + v.items_word;
    v.recent_classes_visible = true;
    v.placement_buttons_enabled = true;
    return v;
}

// Staff-only mode: five list kinds without a class choice, the class-related items hidden and the
// placement buttons disabled.
ModeVocabulary staff_only_vocabulary() {
    ModeVocabulary v;
    v.rooms_word = QStringLiteral("Platser");
    v.items_word = QStringLiteral("pass");
    v.list_kind_items = {QStringLiteral("Alla pass"), QStringLiteral("Ej utlagda"), QStringLiteral("Vald verksamhet"),
                         QStringLiteral("Vald personal"), QStringLiteral("Vald plats")};
    v.list_kind_text = QStringLiteral("Alla pass");
    v.subject_label_caption = QStringLiteral("Verksamhet");
    v.subjects_item_caption = QStringLiteral("Verksamheter");
    v.subject_colours_item_caption = QStringLiteral("Verksamhetsfärger");
    v.classes_item_visible = false;
    v.lessons_menu_caption = QStringLiteral("Arbetspass");
    v.change_room_item_caption = QStringLiteral("Byt plats");
    v.match_panels_item_caption = QStringLiteral("Sätt delat veckoschema/tvärschema efter draget pass");
    v.entity_overview_item_caption = QStringLiteral("Visa översikt över personal/salar");
    v.cross_of_dragged_item_visible = false;
    v.lesson_button_tooltip = QStringLiteral("Skapa/redigera arbetspass");
    v.recent_classes_visible = false;
    v.placement_buttons_enabled = false;
    return v;
}

// Designations 1..count joined by blanks in groups of 24, the last group
// holding the rest.
template <typename Designations>
void add_designation_groups(QStringList& entries, const Designations& designations, int count) {
    // The lists are used from index 1, so the count is clamped to size minus one and no index
    // passes the last element; a count of 0 or less adds no entry.
    count = std::min<int>(count, static_cast<int>(designations.size()) - 1);
    // Worked example: count 50 gives the groups 1-24, 25-48 and 49-50, three entries of 24, 24 and
    // 2 designations.
    for (int first = 1; first <= count; first += designations_per_view_entry) {
        QStringList group;
        for (int i = first; i <= count && i < first + designations_per_view_entry; ++i) group << designations[i];
        entries << group.join(u' ');
    }
}

}  // namespace

// The word is lower-cased: "Salar" gives "Kolla lediga salar", "Platser" gives "Kolla lediga
// platser".
QString free_rooms_caption(const QString& rooms_word) { return QStringLiteral("Kolla lediga ") + rooms_word.toLower(); }

ModeVocabulary apply_mode_vocabulary(Session& session) {
    // Any non-zero value counts as staff-only here; fill_view_list also checks for the value 1 on
    // its own.
    const bool staff_only = session.settings.staff_only_mode != 0;
    ModeVocabulary v = staff_only ? staff_only_vocabulary() : school_vocabulary();
    // Both room captions are set here, not in the two builders, because they follow from whichever
    // rooms word was chosen.
    v.rooms_item_caption = v.rooms_word;
    v.free_rooms_item_caption = free_rooms_caption(v.rooms_word);

    // Kept in the session so that later steps, fill_view_list among them, use the mode's words.
    session.rooms_word = v.rooms_word;
    session.items_word = v.items_word;
    // The sort order is reset both in the saved options and in the session's working copy, so the
    // two cannot disagree after a switch to staff-only mode.
    if (staff_only) {
        session.settings.alt_options[alt_unplaced_sort_order] = 0;
        session.unplaced_sort_order = 0;
    }
    call_hook(session.main_window.show_mode_vocabulary, v);
    return v;
}

WeeklyModeControls apply_weekly_mode_controls(Session& session) {
    const bool weekly = session.settings.weekly_mode != 0;
    // The two flags are always opposite: week controls shown means the non-weekly options are
    // disabled.
    const WeeklyModeControls controls{.week_controls_visible = weekly, .non_weekly_options_enabled = !weekly};
    call_hook(session.main_window.show_weekly_mode_controls, controls);
    return controls;
}

ViewList fill_view_list(Session& session) {
    const Settings& s = session.settings;
    const EntityLists& lists = session.timetable;
    const bool staff_only = s.staff_only_mode != 0;
    const int student_count = session.timetable.student_count;

    ViewList list;
    // Staff-only mode starts with two kinds; school mode with three, plus "Elever" only when the
    // timetable has students.
    if (staff_only) {
        list.entries << QStringLiteral("Personal") << session.rooms_word;
    } else {
        list.entries << QStringLiteral("Klasser") << QStringLiteral("Personal") << session.rooms_word;
        if (student_count > 0) list.entries << QStringLiteral("Elever");
    }

    // The saved count is clamped to max_cross_timetables, so entries beyond it are never read.
    const int cross_count = std::min<int>(s.cross_timetable_count, max_cross_timetables);
    // Saved cross timetables take precedence; classes are grouped only when none are saved, and
    // staff only when there are neither cross timetables nor classes and staff_only_mode is
    // exactly 1.
    if (cross_count > 0) {
        for (int i = 1; i <= cross_count; ++i) {
            const QString& entry = s.cross_timetables[i];
            list.entries << get_view_entry_name(s, entry);
        }
    } else if (lists.class_count > 0) {
        add_designation_groups(list.entries, lists.class_designations, lists.class_count);
    } else if (s.staff_only_mode == 1 && lists.staff_count > 0) {
        add_designation_groups(list.entries, lists.staff_signatures, lists.staff_count);
    }

    // The text is the first kind that has entries, in the order classes, staff, rooms, whatever
    // the mode; with all three empty it falls back to the mode's first kind.
    if (lists.class_count > 0)
        list.text = QStringLiteral("Klasser");
    else if (lists.staff_count > 0)
        list.text = QStringLiteral("Personal");
    else if (lists.room_count > 0)
        list.text = session.rooms_word;
    else
        list.text = staff_only ? QStringLiteral("Personal") : QStringLiteral("Klasser");

    call_hook(session.main_window.show_view_list, list);
    return list;
}
