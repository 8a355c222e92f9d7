/*
 * Works out the boxes of the staff occupancy panel for the day under the pointer. The panel holds
 * one equal-width column per dragged staff member, and in each column that member's lessons are
 * painted in three passes so that ordinary lessons lie on top. `compute_staff_occupancy` stores
 * the drawn day in occupancy_panel_day and returns early when it is unchanged; the pick-up display
 * resets that day to 0, which forces the next redraw.
 */
#include "grid_editing/staff_occupancy.h"

#include "model/fixed_tables.h"
#include "model/text_helpers.h"
#include "model/week_spec.h"
#include "session/session.h"

namespace {

// 0 working time, 1 no collision check, 2 the others: the order of painting.
int painting_pass(const Timetable& t, int subject) {
    if (t.subject_kinds[subject] == -1) return 0;
    if (t.subject_no_collision_check[subject] == 1) return 1;
    return 2;
}

}  // namespace

StaffOccupancy compute_staff_occupancy(Session& session, int day, double width, double height) {
    StaffOccupancy out;
    ViewState& v = session.view;
    const Timetable& t = session.timetable;
    const Settings& st = session.settings;
    const bool bands = v.week_cross_layout == 1;
    const int count = v.dragged_staff_count;
    // The week cross layout redraws on every call, because its bands show every day.
    if (count <= 0 || day <= 0 || (day == v.occupancy_panel_day && !bands)) return out;
    out.redraw = true;
    v.occupancy_panel_day = static_cast<int16_t>(day);

    // Each staff column gets an equal share of the panel width.
    const double w = width / count;
    if (bands)
        for (int k = 1; k <= 4; ++k) out.band_lines.push_back(height * k / 5);
    for (int c = 1; c <= count; ++c) {
        const QString& code = v.dragged_staff_codes[c];
        // All working-time boxes of a staff member come before their no-collision-check boxes, and
        // those before the rest.
        for (int pass = 0; pass <= 2; ++pass) {
            for (int u = 1; u <= t.lesson_count; ++u) {
                const LessonRow& row = t.lesson_table[u];
                if (row[col_subject] < 1 || painting_pass(t, row[col_subject]) != pass) continue;
                if (contains_code_item(t.lesson_staff[u], code) != 1) continue;
                // With bands, any placed lesson counts; otherwise only lessons on the hovered day.
                if (bands ? row[col_day] < 1 : row[col_day] != day) continue;
                if (st.weekly_mode == 1 && !is_lesson_in_week(st, t, v.current_week, u)) continue;
                const int group = row[col_group_code];
                // When the group code's last three digits are at least 100, the box takes the part
                // offset and width picked by its last digit; otherwise it fills the column.
                const bool divides_staff = group % 1000 >= 100;
                const float offset = divides_staff ? fixed_tables().group_part_offsets[group % 10] : 0;
                const float part = divides_staff ? fixed_tables().group_part_widths[group % 10] : 1;
                const double lowered = bands ? (row[col_day] - 1) * height / 5 : 0;
                // The x position is w times (c - 1 + offset); y follows the grid's slot scale,
                // plus a fifth of the height for each day band.
                out.boxes.push_back({{w * (c - 1 + offset), (row[col_start] - st.day_start) * double(v.slot_height) + lowered,
                                      w * part, row[col_length] / 5.0 * v.slot_height},
                                     t.subject_colours[row[col_subject]]});
            }
        }
    }
    // There is one line fewer than there are columns; a single staff member gets none.
    for (int c = 1; c < count; ++c) out.column_lines.push_back(w * c);
    return out;
}
