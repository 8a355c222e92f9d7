/*
 * Drives the real SettingsDialog widgets. Each test builds the dialog from a TestSession, changes
 * its edits, ticks and lists through its public widget members, clicks its buttons, and then reads
 * back either the widgets or session.settings. OK takes the boxes over with the same checks as the
 * model and stays open after a refusal. Closing and "Avbryt" take nothing over, while the
 * subject-kind buttons change the timetable at once. File choosers, pick lists, messages and
 * manual sections are answered or recorded by TestSession, so no real window outside the dialog is
 * opened.
 */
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

// Each test gets its own session, and the dialog reads its settings when it is constructed.
struct SettingsDialogTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
    Settings& s = session.settings;
};

TEST_F(SettingsDialogTest, TenTabsFilledFromTheSettings) {
    s.school_name = "Skolan";
    s.upload_password = "hemligt";
    // 1000 teaching minutes plus 1000 other minutes give 2000 minutes, shown as 33h20 because 2000
    // = 33 × 60 + 20.
    s.full_time_teaching = 1000;
    s.full_time_other = 1000;
    SettingsDialog dialog(session);
    EXPECT_EQ(dialog.windowTitle(), "Planora.ini");
    QStringList tabs;
    for (int i = 0; i < dialog.tabs->count(); ++i) tabs << dialog.tabs->tabText(i);
    EXPECT_EQ(tabs, QStringList({"Allmänt", "Arbetsenheter", "Tjänstgöring", "Veckovis", "Tvärscheman", "Utskrifter",
                                 "Export", "Exportmappar", "Fasta tider", "Special"}));
    EXPECT_EQ(dialog.tabs->currentIndex(), tab_general);
    EXPECT_EQ(dialog.school_name_edit->text(), "Skolan");
    EXPECT_EQ(dialog.upload_password_edit->text(), "hemligt");
    EXPECT_EQ(dialog.upload_password_edit->echoMode(), QLineEdit::Password);
    EXPECT_EQ(dialog.full_service_sum_label->text(), "33h20\n 2000 min");
    // The box uses bare line feeds, where the model's work-unit text uses CR LF.
    EXPECT_EQ(dialog.work_units_edit->toPlainText(), "- = \n");
    EXPECT_EQ(dialog.save_to_global_file_button->text(), "Spara i planora.ini");
    EXPECT_EQ(dialog.save_to_global_file_button->toolTip(),
              "Verkställ ändringarna, spara dem i planora.ini och med sparat schema");
    EXPECT_EQ(dialog.shared_use_log_check->toolTip(), "Varna om schema öppnats av annan användare");
    // Disabled because weekly mode is off in the default settings.
    EXPECT_FALSE(dialog.start_week_edit->isEnabled());
}

// The "Mappar" buttons of the print/export dialog open it on "Exportmappar".
TEST_F(SettingsDialogTest, OpensOnTheTabTheOpenerChose) {
    int shown_tab = -1;
    // singleShot(0) fires once the modal loop of show_settings_dialog is running, so the dialog is
    // the active modal widget. Clicking Cancel ends that loop and lets the call below return.
    QTimer::singleShot(0, [&] {
        if (auto* dialog = qobject_cast<SettingsDialog*>(QApplication::activeModalWidget())) {
            shown_tab = dialog->tabs->currentIndex();
            dialog->cancel_button->click();
        }
    });
    // No parent; the third argument picks the tab the dialog opens on.
    show_settings_dialog(session, nullptr, tab_export_folders);
    EXPECT_EQ(shown_tab, tab_export_folders);
}

TEST_F(SettingsDialogTest, OkClosesOnlyWhenNothingWasRefused) {
    s.school_year = "lå 24/25";
    SettingsDialog dialog(session);
    dialog.show();
    // Another tab is chosen so the test can check that refilling after a refusal does not change
    // the current tab.
    dialog.tabs->setCurrentIndex(tab_printing);
    dialog.school_year_edit->setText("0910");
    dialog.line_width_edit->setText("50");
    // Two refusals: the dialog stays visible, both boxes show replacements, and two messages are
    // recorded.
    dialog.ok_button->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(dialog.school_year_edit->text(), "lå 24/25");
    EXPECT_EQ(dialog.line_width_edit->text(), "4");
    EXPECT_EQ(dialog.tabs->currentIndex(), tab_printing);
    EXPECT_EQ(t.dialogs.messages().size(), 2);

    // The line-width box already holds the accepted 4 from the refill, so only the year needs
    // correcting.
    dialog.school_year_edit->setText("24/25");
    dialog.ok_button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_EQ(s.school_year, "24/25");
}

TEST_F(SettingsDialogTest, ClosingTakesNothingOver) {
    SettingsDialog dialog(session);
    dialog.show();
    dialog.school_name_edit->setText("Annan skola");
    // days_per_week stays at its default of 5 because nothing is taken over on close.
    dialog.weekend_days_check->setChecked(true);
    dialog.close();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(s.school_name, "");
    EXPECT_EQ(s.days_per_week, 5);

    SettingsDialog cancelled(session);
    cancelled.show();
    cancelled.school_name_edit->setText("Annan skola");
    cancelled.cancel_button->click();
    EXPECT_FALSE(cancelled.isVisible());
    EXPECT_EQ(s.school_name, "");
}

TEST_F(SettingsDialogTest, ClicksRunTheInterlocksAndTheSum) {
    SettingsDialog dialog(session);
    dialog.show();
    // Weekly mode on enables the start week and special days, and disables lunch deduction and
    // setting a working-time subject; clearing one stays enabled.
    dialog.weekly_mode_check->click();
    EXPECT_TRUE(dialog.start_week_edit->isEnabled());
    EXPECT_TRUE(dialog.special_days_edit->isEnabled());
    // Weekly scheduling has no working-time subject; removing one stays possible.
    EXPECT_FALSE(dialog.lunch_deduction_edit->isEnabled());
    EXPECT_FALSE(dialog.set_working_time_button->isEnabled());
    EXPECT_FALSE(dialog.working_time_label->isEnabled());
    EXPECT_TRUE(dialog.clear_working_time_button->isEnabled());
    // Weekly mode off again disables the periods box and enables setting a working-time subject.
    dialog.weekly_mode_check->click();
    EXPECT_FALSE(dialog.periods_edit->isEnabled());
    EXPECT_TRUE(dialog.set_working_time_button->isEnabled());

    // Ticking "Inga klasser" ticks fixed times and enables their box. Unticking it leaves fixed
    // times ticked; unticking fixed times then disables the box.
    dialog.no_classes_check->click();
    EXPECT_TRUE(dialog.fixed_times_on_check->isChecked());
    EXPECT_TRUE(dialog.fixed_times_edit->isEnabled());
    dialog.no_classes_check->click();
    EXPECT_TRUE(dialog.fixed_times_on_check->isChecked());
    dialog.fixed_times_on_check->click();
    EXPECT_FALSE(dialog.fixed_times_edit->isEnabled());
    // "17h" is 1020 minutes. Added to the default 1100 other minutes it gives 2120, that is 35 ×
    // 60 + 20, shown as 35h20.
    dialog.full_time_teaching_edit->selectAll();
    dialog.full_time_teaching_edit->insert("17h");
    EXPECT_EQ(dialog.full_service_sum_label->text(), "35h20\n 2120 min");
    // The cursor stays after the typed text, so updating the sum does not disturb typing in the
    // edit.
    EXPECT_EQ(dialog.full_time_teaching_edit->cursorPosition(), 3);
}

TEST_F(SettingsDialogTest, SaveButtonWritesAndCloses) {
    QTemporaryDir dir;
    // Points the global file at a temporary folder, so the save does not touch a real config
    // folder.
    session.config_folder = dir.path();
    SettingsDialog dialog(session);
    dialog.show();
    dialog.school_name_edit->setText("Skolan");
    // The save button takes the boxes over, writes the file and closes the dialog in one click.
    dialog.save_to_global_file_button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(QFile::exists(dir.filePath("Planora.ini")));
    EXPECT_EQ(s.school_name, "Skolan");
}

// The boxes show their lines with line feeds; OK reads them as lines.
TEST_F(SettingsDialogTest, OkTakesTheListFields) {
    // Fills the subject list (MA, RAST), the class list (7A, 7B) and two more lists; A1 is what
    // add_all_rooms_button adds in a later test.
    set_list_texts(session, "MA\r\nRAST\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    SettingsDialog dialog(session);
    dialog.show();
    // Lower-case "rast" still matches RAST, subject 2, so that subject's no-collision flag is set.
    dialog.subjects_without_collision_check_edit->setText("rast");
    dialog.work_units_edit->setPlainText("ÅK7 = 7A 7B\n");
    dialog.work_teams_edit->setPlainText("LAG = ABC");
    dialog.periods_edit->setPlainText("JÄMNA = 34 36\nUDDA = 35\n");
    dialog.special_days_edit->setPlainText("131224 Julafton\n1344 LOV");
    dialog.hyphenations_edit->setPlainText("sko//lan");
    // "åk7" names the work unit typed above and is taken as its classes "7A 7B"; "abc" becomes
    // "ABC".
    dialog.cross_timetables_edit->setPlainText("åk7\nabc");
    dialog.fixed_times_on_check->click();
    dialog.fixed_times_edit->setPlainText("8.30-10.00\n10.00-11.00");
    // Colours are uppercased and joined with no separator.
    dialog.day_colours_edit->setPlainText("00ffff\nff0000");
    dialog.ok_button->click();
    EXPECT_FALSE(dialog.isVisible());
    // None of these lines gives a message.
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
    SettingsDialog dialog(session);
    dialog.show();
    ASSERT_EQ(dialog.teaching_list->count(), 2);
    // SV, the selected second entry, moves to the other-work list.
    dialog.teaching_list->item(1)->setSelected(true);
    dialog.move_to_other_work_button->click();
    ASSERT_EQ(dialog.other_work_list->count(), 1);
    EXPECT_EQ(dialog.other_work_list->item(0)->text(), "SV");
    dialog.teaching_list->item(0)->setSelected(true);
    // MA becomes the working-time subject, shown in the label, and leaves the teaching list.
    dialog.set_working_time_button->click();
    EXPECT_EQ(dialog.working_time_label->text(), "MA");
    EXPECT_EQ(dialog.teaching_list->count(), 0);
    // Cancel does not undo the changes: subject_kinds keep -1 for MA and 1 for SV.
    dialog.cancel_button->click();
    EXPECT_EQ(session.timetable.subject_kinds[1], -1);
    EXPECT_EQ(session.timetable.subject_kinds[2], 1);
}

// "Visa" hands the pick list the selected classes and puts the chosen ones in their place.
TEST_F(SettingsDialogTest, ShowButtonReplacesTheSelection) {
    set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    ScriptedPickList pick;
    pick.reaction = [](const PickListRequest&) { return QStringLiteral("7A 7B"); };
    t.windows.pick_list_window = &pick;
    SettingsDialog dialog(session);
    dialog.show();
    dialog.work_units_edit->setPlainText("ÅK7 = 7A\nÅK8 = 7B\nX");
    QTextCursor cursor = dialog.work_units_edit->textCursor();
    // The first line and its line feed take 9 characters, so positions 15 to 17 select "7B" on the
    // second line.
    cursor.setPosition(15);
    cursor.setPosition(17, QTextCursor::KeepAnchor);
    dialog.work_units_edit->setTextCursor(cursor);
    // The pick list gets 7A unselected and 7B selected, matching the selection. Its reply "7A 7B"
    // replaces the selection, followed by a blank.
    dialog.pick_work_unit_classes_button->click();
    EXPECT_EQ(dialog.work_units_edit->toPlainText(), "ÅK7 = 7A\nÅK8 = 7A 7B \nX");
    ASSERT_EQ(pick.requests.size(), 1);
    EXPECT_FALSE(pick.requests[0].entries[0].selected);
    EXPECT_TRUE(pick.requests[0].entries[1].selected);

    // Without a selection the chosen classes follow the new unit's name.
    dialog.work_units_edit->setPlainText("ÅK9 =\n");
    dialog.pick_work_unit_classes_button->click();
    // With nothing selected, the reply is put after "ÅK9 =" with a blank between.
    EXPECT_EQ(dialog.work_units_edit->toPlainText(), "ÅK9 = 7A 7B");
}

TEST_F(SettingsDialogTest, ButtonsOfTheListsAndFolders) {
    set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    QTemporaryDir dir;
    session.working_folder = dir.path();
    SettingsDialog dialog(session);
    dialog.show();
    // A second click on the class button adds no second line, so the box ends with one class line
    // and one room line.
    dialog.add_all_classes_button->click();
    dialog.add_all_rooms_button->click();
    dialog.add_all_classes_button->click();
    EXPECT_EQ(dialog.cross_timetables_edit->toPlainText(), "7A 7B\nA1");

    // The same-site button copies the HTML folder, trimmed, into the PDF and list folders.
    dialog.upload_folder_html_edit->setText(" html/ ");
    dialog.use_same_site_folder_button->click();
    EXPECT_EQ(dialog.upload_folder_pdf_edit->text(), "html/");
    EXPECT_EQ(dialog.upload_folder_lists_edit->text(), "html/");

    // The PDF export folder starts as the working folder's absolute path and is read-only, so only
    // the chooser changes it.
    EXPECT_EQ(dialog.export_folder_pdf_edit->text(), QDir(dir.path()).absolutePath());
    EXPECT_TRUE(dialog.export_folder_pdf_edit->isReadOnly());
    // The first choice answers "/tmp"; the second answers an empty name, as a cancelled chooser
    // does, and the box keeps "/tmp".
    t.dialogs.file_names = {"/tmp", ""};
    dialog.choose_pdf_folder_button->click();
    EXPECT_EQ(dialog.export_folder_pdf_edit->text(), "/tmp");
    dialog.choose_pdf_folder_button->click();
    EXPECT_EQ(dialog.export_folder_pdf_edit->text(), "/tmp");

    dialog.logo_file_edit->setText("logo.gif");
    // With no file name left to answer, the box keeps "logo.gif".
    dialog.browse_logo_button->click();
    EXPECT_EQ(dialog.logo_file_edit->text(), "logo.gif");
    // The colour proposal is shown as a message titled "Färgförslag".
    dialog.day_colour_proposal_button->click();
    EXPECT_EQ(t.dialogs.messages().back().title, "Färgförslag");
}

// Each tab shows its help button inside the dialog. With PLANORA_SCREENSHOTS
// naming a folder, a picture of every tab is kept there.
TEST_F(SettingsDialogTest, EveryTabShowsItsHelpButton) {
    // Empty unless the variable is set, in which case pictures are saved.
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    // Lists and settings are filled so that every tab has content while its layout is checked.
    set_list_texts(session, "MA\r\nSV\r\nEU <EU>\r\nARB <AT>\r\n", "7A\r\n7B\r\n", "ABC\r\n", "A1\r\n");
    s.work_units[1] = {"ÅK7", "7A 7B"};
    s.work_unit_count = 1;
    s.periods[1] = "JÄMNA = 34 36 38";
    s.period_count = 1;
    s.day_colours = "00FFFFFF0000";
    SettingsDialog dialog(session);
    dialog.show();
    for (int tab = 0; tab < settings_tab_count; ++tab) {
        dialog.tabs->setCurrentIndex(tab);
        QPushButton* help = dialog.tab_help_buttons[tab];
        EXPECT_TRUE(help->isVisible()) << tab;
        // The help button's rectangle, mapped into dialog coordinates, must lie wholly inside the
        // dialog.
        EXPECT_TRUE(dialog.rect().contains(QRect(help->mapTo(&dialog, QPoint(0, 0)), help->size()))) << tab;
        if (!folder.isEmpty()) {
            // A picture is taken only when a folder is named, and a failed save fails the test.
            EXPECT_TRUE(dialog.grab().save(QDir(folder).filePath(QStringLiteral("settings_dialog_%1.png").arg(tab))));
        }
    }
}

TEST_F(SettingsDialogTest, HelpButtons) {
    QStringList from;
    // Records only the text the manual section starts from.
    t.windows.on_manual_section = [&](const QString& text, const QString&, int) { from << text; };
    SettingsDialog dialog(session);
    dialog.help_button->click();
    // The fixed-times tab's help starts from "Se 9.4.", unlike the model's help list for other
    // tabs.
    dialog.tab_help_buttons[tab_fixed_times]->click();
    EXPECT_EQ(from, QStringList({"Ytterligare en lista är Planora.ini", "Se 9.4."}));
}

}  // namespace
