// Opening and saving the file set of a maximal school, each beside merely
// reading or writing the same lines through the codec: the goal is that
// opening and saving take at most three times as long as their lines alone.
// Opening reads the allocation files on a second thread, so the opening and
// its lines are timed by the clock a user waits by, and their processor time
// is that of the whole process.

#include "maximal_school.h"

#include "platform/scripted_dialogs.h"
#include "platform/services.h"
#include "platform/text_file.h"
#include "session/session.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <ctime>
#include <memory>
#include <utility>
#include <vector>

namespace {

const QStringList set_extensions = {".amn", ".sig", ".kla", ".sal", ".elv", ".ini", ".sca", ".tja", ".tim"};

// The maximal school saved into a temporary folder as the program saves it.
class SavedSchool {
public:
    explicit SavedSchool(unsigned lesson_seed = 20262027) {
        saved_ = save_maximal_school(dir_.path(), lesson_seed);
        for (const QString& extension : set_extensions) written_files_ << base() + extension;
        read_files_ = written_files_;
        read_files_ << maximal_student_list(dir_.path());
        for (const QString& file : read_files_) read_bytes_ += QFileInfo(file).size();
        for (const QString& file : written_files_) written_bytes_ += QFileInfo(file).size();
    }

    bool saved() const { return saved_; }
    QString base() const { return dir_.filePath(QStringLiteral("maximal")); }
    QString copy_base() const { return dir_.filePath(QStringLiteral("kopia")); }
    // The files that opening reads: the set's and the student list.
    const QStringList& read_files() const { return read_files_; }
    // The files that saving writes.
    const QStringList& written_files() const { return written_files_; }
    qint64 read_bytes() const { return read_bytes_; }
    qint64 written_bytes() const { return written_bytes_; }

private:
    QTemporaryDir dir_;
    bool saved_ = false;
    QStringList read_files_;
    QStringList written_files_;
    qint64 read_bytes_ = 0;
    qint64 written_bytes_ = 0;
};

const SavedSchool& saved_school() {
    static const SavedSchool school;
    return school;
}

// The same school with another timetable: every lesson row differs.
const SavedSchool& other_saved_school() {
    static const SavedSchool school(77);
    return school;
}

// Opens the saved school as a user's "Öppna" does, asking nothing.
void open_set(BenchSession& bench, const SavedSchool& school) {
    bench.session.command_line_file = school.base();
    open_timetable(bench.session);
}

// Opens the saved school; false (with the benchmark skipped) when opening
// showed anything but the scan's report of the generated school's collisions,
// or did not read the whole school.
bool open_school(benchmark::State& state, BenchSession& bench, const SavedSchool& school = saved_school()) {
    open_set(bench, school);
    const Timetable& t = bench.session.timetable;
    if (!school.saved() || !shows_only_collisions(bench) || t.lesson_count != max_lessons ||
        t.subject_count != max_subjects || t.student_count != max_students) {
        state.SkipWithError("The maximal school did not open cleanly");
        return false;
    }
    return true;
}

void BM_OpenFileSet(benchmark::State& state) {
    BenchSession bench;
    if (!open_school(state, bench)) return;
    for (auto _ : state) {
        open_set(bench, saved_school());
    }
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_OpenFileSet)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// A user's first opening: a session that opened nothing before opens the
// maximal school. Making the session and letting it go are not timed.
void BM_OpenFileSetFresh(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto bench = std::make_unique<BenchSession>();
        state.ResumeTiming();
        if (!open_school(state, *bench)) return;
        state.PauseTiming();
        bench.reset();
        state.ResumeTiming();
    }
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_OpenFileSetFresh)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// Opening one set after another of the same size, as a user switching
// between two timetables does: nothing of the set opened before matches.
void BM_OpenTwoFileSetsInTurn(benchmark::State& state) {
    BenchSession bench;
    if (!open_school(state, bench, other_saved_school())) return;
    bench.dialogs.shown.clear();
    if (!open_school(state, bench)) return;
    bool other = true;
    for (auto _ : state) {
        open_set(bench, other ? other_saved_school() : saved_school());
        other = !other;
    }
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_OpenTwoFileSetsInTurn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void read_same_lines(const SavedSchool& school) {
    for (const QString& file : school.read_files()) {
        LineReader reader;
        reader.open(file);
        while (!reader.at_end()) benchmark::DoNotOptimize(reader.read_line());
    }
}

void BM_ReadSameLines(benchmark::State& state) {
    for (auto _ : state) read_same_lines(saved_school());
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_ReadSameLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

// The clock a user waits by and the processor time of the whole process.
struct Elapsed {
    double wall = 0;
    double processor = 0;
};

double processor_seconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

template <class Step>
void add_time(Elapsed& total, Step step) {
    const auto wall_start = std::chrono::steady_clock::now();
    const double processor_start = processor_seconds();
    step();
    total.processor += processor_seconds() - processor_start;
    total.wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
}

// The three openings above, each as a multiple of reading its lines, all
// timed in turn within every iteration. The speed of a shared machine can
// drift by half within seconds, and benchmarks run one after the other see
// different speeds; paired this closely, the drift falls out of the ratios.
// The lines are timed as BM_ReadSameLines times them, read right after
// reading them once: read after an opening, with the files' bytes no longer
// in the processor's caches, they take half as long again, which would
// flatter the ratios.
void BM_OpeningsOverTheirLines(benchmark::State& state) {
    BenchSession in_turn;
    if (!open_school(state, in_turn, other_saved_school())) return;
    in_turn.dialogs.shown.clear();
    if (!open_school(state, in_turn)) return;
    BenchSession again;
    if (!open_school(state, again)) return;
    Elapsed lines, fresh, other, reopen;
    bool other_next = true;
    for (auto _ : state) {
        read_same_lines(saved_school());
        add_time(lines, [] { read_same_lines(saved_school()); });
        auto first = std::make_unique<BenchSession>();
        add_time(fresh, [&] { open_school(state, *first); });
        first.reset();
        add_time(other, [&] { open_set(in_turn, other_next ? other_saved_school() : saved_school()); });
        other_next = !other_next;
        add_time(reopen, [&] { open_set(again, saved_school()); });
    }
    const auto ratio = [&](const Elapsed& opening, double Elapsed::*clock) { return opening.*clock / lines.*clock; };
    state.counters["fresh_wall"] = ratio(fresh, &Elapsed::wall);
    state.counters["fresh_cpu"] = ratio(fresh, &Elapsed::processor);
    state.counters["other_wall"] = ratio(other, &Elapsed::wall);
    state.counters["other_cpu"] = ratio(other, &Elapsed::processor);
    state.counters["reopen_wall"] = ratio(reopen, &Elapsed::wall);
    state.counters["reopen_cpu"] = ratio(reopen, &Elapsed::processor);
    state.counters["lines_ms"] = lines.wall * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_OpeningsOverTheirLines)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_SaveFileSet(benchmark::State& state) {
    BenchSession bench;
    if (!open_school(state, bench)) return;
    bench.session.timetable_path = saved_school().copy_base();
    for (auto _ : state) {
        if (!save_timetable(bench.session)) {
            state.SkipWithError("Saving failed");
            return;
        }
    }
    state.SetBytesProcessed(state.iterations() * saved_school().written_bytes());
}
BENCHMARK(BM_SaveFileSet)->Unit(benchmark::kMillisecond);

void BM_WriteSameLines(benchmark::State& state) {
    std::vector<std::pair<QString, QStringList>> files;
    for (const QString& file : saved_school().written_files()) {
        LineReader reader;
        reader.open(file);
        QStringList lines;
        while (!reader.at_end()) lines << reader.read_line();
        files.emplace_back(saved_school().copy_base() + QFileInfo(file).suffix().prepend(u'.'), lines);
    }
    for (auto _ : state) {
        for (const auto& [path, lines] : files) {
            LineWriter writer(path);
            writer.open();
            for (const QString& line : lines) writer.write_line(line);
            if (!writer.commit()) {
                state.SkipWithError("Writing failed");
                return;
            }
        }
    }
    state.SetBytesProcessed(state.iterations() * saved_school().written_bytes());
}
BENCHMARK(BM_WriteSameLines)->Unit(benchmark::kMillisecond);

}  // namespace
