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
    std::unique_ptr<Form4> form;

    TableCalendarCallsTest() {
        s().weekly_mode = 1;
        s().start_week = 1834;
        s().end_week = 1851;
        s().export_folder_lists = dir.path();
        session.timetable_path = dir.filePath(QStringLiteral("skola"));
        session.export_dialog.Text2 = QStringLiteral("1836");
        t.lesson_added_students[4] = QStringLiteral("AAAA");
        install_table_calendar_calls(session);
        form = std::make_unique<Form4>(session);
        form->Text2->setText(QStringLiteral("1836"));
    }
};

TEST_F(TableCalendarCallsTest, TheButtonsRunTheirExports) {
    form->Command20->click();
    for (QLineEdit* box : form->Text9) EXPECT_TRUE(box->text().isEmpty());
    form->Text9[12]->setText(QStringLiteral("1"));
    form->Text9[0]->setText(QStringLiteral("2"));
    form->SSTab1->setCurrentIndex(tab_table);
    form->Command19->click();
    EXPECT_EQ(python_csv_rows(dir.filePath("skola.txt"), true),
              (QList<QStringList>{{"Id", "Ämne"}, {"000007", "Ma"}, {"000000", "SV A"}, {"000000", "Ma"}}));

    form->SSTab1->setCurrentIndex(tab_calendar);
    form->Text1[0]->setText(QStringLiteral("7B"));
    form->Option14->click();
    form->Command37->click();
    EXPECT_EQ(python_csv_rows(dir.filePath("7B-v1836.csv"), false).size(), 3);

    form->Command28->click();
    ASSERT_EQ(windows.printouts.size(), 1);
    EXPECT_TRUE(windows.printouts[0]->ended);
    EXPECT_EQ(windows.printouts[0]->texts.last().text, "+ MA 7B MR_X... TIS 13.10");
}

}  // namespace
