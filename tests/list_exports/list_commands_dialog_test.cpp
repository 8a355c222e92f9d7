/*
 * Drives the list tab of PrintExportDialog offscreen on the example school and checks three paths:
 * one class list copied to the system clipboard, the controls locked while a printout yields and
 * restored after Avbryt, and a printout to a PDF file read back with the PDF tools. Each test sets
 * the tab, the selection and the weeks edits, then clicks buttons it finds by object name. The
 * dialog tests run inside open_from_menu, whose lambda works on the open form.
 */
#include "print_export/print_export_dialog.h"

#include "mainwindow/commands.h"
#include "output/export_dialog_setup.h"
#include "platform/page_surface.h"
#include "settings/printer_choice_dialog.h"
#include "support/example_print_dialog.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTimer>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// "Till klippbordet" and "Skriv ut" of "Listor utskrift" in PrintExportDialog offscreen
// on the example school.
struct ListCommandsDialogTest : ExamplePrintDialog, ::testing::Test {
    // The first week of the example's calendar, as the dialog takes weeks.
    QString first_week() const { return QString::number(session.settings.start_week).rightJustified(4, u'0'); }
};

// The clipboard is first shown to round-trip through the real Qt clipboard, so that the later read
// of QGuiApplication::clipboard() sees what the dialog itself copied.
TEST_F(ListCommandsDialogTest, TillKlippbordetPutsOneClassListOnTheSystemClipboard) {
    SystemClipboard system;
    system.set_text(QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), QStringLiteral("a\r\nb\r\n"));
    EXPECT_EQ(system.text(), QStringLiteral("a\r\nb\r\n"));

    // The program's clipboard is the system's here.
    Session program(dialogs, windows, exit, system);
    // The program session gets the example's timetable and settings, so the dialog lists the
    // example school while its clipboard is the system one.
    program.timetable = session.timetable;
    program.settings = session.settings;
    PrintExportDialog dialog(program);
    dialog.activation();
    // Index 3 is the tab whose list buttons are used; every test in this file uses the same index.
    dialog.tabs->setCurrentIndex(3);
    dialog.selection_edits[0]->setText(QStringLiteral("7A"));
    // first_week() pads the start week to four digits, so a start week of 834 is typed as "0834".
    dialog.weeks_edit->setText(first_week());
    dialog.findChild<QPushButton*>(QStringLiteral("list_clipboard_button"))->click();
    const QString text = QGuiApplication::clipboard()->text();
    // The copied text must open with the school name, hold the heading line for 7A after a CR LF,
    // and end with three CR LF pairs.
    EXPECT_TRUE(text.startsWith(program.settings.school_name));
    EXPECT_TRUE(text.contains(QStringLiteral("\r\n") + program.settings.timetable_heading + QStringLiteral(" 7A, v ")));
    EXPECT_TRUE(text.endsWith(QStringLiteral("\r\n\r\n\r\n")));
    // The expression matches a newline not preceded by CR, so the check fails on any bare LF line
    // end.
    EXPECT_FALSE(text.contains(QRegularExpression(QStringLiteral("[^\r]\n"))));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // The dialog keeps what was typed.
    EXPECT_EQ(dialog.selection_edits[0]->text(), QStringLiteral("7A"));
}

TEST_F(ListCommandsDialogTest, SkrivUtLeavesOnlyAvbrytEnabledWhileItYields) {
    // locked is set from inside the timer, during the printout's yield, and read after
    // print->click() returns.
    bool locked = false;
    int ticks = 0;
    QList<bool> busy;
    // Each busy call of the main window is recorded; the run must turn busy on once and off once.
    session.main_window.set_busy = [&](bool on) { busy << on; };
    open_from_menu([&, this] {
        form->tabs->setCurrentIndex(3);
        form->checks[all_classes_check]->setChecked(true);  // all classes
        form->weeks_edit->setText(first_week());
        QPushButton* print = form->findChild<QPushButton*>(QStringLiteral("list_print_button"));
        QPushButton* clipboard_button = form->findChild<QPushButton*>(QStringLiteral("list_clipboard_button"));
        // The timer is parented to the form, so it goes with it; with interval 0 it fires whenever
        // the event loop runs, which during print->click() happens only while the printout yields.
        QTimer* presser = new QTimer(form.get());
        QObject::connect(presser, &QTimer::timeout, form.get(), [&, presser] {
            // The first tick is skipped, so the controls are read at the second one, when the
            // printout is already under way.
            if (++ticks < 2) return;
            presser->stop();
            // While printing, only Avbryt may be enabled: the print and clipboard buttons, the
            // first selection edit, the notes check and Close must all be disabled.
            locked = form->cancel_button->isEnabled() && !print->isEnabled() && !clipboard_button->isEnabled() &&
                     !form->selection_edits[0]->isEnabled() && !form->checks[list_print_notes_check]->isEnabled() &&
                     !form->close_button->isEnabled();
            // Clicking Avbryt from inside the yield is what stops the printout.
            form->cancel_button->click();
        });
        presser->start(0);
        print->click();
        EXPECT_TRUE(locked);
        // After the stopped run, Avbryt is disabled again, the other controls are enabled and the
        // cancel flag is cleared.
        EXPECT_FALSE(form->cancel_button->isEnabled());
        EXPECT_TRUE(print->isEnabled());
        EXPECT_TRUE(clipboard_button->isEnabled());
        EXPECT_TRUE(form->checks[list_print_notes_check]->isEnabled());
        EXPECT_FALSE(session.cancel_flag);
        form->close_button->click();
    });
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    ASSERT_EQ(windows.printouts.size(), 1);
    // The stopped printout gave up its one document before any page was emitted.
    EXPECT_EQ(windows.printouts[0]->abandoned_documents, 1);
    EXPECT_EQ(windows.printouts[0]->pages, 0);
}

TEST_F(ListCommandsDialogTest, APrintoutToAPdfFileReadsBack) {
    const QString path = folder.filePath(QStringLiteral("listor.pdf"));
    // The queued file name answers the file question, so the printout goes to this path in the
    // test folder.
    dialogs.file_names.push_back(path);
    // Opening the printer through open_printer_document writes a real file instead of a recorded
    // printout, so it can be read back below.
    windows.on_open_printer = [this](const QString& printer, const QString& name) {
        return open_printer_document(session, printer, name, false);
    };
    // With print_date set and the clock fixed, the printed date is known and can be looked for in
    // the text.
    session.settings.print_date = 1;
    session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    open_from_menu([this] {
        form->tabs->setCurrentIndex(3);
        form->selection_edits[0]->setText(QStringLiteral("7A 7B"));
        form->weeks_edit->setText(first_week());
        form->append_subject_list_check->setChecked(true);
        form->findChild<QPushButton*>(QStringLiteral("list_print_button"))->click();
        form->close_button->click();
    });
    ASSERT_TRUE(QFile::exists(path));
    // Three pages: one for each of the two classes and one for the appended subject list.
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("3"));
    EXPECT_TRUE(pdfinfo_field(path, QStringLiteral("Page size")).contains(QStringLiteral("(A4)")));
    const QString text = pdf_text(path);
    EXPECT_TRUE(text.contains(session.settings.timetable_heading + QStringLiteral(" 7A"))) << text.toStdString();
    EXPECT_TRUE(text.contains(session.settings.timetable_heading + QStringLiteral(" 7B")));
    EXPECT_TRUE(text.contains(QStringLiteral("13-12-2026")));
    EXPECT_TRUE(text.contains(QStringLiteral("sida 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("sida 3")));
    EXPECT_TRUE(text.contains(QStringLiteral("Måndag")));
    // A lesson line: a time range such as "8.00 - 9.00" followed by the next word.
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d\\.\\d\\d - \\d+\\.\\d\\d \\S"))));
    EXPECT_TRUE(text.contains(QStringLiteral("Ämnen")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // When the environment variable is set, the written file is copied to the path it names, to be
    // kept for inspection.
    if (qEnvironmentVariableIsSet("PLANORA_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("PLANORA_KEEP_PDF"));
}

}  // namespace
