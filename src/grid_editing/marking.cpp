/*
 * Handles pressing, dragging and releasing the mouse on a grid day column, and hovering over its
 * free gaps. press_day_column records the press in DayColumnMarking and sets
 * view.day_column_mouse_mode. The mode is 1 for a plain marking, 2 once a template lesson has been
 * written into the row above the table, and 0 when nothing is in progress. extend_marking turns
 * the drag into a pixel marker and returns its time text. release_day_column converts the marker
 * to slots, then either finishes the drawn lesson or hands the range to show_menu.
 */
#include "grid_editing/marking.h"

#include "editing/new_lesson_rows.h"
#include "grid_editing/collision_listing.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <cmath>

namespace {

int nearest_int(double x) { return static_cast<int>(std::nearbyint(x)); }

// The column height spans this many slots.
int slots_of_day(const Session& s) { return s.settings.day_end - s.settings.day_start; }

// The whole slots the marker covers, as its text shows them and its release
// marks them. The start and the length are rounded apart, and a marker down
// to the column's foot could end a slot after the day: it ends with the day.
struct MarkerSlots {
    int start;
    int count;
};
MarkerSlots marker_slots(const Session& s, const DayColumnMarking& marking) {
    const int n = slots_of_day(s);
    const double height = marking.column_height;
    // Example: day_start 96, day_end 216 (n 120) and height 600. A marker top of 150 gives start
    // 126, and a height of 100 gives 20 slots, capped at 216 - 126 = 90.
    const int start = nearest_int(marking.marker_top * n / height + s.settings.day_start);
    return {start, std::min(nearest_int(marking.marker_height * n / height), s.settings.day_end - start)};
}

const ViewSelection& panel_of(const Session& s, bool lower_grid) {
    return lower_grid ? s.view.lower : s.view.upper;
}

// A position past the end of the tag gives a null QChar.
QChar tag_letter(const QString& tag, qsizetype at) { return at < tag.size() ? tag.at(at) : QChar(); }

// Working time may be drawn only where a staff member's time is shown.
bool refuses_working_time(const Session& s, const ViewSelection& panel, const QString& header_tag) {
    const int subject = s.marking.marking_template[col_subject];
    // Only kind -1 subjects are refused; in a cross view, the header tag's fifth character must be
    // P.
    if (s.timetable.subject_kinds[subject] != -1) return false;
    return panel.view_kind == view_class || panel.view_kind == view_room ||
           (panel.view_kind == view_cross && tag_letter(header_tag, 4) != u'P');
}

// The template's list, or the shown entity's code when the template names none.
QString list_or(const QString& list, const QString& code) {
    return has_codes(list) ? list : code;
}

// Writes the template lesson into the row above the table, on the pressed
// column's day and entity; false when the table is full.
bool write_drawn_lesson(Session& s, DayColumnMarking& m, const ViewSelection& panel) {
    const int row = new_lesson_row(s, QStringLiteral("Skapa lektion"));
    if (row == 0) return false;
    Timetable& t = s.timetable;
    const MarkingTemplate& tm = s.marking;
    LessonRow& r = t.lesson_table[row];
    // Only these columns come from the template; the length and start are placeholders until the
    // release.
    for (int column : {col_subject, col_group_code, col_class_percent, col_staff_percent})
        r[column] = tm.marking_template[column];
    r[col_length] = 5;
    r[col_start] = s.settings.day_start;
    t.lesson_notes[row] = tm.marking_template_note;
    t.lesson_weeks[row] = tm.marking_template_weeks;
    QString classes = tm.marking_template_classes, staff = tm.marking_template_staff, rooms = tm.marking_template_rooms;
    // In a cross view the day comes from the panel. The header tag's first four characters give
    // the code, and its fifth says class, staff or room.
    if (panel.view_kind == view_cross) {
        r[col_day] = panel.day;
        const QString code = m.header_tag.left(4);
        const QChar letter = tag_letter(m.header_tag, 4);
        if (letter == u'K') classes = list_or(classes, code);
        if (letter == u'P') staff = list_or(staff, code);
        if (letter == u'S') rooms = list_or(rooms, code);
    } else {
        // Otherwise the columns are days, numbered from 1.
        r[col_day] = static_cast<int16_t>(m.pressed_column + 1);
        if (panel.view_kind == view_class) classes = list_or(classes, make_entity_code(panel.class_));
        if (panel.view_kind == view_staff) staff = list_or(staff, make_entity_code(panel.staff));
        if (panel.view_kind == view_room) rooms = list_or(rooms, make_entity_code(panel.room));
    }
    t.lesson_classes[row] = classes;
    t.lesson_staff[row] = staff;
    t.lesson_rooms[row] = rooms;
    // lesson_count is not raised here; finish_drawn_lesson raises it only when the check passes.
    m.drawn_lesson = static_cast<int16_t>(row);
    call_hook(s.main_window.set_subject_filter, t.subject_designations[r[col_subject]]);
    return true;
}

// The drawn lesson at its marked start and length: kept when the check lets it stand.
void finish_drawn_lesson(Session& s, const DayColumnMarking& m, int start, int slot_count) {
    Timetable& t = s.timetable;
    LessonRow& r = t.lesson_table[m.drawn_lesson];
    r[col_length] = static_cast<int16_t>(5 * slot_count);
    r[col_start] = static_cast<int16_t>(start);
    // The id is last_lesson_id + 1 without consuming it; next_lesson_id is called only on success.
    r[col_lesson_id] = static_cast<int16_t>(s.settings.last_lesson_id + 1);
    // CheckRecalls is built before the check and updated after it, so it can tell which lessons
    // the check recalled.
    CheckRecalls recalls(t);
    check_placed_lesson(s, m.drawn_lesson);
    recalls.checked(t);
    if (s.status_word == 0) {
        // Counting the row is what keeps the lesson.
        t.lesson_count = m.drawn_lesson;
        next_lesson_id(s);
        s.modified = true;
    }
    // The lessons that the check recalled can still be put back.
    recalls.keep_only_recalls(s);
    call_hook(s.main_window.display);
    rebuild_overview_list(s);
}

// The class, staff member or room that the pressed column or its timetable shows.
MarkedRange range_of_column(const Session& s, const DayColumnMarking& m, int start, int slot_count) {
    const ViewSelection& panel = panel_of(s, m.lower_grid);
    // The day defaults to the pressed column numbered from 1; a cross view replaces it with the
    // panel's day.
    MarkedRange range{.day = static_cast<int16_t>(m.pressed_column + 1),
                      .start = static_cast<int16_t>(start),
                      .slot_count = static_cast<int16_t>(slot_count)};
    switch (panel.view_kind) {
    case view_class: range.class_index = panel.class_; break;
    case view_staff: range.staff_index = panel.staff; break;
    case view_room: range.room_index = panel.room; break;
    case view_cross: {
        range.day = panel.day;
        const auto index = static_cast<int16_t>(entity_code_index(m.header_tag));
        // Here the kind letter is the tag's last character, and the index is taken from the whole
        // tag.
        const QChar kind = m.header_tag.isEmpty() ? QChar() : m.header_tag.back();
        if (kind == u'K') range.class_index = index;
        if (kind == u'P') range.staff_index = index;
        if (kind == u'S') range.room_index = index;
        break;
    }
    default: break;
    }
    return range;
}

}  // namespace

QString time_span_text(int from, int to, int minutes) {
    return format_time_of_day(from) + QStringLiteral(" - ") + format_time_of_day(to) + QStringLiteral("  (") +
           QString::number(minutes) + QStringLiteral(" min)");
}

QString hover_free_gap(Session& session, DayColumnMarking& marking, std::span<const LabelSpan> labels, double y,
                       double column_height) {
    // Hovering clears the described lesson.
    session.view.described_lesson = 0;
    int top = 0;
    int bottom = nearest_int(column_height);
    for (const LabelSpan& label : labels) {
        // When y lies inside a label there is no gap, and the stored gap is cleared.
        if (label.top < y && y < label.bottom) {
            marking.free_gap_top = 0;
            marking.free_gap_bottom = 0;
            return {};
        }
        // Keeps the lowest label bottom above y and the highest label top below y. Otherwise the
        // column's top and foot bound the gap.
        if (label.bottom < y && label.bottom > top) top = nearest_int(label.bottom);
        if (label.top > y && label.top < bottom) bottom = nearest_int(label.top);
    }
    marking.free_gap_top = static_cast<int16_t>(top);
    marking.free_gap_bottom = static_cast<int16_t>(bottom);
    const double slot = session.view.slot_height;
    // A non-positive slot height gives no text, though the gap is still stored.
    if (slot <= 0) return {};
    const int day_start = session.settings.day_start;
    // With slot height 5, top 100, bottom 250 and day_start 96, the text runs from slot 116 to 146
    // and shows 150 minutes.
    return time_span_text(day_start + nearest_int(top / slot), day_start + nearest_int(bottom / slot),
                          5 * nearest_int((bottom - top) / slot));
}

DayColumnPressResult press_day_column(Session& session, DayColumnMarking& marking, const DayColumnPress& press) {
    const ViewSelection& panel = panel_of(session, press.lower_grid);
    // The press is ignored for a zero height, for the upper grid in week cross layout, or for the
    // lower grid showing a student.
    if (press.column_height <= 0 || (!press.lower_grid && session.view.week_cross_layout == 1) ||
        (press.lower_grid && panel.view_kind == view_student))
        return {.ignored = true, .text = {}, .pickup_display = false};
    int16_t& mode = session.view.day_column_mouse_mode;
    // Mode 1 marks a plain range until the template decides otherwise.
    mode = 1;
    marking.lower_grid = press.lower_grid;
    marking.pressed_column = static_cast<int16_t>(press.column);
    marking.column_height = press.column_height;
    marking.header_tag = press.header_tag;
    marking.press_y = static_cast<float>(press.y);
    marking.marker_visible = false;
    marking.marker_height = 0;
    const int day_start = session.settings.day_start;
    DayColumnPressResult result{
        .text = format_time_of_day(day_start + nearest_int(slots_of_day(session) * press.y / press.column_height))};
    // Any unselected class, staff member or room in the panel leads to a redisplay.
    if (panel.class_ == 0 || panel.staff == 0 || panel.room == 0) call_hook(session.main_window.display);
    // Without a template subject the press only marks a range.
    if (session.marking.marking_template[col_subject] < 1) return result;

    if (refuses_working_time(session, panel, press.header_tag)) {
        mode = 0;
        session.dialogs.message(QStringLiteral("Du har i Skapa/redigera valt arbetstid 'För markering'.\r\n"
                                               "Arbetstid kan bara läggas ut i personalschema."),
                                QStringLiteral("Lägg ut arbetstid"), MessageIcon::Exclamation);
        return result;
    }
    // A full table ends the press without drawing anything.
    if (!write_drawn_lesson(session, marking, panel)) {
        mode = 0;
        return result;
    }
    mode = 2;
    // A left press lets the display pick up the drawn lesson. A right press marks the free gap
    // from the last hover, when that gap is at least one pixel high.
    if (!press.right_button) {
        result.pickup_display = true;
    } else if (marking.free_gap_bottom - marking.free_gap_top >= 1) {
        marking.marker_visible = true;
        marking.marker_top = marking.free_gap_top;
        marking.marker_height = marking.free_gap_bottom - marking.free_gap_top;
    }
    return result;
}

QString extend_marking(const Session& session, DayColumnMarking& marking, double y) {
    const double height = marking.column_height;
    if (height <= 0) return {};
    // The marker runs from the press to y, clamped to the column.
    const double top = std::max(0.0, std::min<double>(marking.press_y, y));
    const double bottom = std::min(height, std::max<double>(marking.press_y, y));
    marking.marker_visible = true;
    marking.marker_top = top;
    marking.marker_height = bottom - top;
    const MarkerSlots covered = marker_slots(session, marking);
    return time_span_text(covered.start, covered.start + covered.count, 5 * covered.count);
}

void release_day_column(Session& session, DayColumnMarking& marking,
                        const std::function<void(const MarkedRange&)>& show_menu) {
    int16_t& mode = session.view.day_column_mouse_mode;
    if (mode == 0) return;
    const bool marked = marking.marker_visible && marking.column_height > 0;
    // A hidden marker counts as zero slots.
    const auto [start, slot_count] = marked ? marker_slots(session, marking) : MarkerSlots{0, 0};
    // Fewer than two slots end the marking without effect; a template lesson written at the press
    // stays uncounted.
    if (slot_count < 2) {
        marking.marker_visible = false;
        mode = 0;
        return;
    }
    if (mode == 2) {
        finish_drawn_lesson(session, marking, start, slot_count);
    } else {
        marking.range = range_of_column(session, marking, start, slot_count);
        // show_menu may be empty, and then only the range is stored.
        if (show_menu) show_menu(marking.range);
    }
    mode = 0;
}
