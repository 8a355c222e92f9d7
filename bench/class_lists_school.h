#pragma once

#include "output/export_frame.h"
#include "maximal_school.h"
#include "output/export_selection.h"

#include <QDir>
#include <QTemporaryDir>

// The maximal school with every class, and nothing else, chosen for the
// timetable lists over the given number of weeks from the start of its
// scheduling period, as HTML or as PDF files in a temporary folder.
struct ClassListSchool : BenchSession {
    QTemporaryDir folder;
    ExportRunControls controls;

    ClassListSchool(int weeks, bool html) {
        make_maximal_school(session, folder.path());
        session.settings.export_folder_lists = folder.filePath(QStringLiteral("listor"));
        QDir().mkpath(session.settings.export_folder_lists);
        ExportDialogState& state = session.export_dialog;
        state.selection_edits[row_classes] = QStringLiteral("ALLA");
        state.selection_edits[row_staff].clear();
        state.selection_edits[row_rooms].clear();
        state.checks[row_classes] = true;
        state.checks[row_staff] = false;
        state.checks[row_rooms] = false;
        session.selected_students.clear();
        state.list_html_option = html;
        state.list_pdf_option = !html;
        if (!html) state.merge_pdf_files_check = true;
        state.list_link_page_check = false;
        state.list_upload_check = false;
        const int first = session.settings.start_week;
        state.weeks_edit = QString::number(first) + QStringLiteral("-") + QString::number(first + weeks - 1);
        controls.yield = [] { return false; };
    }
};
