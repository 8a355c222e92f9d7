// The staff allocation on the maximal school (1,500 staff posts, 1,000
// subject posts, class lists of 121 entries): applying a list written in
// reverse order, whose goal is one frame at 60 Hz (16.7 ms), and the whole
// rebuild that every activation of the allocation window and every change of
// a post runs, whose goal is a quarter of a frame (4.2 ms).

#include "allocation/allocation_rebuild.h"
#include "editing/list_changes.h"
#include "maximal_school.h"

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

}  // namespace
