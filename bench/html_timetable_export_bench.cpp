#include "bench_application.h"
#include "export_pages/html_timetable_export.h"
#include "maximal_school.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The HTML pages of every class, staff member and room of the maximal school
// for one week (400 pages), exported into a folder, against writing the same
// bytes raw: collected once from an export, then written with QFile. Goal:
// the export at most twice the raw writing.

namespace {

struct HtmlExportBench : BenchSession {
    QTemporaryDir folder;

    HtmlExportBench() {
        make_maximal_school(session, folder.path());
        session.settings.export_folder_html = folder.filePath(QStringLiteral("html"));
        QDir().mkpath(session.settings.export_folder_html);
        ExportDialogState& state = session.export_dialog;
        for (QString& chosen : state.selection_edits) chosen = QStringLiteral("ALLA");
        state.weeks_edit = QStringLiteral("2636");
        state.html_link_page_check = false;
    }

    void run() {
        dialogs.answers.clear();
        export_html_timetables(session, ExportRunControls{});
    }
};

void BM_HtmlExport(benchmark::State& state) {
    bench_application();
    HtmlExportBench bench;
    for (auto _ : state) bench.run();
    const int pages = int(QDir(bench.session.settings.export_folder_html).entryList(QDir::Files).size());
    if (!bench.dialogs.messages().isEmpty()) state.SkipWithError(bench.dialogs.messages()[0].text.toStdString().c_str());
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

// The same export with the school's name changing between two of one length
// on every run, so that every page differs from the one it replaces (an
// unchanged page is left as it is).
void BM_HtmlExportChanged(benchmark::State& state) {
    bench_application();
    HtmlExportBench bench;
    const QString names[2] = {bench.session.settings.school_name + u'A', bench.session.settings.school_name + u'B'};
    int run = 0;
    for (auto _ : state) {
        bench.session.settings.school_name = names[++run % 2];
        bench.run();
    }
    if (!bench.dialogs.messages().isEmpty()) state.SkipWithError(bench.dialogs.messages()[0].text.toStdString().c_str());
}

// The files of one export, name and bytes.
QList<std::pair<QString, QByteArray>> exported_files(HtmlExportBench& bench) {
    bench.run();
    const QDir written(bench.session.settings.export_folder_html);
    QList<std::pair<QString, QByteArray>> files;
    for (const QString& name : written.entryList(QDir::Files)) {
        QFile file(written.filePath(name));
        if (file.open(QIODevice::ReadOnly)) files.append({name, file.readAll()});
    }
    return files;
}

void BM_HtmlExportRawWrite(benchmark::State& state) {
    bench_application();
    HtmlExportBench bench;
    const QList<std::pair<QString, QByteArray>> files = exported_files(bench);
    const QString raw = bench.folder.filePath(QStringLiteral("raw"));
    QDir().mkpath(raw);
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            QFile file(raw + u'/' + name);
            if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
                state.SkipWithError("raw write failed");
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The same bytes through the export files' writer (a temporary file renamed
// over the earlier one): the share of the export that is the writing.
void BM_HtmlExportFileWrite(benchmark::State& state) {
    bench_application();
    HtmlExportBench bench;
    const QList<std::pair<QString, QByteArray>> files = exported_files(bench);
    const QString folder = bench.folder.filePath(QStringLiteral("written"));
    QDir().mkpath(folder);
    for (auto _ : state) {
        for (const auto& [name, bytes] : files) {
            QString error;
            if (!write_export_file(folder + u'/' + name, bytes, error)) state.SkipWithError("export write failed");
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(files.size()), benchmark::Counter::kIsIterationInvariantRate);
}

// The same, every file differing from the one it replaces in its last byte.
void BM_HtmlExportFileRewrite(benchmark::State& state) {
    bench_application();
    HtmlExportBench bench;
    QList<std::pair<QString, QByteArray>> files[2] = {exported_files(bench), {}};
    files[1] = files[0];
    for (auto& [name, bytes] : files[1]) bytes.back() = char(bytes.back() ^ 1);
    const QString folder = bench.folder.filePath(QStringLiteral("written"));
    QDir().mkpath(folder);
    int run = 0;
    for (auto _ : state) {
        for (const auto& [name, bytes] : files[++run % 2]) {
            QString error;
            if (!write_export_file(folder + u'/' + name, bytes, error)) state.SkipWithError("export write failed");
        }
    }
    state.counters["pages/s"] = benchmark::Counter(double(files[0].size()), benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_HtmlExport)->Name("HtmlExport/AllTimetablesOneWeek")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HtmlExportChanged)->Name("HtmlExport/AllTimetablesOneWeekChanged")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HtmlExportRawWrite)->Name("HtmlExport/AllTimetablesOneWeekRawWrite")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_HtmlExportFileWrite)
    ->Name("HtmlExport/AllTimetablesOneWeekExportFileWrite")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(BM_HtmlExportFileRewrite)
    ->Name("HtmlExport/AllTimetablesOneWeekExportFileRewrite")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
