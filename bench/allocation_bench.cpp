// The staff allocation on the maximal school (1,500 staff posts, 1,000
// subject posts, class lists of 121 entries): applying a list written in
// reverse order, whose goal is one frame at 60 Hz (16.7 ms), and the whole
// rebuild that every activation of the allocation window and every change of
// a post runs, whose goal is a quarter of a frame (4.2 ms).

#include "allocation/allocation_rebuild.h"
#include "editing/allocation_comparison.h"
#include "editing/lesson_dialog_state.h"
#include "editing/list_changes.h"
#include "model/entity_lists.h"
#include "maximal_school.h"

#include <QHash>
#include <QStringList>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <algorithm>

namespace {

// The maximal school with its allocation rebuilt once, as opening leaves it.
struct AllocatedSchool {
    QTemporaryDir dir;
    BenchSession bench;

    AllocatedSchool() {
        make_maximal_school(bench.session, dir.path());
        fill_class_lists(bench.session.timetable, bench.session.settings);
    }
};

QString reversed_lines(const QString& text) {
    QStringList lines = text.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
    std::reverse(lines.begin(), lines.end());
    return lines.join(QStringLiteral("\r\n")) + QStringLiteral("\r\n");
}

// OK in the list editor on the subject list (0) or the class list (1)
// written in reverse order: every lesson, and for classes every work unit
// and post, is checked and re-indexed. Iterations alternate between the
// reversed and the original order, so that each one moves every entry.
void BM_ApplyReversedList(benchmark::State& state) {
    AllocatedSchool school;
    Session& session = school.bench.session;
    const bool classes = state.range(0) == 1;
    const QString caption = classes ? QStringLiteral("Klasslista") : QStringLiteral("Ämneslista");
    const QString original = classes ? session.timetable.class_list_text : session.timetable.subject_list_text;
    const QString reversed = reversed_lines(original);
    bool back = false;
    for (auto _ : state) {
        const QString& edited = back ? original : reversed;
        if (apply_list_changes(session, caption, edited).text != edited || !school.bench.dialogs.shown.isEmpty()) {
            state.SkipWithError("The list change was refused");
            return;
        }
        back = !back;
    }
}
BENCHMARK(BM_ApplyReversedList)->ArgName("classes")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The class lists and both grids rebuilt.
void BM_RebuildAllocation(benchmark::State& state) {
    AllocatedSchool school;
    Timetable& t = school.bench.session.timetable;
    const Settings& s = school.bench.session.settings;
    for (auto _ : state) benchmark::DoNotOptimize(fill_class_lists(t, s));
}
BENCHMARK(BM_RebuildAllocation)->Unit(benchmark::kMillisecond);

// The lesson dialog's difference grid, refilled at every activation and
// after every OK: per class (0) or per staff member (1), in weekly
// scheduling as generated (1) or not (0). Goal: half a frame (8.3 ms).
void BM_DifferenceGrid(benchmark::State& state) {
    AllocatedSchool school;
    Session& session = school.bench.session;
    const bool per_class = state.range(0) == 0;
    if (state.range(1) == 0) session.settings.weekly_mode = 0;
    for (auto _ : state) benchmark::DoNotOptimize(allocation_difference_rows(session, per_class, false));
}
BENCHMARK(BM_DifferenceGrid)
    ->ArgNames({"staff", "weekly"})
    ->Args({0, 1})
    ->Args({1, 1})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond);

// The comparison panel of the subject with the most posts. Goal: a tenth of a frame (1.7 ms).
void BM_ComparisonPanel(benchmark::State& state) {
    AllocatedSchool school;
    Session& session = school.bench.session;
    Timetable& t = session.timetable;
    QHash<QString, int> posts_of;
    for (int r = 1; r < t.subject_posts.row_count(); ++r) ++posts_of[t.subject_posts.cell(r, subject_post_subject)];
    QString busiest;
    for (auto it = posts_of.begin(); it != posts_of.end(); ++it)
        if (busiest.isEmpty() || it.value() > posts_of[busiest]) busiest = it.key();
    t.current_subject = static_cast<int16_t>(find_subject(t, busiest));
    LessonDialogState dialog;
    for (auto _ : state) {
        show_allocation_comparison(session, dialog, 0);
        benchmark::DoNotOptimize(dialog.fields.comparison_text);
    }
    state.counters["posts"] = posts_of[busiest];
}
BENCHMARK(BM_ComparisonPanel)->Unit(benchmark::kMicrosecond);

}  // namespace
