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
#include <memory>
#include <utility>
#include <vector>

namespace {

const QStringList set_extensions = {".amn", ".sig", ".kla", ".sal", ".elv", ".ini", ".sca", ".tja", ".tim"};

// The maximal school saved once into a temporary folder.
class SavedSchool {
public:
    explicit SavedSchool(unsigned lesson_seed = 20262027) {
        BenchSession maker;
        make_maximal_school(maker.session, dir_.path(), lesson_seed);
        maker.session.timetable_path = base();
        saved_ = save_timetable(maker.session) && maker.dialogs.shown.isEmpty();
        for (const QString& extension : set_extensions) written_files_ << base() + extension;
        read_files_ = written_files_;
        read_files_ << maker.session.settings.student_list_file;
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

// Opens the saved school; false (with the benchmark skipped) when opening
// showed anything but the scan's report of the generated school's collisions,
// or did not read the whole school.
bool open_school(benchmark::State& state, BenchSession& bench, const SavedSchool& school = saved_school()) {
    bench.session.command_line_file = school.base();
    open_timetable(bench.session);
    const Timetable& t = bench.session.timetable;
    const auto& shown = bench.dialogs.shown;
    const bool only_collisions = shown.isEmpty() || (shown.size() == 1 && shown[0].title == "Kollisionskoll");
    if (!school.saved() || !only_collisions || t.lesson_count != max_lessons ||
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
        bench.session.command_line_file = saved_school().base();
        open_timetable(bench.session);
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
        bench.session.command_line_file = (other ? other_saved_school() : saved_school()).base();
        open_timetable(bench.session);
        other = !other;
    }
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_OpenTwoFileSetsInTurn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

void BM_ReadSameLines(benchmark::State& state) {
    const QStringList& files = saved_school().read_files();
    for (auto _ : state) {
        for (const QString& file : files) {
            LineReader reader;
            reader.open(file);
            while (!reader.at_end()) benchmark::DoNotOptimize(reader.read_line());
        }
    }
    state.SetBytesProcessed(state.iterations() * saved_school().read_bytes());
}
BENCHMARK(BM_ReadSameLines)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime()->UseRealTime();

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
