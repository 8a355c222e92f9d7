#include "bench_application.h"
#include "grid/miniatures.h"
#include "mainwindow/all_weeks_strip.h"
#include "mainwindow/main_window.h"
#include "maximal_school.h"
#include "model/text_helpers.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The two small drawings beside the grid over a maximal school in weekly
// scheduling: twelve staff miniatures of a lesson (run at every display and
// pick-up), and the all-weeks strip of a class (at every display in the split
// view with the strip on). Goal for each: a tenth of a 60 Hz frame (1,667 us).

namespace {

struct MaximalSession : BenchSession {
    QTemporaryDir folder;
    MaximalSession() {
        make_maximal_school(session, folder.path());
        session.view.current_week = static_cast<int16_t>(session.settings.start_week);
        session.view.todays_week = session.view.current_week;
        session.view.layout_height = 11520;
        session.view.grid_full_height = 8865;
        session.view.upper_grid_height = 8865;
        session.view.view_kind = view_class;
        session.view.upper.view_kind = view_class;
        session.timetable.current_class = 1;
    }
};

void BM_TwelveStaffMiniatures(benchmark::State& state) {
    MaximalSession m;
    QString staff;
    for (int s = 1; s <= 12; ++s) staff += make_entity_code(s);
    m.session.timetable.lesson_staff[1] = staff;
    MiniatureState miniatures;
    MiniatureInput input;
    input.upper_column = {1000, 600, 1300, 8865};
    input.frame_width = 2490;
    input.scroll_bar_width = 240;
    std::size_t shapes = 0;
    for (auto _ : state) {
        const auto drawing = draw_miniature_timetables(m.session, miniatures, input, 1);
        shapes = drawing ? drawing->shapes.size() : 0;
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.SetLabel("goal 1667 us");
}
BENCHMARK(BM_TwelveStaffMiniatures)->Unit(benchmark::kMicrosecond);

void BM_AllWeeksStripOfAClass(benchmark::State& state) {
    MaximalSession m;
    AllWeeksStripState strip;
    std::size_t shapes = 0;
    for (auto _ : state) {
        shapes = draw_all_weeks_strip(m.session, strip, 11300, 4150, 4000).strip.size();
        benchmark::DoNotOptimize(shapes);
    }
    state.counters["shapes"] = static_cast<double>(shapes);
    state.SetLabel("goal 1667 us");
}
BENCHMARK(BM_AllWeeksStripOfAClass)->Unit(benchmark::kMicrosecond);

}  // namespace

namespace {

// The strip drawn on the window: worked out and painted on its picture boxes.
void BM_AllWeeksStripOnTheWindow(benchmark::State& state) {
    bench_application();
    MaximalSession m;
    MainWindow window(m.session, QSizeF(15360, 11520));
    window.show();
    QApplication::processEvents();
    for (auto _ : state) window.draw_all_weeks_strip();
    state.SetLabel("goal 8333 us");
}
BENCHMARK(BM_AllWeeksStripOnTheWindow)->Unit(benchmark::kMicrosecond);

}  // namespace
