/*
 * Draws the all-weeks strip as shape lists for the class, staff member or room the upper grid
 * shows. draw_all_weeks_strip finds that entity and chooses the strip's first calendar row from
 * the entity's week span, unless the last scroll_strip asked to keep it. It then lays out one band
 * per day and one column per week, labels each column with its week number, and draws each of the
 * entity's lessons as a box in every column whose week it runs in. AllWeeksStripState carries the
 * shown rows between drawings. scroll_strip moves them and sets strip_keep_span, which the next
 * drawing reads and clears. strip_row_at turns a click's x back into a calendar row, using the
 * same column width as the drawing.
 */
#include "mainwindow/all_weeks_strip.h"

#include "grid/lesson_weeks.h"
#include "grid/miniatures.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

// The entity of the upper grid's view kind (1 class, 2 staff, 3 room); 0 for others.
int shown_entity(const Session& session) {
    // session.timetable is read through its EntityLists part, which holds the current class, staff
    // member and room.
    const EntityLists& lists = session.timetable;
    switch (session.view.view_kind) {
    case view_class: return lists.current_class;
    case view_staff: return lists.current_staff;
    case view_room: return lists.current_room;
    default: return 0;
    }
}

// The strip's first and last rows from the entity's week span, else from
// that of all lessons, else 52 weeks from today's week.
void choose_span(const Session& session, AllWeeksStripState& state, int entity, int kind, StripScroll& scroll) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    // The span comes back as "first-last" week text. When the entity has no span, entity 0 gives
    // the span of all lessons of the kind instead.
    QString span = get_week_span(s, t, entity, kind, session.view.todays_week);
    if (span.isEmpty()) span = get_week_span(s, t, 0, kind, session.view.todays_week);
    const int dash = static_cast<int>(span.indexOf(QLatin1Char('-')));
    state.strip_first_row =
        static_cast<int16_t>(find_calendar_row(s, static_cast<int>(numeric_value(span.left(dash)))));
    state.strip_last_row =
        static_cast<int16_t>(find_calendar_row(s, static_cast<int>(numeric_value(span.mid(dash + 1)))));
    // A row of 0 means the week is not in the calendar. In that case, and for a reversed span, the
    // strip falls back to today's week alone.
    if (state.strip_first_row == 0 || state.strip_last_row < state.strip_first_row) {
        state.strip_first_row = static_cast<int16_t>(find_calendar_row(s, session.view.todays_week));
        state.strip_last_row = state.strip_first_row;
    }
    // For example, a 104-week span enables the bar from the first row to the last row minus 51, so
    // the last window ends on the span's last row. Its large step is round(52 * 52 / 104) = 26.
    const int weeks = state.strip_last_row - state.strip_first_row + 1;
    scroll.set = true;
    scroll.enabled = weeks > strip_weeks;
    // With 52 weeks or fewer, the bar is disabled and its range fields stay 0.
    if (!scroll.enabled) return;
    scroll.minimum = state.strip_first_row;
    scroll.maximum = state.strip_last_row - (strip_weeks - 1);
    scroll.value = state.strip_first_row;
    scroll.large_step =
        static_cast<int>(std::nearbyint(static_cast<double>(weeks - strip_weeks) * strip_weeks / weeks));
}

// A week column's width on a strip of the given width: the 52 columns leave
// a sliver free at the right edge.
double week_width(double width) { return 0.999 * width / strip_weeks; }

// The group part that sets a lesson's width in the strip of the kind.
int group_part_for(int kind, int group_code) {
    // The digit tested depends on the kind: tens for classes, hundreds for staff, thousands for
    // rooms. The units digit is the part. For example, 1213 gives part 3 for every kind, while 3
    // gives part 0 for every kind.
    const bool divides = kind == view_class   ? group_code % 100 >= 10
                         : kind == view_staff ? group_code % 1000 >= 100
                                              : group_code >= 1000;
    return divides ? group_code % 10 : 0;
}

const QString& codes_of_kind(const Timetable& t, int kind, int lesson) {
    return kind == view_class   ? t.lesson_classes[lesson]
           : kind == view_staff ? t.lesson_staff[lesson]
                                : t.lesson_rooms[lesson];
}

struct StripGeometry {
    double W = 0;     // a week's width
    double B = 0;     // a day band's height
    double slot = 0;  // a 5-minute slot's height; 0 when the day has no length
    // x(j) is the left edge of column j, so x(53) is the right edge of the last column. Bands
    // start 1.054 band heights apart, which leaves a gap of 0.054 B below each band.
    double x(int j) const { return (j - 1) * W; }
    double y(int d) const { return B * (d - 1) * 1.054; }
};

void draw_bands(const StripGeometry& g, int days, DrawnShapes& out) {
    for (int d = 1; d <= days; ++d) {
        const double top = g.y(d);
        const double bottom = top + g.B;
        // Each day's box spans all 52 columns. Each column then gets an outline at its left edge.
        out.push_back({DrawnShape::Kind::Box, 0, top, g.x(strip_weeks + 1), bottom, day_background_colour, {}, 0});
        for (int j = 1; j <= strip_weeks; ++j)
            out.push_back({DrawnShape::Kind::Line, g.x(j), top, g.x(j), bottom, outline_colour, {}, 0});
    }
}

void draw_lessons(const Session& session, const AllWeeksStripState& state, const StripGeometry& g, int entity, int kind,
                  DrawnShapes& out) {
    const Timetable& t = session.timetable;
    const Settings& s = session.settings;
    const QString code = make_entity_code(entity);
    const FixedTables& fixed = fixed_tables();
    std::vector<int> codes(strip_weeks);
    // There is one week code per column, starting at strip_first_row, so bit j-1 of runs(u)
    // answers for column j.
    for (int j = 1; j <= strip_weeks; ++j) codes[j - 1] = get_row_week_code(state.strip_first_row + j - 1);
    LessonWeeks weeks(s, t, std::move(codes));
    for (int u : lessons_in_drawing_order(t)) {
        const LessonRow& row = t.lesson_table[u];
        const int day = row[col_day];
        // Lessons on no day, on a day past the shown bands, or not carrying the entity's code in
        // the codes of this kind are left out.
        if (day <= 0 || day > std::min<int>(s.days_per_week, 7) ||
            contains_code_item(codes_of_kind(t, kind, u), code) == 0)
            continue;
        const int k = group_part_for(kind, row[col_group_code]);
        // Heights are counted in slots: a length of 45 divided by 5 spans 9 slot heights. The top
        // is offset by the start's distance from day_start.
        const double top = g.y(day) + (row[col_start] - s.day_start) * g.slot;
        const double bottom = top + (row[col_length] / 5.0) * g.slot;
        // The subject number is clamped into 0..block_subject before it indexes the colour table.
        const int32_t colour = t.subject_colours[std::clamp<int>(row[col_subject], 0, block_subject)];
        const uint64_t runs = weeks.runs(u);
        for (int j = 1; j <= strip_weeks; ++j) {
            if ((runs >> (j - 1) & 1) == 0) continue;
            // Part k selects an offset and a width from the fixed tables, both scaled to the
            // column's width.
            const double left = g.x(j) + g.W * fixed.group_part_offsets[k];
            out.push_back(
                {DrawnShape::Kind::Box, left, top, left + g.W * fixed.group_part_widths[k], bottom, colour, {}, 0});
        }
    }
}

}  // namespace

AllWeeksStripDrawing draw_all_weeks_strip(const Session& session, AllWeeksStripState& state, double width,
                                          double height, double scroll_bar_top) {
    AllWeeksStripDrawing out;
    const Settings& s = session.settings;
    const int kind = session.view.view_kind;
    const int entity = shown_entity(session);
    if (entity == 0) return out;
    out.drawn = true;
    // A kept span is used once: the flag is cleared, so the following drawing chooses its span
    // again.
    if (!state.strip_keep_span) choose_span(session, state, entity, kind, out.scroll);
    state.strip_keep_span = false;
    // The shown window is always 52 rows from strip_first_row. The span's own last row served only
    // the scroll range.
    state.strip_last_row = static_cast<int16_t>(state.strip_first_row + strip_weeks - 1);

    StripGeometry g;
    g.W = week_width(width);
    // With 5 days, the bands fill 0.19 * (4 * 1.054 + 1) ≈ 0.99 of the height. With 7 days, the
    // 5/7 scaling gives 0.136 * (6 * 1.054 + 1) ≈ 0.99 as well.
    g.B = 0.19 * height * (s.days_per_week == 7 ? 5.0 / 7.0 : 1.0);
    if (s.day_end > s.day_start) g.slot = g.B / (s.day_end - s.day_start);
    draw_bands(g, std::min<int>(s.days_per_week, 7), out.strip);
    // Without a calendar row, only the empty bands are drawn.
    if (state.strip_first_row == 0) return out;

    // Each column is labelled with its week code's last two digits, near its left edge.
    for (int j = 1; j <= strip_weeks; ++j)
        out.frame.push_back({DrawnShape::Kind::Text, g.x(j) + 0.1 * g.W, 0.01 * g.B, 0, 0, outline_colour,
                             number_text(get_row_week_code(state.strip_first_row + j - 1) % 100), 8});
    // The first shown week's code divided by 100 is written at the scroll bar's top, as the year.
    out.frame.push_back({DrawnShape::Kind::Text, 0.1 * g.W, scroll_bar_top, 0, 0, outline_colour,
                         number_text(get_row_week_code(state.strip_first_row) / 100), 9});
    if (g.slot > 0) draw_lessons(session, state, g, entity, kind, out.strip);
    return out;
}

int strip_row_at(const AllWeeksStripState& state, double x, double width) {
    if (state.strip_first_row == 0 || width <= 0) return 0;
    // The week whose drawn column holds x; past the last column, the last week.
    const int week = std::clamp(static_cast<int>(std::floor(x / week_width(width))), 0, strip_weeks - 1);
    return state.strip_first_row + week;
}

bool scroll_strip(AllWeeksStripState& state, int value) {
    // Setting the bar from choose_span fires this handler too. While strip_setting_scroll is set,
    // that change must not move the shown rows.
    if (state.strip_setting_scroll) return false;
    state.strip_first_row = static_cast<int16_t>(value);
    state.strip_last_row = static_cast<int16_t>(value + strip_weeks - 1);
    // Without this flag, the next drawing would choose the span again and jump back to its first
    // row.
    state.strip_keep_span = true;
    return true;
}
