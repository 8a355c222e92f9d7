#include "bench_application.h"
#include "list_exports/calendar_csv_export.h"
#include "list_exports/lesson_table_export.h"
#include "list_exports/student_changes_print.h"
#include "maximal_school.h"
#include "platform/page_surface.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <map>

// The lesson table of all 4,000 lessons with the thirteen columns, and the
// calendar files of every class over the whole scheduling period, each
// against writing the same bytes raw with QFile (goal: at most twice the raw
// time), and through the temporary file every export file is written by;
// and the students' changes printout on the recording surface, with
// printed rows per second.

namespace {

std::map<QString, QByteArray> folder_files(const QString& folder) {
    std::map<QString, QByteArray> files;
    for (const QString& name : QDir(folder).entryList(QDir::Files)) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::ReadOnly)) files[name] = file.readAll();
    }
    return files;
}

void write_raw(const QString& folder, const std::map<QString, QByteArray>& files) {
    for (const auto& [name, bytes] : files) {
        QFile file(QDir(folder).filePath(name));
        if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
    }
}

// The same bytes through the temporary file and rename that every export
// file takes: the part of an export's time that its safe write costs.
void write_through_temporary(const QString& folder, const std::map<QString, QByteArray>& files) {
    QString error;
    for (const auto& [name, bytes] : files) write_export_file(QDir(folder).filePath(name), bytes, error);
}

struct TableSchool : BenchSession {
    QTemporaryDir dir;
    TableSchool() {
        make_maximal_school(session, dir.path());
        session.settings.weekly_mode = 0;
        session.timetable_path = dir.filePath(QStringLiteral("skola"));
        for (int k = 0; k < table_column_count; ++k)
            session.export_dialog.column_order_edits[k] = QString::number(k + 1);
    }
};

struct CalendarSchool : BenchSession {
    QTemporaryDir dir;
    CalendarSchool() {
        make_maximal_school(session, dir.path());
        Settings& s = session.settings;
        s.export_folder_lists = dir.filePath(QStringLiteral("csv"));
        QDir().mkpath(s.export_folder_lists);
        ExportDialogState& state = session.export_dialog;
        state.current_tab = tab_calendar;
        state.checks[all_classes_check] = true;
        state.one_calendar_file_option = false;
        state.calendar_file_per_entry_option = true;
        state.weeks_edit = QString::number(s.start_week) + u'-' + QString::number(s.end_week);
    }
};

void BM_LessonTable(benchmark::State& state) {
    TableSchool school;
    for (auto _ : state) export_lesson_table(school.session, {});
    state.counters["bytes"] = double(QFileInfo(school.session.timetable_path + ".txt").size());
}
BENCHMARK(BM_LessonTable)->Unit(benchmark::kMillisecond);

// The same, the table's bytes differing from the file's at every run: the
// first lesson's class percentage alternates between two numbers of the same
// length, so the file is replaced each time.
void BM_LessonTableChanged(benchmark::State& state) {
    TableSchool school;
    int16_t& percent = school.session.timetable.lesson_table[1][col_class_percent];
    for (auto _ : state) {
        percent = static_cast<int16_t>(percent ^ 1);
        export_lesson_table(school.session, {});
    }
    state.counters["bytes"] = double(QFileInfo(school.session.timetable_path + ".txt").size());
}
BENCHMARK(BM_LessonTableChanged)->Unit(benchmark::kMillisecond);

// The exported table's file alone: the folder also holds the school's student list.
std::map<QString, QByteArray> table_file(TableSchool& school) {
    export_lesson_table(school.session, {});
    const QString name = QFileInfo(school.session.timetable_path + QStringLiteral(".txt")).fileName();
    return {{name, folder_files(school.dir.path()).at(name)}};
}

// Writes the exported table's bytes again with write.
template <auto write>
void BM_LessonTableBytes(benchmark::State& state) {
    TableSchool school;
    const std::map<QString, QByteArray> files = table_file(school);
    for (auto _ : state) write(school.dir.path(), files);
}
BENCHMARK(BM_LessonTableBytes<write_raw>)->Name("BM_LessonTableRaw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LessonTableBytes<write_through_temporary>)
    ->Name("BM_LessonTableTemporaryFile")
    ->Unit(benchmark::kMillisecond);

void BM_CalendarPerClass(benchmark::State& state) {
    CalendarSchool school;
    for (auto _ : state) export_calendar(school.session);
    state.counters["files"] = double(folder_files(school.session.settings.export_folder_lists).size());
}
BENCHMARK(BM_CalendarPerClass)->Unit(benchmark::kMillisecond);

// Writes the exported calendar files' bytes again with write.
template <auto write>
void BM_CalendarPerClassBytes(benchmark::State& state) {
    CalendarSchool school;
    export_calendar(school.session);
    const QString folder = school.session.settings.export_folder_lists;
    const auto files = folder_files(folder);
    for (auto _ : state) write(folder, files);
}
BENCHMARK(BM_CalendarPerClassBytes<write_raw>)->Name("BM_CalendarPerClassRaw")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CalendarPerClassBytes<write_through_temporary>)
    ->Name("BM_CalendarPerClassTemporaryFile")
    ->Unit(benchmark::kMillisecond);

void BM_StudentChangesPrint(benchmark::State& state) {
    bench_application();
    TableSchool school;
    Session& session = school.session;
    int64_t rows = 0;
    for (auto _ : state) {
        auto record = std::make_shared<PrintRecord>();
        RecordingPageSurface page(record);
        print_student_changes_on(session.timetable, session.dialogs, session.clock.today(), page);
        rows += record->texts.size();
    }
    state.counters["rows/s"] = benchmark::Counter(double(rows), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_StudentChangesPrint)->Unit(benchmark::kMillisecond);

}  // namespace
