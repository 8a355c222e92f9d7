/*
 * Drives the print and export dialog offscreen on a copy of the example school, using its overview
 * tab as a user would: the preview dialog, printing, PDF export, the folder buttons, and the
 * automatic export that a save triggers. The fixture points the working folder and the PDF export
 * folder at its temporary folder, so files land where the tests look for them. Each test hands
 * open() a lambda that acts on the open dialog and ends by clicking close. Questions take their
 * answers from dialogs.answers, and the messages shown are read back afterwards.
 */
#include "compressed/overview_preview_dialog.h"

#include "mainwindow/commands.h"
#include "output/export_dialog_setup.h"
#include "output/export_set_codec.h"
#include "print_export/print_export_dialog.h"
#include "settings/printer_choice_dialog.h"
#include "support/example_print_dialog.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// PrintExportDialog offscreen on a copy of the example school, its overview tab used as a
// user would.
struct OverviewDialogs : ExamplePrintDialog, ::testing::Test {
    // Tab index of each settings dialog that the folder buttons open, in click order.
    QList<int> folder_tabs;

    OverviewDialogs() {
        session.working_folder = folder.path();
        session.settings.export_folder_pdf = folder.path();
        // An empty logo name means no logo picture is read; the PDF tests show that a missing
        // logo, or one not in jpg or bmp format, stops the export with a message.
        session.settings.logo_file.clear();
        session.view.layout_width = 1280 * 15;
        session.view.layout_height = 1024 * 15;
    }

    // The lambda runs while the dialog opened from the menu is up, so the lambda must close the
    // dialog itself through close_button.
    void open(const std::function<void()>& act) { open_from_menu(act); }
    // Saves a picture for a person to look at when PLANORA_GRAB_DIR names a folder.
    static void keep_picture(const QPixmap& picture, const QString& name) {
        const QString folder = qEnvironmentVariable("PLANORA_GRAB_DIR");
        if (!folder.isEmpty()) picture.save(QDir(folder).filePath(name));
    }
    // Runs act on the modal window that the click opens, then closes it.
    static void on_next_modal(const std::function<void(QWidget*)>& act) {
        // A zero timer fires inside the event loop of the modal window that the following click
        // starts, so activeModalWidget is that new window. This must be armed before the click,
        // and closing the modal lets the click return.
        QTimer::singleShot(0, [act] {
            QWidget* modal = QApplication::activeModalWidget();
            act(modal);
            // When the click opened no modal window, act receives null and nothing is closed.
            if (modal) modal->close();
        });
    }
};

TEST_F(OverviewDialogs, PreviewThroughTheButton) {
    open([this] {
        form->tabs->setCurrentIndex(tab_overviews);
        // In the per-week layout the preview button is disabled; only the per-entity layout
        // enables it.
        form->per_week_option->click();
        EXPECT_FALSE(form->overview_preview_button->isEnabled());
        form->per_entity_option->click();
        EXPECT_TRUE(form->overview_preview_button->isEnabled());
        // A click on the chosen layout keeps it, though a fill option is chosen too.
        ASSERT_TRUE(form->overview_fill_grey_option->isChecked());
        form->per_entity_option->click();
        EXPECT_TRUE(form->per_entity_option->isChecked());
        EXPECT_TRUE(form->overview_preview_button->isEnabled());
        form->checks[all_classes_check]->setChecked(true);
        form->checks[all_staff_check]->setChecked(true);
        form->checks[all_rooms_check]->setChecked(true);
        // Three weeks are chosen but the preview shows only the first, as the window title and the
        // message checked at the end confirm.
        form->weeks_edit->setText(QStringLiteral("2706-2708"));
        bool shown = false;
        on_next_modal([&shown](QWidget* modal) {
            auto* preview = qobject_cast<OverviewPreviewDialog*>(modal);
            // An ASSERT inside the lambda leaves only the lambda, so shown stays false and the
            // check after the click reports the failure.
            ASSERT_NE(preview, nullptr);
            shown = true;
            EXPECT_EQ(preview->windowTitle(), QStringLiteral("Översikt vecka 6"));
            EXPECT_TRUE(preview->windowFlags() & Qt::Tool);
            EXPECT_EQ(preview->scroll_bar->minimum(), 0);
            // A range of 0 to 25 means the surface can be scrolled; value 25 is the far end, used
            // below.
            EXPECT_EQ(preview->scroll_bar->maximum(), 25);
            EXPECT_TRUE(preview->scroll_bar->isEnabled());
            EXPECT_EQ(preview->surface_label->y(), 0);
            keep_picture(preview->grab(), QStringLiteral("preview_top.png"));
            keep_picture(preview->surface_label->pixmap(), QStringLiteral("preview_surface.png"));
            preview->scroll_bar->setValue(25);
            const int height = preview->surface_label->height();
            // At 25 the surface's bottom lies a hundredth of its height above the frame's bottom.
            EXPECT_NEAR(preview->surface_label->y() + height, preview->white_frame->height() - height / 100.0, 2);
            keep_picture(preview->grab(), QStringLiteral("preview_bottom.png"));
        });
        form->overview_preview_button->click();
        EXPECT_TRUE(shown);
        form->close_button->click();
    });
    // The notice that the preview covers only the first chosen week is the first message shown
    // during the test.
    EXPECT_EQ(dialogs.messages().first().text, QStringLiteral("Visningen avser bara vecka 2706."));
}

TEST_F(OverviewDialogs, PrintAndExportFromTheTab) {
    const QString printed = folder.filePath(QStringLiteral("utskrift.pdf"));
    // Queued for the file dialog that the print path shows, so printing goes to this PDF in the
    // temporary folder.
    dialogs.file_names.push_back(printed);
    windows.on_open_printer = [this](const QString& printer, const QString& name) {
        return open_printer_document(session, printer, name, false);
    };
    open([this] {
        form->tabs->setCurrentIndex(tab_overviews);
        form->per_week_option->click();
        form->selection_edits[0]->setText(QStringLiteral("7A 7B"));
        form->selection_edits[1]->setText(QStringLiteral("ABE"));
        form->weeks_edit->setText(QStringLiteral("2706"));
        form->overview_print_button->click();
        // Each answer is queued just before its click because the export asks first: No leaves
        // nothing written, and Yes writes the 2706-Översikt.pdf checked below.
        dialogs.answers.push_back(Answer::No);
        form->overview_pdf_button->click();
        dialogs.answers.push_back(Answer::Yes);
        form->overview_pdf_button->click();
        // "Mappar" of the PDF, HTML, list and overview tabs.
        windows.on_settings_dialog = [this](int tab) { folder_tabs.append(tab); };
        for (QPushButton* folders : {form->pdf_folders_button, form->html_folders_button, form->list_folders_button,
                                     form->overview_folders_button})
            folders->click();
        form->close_button->click();
    });
    // The print and the export both give two pages for the chosen classes and staff member in week
    // 2706.
    EXPECT_EQ(pdfinfo_field(printed, QStringLiteral("Pages")), QStringLiteral("2"));
    EXPECT_TRUE(pdf_text(printed).contains(QStringLiteral("Översikt v 6")));
    const QString exported = folder.filePath(QStringLiteral("2706-Översikt.pdf"));
    EXPECT_EQ(pdfinfo_field(exported, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString text = pdf_text(exported);
    for (const char* expected : {"Översikt v 6", "7A", "7B", "ABE", "Måndag"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected;
    // All four buttons open the settings dialog on the same tab.
    EXPECT_EQ(folder_tabs, QList<int>({7, 7, 7, 7}));
    const QString keep = qEnvironmentVariable("PLANORA_GRAB_DIR");
    // When the grab-folder variable is set, both PDFs are copied there for a person to inspect.
    if (!keep.isEmpty()) {
        QFile::copy(printed, QDir(keep).filePath(QStringLiteral("printed.pdf")));
        QFile::copy(exported, QDir(keep).filePath(QStringLiteral("exported.pdf")));
    }
}

TEST_F(OverviewDialogs, SavingExportsAMarkedSet) {
    // The set marked for it holds its own selection.
    ExportDialogState marked;
    // Only the classes row and the week are filled in; a classes-only per-week selection puts the
    // week first in the file name, as in 2706-Klassöversikt.pdf.
    marked.selection_edits[row_classes] = QStringLiteral("7A");
    marked.weeks_edit = QStringLiteral("2706");
    marked.overview_autoexport_check = true;
    // Stored as export set 1 with the auto-export box ticked, so saving the timetable exports it.
    session.settings.export_sets[1] = write_export_set(marked, {}, true);
    // Yes answers the question that the save asks before exporting.
    dialogs.answers.push_back(Answer::Yes);
    ASSERT_TRUE(save_timetable(session));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("2706-Klassöversikt.pdf"))));
}

}  // namespace
