#include "editing/quick_lessons.h"
#include "maximal_school.h"
#include "model/lessons.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>

namespace {

// The maximal school in weekly scheduling, with the quick lesson fields set
// for a 40-week range and three days (Monday to Wednesday) in the main row.
struct QuickSchool {
    QTemporaryDir dir;
    BenchSession bench;
    QuickLessonFields fields;

    QuickSchool() {
        Session& s = bench.session;
        make_maximal_school(s, dir.path());
        s.settings.weekly_mode = 1;
        s.timetable.current_subject = 1;
        s.timetable.current_class = 1;
        fields.texts = {"-", "-", "60", "2405-2444", "", "10.00"};
        for (int d = 1; d <= 3; ++d) fields.chosen_days[main_row + d] = true;
    }
};

void free_entities(benchmark::State& state, bool rooms) {
    QuickSchool school;
    Session& s = school.bench.session;
    long long week_tests = 0;
    qsizetype offered = 0;
    for (auto _ : state) {
        const FreeEntities free = find_free_entities(s, school.fields, rooms);
        week_tests = free.week_tests;
        offered = free.entries.size();
        benchmark::DoNotOptimize(free.entries.data());
    }
    state.counters["week_tests"] = static_cast<double>(week_tests);
    state.counters["offered"] = static_cast<double>(offered);
}

void BM_FreeStaff(benchmark::State& state) { free_entities(state, false); }
void BM_FreeRooms(benchmark::State& state) { free_entities(state, true); }

// One class's lessons on five days in three week groups (13 lessons), at a
// start where nothing collides: the class's own lessons and the blocks are
// taken off the grid first. Each run's lessons are taken back untimed.
void BM_QuickLessonsOk(benchmark::State& state) {
    QuickSchool school;
    Session& s = school.bench.session;
    Timetable& t = s.timetable;
    const QString own = QStringLiteral("001X");
    for (int i = 1; i <= t.lesson_count; ++i)
        if (t.lesson_table[i][col_subject] == block_subject || t.lesson_classes[i].contains(own))
            t.lesson_table[i][col_day] = 0;
    t.lesson_count = static_cast<int16_t>(t.lesson_count - 13);
    QuickLessonFields fields = school.fields;
    for (int d = 1; d <= 5; ++d) fields.chosen_days[main_row + d] = true;
    for (int d = 1; d <= 4; ++d) fields.chosen_days[first_week_row + d] = true;
    for (int d = 2; d <= 5; ++d) fields.chosen_days[last_week_row + d] = true;
    const int count = t.lesson_count;
    const int16_t id = s.settings.last_lesson_id;
    int created = 0;
    for (auto _ : state) {
        QuickLessonFields run = fields;
        created = create_quick_lessons(s, run);
        state.PauseTiming();
        for (int row = count + 1; row <= t.lesson_count; ++row) clear_lesson(t, row);
        t.lesson_count = static_cast<int16_t>(count);
        s.settings.last_lesson_id = id;
        school.bench.dialogs.clear();
        state.ResumeTiming();
    }
    if (created != 13) state.SkipWithError("the run did not create its 13 lessons");
    state.counters["lessons"] = created;
}

BENCHMARK(BM_FreeStaff)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FreeRooms)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_QuickLessonsOk)->Unit(benchmark::kMicrosecond);

}  // namespace
