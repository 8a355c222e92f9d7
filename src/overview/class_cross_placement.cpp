/*
 * Runs the automatic placement for a class cross timetable. lay_out_class_cross keeps a fixed
 * order: refusal checks, an overview list rebuild, the unplaced listed lessons, the classes taking
 * part, a shuffle of those classes, then one candidate list per class, and finally
 * search_and_place. The search lets the user interface run, so search_and_place snapshots the
 * candidates first and places the best combination only if the snapshot still holds. The
 * combination must also pass a trial placement check before place_combination writes it with undo
 * records. ClassCrossRunState.running stops a second run from starting while one searches.
 */
#include "overview/class_cross_placement.h"

#include "model/collision_index.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "model/text_rules.h"
#include "model/work_groups.h"
#include "overview/class_cross_search.h"
#include "overview/overview_list.h"
#include "placement_rules/collision_check.h"
#include "placement_rules/undo_store.h"
#include "session/session.h"

#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

const QString cross_placement_title = QStringLiteral("Automatisk utläggning");

// The refusals before a run, in their order; true when one was shown.
bool refused(Session& session, const QString& first_header_tag) {
    const ViewState& view = session.view;
    QString text;
    // The tests run in this order and only the first that fails sets the text, so only one message
    // is ever shown.
    if (view.week_cross_layout == 1)
        text = QStringLiteral("Funktionen är inte tillgänglig för veckotvärschema.");
    else if (view.view_kind != view_cross)
        text = QStringLiteral("Välj ett tvärschema för automatisk utläggning.");
    else if (!first_header_tag.contains(u'K'))
        text = QStringLiteral("Välj ett tvärschema för klasser.");
    else if (view.marked_interval_start == view.marked_interval_end)
        text = QStringLiteral("Ange önskat tidsintervall.");
    if (text.isEmpty()) return false;
    session.dialogs.message(text, cross_placement_title, MessageIcon::Exclamation);
    return true;
}

bool in_cross_timetable(const Session& session, const QString& designation, const QString& shown_classes) {
    const Settings& settings = session.settings;
    // The saved lists decide only when the option does not restrict to the shown timetable and at
    // least one list exists; the loop also stops at max_cross_timetables even if the count is
    // larger.
    if (settings.alt_options[alt_only_shown_timetable] != 1 && settings.cross_timetable_count >= 1) {
        for (int i = 1; i <= settings.cross_timetable_count && i <= max_cross_timetables; ++i)
            if (contains_word(normalize_designation(settings.cross_timetables[i]), designation)) return true;
        return false;
    }
    return contains_word(shown_classes, designation);
}

// A lesson of the class on the day blocks the interval unless it overlaps
// it only at an edge by less than 3 slots.
bool blocks_interval(const Timetable& t, int lesson, double from, double to) {
    const double start = t.lesson_table[lesson][col_start];
    // The length column counts five to a unit of start. Example: start 10, length 25 gives end 15;
    // for the interval 14..20, start < from and end - from = 1, so it is an edge overlap and does
    // not block.
    const double end = start + t.lesson_table[lesson][col_length] / 5.0;
    // Merely touching the interval is no overlap.
    if (end <= from || start >= to) return false;
    const bool at_start_edge = start < from && end - from < 3;
    const bool at_end_edge = end > to && to - start < 3;
    // A lesson covering both edges blocks: start 5, end 30, interval 10..20 gives 20 and 15,
    // neither below 3.
    return !at_start_edge && !at_end_edge;
}

bool class_takes_part(const Session& session, const QString& code, bool build_on) {
    const Timetable& t = session.timetable;
    const ViewState& view = session.view;
    bool unplaced = false;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        // contains is a substring test on the lesson's class text.
        if (!t.lesson_classes[lesson].contains(code)) continue;
        const int day = t.lesson_table[lesson][col_day];
        if (day == 0) unplaced = true;
        // With build_on, placed lessons are never tested, so only an unplaced lesson decides.
        if (!build_on && day == view.current_day &&
            blocks_interval(t, lesson, view.marked_interval_start, view.marked_interval_end))
            return false;
    }
    // A class takes part only with at least one unplaced lesson.
    return unplaced;
}

// Which listed lessons repeat an earlier one in classes, length, subject and staff.
std::vector<bool> repeated_lessons(const Timetable& t, const std::vector<int16_t>& listed) {
    QSet<QString> seen;
    std::vector<bool> repeated(listed.size(), false);
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const int lesson = listed[i];
        const LessonRow& row = t.lesson_table[lesson];
        // The first lesson with a given key is not repeated and later ones are. Example: keys A,
        // B, A give false, false, true.
        const QString key = t.lesson_classes[lesson] + u'/' + QString::number(row[col_length]) + u'/' +
                            QString::number(row[col_subject]) + u'/' + t.lesson_staff[lesson];
        repeated[i] = seen.contains(key);
        seen.insert(key);
    }
    return repeated;
}

// The placing of the best combination, recorded for undo, the last placed newest.
void place_combination(Session& session, const std::vector<int16_t>& lessons) {
    Timetable& t = session.timetable;
    // The store is emptied first, so it holds only this placement.
    clear_undo(session);
    for (const int16_t lesson : lessons) {
        t.lesson_table[lesson][col_day] = session.view.current_day;
        t.lesson_table[lesson][col_start] = session.overview_list.possible_starts[lesson];
        session.current_lesson = 0;
        t.undo_before_length = t.lesson_table[lesson][col_length];
        // Day and start 0 record the lesson as unplaced before the step, so undo returns it there.
        t.undo_before_day = 0;
        t.undo_before_start = 0;
        push_undo(session, lesson, undo_auto_placed, 0);
    }
    // One press of undo takes back the placement, as far as the store holds it.
    const std::size_t oldest_kept = lessons.size() > undo_capacity ? lessons.size() - undo_capacity : 0;
    t.last_undo_lesson = lessons[oldest_kept];
    session.modified = true;
    session.view.described_lesson = 0;
}

// What the chosen lessons were when the search began. The window stays in
// use while the search yields, so the timetable may have changed under it
// (lessons moved, deleted or another timetable opened); the chosen lessons
// are placed only when each is still the same unplaced lesson on the same day.
class CandidateSnapshot {
public:
    // Every candidate is recorded because the best combination is known only after the search.
    CandidateSnapshot(Session& session, const std::vector<std::vector<int16_t>>& candidates)
        : day_(session.view.current_day), lesson_count_(session.timetable.lesson_count),
          generation_(collision_index(session).generation()) {
        for (const auto& lessons : candidates)
            for (const int16_t lesson : lessons) rows_.insert(lesson, identity(session, lesson));
    }
    // Also any other lesson moved meanwhile, which the chosen ones could meet.
    bool still_holds(Session& session, const std::vector<int16_t>& chosen) const {
        if (session.view.current_day != day_ || session.timetable.lesson_count != lesson_count_) return false;
        // A generation change means the index saw some change to the table, which the comparisons
        // of the chosen rows alone would miss.
        if (collision_index(session).generation() != generation_) return false;
        return std::all_of(chosen.begin(), chosen.end(), [&](int16_t lesson) {
            // A lesson that was not a candidate fails here. The identity must be unchanged and the
            // lesson still unplaced.
            return rows_.contains(lesson) && rows_.value(lesson) == identity(session, lesson) &&
                   session.timetable.lesson_table[lesson][col_day] == 0;
        });
    }

private:
    static QString identity(const Session& session, int lesson) {
        const Timetable& t = session.timetable;
        const LessonRow& row = t.lesson_table[lesson];
        // The possible start is part of the identity, so a start changed by a rebuilt overview
        // list also counts as a change.
        return QString::number(row[col_lesson_id]) + u'/' + QString::number(row[col_subject]) + u'/' +
               QString::number(row[col_length]) + u'/' + QString::number(session.overview_list.possible_starts[lesson]) +
               u'/' + t.lesson_classes[lesson] + u'/' + t.lesson_staff[lesson] + u'/' + t.lesson_rooms[lesson];
    }

    int day_;
    int lesson_count_;
    uint64_t generation_;
    QHash<int, QString> rows_;
};

// Whether the chosen lessons, placed together, collide with no lesson. The
// search keeps them apart by class, staff and room; a student they share, or
// one of a placed lesson, shows only in the placement check.
bool placed_without_collision(Session& session, const std::vector<int16_t>& lessons) {
    Timetable& t = session.timetable;
    const auto place = [&](bool placed) {
        for (const int16_t lesson : lessons) {
            // Unplacing writes day and start 0. This relies on still_holds having confirmed that
            // every lesson was unplaced.
            t.lesson_table[lesson][col_day] = placed ? session.view.current_day : int16_t{0};
            t.lesson_table[lesson][col_start] = placed ? session.overview_list.possible_starts[lesson] : int16_t{0};
        }
    };
    place(true);
    // check_placement changes status_word, so it is saved and restored, and each result is read
    // from the returned status instead.
    const int16_t status = session.status_word;
    const bool clear = std::all_of(lessons.begin(), lessons.end(), [&](int16_t lesson) {
        // all_of stops at the first lesson that collides.
        return check_placement(session, lesson, 0).status_word == 0;
    });
    session.status_word = status;
    // The lessons are unplaced again either way; place_combination does the lasting placement.
    place(false);
    return clear;
}

// The search and its end, once the candidates are known.
void search_and_place(Session& session, ClassCrossRunState& state, const ClassCrossRunControls& controls,
                      const std::vector<int16_t>& classes, const std::vector<std::vector<int16_t>>& candidates) {
    const StaffFigures figures = count_staff_figures(session.timetable);
    call_hook(controls.enable_cancel, true);
    // The search stops only through controls.cancelled; both flags are cleared so no earlier
    // request ends it at once.
    session.cancel_flag = false;
    state.stop_requested = false;
    // Taken before run because the table may change while the search lets the interface run.
    const CandidateSnapshot snapshot(session, candidates);
    ClassCrossSearch search(session.timetable, figures, classes, candidates);
    QString found_text;
    search.found_better = [&](float score) {
        // The latest text is kept and reused in the final status after placing.
        found_text = QStringLiteral("Funnit kombination med utläggningsläge ") + format_placement_score(score) + u'.';
        call_hook(controls.show_status, found_text + crlf + QStringLiteral("Fortsätter söka..."));
    };
    // lay_out_class_cross returns at once while this is set.
    state.running = true;
    const bool cancelled = search.run(controls.cancelled);
    state.running = false;
    state.stop_requested = false;

    const std::vector<int16_t>& best = search.best_combination();
    // At most 100 lessons are kept, stored from entry 1.
    state.best_combination_count = static_cast<int16_t>(std::min<std::size_t>(best.size(), 100));
    std::copy_n(best.begin(), state.best_combination_count, state.best_combination.begin() + 1);
    // The outcomes are tested in order: nothing found, table changed, collision in the trial
    // placement, otherwise placed.
    if (best.empty()) {
        call_hook(controls.show_status, cancelled ? QStringLiteral("Sökningen avbruten.")
                                                  : QStringLiteral("Lektioner kan inte läggas för alla klasser."));
    } else if (!snapshot.still_holds(session, best)) {
        call_hook(controls.show_status,
                  QStringLiteral("Schemat ändrades under sökningen. Inga lektioner har lagts ut."));
    } else if (!placed_without_collision(session, best)) {
        call_hook(controls.show_status, QStringLiteral("Den bästa kombinationen krockar med andra lektioner, t ex "
                                                       "genom gemensamma elever. Inga lektioner har lagts ut."));
    } else {
        place_combination(session, best);
        // The placed lessons leave "Ej utlagda", so the list is rebuilt.
        rebuild_overview_list(session);
        QString status = found_text + crlf +
                         (cancelled ? QStringLiteral("Sökningen avbruten.")
                                    : QStringLiteral("Alla möjliga kombinationer undersökta."));
        if (best.size() > undo_capacity)
            status += crlf + QStringLiteral("Bara de %1 senast utlagda lektionerna kan ångras.").arg(undo_capacity);
        call_hook(controls.show_status, status);
    }
    // Dialogs used during the search may have set cancel_flag, so it is cleared again.
    session.cancel_flag = false;
    call_hook(session.main_window.display);
    call_hook(controls.enable_cancel, false);
}

}  // namespace

std::vector<int16_t> listed_lessons_for_run(const Session& session) {
    const OverviewList& list = session.overview_list;
    // Any other list kind gives no lessons, and the run reports that nothing can be placed.
    if (session.view.overview_list_kind != list_unplaced) return {};
    std::vector<int16_t> listed;
    for (int row = 1; row <= list.overview_row_count; ++row) {
        const int16_t lesson = list.overview_row_lessons[row];
        // Rows whose lesson has been placed since the list was built are skipped.
        if (session.timetable.lesson_table[lesson][col_day] == 0) listed.push_back(lesson);
    }
    return listed;
}

std::vector<int16_t> class_cross_classes(const Session& session, bool build_on) {
    const Timetable& t = session.timetable;
    const QString shown = expand_work_units(t, session.settings, normalize_designation(session.view.view_kind_text));
    std::vector<int16_t> classes;
    // At most 100 classes are collected.
    for (int c = 1; c <= t.class_count && classes.size() < 100; ++c) {
        if (!in_cross_timetable(session, t.class_designations[c], shown)) continue;
        if (class_takes_part(session, make_entity_code(c), build_on)) classes.push_back(static_cast<int16_t>(c));
    }
    return classes;
}

void shuffle_class_order(std::vector<int16_t>& classes, const std::function<double()>& draw) {
    const auto n = static_cast<int>(classes.size());
    for (int j = 0; j < n; ++j) {
        // A draw of 0.5 or above leaves position j alone. A swap may also move a class into a
        // position already passed.
        if (draw() >= 0.5) continue;
        // min keeps the index inside the vector even if the draw returns 1. Example: n = 4 and a
        // draw of 0.99 gives 3.
        const int other = std::min(n - 1, static_cast<int>(draw() * n));
        std::swap(classes[j], classes[other]);
    }
}

std::optional<std::vector<std::vector<int16_t>>> class_cross_candidates(const Timetable& t,
                                                                        const std::vector<int16_t>& listed,
                                                                        std::vector<int16_t>& classes) {
    // Repeated lessons never count as candidates for any class.
    const std::vector<bool> repeated = repeated_lessons(t, listed);
    auto holds = [&](std::size_t i, const QString& code) {
        return !repeated[i] && t.lesson_classes[listed[i]].contains(code);
    };
    std::size_t largest = 0;
    int largest_count = 0;
    for (std::size_t p = 0; p < classes.size(); ++p) {
        const QString code = make_entity_code(classes[p]);
        int count = 0;
        // In this pass a lesson of several classes counts for each of them, so a class returns
        // nothing only if no listed lesson holds it.
        for (std::size_t i = 0; i < listed.size(); ++i) count += holds(i, code) ? 1 : 0;
        if (count == 0) return std::nullopt;
        // The comparison is strict, so on a tie the earliest class is kept.
        if (count > largest_count) {
            largest = p;
            largest_count = count;
        }
    }
    // A swap, not a shift: the class formerly at the front takes the moved class's old position.
    if (!classes.empty()) std::swap(classes[0], classes[largest]);

    std::vector<std::vector<int16_t>> candidates(classes.size());
    std::vector<bool> taken(listed.size(), false);
    // Each lesson goes to the first class in the new order that holds it, and taken stops it from
    // going to a second. A class can therefore end with an empty list here even though the first
    // pass counted lessons for it.
    for (std::size_t p = 0; p < classes.size(); ++p) {
        const QString code = make_entity_code(classes[p]);
        for (std::size_t i = 0; i < listed.size(); ++i) {
            if (taken[i] || !holds(i, code)) continue;
            taken[i] = true;
            candidates[p].push_back(listed[i]);
        }
    }
    return candidates;
}

QString format_placement_score(float score) {
    // One decimal, then the point becomes a comma. Example: 12.34 gives "12,3".
    return QString::number(static_cast<double>(score), 'f', 1).replace(u'.', u',');
}

void lay_out_class_cross(Session& session, ClassCrossRunState& state, const ClassCrossRunControls& controls) {
    // Nothing happens on an empty table or while a run is searching.
    if (session.timetable.lesson_count == 0 || state.running) return;
    if (refused(session, controls.first_header_tag)) return;
    call_hook(controls.show_status, QStringLiteral("Söker bästa kombinationen av lektioner..."));
    // Rebuilt first so the listed lessons and their possible starts are current.
    rebuild_overview_list(session);
    const std::vector<int16_t> listed = listed_lessons_for_run(session);
    if (listed.empty()) {
        call_hook(controls.show_status, QStringLiteral("Inga lektioner kan läggas valt intervall."));
        return;
    }
    // The busy state is set only after the list check, so the early return above leaves it
    // untouched.
    call_hook(session.main_window.set_busy, true);
    // Reset so that a run ending without a search leaves no earlier combination behind.
    state.best_combination_count = 0;
    std::vector<int16_t> classes = class_cross_classes(session, controls.build_on);
    std::optional<std::vector<std::vector<int16_t>>> candidates;
    if (!classes.empty()) {
        // Used only when no generator is supplied; a supplied one makes the shuffle repeatable.
        std::mt19937 fallback(std::random_device{}());
        std::mt19937& generator = controls.generator ? *controls.generator : fallback;
        std::uniform_real_distribution<double> unit(0.0, 1.0);
        shuffle_class_order(classes, [&] { return unit(generator); });
        candidates = class_cross_candidates(session.timetable, listed, classes);
    }
    // No candidates means either no class takes part or one class has no candidate, and both give
    // the same status.
    if (candidates)
        search_and_place(session, state, controls, classes, *candidates);
    else
        call_hook(controls.show_status, QStringLiteral("Lektioner kan ej läggas för alla klasser."));
    call_hook(session.main_window.set_busy, false);
}
