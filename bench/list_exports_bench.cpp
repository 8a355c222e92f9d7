#include "bench_application.h"
#include "list_exports/clipboard_lists.h"
#include "list_exports/list_run_start.h"
#include "list_exports/printed_lists.h"
#include "list_exports/timetable_lists.h"
#include "maximal_school.h"
#include "output/export_selection.h"
#include "platform/page_surface.h"
#include "printing/timetable_print_job.h"

#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

#include <memory>

// The text lists of the maximal school.
//
// The list text with every class, staff member and room chosen, over four
// weeks and over one, against appending the same finished lines, already in
// a list, into one string. Goal: at most 3 times the baseline. The counter
// gives lines per second.
//
// The printed class lists of every class for one week, through the page
// routines onto a PDF QPrinter, against QPainter painting the same texts at
// their positions in their fonts onto the same kind of printer. Goal: at most
// twice the painting. The counter gives pages per second.

namespace {

// The maximal school with every timetable chosen from its first week.
struct ListSchool : BenchSession {
    QTemporaryDir folder;
    explicit ListSchool(int weeks, bool classes_only = false) {
        make_maximal_school(session, folder.path());
        ExportDialogState& state = session.export_dialog;
        state.checks[all_classes_check] = true;
        state.checks[all_staff_check] = !classes_only;
        state.checks[all_rooms_check] = !classes_only;
        const int first = session.settings.start_week;
        state.weeks_edit = QString::number(first);
        if (weeks > 1) state.weeks_edit += QStringLiteral("-") + QString::number(first + weeks - 1);
    }

    QString list_text() {
        const ExportSelection selection = read_export_selection(session);
        ListedStaff listed_staff{};
        ListedSubjects listed_subjects{};
        TimetableLists lists(session.timetable, session.settings, session.dialogs, session.group_lists,
                             list_print_inputs(session, selection), listed_staff, listed_subjects);
        return build_timetable_list_text(lists);
    }
};

void BM_ListText(benchmark::State& state) {
    ListSchool school(static_cast<int>(state.range(0)));
    const qsizetype lines = school.list_text().count(u'\n');
    for (auto _ : state) {
        const QString text = school.list_text();
        benchmark::DoNotOptimize(text);
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListText)->ArgName("weeks")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

void BM_ListTextBaseline(benchmark::State& state) {
    ListSchool school(static_cast<int>(state.range(0)));
    QStringList lines = school.list_text().split(QStringLiteral("\r\n"));
    lines.removeLast();
    for (auto _ : state) {
        QString text;
        for (const QString& line : lines) {
            text += line;
            text += QStringLiteral("\r\n");
        }
        benchmark::DoNotOptimize(text);
    }
    state.counters["lines_per_second"] =
        benchmark::Counter(static_cast<double>(lines.size()) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ListTextBaseline)->ArgName("weeks")->Arg(4)->Arg(1)->Unit(benchmark::kMillisecond);

// Windows whose printer is a PDF QPrinter, or a recording surface of the
// printer's size.
struct ListPrinterWindows : UserWindows {
    QString path;
    std::shared_ptr<PrintRecord> record;
    int width = 0;
    int height = 0;
    std::unique_ptr<PageSurface> open_printer(const QString&, const QString&) override {
        if (record) {
            auto surface = std::make_unique<RecordingPageSurface>(record);
            surface->width = width;
            surface->height = height;
            return surface;
        }
        auto printer = std::make_shared<QPrinter>(QPrinter::HighResolution);
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(path);
        auto* device = printer.get();
        return std::make_unique<PainterPageSurface>(*device, printer);
    }
};

struct ListPrintSchool {
    ListSchool school{1, true};
    ListPrinterWindows windows;
    Session session{school.dialogs, windows, school.exit, school.clipboard};

    ListPrintSchool() {
        bench_application();
        QPrinter printer(QPrinter::HighResolution);
        PainterPageSurface measure(printer);
        windows.width = measure.page_width();
        windows.height = measure.page_height();
        session.timetable = school.session.timetable;
        session.settings = school.session.settings;
        session.export_dialog = school.session.export_dialog;
        windows.path = school.folder.filePath(QStringLiteral("listor.pdf"));
    }
    void print() { print_timetable_lists(session, PrintJobProgress{}); }
};

void BM_PrintedClassLists(benchmark::State& state) {
    ListPrintSchool school;
    for (auto _ : state) school.print();
    // The pages of one printout, counted on a recording of it.
    school.windows.record = std::make_shared<PrintRecord>();
    school.print();
    state.counters["pages_per_second"] = benchmark::Counter(
        static_cast<double>(school.windows.record->pages) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintedClassLists)->Unit(benchmark::kMillisecond);

void BM_PrintedClassListsPainted(benchmark::State& state) {
    ListPrintSchool school;
    school.windows.record = std::make_shared<PrintRecord>();
    school.print();
    const PrintRecord record = *school.windows.record;
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(school.windows.path);
        QPainter painter(&printer);
        const double s = printer.logicalDpiX() / 1440.0;
        int page = 1;
        for (const PrintedText& text : record.texts) {
            while (page < text.page) {
                printer.newPage();
                ++page;
            }
            QFont font(text.font_name);
            font.setPointSizeF(text.font_size);
            font.setBold(text.bold);
            font.setUnderline(text.underline);
            painter.setFont(font);
            painter.drawText(QPointF(text.x * s, text.y * s + QFontMetricsF(font, &printer).ascent()), text.text);
        }
        painter.end();
    }
    state.counters["pages_per_second"] =
        benchmark::Counter(static_cast<double>(record.pages) * state.iterations(), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PrintedClassListsPainted)->Unit(benchmark::kMillisecond);

}  // namespace
