/*
 * Drives the print/export dialog through the program's own entry points, the menu command and the
 * toolbar button, and checks what the dialog keeps between openings. The fixture copies the
 * example school files into a temporary folder and opens the timetable from that copy. The
 * on_print_dialog hook builds a form only when none exists, so a later opening reuses it. It
 * queues a zero-delay timer that calls activation and then the test's user callback, and it
 * unloads the dialog when show_modally returns false. The unload hook destroys the form, so a null
 * form shows that the dialog was unloaded.
 */
#include "printing/print_export_dialog.h"

#include "mainwindow/commands.h"
#include "workflows/file_set.h"
#include "printing/export_dialog_setup.h"
#include "settings/settings_file.h"
#include "support/test_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Form4 offscreen on a copy of the example school (weekly scheduling), shown
// the way the program's windows show it: closed by its title bar, it is unloaded.
struct PrintExportDialogTest : TestSession, ::testing::Test {
    // Holds the copied example files and is removed with the fixture, so each test opens untouched
    // copies.
    QTemporaryDir folder;
    // Null whenever the dialog is unloaded; the tests compare this pointer to tell a reused dialog
    // from a new one.
    std::unique_ptr<Form4> form;
    // Set just before the command runs and invoked from the timer while the dialog is modal, so
    // every click and expectation in it happens with the dialog open.
    std::function<void()> user;

    PrintExportDialogTest() {
        const QDir examples(QStringLiteral(PLANORA_TESTS "/../examples"));
        for (const QString& name : examples.entryList({"exempelskolan.*"}, QDir::Files))
            QFile::copy(examples.filePath(name), folder.filePath(name));
        session.command_line_file = folder.filePath("exempelskolan.sca");
        open_timetable(session);
        windows.on_print_dialog = [this] {
            if (!form) form = std::make_unique<Form4>(session);
            // A zero-delay timer fires only once show_modally has started its event loop, so the
            // user callback sees the shown and activated form.
            QTimer::singleShot(0, form.get(), [this] {
                QApplication::processEvents();
                form->activation();
                user();
            });
            // A false return unloads the dialog, and the unload hook then resets form to null.
            if (!form->show_modally()) unload_export_dialog(session);
        };
        windows.on_unload_print_dialog = [this] { form.reset(); };
    }

    // Opens the dialog through the menu item and lets the user act on it.
    void open_from_menu(const std::function<void()>& act) {
        user = act;
        run_command(session, *find_command(u"arkivutskrift"));
    }
    void open_from_toolbar(const QString& kind, const QString& object, const std::function<void()>& act) {
        // The toolbar path reads these view texts to preselect the dialog, so they must be set
        // before the action runs.
        session.view.view_kind_text = kind;
        session.view.object_box_text = object;
        user = act;
        toolbar_action(session, 4);
    }
};

TEST_F(PrintExportDialogTest, TheToolbarPreselectsTheShownTimetableOnTheFirstTab) {
    // The shown week; the toolbar opening below is expected to copy it into Text2.
    session.view.current_week = 1306;
    open_from_menu([this] {
        form->SSTab1->setCurrentIndex(tab_table);
        form->Text1[1]->setText(QStringLiteral("AB"));
        form->Check1[1]->click();
        form->Command2->click();
    });
    EXPECT_TRUE(session.cancel_flag);
    // The menu opening left the table tab, a text in Text1[1] and a ticked box, but the toolbar
    // opening resets them all. It shows the print tab with only the shown object in Text1[0].
    open_from_toolbar(QStringLiteral("Klasser"), QStringLiteral("7A"), [this] {
        EXPECT_EQ(form->SSTab1->currentIndex(), tab_print);
        EXPECT_EQ(form->Text1[0]->text(), "7A");
        EXPECT_EQ(form->Text1[1]->text(), "");
        EXPECT_FALSE(form->Check1[1]->isChecked());
        EXPECT_EQ(form->Text2->text(), "1306");
        EXPECT_FALSE(form->Text2->isHidden());
        form->Command2->click();
    });
    // The preselection is used up by the opening, and the dialog's values are stored back into
    // session.export_dialog when it is closed with Command2.
    EXPECT_TRUE(session.print_preselection.isEmpty());
    EXPECT_EQ(session.export_dialog.Text1[0], "7A");
}

TEST_F(PrintExportDialogTest, StangKeepsTheStateAndTheTitleBarOrASettingsReadStartAfresh) {
    open_from_menu([this] {
        form->Text1[0]->setText(QStringLiteral("7B"));
        form->Text12->setText(QStringLiteral("Not"));
        form->SSTab1->setCurrentIndex(tab_html);
        form->Command2->click();
    });
    // Kept to prove that the next menu opening shows the very same form object.
    Form4* shown = form.get();
    open_from_menu([this, shown] {
        EXPECT_EQ(form.get(), shown);
        EXPECT_EQ(form->Text1[0]->text(), "7B");
        EXPECT_EQ(form->Text12->text(), "Not");
        EXPECT_EQ(form->SSTab1->currentIndex(), tab_html);
        // Closing through the title bar unloads the form and clears the stored state, unlike
        // Command2.
        form->close();
    });
    EXPECT_FALSE(form);
    EXPECT_TRUE(session.export_dialog.Text1[0].isEmpty());

    open_from_menu([this] {
        EXPECT_TRUE(form->Text1[0]->text().isEmpty());
        form->Text1[0]->setText(QStringLiteral("7C"));
        form->Command2->click();
    });
    EXPECT_EQ(session.export_dialog.Text1[0], "7C");
    // Reading the settings file also unloads the dialog and clears its stored state, even after a
    // normal close.
    read_settings_file(session, folder.filePath("exempelskolan.ini"));
    EXPECT_FALSE(form);
    EXPECT_TRUE(session.export_dialog.Text1[0].isEmpty());
}

TEST_F(PrintExportDialogTest, ControlsRunTheirRulesOnTheShownValues) {
    int printed = 0;
    // Replaces the printing routine so the test can count calls and check that Command1 stored
    // Text1[2] before printing.
    session.print_dialog.print_timetables = [&] {
        ++printed;
        EXPECT_EQ(session.export_dialog.Text1[2], "R1");
    };
    open_from_menu([this] {
        // The design's defaults.
        EXPECT_TRUE(form->Check4->isChecked());
        EXPECT_TRUE(form->Option7[0]->isChecked());
        EXPECT_FALSE(form->Check14->isEnabled());
        EXPECT_FALSE(form->Command18->isEnabled());
        EXPECT_EQ(form->windowTitle(), "Utskrift/export");
        EXPECT_EQ(form->SSTab1->tabText(tab_overviews), "Över- sikter");

        form->Text1[2]->setText(QStringLiteral("R1"));
        form->Command1->click();

        // Clicking Check8 after picking Option7[3] is expected to bring the choice back to
        // Option7[0].
        form->Option7[3]->click();
        form->Check8->click();
        EXPECT_TRUE(form->Option7[0]->isChecked());

        form->Check13->click();
        EXPECT_FALSE(form->Check13->isChecked());
        form->Command39[2]->click();
        EXPECT_TRUE(form->Text1[2]->text().isEmpty());

        form->Text2->setText(QStringLiteral("1306"));
        form->Text12->setText(QStringLiteral("Not"));
        form->Command4->click();
        EXPECT_TRUE(form->Text2->text().isEmpty());
        EXPECT_EQ(form->Text12->text(), "Not");

        // Enabled by hand because it starts disabled; its click is expected to set cancel_flag.
        form->Command18->setEnabled(true);
        form->Command18->click();
        EXPECT_TRUE(session.cancel_flag);
        form->Command2->click();
    });
    EXPECT_EQ(printed, 1);
}

}  // namespace
