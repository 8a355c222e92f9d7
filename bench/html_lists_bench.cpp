#include "list_exports/list_export_command.h"
#include "class_lists_school.h"
#include "maximal_school.h"
#include "output/export_selection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The HTML lists of every class of the maximal school over ten weeks of its
// scheduling period, written as files, against writing the same bytes raw
// with QFile. Goal: at most three times the raw writing. The counter gives
// lists per second.

namespace {

struct HtmlListSchool : ClassListSchool {
    HtmlListSchool() : ClassListSchool(10, true) {}

    void write() {
        dialogs.clear();
        const ExportSelection selection = read_export_selection(session);
        export_html_lists(session, selection, controls,
                          list_link_steps(session.timetable, session.settings, session.dialogs, selection));
    }

    QStringList files() const { return QDir(session.settings.export_folder_lists).entryList(QDir::Files); }
};

void BM_HtmlClassLists(benchmark::State& state) {
    HtmlListSchool school;
    school.write();
    if (!school.dialogs.shown.isEmpty() && school.dialogs.shown.last().title != "Exportera schemalistor som HTML")
        state.SkipWithError("the export showed a message");
    const qsizetype lists = school.files().size();
    for (auto _ : state) school.write();
    state.counters["lists_per_second"] =
        benchmark::Counter(static_cast<double>(lists) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HtmlClassLists)->Unit(benchmark::kMillisecond);

// The same files' bytes, read once, written raw.
void BM_HtmlClassListsRawWrite(benchmark::State& state) {
    HtmlListSchool school;
    school.write();
    const QDir dir(school.session.settings.export_folder_lists);
    QList<std::pair<QString, QByteArray>> files;
    for (const QString& name : school.files()) {
        QFile file(dir.filePath(name));
        if (file.open(QIODevice::ReadOnly)) files.append({file.fileName(), file.readAll()});
    }
    for (auto _ : state) {
        for (const auto& [path, bytes] : files) {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) state.SkipWithError("cannot write");
            file.write(bytes);
        }
    }
    state.counters["lists_per_second"] =
        benchmark::Counter(static_cast<double>(files.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_HtmlClassListsRawWrite)->Unit(benchmark::kMillisecond);

}  // namespace
