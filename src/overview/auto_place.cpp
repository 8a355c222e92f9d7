/*
 * Places up to twenty chosen lessons automatically, all or none. take_chosen saves and clears
 * their places first, so that every later check sees them unplaced. search then fixes, pass after
 * pass, each lesson left with a single possible day, and hands the rest to the combination search.
 * commit writes the found places and their undo entries, while a failure puts the saved places
 * back. The request's list is rewritten in the order the run leaves the lessons in, however it
 * ends, unless no lesson was valid.
 */
#include "overview/auto_place.h"

#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/text_rules.h"
#include "overview/auto_place_candidates.h"
#include "overview/auto_place_combinations.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <algorithm>
#include <exception>

namespace {

const QString message_title = QStringLiteral("Automatisk utläggning");
constexpr int most_chosen_lessons = 20;

// The chosen lessons with their places before the run; they are unplaced while it searches.
std::vector<ChosenLesson> take_chosen(Timetable& t, const AutoPlaceRequest& request) {
    std::vector<ChosenLesson> chosen;
    // The list ends at its first 0 or after twenty entries; a number outside 1..lesson_count is
    // skipped, so it is neither moved, nor restored, nor written back to the request.
    for (int i = 1; i <= most_chosen_lessons && request.autoplace_lessons[i] != 0; ++i) {
        const int lesson = request.autoplace_lessons[i];
        if (lesson < 1 || lesson > t.lesson_count) continue;
        LessonRow& row = t.lesson_table[lesson];
        ChosenLesson c;
        c.lesson = lesson;
        c.saved_day = row[col_day];
        c.saved_start = row[col_start];
        chosen.push_back(c);
        row[col_day] = 0;
        row[col_start] = 0;
    }
    return chosen;
}

void place(Timetable& t, int lesson, int day, int start) {
    t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
    t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
}

// The candidate searches, each pass ending when a lesson with one candidate
// is fixed there, then the combination search over the lessons left. The
// fixed lessons move to the end of the list, the last fixed first.
std::optional<std::vector<LessonPlace>> search(Session& session, const AutoPlaceRequest& request,
                                               std::vector<ChosenLesson>& chosen, const QString& subjects_text,
                                               const QString& classes_text, const QString& staff_text,
                                               int32_t& checks) {
    Timetable& t = session.timetable;
    const auto& a = session.settings.auto_conditions;
    // The longest class gap in five-minute slots: 30 minutes gives 6.
    const int gap_limit = to_int(a[auto_longest_class_gap] / 5.0);
    AutoPlaceTables tables;
    tables.in_subject_set = subject_set_of(session, subjects_text);
    CollisionIndex& index = collision_index(session);
    // Only an index that no one holds as the run begins counts as in step.
    tables.index_days_in_step = !index.held();
    placement_occupancy(session, index);
    // With one lesson chosen only that lesson moves until the search ends.
    std::optional<CollisionIndex::Hold> hold;
    // Kept in an optional whose life ends when search returns or throws, so the hold covers the
    // combination search too.
    if (chosen.size() == 1) hold.emplace(index);
    fill_tables(session, index, tables, chosen, classes_text, staff_text, checks);
    set_first_starts(session, index, tables.index_days_in_step, chosen);

    int searched = static_cast<int>(chosen.size());
    bool fixed_before = false;
    // A pass stops at its first fix, and the next pass starts again from the head. Each fixed
    // lesson marks its day in the tables and so can narrow the others' candidates. The loop ends
    // after a pass that fixes nothing, or when no lesson is left.
    for (bool fixed = true; fixed && searched > 0;) {
        fixed = false;
        for (int i = 0; i < searched && !fixed; ++i) {
            ChosenLesson& c = chosen[i];
            const int count = search_candidates(session, tables, c, gap_limit, checks);
            if (count == 0) {
                // A lesson without candidates after an earlier fix is left to the general message
                // of auto_place_lessons, as the fixes may have caused it.
                if (!fixed_before)
                    session.dialogs.message(QStringLiteral("För ") +
                                                t.subject_designations[t.lesson_table[c.lesson][col_subject]] +
                                                sign_form(c.lesson) +
                                                QStringLiteral(" finns med satta villkor ingen möjlig position."),
                                            message_title, MessageIcon::Exclamation);
                return std::nullopt;
            }
            if (count > 1) {
                // search_candidates leaves the lesson on the last day and start it tried, so it is
                // unplaced again.
                place(t, c.lesson, 0, 0);
                continue;
            }
            // With one candidate, this is the single day whose candidate_start is not 0.
            const int day = static_cast<int>(
                std::find_if(c.candidate_start.begin() + 1, c.candidate_start.end(), [](int s) { return s != 0; }) -
                c.candidate_start.begin());
            place(t, c.lesson, day, c.candidate_start[day]);
            tables.existing_days |= static_cast<DayMask>(1u << day);
            tables.subject_days[t.lesson_table[c.lesson][col_subject]] |= static_cast<DayMask>(1u << day);
            // With [A, B, C, D] and B fixed: [A, C, D, B], searched 3; then A fixed: [C, D, A, B].
            std::rotate(chosen.begin() + i, chosen.begin() + i + 1, chosen.begin() + searched);
            --searched;
            fixed = fixed_before = true;
        }
    }
    // best_combination gets the whole list and works on its first searched lessons, the unfixed
    // ones.
    return best_combination(session, request, tables, chosen, searched);
}

// Places every chosen lesson and records each as placed, in the list's order.
void commit(Session& session, const std::vector<ChosenLesson>& chosen, const std::vector<LessonPlace>& places) {
    Timetable& t = session.timetable;
    // All places are written before any undo entry, each from places[i] as day, then start.
    for (std::size_t i = 0; i < chosen.size(); ++i) place(t, chosen[i].lesson, places[i][0], places[i][1]);
    for (const ChosenLesson& c : chosen) {
        session.current_lesson = 0;
        t.undo_before_length = t.lesson_table[c.lesson][col_length];
        // The undo_before fields carry each lesson's place from before the run, as take_chosen
        // saved it.
        t.undo_before_day = c.saved_day;
        t.undo_before_start = c.saved_start;
        push_undo(session, c.lesson, undo_placed, 0);
        session.status_word = 0;
    }
    // The head of the final list is recorded, not the last lesson pushed.
    t.last_undo_lesson = static_cast<int16_t>(chosen.front().lesson);
    call_hook(session.main_window.display);
    // The search refreshed the index, and since then only the chosen lessons
    // moved: the index takes them alone, and the list trusts it.
    std::vector<int> moved;
    for (const ChosenLesson& c : chosen) moved.push_back(c.lesson);
    CollisionIndex& index = *session.collision_index;
    index.refresh_lessons(t, moved);
    // The flag holds for this rebuild only, however it ends.
    struct InStep {
        Session& session;
        ~InStep() { session.collision_index_in_step = false; }
    } in_step{session};
    session.collision_index_in_step = !index.held();
    rebuild_overview_list(session);
    session.modified = true;
}

}  // namespace

void auto_place_lessons(Session& session, AutoPlaceRequest& request, const QString& subjects_text,
                        const QString& classes_text, const QString& staff_text) {
    int32_t checks = 0;
    auto_place_lessons(session, request, subjects_text, classes_text, staff_text, checks);
}

void auto_place_lessons(Session& session, AutoPlaceRequest& request, const QString& subjects_text,
                        const QString& classes_text, const QString& staff_text, int32_t& checks) {
    Timetable& t = session.timetable;
    std::vector<ChosenLesson> chosen = take_chosen(t, request);
    // With no valid lesson nothing else happens: no busy cursor, no message, and the request stays
    // as it was.
    if (chosen.empty()) return;
    auto& a = session.settings.auto_conditions;
    // A class lunch shorter than one slot is no lunch rule at all.
    if (to_int(a[auto_class_lunch_minutes] / 5.0) == 0) {
        // The settings themselves are changed, so the lunch window stays cleared after the run.
        a[auto_class_lunch_start] = 0;
        a[auto_class_lunch_end] = 0;
    }
    call_hook(session.main_window.set_busy, true);
    std::optional<std::vector<LessonPlace>> best;
    bool failed = false;
    // An exception is caught here so that busy is turned off and the code below puts every lesson
    // back.
    try {
        best = search(session, request, chosen, subjects_text, classes_text, staff_text, checks);
    } catch (const std::exception& error) {
        session.dialogs.message(QStringLiteral("Den automatiska utläggningen avbröts av ett oväntat fel (%1). "
                                               "Inga lektioner har ändrats.")
                                    .arg(QString::fromUtf8(error.what())),
                                QString(), MessageIcon::Exclamation);
        failed = true;
    }
    call_hook(session.main_window.set_busy, false);

    // Rewritten whether or not the run succeeded, in the order the passes left.
    request.autoplace_lessons.fill(0);
    for (std::size_t i = 0; i < chosen.size(); ++i)
        request.autoplace_lessons[i + 1] = static_cast<int16_t>(chosen[i].lesson);
    if (best) {
        commit(session, chosen, *best);
        return;
    }
    if (!failed)
        session.dialogs.message(QStringLiteral("Kan ej finna utläggning med satta villkor."), message_title,
                                MessageIcon::Exclamation);
    for (const ChosenLesson& c : chosen) place(t, c.lesson, c.saved_day, c.saved_start);
    // Reached on a failed search or an exception; status_word -1 marks that nothing was placed.
    session.status_word = -1;
}
