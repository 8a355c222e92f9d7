/*
 * Turns a press, move and release on the week overview chart into selections: the press picks the
 * week column and the entity row, shows them in the main window and, for the class pane in weekly
 * scheduling, starts a drag whose start then snaps to week boundaries; the release turns the
 * dragged span into calendar rows and a week text for the quick lesson dialog. The flag
 * session.overview_drag_active and state.drag_start_x carry the drag from press to release, and
 * only the press sets them up, so it must come first.
 */
#include "reports/week_overview_mouse.h"

#include "model/week_calendar.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

int visible_weeks(const WeekOverviewState& state) { return state.last_row - state.first_row + 1; }

QString kind_text(const Session& session, int kind) {
    switch (kind) {
        case overview_classes:
            return QStringLiteral("Klasser");
        case overview_staff:
            return QStringLiteral("Personal");
        default:
            return session.rooms_word;
    }
}

// Shows the entity's timetable in the main window, when it shows a class, staff or room timetable.
void select_in_main_window(Session& session, int kind, int entity) {
    // View kinds from view_cross on are not a single class, staff or room timetable, so the main
    // window is left as it is.
    if (session.view.view_kind >= view_cross) return;
    const QString text = kind_text(session, kind);
    const bool unchanged = session.view.view_kind_text == text;
    call_hook(session.main_window.set_view_kind_text, text);
    // The box raises no change for the text it already holds.
    if (unchanged) call_hook(session.main_window.apply_view_kind);
    EntityLists& lists = session.timetable;
    // The current entity fields are int16_t, so the entity number is narrowed here.
    const auto index = static_cast<int16_t>(entity);
    if (kind == overview_classes) lists.current_class = index;
    if (kind == overview_staff) lists.current_staff = index;
    if (kind == overview_rooms) lists.current_room = index;
    call_hook(session.main_window.set_object_box_text, overview_designation(lists, kind, entity));
}

}  // namespace

OverviewPress press_week_overview(Session& session, const OverviewTicks& ticks, int pane, double x, double y,
                                  double chart_width, int first_entity) {
    WeekOverviewState& state = session.week_overview;
    OverviewPress press;
    // A first_row of 0 means the chart has no week columns, so only the entity is selected and no
    // drag starts.
    const bool weekly = state.first_row > 0;
    if (weekly && chart_width > 0) {
        // The column comes from the press's share of the width: with 10 visible weeks, a width of
        // 5000 and x = 1250, floor(10 * 1250 / 5000) = 2, the third column.
        const int column = static_cast<int>(std::floor(visible_weeks(state) * x / chart_width));
        session.view.current_week = static_cast<int16_t>(get_row_week_code(state.first_row + column));
    }
    // The pane index counts only the kinds that are ticked, so pane 1 may be the room pane when
    // staff are not ticked.
    const std::vector<int> kinds = overview_pane_kinds(session.timetable, ticks);
    const bool has_kind = pane >= 0 && pane < static_cast<int>(kinds.size());
    const int kind = has_kind ? kinds[pane] : -1;
    int entity = 0;
    if (has_kind && state.row_height > 0) {
        // With row_height 300, y = 650 and first_entity 5, floor(650 / 300) + 5 = 7; the clamp
        // keeps presses below the last row on the last entity.
        entity = static_cast<int>(std::floor(y / state.row_height)) + first_entity;
        entity = std::clamp(entity, 1, overview_entity_count(session.timetable, kind));
        select_in_main_window(session, kind, entity);
    }
    if (!weekly) return press;
    call_hook(session.main_window.show_week_code, session.view.current_week);
    if (kind != overview_classes) return press;
    session.overview_drag_active = true;
    state.drag_start_x = static_cast<int32_t>(std::nearbyint(x));
    press.drag = true;
    press.box.height = 0.95 * state.row_height;
    // The outline starts 5% of a row below the pressed row's top and takes 95% of its height,
    // leaving a gap to the row above.
    press.box.top = (entity - first_entity) * state.row_height + 0.05 * state.row_height;
    return press;
}

OverviewDragBox move_overview_drag(WeekOverviewState& state, double x, double column_step) {
    OverviewDragBox box;
    if (column_step <= 0) return box;
    // The start is snapped and written back to the state, so later moves and the release measure
    // from the week boundary: with a step of 500 and a start of 1320, 2.64 rounds to 3 and the
    // start becomes 1500.
    state.drag_start_x =
        static_cast<int32_t>(std::nearbyint(column_step * std::nearbyint(state.drag_start_x / column_step)));
    double left = 0;
    double right = 0;
    if (x < state.drag_start_x) {
        left = x;
        // A gap of 5% of a column is left on the start's side so the outline does not touch the
        // boundary line.
        right = state.drag_start_x - 0.05 * column_step;
    } else {
        left = state.drag_start_x + 0.05 * column_step;
        right = x;
    }
    right = std::max(right, left);
    box.left = left;
    box.width = right - left;
    return box;
}

DraggedWeeks dragged_weeks(const WeekOverviewState& state, double x, double box_width, double chart_width) {
    const int weeks = visible_weeks(state);
    if (weeks <= 0 || chart_width <= 0) return {};
    const double column_step = chart_width / weeks;
    // A selection at most 0.7 of a column wide selects nothing, so a click with a small jitter
    // opens no dialog.
    if (box_width <= 0.7 * column_step) return {};
    x = std::clamp(x, 0.0, chart_width);
    const double start = state.drag_start_x;
    const double from = x >= start ? start : x;
    const double to = x >= start ? x : start;
    DraggedWeeks out;
    out.selected = true;
    out.first_row = static_cast<int>(std::nearbyint(from / column_step)) + state.first_row;
    // The end boundary is the column after the last selected one, hence the -1: with a step of
    // 500, a start of 1500 and x = 2900, the rows are first_row + 3 to first_row + 5.
    out.last_row = static_cast<int>(std::nearbyint(to / column_step)) - 1 + state.first_row;
    return out;
}

QString dragged_weeks_text(const DraggedWeeks& weeks) {
    const QString first = QString::number(get_row_week_code(weeks.first_row));
    if (weeks.last_row == weeks.first_row) return first;
    return first + QLatin1Char('-') + QString::number(get_row_week_code(weeks.last_row));
}

void release_overview_drag(Session& session, double x, double box_width, double chart_width) {
    const DraggedWeeks weeks = dragged_weeks(session.week_overview, x, box_width, chart_width);
    // The drag ends before the dialog opens, whether or not weeks were selected.
    session.overview_drag_active = false;
    if (weeks.selected) session.windows.show_quick_lesson_dialog(dragged_weeks_text(weeks));
}
