/*
 * Drives the Qt ListEditorDialog offscreen through the session's windows seam, the same way the
 * menu opens it, and checks both what the dialog shows and what ends up in the timetable. Each
 * test calls open, which queues the user's steps on a zero-delay timer and then asks the windows
 * seam for the editor. The checks written after open read the results, so they depend on show_list
 * not returning until the dialog has closed. The scripted dialogs answer questions in order and
 * record every message.
 */
#include "editing/list_editor_dialog.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "support/test_session.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Stored lists use CRLF line ends, while the text box shows plain "\n". The refused-removal test
// compares against this exact text to prove the stored list came back unchanged.
const QString three_classes_text = "7A\r\n7B\r\n7C\r\n";

// ListEditorDialog offscreen on classes 7A 7B 7C, the one lesson of MA using 7C, shown
// through the windows seam as the menu shows it.
struct ListEditorDialogTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    std::unique_ptr<ListEditorDialog> form = std::make_unique<ListEditorDialog>(session);
    // Receives show_list's result. It starts true, so the false expected after a discarding close
    // can only come from show_list.
    bool kept = true;

    ListEditorDialogTest() {
        // The four texts are the subject, class, staff and room lists, in that order.
        set_list_texts(session, "MA\r\n", three_classes_text, "AB\r\n", "R1\r\n");
        t.lesson_count = 1;
        t.lesson_table[1][col_subject] = 1;
        t.lesson_classes[1] = "003X";
        // Routes the menu seam to this form, so show_list_editor reaches show_list the same way
        // the menu does.
        windows.on_list_editor = [this](int kind) { kept = form->show_list(kind); };
    }
    // Opens the editor from the menu and runs the user's part while it is up.
    void open(int kind, const std::function<void()>& user) {
        // The timer fires inside the dialog's own event loop once it is up. processEvents lets the
        // pending show events settle before the user's steps run. The final close click ends the
        // loop if the steps left the dialog open; without it, the test would never return.
        QTimer::singleShot(0, form.get(), [this, user] {
            QApplication::processEvents();
            user();
            if (form->isVisible()) form->close_button->click();
        });
        session.windows.show_list_editor(kind);
    }
    void type(const QString& text) {
        // Selecting everything and inserting replaces the whole text the way typing does, so the
        // editor's change handling runs and sets list_editor_changed.
        form->list_text_edit->selectAll();
        form->list_text_edit->insertPlainText(text);
    }
};

TEST_F(ListEditorDialogTest, OpensOnTheListAndAppliesItWithOk) {
    open(list_kind_classes, [this] {
        // With PLANORA_SCREENSHOTS naming a folder, the window's picture is kept there.
        const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(form->grab().save(QDir(folder).filePath("list_editor.png")));
        }
        EXPECT_EQ(form->windowTitle(), "Klasslista");
        EXPECT_EQ(form->list_text_edit->toPlainText(), "7A\n7B\n7C\n");
        EXPECT_EQ(form->list_combo->currentText(), "Klasser");
        // The box holds four lists because the session is not in staff-only mode.
        EXPECT_EQ(form->list_combo->count(), 4);
        EXPECT_FALSE(form->open_button->isEnabled());
        type("7A\n7B\n7C\n8A\n");
        EXPECT_TRUE(form->state.list_editor_changed);
        // OK stores the list but leaves the dialog open, and the stored copy takes CRLF line ends
        // again.
        form->ok_button->click();
        EXPECT_TRUE(form->isVisible());
        EXPECT_FALSE(form->state.list_editor_changed);
    });
    EXPECT_TRUE(kept);
    EXPECT_EQ(t.class_list_text, "7A\r\n7B\r\n7C\r\n8A\r\n");
    EXPECT_EQ(t.class_count, 4);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ListEditorDialogTest, ARefusedRemovalPutsTheStoredListBack) {
    open(list_kind_classes, [this] {
        // Dropping 7C, which the lesson uses, is refused. The text box gets the stored list back
        // and the change flag is cleared.
        type("7A\n7B\n");
        form->ok_button->click();
        EXPECT_EQ(form->list_text_edit->toPlainText(), "7A\n7B\n7C\n");
        EXPECT_FALSE(form->state.list_editor_changed);
    });
    EXPECT_EQ(t.class_list_text, three_classes_text);
    EXPECT_EQ(t.lesson_classes[1], "003X");
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Använd klassbeteckning 7C har tagits bort!\r\nSe Översikten. Tidigare klasslista återställs.");
    EXPECT_EQ(dialogs.messages()[0].title, "Redigera klasslista");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
}

TEST_F(ListEditorDialogTest, TheCloseBoxAsksAndCancelKeepsTheEditorOpen) {
    // Answers are consumed in order: Cancel on the first close keeps the editor open with its
    // edits, and No on the second closes it without storing them.
    dialogs.answers = {Answer::Cancel, Answer::No};
    open(list_kind_staff, [this] {
        type("AB\nCD\n");
        form->close();
        EXPECT_TRUE(form->isVisible());
        EXPECT_TRUE(form->state.list_editor_changed);
        form->close();
        EXPECT_FALSE(form->isVisible());
    });
    EXPECT_FALSE(kept);
    EXPECT_EQ(t.staff_list_text, "AB\r\n");
    EXPECT_EQ(dialogs.count("Vill du behålla ändringarna i Personallista?"), 2);
}

TEST_F(ListEditorDialogTest, TypingInTheListBoxSwitchesAndTheButtonsRunTheirSteps) {
    QStringList help;
    windows.on_manual_section = [&help](const QString& from, const QString& to, int) { help = {from, to}; };
    dialogs.answers = {Answer::Yes};
    open(list_kind_subjects, [this] {
        // setText alone does not emit QLineEdit::textEdited, so the signal is emitted by hand for
        // each prefix, as if typed. Only the full word "salar" switches lists.
        for (const QString typed : {"s", "sa", "sal", "sala", "salar"}) {
            form->list_combo->lineEdit()->setText(typed);
            emit form->list_combo->lineEdit()->textEdited(typed);
        }
        EXPECT_EQ(form->windowTitle(), "Salslista");
        EXPECT_EQ(form->list_text_edit->toPlainText(), "R1\n");
        // The list is unchanged before this point, so the switch asked nothing. The single
        // scripted Yes therefore answers the sort question.
        type("R2\nR1\n");
        form->sort_button->click();
        // The sorted text has no trailing line end.
        EXPECT_EQ(form->list_text_edit->toPlainText(), "R1\nR2");
        form->help_button->click();
        form->print_button->click();
    });
    EXPECT_EQ(dialogs.count("Vill du sortera visad lista i bokstavsordning?"), 1);
    EXPECT_EQ(help, (QStringList{"2. Listorna", "2.8 Planora"}));
    ASSERT_EQ(windows.printouts.size(), 1);
    EXPECT_EQ(windows.printouts[0]->texts.last().text, "R2");
    // "Stäng" asked about the sorted list, and Yes (the default) applied it.
    EXPECT_EQ(t.room_list_text, "R1\r\nR2\r\n");
    EXPECT_TRUE(kept);
}

}  // namespace
