#include "bench_application.h"
#include "maximal_school.h"
#include "reports/week_overview_chart_window.h"

#include <QCheckBox>
#include <QScrollBar>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The week overview chart over a maximal school in weekly scheduling, with
// its three panes: a whole drawing, painting included, in the 52-week and the
// 8-week view, and one step of the week scroll bar. Goal for each: one 60 Hz
// frame (16,667 us). week_tests counts how often a lesson's weeks were tested
// in one drawing: at most once per lesson.

namespace {

struct ChartSession : BenchSession {
    QTemporaryDir folder;
    std::unique_ptr<WeekOverviewChartWindow> form;
    explicit ChartSession(int zoom_value) {
        bench_application();
        make_maximal_school(session, folder.path());
        session.view.current_week = static_cast<int16_t>(session.settings.start_week);
        session.view.todays_week = session.view.current_week;
        form = std::make_unique<WeekOverviewChartWindow>(session);
        form->kind_boxes[overview_staff]->setChecked(true);
        form->kind_boxes[overview_rooms]->setChecked(true);
        form->activation();
        form->zoom_scroll_bar->setValue(zoom_value);
    }
    // The pure drawing's week tests, and its shapes in shapes.
    long week_tests(std::size_t* shapes = nullptr) {
        const std::array<int, 3> first{1, 1, 1};
        const WeekOverviewDrawing drawing =
            draw_week_overview(session, session.week_overview, form->ticks(), first, form->pane_geometry(),
                               [](const QString& text) { return 90.0 * text.size(); });
        if (shapes) {
            *shapes = 0;
            for (const OverviewPaneDrawing& pane : drawing.panes) *shapes += pane.frame.size() + pane.chart.size();
        }
        return drawing.week_tests;
    }
};

void BM_WeekOverviewDrawing(benchmark::State& state) {
    ChartSession chart(static_cast<int>(state.range(0)));
    for (auto _ : state) chart.form->draw_week_overview();
    state.counters["weeks"] = chart.session.week_overview.last_row - chart.session.week_overview.first_row + 1;
    std::size_t shapes = 0;
    state.counters["week_tests"] = static_cast<double>(chart.week_tests(&shapes));
    state.counters["shapes"] = static_cast<double>(shapes);
    state.counters["lessons"] = chart.session.timetable.lesson_count;
    state.SetLabel("goal 16667 us");
}
BENCHMARK(BM_WeekOverviewDrawing)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// The shapes alone, without painting them.
void BM_WeekOverviewShapes(benchmark::State& state) {
    ChartSession chart(static_cast<int>(state.range(0)));
    long tests = 0;
    for (auto _ : state) benchmark::DoNotOptimize(tests = chart.week_tests());
    state.counters["week_tests"] = static_cast<double>(tests);
}
BENCHMARK(BM_WeekOverviewShapes)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

void BM_WeekOverviewScrollStep(benchmark::State& state) {
    ChartSession chart(1);
    QScrollBar* bar = chart.form->weeks_scroll_bar;
    int step = 1;
    for (auto _ : state) {
        if (bar->value() + step > bar->maximum() || bar->value() + step < bar->minimum()) step = -step;
        bar->setValue(bar->value() + step);
    }
    state.counters["scroll_range"] = bar->maximum() - bar->minimum();
    state.SetLabel("goal 16667 us");
}
BENCHMARK(BM_WeekOverviewScrollStep)->Unit(benchmark::kMicrosecond);

}  // namespace
