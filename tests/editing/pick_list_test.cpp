/*
 * Tests how a pick list's chosen entries are merged into the caller's text, where the list window
 * is placed, and how the offscreen PickListDialog responds to clicks. The pure functions
 * merge_pick_list_selection and pick_list_position are checked against tables of cases. The dialog
 * tests run the user's part from a zero-delay timer while the modal pick call waits, then compare
 * the text that call returns. One form serves several picks in a row, so a later pick sees what an
 * earlier one left behind, such as a list that was hidden but is still filled.
 */
#include "grid/pick_list.h"

#include "editing/pick_list_dialog.h"
#include "lesson_fixture.h"

#include <QApplication>
#include <QDir>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// One row of the merge table: what labels the case, dialog_text is the caller's text going in,
// caption decides how a chosen entry becomes a name, and merged is the expected result.
struct MergeCase {
    const char* what;
    QString dialog_text;
    QString caption;
    QList<PickListEntry> entries;
    QString merged;
};

// Entries 7A, 7B, 7C of the class list, selected where the flag says.
QList<PickListEntry> classes(bool a, bool b, bool c) {
    // The middle number is the item data, here equal to each entry's row in the list.
    return {{"7A", 1, a}, {"7B", 2, b}, {"7C", 3, c}};
}

TEST(PickListMerge, NamesJoinTheCallersTextOnceEachInListOrder) {
    LessonFixture f;
    // Merging upper-cases the caller's text and turns each comma into a blank, so x,,y  z becomes
    // X  Y  Z with both inner gaps two blanks wide. Chosen names that are not already present as
    // whole words are then appended in list order, each only once.
    const QList<MergeCase> cases = {
        // Field editing: the field's text comes in and goes back.
        {"nothing chosen only normalises", "1a,2b ", "Klasser", classes(false, false, false), "1A 2B"},
        {"present names stay first", "7B 7A", "Klasser", classes(true, true, true), "7B 7A 7C"},
        {"the field is upper-cased before the test", "7a", "Klasser", classes(true, true, true), "7A 7B 7C"},
        {"only a whole word counts as present", "7AB", "Klasser", classes(true, false, false), "7AB 7A"},
        {"other text of the field stays, blanks inside too", "x,,y  z", "Klasser", classes(false, false, true),
         "X  Y  Z 7C"},
        {"a name chosen twice stands once", "", "Klasser", {{"7A", 1, true}, {"7A", 1, true}}, "7A"},
        // Choice: an empty text comes in; only the chosen names go back.
        {"choice with a selection", "", "Klasser", classes(false, true, true), "7B 7C"},
        {"choice without a selection", "", "Klasser", classes(false, false, false), ""},
        // The caption decides the name: display texts that differ from names.
        {"Personal takes the signature of the item data", "", "Personal",
         {{"AB   Anna Berg", 1, true}, {"CD", 2, true}}, "AB CD"},
        {"the rooms word takes the room designation", "B2", "Salar", {{"A1   Aula", 1, true}, {"B2   ", 2, true}},
         "B2 A1"},
        {"any other caption takes the display text", "", "Välj klasser till ae HÖG",
         {{"AB   Anna Berg", 1, true}}, "AB   Anna Berg"},
        {"an item beyond the list names nothing", "7A", "Personal", {{"XX", 9, true}}, "7A"},
    };
    // Under the caption Personal the name is taken from the staff list by item data, so item 9,
    // past the list, adds nothing even though its text is XX. Under the rooms word the name is the
    // room designation before the blanks. Under any other caption it is the whole display text.
    for (const MergeCase& c : cases) {
        const PickListRequest request{c.entries, c.caption, c.dialog_text};
        EXPECT_EQ(merge_pick_list_selection(f.session, request), c.merged) << c.what;
    }

    // In staff-only mode the rooms word is "Platser", and "Salar" is just a caption.
    f.session.rooms_word = QStringLiteral("Platser");
    const QList<PickListEntry> rooms = {{"A1   Aula", 1, true}};
    // Platser is now the rooms word and yields the designation A1, while Salar falls back to the
    // full display text.
    EXPECT_EQ(merge_pick_list_selection(f.session, {rooms, "Platser", ""}), "A1");
    EXPECT_EQ(merge_pick_list_selection(f.session, {rooms, "Salar", ""}), "A1   Aula");
}

TEST(PickListMerge, WithoutAWindowTheTextComesBackAsAfterStang) {
    LessonFixture f;
    // Without a pick list window, the caller's text comes back untouched: it is neither
    // upper-cased nor merged with the selected 7A, and it is also stored as the session's
    // dialog_text.
    f.windows.pick_list_window = nullptr;
    EXPECT_EQ(show_pick_list(f.session, {classes(true, false, false), "Klasser", "7a,7b"}), "7a,7b");
    EXPECT_EQ(f.session.dialog_text, "7a,7b");
}

TEST(PickListPlacement, BesideTheLessonDialogElseTheBulkDialogElseWhereItStood) {
    const QRect lesson(100, 50, 500, 400);
    const QRect bulk(20, 30, 300, 200);
    // The lesson dialog wins when both are given: x is its left edge plus 0.8 of its width, 100 +
    // 0.8 × 500 = 500, at its top edge 50.
    EXPECT_EQ(pick_list_position(lesson, bulk), QPoint(500, 50));
    EXPECT_EQ(pick_list_position(lesson, std::nullopt), QPoint(500, 50));
    // The bulk dialog uses 0.9 of its width: 20 + 0.9 × 300 = 290.
    EXPECT_EQ(pick_list_position(std::nullopt, bulk), QPoint(290, 30));
    // With neither dialog given there is no position, and the window keeps where it stood, as the
    // last dialog test checks with move(7, 9).
    EXPECT_EQ(pick_list_position(std::nullopt, std::nullopt), std::nullopt);
}

}  // namespace

namespace {

// PickListDialog offscreen: each test runs the user's part while the modal window is up.
struct PickListDialogTest : ::testing::Test {
    LessonFixture f;
    PickListDialog form{f.session};

    QString pick(QString dialog_text, std::function<void()> user, QList<PickListEntry> entries = classes(true, false, false)) {
        // The timer fires only after form.pick has entered its modal loop; processEvents lets the
        // window finish showing before the user's steps run.
        QTimer::singleShot(0, &form, [this, user] {
            QApplication::processEvents();
            user();
        });
        return form.pick({entries, "Klasser", dialog_text});
    }
    QListWidgetItem* item(int row) { return form.entry_list->item(row); }
    void double_click(int row) {
        QWidget* viewport = form.entry_list->viewport();
        const QPoint at = form.entry_list->visualItemRect(item(row)).center();
        // Press, release, double-click, release is the sequence a real double click delivers, and
        // only the releases carry no held button.
        for (QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease}) {
            QMouseEvent event(type, at, viewport->mapToGlobal(at), Qt::LeftButton,
                              type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(viewport, &event);
        }
    }
};

TEST_F(PickListDialogTest, TheListWithItsPreselectionChooseAllAndAdd) {
    const QString merged = pick("7b", [this] {
        // With PLANORA_SCREENSHOTS naming a folder, the window's picture is kept there.
        const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(form.grab().save(QDir(folder).filePath("pick_list_dialog.png")));
        }
        EXPECT_EQ(form.windowTitle(), "Klasser");
        ASSERT_EQ(form.entry_list->count(), 3);
        EXPECT_EQ(item(2)->text(), "7C");
        EXPECT_EQ(item(2)->data(Qt::UserRole).toInt(), 3);
        // The caller's text names only 7B, yet the preselection comes from the entries' own flags,
        // so 7A starts selected and 7B does not.
        EXPECT_TRUE(item(0)->isSelected());
        EXPECT_FALSE(item(1)->isSelected());
        form.select_all_button->click();
        // Choose all leaves the window open; only Add ends the modal pick.
        EXPECT_TRUE(form.isVisible());
        EXPECT_EQ(form.entry_list->selectedItems().size(), 3);
        form.add_button->click();
    });
    // 7B from the caller's text stays first, then 7A and 7C follow in list order.
    EXPECT_EQ(merged, "7B 7A 7C");
    EXPECT_FALSE(form.isVisible());

    // A double click chooses the entry clicked, as "Lägg till vald(a)" does.
    EXPECT_EQ(pick("", [this] { double_click(1); }, classes(false, false, false)), "7B");
    // Nothing selected: the caller's text comes back normalised.
    EXPECT_EQ(pick("1a,2b ", [this] { form.add_button->click(); }, classes(false, false, false)), "1A 2B");
}

TEST_F(PickListDialogTest, CloseAndTheTitleBarLeaveTheTextAsTheCallerSetIt) {
    QStringList section;
    // Records each manual section the help button asks for.
    f.windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        section << from << to << QString::number(show);
    };
    EXPECT_EQ(pick("7a,7b",
                   [this] {
                       form.help_button->click();
                       form.close_button->click();
                   }),
              "7a,7b");
    // Help passes the two headings that bound its section and 1 as the third argument, without
    // ending the pick.
    EXPECT_EQ(section, QStringList({"Knapparna Visa visar listor", "Om någon av uppgifterna för rutorna", "1"}));
    // The Close button chooses nothing even though 7A is preselected, so an empty caller's text
    // comes back empty.
    EXPECT_EQ(pick("", [this] { form.close_button->click(); }), "");
    EXPECT_EQ(form.entry_list->count(), 3);  // hidden, not unloaded

    // Closing the window as the title bar does also returns the text unchanged, but it empties the
    // list, unlike the Close button.
    EXPECT_EQ(pick("7a,7b", [this] { form.close(); }), "7a,7b");
    EXPECT_EQ(pick("", [this] { form.close(); }), "");
    EXPECT_EQ(form.entry_list->count(), 0);  // unloaded
}

TEST_F(PickListDialogTest, ItStandsBesideTheLessonDialogOrTheBulkDialog) {
    QDialog lesson_dialog;
    lesson_dialog.setObjectName("LessonDialog");
    lesson_dialog.setGeometry(100, 80, 500, 300);
    QDialog bulk_dialog;
    bulk_dialog.setObjectName("BulkDialog");
    bulk_dialog.setGeometry(40, 60, 200, 100);

    const auto shown_at = [this] {
        QPoint at;
        pick("", [this, &at] {
            at = form.frameGeometry().topLeft();
            form.close_button->click();
        });
        return at;
    };
    bulk_dialog.show();
    // With only the bulk dialog visible, the form stands 0.9 of that dialog's frame width to the
    // right of its top-left corner.
    EXPECT_EQ(shown_at(), bulk_dialog.frameGeometry().topLeft() + QPoint(qRound(0.9 * bulk_dialog.frameGeometry().width()), 0));
    lesson_dialog.show();
    const QRect lesson = lesson_dialog.frameGeometry();
    // Once the lesson dialog is visible as well, it takes precedence, at 0.8 of its width.
    EXPECT_EQ(shown_at(), lesson.topLeft() + QPoint(qRound(0.8 * lesson.width()), 0));
    lesson_dialog.hide();
    bulk_dialog.hide();
    // With both dialogs hidden, the form keeps the position it was moved to.
    form.move(7, 9);
    EXPECT_EQ(shown_at(), QPoint(7, 9));
}

}  // namespace
