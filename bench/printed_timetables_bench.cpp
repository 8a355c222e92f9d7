#include "bench_application.h"
#include "maximal_school.h"
#include "platform/page_surface.h"
#include "printing/lesson_box.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"
#include "session/session.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The printed timetables of one week of the maximal school: the 100 class
// pages, the 200 staff pages with their duty blocks and notes, and the boxes
// of one busy class week, printed onto a PDF printer's page surface, against
// QPainter painting the same recorded pages onto images of the page's size
// at the printer's resolution (300 dpi). The goals: the class and staff pages at most
// three times the painting time, the boxes at most twice. The counters give
// pages (or boxes) per second; the recording fake alone shows the cost of
// the layout without a device.

namespace {

struct PrintSchool {
    QTemporaryDir dir;
    BenchSession bench;
    Session& s = bench.session;

    explicit PrintSchool(bool staff) {
        make_maximal_school(s, dir.path());
        ExportDialogState& state = s.export_dialog;
        state.Text1[staff ? 1 : 0] = QStringLiteral("ALLA");
        state.Text2 = QStringLiteral("2640");
        state.Check4 = true;
    }
};

// Printer and images at 300 dots per inch: an A4 image of 1,200 would take
// more than half a gigabyte.
constexpr int resolution = 300;

void make_printer(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setResolution(resolution);
}

// Paints a recorded page onto a painter of dpi dots per inch.
void paint_recorded_page(QPainter& painter, const PrintRecord& record, int page, double dpi) {
    const double s = dpi / 1440.0;
    for (const PrintedShape& shape : record.page_shapes(page)) {
        painter.setPen(QPen(shape.line_colour, shape.line_width));
        const QRectF rect(QPointF(shape.x1 * s, shape.y1 * s), QPointF(shape.x2 * s, shape.y2 * s));
        switch (shape.kind) {
        case ShapeKind::line:
            painter.drawLine(rect.topLeft(), rect.bottomRight());
            break;
        case ShapeKind::rectangle:
            painter.drawRect(rect);
            break;
        case ShapeKind::filled_rectangle:
            painter.fillRect(rect, shape.fill_colour);
            break;
        case ShapeKind::picture:
            painter.drawImage(rect, shape.picture);
            break;
        }
    }
    for (const PrintedText& text : record.page_texts(page)) {
        QFont font(text.font_name);
        font.setPointSizeF(text.font_size);
        font.setBold(text.bold);
        font.setUnderline(text.underline);
        painter.setFont(font);
        painter.setPen(text.colour);
        painter.drawText(QPointF(text.x * s, text.y * s + QFontMetricsF(font, painter.device()).ascent()), text.text);
    }
}

void print_on_printer(benchmark::State& state, bool staff) {
    bench_application();
    PrintSchool school(staff);
    int pages = 0;
    for (auto _ : state) {
        QPrinter printer;
        make_printer(printer, school.dir.filePath(QStringLiteral("scheman.pdf")));
        PainterPageSurface surface(printer);
        run_timetable_print_job(school.s, surface, timetable_print_sections(), {});
    }
    RecordingPageSurface recording;
    run_timetable_print_job(school.s, recording, timetable_print_sections(), {});
    pages = recording.record().pages;
    state.counters["pages_per_second"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void print_on_recording_fake(benchmark::State& state, bool staff) {
    bench_application();
    PrintSchool school(staff);
    int pages = 0;
    for (auto _ : state) {
        RecordingPageSurface recording;
        run_timetable_print_job(school.s, recording, timetable_print_sections(), {});
        pages = recording.record().pages;
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(double(pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Paints the pages the job recorded onto images of the printer's page.
void paint_recorded(benchmark::State& state, bool staff) {
    bench_application();
    PrintSchool school(staff);
    RecordingPageSurface recording;
    run_timetable_print_job(school.s, recording, timetable_print_sections(), {});
    const PrintRecord& record = recording.record();
    const QRect page_rect = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                                .paintRectPixels(resolution);
    QImage image(page_rect.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        for (int page = 1; page <= record.pages; ++page) {
            image.fill(Qt::white);
            QPainter painter(&image);
            paint_recorded_page(painter, record, page, resolution);
        }
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(double(record.pages) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PrintedClassPagesOnPdfPrinter(benchmark::State& state) { print_on_printer(state, false); }
void BM_PrintedClassPagesOnRecordingFake(benchmark::State& state) { print_on_recording_fake(state, false); }
void BM_PrintedClassPagesPaintedOnImages(benchmark::State& state) { paint_recorded(state, false); }
void BM_PrintedStaffPagesOnPdfPrinter(benchmark::State& state) { print_on_printer(state, true); }
void BM_PrintedStaffPagesPaintedOnImages(benchmark::State& state) { paint_recorded(state, true); }

// The boxes of the busiest class of the week, drawn and written onto the
// printer's surface after its frame, against painting the recorded page.
struct BusyClassWeek {
    PrintSchool school{false};
    std::vector<int> lessons;

    BusyClassWeek() {
        const Timetable& t = school.s.timetable;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson)
            if (t.lesson_classes[size_t(lesson)].startsWith(QStringLiteral("001X")) && t.lesson_table[size_t(lesson)][col_day] > 0)
                lessons.push_back(lesson);
    }

    void draw(PageSurface& surface) {
        Session& s = school.s;
        TimetablePrintJob job;
        job.layout = compute_printed_page_layout(surface.page_width(), surface.page_height(), false,
                                                 s.settings.day_start, s.settings.day_end, s.settings.days_per_week,
                                                 false);
        job.lesson_notes = s.timetable.lesson_notes;
        const TimetablePrintSections sections;
        PrintJobContext context{s.timetable, s.settings, school.bench.dialogs, s.group_lists, job, surface, sections};
        surface.set_auto_new_page(false);
        surface.new_page();
        for (const int lesson : lessons) {
            const auto& row = s.timetable.lesson_table[size_t(lesson)];
            draw_lesson_box(context, lesson, row[col_day], 0, row[col_start], row[col_length]);
            write_lesson_box_text(context, lesson, QStringLiteral("Matematik"), QStringLiteral("ABC DEF"),
                                  QStringLiteral("B12 B14"));
        }
    }
};

void BM_PrintedBoxesOnPdfPrinter(benchmark::State& state) {
    bench_application();
    BusyClassWeek week;
    for (auto _ : state) {
        QPrinter printer;
        make_printer(printer, week.school.dir.filePath(QStringLiteral("rutor.pdf")));
        PainterPageSurface surface(printer);
        week.draw(surface);
        if (!surface.end_document()) state.SkipWithError("the document did not end");
    }
    state.counters["boxes_per_second"] =
        benchmark::Counter(double(week.lessons.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

void BM_PrintedBoxesPaintedOnAnImage(benchmark::State& state) {
    bench_application();
    BusyClassWeek week;
    RecordingPageSurface recording;
    week.draw(recording);
    const QRect page_rect = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF())
                                .paintRectPixels(resolution);
    QImage image(page_rect.size(), QImage::Format_RGB32);
    for (auto _ : state) {
        image.fill(Qt::white);
        QPainter painter(&image);
        paint_recorded_page(painter, recording.record(), 1, resolution);
    }
    state.counters["boxes_per_second"] =
        benchmark::Counter(double(week.lessons.size()) * double(state.iterations()), benchmark::Counter::kIsRate);
}

}  // namespace

BENCHMARK(BM_PrintedClassPagesOnPdfPrinter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedClassPagesOnRecordingFake)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintedClassPagesPaintedOnImages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedStaffPagesOnPdfPrinter)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedStaffPagesPaintedOnImages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedBoxesOnPdfPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintedBoxesPaintedOnAnImage)->Unit(benchmark::kMillisecond)->Iterations(3);
