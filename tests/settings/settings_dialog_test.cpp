#include "settings/settings_dialog.h"

#include "editing/scripted_pick_list.h"
#include "grid/list_boxes.h"
#include "support/test_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextCursor>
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
    EXPECT_TRUE(dialog.Text21->isEnabled());
    // Weekly scheduling has no working-time subject; removing one stays possible.
    EXPECT_FALSE(dialog.Text33->isEnabled());
    EXPECT_FALSE(dialog.Command14->isEnabled());
    EXPECT_FALSE(dialog.Label36->isEnabled());
    EXPECT_TRUE(dialog.Command12->isEnabled());
    dialog.Check3->click();
    EXPECT_FALSE(dialog.Text14->isEnabled());
    EXPECT_TRUE(dialog.Command14->isEnabled());

    dialog.Check13->click();
    EXPECT_TRUE(dialog.Check9->isChecked());
    EXPECT_TRUE(dialog.Text43->isEnabled());
    dialog.Check13->click();
    EXPECT_TRUE(dialog.Check9->isChecked());
    dialog.Check9->click();
    EXPECT_FALSE(dialog.Text43->isEnabled());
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

// The boxes show their lines with line feeds; OK reads them as lines.
TEST_F(SettingsDialogTest, OkTakesTheListFields) {
    set_list_texts(session, "MA\r\nRAST\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    Form5 dialog(session);
    dialog.show();
    dialog.Text31->setText("rast");
    dialog.Text15->setPlainText("ÅK7 = 7A 7B\n");
    dialog.Text32->setPlainText("LAG = ABC");
    dialog.Text14->setPlainText("JÄMNA = 34 36\nUDDA = 35\n");
    dialog.Text21->setPlainText("131224 Julafton\n1344 LOV");
    dialog.Text38->setPlainText("sko//lan");
    dialog.Text10->setPlainText("åk7\nabc");
    dialog.Check9->click();
    dialog.Text43->setPlainText("8.30-10.00\n10.00-11.00");
    dialog.Text45->setPlainText("00ffff\nff0000");
    dialog.Command4->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
    EXPECT_EQ(session.timetable.subject_no_collision_check[2], 1);
    EXPECT_EQ(s.work_units[1], (WorkGroup{"ÅK7", "7A 7B"}));
    EXPECT_EQ(s.work_teams[1], (WorkGroup{"LAG", "ABC"}));
    EXPECT_EQ(s.period_count, 2);
    EXPECT_EQ(s.special_days[2], "1344 LOV");
    EXPECT_EQ(s.hyphenations[1], "SKO//LAN");
    EXPECT_EQ(s.cross_timetables[1], "7A 7B");
    EXPECT_EQ(s.cross_timetables[2], "ABC");
    EXPECT_EQ(s.fixed_time_count, 2);
    EXPECT_EQ(s.fixed_times_on, 1);
    EXPECT_EQ(s.day_colours, "00FFFFFF0000");
}

// The subject-kind buttons change the subjects at once, and "Avbryt" keeps that.
TEST_F(SettingsDialogTest, SubjectKindButtonsActAtOnce) {
    set_list_texts(session, "MA\r\nSV\r\n", "7A\r\n", "ABC\r\n", "A1\r\n");
    Form5 dialog(session);
    dialog.show();
    ASSERT_EQ(dialog.List1->count(), 2);
    dialog.List1->item(1)->setSelected(true);
    dialog.Command7->click();
    ASSERT_EQ(dialog.List2->count(), 1);
    EXPECT_EQ(dialog.List2->item(0)->text(), "SV");
    dialog.List1->item(0)->setSelected(true);
    dialog.Command14->click();
    EXPECT_EQ(dialog.Label36->text(), "MA");
    EXPECT_EQ(dialog.List1->count(), 0);
    dialog.Command2->click();
    EXPECT_EQ(session.timetable.subject_kinds[1], -1);
    EXPECT_EQ(session.timetable.subject_kinds[2], 1);
}

// "Visa" hands the pick list the selected classes and puts the chosen ones in their place.
TEST_F(SettingsDialogTest, ShowButtonReplacesTheSelection) {
    set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    ScriptedPickList pick;
    pick.reaction = [](const PickListRequest&) { return QStringLiteral("7A 7B"); };
    t.windows.pick_list_window = &pick;
    Form5 dialog(session);
    dialog.show();
    dialog.Text15->setPlainText("ÅK7 = 7A\nÅK8 = 7B\nX");
    QTextCursor cursor = dialog.Text15->textCursor();
    cursor.setPosition(15);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    dialog.Text15->setTextCursor(cursor);
    dialog.Command18->click();
    EXPECT_EQ(dialog.Text15->toPlainText(), "ÅK7 = 7A\nÅK8 = 7A 7B \nX");
    ASSERT_EQ(pick.requests.size(), 1);
    EXPECT_FALSE(pick.requests[0].entries[0].selected);
    EXPECT_TRUE(pick.requests[0].entries[1].selected);

    // Without a selection the chosen classes follow the new unit's name.
    dialog.Text15->setPlainText("ÅK9 =\n");
    dialog.Command18->click();
    EXPECT_EQ(dialog.Text15->toPlainText(), "ÅK9 = 7A 7B");
}

TEST_F(SettingsDialogTest, ButtonsOfTheListsAndFolders) {
    set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    QTemporaryDir dir;
    session.working_folder = dir.path();
    Form5 dialog(session);
    dialog.show();
    dialog.Command9->click();
    dialog.Command11->click();
    dialog.Command9->click();
    EXPECT_EQ(dialog.Text10->toPlainText(), "7A 7B\nA1");

    dialog.Text25->setText(" html/ ");
    dialog.Command13->click();
    EXPECT_EQ(dialog.Text26->text(), "html/");
    EXPECT_EQ(dialog.Text28->text(), "html/");

    EXPECT_EQ(dialog.Dir1->text(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(dialog.Dir1->isReadOnly());
    t.dialogs.file_names = {"/tmp", ""};
    dialog.Dir1Button->click();
    EXPECT_EQ(dialog.Dir1->text(), "/tmp");
    dialog.Dir1Button->click();
    EXPECT_EQ(dialog.Dir1->text(), "/tmp");

    dialog.Text2->setText("logo.gif");
    dialog.Command5->click();
    EXPECT_EQ(dialog.Text2->text(), "logo.gif");
    dialog.Command16->click();
    EXPECT_EQ(t.dialogs.messages().back().title, "Färgförslag");
}

// Each tab shows its help button inside the dialog. With PLANORA_SCREENSHOTS
// naming a folder, a picture of every tab is kept there.
TEST_F(SettingsDialogTest, EveryTabShowsItsHelpButton) {
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    set_list_texts(session, "MA\r\nSV\r\nEU <EU>\r\nARB <AT>\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    s.work_units[1] = {"ÅK7", "7A 7B"};
    s.work_unit_count = 1;
    s.periods[1] = "JÄMNA = 34 36 38";
    s.period_count = 1;
    s.day_colours = "00FFFFFF0000";
    Form5 dialog(session);
    dialog.show();
    for (int tab = 0; tab < settings_tab_count; ++tab) {
        dialog.SSTab1->setCurrentIndex(tab);
        QPushButton* help = dialog.Command17[tab];
        EXPECT_TRUE(help->isVisible()) << tab;
        EXPECT_TRUE(dialog.rect().contains(QRect(help->mapTo(&dialog, QPoint(0, 0)), help->size()))) << tab;
        if (!folder.isEmpty()) {
            EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("settings_dialog_%1.png").arg(tab))));
        }
    }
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
