/*
 * Compares 200 identical A4 pages written through QtPdfWriter against the same pages drawn by
 * QPainter straight onto a QPdfWriter. Both paths draw 22 lines, 40 filled boxes and 200 texts.
 * Each text's box is as wide as its measured width, capped at 180, plus 2. The direct device runs
 * at 254 dpi, so one dot is 0.1 mm and A4 spans 2100 by 2970; the writer path uses the same
 * numbers. BM_PdfPages takes the write function as a template argument, so both runs share one
 * loop, one file name and one counter.
 */
#include "bench_application.h"
#include "platform/qt_pdf_writer.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// 200 timetable-like A4 pages: a frame of lines, 40 filled lesson boxes and
// 200 short texts measured and set in boxes, written through the PDF writer
// and drawn the same way with a QPainter straight onto a QPdfWriter. Goal:
// the writer at most 1.3 times the direct time.

namespace {

constexpr int pages = 200;

// i % 40 cycles through 40 labels; text 45 gives "Ma5 7A KL".
QString lesson_text(int i) { return QStringLiteral("Ma%1 7A KL").arg(i % 40); }

void through_writer(const QString& path) {
    QtPdfWriter writer;
    writer.set_file_name(path);
    // The document is begun before the font is set, and that font serves every page.
    writer.begin_document();
    writer.set_font_name("Arial");
    writer.set_font_size(8);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) writer.new_page();
        // Eleven vertical lines at x = 100..2000, step 190, and eleven horizontal ones at y =
        // 200..2800, step 260.
        for (int line = 0; line <= 10; ++line) {
            writer.move_to(100 + line * 190, 200);
            writer.line_to(100 + line * 190, 2800);
            writer.move_to(100, 200 + line * 260);
            writer.line_to(2000, 200 + line * 260);
        }
        // Set once per page, this fill applies to all 40 rectangles.
        writer.set_fill_colour(0xE0E0E0);
        // 5 columns by 8 rows, each box 360 by 270 units.
        for (int box = 0; box < 40; ++box)
            writer.rectangle(100 + (box % 5) * 380, 250 + (box / 5) * 320, 460 + (box % 5) * 380,
                             520 + (box / 5) * 320);
        for (int text = 0; text < 200; ++text) {
            const QString t = lesson_text(text);
            // The cap of 180 keeps a text inside its 190-unit column; a width of 150 gives right =
            // left + 152.
            const double width = writer.text_width(t);
            const double left = 110 + (text % 10) * 190;
            writer.text_box(left, 210 + (text / 10) * 130, left + std::min(width, 180.0) + 2, 0, 0, 0, t);
        }
    }
    writer.end_document();
}

void direct(const QString& path) {
    QPdfWriter device(path);
    device.setResolution(254);
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&device);
    QFont font("Arial");
    font.setPointSizeF(8);
    painter.setFont(font);
    // Built on the device, these metrics give advances in 254-dpi dots, comparable with
    // text_width.
    const QFontMetricsF metrics(font, &device);
    for (int page = 0; page < pages; ++page) {
        if (page > 0) device.newPage();
        painter.setPen(Qt::black);
        for (int line = 0; line <= 10; ++line) {
            painter.drawLine(QPointF(100 + line * 190, 200), QPointF(100 + line * 190, 2800));
            painter.drawLine(QPointF(100, 200 + line * 260), QPointF(2000, 200 + line * 260));
        }
        painter.setBrush(QColor(0xE0, 0xE0, 0xE0));
        for (int box = 0; box < 40; ++box)
            painter.drawRect(QRectF(QPointF(100 + (box % 5) * 380, 250 + (box / 5) * 320),
                                    QPointF(460 + (box % 5) * 380, 520 + (box / 5) * 320)));
        // The brush is cleared so that only the boxes are filled.
        painter.setBrush(Qt::NoBrush);
        for (int text = 0; text < 200; ++text) {
            const QString t = lesson_text(text);
            const double width = metrics.horizontalAdvance(t);
            // A height of 1e6 leaves word wrap alone to decide the lines.
            const QRectF box(110 + (text % 10) * 190, 210 + (text / 10) * 130, std::min(width, 180.0) + 2, 1e6);
            painter.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
        }
    }
}

template <void (*Write)(const QString&)>
void BM_PdfPages(benchmark::State& state) {
    bench_application();
    QTemporaryDir dir;
    // Each iteration rewrites the same sidor.pdf.
    for (auto _ : state) Write(dir.filePath("sidor.pdf"));
    // The rate multiplies 200 by the iterations and divides by the time, giving pages per second.
    state.counters["pages/s"] = benchmark::Counter(pages, benchmark::Counter::kIsIterationInvariantRate);
}

}  // namespace

// Real time is measured so that file output counts in the comparison.
BENCHMARK(BM_PdfPages<through_writer>)->Name("PdfWriter/200pages")->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PdfPages<direct>)->Name("PdfWriter/200pagesDirectQPainter")->Unit(benchmark::kMillisecond)->UseRealTime();
