/*
 * Tests the merge dialog against a scripted test session. The fixture seeds a two-entry merge list
 * in the settings. Each test then shows the dialog, drives its buttons, and checks the widgets,
 * the scripted dialogs that were shown and the session state. The dialog reads the timetable path
 * and the merge list from the session when it is shown, so a test changes the session before
 * calling show(). Scripted answers and file names are queued on ts.dialogs before the click that
 * uses them.
 */
#include "workflows/merge_dialog.h"

#include "support/test_session.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// The dialog member is declared after the session reference, so it is built with a bound session;
// reordering the members would hand it an unbound reference.
struct MergeDialogTest : ::testing::Test {
    TestSession ts;
    Session& session = ts.session;
    MergeTimetablesDialog dialog{session};

    MergeDialogTest() {
        // Merge list entries are stored from index 1 up to merge_list_count.
        session.settings.merge_list[1] = "/skolor/a.sca";
        session.settings.merge_list[2] = "/skolor/b";
        session.settings.merge_list_count = 2;
    }
};

TEST_F(MergeDialogTest, ShowsTheBaseAndTheListOnActivation) {
    // With a path set, the heading names it; the second half of the test shows the wording used
    // without one.
    session.timetable_path = "/skolor/grund";
    dialog.show();
    EXPECT_EQ(dialog.windowTitle(), "Lägg till scheman");
    EXPECT_TRUE(dialog.heading_label->font().bold());
    EXPECT_EQ(dialog.heading_label->text(), "Slå ihop följande schema(n) med /skolor/grund");
    EXPECT_EQ(dialog.merge_list_box->toPlainText(), "/skolor/a.sca\n/skolor/b");
    QStringList captions;
    for (QPushButton* button :
         {dialog.browse_button, dialog.save_button, dialog.merge_button, dialog.cancel_button, dialog.help_button})
        captions << button->text();
    EXPECT_EQ(captions, QStringList({"Bläddra", "Spara", "Slå ihop", "Avbryt", "Hjälp"}));
    EXPECT_EQ(dialog.merge_button->toolTip(), "Slå ihop listans schema(n) med grundschemat");

    // Hiding and showing again rereads the session: an empty path gives the generic heading, and a
    // zero count gives an empty list box.
    dialog.hide();
    session.timetable_path.clear();
    session.settings.merge_list_count = 0;
    dialog.show();
    EXPECT_EQ(dialog.heading_label->text(), "Slå ihop följande schema(n) med befintligt schema");
    EXPECT_EQ(dialog.merge_list_box->toPlainText(), "");
}

TEST_F(MergeDialogTest, BrowsingReplacesWhatWasTypedWithTheStoredList) {
    dialog.show();
    // The third line is typed but never stored, so browsing rebuilds the box from the stored list
    // plus the picked file and drops it.
    dialog.merge_list_box->setPlainText("/skolor/a.sca\n/skolor/b\n/skolor/typad");
    ts.dialogs.file_names = {"/skolor/c.sca"};
    dialog.browse_button->click();
    EXPECT_EQ(dialog.merge_list_box->toPlainText(), "/skolor/a.sca\n/skolor/b\n/skolor/c.sca");
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::OpenFile);
}

TEST_F(MergeDialogTest, MergingStoresTheTypedListAndMayAskToSaveFirst) {
    dialog.show();
    session.modified = true;
    // The padded line, the blank line and the upper-case duplicate of /skolor/x all fall away in
    // the stored list below, which holds only /skolor/x and /skolor/y.
    dialog.merge_list_box->setPlainText("  /skolor/x  \n\n/SKOLOR/X\n/skolor/y");
    // Cancel on the save question leaves the dialog open and stores nothing.
    ts.dialogs.answers = {Answer::Cancel};
    dialog.merge_button->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, "Vill du spara ändringarna i nuvarande schema\r\n(före sammanslagningen)?");
    EXPECT_EQ(ts.dialogs.shown[0].title, "Lägg till schema");
    EXPECT_EQ(ts.dialogs.shown[0].buttons, QuestionButtons::YesNoCancel);

    // Nothing is merged into changes that could not be saved.
    ts.dialogs.clear();
    ts.dialogs.answers = {Answer::Yes};
    dialog.merge_button->click();
    EXPECT_TRUE(dialog.isVisible());
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Det finns inget att spara!");

    // No skips saving and accepts the dialog, storing the typed list.
    ts.dialogs.answers = {Answer::No};
    dialog.merge_button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_EQ(session.settings.merge_list_count, 2);
    EXPECT_EQ(session.settings.merge_list[1], "/skolor/x");
    EXPECT_EQ(session.settings.merge_list[2], "/skolor/y");

    // An empty list with no file picked keeps the dialog open.
    dialog.show();
    dialog.merge_list_box->clear();
    ts.dialogs.clear();
    dialog.merge_button->click();
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(ts.dialogs.shown.size(), 1);
    // The count falls to zero even though the dialog stays open, so the empty list is stored
    // before the dialog decides to stay.
    EXPECT_EQ(session.settings.merge_list_count, 0);
}

TEST_F(MergeDialogTest, CancellingOrClosingSetsTheCancelFlag) {
    dialog.show();
    dialog.cancel_button->click();
    EXPECT_FALSE(dialog.isVisible());
    EXPECT_TRUE(session.cancel_flag);

    // The flag is reset by hand because a test-set flag stays set across show() calls.
    session.cancel_flag = false;
    dialog.show();
    dialog.close();
    EXPECT_TRUE(session.cancel_flag);
}

TEST_F(MergeDialogTest, HelpShowsTheManualsSectionOnMerging) {
    QStringList shown;
    // The hook records the section bounds and the show argument as strings, so one list comparison
    // checks all three.
    ts.windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        shown << from << to << QString::number(show);
    };
    dialog.show();
    dialog.help_button->click();
    EXPECT_EQ(shown, QStringList({"5.14 Slå ihop scheman", "6. Redigera lektioner", "1"}));
    EXPECT_TRUE(dialog.isVisible());
}

}  // namespace
