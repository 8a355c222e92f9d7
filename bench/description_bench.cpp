#include "mainwindow/description.h"
#include "mainwindow/staff_deviation.h"
#include "mainwindow/statistics.h"
#include "maximal_school.h"
#include "session/session.h"

#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <optional>

// The texts of the description box on the maximal school. The staff
// deviation box is built on every pointer move over the window's background
// (many times a second), so its goal is a quarter of a 60 Hz frame
// (4,167 us) with the current week at the end of the scheduling period; the
// statistics and a lesson's description with its allocation notes are built
// once per visit and have the same goal.

namespace {

struct DescriptionSchool {
    QTemporaryDir dir;
    BenchSession bench;
    Session& session = bench.session;

    DescriptionSchool() {
        make_maximal_school(session, dir.path());
        session.settings.special_use = QStringLiteral("DROMKVIST LÄRUM");
        session.view.current_week = session.settings.end_week;
        Timetable& t = session.timetable;
        t.current_staff = 17;
        if (t.staff_service_minutes[17] < 1) t.staff_service_minutes[17] = 2400;
    }
};

DescriptionSchool& description_school() {
    static std::optional<DescriptionSchool> made;
    if (!made) made.emplace();
    return *made;
}

void BM_StaffDeviationBox(benchmark::State& state) {
    const Session& s = description_school().session;
    for (auto _ : state) benchmark::DoNotOptimize(staff_deviation_text(s));
}
BENCHMARK(BM_StaffDeviationBox)->Unit(benchmark::kMicrosecond);

void BM_TimetableStatistics(benchmark::State& state) {
    const Session& s = description_school().session;
    for (auto _ : state) benchmark::DoNotOptimize(timetable_statistics_text(s));
}
BENCHMARK(BM_TimetableStatistics)->Unit(benchmark::kMicrosecond);

// Lessons described in turn, each anew, with their allocation notes.
void BM_LessonDescription(benchmark::State& state) {
    Session& s = description_school().session;
    int lesson = 0;
    for (auto _ : state) {
        lesson = lesson % s.timetable.lesson_count + 1;
        benchmark::DoNotOptimize(show_lesson_description(s, lesson, QStringLiteral("x"), false));
    }
}
BENCHMARK(BM_LessonDescription)->Unit(benchmark::kMicrosecond);

}  // namespace
