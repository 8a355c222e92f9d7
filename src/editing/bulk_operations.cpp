/*
 * Carries out the bulk dialog's request on the timetable's lessons, whose rows are numbered from
 * 1. run_bulk_operation sends the five in-place operations through run_direct_operation and the
 * move and copy modes through move_or_copy_lessons; both get their rows from select_bulk_lessons
 * as nonzero selection marks. Move and copy go in phases: read and range-check the shifts, find
 * the reference week and day, plan every lesson's new day and weeks before anything changes, ask,
 * append copies if copying, apply, and check collisions. On the first collision every shifted row
 * is put back, or the copies are dropped, and the lesson id counter is restored.
 */
#include "editing/bulk_operations.h"

#include "editing/new_lesson_rows.h"
#include "model/fixed_tables.h"
#include "model/lessons.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/week_calendar.h"
#include "model/week_spec.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <QHash>
#include <cstdlib>

namespace {

const QString move_title = QStringLiteral("Flytta");

// A count or week in a prompt: its digits with a blank before.
QString prompt_number(int value) { return u' ' + number_text(value); }

// Marks the session as changed, redraws the main window and rebuilds the overview list;
// run_bulk_operation calls it after any move or copy attempt and after a direct operation that
// went ahead.
void refresh(Session& session) {
    session.modified = true;
    call_hook(session.main_window.display);
    rebuild_overview_list(session);
}

// ---- The five operations that change the selected lessons in place ----

QString direct_question(const Session& session, BulkOperation operation, int count) {
    // The lead starts with a blank from prompt_number, e.g. count 12 gives " 12 " followed by the
    // items word.
    const QString lead = prompt_number(count) + u' ' + session.items_word;
    const QString go_on = QStringLiteral("\r\nVill du fortsätta?");
    // Only the five direct operations reach this switch, so the default is the staff recall; the
    // title switch below does the same.
    switch (operation) {
    case BulkOperation::delete_permanently: return lead + QStringLiteral(" har valts att tas bort permanent.") + go_on;
    case BulkOperation::remove_students:
        return QStringLiteral(
            "Vill du ta bort alla tillägg eller borttagningar av elever (i elevlistan) från valda "
            "lektioner?");
    case BulkOperation::recall_placements: return lead + QStringLiteral(" har valts för återkallning.") + go_on;
    case BulkOperation::recall_rooms:
        return lead + QStringLiteral(" har valts för återkallning av salstilldelning.") + go_on;
    default: return lead + QStringLiteral(" har valts för återkallning av personal.") + go_on;
    }
}

QString direct_title(const Session& session, BulkOperation operation) {
    switch (operation) {
    case BulkOperation::delete_permanently: return QStringLiteral("Ta bort ") + session.items_word;
    case BulkOperation::remove_students: return QStringLiteral("Ta bort elever");
    case BulkOperation::recall_placements: return QStringLiteral("Återkalla utläggningar");
    case BulkOperation::recall_rooms: return QStringLiteral("Återkalla salstilldelningar");
    default: return QStringLiteral("Återkalla personal");
    }
}

// Deleted rows at the end of the table shorten it; one below a kept row stays empty.
void delete_marked(Session& session, const BulkSelection& selection) {
    // Walking down from the last row, trailing stays true until the first unmarked row. E.g. with
    // 10 rows and rows 10, 9 and 5 marked: rows 10 and 9 are cleared and the count drops to 8,
    // while row 5 is cleared but keeps its place.
    Timetable& t = session.timetable;
    bool trailing = true;
    for (int row = t.lesson_count; row >= 1; --row) {
        if (selection.selection_marks[row] == 0) {
            trailing = false;
            continue;
        }
        clear_lesson(t, row);
        // The current lesson may be one of the cleared rows, so it is reset.
        session.current_lesson = 0;
        if (trailing) --t.lesson_count;
    }
    // Runs after the loop so that every cleared row is already empty when undo entries are
    // dropped.
    drop_undo_entries_of_empty_rows(session);
}

// Reached for the non-deleting direct operations; the default branch is the staff recall. The
// rooms and staff recalls overwrite the text with the same fixed value, and recalling placements
// zeroes both day and start.
void change_marked(Session& session, BulkOperation operation, const BulkSelection& selection) {
    Timetable& t = session.timetable;
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (selection.selection_marks[row] == 0) continue;
        switch (operation) {
        case BulkOperation::remove_students:
            t.lesson_added_students[row].clear();
            t.lesson_removed_students[row].clear();
            break;
        case BulkOperation::recall_placements:
            t.lesson_table[row][col_day] = 0;
            t.lesson_table[row][col_start] = 0;
            break;
        case BulkOperation::recall_rooms: t.lesson_rooms[row] = QStringLiteral("000X"); break;
        default: t.lesson_staff[row] = QStringLiteral("000X"); break;
        }
    }
}

// False when the user declined or the selection failed: nothing to refresh.
bool run_direct_operation(Session& session, const BulkRequest& request, int16_t& selected_count) {
    // select_bulk_lessons also writes the number of selected lessons into selected_count for the
    // dialog; no value means it failed and nothing is refreshed.
    const std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
    if (!selection) return false;
    if (selection->count == 0) {
        // No question follows, so the partial removals stand as the summary said.
        apply_partial_removals(session, *selection);
        return true;
    }
    if (!agrees(session, direct_question(session, request.operation, selection->count),
                direct_title(session, request.operation)))
        return false;
    // Partial removals are applied only once the user agrees, and before the rows are deleted or
    // changed.
    apply_partial_removals(session, *selection);
    if (request.deleting())
        delete_marked(session, *selection);
    else
        change_marked(session, request.operation, *selection);
    return true;
}

// ---- Move and copy ----

struct Shifts {
    // Only the fields of the chosen mode are set; the others stay 0, which move_or_copy_lessons
    // takes as nothing to do when all four are 0.
    int day_shift = 0;
    int week_shift = 0;
    int start_week = 0;
    int start_day = 0;
};

// A field read as a whole number, wide enough that no 16-bit limit wraps it.
int field_number(const QString& text) { return to_int(numeric_value(text)); }

bool is_copy(BulkOperation operation) {
    return operation == BulkOperation::copy_by_days || operation == BulkOperation::copy_by_weeks;
}

// The shifts of the chosen mode; none after a message or outside the move modes.
std::optional<Shifts> read_shifts(Session& session, const BulkRequest& request) {
    Shifts shifts;
    // A day shift may be at most one week either way, e.g. with 5 days per week from -5 to 5, so
    // plan_shifts needs to wrap a day across at most one week boundary.
    const int days = session.settings.days_per_week;
    switch (request.operation) {
    case BulkOperation::move_by_days:
    case BulkOperation::copy_by_days:
        shifts.day_shift = field_number(request.day_shift);
        if (std::abs(shifts.day_shift) <= days) return shifts;
        warn(session, QStringLiteral("Välj 'Sätt ny startdag' för flytt mer än en vecka men ej hela veckor."),
             move_title);
        return std::nullopt;
    case BulkOperation::move_by_weeks:
    case BulkOperation::copy_by_weeks:
        shifts.week_shift = field_number(request.week_shift);
        // A zero shift passes here and returns a Shifts of zeros, which the caller ends silently.
        if (std::abs(shifts.week_shift) <= 52) return shifts;
        warn(session, QStringLiteral("Flytt kan göras högst ett år."), move_title);
        return std::nullopt;
    case BulkOperation::new_start_day: {
        shifts.start_week = field_number(request.start_week);
        // find_calendar_row gives 0 for a week that is not in the calendar.
        if (find_calendar_row(session.settings, shifts.start_week) == 0) {
            warn(session, QStringLiteral("Ange giltig startvecka."), move_title);
            return std::nullopt;
        }
        // The day is matched by the first three characters of its normalized text; indexOf gives
        // -1 when it is not in day_list, so start_day becomes 0 and the warning follows.
        shifts.start_day =
            static_cast<int>(request.day_list.indexOf(normalize_designation(request.start_day).left(3))) + 1;
        if (shifts.start_day > 0) return shifts;
        warn(session, QStringLiteral("Ange giltig startdag."), move_title);
        return std::nullopt;
    }
    default: return std::nullopt;
    }
}

struct Reference {
    // Starting values that any smaller week or day found replaces; if no selected lesson has a
    // positive first week, the week stays 5000.
    int week = 5000;
    int day = 7;
};

// The earliest first week of the selected lessons, and their earliest day in it.
Reference find_reference(const Session& session, const BulkSelection& selection) {
    const Timetable& t = session.timetable;
    Reference reference;
    QHash<QString, int> first_weeks;
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (selection.selection_marks[row] == 0) continue;
        // Many lessons share a week text, so each text is expanded once; week_list is read from
        // index 1, and a text naming no week caches 0, which is then skipped.
        auto found = first_weeks.constFind(t.lesson_weeks[row]);
        if (found == first_weeks.cend()) {
            const WeekList list = expand_week_spec(session.settings, t.lesson_weeks[row]);
            found = first_weeks.insert(t.lesson_weeks[row], list.count() > 0 ? list.week_list[1] : 0);
        }
        if (*found > 0 && *found < reference.week) reference.week = *found;
    }
    // Only selected lessons that occur in the reference week compete for the earliest day, so the
    // reference day is the day of that week's earliest occurrence.
    for (int row = 1; row <= t.lesson_count; ++row) {
        const int day = t.lesson_table[row][col_day];
        if (selection.selection_marks[row] != 0 && day < reference.day &&
            is_lesson_in_week(session.settings, t, reference.week, row))
            reference.day = day;
    }
    return reference;
}

// Where one lesson goes: its new day, and its new week text when its weeks move.
struct ShiftedLesson {
    int day = 0;
    int week_shift = 0;
    QString weeks;
};

// The week text moved by a number of calendar rows; none when a week leaves
// the calendar. A text that names no week of the calendar stays as it is,
// since an empty one would mean every week.
std::optional<QString> shifted_week_text(const Settings& settings, const QString& weeks, int week_shift) {
    // Each week is turned into its calendar row, moved by week_shift rows and read back as a week
    // code. E.g. weeks on rows 20 and 21 with a shift of 2 become the weeks of rows 22 and 23. It
    // fails if a week is not in the calendar or the moved row gives no valid week.
    const WeekList list = expand_week_spec(settings, weeks);
    if (list.count() == 0) return weeks;
    QString text;
    for (int k = 1; k <= list.count(); ++k) {
        const int row = find_calendar_row(settings, list.week_list[k]);
        const int week = row == 0 ? 0 : get_row_week_code(row + week_shift);
        if (week == 0 || find_calendar_row(settings, week) == 0) return std::nullopt;
        text += four_digit_week(week) + u' ';
    }
    return compress_week_list(settings, text);
}

// The new day and weeks of every selected lesson, by row. False, after a
// message, when a lesson would leave the days of the week or the calendar.
bool plan_shifts(Session& session, const BulkSelection& selection, const Shifts& shifts,
                 std::vector<ShiftedLesson>& plan) {
    const Timetable& t = session.timetable;
    const int days = session.settings.days_per_week;
    // After one wrap, a lesson's week shift differs from the requested one by -1, 0 or +1, which
    // gives indexes 0 to 2; each offset keeps its own cache because the same week text moves
    // differently under each.
    QHash<QString, std::optional<QString>> moved[3];
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (selection.selection_marks[row] == 0) continue;
        ShiftedLesson& lesson = plan[row];
        lesson.week_shift = shifts.week_shift;
        // E.g. with 5 days, day 4 shifted by +3 becomes 7, so it wraps to day 2 of the next week;
        // day 2 shifted by -3 becomes day 4 of the week before.
        lesson.day = t.lesson_table[row][col_day] + shifts.day_shift;
        if (lesson.day > days) {
            lesson.day -= days;
            ++lesson.week_shift;
        } else if (lesson.day < 1) {
            lesson.day += days;
            --lesson.week_shift;
        }
        // A shift from a new start day is not limited to one week, so a day can still be outside
        // the week after one wrap.
        if (lesson.day < 1 || lesson.day > days) {
            warn(session, QStringLiteral("Angiven flytt leder till dagar utanför veckan och har inte utförts."),
                 move_title);
            return false;
        }
        // With no week shift the lesson keeps its week text and weeks stays empty; shift_selected
        // then leaves that lesson's weeks alone.
        if (lesson.week_shift == 0) continue;
        auto& known = moved[lesson.week_shift - shifts.week_shift + 1];
        auto found = known.constFind(t.lesson_weeks[row]);
        if (found == known.cend())
            found = known.insert(t.lesson_weeks[row],
                                 shifted_week_text(session.settings, t.lesson_weeks[row], lesson.week_shift));
        if (!*found) {
            warn(session,
                 QStringLiteral("Angiven flytt leder till veckor utanför veckokalendern och har inte utförts."),
                 move_title);
            return false;
        }
        lesson.weeks = **found;
    }
    // The timetable is only read here, so a false result leaves every lesson as it was.
    return true;
}

QString move_question(const Session& session, const BulkRequest& request, int count, const Reference& reference) {
    QString text = prompt_number(count) + u' ' + session.items_word + QStringLiteral(" har valts för flytt");
    if (is_copy(request.operation)) text += QStringLiteral(" (kopior flyttas)");
    return text + QStringLiteral(".\r\nNuvarande startdag är ") +
           fixed_tables().day_abbreviations[reference.day].toLower() + QStringLiteral(" vecka") +
           prompt_number(reference.week) + QStringLiteral(".\r\nVill du fortsätta?");
}

// Appends a copy of every selected lesson, and selects the copies instead.
// False when the table would pass 4,000 lessons: no copy is kept.
bool copy_selected(Session& session, BulkSelection& selection, std::vector<ShiftedLesson>& plan) {
    Timetable& t = session.timetable;
    const int saved_count = t.lesson_count;
    // Copies are appended after the last row in the order of their originals, each taking the next
    // row.
    int row = saved_count;
    for (int i = 1; i <= saved_count; ++i) {
        if (selection.selection_marks[i] == 0) continue;
        if (++row > max_lessons) {
            // The count has not been raised yet, so clearing the copies made so far restores the
            // table; the caller gives back the lesson ids they took.
            for (int copy = saved_count + 1; copy < row; ++copy) clear_lesson(t, copy);
            warn(session, QStringLiteral("Programmet är dimensionerat för högst 4000 lektioner."),
                 QStringLiteral("Kopiera lektioner"));
            return false;
        }
        // The mark moves from the original to its copy, and so does the plan, so later steps shift
        // only the copies and the originals stay in place.
        selection.selection_marks[i] = 0;
        selection.selection_marks[row] = 1;
        plan[row] = plan[i];
        copy_lesson_columns(t, i, row);
        // Each copy gets a fresh lesson id rather than its original's.
        t.lesson_table[row][col_lesson_id] = next_lesson_id(session);
        // Each entry is a pointer to a text column of LessonStore, so the same assignment copies
        // all seven per-row texts.
        for (auto texts : {&LessonStore::lesson_classes, &LessonStore::lesson_staff, &LessonStore::lesson_rooms,
                           &LessonStore::lesson_notes, &LessonStore::lesson_weeks, &LessonStore::lesson_added_students,
                           &LessonStore::lesson_removed_students})
            (t.*texts)[row] = (t.*texts)[i];
    }
    t.lesson_count = static_cast<int16_t>(row);
    return true;
}

// The old day and weeks of each shifted row; day 0 for a row not shifted.
struct OldPlaces {
    // Day 0 marks a row that was not shifted; check_shifted and roll_back skip rows whose recorded
    // day is not positive.
    std::vector<int16_t> days = std::vector<int16_t>(max_lessons + 1, 0);
    std::vector<QString> weeks = std::vector<QString>(max_lessons + 1);
};

void shift_selected(Session& session, const BulkSelection& selection, const std::vector<ShiftedLesson>& plan,
                    OldPlaces& old) {
    Timetable& t = session.timetable;
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (selection.selection_marks[row] == 0) continue;
        // The old day and weeks are recorded before being overwritten, so roll_back can restore
        // them.
        old.days[row] = t.lesson_table[row][col_day];
        old.weeks[row] = t.lesson_weeks[row];
        t.lesson_table[row][col_day] = static_cast<int16_t>(plan[row].day);
        if (plan[row].week_shift != 0) t.lesson_weeks[row] = plan[row].weeks;
    }
}

// Checks every shifted lesson where it now stands, up to the first
// collision; returns how many were checked.
int check_shifted(Session& session, const OldPlaces& old) {
    // Reset first so that a value left from earlier does not count as a collision; check_placement
    // sets it above 0 when the lesson collides.
    session.status_word = 0;
    int checks = 0;
    for (int row = 1; row <= session.timetable.lesson_count; ++row) {
        if (old.days[row] <= 0) continue;
        // The colliding lesson is counted too, since checks is raised before the check.
        ++checks;
        check_placement(session, row, placement_ask);
        if (session.status_word > 0) {
            warn(session, QStringLiteral("Angiven flytt leder till kollisioner och har upphävts."), move_title);
            break;
        }
    }
    return checks;
}

void roll_back(Session& session, bool copy, int saved_count, const OldPlaces& old) {
    Timetable& t = session.timetable;
    // Copies were the only rows shifted, so clearing them and restoring the count undoes the whole
    // copy; the originals were never moved.
    if (copy) {
        for (int row = saved_count + 1; row <= t.lesson_count; ++row) clear_lesson(t, row);
        t.lesson_count = static_cast<int16_t>(saved_count);
        return;
    }
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (old.days[row] <= 0) continue;
        t.lesson_table[row][col_day] = old.days[row];
        t.lesson_weeks[row] = old.weeks[row];
    }
}

}  // namespace

int move_or_copy_lessons(Session& session, const BulkRequest& request, int16_t& selected_count) {
    std::optional<Shifts> shifts = read_shifts(session, request);
    if (!shifts ||
        (shifts->day_shift == 0 && shifts->week_shift == 0 && shifts->start_week == 0 && shifts->start_day == 0))
        return 0;
    std::optional<BulkSelection> selection = select_bulk_lessons(session, request, selected_count);
    if (!selection || selection->count == 0) return 0;

    const Reference reference = find_reference(session, *selection);
    if (request.operation == BulkOperation::new_start_day) {
        // A new start day becomes a row and day difference from the reference. E.g. reference week
        // on row 20, start week on row 22, reference day 3 and start day 1 give a week shift of 2
        // and a day shift of -2, so a lesson on day 4 moves to day 2 two calendar rows later.
        shifts->week_shift = find_calendar_row(session.settings, shifts->start_week) -
                             find_calendar_row(session.settings, reference.week);
        shifts->day_shift = shifts->start_day - reference.day;
    }
    std::vector<ShiftedLesson> plan(max_lessons + 1);
    // Every check that can refuse the move runs before the question, so a refusal never follows
    // the user's yes.
    if (!plan_shifts(session, *selection, *shifts, plan)) return 0;
    if (!agrees(session, move_question(session, request, selection->count, reference), move_title)) return 0;

    const bool copy = is_copy(request.operation);
    // Taken before any copy is appended; roll_back uses it to cut the copies off again.
    const int saved_count = session.timetable.lesson_count;
    // Copies that are not kept give their lesson ids back.
    const int16_t saved_id = session.settings.last_lesson_id;
    if (copy && !copy_selected(session, *selection, plan)) {
        session.settings.last_lesson_id = saved_id;
        return 0;
    }
    OldPlaces old;
    shift_selected(session, *selection, plan, old);
    const int checks = check_shifted(session, old);
    // status_word is still the value check_shifted left, so it is nonzero only after a collision;
    // the number of checks is returned even when the move was undone.
    if (session.status_word != 0) {
        roll_back(session, copy, saved_count, old);
        session.settings.last_lesson_id = saved_id;
    }
    return checks;
}

void run_bulk_operation(Session& session, const BulkRequest& request, int16_t& selected_count) {
    const bool criteria = !request.subjects.isEmpty() || !request.staff.isEmpty() || !request.classes.isEmpty() ||
                          !request.rooms.isEmpty();
    // The question is asked only when "all lessons" is ticked and a criterion field also holds
    // text; any answer but Yes ends here without a refresh.
    if (request.all_lessons && criteria &&
        session.dialogs.question(QStringLiteral("Du har kryssat Alla ") + session.items_word +
                                     QStringLiteral(", men även en eller flera urvalsrutor har innehåll. Operationen "
                                                    "kommer att utföras på alla ") +
                                     session.items_word + QStringLiteral(". Vill du fortsätta?"),
                                 QStringLiteral("Flytta/kopiera/återkalla/ta bort"), QuestionButtons::YesNo,
                                 MessageIcon::Exclamation) != Answer::Yes)
        return;
    switch (request.operation) {
    case BulkOperation::delete_permanently:
    case BulkOperation::remove_students:
    case BulkOperation::recall_placements:
    case BulkOperation::recall_rooms:
    case BulkOperation::recall_staff:
        // A declined or failed direct operation returns before the refresh, whereas a move or copy
        // is refreshed whatever its result.
        if (!run_direct_operation(session, request, selected_count)) return;
        break;
    default: move_or_copy_lessons(session, request, selected_count); break;
    }
    refresh(session);
}
