/*
 * Resolves the text selected in the description box to a class, staff member or room, and runs the
 * box's popup-menu commands on it. Each command starts from resolve_info_selection; when that
 * finds no entity, the command makes none of its changes. Otherwise a command sets view or
 * timetable state. It then leaves the rest to the overview list or to the main window's hooks in
 * session.main_window.
 */
#include "mainwindow/info_box_selection.h"

#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "overview/overview_list.h"
#include "session/session.h"

namespace {

template <std::size_t N>
int find_exact(const std::array<QString, N>& designations, int count, const QString& name) {
    // Index 0 is never compared. The loop stops at count or at the end of the array, whichever
    // comes first, and 0 means no match.
    for (int i = 1; i <= count && i < static_cast<int>(N); ++i)
        if (designations[i] == name) return i;
    return 0;
}

// The tagged code that makes the overview list show the entity, and the list kind that shows it.
struct EntityListing {
    QString code;
    QString list_kind;
};

EntityListing listing_of(const InfoSelection& s) {
    const QString code = make_entity_code(s.index);
    // The letter after the code tells the list which kind of entity the code names. Any kind other
    // than class or staff is taken as a room.
    switch (s.kind) {
    case view_class: return {code + u'K', list_class};
    case view_staff: return {code + u'P', list_staff};
    default: return {code + u'S', list_room};
    }
}

QString kind_text_of(const Session& session, int16_t kind) {
    switch (kind) {
    case view_class: return QStringLiteral("Klasser");
    case view_staff: return QStringLiteral("Personal");
    // Rooms take session.rooms_word instead of a fixed word.
    default: return session.rooms_word;
    }
}

}  // namespace

InfoSelection resolve_info_selection(const Timetable& t, const QString& selected_text) {
    const QString name = trim_blanks(selected_text);
    if (name.isEmpty()) return {};
    // Classes are searched before staff and rooms, so a name that is both a class designation and
    // a signature resolves to the class.
    if (const int i = find_exact(t.class_designations, t.class_count, name))
        return {view_class, static_cast<int16_t>(i), name};
    if (const int i = find_exact(t.staff_signatures, t.staff_count, name))
        return {view_staff, static_cast<int16_t>(i), name};
    if (const int i = find_exact(t.room_designations, t.room_count, name))
        return {view_room, static_cast<int16_t>(i), name};
    return {};
}

InfoMenuEnabling info_menu_enabling(const ViewState& view, const QString& selected_text) {
    if (trim_blanks(selected_text).isEmpty()) return {};
    // The enabling depends only on non-blank selected text, the view kind and the split view
    // state. Whether the text names an entity is only found when a command runs.
    return {.add_to_cross_timetable = view.view_kind == view_cross,
            .show_week_timetable = true,
            .show_in_passive_panel = view.split_view_state > 0,
            .list_all_lessons = true,
            .list_unplaced = true};
}

void list_lessons_of_selection(Session& session, const QString& selected_text) {
    const InfoSelection s = resolve_info_selection(session.timetable, selected_text);
    // Kind 0 leaves the list kind and the selected code unchanged.
    if (s.kind == 0) return;
    const EntityListing listing = listing_of(s);
    session.view.selected_object_code = listing.code;
    // One rebuild whether or not the kind changes: the code is used up by it.
    set_overview_list_kind(session, listing.list_kind);
    rebuild_overview_list(session);
}

void list_unplaced_of_selection(Session& session, const QString& selected_text) {
    const InfoSelection s = resolve_info_selection(session.timetable, selected_text);
    if (s.kind == 0) return;
    // Uses the same tagged code as the all-lessons command, but with the list of unplaced lessons.
    session.view.selected_object_code = listing_of(s).code;
    set_overview_list_kind(session, list_unplaced);
    rebuild_overview_list(session);
}

void add_selection_to_cross_timetable(Session& session, const QString& selected_text) {
    const InfoSelection s = resolve_info_selection(session.timetable, selected_text);
    const QString& shown = session.view.view_kind_text;
    // contains_word keeps a name from being added twice. The new text is the old one followed by a
    // blank and the name.
    if (s.kind == 0 || contains_word(shown, s.name)) return;
    call_hook(session.main_window.set_view_kind_text, shown + u' ' + s.name);
}

void show_selection_week_timetable(Session& session, const QString& selected_text) {
    // Read before the hook below changes the box, to tell whether its text stays the same.
    const QString before = session.view.view_kind_text;
    const InfoSelection s = resolve_info_selection(session.timetable, selected_text);
    if (s.kind != 0) {
        EntityLists& lists = session.timetable;
        // Only the current index of the named kind is changed; the other two keep theirs.
        if (s.kind == view_class) lists.current_class = s.index;
        if (s.kind == view_staff) lists.current_staff = s.index;
        if (s.kind == view_room) lists.current_room = s.index;
        const QString kind_text = kind_text_of(session, s.kind);
        call_hook(session.main_window.set_view_kind_text, kind_text);
        // The box fires no change for its own text: the view is shown anew directly.
        if (kind_text == before) call_hook(session.main_window.apply_view_kind);
    }
    // The window is redrawn even when the text names nothing.
    call_hook(session.main_window.display);
}

PassiveWeekTimetable choose_passive_week_timetable(Session& session, const QString& selected_text) {
    ViewState& view = session.view;
    const InfoSelection s = resolve_info_selection(session.timetable, selected_text);
    if (s.kind == 0 || view.split_view_state == 0) return {};
    // Split state 1 picks the lower panel, and any other nonzero state the upper one. That panel's
    // own selection is written, not the active view's.
    const int panel = view.split_view_state == 1 ? 2 : 1;
    ViewSelection& selection = panel == 2 ? view.lower : view.upper;
    if (s.kind == view_class) selection.class_ = s.index;
    if (s.kind == view_staff) selection.staff = s.index;
    if (s.kind == view_room) selection.room = s.index;
    selection.kind_text = kind_text_of(session, s.kind);
    selection.object_text = s.name;
    // The caption is the matched name, which the window puts on the chosen panel's label.
    return {panel, s.kind, s.name};
}

void show_info_box_help(Session& session) {
    session.windows.show_manual_section(QStringLiteral("5.3 Inforutan"), QStringLiteral("5.4 Översikten"), 1);
}
