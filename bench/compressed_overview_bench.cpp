/*
 * Times the compressed overviews of the maximal school on a printer, through the PDF writer and in
 * the on-screen preview, each beside a benchmark that paints the same shapes and texts straight
 * with QPainter as the baseline. One shared School holds the session, and per_week_everything or
 * per_entity_four_weeks rewrites its export dialog, so each benchmark picks its case before
 * timing. The painted baselines take the output down once, outside the timed loop, on a recording
 * surface, a recording PDF writer or a preview output, and then only replay it. The sheet counters
 * come from one untimed recorded run.
 */
#include "bench_application.h"
#include "compressed/overview_commands.h"
#include "maximal_school.h"
#include "model/week_calendar.h"
#include "output/export_selection.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>

// The compressed overviews of the maximal school on their three outputs, each
// against QPainter painting the same boxes, lines and texts (as a recording
// output took them down) straight onto the same kind of device. Goal: at most
// twice the painting time. The counters give sheets per second.
//   Printer, PerWeek: every class, staff member and room of one week.
//   Printer, PerEntity: every class over four weeks.
//   PDF: as the printer's PerWeek case, through our PDF writer.
//   Preview: one week of everything, laid out and drawn on its surface.

namespace {

struct School {
    QTemporaryDir folder;
    BenchSession bench;
    Session& session = bench.session;
    School() {
        // Made first, because the QPainter, QFont and QPrinter work below needs a QApplication to
        // exist.
        bench_application();
        make_maximal_school(session, folder.path());
        session.settings.logo_file.clear();
        session.settings.export_folder_pdf = folder.path();
        session.working_folder = folder.path();
        session.view.todays_week = 0;
        // A 1920 by 1080 layout at 15 units per pixel, the same factor the preview benchmarks
        // divide by.
        session.view.layout_width = 1920 * 15;
        session.view.layout_height = 1080 * 15;
        per_week_everything();
    }
    void per_week_everything() {
        ExportDialogState& d = session.export_dialog;
        // The three edits are classes, staff and rooms, all set to every entity; the per-entity
        // case keeps only the classes.
        d.selection_edits = {QStringLiteral("ALLA"), QStringLiteral("ALLA"), QStringLiteral("ALLA")};
        d.weeks_edit = QString::number(week(0));
        d.per_week_option = true;
        d.per_entity_option = false;
    }
    // The week n weeks after the first of the scheduling period.
    int week(int n) const {
        // Steps n rows through the calendar from the start week's row and reads that row's code,
        // so the weeks follow the calendar's order rather than the arithmetic of the codes.
        return get_row_week_code(find_calendar_row(session.settings, session.settings.start_week) + n);
    }
    void per_entity_four_weeks() {
        ExportDialogState& d = session.export_dialog;
        d.selection_edits = {QStringLiteral("ALLA"), {}, {}};
        d.weeks_edit = QString::number(week(0)) + u'-' + QString::number(week(3));
        d.per_week_option = false;
        d.per_entity_option = true;
    }
};

School& school() {
    // Made on first use and never destroyed, so every benchmark shares one school and the dialog
    // settings the previous one left; each benchmark sets the options it needs before its loop.
    static School* made = new School;
    return *made;
}

void to_pdf_printer(QPrinter& printer, const QString& path) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
}

// A recorded printout painted straight onto a painter.
void paint_record(QPainter& painter, QPagedPaintDevice& device, const PrintRecord& record) {
    // The record's coordinates are in 1/1440 inch, so this factor turns them into device pixels:
    // on a 1200 dpi device s is 0.8333 and x 1440 lands at pixel 1200.
    const double s = device.logicalDpiX() / 1440.0;
    int page = 1;
    int shape = 0, text = 0;
    // Shapes and texts must be sorted by page, starting at page 1; each page takes its shapes
    // first and then its texts, so texts draw over the boxes.
    while (shape < record.shapes.size() || text < record.texts.size()) {
        for (; shape < record.shapes.size() && record.shapes[shape].page == page; ++shape) {
            const PrintedShape& p = record.shapes[shape];
            painter.setPen(QPen(Qt::black, p.line_width));
            const QRectF r(QPointF(p.x1 * s, p.y1 * s), QPointF(p.x2 * s, p.y2 * s));
            if (p.kind == ShapeKind::line) painter.drawLine(r.topLeft(), r.bottomRight());
            if (p.kind == ShapeKind::filled_rectangle) painter.fillRect(r, p.fill_colour);
            if (p.kind == ShapeKind::rectangle) painter.drawRect(r);
        }
        for (; text < record.texts.size() && record.texts[text].page == page; ++text) {
            const PrintedText& t = record.texts[text];
            QFont font(t.font_name);
            font.setPointSizeF(t.font_size);
            font.setBold(t.bold);
            painter.setFont(font);
            // The recorded y is the top of the text, while drawText takes the baseline, hence the
            // added ascent.
            painter.drawText(QPointF(t.x * s, t.y * s + painter.fontMetrics().ascent()), t.text);
        }
        // A new page is started only while items remain, so no blank sheet follows the last one,
        // while a page with no items still gets its own sheet.
        if (shape < record.shapes.size() || text < record.texts.size()) device.newPage();
        ++page;
    }
}

void printed_overview(benchmark::State& state, bool per_entity) {
    School& s = school();
    if (per_entity) s.per_entity_four_weeks();
    // One untimed run into a recording surface counts the sheets; the rate counter multiplies that
    // count by the iterations and divides by the time.
    RecordingPageSurface count;
    print_overviews_on(s.session, count);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        to_pdf_printer(printer, s.folder.filePath(QStringLiteral("oversikt.pdf")));
        PainterPageSurface surface(printer);
        print_overviews_on(s.session, surface);
    }
    state.counters["sheets/s"] =
        benchmark::Counter(count.record().pages, benchmark::Counter::kIsIterationInvariantRate);
}

void painted_overview(benchmark::State& state, bool per_entity) {
    School& s = school();
    if (per_entity) s.per_entity_four_weeks();
    RecordingPageSurface recorded;
    print_overviews_on(s.session, recorded);
    for (auto _ : state) {
        QPrinter printer(QPrinter::HighResolution);
        to_pdf_printer(printer, s.folder.filePath(QStringLiteral("gemalt.pdf")));
        // The painted replay sets landscape itself before the painter opens the device, since the
        // page must be laid out before painting starts.
        printer.setPageOrientation(QPageLayout::Landscape);
        QPainter painter(&printer);
        paint_record(painter, printer, recorded.record());
    }
    state.counters["sheets/s"] =
        benchmark::Counter(recorded.record().pages, benchmark::Counter::kIsIterationInvariantRate);
}

void BM_OverviewPrintedPerWeek(benchmark::State& state) {
    school().per_week_everything();
    printed_overview(state, false);
}
void BM_OverviewPaintedPerWeek(benchmark::State& state) {
    school().per_week_everything();
    painted_overview(state, false);
}
BENCHMARK(BM_OverviewPrintedPerWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewPaintedPerWeek)->Unit(benchmark::kMillisecond);

// The model's own time: the whole run into a recording surface.
void BM_OverviewModelPerWeek(benchmark::State& state) {
    School& s = school();
    s.per_week_everything();
    for (auto _ : state) {
        RecordingPageSurface recorded;
        print_overviews_on(s.session, recorded);
        benchmark::DoNotOptimize(recorded.record().pages);
    }
}
BENCHMARK(BM_OverviewModelPerWeek)->Unit(benchmark::kMillisecond);

void BM_OverviewPdfPerWeek(benchmark::State& state) {
    School& s = school();
    s.per_week_everything();
    for (auto _ : state) {
        QtPdfWriter pdf;
        // The export asks through the scripted dialogs, so a Yes is queued before every run;
        // otherwise the queue would run dry after the first iteration.
        s.bench.dialogs.answers.push_back(Answer::Yes);
        export_overviews_pdf(s.session, pdf);
    }
}
BENCHMARK(BM_OverviewPdfPerWeek)->Unit(benchmark::kMillisecond);

// The recorded PDF operations painted onto a QPdfWriter.
void BM_OverviewPdfPaintedPerWeek(benchmark::State& state) {
    School& s = school();
    s.per_week_everything();
    RecordingPdfWriter recorded;
    s.bench.dialogs.answers.push_back(Answer::Yes);
    export_overviews_pdf(s.session, recorded);
    const PdfDocumentRecord& document = recorded.documents.last();
    for (auto _ : state) {
        QPdfWriter writer(s.folder.filePath(QStringLiteral("gemalt.pdf")));
        // At 254 dpi one device unit is a tenth of a millimetre, so the recorded coordinates are
        // painted unscaled.
        writer.setResolution(254);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Landscape, QMarginsF()));
        QPainter painter(&writer);
        int page = 1;
        for (const PdfOperation& op : document.operations) {
            // A new sheet begins whenever the operation's page number changes, relying on
            // operations coming in page order.
            if (op.page != page) {
                writer.newPage();
                page = op.page;
            }
            const QRectF r(QPointF(op.left, op.top), QPointF(op.right, op.bottom));
            if (op.kind == PdfOperation::Kind::Line) painter.drawLine(r.topLeft(), r.bottomRight());
            if (op.kind == PdfOperation::Kind::Rectangle) {
                // The colour is packed with red in the low byte, then green, then blue: 0x0000FF
                // gives pure red.
                painter.setBrush(QColor(op.colour & 0xFF, (op.colour >> 8) & 0xFF, (op.colour >> 16) & 0xFF));
                painter.drawRect(r);
            }
            if (op.kind == PdfOperation::Kind::Text) {
                QFont font(op.font_name);
                font.setPointSizeF(op.font_size);
                painter.setFont(font);
                painter.drawText(r, op.text);
            }
        }
    }
}
BENCHMARK(BM_OverviewPdfPaintedPerWeek)->Unit(benchmark::kMillisecond);

// From the click to the drawn surface.
void BM_OverviewPreview(benchmark::State& state) {
    School& s = school();
    s.per_week_everything();
    // The preview is run in the per-entity layout over the single week that per_week_everything
    // left in the weeks edit.
    s.session.export_dialog.per_week_option = false;
    s.session.export_dialog.per_entity_option = true;
    // 27000 is the surface width in layout units, 1800 pixels at the factor of 15 that the painted
    // baseline uses.
    for (auto _ : state) benchmark::DoNotOptimize(make_overview_preview(s.session, 27000, 8295));
}
BENCHMARK(BM_OverviewPreview)->Unit(benchmark::kMillisecond);

// The same items painted onto an image of the same size.
void BM_OverviewPreviewPainted(benchmark::State& state) {
    School& s = school();
    s.per_week_everything();
    const ExportSelection selection = read_export_selection(s.session);
    // The items are laid out once here with the same surface width, so the loop times only the
    // painting.
    PreviewOverviewOutput output(s.session.settings, 27000);
    run_overviews(s.session.timetable, s.session.settings, s.bench.dialogs,
                  overview_choices(s.session.export_dialog, selection, false), output);
    for (auto _ : state) {
        // The height is the surface height in pixels plus one row, so items on the last unit still
        // fit: a surface of 16200 units gives 1081 rows.
        QImage image(1800, output.surface_height() / 15 + 1, QImage::Format_RGB32);
        image.fill(Qt::white);
        QPainter painter(&image);
        for (const PreviewItem& item : output.items()) {
            const QRectF r(QPointF(item.x1 / 15, item.y1 / 15), QPointF(item.x2 / 15, item.y2 / 15));
            if (item.kind == PreviewItem::Kind::line) painter.drawLine(r.topLeft(), r.bottomRight());
            if (item.kind == PreviewItem::Kind::box) {
                painter.setBrush(item.fill);
                painter.drawRect(r);
            }
            if (item.kind == PreviewItem::Kind::text) {
                QFont font(s.session.settings.header_font);
                font.setPointSizeF(item.points);
                painter.setFont(font);
                painter.drawText(r.topLeft() + QPointF(0, painter.fontMetrics().ascent()), item.text);
            }
        }
    }
}
BENCHMARK(BM_OverviewPreviewPainted)->Unit(benchmark::kMillisecond);

// These need no reset first, because printed_overview and painted_overview switch the shared
// school to every class over four weeks; the switch stays until a later benchmark calls
// per_week_everything.
void BM_OverviewPrintedPerEntity(benchmark::State& state) { printed_overview(state, true); }
void BM_OverviewPaintedPerEntity(benchmark::State& state) { painted_overview(state, true); }
BENCHMARK(BM_OverviewPrintedPerEntity)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_OverviewPaintedPerEntity)->Unit(benchmark::kMillisecond);

}  // namespace
