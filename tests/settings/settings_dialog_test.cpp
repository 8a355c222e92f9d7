#include "settings/settings_dialog.h"

#include "support/test_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

struct SettingsDialogTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
    Settings& s = session.settings;
};

TEST_F(SettingsDialogTest, TenTabsFilledFromTheSettings) {
    s.school_name = "Skolan";
    s.upload_password = "hemligt";
    s.full_time_teaching = 1000;
    s.full_time_other = 1000;
    Form5 dialog(session);
    EXPECT_EQ(dialog.windowTitle(), "Planora.ini");
    QStringList tabs;
    for (int i = 0; i < dialog.SSTab1->count(); ++i) tabs << dialog.SSTab1->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Allmänt", "Arbetsenheter", "Tjänstgöring", "Veckovis", "Tvärscheman", "Utskrifter",
                                 "Export", "Exportmappar", "Fasta tider", "Special"}));
    EXPECT_EQ(dialog.SSTab1->currentIndex(), tab_general);
    EXPECT_EQ(dialog.Text46->text(), "Skolan");
    EXPECT_EQ(dialog.Text24->text(), "hemligt");
    EXPECT_EQ(dialog.Text24->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.Label23->text(), "33h20\n 2000 min");
    EXPECT_EQ(dialog.Text15->toPlainText(), "- = \n");
    EXPECT_EQ(dialog.Command1->text(), "Spara i planora.ini");
    EXPECT_EQ(dialog.Command1->toolTip(), "Verkställ ändringarna, spara dem i planora.ini och med sparat schema");
    EXPECT_EQ(dialog.Check10->toolTip(), "Varna om schema öppnats av annan användare");
    EXPECT_FALSE(dialog.Text34->isEnabled());
}

// The "Mappar" buttons of the print/export dialog open it on "Exportmappar".
TEST_F(SettingsDialogTest, OpensOnTheTabTheOpenerChose) {
    int shown_tab = -1;
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<Form5*>(QApplication::activeModalWidget())) {
            shown_tab = dialog->SSTab1->currentIndex();
            dialog->Command2->click();
        }
    });
    show_settings_dialog(session, nullptr, tab_export_folders);
    EXPECT_EQ(shown_tab, tab_export_folders);
}

TEST_F(SettingsDialogTest, OkClosesOnlyWhenNothingWasRefused) {
    s.school_year = "lå 24/25";
    Form5 dialog(session);
    dialog.show();
    dialog.SSTab1->setCurrentIndex(tab_printing);
    dialog.Text3->setText("0910");
    dialog.Text8->setText("50");
    dialog.Command4->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.Text3->text(), "lå 24/25");
    EXPECT_EQ(dialog.Text8->text(), "4");
    EXPECT_EQ(dialog.SSTab1->currentIndex(), tab_printing);
    EXPECT_EQ(t.dialogs.messages().size(), 2);

    dialog.Text3->setText("24/25");
    dialog.Command4->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.school_year, "24/25");
}

TEST_F(SettingsDialogTest, ClosingTakesNothingOver) {
    Form5 dialog(session);
    dialog.show();
    dialog.Text46->setText("Annan skola");
    dialog.Check11->setChecked(true);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.school_name, "");
    EXPECT_EQ(s.days_per_week, 5);

    Form5 cancelled(session);
    cancelled.show();
    cancelled.Text46->setText("Annan skola");
    cancelled.Command2->click();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(s.school_name, "");
}

TEST_F(SettingsDialogTest, ClicksRunTheInterlocksAndTheSum) {
    Form5 dialog(session);
    dialog.show();
    dialog.Check3->click();
    EXPECT_TRUE(dialog.Text34->isEnabled());
    EXPECT_FALSE(dialog.Text33->isEnabled());
    dialog.Check13->click();
    EXPECT_TRUE(dialog.Check9->isChecked());
    EXPECT_TRUE(dialog.Text43->isEnabled());
    dialog.Text19->selectAll();
    dialog.Text19->insert("17h");
    EXPECT_EQ(dialog.Label23->text(), "35h20\n 2120 min");
    EXPECT_EQ(dialog.Text19->cursorPosition(), 3);
}

TEST_F(SettingsDialogTest, SaveButtonWritesAndCloses) {
    QTemporaryDir dir;
    session.config_folder = dir.path();
    Form5 dialog(session);
    dialog.show();
    dialog.Text46->setText("Skolan");
    dialog.Command1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath("Planora.ini")));
    EXPECT_EQ(s.school_name, "Skolan");
}

TEST_F(SettingsDialogTest, HelpButtons) {
    QStringList from;
    t.windows.on_manual_section = [&](const QString& text, const QString&, int) { from << text; };
    Form5 dialog(session);
    dialog.Command3->click();
    dialog.Command17[tab_fixed_times]->click();
    EXPECT_EQ(from, QStringList({"Ytterligare en lista är Planora.ini", "Se 9.4."}));
}

}  // namespace
