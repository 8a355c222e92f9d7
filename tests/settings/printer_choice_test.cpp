/*
 * Checks printer choice. choose_printer takes the listed names and a selected index; it shows one
 * exclamation message and returns false when the list is empty or nothing is selected, and
 * otherwise sets session.current_printer. PrinterChoiceDialog lists a PrinterProvider's names, and
 * its OK button shows the same messages.
 */
#include "settings/printer_choice_dialog.h"

#include "support/test_session.h"

#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Printers made up for the test.
class MadeUpPrinters : public PrinterProvider {
public:
    explicit MadeUpPrinters(QStringList names) : names_(std::move(names)) {}
    QStringList printer_names() const override { return names_; }

private:
    QStringList names_;
};

struct PrinterChoiceTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
};

TEST_F(PrinterChoiceTest, ANewSessionPrintsOnTheDefaultPrinter) { EXPECT_EQ(session.current_printer, ""); }

// A selected index of -1 means no selection; in both cases current_printer keeps "Expedition".
TEST_F(PrinterChoiceTest, OkNeedsAPrinterAndASelection) {
    session.current_printer = "Expedition";
    const struct {
        QStringList listed;
        int selected;
        QString message;
    } cases[] = {
        {{}, -1, "Ingen skrivare funnen."},
        {{"Lärarrum", "Bibliotek"}, -1, "Markera först en skrivare i listan."},
    };
    for (const auto& c : cases) {
        t.dialogs.clear();
        EXPECT_FALSE(choose_printer(session, c.listed, c.selected));
        ASSERT_EQ(t.dialogs.messages().size(), 1);
        EXPECT_EQ(t.dialogs.messages()[0].text, c.message);
        EXPECT_EQ(t.dialogs.messages()[0].title, "Välj skrivare");
        EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(session.current_printer, "Expedition");
    }
}

TEST_F(PrinterChoiceTest, DialogListsThePrintersAndSetsTheChosenOne) {
    const MadeUpPrinters printers({"Lärarrum", "Bibliotek"});
    PrinterChoiceDialog dialog(session, printers);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Välj skrivare");
    EXPECT_EQ(dialog.printers_found_label->text(), "Funna skrivare");
    EXPECT_TRUE(dialog.printers_found_label->font().bold());
    ASSERT_EQ(dialog.printer_list->count(), 2);
    EXPECT_EQ(dialog.printer_list->item(1)->text(), "Bibliotek");
    // Nothing is selected at first, so the first OK shows a message and the dialog stays open.
    EXPECT_TRUE(dialog.printer_list->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.no_printer_label->isVisible());

    dialog.ok_button->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(t.dialogs.messages().size(), 1);

    dialog.printer_list->item(1)->setSelected(true);
    dialog.ok_button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.current_printer, "Bibliotek");
}

// With no printers the dialog shows a label saying printouts go to PDF files; Close hides the
// dialog and leaves current_printer empty.
TEST_F(PrinterChoiceTest, CloseChangesNothing) {
    const MadeUpPrinters none({});
    PrinterChoiceDialog empty(session, none);
    empty.show();
    EXPECT_TRUE(empty.no_printer_label->isVisible());
    EXPECT_EQ(empty.no_printer_label->text(),
              "Ingen skrivare är installerad. Utskrifterna sparas i stället som PDF-filer.");
    empty.ok_button->click();
    EXPECT_EQ(t.dialogs.messages()[0].text, "Ingen skrivare funnen.");
    EXPECT_TRUE(empty.isVisible());
    empty.close_button->click();
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(session.current_printer, "");
}

}  // namespace
