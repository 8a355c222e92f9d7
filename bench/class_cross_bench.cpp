#include "maximal_school.h"
#include "model/text_helpers.h"
#include "overview/class_cross_placement.h"
#include "overview/class_cross_search.h"
#include "overview/overview_list.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <optional>
#include <random>

// "Lägg ut" on the maximal school: a class cross timetable of its first 24
// classes on Tuesday, whose lessons are all unplaced, with the
// interval 10.00-12.00 and a fixed seed. The
// preparation (the listing with its possible starts, the staff figures, the
// class list and the candidate lists) should take under two 60 Hz frames
// (33,333 us). The search runs 100,000 steps; the counters give the steps
// per second and the longest stretch between two asks whether to cancel,
// whose goal is a tenth of a frame (1,667 us), so that "Avbryt" answers at once.

namespace {

struct CrossSchool {
    QTemporaryDir dir;
    BenchSession bench;
    Session& s = bench.session;

    CrossSchool() {
        make_maximal_school(s, dir.path());
        s.view.current_week = 2640;
        ViewState& view = s.view;
        view.overview_list_kind = list_unplaced;
        view.view_kind = view_cross;
        view.current_day = 2;
        QStringList classes;
        for (int c = 1; c <= 24; ++c) classes << s.timetable.class_designations[c];
        view.view_kind_text = classes.join(u' ');
        view.marked_interval_start = 121;  // 10.00
        view.marked_interval_end = 145;    // 12.00
        // Tuesday is being planned: its lessons are unplaced.
        Timetable& t = s.timetable;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            if (t.lesson_table[lesson][col_day] == 2) t.lesson_table[lesson][col_day] = 0;
    }
};

CrossSchool& cross_school() {
    static std::optional<CrossSchool> made;
    if (!made) made.emplace();
    return *made;
}

struct Prepared {
    std::vector<int16_t> listed;
    std::vector<int16_t> classes;
    std::vector<std::vector<int16_t>> candidates;
    StaffFigures figures;
    bool ready = false;
};

Prepared prepare(Session& s) {
    Prepared p;
    rebuild_overview_list(s);
    p.listed = listed_lessons_for_run(s);
    p.figures = count_staff_figures(s.timetable);
    p.classes = class_cross_classes(s, true);
    std::mt19937 generator(1);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    shuffle_class_order(p.classes, [&] { return unit(generator); });
    if (auto lists = class_cross_candidates(s.timetable, p.listed, p.classes)) {
        p.candidates = std::move(*lists);
        p.ready = true;
    }
    return p;
}

void BM_ClassCrossPreparation(benchmark::State& state) {
    Session& s = cross_school().s;
    Prepared p;
    for (auto _ : state) p = prepare(s);
    std::size_t candidates = 0;
    for (const auto& list : p.candidates) candidates += list.size();
    state.counters["listed"] = static_cast<double>(p.listed.size());
    state.counters["classes"] = static_cast<double>(p.classes.size());
    state.counters["candidates"] = static_cast<double>(candidates);
    if (!p.ready) state.SkipWithError("A class has no candidate");
}
BENCHMARK(BM_ClassCrossPreparation)->Unit(benchmark::kMicrosecond);

void BM_ClassCrossSearchSteps(benchmark::State& state) {
    Session& s = cross_school().s;
    const Prepared p = prepare(s);
    if (!p.ready) {
        state.SkipWithError("A class has no candidate");
        return;
    }
    using Clock = std::chrono::steady_clock;
    constexpr int steps = 100000;
    double longest_us = 0;
    int64_t over_goal = 0;  // stretches beyond a tenth of a frame, mostly the machine's own pauses
    int asked = 0;
    for (auto _ : state) {
        ClassCrossSearch search(s.timetable, p.figures, p.classes, p.candidates);
        asked = 0;
        Clock::time_point last = Clock::now();
        search.run([&] {
            const Clock::time_point now = Clock::now();
            const double stretch = std::chrono::duration<double, std::micro>(now - last).count();
            longest_us = std::max(longest_us, stretch);
            over_goal += stretch > 1667 ? 1 : 0;
            last = now;
            return ++asked > steps;
        });
        benchmark::DoNotOptimize(search.best_score());
    }
    state.counters["steps_per_second"] =
        benchmark::Counter(static_cast<double>(asked - 1) * static_cast<double>(state.iterations()),
                           benchmark::Counter::kIsRate);
    state.counters["longest_stretch_us"] = longest_us;
    state.counters["stretches_over_goal"] = static_cast<double>(over_goal);
}
BENCHMARK(BM_ClassCrossSearchSteps)->Unit(benchmark::kMillisecond);

// The whole "Lägg ut" of 9.00-9.50 on the 24-class cross timetable, from the
// press to the placed lessons in the rebuilt list, timed to its end. The run
// ends by itself once a combination scores 0; a run still searching after
// ten seconds is cancelled and counted in "cancelled", with the lessons of
// the best combination so far placed.
void BM_ClassCrossRunToEnd(benchmark::State& state) {
    Session& s = cross_school().s;
    ViewState& view = s.view;
    const float start = view.marked_interval_start, end = view.marked_interval_end;
    view.marked_interval_start = 109;  // 9.00
    view.marked_interval_end = 119;    // 9.50
    using Clock = std::chrono::steady_clock;
    std::mt19937 generator(1);
    ClassCrossRunState run;
    ClassCrossRunControls controls;
    controls.first_header_tag = QStringLiteral("001XK");
    controls.generator = &generator;
    Clock::time_point began;
    controls.cancelled = [&] { return Clock::now() - began > std::chrono::seconds(10); };
    int64_t cancelled = 0, placed = 0;
    for (auto _ : state) {
        began = Clock::now();
        lay_out_class_cross(s, run, controls);
        state.PauseTiming();
        cancelled += controls.cancelled() ? 1 : 0;
        placed += run.best_combination_count;
        Timetable& t = s.timetable;
        for (int i = 1; i <= run.best_combination_count; ++i) t.lesson_table[run.best_combination[i]][col_day] = 0;
        state.ResumeTiming();
    }
    view.marked_interval_start = start;
    view.marked_interval_end = end;
    state.counters["cancelled"] = static_cast<double>(cancelled);
    state.counters["placed"] = static_cast<double>(placed) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ClassCrossRunToEnd)->Unit(benchmark::kMillisecond);

}  // namespace
