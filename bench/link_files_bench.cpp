/*
 * Builds one maximal school and a LinkRecords table with one .htm entry per class, staff member
 * and room for each of five calendar rows. It then times write_link_page and write_link_box, which
 * turn that table into the link page and the link box. Other benchmarks time the same two outputs
 * with a title that changes each run, their pre-made bytes written raw, the same bytes through
 * write_export_file, and the bytes produced without being written. Every benchmark reports files
 * per second as iterations per second, since each iteration writes or builds one file.
 */
#include "bench_application.h"
#include "output/link_box.h"
#include "output/link_page.h"
#include "maximal_school.h"
#include "model/week_calendar.h"
#include "platform/text_file.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The link page and the link box of a five-week HTML export of every class,
// staff member and room of the maximal school (2,000 files), written to
// disk, against writing the same bytes raw with one QFile write. Goal: at
// most 1.5 times the raw write.

namespace {

struct LinkFilesBench : BenchSession {
    QTemporaryDir folder;
    LinkRecords records;
    int first_row = 0;
    int last_row = 0;

    LinkFilesBench() {
        make_maximal_school(session, folder.path());
        const Timetable& t = session.timetable;
        // Starts at the calendar row for week code 2636; last_row four rows later makes five
        // weeks.
        first_row = find_calendar_row(session.settings, 2636);
        last_row = first_row + 4;
        records.link_section = 1;
        records.export_kinds_mask = session.settings.weekly_mode | 2 | 4 | 8;
        const LinkGridRules rules{true, false, true};
        const QString words[] = {QStringLiteral("Klasser"), QStringLiteral("Personal"), QStringLiteral("Salar")};
        // Kind 0 is classes, 1 is staff and 2 is rooms. The designation arrays are read from index
        // 1 up to each count.
        for (int kind = 0; kind < 3; ++kind) {
            QStringList names;
            if (kind == 0)
                for (int c = 1; c <= t.class_count; ++c) names << t.class_designations[size_t(c)];
            if (kind == 1)
                for (int s = 1; s <= t.staff_count; ++s) names << t.staff_signatures[size_t(s)];
            if (kind == 2)
                for (int r = 1; r <= t.room_count; ++r) names << t.room_designations[size_t(r)];
            // Advances the section number for each kind after the first. The title is that number
            // in two digits followed by the word, giving 01Klasser, 02Personal and 03Salar in
            // turn.
            if (kind > 0) ++records.link_section;
            LinkKindCounters counters;
            counters.first_section = records.link_section;
            records.link_section_title(++records.link_section_count) =
                QStringLiteral("%1").arg(counters.first_section, 2, 10, QLatin1Char('0')) + words[kind];
            // Each row starts again at the kind's first section, moves to the next counter row and
            // resets the column, so that the names fill one row per week.
            for (int row = first_row; row <= last_row; ++row) {
                records.link_section = counters.first_section;
                ++counters.row;
                counters.column = 0;
                const QString week = QString::number(get_row_week_code(row));
                for (const QString& name : names) {
                    const QString label = week + u'-' + name;
                    // The file name is the label with colons and dots removed, plus .htm. For
                    // example, a label of 2637-A:1 gives 2637-A1.htm, while the link text keeps
                    // 2637-A:1.
                    const int file = records.add_file(QString(label).remove(u':').remove(u'.') + ".htm", label, 0);
                    record_link_cell(records, counters, rules, name, file);
                }
            }
        }
    }

    // Bundles the records, timetable, settings, dialogs and row range in the form the writers and
    // byte builders take.
    LinkFilesSource source() const {
        return {records, session.timetable, session.settings, session.dialogs, first_row, last_row};
    }
    QString path() const { return folder.filePath(QStringLiteral("scheman.htm")); }
};

// Each iteration produces one file, so the iteration rate is also the file rate.
void report(benchmark::State& state) {
    state.counters["files_per_second"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_LinkPage(benchmark::State& state) {
    LinkFilesBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(write_link_page(bench.source(), bench.path(), "Scheman", 1));
    report(state);
}
BENCHMARK(BM_LinkPage)->Unit(benchmark::kMicrosecond);

void BM_LinkBox(benchmark::State& state) {
    LinkFilesBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(write_link_box(bench.source(), bench.path(), "Scheman", 1));
    report(state);
}
BENCHMARK(BM_LinkBox)->Unit(benchmark::kMicrosecond);

// The same with the title changing between two of one length on every run,
// so that the file differs from the one it replaces (an unchanged file is
// left as it is).
template <typename Write>
void write_changing(benchmark::State& state, Write write) {
    // Both titles have the same length, so only the content changes, not the size. Because of
    // ++run, the first iteration uses titles[1] and the titles alternate from there.
    static const QString titles[2] = {QStringLiteral("SchemanA"), QStringLiteral("SchemanB")};
    LinkFilesBench bench;
    int run = 0;
    for (auto _ : state) benchmark::DoNotOptimize(write(bench.source(), bench.path(), titles[++run % 2], 1));
    report(state);
}

void BM_LinkPageChanged(benchmark::State& state) { write_changing(state, write_link_page); }
BENCHMARK(BM_LinkPageChanged)->Unit(benchmark::kMicrosecond);

void BM_LinkBoxChanged(benchmark::State& state) { write_changing(state, write_link_box); }
BENCHMARK(BM_LinkBoxChanged)->Unit(benchmark::kMicrosecond);

// The same bytes, already made, with one QFile write.
void raw_write(benchmark::State& state, const QByteArray& bytes, const QString& path) {
    for (auto _ : state) {
        QFile file(path);
        // WriteOnly truncates the file each time. A failed open or a short write skips the
        // benchmark with the message "write".
        if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) state.SkipWithError("write");
    }
    report(state);
}

void BM_LinkPageRawWrite(benchmark::State& state) {
    LinkFilesBench bench;
    raw_write(state, link_page_bytes(bench.source(), "Scheman", 1), bench.path());
}
BENCHMARK(BM_LinkPageRawWrite)->Unit(benchmark::kMicrosecond);

void BM_LinkBoxRawWrite(benchmark::State& state) {
    LinkFilesBench bench;
    raw_write(state, link_box_bytes(bench.source(), "Scheman", 1), bench.path());
}
BENCHMARK(BM_LinkBoxRawWrite)->Unit(benchmark::kMicrosecond);

// The bytes, already made, through the export file writer alone.
void temporary_file_write(benchmark::State& state, const QByteArray& bytes, const QString& path) {
    QString error;
    // Writes the same bytes to the same path in every iteration and shares one error string across
    // them.
    for (auto _ : state)
        if (!write_export_file(path, bytes, error)) state.SkipWithError("write");
    report(state);
}

void BM_LinkPageTemporaryFileWrite(benchmark::State& state) {
    LinkFilesBench bench;
    temporary_file_write(state, link_page_bytes(bench.source(), "Scheman", 1), bench.path());
}
BENCHMARK(BM_LinkPageTemporaryFileWrite)->Unit(benchmark::kMicrosecond);

void BM_LinkBoxTemporaryFileWrite(benchmark::State& state) {
    LinkFilesBench bench;
    temporary_file_write(state, link_box_bytes(bench.source(), "Scheman", 1), bench.path());
}
BENCHMARK(BM_LinkBoxTemporaryFileWrite)->Unit(benchmark::kMicrosecond);

// The page's bytes alone, not written.
void BM_LinkPageText(benchmark::State& state) {
    LinkFilesBench bench;
    // Builds the page's bytes from the records in each iteration, with no file access, giving the
    // share of BM_LinkPage that is not writing.
    for (auto _ : state) benchmark::DoNotOptimize(link_page_bytes(bench.source(), "Scheman", 1));
}
BENCHMARK(BM_LinkPageText)->Unit(benchmark::kMicrosecond);

void BM_LinkBoxText(benchmark::State& state) {
    LinkFilesBench bench;
    for (auto _ : state) benchmark::DoNotOptimize(link_box_bytes(bench.source(), "Scheman", 1));
}
BENCHMARK(BM_LinkBoxText)->Unit(benchmark::kMicrosecond);

}  // namespace
