/*
 * Lays out small week timetables of staff members as shapes and texts, beside whichever grid shows
 * a week timetable. draw_miniature_timetables picks that grid and the staff (every member, or the
 * shown lesson's). It then chooses the size divisor D, places a scroll bar and drawing box, and
 * draws each miniature's frame, half-days off and counted lessons. A caption compares the member's
 * placed lessons with the school's placed share. MiniatureState carries the shown lesson, the
 * staff per miniature, the count and the last bottom between calls.
 */
#include "grid/miniatures.h"

#include "grid/lesson_weeks.h"
#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

// Rounds to the nearest integer under the current rounding mode; with the default mode, halves go
// to even, so 2.5 gives 2.
double nearest(double value) { return std::nearbyint(value); }

enum class Beside { None, Upper, Lower };

// The grid the miniatures stand beside: one that shows a week timetable.
Beside choose_grid(const ViewState& v) {
    // A cross view shows no week timetable. With an upper cross, the miniatures go beside the
    // lower panel only when split and the lower panel shows a non-cross kind. For example, state 2
    // with a lower cross picks Upper.
    const bool split = v.split_view_state == 1 || v.split_view_state == 2;
    if (v.upper.view_kind == view_cross) return split && v.lower.view_kind < view_cross ? Beside::Lower : Beside::None;
    if (v.split_view_state == 0 || v.split_view_state == 1) return Beside::Upper;
    if (v.lower.view_kind == view_cross) return Beside::Upper;
    return v.lower.view_kind < view_cross ? Beside::Lower : Beside::None;
}

// The staff codes shown: every staff member, or the lesson's staff.
QString shown_staff_codes(const Timetable& t, bool all, int lesson) {
    // With all set, every staff member from 1 to staff_count gets an entity code in order.
    if (!all) return t.lesson_staff[lesson];
    QString codes;
    for (int s = 1; s <= t.staff_count; ++s) codes += make_entity_code(s);
    return codes;
}

// The lessons that count: those of the week shown, or all without weekly scheduling.
std::vector<bool> counted_lessons(const Session& session) {
    const Timetable& t = session.timetable;
    // Index 0 is unused; the vector has at least one entry even for a negative lesson count.
    std::vector<bool> counted(static_cast<std::size_t>(std::max<int>(t.lesson_count, 0)) + 1, true);
    if (session.settings.weekly_mode != 1) return counted;
    // With a single week, runs() is nonzero exactly when the lesson runs in current_week and that
    // week is not excluded.
    LessonWeeks weeks(session.settings, t, {session.view.current_week});
    for (int u = 1; u <= t.lesson_count; ++u) counted[u] = weeks.runs(u) != 0;
    return counted;
}

// The counted lessons of each staff member, in drawing order; only for the staff shown.
std::vector<std::vector<int>> lessons_by_staff(const Timetable& t, const std::vector<int>& order,
                                               const std::vector<bool>& counted, const std::vector<bool>& shown) {
    std::vector<std::vector<int>> lessons(max_staff + 1);
    for (int u : order) {
        if (!counted[u]) continue;
        const QString& staff = t.lesson_staff[u];
        // The staff text is a run of fixed-length codes. The first three characters give the
        // member's number, and the character at offset 3 must be 'X' for the lesson to count for
        // that member.
        for (qsizetype at = 0; at + entity_code_length <= staff.size(); at += entity_code_length) {
            const int s = static_cast<int>(numeric_value(QStringView(staff).mid(at, 3)));
            if (s < 1 || s > max_staff || !shown[s] || staff.at(at + 3) != QLatin1Char('X')) continue;
            // Comparing with the last entry stops a member listed twice in one lesson from getting
            // that lesson twice. The lists keep drawing order because order is walked once.
            if (lessons[s].empty() || lessons[s].back() != u) lessons[s].push_back(u);
        }
    }
    return lessons;
}

struct Geometry {
    double H = 0;     // a miniature's height
    double U = 0;     // a day's width
    double slot = 0;  // a 5-minute slot's height; 0 when the day has no length
    std::array<double, 9> x{};
    std::array<double, 14> top{};
    std::array<double, 14> bottom{};
};

Geometry miniature_geometry(const Settings& s, int32_t layout_height, int divisor, double box_width) {
    Geometry g;
    // Example: a layout height of 9000 with D 3 gives H 828.
    g.H = layout_height * 0.276 / divisor;
    // Five days take 0.19 of the box width each, other counts 0.136; 5 days in a 10000-wide box
    // give U 1900.
    g.U = box_width * (s.days_per_week == 5 ? 0.19 : 0.136);
    // x[i] is the left edge of day i, so there are days+1 edges, at most 8, with index 0 unused.
    for (int i = 1; i <= std::min<int>(s.days_per_week + 1, 8); ++i)
        g.x[i] = nearest((i - 1) * g.U + 0.025 * box_width);
    for (int j = 1; j <= 13; ++j) {
        // Each miniature steps down by 1.28 H, leaving 0.28 H above it for its caption; H 828
        // gives top[1] 232 and top[2] 1292.
        g.top[j] = nearest(((j - 1) * 1.28 + 0.28) * g.H);
        g.bottom[j] = nearest(g.H + g.top[j]);
    }
    if (s.day_end > s.day_start) g.slot = g.H / (s.day_end - s.day_start);
    return g;
}

DrawnShape fill(double x1, double y1, double x2, double y2, int32_t colour) {
    return {DrawnShape::Kind::Fill, x1, y1, x2, y2, colour, {}, 0};
}

DrawnShape line(double x1, double y1, double x2, double y2) {
    return {DrawnShape::Kind::Line, x1, y1, x2, y2, outline_colour, {}, 0};
}

// The background, the half-days off and the grid lines of miniature p.
void draw_frame(const Session& session, const Geometry& g, int p, int staff, DrawnShapes& out) {
    const int days = std::min<int>(session.settings.days_per_week, 7);
    // The background spans all days, and the fills for time off and the grid lines are pushed
    // after it in the list.
    out.push_back(fill(g.x[1], g.top[p], g.x[days + 1], g.bottom[p], day_background_colour));
    const QString& condition = session.timetable.staff_conditions[staff];
    if (!condition.isEmpty()) {
        for (int d = 1; d <= days; ++d) {
            // Each day takes two characters of the condition: the first stands for the upper half
            // and the second for the lower, with 0 marking time off. So "00" fills the whole day,
            // "01" the upper half, "10" the lower half, and "11" nothing.
            const QString half_days = condition.mid(2 * d - 2, 2);
            const double middle = g.top[p] + g.H / 2;
            if (half_days == QLatin1String("00"))
                out.push_back(fill(g.x[d], g.top[p], g.x[d + 1], g.bottom[p], day_off_colour));
            if (half_days == QLatin1String("01"))
                out.push_back(fill(g.x[d], g.top[p], g.x[d + 1], middle, day_off_colour));
            if (half_days == QLatin1String("10"))
                out.push_back(fill(g.x[d], middle, g.x[d + 1], g.bottom[p], day_off_colour));
        }
    }
    for (int i = 1; i <= days + 1; ++i) out.push_back(line(g.x[i], g.top[p], g.x[i], g.bottom[p]));
    out.push_back(line(g.x[1], g.top[p], g.x[days + 1], g.top[p]));
    out.push_back(line(g.x[1], g.bottom[p], g.x[days + 1], g.bottom[p]));
}

// The lesson's part of the width: its group part when it divides the staff.
int staff_group_part(int group_code) { return group_code % 1000 >= 100 ? group_code % 10 : 0; }

}  // namespace

std::vector<int> lessons_in_drawing_order(const Timetable& t) {
    // Three passes put the lessons in order: subjects of kind -1 first, then those without a
    // collision check, then the rest, each pass in lesson order. Boxes of later lessons are pushed
    // after earlier ones.
    const auto pass_of = [&t](int lesson) {
        const int subject = std::clamp<int>(t.lesson_table[lesson][col_subject], 0, block_subject);
        if (t.subject_kinds[subject] == -1) return 0;
        return t.subject_no_collision_check[subject] == 1 ? 1 : 2;
    };
    std::vector<int> order;
    order.reserve(static_cast<std::size_t>(std::max<int>(t.lesson_count, 0)));
    for (int pass = 0; pass < 3; ++pass)
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            if (pass_of(lesson) == pass) order.push_back(lesson);
    return order;
}

QString miniature_line(const Session& session, int staff, const MiniatureFigures& f) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    QString text = t.staff_signatures[staff] + QLatin1Char(' ');
    // Outside staff-only mode, the line adds placed/total, as in "AB 12/20".
    if (s.staff_only_mode != 1) {
        text += number_text(f.placed) + QLatin1Char('/') + number_text(f.lessons);
        if (f.school > 0 && s.weekly_mode != 1) {
            const double share = static_cast<double>(f.school_placed) / f.school;
            // The excess compares placed lessons with the school's placed share. For example, 12
            // placed of 20 while the school has 300 of 400 placed gives 12 - 15 = -3. Below 1 it
            // goes through print_form after a space; from 1 up it shows as two spaces and "+".
            const auto E = static_cast<long long>(nearest(f.placed - share * f.lessons));
            text +=
                E < 1 ? QLatin1Char(' ') + print_form(static_cast<double>(E)) : QStringLiteral("  +") + number_text(E);
            const QString& condition = t.staff_conditions[staff];
            const QString today = condition.mid(2 * (session.view.current_day - 1), 2);
            const int days = s.days_per_week;
            const int working =
                condition.isEmpty() ? 2 * days : static_cast<int>(condition.left(2 * days).count(QLatin1Char('1')));
            if (session.view.view_kind == view_cross && today != QLatin1String("00") && working > 0) {
                const int f_halves = today == QLatin1String("11") ? 1 : 2;
                // In the cross view, A is the member's expected lessons today, based on a full or
                // half day. For example, with 20 lessons, 10 working halves and today "11", A is
                // 4. With 5 days, 80 of the school's 400 on today and 5 placed today, F is 5 - 4 =
                // 1, shown as " (+1)".
                const double A = 2.0 * f.lessons / (f_halves * working);
                const auto F = static_cast<long long>(nearest(f.placed_on_day - A * days * f.school_on_day / f.school));
                text += F < 1 ? QStringLiteral(" (") + number_text(F) + QLatin1Char(')')
                              : QStringLiteral(" (+") + number_text(F) + QLatin1Char(')');
            }
        }
    }
    const int row = find_staff_detail_row(t, t.staff_signatures[staff]);
    // " *" marks a member whose detail row's wish text contains "OBS" followed by a carriage
    // return.
    if (row > 0 && t.staff_details[row].wish_text.contains(QLatin1String("OBS\r"))) text += QStringLiteral(" *");
    return text;
}

double miniature_box_top(double box_height, double frame_height, int value, int maximum) {
    // A zero maximum keeps the box at the top and avoids dividing by zero. Otherwise the box
    // scrolls by value/maximum of its excess over the frame; a box of 6000, a frame of 4000 and
    // value 1 of 2 give -1000.
    if (maximum == 0) return 0;
    return -(box_height - frame_height) * value / maximum;
}

namespace {

// The school's totals, counted in classes, that every miniature compares with.
MiniatureFigures school_totals(const Session& session, const std::vector<bool>& counted) {
    const Timetable& t = session.timetable;
    const bool cross = session.view.view_kind == view_cross;
    MiniatureFigures f;
    for (int u = 1; u <= t.lesson_count; ++u) {
        if (!counted[u]) continue;
        const int C = code_count(t.lesson_classes[u]);
        const int day = t.lesson_table[u][col_day];
        // Totals are weighted by class codes, so a lesson for three classes adds 3.
        f.school += C;
        if (day > 0) f.school_placed += C;
        if (day == session.view.current_day && cross) f.school_on_day += C;
    }
    return f;
}

// The staff member's lessons of miniature p: counted into the figures and drawn.
void draw_staff_lessons(const Session& session, const Geometry& g, int p, const std::vector<int>& lessons,
                        MiniatureFigures& f, DrawnShapes& out) {
    const Timetable& t = session.timetable;
    const Settings& s = session.settings;
    const bool cross = session.view.view_kind == view_cross;
    const FixedTables& fixed = fixed_tables();
    for (int u : lessons) {
        const LessonRow& row = t.lesson_table[u];
        const int C = code_count(t.lesson_classes[u]);
        const int day = row[col_day];
        // The member's own figures count lessons that have classes, one each. Unplaced lessons
        // (day 0) are counted but not drawn.
        if (C > 0) ++f.lessons;
        if (day <= 0) continue;
        if (C > 0) {
            ++f.placed;
            if (day == session.view.current_day && cross) ++f.placed_on_day;
        }
        // Drawing is skipped when the day has no length or when the lesson's day lies beyond the
        // days drawn.
        if (g.slot == 0 || day > std::min<int>(s.days_per_week, 7)) continue;
        const int k = staff_group_part(row[col_group_code]);
        // The group part chooses a fixed offset and width within the day, so parallel groups sit
        // side by side.
        const double left = g.x[day] + g.U * fixed.group_part_offsets[k];
        const double top = g.top[p] + (row[col_start] - s.day_start) * g.slot;
        const int32_t colour = t.subject_colours[std::clamp<int>(row[col_subject], 0, block_subject)];
        // The start is measured in slot units but the length in minutes, hence the division by 5;
        // a 45-minute lesson spans 9 slots.
        const double bottom = top + (row[col_length] / 5.0) * g.slot;
        const double right = left + g.U * fixed.group_part_widths[k];
        out.push_back({DrawnShape::Kind::Box, left, top, right, bottom, colour, {}, 0});
    }
}

// The scroll bar at the frame's right edge, and the drawing box left of it,
// high enough for G miniatures of which 2D fill a grid's height.
void place_scroll_bar_and_box(MiniatureDrawing& out, const MiniatureInput& input, int G, int D, bool single,
                              int32_t grid_full_height) {
    out.scroll_bar = {0.975 * input.frame_width - input.scroll_bar_width, 0, input.scroll_bar_width,
                      0.992 * out.frame_height};
    // No scrolling is needed when all miniatures fit: G ≤ D, or G ≤ 2D when single. Otherwise the
    // maximum is G - 2, so G 7 gives 5.
    out.scroll_maximum = G <= D || (G <= 2 * D && single) ? 0 : G - 2;
    // Each miniature gets grid_full_height/(2D) of height; a full height of 9000 with D 3 and G 7
    // gives 10500.
    out.box = {0, 0, 0.99 * reported_twips(out.scroll_bar.left), static_cast<double>(G) * grid_full_height / (2 * D)};
}

}  // namespace

std::optional<MiniatureDrawing> draw_miniature_timetables(Session& session, MiniatureState& state,
                                                          const MiniatureInput& input, int lesson) {
    const Settings& s = session.settings;
    const Timetable& t = session.timetable;
    const ViewState& v = session.view;
    // Without a day end there is no drawing at all, which differs from an empty drawing with shown
    // false.
    if (s.day_end == 0) return std::nullopt;
    // A lesson of 0 or less keeps the lesson shown before, so a redraw shows the same staff.
    if (lesson > 0) state.miniature_lesson = static_cast<int16_t>(lesson);
    if (state.miniature_size_divisor == 0) state.miniature_size_divisor = 3;

    MiniatureDrawing out;
    const Beside beside = choose_grid(v);
    const int shown = std::clamp<int>(state.miniature_lesson, 0, max_lessons);
    // An empty drawing results when no grid suits, the timetable has no staff, or the shown lesson
    // has no staff and all miniatures are not asked for.
    if (beside == Beside::None || t.staff_count == 0 ||
        (!input.all_miniatures && numeric_value(t.lesson_staff[shown]) == 0))
        return out;
    out.shown = true;
    const TwipsRect& column = beside == Beside::Upper ? input.upper_column : input.lower_column;
    out.frame_top = column.top;
    out.frame_height = column.height;

    const QString codes = shown_staff_codes(t, input.all_miniatures, shown);
    const int N = static_cast<int>(codes.size() / entity_code_length);
    const int G = std::min(N, max_miniatures);
    const bool single = v.upper_grid_height == v.grid_full_height;
    // D sets the size: 2 for up to two miniatures, or up to four when single; otherwise 3, so more
    // miniatures come out smaller.
    const int D = G < 3 || (G < 5 && single) ? 2 : 3;
    state.miniature_size_divisor = static_cast<int16_t>(D);

    place_scroll_bar_and_box(out, input, G, D, single, v.grid_full_height);
    const double width = reported_twips(out.box.width);
    const Geometry g = miniature_geometry(s, v.layout_height, D, width);

    state.miniature_count = static_cast<int16_t>(G);
    // This is the bottom of the last miniature, or of the first when G is 0.
    state.miniature_bottom = static_cast<float>(g.bottom[std::max(G, 1)]);
    std::vector<bool> shown_staff(max_staff + 1, false);
    for (int p = 1; p <= G; ++p) {
        const int staff =
            std::clamp<int>(static_cast<int>(numeric_value(codes.mid((p - 1) * entity_code_length, 3))), 0, max_staff);
        state.miniature_staff[p] = static_cast<int16_t>(staff);
        shown_staff[staff] = true;
    }
    const std::vector<bool> counted = counted_lessons(session);
    const MiniatureFigures totals = school_totals(session, counted);
    // Lessons are grouped once for every member shown rather than once per miniature.
    const auto lessons = lessons_by_staff(t, lessons_in_drawing_order(t), counted, shown_staff);
    for (int p = 1; p <= G; ++p) {
        const int staff = state.miniature_staff[p];
        draw_frame(session, g, p, staff, out.shapes);
        // Each member's figures start from the school totals, so only the member's own counts
        // differ between miniatures.
        MiniatureFigures f = totals;
        draw_staff_lessons(session, g, p, lessons[staff], f, out.shapes);
        out.shapes.push_back({DrawnShape::Kind::Text, 0.02 * width, g.top[p] - 0.21 * g.H, 0, 0, outline_colour,
                              miniature_line(session, staff, f), 0});
    }
    // Staff beyond max_miniatures are not drawn, and a text after the last miniature gives how
    // many were left out.
    if (N > G)
        out.shapes.push_back({DrawnShape::Kind::Text, 0.05 * width, g.top[G + 1] - 0.19 * g.H, 0, 0, outline_colour,
                              number_text(N - G) + QStringLiteral(" schema(n) ej visade"), 0});
    return out;
}
