#include "bench_application.h"
#include "list_exports/list_export_command.h"
#include "class_lists_school.h"
#include "maximal_school.h"
#include "output/export_selection.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "recorded_pages.h"

#include <QDir>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The PDF lists of every class of the maximal school over five weeks,
// merged into one file, against the same pages, recorded on the fake
// writer, painted with a QPainter straight onto a QPdfWriter. Goal: at most
// twice the painting. The counters give pages per second. The run on the
// fake writer alone shows what the layout costs without the PDF drawing.

namespace {

struct PdfListSchool : ClassListSchool {
    PdfListSchool() : ClassListSchool(5, false) {}

    void write(PdfWriter& writer) {
        dialogs.clear();
        export_pdf_lists(session, writer, read_export_selection(session), controls, ListLinkSteps{});
    }

    // The pages, recorded once; none when the run showed a message.
    QList<PdfDocumentRecord> recorded() {
        RecordingPdfWriter recording;
        write(recording);
        if (!dialogs.messages().isEmpty()) return {};
        return recording.documents;
    }
};

// Paints the recorded texts and links with a QPainter straight onto QPdfWriters.
void paint_texts_and_links(const QList<PdfDocumentRecord>& documents) {
    for (const PdfDocumentRecord& document : documents) {
        QPdfWriter device(document.file_name + QStringLiteral(".direct"));
        device.setResolution(254);
        device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
        QPainter painter(&device);
        int page = 1;
        for (const PdfOperation& operation : document.operations) {
            for (; page < operation.page; ++page) device.newPage();
            if (operation.kind != PdfOperation::Kind::Text && operation.kind != PdfOperation::Kind::Link) continue;
            QFont font(operation.font_name);
            font.setPointSizeF(operation.font_size);
            font.setBold(operation.bold);
            font.setUnderline(operation.underline);
            painter.setFont(font);
            painter.setPen(pdf_qcolor(operation.colour));
            const double right = operation.right > operation.left ? operation.right : 2100;
            painter.drawText(QRectF(operation.left, operation.top, right - operation.left, 1e6),
                             (operation.centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::TextWordWrap,
                             operation.text);
        }
    }
}

void set_counters(benchmark::State& state, int pages) {
    if (pages == 0) state.SkipWithError("the export showed a message");
    state.counters["pages"] = pages;
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_PdfClassListsMerged(benchmark::State& state) {
    bench_application();
    PdfListSchool school;
    const int pages = page_count(school.recorded());
    for (auto _ : state) {
        QtPdfWriter writer;
        school.write(writer);
    }
    set_counters(state, pages);
}

void BM_PdfClassListsMergedPainted(benchmark::State& state) {
    bench_application();
    PdfListSchool school;
    const QList<PdfDocumentRecord> documents = school.recorded();
    for (auto _ : state) paint_texts_and_links(documents);
    set_counters(state, page_count(documents));
}

void BM_PdfClassListsMergedRecorded(benchmark::State& state) {
    bench_application();
    PdfListSchool school;
    const int pages = page_count(school.recorded());
    for (auto _ : state) {
        RecordingPdfWriter writer;
        school.write(writer);
    }
    set_counters(state, pages);
}

}  // namespace

BENCHMARK(BM_PdfClassListsMerged)->Name("PdfLists/ClassesMergedFiveWeeks")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfClassListsMergedPainted)->Name("PdfLists/ClassesMergedFiveWeeksPainted")->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PdfClassListsMergedRecorded)->Name("PdfLists/ClassesMergedFiveWeeksRecorded")->Unit(benchmark::kMillisecond);
