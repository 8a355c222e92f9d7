/*
 * Tests the print/export dialog by opening it from the menu or the toolbar and running a scripted
 * callback while it is shown, then checking what the session kept, which message boxes appeared
 * and which files were written. Each callback drives widgets on `form` and usually ends with
 * "Stäng", whose click sets the session's cancel flag and keeps the dialog object for the next
 * showing. The export tests answer the confirmation question and then list the export folder. The
 * print tests capture a PDF file and read it back with pdfinfo or pdftotext. The job test uses a
 * zero-interval timer to press Esc and close while a print job runs.
 */
#include "print_export/print_export_dialog.h"

#include "mainwindow/commands.h"
#include "output/export_dialog_setup.h"
#include "settings/printer_choice_dialog.h"
#include "settings/settings_file.h"
#include "support/example_print_dialog.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QKeyEvent>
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

// Joins the ExamplePrintDialog helpers (session, form, user, dialogs, windows, folder) with a
// gtest fixture so each test gets fresh ones.
struct PrintExportDialogTest : ExamplePrintDialog, ::testing::Test {
    // Sets the view's kind and object texts that the toolbar reads, stores the callback in `user`
    // to run while the dialog is shown, then fires toolbar action 4, which the first test shows
    // opens this dialog on the print tab with the shown object preselected.
    void open_from_toolbar(const QString& kind, const QString& object, const std::function<void()>& act) {
        session.view.view_kind_text = kind;
        session.view.object_box_text = object;
        user = act;
        toolbar_action(session, 4);
    }
};

// A menu showing leaves its own state behind, and the toolbar opening must override it: print tab,
// only row 0 filled with the shown object, "all staff" unticked and the current week filled in.
TEST_F(PrintExportDialogTest, TheToolbarPreselectsTheShownTimetableOnTheFirstTab) {
    // The toolbar copies this week number into the weeks field, as the check on 1306 shows.
    session.view.current_week = 1306;
    open_from_menu([this] {
        form->tabs->setCurrentIndex(tab_table);
        form->selection_edits[1]->setText(QStringLiteral("AB"));
        form->checks[all_staff_check]->click();
        form->close_button->click();
    });
    // Closing with "Stäng" sets the session's cancel flag.
    EXPECT_TRUE(session.cancel_flag);
    open_from_toolbar(QStringLiteral("Klasser"), QStringLiteral("7A"), [this] {
        EXPECT_EQ(form->tabs->currentIndex(), tab_print);
        EXPECT_EQ(form->selection_edits[0]->text(), "7A");
        EXPECT_EQ(form->selection_edits[1]->text(), "");
        EXPECT_FALSE(form->checks[all_staff_check]->isChecked());
        EXPECT_EQ(form->weeks_edit->text(), "1306");
        EXPECT_FALSE(form->weeks_edit->isHidden());
        form->close_button->click();
    });
    // The preselection is used up by the showing, so a later menu opening does not apply it again,
    // while the saved dialog state keeps the preselected 7A.
    EXPECT_TRUE(session.print_preselection.isEmpty());
    EXPECT_EQ(session.export_dialog.selection_edits[0], "7A");
}

// Only one question box is expected, the confirmation before writing. The scripted dialogs answer
// it so that the export goes ahead.
TEST_F(PrintExportDialogTest, ExporteraOfThePdfTabWritesTheChosenTimetables) {
    const QString export_folder = folder.filePath(QStringLiteral("pdf"));
    QDir().mkpath(export_folder);
    // The dialog offers this folder in the confirmation text and writes the files there.
    session.settings.export_folder_pdf = export_folder;
    open_from_menu([this] {
        form->tabs->setCurrentIndex(tab_pdf);
        form->selection_edits[0]->setText(QStringLiteral("7A 7B"));
        form->weeks_edit->setText(QStringLiteral("2636-2637"));
        form->pdf_merge_options[1]->click();
        form->pdf_export_button->click();
        // The export runs to its end inside the click: afterwards the status is empty, "Exportera"
        // is enabled again and "Avbryt" is disabled.
        EXPECT_TRUE(form->pdf_status_label->text().isEmpty());
        EXPECT_TRUE(form->pdf_export_button->isEnabled());
        EXPECT_FALSE(form->cancel_button->isEnabled());
        form->close_button->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera scheman som PDF");
    // The question names the settings set in brackets and ends with the folder plus "/", joined by
    // CRLF.
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda scheman (Förvalda inställningar)\r\nsom PDF i mappen " +
                                         export_folder + "/?");
    // The files and their link box ("Skapa länksida" is ticked).
    EXPECT_EQ(QDir(export_folder).entryList(QDir::Files), QStringList({"7A.pdf", "7B.pdf", "PDF.htm"}));
    // The range 2636-2637 covers two weeks, and 7A.pdf is expected to hold two pages.
    EXPECT_EQ(pdfinfo_field(QDir(export_folder).filePath("7A.pdf"), "Pages"), "2");
}

// HTML pages are named by week and object ("2636-7A.htm"), one for each week of the range.
TEST_F(PrintExportDialogTest, ExporteraOfTheHtmlTabWritesThePages) {
    const QString export_folder = folder.filePath(QStringLiteral("html"));
    QDir().mkpath(export_folder);
    session.settings.export_folder_html = export_folder;
    open_from_menu([this] {
        form->tabs->setCurrentIndex(tab_html);
        form->selection_edits[0]->setText(QStringLiteral("7A"));
        form->selection_edits[2]->setText(QStringLiteral("ALLA"));
        form->weeks_edit->setText(QStringLiteral("2636-2637"));
        form->html_export_button->click();
        EXPECT_TRUE(form->html_export_button->isEnabled());
        EXPECT_FALSE(form->cancel_button->isEnabled());
        form->close_button->click();
    });
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera scheman som HTML");
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda scheman (Förvalda inställningar)\r\nsom HTML i mappen " +
                                         export_folder + "/?");
    const QStringList pages = QDir(export_folder).entryList(QDir::Files);
    // The message prints the whole listing if the page is missing.
    EXPECT_TRUE(pages.contains("2636-7A.htm")) << pages.join(u' ').toStdString();
    EXPECT_TRUE(pages.contains("2637-7A.htm"));
    // "Skapa länksida" is ticked: the link box leads to the pages.
    EXPECT_TRUE(pages.contains("scheman.htm"));
    // More than those three files: the ALLA entry in row 2 adds pages of its own.
    EXPECT_GT(pages.size(), 3);
}

// Choosing HTML as the list writer greys "Slå ihop pdf-filer", since only PDF files can be merged.
TEST_F(PrintExportDialogTest, ExporteraOfTheListExportTabWritesHtmlLists) {
    const QString export_folder = folder.filePath(QStringLiteral("listor"));
    QDir().mkpath(export_folder);
    session.settings.export_folder_lists = export_folder;
    open_from_menu([this] {
        form->tabs->setCurrentIndex(tab_list_export);
        form->selection_edits[0]->setText(QStringLiteral("7A 7B"));
        form->weeks_edit->setText(QStringLiteral("2636-2637"));
        form->list_html_option->click();
        EXPECT_FALSE(form->merge_pdf_files_check->isEnabled());
        form->list_export_button->click();
        EXPECT_TRUE(form->list_export_button->isEnabled());
        EXPECT_FALSE(form->cancel_button->isEnabled());
        form->close_button->click();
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
    // The heading is compared as raw bytes with \xf6 for ö, so the list is expected in a
    // single-byte encoding rather than UTF-8. The range 2636-2637 shows as "v 36 - v 37".
    EXPECT_TRUE(text.contains("<h3>Schema f\xf6r 7A, v 36 - v 37</h3>")) << text.left(300).toStdString();
    // The file must end with CRLF right after the closing tags.
    EXPECT_TRUE(text.endsWith("</font></blockquote></body></html>\r\n"));
}

// "Stäng" hides the dialog and keeps the same object and its fields. The title bar's close
// destroys `form` and clears the saved state, and so does reading a settings file.
TEST_F(PrintExportDialogTest, StangKeepsTheStateAndTheTitleBarOrASettingsReadStartAfresh) {
    open_from_menu([this] {
        form->selection_edits[0]->setText(QStringLiteral("7B"));
        form->general_note_edit->setText(QStringLiteral("Not"));
        form->tabs->setCurrentIndex(tab_html);
        form->close_button->click();
    });
    // Remembered so the second showing can be checked to reuse the same object.
    PrintExportDialog* shown = form.get();
    open_from_menu([this, shown] {
        EXPECT_EQ(form.get(), shown);
        EXPECT_EQ(form->selection_edits[0]->text(), "7B");
        EXPECT_EQ(form->general_note_edit->text(), "Not");
        EXPECT_EQ(form->tabs->currentIndex(), tab_html);
        // close() stands for the title bar's close, unlike the "Stäng" button.
        form->close();
    });
    EXPECT_FALSE(form);
    EXPECT_TRUE(session.export_dialog.selection_edits[0].isEmpty());

    open_from_menu([this] {
        EXPECT_TRUE(form->selection_edits[0]->text().isEmpty());
        form->selection_edits[0]->setText(QStringLiteral("7C"));
        form->close_button->click();
    });
    EXPECT_EQ(session.export_dialog.selection_edits[0], "7C");
    // Reading the settings file throws away the kept dialog and the text saved at the earlier
    // "Stäng".
    read_settings_file(session, folder.filePath("exempelskolan.ini"));
    EXPECT_FALSE(form);
    EXPECT_TRUE(session.export_dialog.selection_edits[0].isEmpty());
}

// Esc closes the dialog as "Stäng" does: what was typed is shown again at the next showing.
TEST_F(PrintExportDialogTest, EscKeepsWhatWasTypedAsStangDoes) {
    open_from_menu([this] {
        form->general_note_edit->setText(QStringLiteral("Not"));
        form->tabs->setCurrentIndex(tab_html);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        // Esc is sent to the note field, not to the dialog, and still reaches the dialog's close
        // handling.
        QApplication::sendEvent(form->general_note_edit, &escape);
    });
    EXPECT_EQ(session.export_dialog.general_note_edit, "Not");
    open_from_menu([this] {
        EXPECT_EQ(form->general_note_edit->text(), "Not");
        EXPECT_EQ(form->tabs->currentIndex(), tab_html);
        form->close_button->click();
    });
}

// Checks the defaults of a fresh dialog and the rules that tie its controls together, then one
// print call and the "Avbryt" button.
TEST_F(PrintExportDialogTest, ControlsRunTheirRulesOnTheShownValues) {
    open_from_menu([this] {
        // The design's defaults.
        EXPECT_TRUE(form->print_duty_times_check->isChecked());
        EXPECT_TRUE(form->pdf_merge_options[0]->isChecked());
        // "PDF" is the lists' writer, so its files can be merged.
        EXPECT_TRUE(form->list_pdf_option->isChecked());
        EXPECT_TRUE(form->merge_pdf_files_check->isEnabled());
        EXPECT_FALSE(form->cancel_button->isEnabled());
        EXPECT_EQ(form->windowTitle(), "Utskrift/export");
        EXPECT_EQ(form->tabs->tabText(tab_overviews), "Över- sikter");

        form->selection_edits[2]->setText(QStringLiteral("R1"));
        // Printing with room R1 in row 2 opens the printer once (checked after the dialog closes).
        form->print_button->click();

        form->pdf_merge_options[3]->click();
        form->pdf_cross_timetables_check->click();
        // Picking merge option 3 and then ticking cross timetables puts merge option 0 back.
        EXPECT_TRUE(form->pdf_merge_options[0]->isChecked());

        form->list_link_page_check->click();
        // "Skapa länksida" starts ticked, so one click unticks it.
        EXPECT_FALSE(form->list_link_page_check->isChecked());
        // "HTML" greys "Slå ihop pdf-filer" and "PDF" offers it again; its tick stays.
        form->merge_pdf_files_check->click();
        form->list_html_option->click();
        EXPECT_FALSE(form->merge_pdf_files_check->isEnabled());
        EXPECT_TRUE(form->merge_pdf_files_check->isChecked());
        form->list_pdf_option->click();
        EXPECT_TRUE(form->merge_pdf_files_check->isEnabled());
        EXPECT_TRUE(form->merge_pdf_files_check->isChecked());
        // Each row has its own clear button; this one empties only row 2.
        form->clear_row_buttons[2]->click();
        EXPECT_TRUE(form->selection_edits[2]->text().isEmpty());

        form->weeks_edit->setText(QStringLiteral("1306"));
        form->general_note_edit->setText(QStringLiteral("Not"));
        // "Rensa" empties the selection fields, weeks included, but keeps the general note.
        form->clear_selection_button->click();
        EXPECT_TRUE(form->weeks_edit->text().isEmpty());
        EXPECT_EQ(form->general_note_edit->text(), "Not");

        // "Avbryt" is disabled while no job runs, so it is enabled by hand to test that its click
        // sets the cancel flag.
        form->cancel_button->setEnabled(true);
        form->cancel_button->click();
        EXPECT_TRUE(session.cancel_flag);
        form->close_button->click();
    });
    EXPECT_EQ(windows.calls.count(QStringLiteral("open_printer")), 1);
}

// The controls of the dialog that take input and are enabled, but "Avbryt".
QStringList enabled_commands(PrintExportDialog& form) {
    // Collects the object names of enabled buttons, line edits, tab bars and combo boxes, leaving
    // out "Avbryt". An empty result means "Avbryt" is the only control still usable.
    QStringList names;
    for (QWidget* control : form.findChildren<QWidget*>()) {
        const bool command = qobject_cast<QAbstractButton*>(control) || qobject_cast<QLineEdit*>(control) ||
                             qobject_cast<QTabBar*>(control) || qobject_cast<QComboBox*>(control);
        if (command && control != form.cancel_button && control->isEnabled()) names << control->objectName();
    }
    return names;
}

TEST_F(PrintExportDialogTest, APrintJobLocksTheDialogButAvbrytEscAndCloseStopIt) {
    // A room and all weeks: the job yields after each entity, and "Avbryt"
    // is pressed at the second yield through the dialog itself. No other
    // settings set can be picked meanwhile, nor any box ticked while the
    // job ends after the stop.
    int yields = 0;
    bool locked_while_running = false;
    QStringList enabled_after_stop;
    QList<bool> busy;
    // Records each busy change of the main window. One job should give exactly true and then
    // false.
    session.main_window.set_busy = [&](bool on) { busy << on; };
    open_from_menu([&, this] {
        // A stale flag set beforehand must not stop the job before its second yield, so the job
        // has to clear it when it starts.
        session.cancel_flag = true;  // left set by an earlier "Stäng"
        form->selection_edits[2]->setText(QStringLiteral("R1"));
        form->all_weeks_check->click();  // all weeks
        form->append_subject_list_check->setChecked(true);
        // Parented to the form so it goes with the dialog. With interval 0 it fires each time the
        // running job lets the event loop run.
        QTimer* presser = new QTimer(form.get());
        QObject::connect(presser, &QTimer::timeout, form.get(), [&, presser] {
            // The first yield is let through, so the job is already running and the dialog locked
            // when the checks below run.
            if (++yields < 2) return;
            presser->stop();
            locked_while_running = form->cancel_button->isEnabled() && !form->print_button->isEnabled() &&
                                   !form->clear_selection_button->isEnabled() &&
                                   !form->selection_edits[0]->isEnabled() && !form->close_button->isEnabled() &&
                                   !form->set_name_combo->isEnabled();
            // Esc and the title bar's close stop the job as "Avbryt" does
            // and leave the dialog open.
            QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(form.get(), &escape);
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(session.cancel_flag);
            enabled_after_stop << enabled_commands(*form);
            // Cleared so that the effect of close() below can be seen on its own.
            session.cancel_flag = false;
            form->close();
            EXPECT_TRUE(form->isVisible());
            EXPECT_TRUE(session.cancel_flag);
            enabled_after_stop << enabled_commands(*form);
            EXPECT_TRUE(form->cancel_button->isEnabled());
        });
        presser->start(0);
        // The click returns only after the job has ended, so the checks below see the dialog after
        // the stop.
        form->print_button->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(locked_while_running);
        // Both snapshots, taken after Esc and after close(), found no enabled control other than
        // "Avbryt".
        EXPECT_EQ(enabled_after_stop, QStringList());
        EXPECT_FALSE(form->cancel_button->isEnabled());
        EXPECT_TRUE(form->print_button->isEnabled());
        EXPECT_TRUE(form->close_button->isEnabled());
        // The job's end clears the flag that Esc and close() had set.
        EXPECT_FALSE(session.cancel_flag);
        form->close_button->click();
    });
    EXPECT_GE(yields, 2);
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    // The document begun was abandoned.
    ASSERT_EQ(windows.printouts.size(), 1);
    // Exactly one printout was opened, and its started document was abandoned, not ended.
    EXPECT_EQ(windows.printouts[0]->abandoned_documents, 1);
}

// The queued file name answers the save-file box. The printer opener is routed to
// open_printer_document, which writes a PDF file.
TEST_F(PrintExportDialogTest, ABlankFormWithoutASystemPrinterBecomesAPdfFile) {
    const QString path = folder.filePath(QStringLiteral("blankett.pdf"));
    dialogs.file_names.push_back(path);
    windows.on_open_printer = [this](const QString& printer, const QString& name) {
        return open_printer_document(session, printer, name, false);
    };
    open_from_menu([this] {
        form->checks[print_blank_form_check]->setChecked(true);
        form->print_button->click();
        form->close_button->click();
    });
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    // Waits up to 30 seconds for the tool, and the assert stops the test if it never finishes.
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    // The blank form is a single page.
    EXPECT_TRUE(QString::fromUtf8(pdfinfo.readAllStandardOutput()).contains(QRegularExpression("Pages:\\s+1\\n")));
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // The page carries the timetable heading from the settings.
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
        form->selection_edits[0]->setText(QStringLiteral("7A"));
        form->weeks_edit->setText(QStringLiteral("2635"));
        form->print_button->click();
        form->close_button->click();
    });
    // No message box may appear during the print.
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QString text = pdf_text(path);
    // Expects the heading, the week, the first day with its date, and a staff code and a room code
    // from the example data.
    for (const char* want : {"Schema för 7A", "vecka 35", "Måndag 24 aug", "MJO", "A11"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
}

}  // namespace
