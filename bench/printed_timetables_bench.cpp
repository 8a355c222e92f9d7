#include "bench_application.h"
#include "maximal_school.h"
#include "model/text_helpers.h"
#include "platform/page_surface.h"
#include "printing/lesson_box.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"
#include "session/session.h"
#include "settings/printer_choice_dialog.h"

#include <QCoreApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The printed timetables. "Skriv ut" of every class's page and of every
// staff member's page, timed as the user waits for it: the job lays the
// pages out, and the program's printout on a machine without a printer
// paints them into the PDF file the user names (at the printer's
// resolution, written whole), letting events run after each page as the
// print dialog does. The class pages run on the maximal school and on a
// small one whose classes have as many lessons each, plain and with the
// class timetables showing added students and group lists. The goal: at
// most 10 ms a page, the same on every school size. Beside them, for
// reference: the layout alone on a recording fake, the recorded pages
// painted by QPainter onto images of the page at 300 dpi, and the boxes of
// one busy class week drawn on a PDF printer against painting them (the
// goal: at most twice the painting time).

namespace {

struct PrintSchool {
    QTemporaryDir dir;
    BenchSession bench;
    Session& s = bench.session;

    explicit PrintSchool(bool staff) {
        make_maximal_school(s, dir.path());
        choose_all(s, staff);
    }

    // Every class, or every staff member with the duty times, in the weeks.
    static void choose_all(Session& session, bool staff, const QString& weeks = QStringLiteral("2640")) {
        ExportDialogState& state = session.export_dialog;
        state.selection_edits[staff ? 1 : 0] = QStringLiteral("ALLA");
        state.weeks_edit = weeks;
        state.print_duty_times_check = true;
    }
};

// Printer and images at 300 dots per inch: an A4 image of 1,200 would take
// more than half a gigabyte.
constexpr int resolution = 300;

void make_printer_at_resolution(QPrinter& printer, const QString& path) {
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

// The windows of the program on a machine without a printer: a printout
// opens as the program opens it, on a PDF file named when its pages are
// painted.
class NoPrinterWindows : public UserWindows {
public:
    Session* session = nullptr;
    std::unique_ptr<PageSurface> open_printer(const QString& printer_name, const QString& document_name) override {
        return open_printer_document(*session, printer_name, document_name, false);
    }
};

struct NoPrinterSession {
    ScriptedDialogs dialogs;
    NoPrinterWindows windows;
    RecordingExit exit;
    MemoryClipboard clipboard;
    Session session{dialogs, windows, exit, clipboard};
    NoPrinterSession() { windows.session = &session; }
};

// A school and the weeks whose pages are printed.
struct PrintedSchool {
    void (*make)(Session&, const QString& folder);
    QString weeks;
};

void make_maximal(Session& session, const QString& folder) { make_maximal_school(session, folder); }

// The maximal school cut to its first 400 lessons, their classes folded
// into 10 classes, so that a class has about as many lessons as in the
// maximal school, and its page as many boxes.
void make_small(Session& session, const QString& folder) {
    make_maximal_school(session, folder);
    Timetable& t = session.timetable;
    constexpr int classes = 10;
    t.lesson_count = 400;
    for (int lesson = 1; lesson <= t.lesson_count; ++lesson) {
        QString& codes = t.lesson_classes[size_t(lesson)];
        if (codes == QStringLiteral("000X")) continue;
        QString folded;
        for (qsizetype at = 0; at + 4 <= codes.size(); at += 4) {
            const QString code = make_entity_code(1 + (entity_code_index(codes.mid(at, 4)) - 1) % classes);
            if (contains_code_item(folded, code) != 1) folded += code;
        }
        codes = folded;
    }
    t.class_count = classes;
}

// "Skriv ut" of the chosen pages into a PDF file, as the user waits for it;
// the argument switches on added students and group lists in the class
// timetables. The counter is the time of a page.
void print_to_pdf_file(benchmark::State& state, const PrintedSchool& school, bool staff) {
    bench_application();
    QTemporaryDir dir;
    NoPrinterSession bench;
    Session& s = bench.session;
    school.make(s, dir.path());
    PrintSchool::choose_all(s, staff, school.weeks);
    s.view.added_students_ticked = s.view.group_lists_ticked = state.range(0) != 0;
    const QString path = dir.filePath(QStringLiteral("Scheman.pdf"));
    PrintJobProgress progress;
    progress.yield = [&s] {
        QCoreApplication::processEvents();
        return s.cancel_flag;
    };
    for (auto _ : state) {
        state.PauseTiming();
        QFile::remove(path);
        bench.dialogs.file_names.push_back(path);
        state.ResumeTiming();
        print_timetables(s, progress);
    }
    if (!bench.dialogs.messages().isEmpty()) state.SkipWithError(qPrintable(bench.dialogs.messages().first().text));
    if (!QFile::exists(path)) state.SkipWithError("no PDF file was written");
    RecordingPageSurface recording;
    run_timetable_print_job(s, recording, timetable_print_sections(), {});
    const double pages = recording.record().pages;
    state.counters["pages"] = pages;
    state.counters["time_per_page"] =
        benchmark::Counter(pages * double(state.iterations()), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The 100 pages of the maximal school's classes in one week, and as many
// pages of the small school's classes in ten weeks.
const PrintedSchool maximal_school{make_maximal, QStringLiteral("2640")};
const PrintedSchool small_school{make_small, QStringLiteral("2634-2643")};

void BM_PrintedClassPagesToPdfFile(benchmark::State& state) { print_to_pdf_file(state, maximal_school, false); }
void BM_PrintedClassPagesToPdfFileSmallSchool(benchmark::State& state) { print_to_pdf_file(state, small_school, false); }
void BM_PrintedStaffPagesToPdfFile(benchmark::State& state) { print_to_pdf_file(state, maximal_school, true); }
void BM_PrintedClassPagesOnRecordingFake(benchmark::State& state) { print_on_recording_fake(state, false); }
void BM_PrintedClassPagesPaintedOnImages(benchmark::State& state) { paint_recorded(state, false); }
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
        make_printer_at_resolution(printer, week.school.dir.filePath(QStringLiteral("rutor.pdf")));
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

BENCHMARK(BM_PrintedClassPagesToPdfFile)->ArgName("students_shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PrintedClassPagesToPdfFileSmallSchool)->ArgName("students_shown")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);
BENCHMARK(BM_PrintedStaffPagesToPdfFile)->ArgName("students_shown")->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);
BENCHMARK(BM_PrintedClassPagesOnRecordingFake)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintedClassPagesPaintedOnImages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedStaffPagesPaintedOnImages)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PrintedBoxesOnPdfPrinter)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_PrintedBoxesPaintedOnAnImage)->Unit(benchmark::kMillisecond)->Iterations(3);
