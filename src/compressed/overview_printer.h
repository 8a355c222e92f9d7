#pragma once

#include "compressed/overview_engine.h"
#include "platform/page_surface.h"

#include <QDate>
#include <QString>

struct Settings;

// The title of the printed overviews' messages.
inline const QString overview_print_title = QStringLiteral("Skriv ut översikt");

// The printed overviews: landscape sheets on a page surface, measured in
// twips with the page's own metrics.
class PrinterOverviewOutput : public OverviewOutput {
public:
    // The page must already be in landscape; logo_folder resolves a relative logo path.
    PrinterOverviewOutput(PageSurface& page, const Settings& settings, const QDate& today, const QString& logo_folder);

    OverviewGeometry& geometry() override { return geometry_; }
    BoxTimes place_times(int length, const QString& s5, const QString& e5, double width, bool has_note) override;
    void begin_sheet(const QString& title) override;
    void draw_lesson_box(const OverviewLessonBox& box) override;
    void write_row_label(const OverviewSheetRow& row) override;
    void draw_grid(int rows, const OverviewHeader& header) override;
    void print_notes(const QStringList& notes, const std::function<void()>& begin_sheet) override;

    // 1 while the logo is loaded, else 0: it chooses the failure's message.
    int error_stage = 0;
    OverviewLineWidths lines;

private:
    void check() const;
    void text_at(double x, double y, double points, const QString& text, bool line_end = true);
    void centred(int left, int width, double y, const QString& text);

    PageSurface& page_;
    const Settings& settings_;
    QDate today_;
    QString logo_folder_;
    OverviewGeometry geometry_;
};

// The chosen overviews printed on the page as one landscape document, which
// is ended, or after a failure reported and abandoned. The page is given
// back in portrait.
void print_overview_document(const OverviewRunInputs& inputs, PageSurface& page);
