#include "maximal_school.h"
#include "reports/staff_reports.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The staff reports over a maximal school in weekly scheduling, with the
// main window's week at the end of the scheduling period: the staff duty
// table of that week, and the staff conditions' pair list with every staff
// member conditioned. Goal for each: one 60 Hz frame (16,667 us). The
// counters give how many week texts and lessons were tested.

namespace {

struct ReportSession : BenchSession {
    QTemporaryDir folder;
    ReportSession() {
        make_maximal_school(session, folder.path());
        session.view.current_week = session.settings.end_week;
        session.view.todays_week = session.settings.start_week;
    }
};

void BM_StaffWeekDuty(benchmark::State& state) {
    ReportSession r;
    long tests = 0;
    int listed = 0;
    for (auto _ : state) {
        const auto duty = staff_week_duty(r.session, false);
        tests = duty ? duty->week_tests : 0;
        listed = duty ? duty->listed : 0;
        benchmark::DoNotOptimize(listed);
    }
    state.counters["week_tests"] = static_cast<double>(tests);
    state.counters["listed"] = listed;
    state.counters["lessons"] = r.session.timetable.lesson_count;
    state.SetLabel("goal 16667 us");
}
BENCHMARK(BM_StaffWeekDuty)->Unit(benchmark::kMicrosecond);

void BM_StaffConditionPairs(benchmark::State& state) {
    ReportSession r;
    Timetable& t = r.session.timetable;
    for (int j = 1; j <= t.staff_count; ++j) t.staff_conditions[j] = QStringLiteral("101111111111114");
    long tests = 0;
    std::size_t pairs = 0;
    for (auto _ : state) {
        const StaffConditionsReport report = staff_conditions_report(r.session.settings, t);
        tests = report.lesson_tests;
        pairs = report.pairs.size();
        benchmark::DoNotOptimize(pairs);
    }
    state.counters["lesson_tests"] = static_cast<double>(tests);
    state.counters["staff_with_pairs"] = static_cast<double>(pairs);
    state.SetLabel("goal 16667 us");
}
BENCHMARK(BM_StaffConditionPairs)->Unit(benchmark::kMicrosecond);

}  // namespace
