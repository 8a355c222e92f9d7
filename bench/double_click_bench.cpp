#include "maximal_school.h"
#include "overview/listed_lesson.h"
#include "overview/overview_list.h"
#include "overview/unplaced_order.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// Placing every lesson of the maximal school with lessons that fit its week,
// cut to its first 1,000, 2,000 or 4,000 lessons (the first rows are the
// first classes, each as full as in the whole school), all unplaced at
// first, one double click on the list "Ej utlagda" after another, as a user
// places a school lesson by lesson: each runs the automatic placement and
// rebuilds the list. The counters tell the lessons placed and those left
// unplaced (the blocks, which are not placed). Goal: 4,000 lessons under
// one second, twice the lessons at most 2.2 times the time.

namespace {

void BM_PlaceEveryUnplacedLesson(benchmark::State& state) {
    const int lessons = static_cast<int>(state.range(0));
    int placed = 0;
    int refused = 0;
    for (auto _ : state) {
        state.PauseTiming();
        QTemporaryDir dir;
        BenchSession bench;
        Session& s = bench.session;
        make_maximal_school(s, dir.path(), 20262027, SchoolLessons::fitting);
        Timetable& t = s.timetable;
        t.lesson_count = static_cast<int16_t>(lessons);
        for (int i = 1; i <= lessons; ++i) t.lesson_table[i][col_day] = t.lesson_table[i][col_start] = 0;
        s.view.view_kind = view_class;
        s.timetable.current_class = 1;
        s.view.overview_list_kind = list_unplaced;
        s.unplaced_sort_order = sort_by_subject;
        rebuild_overview_list(s);
        state.ResumeTiming();
        for (int i = 1; i <= lessons; ++i)
            if (t.lesson_table[i][col_day] == 0 && t.lesson_table[i][col_subject] != block_subject)
                listed_lesson_double_clicked(s, i, false);
        state.PauseTiming();
        placed = refused = 0;
        for (int i = 1; i <= lessons; ++i) (t.lesson_table[i][col_day] != 0 ? placed : refused) += 1;
        state.ResumeTiming();
    }
    state.counters["placed"] = placed;
    state.counters["unplaced"] = refused;
}
BENCHMARK(BM_PlaceEveryUnplacedLesson)
    ->ArgName("lessons")
    ->Arg(1000)
    ->Arg(2000)
    ->Arg(4000)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
