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
        state.Text1[row_classes] = QStringLiteral("ALLA");
        state.Text1[row_staff].clear();
        state.Text1[row_rooms].clear();
        state.Check1[row_classes] = true;
        state.Check1[row_staff] = false;
        state.Check1[row_rooms] = false;
        session.selected_students.clear();
        state.Option5 = html;
        state.Option6 = !html;
        if (!html) state.Check14 = true;
        state.Check13 = false;
        state.Check6 = false;
        const int first = session.settings.start_week;
        state.Text2 = QString::number(first) + QStringLiteral("-") + QString::number(first + weeks - 1);
        controls.yield = [] { return false; };
    }
};
