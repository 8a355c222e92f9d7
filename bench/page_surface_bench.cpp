/*
 * Times three ways of producing the same 100 timetable pages as a PDF. The first records them
 * through PainterPageSurface and ends with end_document. The second paints them with QPainter
 * straight onto a QPrinter. The third records them, then calls abort. draw_page describes the page
 * in twips through the surface, and paint_page describes it again in device dots, scaled by dpi /
 * 1440. Each iteration builds a new high-resolution printer whose file lies in a temporary
 * directory, so every timed pass opens and finishes its own PDF.
 */
#include "bench_application.h"
#include "platform/page_surface.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// 100 typical timetable pages (frame lines, 40 filled and framed boxes, 200
// short texts) recorded by the page surface and painted when the document
// ends, against QPainter drawing the same straight onto a PDF QPrinter. The
// goal: the surface takes at most 1.2 times the direct time. The counter
// gives pages per second.

namespace {

constexpr int pages_drawn = 100;
constexpr int box_count = 40;
constexpr int text_count = 200;

void make_printer(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// One page in twips, through the surface.
void draw_page(PageSurface& page) {
    // Nine vertical lines, k = 0..8, at x = 800, 2100, …, 11200, from y 1600 to 15000.
    for (int k = 0; k <= 8; ++k) page.draw_line(800 + k * 1300, 1600, 800 + k * 1300, 15000);
    // The frame is given here as two corners, 800,1300 to 11200,15000; paint_page gives the same
    // frame as width 10400 and height 13700.
    page.draw_rectangle(800, 1300, 11200, 15000);
    for (int box = 0; box < box_count; ++box) {
        // Boxes form 5 columns and 8 rows; box 7 is column 2, row 1, so x = 4700 and y = 3300.
        const int x = 2100 + (box % 5) * 1300;
        const int y = 1700 + (box / 5) * 1600;
        // Each box is inset 40 twips, 1220 wide and 1400 tall. It is filled before it is framed,
        // so the frame lies on top of the fill.
        page.fill_rectangle(x + 40, y, x + 1260, y + 1400, QColor(220, 220, 220));
        page.draw_rectangle(x + 40, y, x + 1260, y + 1400);
    }
    page.set_font_name(QStringLiteral("Arial"));
    page.set_font_size(8);
    for (int text = 0; text < text_count; ++text) {
        page.set_current_x(2150 + (text % 5) * 1300);
        // 200 texts in 5 columns and 40 rows, 320 twips apart; the last row sits at 1750 + 39 *
        // 320 = 14230, inside the frame.
        page.set_current_y(1750 + (text / 5) * 320);
        page.print(QStringLiteral("Ma 7A"), false);
    }
}

// The same page straight onto a painter whose device has dpi dots per inch.
void paint_page(QPainter& painter, double dpi) {
    // Twips are 1440 per inch, so at 1200 dpi s = 0.833 and x = 800 becomes about 666.7 dots.
    const double s = dpi / 1440.0;
    painter.setPen(QPen(Qt::black, 1));
    for (int k = 0; k <= 8; ++k) painter.drawLine(QPointF((800 + k * 1300) * s, 1600 * s), QPointF((800 + k * 1300) * s, 15000 * s));
    painter.drawRect(QRectF(800 * s, 1300 * s, 10400 * s, 13700 * s));
    for (int box = 0; box < box_count; ++box) {
        const int x = 2100 + (box % 5) * 1300;
        const int y = 1700 + (box / 5) * 1600;
        const QRectF r((x + 40) * s, y * s, 1220 * s, 1400 * s);
        painter.fillRect(r, QColor(220, 220, 220));
        painter.drawRect(r);
    }
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(8);
    painter.setFont(font);
    // The metrics use the painter's device, so ascent is in device dots. Adding it moves the
    // baseline below y, so y marks the text's top.
    const QFontMetricsF metrics(font, painter.device());
    for (int text = 0; text < text_count; ++text)
        painter.drawText(QPointF((2150 + (text % 5) * 1300) * s, (1750 + (text / 5) * 320) * s + metrics.ascent()),
                         QStringLiteral("Ma 7A"));
}

void BM_PageSurfaceRecordedPages(benchmark::State& state) {
    bench_application();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        make_printer(printer, dir.filePath(QStringLiteral("yta.pdf")));
        PainterPageSurface surface(printer);
        // With auto paging off, a page starts only through the explicit new_page calls.
        surface.set_auto_new_page(false);
        for (int page = 0; page < pages_drawn; ++page) {
            surface.new_page();
            draw_page(surface);
        }
        // A failed end_document marks the run as errored; the loop still runs on.
        if (!surface.end_document()) state.SkipWithError("the document did not end");
    }
    // kIsRate divides by elapsed time: 3 iterations of 100 pages in 1.5 s give 200 pages per
    // second.
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages_drawn) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageSurfaceRecordedPages)->Unit(benchmark::kMillisecond);

void BM_PageSurfaceDirectPainter(benchmark::State& state) {
    bench_application();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        make_printer(printer, dir.filePath(QStringLiteral("direkt.pdf")));
        QPainter painter(&printer);
        for (int page = 0; page < pages_drawn; ++page) {
            // The painter opens the first page itself, so newPage is called only between pages,
            // giving 100 pages.
            if (page > 0) printer.newPage();
            paint_page(painter, printer.logicalDpiX());
        }
        // Ending the painter inside the timed loop finishes the PDF, matching end_document in the
        // recorded run.
        painter.end();
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(pages_drawn) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PageSurfaceDirectPainter)->Unit(benchmark::kMillisecond);

// Recording alone, the document abandoned: the surface's own share of the
// recorded run.
void BM_PageSurfaceRecordOnly(benchmark::State& state) {
    bench_application();
    QTemporaryDir dir;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        make_printer(printer, dir.filePath(QStringLiteral("yta.pdf")));
        PainterPageSurface surface(printer);
        surface.set_auto_new_page(false);
        for (int page = 0; page < pages_drawn; ++page) {
            surface.new_page();
            draw_page(surface);
        }
        // No counter is set here; the time alone is compared against the recorded run.
        surface.abort();
    }
}
BENCHMARK(BM_PageSurfaceRecordOnly)->Unit(benchmark::kMillisecond);

}  // namespace
