#pragma once

#include "compressed/overview_engine.h"
#include "platform/pdf_writer.h"

#include <QDate>
#include <QString>

struct Settings;

// The overviews in a PDF file: landscape A4 pages in the writer's units.
class PdfOverviewOutput : public OverviewOutput {
public:
    // The writer's document must be open in landscape.
    PdfOverviewOutput(PdfWriter& pdf, const Settings& settings, const QDate& today, const QString& logo_folder);

    OverviewGeometry& geometry() override { return geometry_; }
    BoxTimes place_times(int length, const QString& s5, const QString& e5, double width, bool has_note) override;
    QString note_times(const QString& s5, const QString& e5) const override {
        return s5.trimmed() + u'-' + e5.trimmed();
    }
    void begin_sheet(const QString& title) override;
    void draw_lesson_box(const OverviewLessonBox& box) override;
    void write_row_label(const OverviewSheetRow& row) override;
    void draw_grid(int rows, const OverviewHeader& header) override;
    void print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) override;

    // 1 while the logo is drawn, else 0: it chooses the failure's message.
    int error_stage = 0;
    bool sheet_begun = false;
    OverviewLineWidths lines;

private:
    void check() const;
    void text(double left, double top, double right, double bottom, const QString& text);
    void centred(int left, int width, double y, const QString& text);

    PdfWriter& pdf_;
    const Settings& settings_;
    QDate today_;
    QString logo_folder_;
    OverviewGeometry geometry_;
};

// The file's name without folder and ".pdf": the base name by the chosen
// kinds, and the chosen weeks before it (PerWeek) or after it (PerEntity).
QString overview_pdf_name(const ExportSelection& selection, OverviewLayout layout);

// The folder with a final "/".
QString with_final_separator(const QString& folder);

// "Exportera pdf" after the selection was read: the checks, the question,
// then the chosen overviews as one PDF file in the PDF export folder through
// pdf. A failure is reported, and the document is given up: no file is left
// and an earlier one stays.
void write_overviews_pdf(const OverviewRunInputs& inputs, PdfWriter& pdf);
