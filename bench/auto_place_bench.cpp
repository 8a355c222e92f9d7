#include "maximal_school.h"
#include "model/option_arrays.h"
#include "model/text_helpers.h"
#include "overview/auto_place.h"
#include "overview/overview_list.h"
#include "overview/unplaced_order.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

// auto_place_lessons on the maximal school (a tenth of its lessons unplaced)
// for five unplaced lessons of one subject and one class, with the normal
// and with the advanced search; the window does not repaint while it runs.
// Goals (a 60 Hz frame is 16,667 us): normal under 6 frames (100 ms),
// advanced under 60 frames (1 s). The counter "checks" is the number of
// collision checks one run makes, the free-position searches included.

namespace {

constexpr int chosen_count = 5;
constexpr int chosen_class = 1;

struct PlacementSchool {
    QTemporaryDir dir;
    BenchSession bench;
    Session& session = bench.session;
    AutoPlaceRequest request;
    QString subjects_text;
    QString classes_text = make_entity_code(chosen_class);
    QString staff_text;

    PlacementSchool() {
        make_maximal_school(session, dir.path());
        session.view.overview_list_kind = list_unplaced;
        session.unplaced_sort_order = sort_by_subject;
        Timetable& t = session.timetable;
        const int subject = free_subject(t);
        int taken = 0;
        for (int row = 1; row <= t.lesson_count && taken < chosen_count; ++row) {
            if (t.lesson_table[row][col_day] != 0 || t.lesson_table[row][col_subject] == block_subject) continue;
            t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
            t.lesson_table[row][col_group_code] = 0;
            t.lesson_classes[row] = classes_text;
            request.autoplace_lessons[++taken] = static_cast<int16_t>(row);
            if (!staff_text.contains(t.lesson_staff[row])) staff_text += t.lesson_staff[row];
        }
        request.autoplace_subjects[request.autoplace_subject_count = 1] = static_cast<int16_t>(subject);
        subjects_text = u' ' + t.subject_designations[subject] + u' ';
    }

    // A subject with no lesson of the class, so that every weekday is open to it.
    static int free_subject(const Timetable& t) {
        const QString code = make_entity_code(chosen_class);
        for (int subject = 1;; ++subject) {
            bool used = false;
            for (int row = 1; row <= t.lesson_count && !used; ++row)
                used = t.lesson_table[row][col_subject] == subject && t.lesson_classes[row].contains(code);
            if (!used) return subject;
        }
    }

    void unplace() {
        for (int i = 1; i <= chosen_count; ++i) {
            session.timetable.lesson_table[request.autoplace_lessons[i]][col_day] = 0;
            session.timetable.lesson_table[request.autoplace_lessons[i]][col_start] = 0;
        }
    }
};

PlacementSchool& placement_school() {
    static std::optional<PlacementSchool> made;
    if (!made) made.emplace();
    return *made;
}

void BM_AutoPlaceLessons(benchmark::State& state) {
    PlacementSchool& p = placement_school();
    Session& s = p.session;
    s.settings.auto_conditions[auto_advanced_search] = static_cast<int16_t>(state.range(0));
    int32_t checks = 0;
    for (auto _ : state) {
        state.PauseTiming();
        p.unplace();
        checks = 0;
        state.ResumeTiming();
        auto_place_lessons(s, p.request, p.subjects_text, p.classes_text, p.staff_text, checks);
    }
    state.counters["checks"] = checks;
    int placed = 0;
    for (int i = 1; i <= chosen_count; ++i) placed += s.timetable.lesson_table[p.request.autoplace_lessons[i]][col_day] > 0;
    state.counters["placed"] = placed;
    if (!p.bench.dialogs.shown.isEmpty()) state.SkipWithError("The run showed a message");
}
BENCHMARK(BM_AutoPlaceLessons)->ArgName("advanced")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

}  // namespace
