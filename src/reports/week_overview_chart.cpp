/*
 * Works out the week overview chart as plain shapes in twips, with no window involved. The range
 * functions set up WeekOverviewState, which is shared through the Session: the calendar rows of
 * the whole range, the visible rows and the last drawn rows. The zoom and scroll functions then
 * move the visible rows inside that range. draw_week_overview builds one OverviewColumns per
 * drawing and a lesson-week cache that all panes share, then draws each pane's header, row labels,
 * grid lines and lessons. layout_week_overview turns the resulting chart heights into frame and
 * window places.
 */
#include "reports/week_overview_chart.h"

#include "grid/lesson_weeks.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>
#include <optional>

// Kinds are tried in index order 0..2. With ticks {true, false, true} and no rooms, the result is
// {0}. A pane's position p is therefore kinds[p], not the kind number, and callers index geometry,
// first entities and scroll bars by that position.
std::vector<int> overview_pane_kinds(const EntityLists& lists, const OverviewTicks& ticks) {
    std::vector<int> kinds;
    for (int k = overview_classes; k <= overview_rooms; ++k)
        if (ticks[k] && overview_entity_count(lists, k) > 0) kinds.push_back(k);
    return kinds;
}

// An unknown kind counts as 0 entries, so it never gets a pane.
int overview_entity_count(const EntityLists& lists, int kind) {
    switch (kind) {
        case overview_classes:
            return lists.class_count;
        case overview_staff:
            return lists.staff_count;
        case overview_rooms:
            return lists.room_count;
        default:
            return 0;
    }
}

// An entity outside the kind's table bounds gives an empty string instead of an index into the
// list. Rooms allow up to twice max_rooms.
QString overview_designation(const EntityLists& lists, int kind, int entity) {
    switch (kind) {
        case overview_classes:
            return entity >= 0 && entity <= max_classes ? lists.class_designations[entity] : QString();
        case overview_staff:
            return entity >= 0 && entity <= max_staff ? lists.staff_signatures[entity] : QString();
        case overview_rooms:
            return entity >= 0 && entity <= 2 * max_rooms ? lists.room_designations[entity] : QString();
        default:
            return {};
    }
}

void load_week_overview(Session& session) {
    // Only the first load sets the sizes; a nonzero height marks them as fixed. With the design
    // height of 4500, the pane height is 4500 and the row height is 4500 / 25 = 180.
    if (session.overview_pane_height != 0) return;
    session.overview_pane_height = static_cast<int32_t>(std::nearbyint(overview_chart_design_height));
    session.week_overview.row_height =
        static_cast<int32_t>(std::nearbyint(session.overview_pane_height / double(overview_pane_rows)));
}

void choose_week_overview_range(Session& session) {
    WeekOverviewState& state = session.week_overview;
    const Settings& s = session.settings;
    // Outside weekly scheduling every row is 0, so there are no weeks to scroll or zoom.
    if (s.weekly_mode == 0) {
        state.first_row = state.last_row = state.range_first_row = state.range_last_row = 0;
        return;
    }
    const QString span = get_week_span(s, session.timetable, 0, 1, session.view.todays_week);
    int first = 0;
    int last = 0;
    if (!span.isEmpty()) {
        // The span's first and last four characters are read as week codes and looked up as
        // calendar rows.
        first = find_calendar_row(s, static_cast<int>(numeric_value(span.left(4))));
        last = find_calendar_row(s, static_cast<int>(numeric_value(span.right(4))));
    }
    // An empty span, or a first week not found in the calendar, falls back to 52 rows from the
    // current week.
    if (first == 0) {
        first = find_calendar_row(s, session.view.current_week);
        last = first + 51;
    }
    // The range always covers at least 52 rows. For example, span rows 10..30 become 10..61.
    last = std::max(last, first + 51);
    state.range_first_row = static_cast<int16_t>(first);
    state.range_last_row = static_cast<int16_t>(last);
    state.first_row = static_cast<int16_t>(first);
    state.last_row = static_cast<int16_t>(first + 51);
    // The last drawing's rows are restored only when they lie wholly inside the new range. For
    // example, drawn rows 20..27 inside 10..61 stay, so reopening keeps the zoom and scroll
    // position.
    if (state.drawn_first_row >= state.range_first_row && state.drawn_last_row <= state.range_last_row) {
        state.first_row = state.drawn_first_row;
        state.last_row = state.drawn_last_row;
    }
}

int overview_zoom_weeks(int zoom_value) {
    static constexpr std::array<int, 5> weeks{52, 8, 4, 2, 1};
    // Values outside 1..5 are clamped: 0 gives 52 weeks and 7 gives 1.
    return weeks[std::clamp(zoom_value, 1, 5) - 1];
}

void zoom_week_overview(WeekOverviewState& state, int zoom_value) {
    const int zoom = overview_zoom_weeks(zoom_value);
    state.zoom_weeks = static_cast<int16_t>(zoom);
    // The midpoint is rounded half up. For rows 10..61, 35.5 becomes 36.
    const int mid = static_cast<int>(std::floor((state.first_row + state.last_row) / 2.0 + 0.5));
    // With zoom 8 and a midpoint of 36, the first row is 32 and the view is 32..39. A single week
    // starts at the midpoint itself.
    int first = zoom == 1 ? mid : mid - zoom / 2;
    first = std::max(first, int(state.range_first_row));
    // The lower limit is applied after the upper one. For range 10..61 and zoom 8, the first row
    // is kept within 10..54.
    first = std::min(first, state.range_last_row - zoom + 1);
    state.first_row = static_cast<int16_t>(first);
    state.last_row = static_cast<int16_t>(first + zoom - 1);
}

OverviewScrollBar week_scroll_bar(const WeekOverviewState& state) {
    const int span = state.last_row - state.first_row;
    // No scrolling is possible when the visible rows already span the range. Rows 10..61 in range
    // 10..61 both span 51, so the bar is disabled.
    if (state.range_last_row - state.range_first_row <= span) return {};
    // For range 10..61 with rows 32..39 visible (span 7), the bar runs 10..54 with value 32 and
    // page 8. The maximum is chosen so the last visible row can reach the range end.
    return {true, state.range_first_row, state.range_last_row - span, state.first_row, span + 1};
}

OverviewScrollBar pane_scroll_bar(int count) {
    // With 25 or fewer entries, every row fits and the bar stays disabled.
    if (count <= overview_pane_rows) return {};
    // For 40 entries, the bar runs 1..16 with page 25, so the top row 16 shows entries 16..40.
    return {true, 1, count - (overview_pane_rows - 1), 1, overview_pane_rows};
}

void scroll_overview_weeks(WeekOverviewState& state, int value) {
    // The number of visible weeks is kept as the distance between the rows. Only the first row
    // moves to value.
    const int span = state.last_row - state.first_row;
    state.first_row = static_cast<int16_t>(value);
    state.last_row = static_cast<int16_t>(value + span);
}

namespace {

// The measures of one drawing, shared by its panes.
struct OverviewColumns {
    // The number of visible week columns, clamped to 1..64 so that every column has a bit in a
    // lesson's 64-bit runs.
    int weeks = 1;
    double week_column_width = 0;
    double day_width = 0;
    double slot_width = 0;
    std::vector<int> week_codes;  // of visible columns 1..weeks, index c - 1
    // The left edge of column c relative to the chart area. Column 1 starts at 0.
    double week_x(int c) const { return (c - 1) * week_column_width; }
};

// Each lesson's weeks among the visible columns, tested once per drawing.
class OverviewLessonRuns {
public:
    // runs_ has one slot per lesson number 1..lesson_count; slot 0 is unused.
    OverviewLessonRuns(const Session& session, const std::vector<int>& codes)
        : weeks_(session.settings, session.timetable, codes), runs_(session.timetable.lesson_count + 1) {}
    // The result is computed on first request and cached, so a lesson named in several panes is
    // tested only once per drawing. Bit c - 1 marks visible column c.
    uint64_t runs(int lesson) {
        auto& known = runs_[lesson];
        if (!known) {
            known = weeks_.runs(lesson);
            ++tests;
        }
        return *known;
    }
    // The number of uncached computations, reported as the drawing's week_tests.
    long tests = 0;

private:
    LessonWeeks weeks_;
    std::vector<std::optional<uint64_t>> runs_;
};

// A 52-week cell: 0 empty, a subject colour, or -1 after a clash; and the colour it shows.
struct OverviewCell {
    // Once it is -1, the cell keeps its clash colour whatever else falls on it.
    int32_t value = 0;
    int32_t shown = 0;
    bool drawn = false;
};

const QString& chart_codes_of_kind(const Timetable& t, int kind, int lesson) {
    return kind == overview_classes ? t.lesson_classes[lesson]
           : kind == overview_staff ? t.lesson_staff[lesson]
                                    : t.lesson_rooms[lesson];
}

// The group part of a lesson divided for the pane's kind; 0 when it is not.
int chart_group_part(int kind, int group_code) {
    // The digit position that marks a divided group depends on the pane. For group code 1234,
    // classes test 34 >= 10, staff test 234 >= 100 and rooms test 1234 >= 1000, so all three give
    // part 4. A code of 5 gives 0 for every kind.
    const bool divides = kind == overview_classes ? group_code % 100 >= 10
                         : kind == overview_staff ? group_code % 1000 >= 100
                                                  : group_code >= 1000;
    return divides ? group_code % 10 : 0;
}

void draw_header(const OverviewColumns& g, const Session& session, const OverviewPaneGeometry& pane, DrawnShapes& out) {
    const Settings& s = session.settings;
    const auto& days = fixed_tables().day_abbreviations;
    const int day_count = std::clamp<int>(s.days_per_week, 0, 7);
    for (int c = 1; c <= g.weeks; ++c) {
        // Week numbers appear only in weekly scheduling and for weeks found in the calendar. The
        // code's last two digits are shown, so code 2437 prints " 37".
        if (s.weekly_mode != 0 && g.week_codes[c - 1] > 0) {
            DrawnShape number{
                DrawnShape::Kind::Text, pane.chart_left + g.week_x(c) + 0.02 * g.week_column_width,   0, 0, 0,
                outline_colour,         QStringLiteral(" ") + number_text(g.week_codes[c - 1] % 100), 8};
            number.bold = true;
            out.push_back(number);
        }
        // Day letters are drawn only at 8 weeks or fewer; wider views have no room for them.
        if (g.weeks > 8) continue;
        for (int d = 1; d <= day_count; ++d) {
            // At 8 weeks and 5 days, a day is about 279.5 twips, under 4% of 11190 (447.6), so the
            // first day's letter is skipped. At 4 weeks, a day is about 558.9 twips and the letter
            // shows.
            if (d == 1 && g.day_width <= 0.04 * pane.chart_width) continue;
            out.push_back({DrawnShape::Kind::Text,
                           pane.chart_left + g.week_x(c) + g.day_width * (d - 1) + 0.6 * g.day_width, 0, 0, 0,
                           outline_colour, days[d].left(1), 8});
        }
    }
}

void draw_rows(const Session& session, int kind, int first, int count, double row_height,
               const OverviewPaneGeometry& pane, const OverviewTextWidth& text_width, OverviewPaneDrawing& out) {
    for (int k = 1; k <= overview_pane_rows; ++k) {
        const int e = first + k - 1;
        // Drawing stops past the last entity, so a short list leaves the lower rows empty.
        if (e > count) break;
        const QString name = replace_underscores(overview_designation(session.timetable, kind, e));
        // The label is right-aligned against the chart's left edge with a gap of 0.4% of the frame
        // width, but never starts left of 0.
        const double x = std::max(0.0, pane.chart_left - text_width(name) - 0.004 * pane.frame_width);
        out.frame.push_back(
            {DrawnShape::Kind::Text, x, pane.chart_top + (k - 1) * row_height, 0, 0, outline_colour, name, 8});
        out.chart.push_back(
            {DrawnShape::Kind::Line, 0, k * row_height, pane.chart_width, k * row_height, outline_colour, {}, 0});
    }
}

// Week lines are 2 wide at 8 weeks or fewer so they stand out from the day lines. Each week then
// gets day_count - 1 inner day lines.
void draw_column_lines(const OverviewColumns& g, int day_count, double chart_height, DrawnShapes& out) {
    for (int c = 1; c <= g.weeks; ++c) {
        DrawnShape line{DrawnShape::Kind::Line, g.week_x(c), 0, g.week_x(c), chart_height, outline_colour, {}, 0};
        line.line_width = g.weeks <= 8 ? 2 : 1;
        out.push_back(line);
        if (g.weeks > 8) continue;
        for (int d = 1; d < day_count; ++d) {
            const double x = g.week_x(c) + g.day_width * d;
            out.push_back({DrawnShape::Kind::Line, x, 0, x, chart_height, outline_colour, {}, 0});
        }
    }
}

// The rows of the visible entities that a lesson's entity list names.
template <typename F>
void for_visible_entities(const QString& codes, int first, F&& draw_row) {
    // Each entity takes a four-character slot whose first three digits are its number; a trailing
    // partial slot is skipped. For codes "003 012 " with first row 10, only entity 12 matches, in
    // row 3.
    for (qsizetype n = 0; n + 4 <= codes.size(); n += 4) {
        const int e = static_cast<int>(numeric_value(QStringView(codes).mid(n, 3)));
        if (e >= first && e <= first + overview_pane_rows - 1) draw_row(e - first + 1);
    }
}

void draw_lessons(const Session& session, const WeekOverviewState& state, const OverviewColumns& g, int kind, int first,
                  double row_height, OverviewLessonRuns& lesson_runs, DrawnShapes& out) {
    const Timetable& t = session.timetable;
    const Settings& s = session.settings;
    const FixedTables& fixed = fixed_tables();
    // The 52-week cells of the visible rows. A cell drawn again covers itself
    // exactly, so each is drawn once at the end in the colour it was drawn last.
    std::vector<OverviewCell> cells(static_cast<std::size_t>(overview_pane_rows) * g.weeks);
    std::vector<int> visible;
    for (int i = 1; i <= t.lesson_count; ++i) {
        const LessonRow& row = t.lesson_table[i];
        const bool placed = row[col_day] > 0;
        // Unplaced lessons (day 0) are drawn only in the 52-week view and only when asked. Every
        // other drawing shows placed lessons alone.
        const bool drawn = state.show_unplaced ? (g.weeks == 52 && !placed) : placed;
        if (!drawn) continue;
        visible.clear();
        for_visible_entities(chart_codes_of_kind(t, kind, i), first, [&visible](int r) { visible.push_back(r); });
        // Lessons with no entity in the pane's visible rows are skipped before their weeks are
        // tested, which saves cache work.
        if (visible.empty()) continue;
        const uint64_t runs = lesson_runs.runs(i);
        if (runs == 0) continue;
        const int32_t colour = t.subject_colours[std::clamp<int>(row[col_subject], 0, block_subject)];
        const int part = std::clamp(chart_group_part(kind, row[col_group_code]), 0, 9);
        // A lesson left on a day the week no longer shows (Saturday in a
        // five-day week) has no day column: it would stand on the next week's Monday.
        const bool has_day_column = row[col_day] <= s.days_per_week;
        for (int c = 1; c <= g.weeks; ++c) {
            if ((runs >> (c - 1) & 1) == 0) continue;
            // Above 8 weeks, each week is one cell per row, so times and group parts are not
            // drawn. A second, different subject colour in the same cell marks it as a clash; the
            // same colour again leaves it unchanged.
            if (g.weeks > 8) {
                for (int r : visible) {
                    OverviewCell& cell = cells[static_cast<std::size_t>(r - 1) * g.weeks + (c - 1)];
                    if (cell.value == -1) continue;
                    cell.drawn = true;
                    if (cell.value != 0 && cell.value != colour) {
                        cell.value = -1;
                        cell.shown = overview_clash_colour;
                    } else {
                        cell.value = colour;
                        cell.shown = colour;
                    }
                }
                continue;
            }
            if (!has_day_column) continue;
            const double x_day = g.week_x(c) + g.day_width * (row[col_day] - 1);
            // Box edges are measured in slots from day_start; the length divided by 5 gives slots.
            // For example, start 3 with day_start 1 and length 10 spans slots 2 to 4 of the day.
            const double left = x_day + (row[col_start] - s.day_start) * g.slot_width;
            const double right = x_day + (row[col_length] / 5.0 + row[col_start] - s.day_start) * g.slot_width;
            for (int r : visible) {
                // A divided group takes only its part's band of the row, from the fixed offset and
                // width tables.
                const double top = row_height * ((r - 1) + fixed.group_part_offsets[part]);
                const double bottom = top + fixed.group_part_widths[part] * row_height;
                out.push_back({DrawnShape::Kind::Box, left, top, right, bottom, colour, {}, 0});
            }
        }
    }
    // Cells are flushed only in the per-week mode, each as a full-height box in its final colour.
    for (int r = 1; r <= overview_pane_rows; ++r)
        for (int c = 1; c <= g.weeks && g.weeks > 8; ++c) {
            const OverviewCell& cell = cells[static_cast<std::size_t>(r - 1) * g.weeks + (c - 1)];
            if (!cell.drawn) continue;
            out.push_back({DrawnShape::Kind::Box, g.week_x(c), (r - 1) * row_height, g.week_x(c) + g.week_column_width,
                           r * row_height, cell.shown, {}, 0});
        }
}

OverviewColumns overview_columns(const Session& session, const WeekOverviewState& state, double chart_width) {
    const Settings& s = session.settings;
    OverviewColumns g;
    g.weeks = std::clamp(state.last_row - state.first_row + 1, 1, 64);
    // The 0.999 factor keeps the last column inside the chart width.
    g.week_column_width = chart_width * 0.999 / g.weeks;
    // With zero days, or with day_end equal to day_start, the widths are 0 to avoid dividing by
    // zero.
    g.day_width = s.days_per_week > 0 ? g.week_column_width / s.days_per_week : 0;
    g.slot_width = s.day_end != s.day_start ? g.day_width / (s.day_end - s.day_start) : 0;
    for (int c = 1; c <= g.weeks; ++c) g.week_codes.push_back(get_row_week_code(state.first_row + c - 1));
    return g;
}

}  // namespace

WeekOverviewDrawing draw_week_overview(const Session& session, WeekOverviewState& state, const OverviewTicks& ticks,
                                       const std::array<int, 3>& first_entities,
                                       const std::array<OverviewPaneGeometry, 3>& geometry,
                                       const OverviewTextWidth& text_width) {
    WeekOverviewDrawing drawing;
    // The drawn rows are recorded so that choose_week_overview_range can restore this view on the
    // next activation.
    state.drawn_first_row = state.first_row;
    state.drawn_last_row = state.last_row;
    const OverviewColumns g = overview_columns(session, state, geometry[0].chart_width);
    // The cache is shared by all panes of this drawing.
    OverviewLessonRuns lesson_runs(session, g.week_codes);
    const double row_height = state.row_height;
    const int day_count = std::clamp<int>(session.settings.days_per_week, 0, 7);
    const std::vector<int> kinds = overview_pane_kinds(session.timetable, ticks);
    for (std::size_t p = 0; p < kinds.size(); ++p) {
        const int kind = kinds[p];
        const OverviewPaneGeometry& pane = geometry[p];
        OverviewPaneDrawing out;
        out.kind = kind;
        if (state.first_row > 0)
            out.year_label =
                QStringLiteral("20%1").arg(get_row_week_code(state.first_row) / 100, 2, 10, QLatin1Char('0'));
        draw_header(g, session, pane, out.frame);
        // Positions below 1 are treated as the first entity.
        const int first = std::max(1, first_entities[p]);
        const int count = overview_entity_count(session.timetable, kind);
        // A short list gets a proportionally shorter chart. For example, 10 classes with a pane
        // height of 4500 give 1800.
        out.chart_height = count < overview_pane_rows
                               ? count * session.overview_pane_height / double(overview_pane_rows)
                               : session.overview_pane_height;
        draw_rows(session, kind, first, count, row_height, pane, text_width, out);
        draw_column_lines(g, day_count, out.chart_height, out.chart);
        draw_lessons(session, state, g, kind, first, row_height, lesson_runs, out.chart);
        drawing.panes.push_back(std::move(out));
    }
    drawing.week_tests = lesson_runs.tests;
    // The unplaced view lasts for a single drawing.
    state.show_unplaced = false;
    return drawing;
}

WeekOverviewLayout layout_week_overview(const std::vector<double>& chart_heights,
                                    const std::array<OverviewPaneGeometry, 3>& geometry, double row_height) {
    // The design places of the first frame and of the button frame.
    constexpr double first_frame_top = 240;
    constexpr double button_frame_top = -15;
    constexpr double button_frame_height = 4050;
    WeekOverviewLayout layout;
    for (std::size_t p = 0; p < chart_heights.size() && p < geometry.size(); ++p) {
        // A frame holds its chart top, its chart and half a row. With chart top 240, a chart of
        // 4500 and a row of 180, that is 4830.
        const double height = geometry[p].chart_top + chart_heights[p] + 0.5 * row_height;
        const double top =
            p == 0 ? first_frame_top : layout.frame_tops[p - 1] + layout.frame_heights[p - 1] + row_height;
        layout.frame_tops.push_back(top);
        layout.frame_heights.push_back(height);
    }
    const double buttons_bottom = button_frame_top + button_frame_height;
    layout.window_height = layout.frame_tops.empty()
                               ? buttons_bottom + 4 * row_height
                               : layout.frame_tops.back() + layout.frame_heights.back() + 4 * row_height;
    // The window never ends within three rows of the button frame's bottom (4035). When it would,
    // it ends four rows below that bottom; with 180-twip rows and no panes, that is 4755.
    if (buttons_bottom + 3 * row_height > layout.window_height) layout.window_height = buttons_bottom + 4 * row_height;
    return layout;
}
