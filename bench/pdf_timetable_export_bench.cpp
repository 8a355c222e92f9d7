#include "bench_application.h"
#include "export_pages/pdf_page_contents.h"
#include "maximal_school.h"
#include "platform/parallel_pdf_writer.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "recorded_pages.h"

#include <QPainter>
#include <QPdfWriter>
#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <ctime>

// The class timetables of the maximal school for one week, with frames,
// titles and filled lesson boxes, exported as PDF files: with "Ingen " one
// file per class, with "Vecka" or "Alla" one file of all pages. Measured
// against the same pages, recorded on the fake writer, painted with a
// QPainter straight onto QPdfWriters. Goals: the export at most 1.5 times
// the painting (frames and titles), twice with the boxes.
//
// The staff timetables of all staff members for one week, with box texts,
// the minutes per subject, the numbered notes, the file name and a general
// note: goal at most three times the painting of the same pages.
//
// Every timetable of the school, classes, staff and rooms, one file each
// with the duty times and the link page, as a user exports them: 401 files,
// 455 pages. Goal under 2.5 s wall on an 8-core machine, and about 5 ms of
// CPU a page (all threads). Measured beside the same export written one file
// at a time on the calling thread.

namespace {

struct PdfExportBench : BenchSession {
    QTemporaryDir folder;
    PdfPageSteps steps = pdf_page_steps();

    explicit PdfExportBench(int merge, bool staff = false, bool everything = false) {
        make_maximal_school(session, folder.path());
        session.settings.export_folder_pdf = folder.path();
        ExportDialogState& state = session.export_dialog;
        state.selection_edits[0] = QStringLiteral("ALLA");
        if (staff) {
            state.selection_edits[0].clear();
            state.selection_edits[1] = QStringLiteral("ALLA");
            state.pdf_duty_times_check = true;
            state.general_note_edit = QStringLiteral("Schemat gäller från måndag. Se http://skolan.se//schema");
            session.settings.print_file_name = 1;
            session.timetable_path = folder.path() + QStringLiteral("/skola.pla");
        }
        if (everything) {
            state.selection_edits = {QStringLiteral("ALLA"), QStringLiteral("ALLA"), QStringLiteral("ALLA")};
            state.pdf_duty_times_check = true;
        }
        state.weeks_edit = QStringLiteral("2636");
        state.pdf_link_page_check = everything;
        state.pdf_merge_options = {merge == 0, false, merge == 2, merge == 3};
        state.pdf_fill_options = {false, false, true};
    }

    void export_with(PdfWriter& writer) {
        dialogs.answers.clear();
        export_pdf_timetables(session, writer, steps, ExportRunControls{});
    }
};

QFont font_of(const PdfOperation& operation) {
    QFont font(operation.font_name);
    font.setPointSizeF(operation.font_size);
    font.setBold(operation.bold);
    return font;
}

// Paints the recorded documents with a QPainter straight onto QPdfWriters.
void paint(const QList<PdfDocumentRecord>& documents) {
    for (const PdfDocumentRecord& document : documents) {
        QPdfWriter device(document.file_name + QStringLiteral(".direct"));
        device.setResolution(254);
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&device);
        int page = 1;
        for (const PdfOperation& operation : document.operations) {
            for (; page < operation.page; ++page) device.newPage();
            switch (operation.kind) {
            case PdfOperation::Kind::Text:
                painter.setFont(font_of(operation));
                painter.setPen(Qt::black);
                painter.drawText(QRectF(operation.left, operation.top, operation.right - operation.left, 1e6),
                                 (operation.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextWordWrap,
                                 operation.text);
                break;
            case PdfOperation::Kind::Rectangle:
                painter.setBrush(operation.colour < 0 ? QBrush(Qt::NoBrush) : QBrush(QColor(operation.colour & 0xFF, (operation.colour >> 8) & 0xFF,
                                                                   (operation.colour >> 16) & 0xFF)));
                painter.drawRect(QRectF(QPointF(operation.left, operation.top),
                                        QPointF(operation.right, operation.bottom)));
                break;
            case PdfOperation::Kind::Line:
                painter.drawLine(QPointF(operation.left, operation.top), QPointF(operation.right, operation.bottom));
                break;
            default:
                break;
            }
        }
    }
}

template <int merge>
void BM_PdfExport(benchmark::State& state) {
    bench_application();
    PdfExportBench bench(merge);
    for (auto _ : state) {
        QtPdfWriter writer;
        bench.export_with(writer);
    }
    state.counters["files/s"] = benchmark::Counter(merge == 0 ? 100 : 1, benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages/s"] = benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate);
}

template <int merge>
void BM_PdfExportPainted(benchmark::State& state) {
    bench_application();
    PdfExportBench bench(merge);
    RecordingPdfWriter recording;
    bench.export_with(recording);
    for (auto _ : state) paint(recording.documents);
    state.counters["files/s"] = benchmark::Counter(double(recording.documents.size()),
                                                   benchmark::Counter::kIsIterationInvariantRate);
    state.counters["pages/s"] = benchmark::Counter(100, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PdfStaffExport(benchmark::State& state) {
    bench_application();
    PdfExportBench bench(0, true);
    RecordingPdfWriter recording;
    bench.export_with(recording);
    for (auto _ : state) {
        QtPdfWriter writer;
        bench.export_with(writer);
    }
    state.counters["pages/s"] =
        benchmark::Counter(page_count(recording.documents), benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PdfStaffExportPainted(benchmark::State& state) {
    bench_application();
    PdfExportBench bench(0, true);
    RecordingPdfWriter recording;
    bench.export_with(recording);
    for (auto _ : state) paint(recording.documents);
    state.counters["pages/s"] =
        benchmark::Counter(page_count(recording.documents), benchmark::Counter::kIsIterationInvariantRate);
}

// The CPU time of every thread of the process, in milliseconds.
double process_cpu_ms() {
    timespec time{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &time);
    return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

template <typename Writer>
void BM_PdfAllTimetablesExport(benchmark::State& state) {
    bench_application();
    PdfExportBench bench(0, false, true);
    RecordingPdfWriter recording;
    bench.export_with(recording);
    const int pages = page_count(recording.documents);
    double cpu_ms = 0;
    for (auto _ : state) {
        const double start = process_cpu_ms();
        Writer writer;
        bench.export_with(writer);
        cpu_ms += process_cpu_ms() - start;
    }
    state.counters["files"] = double(QDir(bench.folder.path()).entryList({"*.pdf", "*.htm"}, QDir::Files).size());
    state.counters["pages"] = pages;
    state.counters["cpu_ms/page"] = cpu_ms / double(state.iterations()) / pages;
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

BENCHMARK(BM_PdfAllTimetablesExport<ParallelPdfWriter>)->Name("PdfExport/AllTimetablesOneFileEach")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfAllTimetablesExport<QtPdfWriter>)->Name("PdfExport/AllTimetablesOneFileEachOneThread")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfStaffExport)->Name("PdfExport/StaffWithDutyAndNotes")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfStaffExportPainted)->Name("PdfExport/StaffWithDutyAndNotesPainted")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExport<0>)->Name("PdfExport/ClassesOneFileEach")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExportPainted<0>)->Name("PdfExport/ClassesOneFileEachPainted")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExport<2>)->Name("PdfExport/ClassesOneFilePerWeek")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExportPainted<2>)->Name("PdfExport/ClassesOneFilePerWeekPainted")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExport<3>)->Name("PdfExport/ClassesOneFile")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfExportPainted<3>)->Name("PdfExport/ClassesOneFilePainted")->Unit(benchmark::kMillisecond)->UseRealTime();
