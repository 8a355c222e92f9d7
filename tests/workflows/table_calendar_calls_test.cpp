/*
 * Drives the print/export dialog's buttons on the table, calendar and overview tabs, and checks
 * the files and printout they produce. The fixture sets the small school's weekly range 1834–1851,
 * the export folder and week 1836 before building the dialog. install_table_calendar_calls also
 * runs before the dialog is built. CSV output is read back with python_csv_rows, and the overview
 * through the recorded printouts.
 */
#include "workflows/table_calendar_calls.h"

#include "list_exports/table_calendar_fixture.h"
#include "print_export/print_export_dialog.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The dialog's buttons of the tabs "Tabell" and "GCal" and "Översikt",
// offscreen, on the small school in weekly scheduling.
struct TableCalendarCallsTest : SmallSchool, ::testing::Test {
    QTemporaryDir dir;
    std::unique_ptr<PrintExportDialog> form;

    TableCalendarCallsTest() {
        s().weekly_mode = 1;
        s().start_week = 1834;
        s().end_week = 1851;
        s().export_folder_lists = dir.path();
        session.timetable_path = dir.filePath(QStringLiteral("skola"));
        session.export_dialog.weeks_edit = QStringLiteral("1836");
        t.lesson_added_students[4] = QStringLiteral("AAAA");
        install_table_calendar_calls(session);
        form = std::make_unique<PrintExportDialog>(session);
        form->weeks_edit->setText(QStringLiteral("1836"));
    }
};

TEST_F(TableCalendarCallsTest, TheButtonsRunTheirExports) {
    form->clear_columns_button->click();
    for (QLineEdit* box : form->column_order_edits) EXPECT_TRUE(box->text().isEmpty());
    // After the clear button empties every box, edit 12 gets position 1 and edit 0 position 2. The
    // expected header shows this as Id then Ämne.
    form->column_order_edits[12]->setText(QStringLiteral("1"));
    form->column_order_edits[0]->setText(QStringLiteral("2"));
    form->tabs->setCurrentIndex(tab_table);
    form->table_export_button->click();
    // The file takes the timetable path's name skola, giving skola.txt.
    EXPECT_EQ(python_csv_rows(dir.filePath("skola.txt"), true),
              (QList<QStringList>{{"Id", "Ämne"}, {"000007", "Ma"}, {"000000", "SV A"}, {"000000", "Ma"}}));

    form->tabs->setCurrentIndex(tab_calendar);
    form->selection_edits[0]->setText(QStringLiteral("7B"));
    // With one file per entry, the file is named by the selected class and the week: 7B-v1836.csv.
    form->calendar_file_per_entry_option->click();
    form->calendar_export_button->click();
    EXPECT_EQ(python_csv_rows(dir.filePath("7B-v1836.csv"), false).size(), 3);

    form->student_overview_button->click();
    ASSERT_EQ(windows.printouts.size(), 1);
    // The student overview is printed through the recorded printer, which must be ended, and its
    // last text line is checked.
    EXPECT_TRUE(windows.printouts[0]->ended);
    EXPECT_EQ(windows.printouts[0]->texts.last().text, "+ MA 7B MR_X... TIS 13.10");
}

}  // namespace
