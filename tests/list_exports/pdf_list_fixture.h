#pragma once

#include "list_exports/html_lists.h"
#include "list_exports/list_fixture.h"
#include "list_exports/list_run_start.h"
#include "list_exports/pdf_list_body.h"
#include "output/export_selection.h"
#include "platform/recording_pdf_writer.h"

#include <QStringList>
#include <optional>

// The small school of the text lists drawn on a recording PDF writer: one
// open document, the run's lists and the PDF lists' state over them.
struct PdfListFixture : ListFixture {
    RecordingPdfWriter writer;
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    std::optional<TimetableLists> lists;
    std::optional<PdfListState> pdf;
    int pages_started = 0;

    PdfListFixture() {
        session.view.todays_week = 1850;
        writer.set_file_name(QStringLiteral("listor.pdf"));
        writer.begin_document();
    }

    // Reads the selection and makes the state; a page begun by the lists
    // starts column 0 at 0.08 H, as the run's page start does.
    void start() {
        const ExportSelection selection = read_export_selection(session);
        lists.emplace(t, settings, dialogs, session.group_lists, list_export_inputs(session, selection), listed_staff,
                      listed_subjects);
        pdf.emplace(writer, *lists);
        pdf->start_list_page = [this] {
            writer.new_page();
            ++pages_started;
            pdf->list_column = 0;
            writer.set_current_y(238);
        };
        writer.set_current_y(238);
    }

    // The first chosen timetable of the kind.
    ListedTimetable first(ListKind kind) {
        std::optional<ListedTimetable> found;
        lists->for_each_candidate(kind, [&](const std::optional<ListedTimetable>& listed) {
            if (listed && !found) found = listed;
            return true;
        });
        return found.value();
    }

    const QList<PdfOperation>& operations() const { return writer.documents.back().operations; }

    // Each operation as "page left size+b(old)+u(nderline) text".
    QStringList described() const {
        QStringList lines;
        for (const PdfOperation& op : operations())
            lines << QStringLiteral("p%1 %2 %3%4%5 %6")
                         .arg(op.page)
                         .arg(op.left)
                         .arg(op.font_size)
                         .arg(op.bold ? "b" : "")
                         .arg(op.underline ? "u" : "")
                         .arg(op.text);
        return lines;
    }

    // The texts of the operations, joined by "|".
    QString texts() const {
        QStringList list;
        for (const PdfOperation& op : operations()) list << op.text;
        return list.join(u'|');
    }
};
