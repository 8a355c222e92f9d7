#pragma once

#include "compressed/overview_engine.h"
#include "platform/page_surface.h"

#include <QDate>
#include <QString>
#include <optional>

struct Session;
struct Settings;

// The title of the overview commands' messages about the selection.
inline const QString overview_selection_title = QStringLiteral("Skriv ut/exportera översikt");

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

// "Skriv ut" of the overview tab on the page given: checks the selection,
// prints every chosen kind as one landscape document and ends it, or after
// a failure reports it and abandons the document. The page is given back in
// portrait.
void print_overviews_on(Session& session, PageSurface& page);

// "Skriv ut" of the overview tab: the same on the current printer.
void print_overviews(Session& session);

// Whether the timetable has no class, staff member or room at all.
bool no_overview_entities(const Session& session);

// The start of every overview command: nothing without any entity; the
// selection read (a refused week entry ends it silently); nothing chosen
// shows the message given. No value when the command ends here.
std::optional<ExportSelection> read_overview_selection(Session& session, const QString& nothing_chosen);

// The check that a chosen selection holds something, with the message given.
bool overview_selection_chosen(Session& session, const ExportSelection& selection, const QString& nothing_chosen);

// The wait cursor of the overview commands.
void set_overview_busy(Session& session, bool on);
