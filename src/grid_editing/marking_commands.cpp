/*
 * Carries out the marking menu's commands on a MarkedRange. marking_menu_state picks the captions
 * and enabled items, create_lesson_in_range makes a shift at once or opens the prefilled lesson
 * dialog, list_lessons_for_range marks fitting lessons in listing_marks for a listing, and
 * lay_block appends a block. The two appending paths share one pattern: take a row from
 * new_lesson_row, raise lesson_count to it so the check sees it, check it, and on a non-zero
 * status_word lower lesson_count to row - 1, which drops the row again. Both then refresh the
 * display and the overview list.
 */
#include "editing/lesson_dialog_openers.h"
#include "editing/new_lesson_rows.h"
#include "grid_editing/collision_listing.h"
#include "grid_editing/marking.h"
#include "model/text_helpers.h"
#include "model/time_of_day.h"
#include "model/week_calendar.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>

namespace {

QString week_text(const Session& s) {
    // Only weekly_mode 1 ties a new shift to the current week; any other mode leaves the weeks
    // empty.
    return s.settings.weekly_mode == 1 ? four_digit_week(s.view.current_week) : QString();
}

// A shift of the current subject for the current staff member, made without the dialog.
void create_shift(Session& s, const MarkedRange& range) {
    const int row = new_lesson_row(s, QStringLiteral("Skapa lektion"));
    // 0 means no row could be had, and nothing is changed.
    if (row == 0) return;
    Timetable& t = s.timetable;
    LessonRow& r = t.lesson_table[row];
    t.lesson_count = static_cast<int16_t>(row);
    r[col_subject] = t.current_subject;
    // The length is kept in minutes: 6 slots give 30.
    r[col_length] = static_cast<int16_t>(5 * range.slot_count);
    r[col_day] = range.day;
    r[col_start] = range.start;
    r[col_lesson_id] = next_lesson_id(s);
    r[col_class_percent] = 100;
    r[col_staff_percent] = 100;
    t.lesson_classes[row] = QStringLiteral("000X");
    t.lesson_staff[row] = make_entity_code(t.current_staff);
    t.lesson_rooms[row] = QStringLiteral("000X");
    t.lesson_weeks[row] = week_text(s);
    // The recalls object is built before the check and told after it, so that it can see what the
    // check recalled.
    CheckRecalls recalls(t);
    check_placed_lesson(s, row);
    recalls.checked(t);
    // A refused shift is dropped by lowering lesson_count, and last_lesson_id is stepped back by
    // one along with it.
    if (s.status_word != 0) {
        t.lesson_count = static_cast<int16_t>(row - 1);
        s.settings.last_lesson_id = static_cast<int16_t>(s.settings.last_lesson_id - 1);
    } else {
        s.modified = true;
        // The lessons that the check recalled can still be put back.
        recalls.keep_only_recalls(s);
    }
    call_hook(s.main_window.display);
    rebuild_overview_list(s);
}

MarkedLessonFields fields_of_range(const Session& s, const MarkedRange& range) {
    const Timetable& t = s.timetable;
    MarkedLessonFields f;
    if (range.class_index > 0) f.classes = t.class_designations[range.class_index];
    if (range.staff_index > 0) f.staff = t.staff_signatures[range.staff_index];
    if (range.room_index > 0) f.rooms = t.room_designations[range.room_index];
    f.length = QString::number(5 * range.slot_count);
    f.day_time = fixed_tables().day_abbreviations[std::clamp<int>(range.day, 0, 7)] + u' ' +
                 format_time_of_day(range.start);
    f.weeks = week_text(s);
    if (t.subject_kinds[t.current_subject] == -1) f.classes = f.rooms = QStringLiteral("-");
    return f;
}

// The first start in the range where the lesson may stand; the lesson's day and start are put back.
bool fits_in_range(Session& s, int lesson, const MarkedRange& range) {
    LessonRow& r = s.timetable.lesson_table[lesson];
    const int16_t day = r[col_day], start = r[col_start];
    r[col_day] = range.day;
    PlacementChecker checker(s, lesson);
    bool fits = false;
    for (int at = range.start; !fits && at <= range.start + range.slot_count - r[col_length] / 5.0; ++at) {
        s.timetable.lesson_table[lesson][col_start] = static_cast<int16_t>(at);
        fits = checker.check(0).status_word == 0;
    }
    s.timetable.lesson_table[lesson][col_day] = day;
    s.timetable.lesson_table[lesson][col_start] = start;
    return fits;
}

}  // namespace

// Any non-zero staff_only_mode switches the captions to shifts. Listing needs at least one lesson,
// and the all-weeks block needs weekly_mode 1.
MarkingMenuState marking_menu_state(const Session& session) {
    const bool shifts = session.settings.staff_only_mode != 0;
    return {.create_caption = shifts ? QStringLiteral("Skapa pass här") : QStringLiteral("Skapa lektion här"),
            .list_unplaced_caption = shifts ? QStringLiteral("Lista pass som kan läggas ut här")
                                            : QStringLiteral("Lista lektioner som kan läggas ut här"),
            .list_placed_caption = shifts ? QStringLiteral("Lista pass som kan flyttas hit")
                                          : QStringLiteral("Lista lektioner som kan flyttas hit"),
            .listing_enabled = session.timetable.lesson_count != 0,
            .all_weeks_enabled = session.settings.weekly_mode == 1};
}

void create_lesson_in_range(Session& session, const MarkedRange& range) {
    const Timetable& t = session.timetable;
    // A shift is made directly only in mode 9 with both a current staff member and a current
    // subject chosen; otherwise the dialog opens.
    if (session.settings.staff_only_mode == 9 && t.current_staff > 0 && t.current_subject > 0) {
        create_shift(session, range);
        return;
    }
    // The student shown is saved here and restored after the dialog.
    const int16_t student = session.view.current_student;
    open_lesson_dialog_on_marking(session, fields_of_range(session, range));
    session.view.current_student = student;
}

void list_lessons_for_range(Session& session, const MarkedRange& range, bool placed) {
    Timetable& t = session.timetable;
    // Old marks are cleared first, so only this run's hits are listed.
    std::fill(t.listing_marks.begin(), t.listing_marks.end(), 0);
    call_hook(session.main_window.set_busy, true);
    const TrackedColumn<QString>* lists = nullptr;
    int index = 0;
    // The first non-zero index, in class, staff, room order, picks the code list. With none, lists
    // stays null, the loop does not run, and an empty listing is still requested.
    if (range.class_index >= 1) lists = &t.lesson_classes, index = range.class_index;
    else if (range.staff_index >= 1) lists = &t.lesson_staff, index = range.staff_index;
    else if (range.room_index >= 1) lists = &t.lesson_rooms, index = range.room_index;
    const QString code = make_entity_code(index);
    for (int i = 1; lists && i <= t.lesson_count; ++i) {
        const LessonRow& r = t.lesson_table[i];
        // Skips lessons longer than the range. In placed mode it skips unplaced ones (day <= 0);
        // otherwise it skips any lesson with a day.
        if (r[col_length] / 5.0 > range.slot_count || (placed ? r[col_day] <= 0 : r[col_day] != 0)) continue;
        // The code test comes first, so the costlier placement trial runs only for lessons of the
        // marked entity.
        if (contains_code_item((*lists)[i], code) == 1 && fits_in_range(session, i, range)) t.listing_marks[i] = 1;
    }
    call_hook(session.main_window.set_busy, false);
    request_listing(session, placed ? QStringLiteral("Lektioner som kan flyttas till markeringen")
                                    : QStringLiteral("Lektioner som kan läggas ut inom markeringen"));
}

void lay_block(Session& session, const MarkedRange& range, bool all_weeks) {
    const QString title = QStringLiteral("Skapa spärrmarkering");
    const int row = new_lesson_row(session, title);
    if (row == 0) return;
    Timetable& t = session.timetable;
    t.lesson_count = static_cast<int16_t>(row);
    // The block subject's designation and colour are set again on each block.
    t.subject_designations[block_subject] = QStringLiteral("SPÄRR");
    t.subject_colours[block_subject] = 9868950;
    LessonRow& r = t.lesson_table[row];
    r[col_subject] = block_subject;
    r[col_length] = static_cast<int16_t>(5 * range.slot_count);
    r[col_day] = range.day;
    r[col_start] = range.start;
    for (QString* list : {&t.lesson_classes[row], &t.lesson_staff[row], &t.lesson_rooms[row]})
        *list = QStringLiteral("000X");
    // The week is set only for a single-week block in a non-zero weekly mode. Otherwise the weeks
    // stay as new_lesson_row left them.
    if (!all_weeks && session.settings.weekly_mode != 0)
        t.lesson_weeks[row] = four_digit_week(session.view.current_week);
    check_placement(session, row, 0);
    // Any lesson in the range refuses the block. The row is dropped and the user is told.
    if (session.status_word != 0) {
        session.dialogs.message(QStringLiteral("Det ligger redan lektion(er) inom markeringen."), title,
                                MessageIcon::Exclamation);
        t.lesson_count = static_cast<int16_t>(row - 1);
    } else {
        session.modified = true;
    }
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}
