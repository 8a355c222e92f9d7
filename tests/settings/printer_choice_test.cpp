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
    Form19 dialog(session, printers);
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Välj skrivare");
    EXPECT_EQ(dialog.Label1->text(), "Funna skrivare");
    EXPECT_TRUE(dialog.Label1->font().bold());
    ASSERT_EQ(dialog.List1->count(), 2);
    EXPECT_EQ(dialog.List1->item(1)->text(), "Bibliotek");
    EXPECT_TRUE(dialog.List1->selectedItems().isEmpty());
    EXPECT_FALSE(dialog.Label2->isVisible());

    dialog.Command1->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(t.dialogs.messages().size(), 1);

    dialog.List1->item(1)->setSelected(true);
    dialog.Command1->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(session.current_printer, "Bibliotek");
}

TEST_F(PrinterChoiceTest, CloseChangesNothing) {
    const MadeUpPrinters none({});
    Form19 empty(session, none);
    empty.show();
    EXPECT_TRUE(empty.Label2->isVisible());
    EXPECT_EQ(empty.Label2->text(), "Ingen skrivare är installerad. Utskrifterna sparas i stället som PDF-filer.");
    empty.Command1->click();
    EXPECT_EQ(t.dialogs.messages()[0].text, "Ingen skrivare funnen.");
    EXPECT_TRUE(empty.isVisible());
    empty.Command3->click();
    EXPECT_FALSE(empty.isVisible());
    EXPECT_EQ(session.current_printer, "");
}

}  // namespace
