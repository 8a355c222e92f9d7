/*
 * Carries out the panel menu, recent-list and miniature choices, and the typed week box, on the
 * session's view state. Small helpers map a kind (class, staff or room) to the matching field of a
 * panel's selection, of the timetable's current entities or of the bookmarks, and return null for
 * any other kind. The active panel is changed through the returned outcome, which the window acts
 * on with toolbar commands or object box text. The passive panel's selection is written here
 * directly and its new caption returned. Bookmarks are one per kind and shared by both panels.
 */
#include "grid/navigation.h"

#include "grid/miniatures.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/week_calendar.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

ViewSelection& selection_of(ViewState& view, Panel panel) { return panel == Panel::Upper ? view.upper : view.lower; }

int16_t* selected_index(ViewSelection& selection, int kind) {
    switch (kind) {
    case view_class: return &selection.class_;
    case view_staff: return &selection.staff;
    case view_room: return &selection.room;
    default: return nullptr;
    }
}

int16_t* current_index(EntityLists& lists, int kind) {
    switch (kind) {
    case view_class: return &lists.current_class;
    case view_staff: return &lists.current_staff;
    case view_room: return &lists.current_room;
    default: return nullptr;
    }
}

int16_t* bookmark_of(Bookmarks& bookmarks, int kind) {
    switch (kind) {
    case view_class: return &bookmarks.bookmark_class;
    case view_staff: return &bookmarks.bookmark_staff;
    case view_room: return &bookmarks.bookmark_room;
    default: return nullptr;
    }
}

// Any kind other than class or staff falls through to the room count.
int entity_count(const EntityLists& lists, int kind) {
    return kind == view_class ? lists.class_count : kind == view_staff ? lists.staff_count : lists.room_count;
}

// The passive panel shows entry index of its kind: index, object text and caption.
PanelMenuOutcome show_in_passive(Session& session, Panel panel, int kind, int index) {
    ViewSelection& selection = selection_of(session.view, panel);
    *selected_index(selection, kind) = static_cast<int16_t>(index);
    selection.object_text = entity_designation(session.timetable, kind, index);
    PanelMenuOutcome out;
    out.caption = selection.object_text;
    return out;
}

// Stepping stays within 1..count: with 5 staff, index 5 and next stays 5, and index 1 and previous
// stays 1. An index of 0 with next becomes 1 when the list is not empty. The entry is redisplayed
// even when the index does not move.
PanelMenuOutcome step_passive(Session& session, Panel panel, int kind, int item) {
    const int index = *selected_index(selection_of(session.view, panel), kind);
    const int count = entity_count(session.timetable, kind);
    int next = index;
    if (item == panel_next && index < count) ++next;
    if (item == panel_previous && index > 1) --next;
    return show_in_passive(session, panel, kind, next);
}

// The day is 1-based and indexes the day abbreviations directly; only the active panel also gets
// the object box text.
PanelMenuOutcome show_day(Session& session, Panel panel, bool active, int day) {
    ViewSelection& selection = selection_of(session.view, panel);
    selection.day = static_cast<int16_t>(day);
    selection.object_text = fixed_tables().day_abbreviations[day];
    PanelMenuOutcome out;
    out.caption = selection.object_text;
    if (active) out.object_box_text = selection.object_text;
    return out;
}

}  // namespace

// The index is clamped to 0..max_classes, max_staff or max_rooms, not to the live count, so an
// index past the count reads a slot beyond the filled entries.
QString entity_designation(const EntityLists& lists, int kind, int index) {
    switch (kind) {
    case view_class: return lists.class_designations[std::clamp(index, 0, max_classes)];
    case view_staff: return lists.staff_signatures[std::clamp(index, 0, max_staff)];
    case view_room: return lists.room_designations[std::clamp(index, 0, max_rooms)];
    default: return {};
    }
}

PanelMenuForm panel_menu_form(const Session& session, Panel panel) {
    const ViewState& view = session.view;
    // The lower panel uses the cross form for student timetables as well; the upper panel uses it
    // only for cross timetables.
    const bool cross = panel == Panel::Upper
                           ? view.upper.view_kind == view_cross
                           : view.lower.view_kind == view_cross || view.lower.view_kind == view_student;
    PanelMenuForm form;
    if (!cross) {
        // The week form shows items 0..3 only: next, previous and the two bookmark items.
        for (int i = panel_next; i <= panel_set_bookmark; ++i) form.visible[i] = true;
        return form;
    }
    const Settings& s = session.settings;
    // The caption comes from the first field of cross timetable 1, or from class 1's designation
    // when no cross timetables exist, followed by "..".
    const QString first = s.cross_timetable_count > 0 ? split_fields(s.cross_timetables[1]).split_first
                                                      : session.timetable.class_designations[1];
    form.cross_caption = first + QStringLiteral("..");
    // Day items are capped at seven because only seven exist; with 5 days per week, items 4..8 are
    // shown.
    for (int d = 1; d <= std::min<int>(s.days_per_week, 7); ++d) form.visible[panel_monday + d - 1] = true;
    form.visible[panel_separator] = true;
    form.visible[panel_cross_timetable] = true;
    return form;
}

PanelMenuOutcome carry_out_panel_menu_item(Session& session, Bookmarks& bookmarks, Panel panel, int item) {
    ViewState& view = session.view;
    const bool active = panel_is_active(view, panel);
    const int kind = panel_view_kind(view, panel);
    const bool entity_kind = kind == view_class || kind == view_staff || kind == view_room;
    ViewSelection& selection = selection_of(view, panel);
    PanelMenuOutcome out;
    switch (item) {
    case panel_next:
    case panel_previous:
        // On the active panel the toolbar does the stepping (10 next, 9 previous). A passive panel
        // steps here only for the entity kinds; for other kinds nothing happens.
        if (active)
            out.toolbar_command = item == panel_next ? 10 : 9;
        else if (entity_kind)
            out = step_passive(session, panel, kind, item);
        break;
    case panel_go_to_bookmark: {
        // A non-entity kind reads as mark 0, so the item does nothing, as it does when no bookmark
        // is set.
        const int mark = entity_kind ? *bookmark_of(bookmarks, kind) : 0;
        if (mark == 0) break;
        if (active)
            out.object_box_text = entity_designation(session.timetable, kind, mark);
        else
            out = show_in_passive(session, panel, kind, mark);
        break;
    }
    case panel_set_bookmark:
        if (entity_kind)
            *bookmark_of(bookmarks, kind) =
                active ? *current_index(session.timetable, kind) : *selected_index(selection, kind);
        break;
    case panel_cross_timetable:
        // Target 1 is the active panel, 2 the passive upper panel and 3 the passive lower panel.
        // The day is the view's current day or the passive panel's selected day.
        out.cross_target = active ? 1 : panel == Panel::Upper ? 2 : 3;
        out.cross_day = active ? view.current_day : selection.day;
        break;
    default:
        // The separator and any day item beyond days per week fall through with an empty outcome.
        if (item >= panel_monday && item < panel_monday + std::min<int>(session.settings.days_per_week, 7))
            out = show_day(session, panel, active, item - panel_monday + 1);
        break;
    }
    return out;
}

int find_designation(const EntityLists& lists, int kind, const QString& name) {
    // Only classes and staff are searched; any other kind searches the staff count. The search is
    // linear and returns the first match.
    const int count = kind == view_class ? lists.class_count : lists.staff_count;
    for (int i = 1; i <= count; ++i)
        if (entity_designation(lists, kind, i) == name) return i;
    return 0;
}

EntityChoice choose_entity(Session& session, int kind, int index, const QString& name, bool left_button) {
    ViewState& view = session.view;
    const QString word = kind == view_class ? QStringLiteral("Klasser") : QStringLiteral("Personal");
    EntityChoice out;
    out.kind = kind;
    out.found = index > 0;
    // split_view_state 1 makes the lower panel the passive one; any other nonzero value makes it
    // the upper one.
    if (!left_button && view.split_view_state != 0) {
        // When nothing is found on the passive path, the result has found and passive both false.
        if (!out.found) return out;
        out.passive = true;
        out.passive_panel = view.split_view_state == 1 ? Panel::Lower : Panel::Upper;
        ViewSelection& selection = selection_of(view, out.passive_panel);
        *selected_index(selection, kind) = static_cast<int16_t>(index);
        selection.object_text = name;
        selection.kind_text = word;
        out.caption = name;
        return out;
    }
    // The view-kind text is set even when nothing is found; the current index changes only for a
    // found entity.
    out.view_kind_text = word;
    if (out.found) *current_index(session.timetable, kind) = static_cast<int16_t>(index);
    return out;
}

int miniature_staff_at(const MiniatureState& state, double y) {
    // Clicks in the lowest 2% of the miniatures give no staff member.
    if (state.miniature_count <= 0 || y > 0.98 * state.miniature_bottom) return 0;
    // Rows have equal height. With a bottom of 3000 twips and 3 miniatures, y 1500 gives
    // floor(1500 / 1000) + 1 = row 2. The clamp puts a negative y in row 1.
    const int row = static_cast<int>(std::floor(y / (state.miniature_bottom / state.miniature_count))) + 1;
    return state.miniature_staff[std::clamp(row, 1, static_cast<int>(state.miniature_count))];
}

int typed_week(const Settings& settings, const QString& text) {
    QString week = text.trimmed();
    // "12-34" loses its hyphen and becomes "1234". A five-character text with no hyphen at
    // position 2 keeps its length and is rejected below.
    if (week.size() == 5 && week[2] == QLatin1Char('-')) week.remove(2, 1);
    if (week.size() != 4) return 0;
    for (const QChar c : week)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return 0;
    const int code = week.toInt();
    // Four digits are not enough: the code is returned only when find_calendar_row knows it.
    return find_calendar_row(settings, code) != 0 ? code : 0;
}
