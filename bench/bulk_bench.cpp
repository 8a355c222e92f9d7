#include "editing/bulk_operations.h"
#include "placement_rules/collision_check.h"
#include "maximal_school.h"
#include "model/text_helpers.h"
#include "session/session.h"

#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

namespace {

// The maximal school and a request that names its first ten classes.
struct TenClasses {
    QTemporaryDir dir;
    BenchSession bench;
    BulkRequest request;

    TenClasses() {
        make_maximal_school(bench.session, dir.path());
        QStringList classes;
        for (int c = 1; c <= 10; ++c) classes << bench.session.timetable.class_designations[c];
        request.operation = BulkOperation::recall_placements;
        request.classes = classes.join(u' ');
        request.weeks_shown = true;
    }

    bool names_a_class(int row) const {
        const QString& codes = bench.session.timetable.lesson_classes[row];
        for (qsizetype i = 0; i + 4 <= codes.size(); i += 4) {
            const int index = entity_code_index(codes.mid(i, 4));
            if (index >= 1 && index <= 10) return true;
        }
        return false;
    }

    // Every other lesson unplaced, and of the ten classes' lessons those that
    // collide with one placed before them, so that the move meets no collision.
    void leave_only_ten_classes_placed() {
        Session& s = bench.session;
        Timetable& t = s.timetable;
        std::vector<int16_t> days(t.lesson_count + 1, 0);
        for (int row = 1; row <= t.lesson_count; ++row) {
            if (names_a_class(row)) days[row] = t.lesson_table[row][col_day];
            t.lesson_table[row][col_day] = 0;
        }
        for (int row = 1; row <= t.lesson_count; ++row) {
            if (days[row] == 0) continue;
            t.lesson_table[row][col_day] = days[row];
            if (check_placement(s, row, 0).status_word != 0) t.lesson_table[row][col_day] = 0;
        }
    }
};

// The selection by ten classes within the weeks 2634-2651 ("och") over all
// 4,000 lessons. The goal is a quarter of a 60 Hz frame, 4.2 ms.
void BM_BulkSelectionByTenClasses(benchmark::State& state) {
    TenClasses school;
    school.request.weeks = QStringLiteral("2634-2651");
    Session& s = school.bench.session;
    int16_t selected_count = 0;
    for (auto _ : state) {
        const std::optional<BulkSelection> selection = select_bulk_lessons(s, school.request, selected_count);
        benchmark::DoNotOptimize(selection);
    }
    state.counters["selected"] = selected_count;
}
BENCHMARK(BM_BulkSelectionByTenClasses)->Unit(benchmark::kMillisecond);

// Moving every placed lesson of the ten classes one week later, with every
// other lesson unplaced, so that each moved lesson is checked and none
// stops the move. The goal is 10 frames at 60 Hz, 167 ms.
void BM_BulkMoveTenClassesOneWeek(benchmark::State& state) {
    TenClasses school;
    school.leave_only_ten_classes_placed();
    school.request.operation = BulkOperation::move_by_weeks;
    school.request.week_shift = QStringLiteral("1");
    Session& s = school.bench.session;
    const LessonStore before = s.timetable;
    int16_t selected_count = 0;
    int checks = 0;
    for (auto _ : state) {
        checks = move_or_copy_lessons(s, school.request, selected_count);
        state.PauseTiming();
        if (s.status_word != 0 || checks != selected_count) {
            state.SkipWithError("The move met a collision");
            return;
        }
        static_cast<LessonStore&>(s.timetable) = before;
        school.bench.dialogs.clear();
        state.ResumeTiming();
    }
    state.counters["checks"] = checks;
}
BENCHMARK(BM_BulkMoveTenClassesOneWeek)->Unit(benchmark::kMillisecond);

}  // namespace
