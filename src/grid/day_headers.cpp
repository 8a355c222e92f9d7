/*
 * Supplies the texts and choices behind the grid's day headers and panel headings: a day's header
 * with its date, which split-view panel is active and what kind and entity each one shows, the
 * cross-timetable list matching a text, and the index and kind read from a tag. An active panel
 * follows the view's current kind and current entities, and an inactive one its own saved
 * selection. choose_cross_timetable_list can move the view's list position.
 */
#include "grid/day_headers.h"

#include "grid/layout.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "session/session.h"

#include <algorithm>

namespace {

// Joins entries 1 through count with spaces, skipping entry 0, so the tables are read as
// one-based; count 0 gives an empty text.
template <typename Designations>
QString join_designations(const Designations& designations, int count) {
    QStringList words;
    for (int i = 1; i <= count; ++i) words << designations[i];
    return words.join(u' ');
}

}  // namespace

QString day_header_text(Session& session, int day) {
    const QString& name = fixed_tables().day_names[day];
    const QString date = format_day_date(session.settings, session.dialogs, session.view.current_week, day);
    // With a date, the day name is cut to its first three characters before it.
    return date.isEmpty() ? name : name.left(3) + u' ' + date;
}

bool panel_is_active(const ViewState& view, Panel panel) {
    // The lower panel is active only when split_view_state is 2; the upper one in every other
    // state.
    return (panel == Panel::Lower) == (view.split_view_state == 2);
}

int panel_view_kind(const ViewState& view, Panel panel) {
    if (panel_is_active(view, panel)) return view.view_kind;
    return panel == Panel::Upper ? view.upper.view_kind : view.lower.view_kind;
}

bool upper_headers_show_cross(const ViewState& view) {
    return (view.split_view_state < 2 && view.view_kind == view_cross) ||
           (view.split_view_state == 2 && view.upper.view_kind == view_cross);
}

bool lower_headers_show_cross(const ViewState& view) {
    // In state 0 the lower headers never show cross timetables.
    return (view.split_view_state == 2 && view.view_kind == view_cross) ||
           (view.split_view_state == 1 && view.lower.view_kind == view_cross);
}

QString panel_entity_designation(const Session& session, Panel panel) {
    const ViewState& view = session.view;
    const EntityLists& lists = session.timetable;
    const bool active = panel_is_active(view, panel);
    const ViewSelection& own = panel == Panel::Upper ? view.upper : view.lower;
    switch (panel_view_kind(view, panel)) {
    case view_class: return lists.class_designations[active ? lists.current_class : own.class_];
    case view_staff: return lists.staff_signatures[active ? lists.current_staff : own.staff];
    case view_room: return lists.room_designations[active ? lists.current_room : own.room];
    default: return {};
    }
}

QString choose_cross_timetable_list(Session& session, const QString& text, int kind) {
    const Settings& s = session.settings;
    const EntityLists& lists = session.timetable;
    ViewState& view = session.view;
    // With no saved cross timetables, every designation of the kind is offered.
    if (s.cross_timetable_count < 1) {
        switch (kind) {
        case view_class: return join_designations(lists.class_designations, lists.class_count);
        case view_staff: return join_designations(lists.staff_signatures, lists.staff_count);
        case view_room: return join_designations(lists.room_designations, lists.room_count);
        default: return {};
        }
    }
    const int count = std::min<int>(s.cross_timetable_count, max_cross_timetables);
    if (text.isEmpty()) return s.cross_timetables[1];
    const bool position_valid = view.view_list_position >= 1 && view.view_list_position <= count;
    // The current position is kept while it is in range and shares a word with the text; otherwise
    // the first matching list wins, and position 1 when none matches.
    if (!position_valid || find_common_word(s.cross_timetables[view.view_list_position], text).isEmpty()) {
        view.view_list_position = 1;
        for (int i = 1; i <= count; ++i) {
            if (!find_common_word(s.cross_timetables[i], text).isEmpty()) {
                view.view_list_position = static_cast<int16_t>(i);
                break;
            }
        }
    }
    return s.cross_timetables[view.view_list_position];
}

// The first three characters give the index, and the fifth character gives the kind.
int tag_index(const QString& tag) { return static_cast<int>(numeric_value(tag.left(3))); }

int tag_kind(const QString& tag) {
    const QString letter = tag.mid(4, 1);
    if (letter == u"K") return view_class;
    if (letter == u"P") return view_staff;
    if (letter == u"S") return view_room;
    return view_none;
}
