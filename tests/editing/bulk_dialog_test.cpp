#include "editing/bulk_dialog.h"

#include "bulk_fixture.h"
#include "editing/scripted_pick_list.h"
#include "support/example_school.h"
#include "placement_rules/undo_store.h"
#include "mainwindow/commands.h"
#include "model/lessons.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>

#include <memory>

namespace {

struct BulkDialogTest : BulkFixture {
    ScriptedPickList pick_list;
    std::unique_ptr<Form10> form;
    int unloads = 0;

    BulkDialogTest() {
        windows.pick_list_window = &pick_list;
        add(1, "001X", "001X", "001X", 1);
    }
    void open() {
        form = std::make_unique<Form10>(session);
        form->on_unload = [this] { ++unloads; };
        form->show();
        form->activation();
    }
};

TEST_F(BulkDialogTest, TheActivationSetsUpTheWindowForTheMode) {
    open();
    EXPECT_EQ(form->windowTitle(), "Flytta/återkalla/ta bort");
    EXPECT_EQ(form->Check1->text(), "Alla lektioner");
    EXPECT_EQ(form->Label3->text(), "lektioner med signaturer/arbetslag");
    EXPECT_TRUE(form->Option4->isChecked());
    EXPECT_TRUE(form->Option5->isChecked());
    EXPECT_FALSE(form->Command7->isEnabled());
    EXPECT_FALSE(form->Command8->isEnabled());
    EXPECT_TRUE(form->Frame1->isVisible());
    EXPECT_FALSE(form->Option11->isVisible());
    QStringList days;
    for (int i = 0; i < form->Combo6->count(); ++i) days << form->Combo6->itemText(i);
    EXPECT_EQ(days, (QStringList{"MÅN", "TIS", "ONS", "TOR", "FRE"}));
    EXPECT_EQ(form->Combo6->currentText(), "");
    EXPECT_EQ(form->Combo1->count(), 3);
    EXPECT_EQ(form->Combo1->currentText(), "");

    s.weekly_mode = 0;
    s.staff_only_mode = 1;
    session.items_word = "pass";
    s.student_list_file = "elever.txt";
    form->Option1->setChecked(true);
    form->Text2->setText("7A");
    form->activation();
    EXPECT_EQ(form->windowTitle(), "Återkalla/ta bort");
    EXPECT_TRUE(form->Option4->isChecked());
    EXPECT_FALSE(form->Option1->isEnabled());
    EXPECT_FALSE(form->Text4->isEnabled());
    EXPECT_TRUE(form->Option9->isEnabled());
    EXPECT_FALSE(form->Frame1->isVisible());
    EXPECT_FALSE(form->Text2->isVisible());
    EXPECT_EQ(form->Text2->text(), "");
    EXPECT_TRUE(form->Command4->isVisible());
    EXPECT_EQ(form->Label2->text(), "Alla pass för verksamheten");
    EXPECT_EQ(form->Label5->text(), "Pass för platserna");
    EXPECT_EQ(form->Check1->text(), "Alla pass");
    EXPECT_TRUE(form->Option11->isVisible());
    EXPECT_FALSE(form->request().weeks_shown);
}

TEST_F(BulkDialogTest, FieldsChooseTheirOperationAndChoicesEmptyTheOthers) {
    open();
    form->Text4->setText("1");
    EXPECT_TRUE(form->Option1->isChecked());
    form->Text5->setText("2");
    EXPECT_TRUE(form->Option2->isChecked());
    EXPECT_EQ(form->Text4->text(), "");
    form->Option10->click();
    form->Text5->setText("3");
    EXPECT_TRUE(form->Option10->isChecked());
    form->Combo6->setEditText("TIS");
    EXPECT_TRUE(form->Option3->isChecked());
    EXPECT_EQ(form->Text5->text(), "");
    form->Text7->setText("1345");
    EXPECT_EQ(form->request().operation, BulkOperation::new_start_day);
    EXPECT_EQ(form->request().start_day, "TIS");
    form->Option4->click();
    EXPECT_EQ(form->Text7->text(), "");
    EXPECT_EQ(form->Combo6->currentText(), "");

    // The "Alternativ" buttons belong to "Ta bort permanent"; "eller" takes the week one away.
    form->Option7->click();
    EXPECT_TRUE(form->Command7->isEnabled());
    EXPECT_TRUE(form->Command8->isEnabled());
    form->Option6->click();
    EXPECT_FALSE(form->Command8->isEnabled());
    form->Option5->click();
    EXPECT_TRUE(form->Command8->isEnabled());
    for (QRadioButton* other : {form->Option9, form->Option11, form->Option8}) {
        form->Option7->click();
        other->click();
        EXPECT_FALSE(form->Command7->isEnabled());
        EXPECT_FALSE(form->Command8->isEnabled());
    }
    form->Option7->click();
    dialogs.inputs = {"3", "1"};
    form->Command7->click();
    form->Command8->click();
    EXPECT_EQ(form->request().part_removal_option, 3);
    EXPECT_EQ(form->request().week_removal_option, 1);
}

TEST_F(BulkDialogTest, ThePickListAndTheHelpKeepTheFieldsAtTheNextActivation) {
    open();
    form->Combo1->setEditText("MA");
    pick_list.reaction = [](const PickListRequest& request) { return request.dialog_text + " 7B"; };
    form->Text2->setText("7A");
    form->Command4->click();
    EXPECT_EQ(form->Text2->text(), "7A 7B");
    ASSERT_EQ(pick_list.requests.size(), 1);
    EXPECT_EQ(pick_list.requests[0].caption, "Klasser");
    form->activation();
    EXPECT_EQ(form->Combo1->currentText(), "MA");
    form->Command3->click();
    EXPECT_EQ(windows.calls.back(), "show_manual_section");
    form->activation();
    EXPECT_EQ(form->Combo1->currentText(), "MA");
    form->activation();
    EXPECT_EQ(form->Combo1->currentText(), "");
    EXPECT_EQ(form->Text2->text(), "7A 7B");

    // An empty list leaves its button without effect.
    t.room_count = 0;
    form->Command6->click();
    EXPECT_EQ(pick_list.requests.size(), 1);
    form->Command1->click();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->close();
    form->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &escape);
    EXPECT_EQ(unloads, 3);
}

// Form10 on a copy of the example school, opened through the menu's command.
TEST_F(BulkDialogTest, OnTheExampleSchoolItRecallsOneClassesLessons) {
    QTemporaryDir folder;
    open_example_school(session, folder.path());
    windows.on_bulk_dialog = [this] { open(); };
    push_undo(session, 1, undo_moved, 0);
    run_command(session, *find_command(u"lektioner_aterkalla"));
    ASSERT_TRUE(form);
    EXPECT_EQ(undo_entry_count(t), 0);

    int lesson = 1;
    while (lesson <= t.lesson_count &&
           (t.lesson_table[lesson][col_day] == 0 || t.lesson_table[lesson][col_subject] == block_subject))
        ++lesson;
    ASSERT_LE(lesson, t.lesson_count);
    const QString class_code = t.lesson_classes[lesson].left(4);
    const QString designation = list_lesson_classes(t, lesson).section(u' ', 0, 0);
    int placed_elsewhere = 0;
    for (int row = 1; row <= t.lesson_count; ++row)
        if (!t.lesson_classes[row].contains(class_code) && t.lesson_table[row][col_day] > 0) ++placed_elsewhere;

    dialogs.clear();
    form->Text2->setText(designation);
    form->Command2->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Återkalla utläggningar");
    int still_placed = 0;
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (t.lesson_table[row][col_day] == 0) continue;
        ++still_placed;
        EXPECT_FALSE(t.lesson_classes[row].contains(class_code)) << row;
    }
    EXPECT_EQ(still_placed, placed_elsewhere);
    EXPECT_TRUE(session.modified);
}

}  // namespace
