/*
 * Works out what the grid should show while a lesson is picked up, without touching any widget.
 * `day_colours` turns the lesson's staff conditions into per-day colours. `Marking` uses those
 * colours to paint each grid panel, and reports whether the whole panel is foreign to the lesson.
 * The main loop then finds every placed lesson that shares a class, staff member or room with the
 * picked one and lays a red label over it in each panel that is not wholly foreign; `LabelPool`
 * hands out the label indexes. Last, a press-twice toggle kept in `PickupMemory` decides which
 * grid labels turn white, and the labels of unmarked subjects are listed to be sent back.
 */
#include "grid_editing/pickup_display.h"

#include "grid/recent_lists.h"
#include "model/lessons.h"
#include "model/staff_conditions.h"
#include "model/students.h"
#include "model/text_helpers.h"
#include "model/week_spec.h"
#include "session/session.h"

namespace {

// The pool's 400 labels end here: red labels beyond it all go into this one.
constexpr int last_pool_label = lesson_label_count - 1;

using Colours = std::array<int32_t, day_column_count>;

// Index of the first 4-character code in a code list.
int first_index(const QString& codes) { return entity_code_index(codes.left(4)); }

// Pink where a staff member of the lesson does not work, light pink where
// they work half the day; a later staff member's value replaces an earlier one's.
std::array<int32_t, 8> day_colours(const Session& s, int lesson) {
    // Indexed by day from 1 to days_per_week; slot 0 is unused, and 0 means no mark.
    std::array<int32_t, 8> colours{};
    const Timetable& t = s.timetable;
    const QString& staff = t.lesson_staff[lesson];
    // The staff list is a run of 4-character codes; a trailing partial code is ignored.
    for (int k = 0; k + 4 <= staff.size(); k += 4) {
        const QString& code = t.staff_conditions[entity_code_index(staff.mid(k, 4))];
        // The conditions string holds two characters per day, so a shorter one cannot be read for
        // every day and is skipped.
        if (code == no_staff_conditions || code.size() < 2 * s.settings.days_per_week) continue;
        for (int d = 1; d <= s.settings.days_per_week; ++d) {
            // Day d reads characters 2d-2 and 2d-1, so day 3 reads positions 4 and 5; any pair
            // other than "00", "10" or "01" leaves the colour an earlier staff member gave.
            const QStringView half = QStringView(code).mid(2 * d - 2, 2);
            if (half == u"00") colours[d] = pickup_pink;
            else if (half == u"10" || half == u"01") colours[d] = pickup_light_pink;
        }
    }
    return colours;
}

// Holds the picked lesson and its day colours while the upper and lower panels are coloured in
// turn.
struct Marking {
    Session& s;
    int lesson;
    std::array<int32_t, 8> days;

    const Timetable& t() const { return s.timetable; }

    // `contains_code_item` answers 1 when the code is in the list.
    bool holds(const QString& list, const QString& code) const { return contains_code_item(list, code) == 1; }

    // A cross timetable's column that does not belong to the lesson. The upper
    // grid leaves a kind alone that the lesson does not have.
    bool foreign_column(const QString& tag, bool lower) const {
        const QString code = tag.left(4);
        // Tags of four characters or fewer have no kind letter; like any letter other than K, P or
        // S, they give no list and so are never foreign.
        const QChar kind = tag.size() > 4 ? tag.at(4) : QChar();
        const QString* list = kind == u'K' ? &t().lesson_classes[lesson]
                              : kind == u'P' ? &t().lesson_staff[lesson]
                              : kind == u'S' ? &t().lesson_rooms[lesson]
                                             : nullptr;
        if (!list) return false;
        if (!lower && first_index(*list) <= 0) return false;
        return !holds(*list, code);
    }

    // Whether a class, staff or room timetable shows something not the lesson's.
    bool foreign_timetable(const ViewSelection& panel, bool active, bool students) const {
        // The active panel shows the timetable's current class, staff member or room; an inactive
        // one shows its own selection.
        const auto shown = [&](int16_t own, int16_t current) { return make_entity_code(active ? current : own); };
        switch (panel.view_kind) {
        case view_class:
            // A class timetable is not foreign when students of the shown class take part in the
            // lesson, even if the class is not in its list.
            return !holds(t().lesson_classes[lesson], shown(panel.class_, t().current_class)) && !students;
        case view_staff: return !holds(t().lesson_staff[lesson], shown(panel.staff, t().current_staff));
        case view_room: return !holds(t().lesson_rooms[lesson], shown(panel.room, t().current_room));
        default: return false;
        }
    }

    // Colours one panel; returns false when the whole panel is foreign.
    bool colour_panel(const PickupPanel& panel, const ViewSelection& selection, bool active, bool lower,
                      Colours& colours) {
        // In a cross timetable every visible column takes the selected day's colour, then red
        // where the column is foreign; the loop stops at the first hidden column, and the panel
        // always counts as usable.
        if (selection.view_kind == view_cross) {
            for (int i = 0; i < day_column_count && panel.visible[i]; ++i) {
                if (selection.day >= 1 && selection.day <= 7 && days[selection.day] > 0) colours[i] = days[selection.day];
                if (foreign_column(panel.header_tags[i], lower)) colours[i] = pickup_red;
            }
            return true;
        }
        // Other timetables put day d in column d-1.
        for (int d = 1; d <= s.settings.days_per_week; ++d)
            if (days[d] > 0) colours[d - 1] = days[d];
        const int shown_class = active ? t().current_class : selection.class_;
        // Students are only looked up when the timetable has students and a class is shown.
        const bool students = t().student_count > 0 && shown_class > 0 &&
                              has_class_students_in_lesson(s.timetable, s.group_lists, s.view.added_students_ticked,
                                                           s.view.group_lists_ticked, shown_class, lesson) == 1;
        if (!foreign_timetable(selection, active, students)) return true;
        // Red replaces any pink for every day column, and the false result keeps red labels off
        // this panel.
        for (int d = 0; d < s.settings.days_per_week; ++d) colours[d] = pickup_red;
        return false;
    }
};

// Subject and class share the first line, separated by two spaces; staff and room follow on lines
// of their own. The modulo keeps a non-negative subject within 0..block_subject.
QString red_caption(const Timetable& t, int u) {
    return t.subject_designations[t.lesson_table[u][col_subject] % (block_subject + 1)] + QStringLiteral("  ") +
           t.class_designations[first_index(t.lesson_classes[u])] + QStringLiteral("\r\n") +
           t.staff_signatures[first_index(t.lesson_staff[u])] + QStringLiteral("\r\n") +
           t.room_designations[first_index(t.lesson_rooms[u])];
}

// True when the two lessons share any staff, room or class code.
bool shares_code(const Timetable& t, int a, int b) {
    return !find_common_code(t.lesson_staff[a], t.lesson_staff[b]).isEmpty() ||
           !find_common_code(t.lesson_rooms[a], t.lesson_rooms[b]).isEmpty() ||
           !find_common_code(t.lesson_classes[a], t.lesson_classes[b]).isEmpty();
}

// Subjects of kind -1 or without collision check get no marks and never block.
bool unmarked_subject(const Timetable& t, int subject) {
    return t.subject_kinds[subject] == -1 || t.subject_no_collision_check[subject] == 1;
}

// Takes the next free label; past the pool's end the last one is used again and counted.
struct LabelPool {
    int next;
    PickupDisplay& out;
    void put(LessonLabel label) {
        // The check is `>=`, so a label landing on the last index already counts as overflow. For
        // example, with next at 399 the first label is pushed there with overflow 1, and each
        // later label replaces it and adds 1.
        if (next >= last_pool_label) {
            ++out.overflow;
            // Replacing instead of pushing keeps at most one entry at the last index.
            if (!out.red_labels.empty() && out.red_labels.back().index == last_pool_label) {
                out.red_labels.back().label = std::move(label);
                return;
            }
            out.red_labels.push_back({last_pool_label, std::move(label)});
            return;
        }
        out.red_labels.push_back({next++, std::move(label)});
    }
};

}  // namespace

PickupDisplay compute_pickup_display(Session& session, PickupMemory& memory, const PickupInput& input,
                                     int lesson) {
    PickupDisplay out;
    Timetable& t = session.timetable;
    ViewState& v = session.view;
    const Settings& st = session.settings;
    // Lesson 0 returns an empty display and touches neither the recent lists nor
    // occupancy_panel_day.
    if (lesson == 0) return out;
    const int subject = t.lesson_table[lesson][col_subject];
    // A block is not shown at all, so it also stays out of the recent lists.
    if (subject == block_subject) return out;
    out.shown = true;
    // This runs before the unmarked-subject check, so unmarked subjects are still recorded and
    // still reset the occupancy panel's day.
    update_recent_lists(v, t, lesson);
    v.occupancy_panel_day = 0;
    if (unmarked_subject(t, subject)) return out;
    out.marked = true;

    // Week filtering applies only in weekly mode and only when the lesson has a week spec.
    const bool weekly = st.weekly_mode == 1 && !t.lesson_weeks[lesson].isEmpty();
    const WeekList weeks = weekly ? expand_week_spec(st, t.lesson_weeks[lesson]) : WeekList{};

    // States 1 and 2 show the lower grid; state 2 also makes it the active one, as the
    // `colour_panel` calls below show.
    const bool split = v.split_view_state == 1 || v.split_view_state == 2;
    if (!input.resize_active) {
        out.staff_panels = true;
        out.lower_staff_panel = split;
        // More than 8 characters means more than two 4-character staff codes, so a general heading
        // replaces the list.
        out.staff_heading = t.lesson_staff[lesson].size() > 8 ? QStringLiteral("Personal") : list_lesson_staff(t, lesson);
    }

    Marking marking{session, lesson, day_colours(session, lesson)};
    int first = 1;
    int last = split ? 2 : 1;
    // A wholly foreign upper panel moves first to 2, and a wholly foreign lower panel moves last
    // to 1; if both are foreign, first exceeds last and no labels are made.
    if (!marking.colour_panel(input.upper, v.upper, v.split_view_state != 2, false, out.upper_colours)) first = 2;
    if (last == 2 && !marking.colour_panel(input.lower, v.lower, v.split_view_state == 2, true, out.lower_colours))
        last = 1;

    // Red labels take pool indexes from labels_in_use upward, above the grid's own labels.
    LabelPool pool{v.labels_in_use, out};
    for (int u = 1; u <= t.lesson_count; ++u) {
        const LessonRow& row = t.lesson_table[u];
        // Skips empty rows, the picked lesson itself, unplaced lessons (day below 1) and unmarked
        // subjects.
        if (row[col_subject] < 1 || u == lesson || row[col_day] < 1 || unmarked_subject(t, row[col_subject])) continue;
        if (!shares_code(t, u, lesson)) continue;
        // Length divided by 5 is in the units of start: with day_start 1 and day_end 9, a lesson
        // at start 8 with length 10 ends at 10 and is skipped.
        if (row[col_start] < st.day_start || row[col_start] + row[col_length] / 5.0 > st.day_end) continue;
        if (weekly && weeks.count() > 0) {
            bool runs = false;
            // The week list is 1-based; the lesson must run in at least one of the picked lesson's
            // weeks.
            for (int w = 1; w <= weeks.count() && !runs; ++w) runs = is_lesson_in_week(st, t, weeks.week_list[w], u);
            if (!runs) continue;
        }
        // The last digit of the group code picks the part's offset and width within a column, both
        // taken from the first column's width.
        const int part = row[col_group_code] % 10;
        for (int g = first; g <= last; ++g) {
            const PickupPanel& panel = g == 1 ? input.upper : input.lower;
            const ViewSelection& selection = g == 1 ? v.upper : v.lower;
            const Colours& colours = g == 1 ? out.upper_colours : out.lower_colours;
            // Lower-grid labels carry a "U" after the lesson number.
            const QString tag = g == 1 ? QString::number(u) : QString::number(u) + u'U';
            const TwipsRect& first_column = panel.columns[0];
            const auto label_over = [&](int column, double lowered) {
                LessonLabel label;
                label.lesson = static_cast<int16_t>(u);
                label.Tag = tag;
                label.caption = red_caption(t, u);
                label.colour = pickup_red;
                // The x position is column left plus width times part offset. The y position is
                // (start - day_start) times slot_height, plus the column top and the band drop.
                // For example, start 3, day_start 1 and slot_height 240 place the label 480 twips
                // below the column top.
                label.rect = {panel.columns[column].left + first_column.width * fixed_tables().group_part_offsets[part],
                              (row[col_start] - st.day_start) * double(v.slot_height) + first_column.top + lowered,
                              first_column.width * fixed_tables().group_part_widths[part],
                              row[col_length] / 5.0 * v.slot_height};
                pool.put(std::move(label));
            };
            if (selection.view_kind != view_cross) {
                // Bit g of the display marks (1 upper, 2 lower) suppresses the label in that grid;
                // otherwise it sits in the column of its day.
                if ((row[col_display_marks] & g) == 0) label_over(row[col_day] - 1, 0);
                continue;
            }
            // The upper grid in week cross layout stacks the days in five bands of the column, so
            // lessons on any day appear there; otherwise only lessons on the selected day count.
            const bool bands = g == 1 && v.week_cross_layout == 1;
            if (!bands && row[col_day] != selection.day) continue;
            // Each band is a fifth of the column height: day 3 in a 1000-twip column drops by 400.
            const double lowered = bands ? (row[col_day] - 1) * first_column.height / 5 : 0;
            // In a cross timetable the label repeats in every visible column that is not red.
            for (int i = 0; i < day_column_count && panel.visible[i]; ++i)
                if (colours[i] != pickup_red) label_over(i, lowered);
        }
    }
    // Prepends a line with the overflow count to the description box's earlier text.
    if (out.overflow > 0)
        out.description = QStringLiteral(" %1 lektioner kunde inte ritas ut.\r\n\r\n").arg(out.overflow) + input.description;

    const int16_t start = t.lesson_table[lesson][col_start];
    // Only a repeat pick-up of the same lesson at the same start flips the highlight; any other
    // pick-up turns it off, so the second press turns it on and the third turns it off.
    memory.staff_highlight = memory.last_pickup_lesson == lesson && memory.last_pickup_start == start
                                 ? !memory.staff_highlight
                                 : false;
    memory.last_pickup_lesson = static_cast<int16_t>(lesson);
    memory.last_pickup_start = start;
    // The highlight is skipped when every shown grid is a staff timetable.
    const bool only_staff_timetables = v.upper.view_kind == view_staff && (!split || v.lower.view_kind == view_staff);
    if (memory.staff_highlight && !only_staff_timetables) {
        for (int i = 0; i < static_cast<int>(input.label_lessons.size()); ++i) {
            const int shown = input.label_lessons[i];
            // The picked lesson's own label and every label sharing one of its staff codes turn
            // white.
            if (shown == lesson || !find_common_code(t.lesson_staff[shown], t.lesson_staff[lesson]).isEmpty())
                out.white_labels.push_back(i);
        }
    }
    // The first pass lists no-collision-check subjects and the second working-time ones; a label
    // whose subject meets both tests is listed twice.
    for (const bool working_time : {false, true})
        for (int i = 0; i < static_cast<int>(input.label_lessons.size()); ++i) {
            const int shown = t.lesson_table[input.label_lessons[i]][col_subject];
            if (working_time ? t.subject_kinds[shown] == -1 : t.subject_no_collision_check[shown] == 1)
                out.sent_back.push_back(i);
        }
    return out;
}
