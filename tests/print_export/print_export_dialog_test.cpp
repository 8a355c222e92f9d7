#include "print_export/print_export_dialog.h"

#include "mainwindow/commands.h"
#include "workflows/file_set.h"
#include "output/export_dialog_setup.h"
#include "support/pdf_tools.h"
#include "settings/printer_choice_dialog.h"
#include "settings/settings_file.h"
#include "support/example_print_dialog.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QRegularExpression>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace {

struct PrintExportDialogTest : ExamplePrintDialog, ::testing::Test {
    void open_from_toolbar(const QString& kind, const QString& object, const std::function<void()>& act) {
        session.view.view_kind_text = kind;
        session.view.object_box_text = object;
        user = act;
        toolbar_action(session, 4);
    }
};

TEST_F(PrintExportDialogTest, TheToolbarPreselectsTheShownTimetableOnTheFirstTab) {
    session.view.current_week = 1306;
    open_from_menu([this] {
        form->SSTab1->setCurrentIndex(tab_table);
        form->Text1[1]->setText(QStringLiteral("AB"));
        form->Check1[1]->click();
        form->Command2->click();
    });
    EXPECT_TRUE(session.cancel_flag);
    open_from_toolbar(QStringLiteral("Klasser"), QStringLiteral("7A"), [this] {
        EXPECT_EQ(form->SSTab1->currentIndex(), tab_print);
        EXPECT_EQ(form->Text1[0]->text(), "7A");
        EXPECT_EQ(form->Text1[1]->text(), "");
        EXPECT_FALSE(form->Check1[1]->isChecked());
        EXPECT_EQ(form->Text2->text(), "1306");
        EXPECT_FALSE(form->Text2->isHidden());
        form->Command2->click();
    });
    EXPECT_TRUE(session.print_preselection.isEmpty());
    EXPECT_EQ(session.export_dialog.Text1[0], "7A");
}

TEST_F(PrintExportDialogTest, ExporteraOfThePdfTabWritesTheChosenTimetables) {
    const QString export_folder = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(export_folder);
    session.settings.export_folder_pdf = export_folder;
    open_from_menu([this] {
        form->SSTab1->setCurrentIndex(tab_pdf);
        form->Text1[0]->setText(QStringLiteral("7A 7B"));
        form->Text2->setText(QStringLiteral("2636-2637"));
        form->Option7[1]->click();
        form->Command13->click();
        EXPECT_TRUE(form->Label12->text().isEmpty());
        EXPECT_TRUE(form->Command13->isEnabled());
        EXPECT_FALSE(form->Command18->isEnabled());
        form->Command2->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera scheman som PDF");
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda scheman (Förvalda inställningar)\r\nsom PDF i mappen " +
                                         export_folder + "/?");
    // The files and their link box ("Skapa länksida" is ticked).
    EXPECT_EQ(QDir(export_folder).entryList(QDir::Files), QStringList({"7A.pdf", "7B.pdf", "PDF.htm"}));
    EXPECT_EQ(pdfinfo_field(QDir(export_folder).filePath("7A.pdf"), "Pages"), "2");
}

TEST_F(PrintExportDialogTest, ExporteraOfTheHtmlTabWritesThePages) {
    const QString export_folder = folder.filePath(QStringLiteral("html"));
    QDir().mkpath(export_folder);
    session.settings.export_folder_html = export_folder;
    open_from_menu([this] {
        form->SSTab1->setCurrentIndex(tab_html);
        form->Text1[0]->setText(QStringLiteral("7A"));
        form->Text1[2]->setText(QStringLiteral("ALLA"));
        form->Text2->setText(QStringLiteral("2636-2637"));
        form->Command5->click();
        EXPECT_TRUE(form->Command5->isEnabled());
        EXPECT_FALSE(form->Command18->isEnabled());
        form->Command2->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera scheman som HTML");
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda scheman (Förvalda inställningar)\r\nsom HTML i mappen " +
                                         export_folder + "/?");
    const QStringList pages = QDir(export_folder).entryList(QDir::Files);
    EXPECT_TRUE(pages.contains("2636-7A.htm")) << pages.join(u' ').toStdString();
    EXPECT_TRUE(pages.contains("2637-7A.htm"));
    // "Skapa länksida" is ticked: the link box leads to the pages.
    EXPECT_TRUE(pages.contains("scheman.htm"));
    EXPECT_GT(pages.size(), 3);
}

TEST_F(PrintExportDialogTest, ExporteraOfTheListExportTabWritesHtmlLists) {
    const QString export_folder = folder.filePath(QStringLiteral("listor"));
    QDir().mkpath(export_folder);
    session.settings.export_folder_lists = export_folder;
    open_from_menu([this] {
        form->SSTab1->setCurrentIndex(tab_list_export);
        form->Text1[0]->setText(QStringLiteral("7A 7B"));
        form->Text2->setText(QStringLiteral("2636-2637"));
        form->Option5->click();
        EXPECT_FALSE(form->Check14->isEnabled());
        form->Command8->click();
        EXPECT_TRUE(form->Command8->isEnabled());
        EXPECT_FALSE(form->Command18->isEnabled());
        form->Command2->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera schemalistor som HTML");
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda schemalistor (Förvalda inställningar)\r\nsom HTML i "
                                     "mappen " + export_folder + "/?");
    // The lists and, "Skapa länksida" being ticked, the link box.
    EXPECT_EQ(QDir(export_folder).entryList(QDir::Files), QStringList({"L-7A.htm", "L-7B.htm", "listor.htm"}));
    QFile list(QDir(export_folder).filePath("L-7A.htm"));
    ASSERT_TRUE(list.open(QIODevice::ReadOnly));
    const QByteArray text = list.readAll();
    EXPECT_TRUE(text.contains("<h3>Schema f\xf6r 7A, v 36 - v 37</h3>")) << text.left(300).toStdString();
    EXPECT_TRUE(text.endsWith("</font></blockquote></body></html>\r\n"));
}

TEST_F(PrintExportDialogTest, StangKeepsTheStateAndTheTitleBarOrASettingsReadStartAfresh) {
    open_from_menu([this] {
        form->Text1[0]->setText(QStringLiteral("7B"));
        form->Text12->setText(QStringLiteral("Not"));
        form->SSTab1->setCurrentIndex(tab_html);
        form->Command2->click();
    });
    Form4* shown = form.get();
    open_from_menu([this, shown] {
        EXPECT_EQ(form.get(), shown);
        EXPECT_EQ(form->Text1[0]->text(), "7B");
        EXPECT_EQ(form->Text12->text(), "Not");
        EXPECT_EQ(form->SSTab1->currentIndex(), tab_html);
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
    read_settings_file(session, folder.filePath("exempelskolan.ini"));
    EXPECT_FALSE(form);
    EXPECT_TRUE(session.export_dialog.Text1[0].isEmpty());
}

TEST_F(PrintExportDialogTest, ControlsRunTheirRulesOnTheShownValues) {
    open_from_menu([this] {
        // The design's defaults.
        EXPECT_TRUE(form->Check4->isChecked());
        EXPECT_TRUE(form->Option7[0]->isChecked());
        // "PDF" is the lists' writer, so its files can be merged.
        EXPECT_TRUE(form->Option6->isChecked());
        EXPECT_TRUE(form->Check14->isEnabled());
        EXPECT_FALSE(form->Command18->isEnabled());
        EXPECT_EQ(form->windowTitle(), "Utskrift/export");
        EXPECT_EQ(form->SSTab1->tabText(tab_overviews), "Över- sikter");

        form->Text1[2]->setText(QStringLiteral("R1"));
        form->Command1->click();

        form->Option7[3]->click();
        form->Check8->click();
        EXPECT_TRUE(form->Option7[0]->isChecked());

        form->Check13->click();
        EXPECT_FALSE(form->Check13->isChecked());
        // "HTML" greys "Slå ihop pdf-filer" and "PDF" offers it again; its tick stays.
        form->Check14->click();
        form->Option5->click();
        EXPECT_FALSE(form->Check14->isEnabled());
        EXPECT_TRUE(form->Check14->isChecked());
        form->Option6->click();
        EXPECT_TRUE(form->Check14->isEnabled());
        EXPECT_TRUE(form->Check14->isChecked());
        form->Command39[2]->click();
        EXPECT_TRUE(form->Text1[2]->text().isEmpty());

        form->Text2->setText(QStringLiteral("1306"));
        form->Text12->setText(QStringLiteral("Not"));
        form->Command4->click();
        EXPECT_TRUE(form->Text2->text().isEmpty());
        EXPECT_EQ(form->Text12->text(), "Not");

        form->Command18->setEnabled(true);
        form->Command18->click();
        EXPECT_TRUE(session.cancel_flag);
        form->Command2->click();
    });
    EXPECT_EQ(windows.calls.count(QStringLiteral("open_printer")), 1);
}

TEST_F(PrintExportDialogTest, APrintJobLocksTheDialogButAvbryt) {
    // A room and all weeks: the job yields after each entity, and "Avbryt"
    // is pressed at the second yield through the dialog itself.
    int yields = 0;
    bool locked_while_running = false;
    QList<bool> busy;
    session.main_window.set_busy = [&](bool on) { busy << on; };
    open_from_menu([&, this] {
        session.cancel_flag = true;  // left set by an earlier "Stäng"
        form->Text1[2]->setText(QStringLiteral("R1"));
        form->Check15->click();  // all weeks
        form->Check20->setChecked(true);
        QTimer* presser = new QTimer(form.get());
        QObject::connect(presser, &QTimer::timeout, form.get(), [&, presser] {
            if (++yields < 2) return;
            presser->stop();
            locked_while_running = form->Command18->isEnabled() && !form->Command1->isEnabled() &&
                                   !form->Command4->isEnabled() && !form->Text1[0]->isEnabled() &&
                                   !form->Command2->isEnabled();
            form->Command18->click();
        });
        presser->start(0);
        form->Command1->click();
        EXPECT_TRUE(locked_while_running);
        EXPECT_FALSE(form->Command18->isEnabled());
        EXPECT_TRUE(form->Command1->isEnabled());
        EXPECT_TRUE(form->Command2->isEnabled());
        EXPECT_FALSE(session.cancel_flag);
        form->Command2->click();
    });
    EXPECT_GE(yields, 2);
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    // The document begun was abandoned.
    ASSERT_EQ(windows.printouts.size(), 1);
    EXPECT_EQ(windows.printouts[0]->abandoned_documents, 1);
}

TEST_F(PrintExportDialogTest, ABlankFormWithoutASystemPrinterBecomesAPdfFile) {
    const QString path = folder.filePath(QStringLiteral("blankett.pdf"));
    dialogs.file_names.push_back(path);
    windows.on_open_printer = [this](const QString& printer, const QString& name) {
        return open_printer_document(session, printer, name, false);
    };
    open_from_menu([this] {
        form->Check1[3]->setChecked(true);
        form->Command1->click();
        form->Command2->click();
    });
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(session.settings.timetable_heading));

    // Cancelling the file box discards the document: no file.
    std::unique_ptr<PageSurface> page = open_printer_document(session, {}, QStringLiteral("Scheman"), false);
    page->print(QStringLiteral("Bort"));
    EXPECT_TRUE(page->end_document());
    EXPECT_EQ(QDir(folder.path()).entryList({"*.pdf"}, QDir::Files), QStringList{"blankett.pdf"});
}

TEST_F(PrintExportDialogTest, SkrivUtPrintsAClassTimetableIntoAPdfFile) {
    const QString path = folder.filePath(QStringLiteral("7A.pdf"));
    dialogs.file_names.push_back(path);
    windows.on_open_printer = [this](const QString& printer, const QString& name) {
        return open_printer_document(session, printer, name, false);
    };
    open_from_menu([this] {
        form->Text1[0]->setText(QStringLiteral("7A"));
        form->Text2->setText(QStringLiteral("2635"));
        form->Command1->click();
        form->Command2->click();
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QString text = pdf_text(path);
    for (const char* want : {"Schema för 7A", "vecka 35", "Måndag 24 aug", "MJO", "A11"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
}

}  // namespace
