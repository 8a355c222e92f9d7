/*
 * Tests BulkDialog. activation() sets the title, labels, enabled and visible options and emptied
 * fields from the mode fields on s, items_word and the student list file. Typing into a field or
 * choosing an option selects an operation and empties the other fields. The pick list and the help
 * keep the fields through one later activation. Every way of closing fires on_unload. A final run
 * on the example school goes through the menu command and recalls one class's lessons. The fixture
 * answers pick-list requests through ScriptedPickList. open() builds the form, counts unloads,
 * shows it and then activates it.
 */
#include "editing/bulk_dialog.h"

#include "bulk_fixture.h"
#include "editing/scripted_pick_list.h"
#include "mainwindow/commands.h"
#include "model/lessons.h"
#include "placement_rules/undo_store.h"
#include "support/example_school.h"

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
    std::unique_ptr<BulkDialog> form;
    int unloads = 0;

    BulkDialogTest() {
        // The classes and rooms buttons send their requests to this scripted list, which records
        // each request and answers through its reaction.
        windows.pick_list_window = &pick_list;
        add(1, "001X", "001X", "001X", 1);
    }
    void open() {
        form = std::make_unique<BulkDialog>(session);
        // The handler is set before the form is shown so that every close is counted.
        form->on_unload = [this] { ++unloads; };
        // The form is shown before activation because isVisible on a child widget is false while
        // its window is hidden, which would make the visibility checks fail.
        form->show();
        form->activation();
    }
};

TEST_F(BulkDialogTest, TheActivationSetsUpTheWindowForTheMode) {
    open();
    EXPECT_EQ(form->windowTitle(), "Flytta/återkalla/ta bort");
    EXPECT_EQ(form->all_lessons_check->text(), "Alla lektioner");
    EXPECT_EQ(form->staff_label->text(), "lektioner med signaturer/arbetslag");
    EXPECT_TRUE(form->recall_placements_option->isChecked());
    EXPECT_TRUE(form->weeks_and_option->isChecked());
    EXPECT_FALSE(form->part_removal_button->isEnabled());
    EXPECT_FALSE(form->week_removal_button->isEnabled());
    EXPECT_TRUE(form->weeks_frame->isVisible());
    EXPECT_FALSE(form->remove_students_option->isVisible());
    QStringList days;
    for (int i = 0; i < form->start_day_combo->count(); ++i) days << form->start_day_combo->itemText(i);
    EXPECT_EQ(days, (QStringList{"MÅN", "TIS", "ONS", "TOR", "FRE"}));
    EXPECT_EQ(form->start_day_combo->currentText(), "");
    EXPECT_EQ(form->subject_combo->count(), 3);
    EXPECT_EQ(form->subject_combo->currentText(), "");

    s.weekly_mode = 0;
    s.staff_only_mode = 1;
    session.items_word = "pass";
    s.student_list_file = "elever.txt";
    // The move option and the classes text are set before reactivating, to show that activation
    // disables one and empties and hides the other under these settings.
    form->move_days_option->setChecked(true);
    form->classes_edit->setText("7A");
    form->activation();
    EXPECT_EQ(form->windowTitle(), "Återkalla/ta bort");
    EXPECT_TRUE(form->recall_placements_option->isChecked());
    EXPECT_FALSE(form->move_days_option->isEnabled());
    EXPECT_FALSE(form->day_shift_edit->isEnabled());
    EXPECT_TRUE(form->copy_days_option->isEnabled());
    EXPECT_FALSE(form->weeks_frame->isVisible());
    EXPECT_FALSE(form->classes_edit->isVisible());
    EXPECT_EQ(form->classes_edit->text(), "");
    EXPECT_TRUE(form->show_classes_button->isVisible());
    EXPECT_EQ(form->subject_label->text(), "Alla pass för verksamheten");
    EXPECT_EQ(form->rooms_label->text(), "Pass för platserna");
    EXPECT_EQ(form->all_lessons_check->text(), "Alla pass");
    EXPECT_TRUE(form->remove_students_option->isVisible());
    // The request reports weeks_shown false, matching the hidden weeks frame.
    EXPECT_FALSE(form->request().weeks_shown);
}

TEST_F(BulkDialogTest, FieldsChooseTheirOperationAndChoicesEmptyTheOthers) {
    open();
    form->day_shift_edit->setText("1");
    EXPECT_TRUE(form->move_days_option->isChecked());
    // Typing a week shift switches to moving weeks and empties the day shift.
    form->week_shift_edit->setText("2");
    EXPECT_TRUE(form->move_weeks_option->isChecked());
    EXPECT_EQ(form->day_shift_edit->text(), "");
    // Copy weeks is clicked first, so a later week shift keeps copying instead of switching to
    // moving.
    form->copy_weeks_option->click();
    form->week_shift_edit->setText("3");
    EXPECT_TRUE(form->copy_weeks_option->isChecked());
    // Editing the start day selects the new start day operation and empties the week shift.
    form->start_day_combo->setEditText("TIS");
    EXPECT_TRUE(form->new_start_day_option->isChecked());
    EXPECT_EQ(form->week_shift_edit->text(), "");
    form->start_week_edit->setText("1345");
    EXPECT_EQ(form->request().operation, BulkOperation::new_start_day);
    EXPECT_EQ(form->request().start_day, "TIS");
    // Going back to recall empties both the start week and the start day.
    form->recall_placements_option->click();
    EXPECT_EQ(form->start_week_edit->text(), "");
    EXPECT_EQ(form->start_day_combo->currentText(), "");

    // The "Alternativ" buttons belong to "Ta bort permanent"; "eller" takes the week one away.
    form->delete_permanently_option->click();
    EXPECT_TRUE(form->part_removal_button->isEnabled());
    EXPECT_TRUE(form->week_removal_button->isEnabled());
    form->weeks_or_option->click();
    EXPECT_FALSE(form->week_removal_button->isEnabled());
    form->weeks_and_option->click();
    EXPECT_TRUE(form->week_removal_button->isEnabled());
    for (QRadioButton* other : {form->copy_days_option, form->remove_students_option, form->recall_rooms_option}) {
        form->delete_permanently_option->click();
        other->click();
        EXPECT_FALSE(form->part_removal_button->isEnabled());
        EXPECT_FALSE(form->week_removal_button->isEnabled());
    }
    form->delete_permanently_option->click();
    // Queued answers are read in click order: "3" for the part button and "1" for the week button.
    // The request reports them as its options.
    dialogs.inputs = {"3", "1"};
    form->part_removal_button->click();
    form->week_removal_button->click();
    EXPECT_EQ(form->request().part_removal_option, 3);
    EXPECT_EQ(form->request().week_removal_option, 1);
}

TEST_F(BulkDialogTest, ThePickListAndTheHelpKeepTheFieldsAtTheNextActivation) {
    open();
    form->subject_combo->setEditText("MA");
    // The reaction appends " 7B" to dialog_text. The result "7A 7B" shows that the request carries
    // the current classes text.
    pick_list.reaction = [](const PickListRequest& request) { return request.dialog_text + " 7B"; };
    form->classes_edit->setText("7A");
    form->show_classes_button->click();
    EXPECT_EQ(form->classes_edit->text(), "7A 7B");
    ASSERT_EQ(pick_list.requests.size(), 1);
    EXPECT_EQ(pick_list.requests[0].caption, "Klasser");
    form->activation();
    EXPECT_EQ(form->subject_combo->currentText(), "MA");
    form->help_button->click();
    EXPECT_EQ(windows.calls.back(), "show_manual_section");
    form->activation();
    // Both the pick list and the help let the next activation keep the subject.
    EXPECT_EQ(form->subject_combo->currentText(), "MA");
    form->activation();
    // A third activation with neither in between empties the subject, yet the classes text stays.
    EXPECT_EQ(form->subject_combo->currentText(), "");
    EXPECT_EQ(form->classes_edit->text(), "7A 7B");

    // An empty list leaves its button without effect.
    t.room_count = 0;
    form->show_rooms_button->click();
    EXPECT_EQ(pick_list.requests.size(), 1);
    form->close_button->click();
    EXPECT_EQ(unloads, 1);
    EXPECT_FALSE(form->isVisible());
    form->show();
    form->close();
    form->show();
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(form.get(), &escape);
    // The close button, close() and Escape each fire on_unload once, giving 3.
    EXPECT_EQ(unloads, 3);
}

// BulkDialog on a copy of the example school, opened through the menu's command.
TEST_F(BulkDialogTest, OnTheExampleSchoolItRecallsOneClassesLessons) {
    QTemporaryDir folder;
    open_example_school(session, folder.path());
    windows.on_bulk_dialog = [this] { open(); };
    // An undo entry is pushed so the check can show that opening the dialog through the command
    // empties the undo store.
    push_undo(session, 1, undo_moved, 0);
    run_command(session, *find_command(u"bulk_changes_item"));
    ASSERT_TRUE(form);
    EXPECT_EQ(undo_entry_count(t), 0);

    int lesson = 1;
    // Finds the first lesson that is placed (day not 0) and is not a block lesson.
    while (lesson <= t.lesson_count &&
           (t.lesson_table[lesson][col_day] == 0 || t.lesson_table[lesson][col_subject] == block_subject))
        ++lesson;
    ASSERT_LE(lesson, t.lesson_count);
    // The class code is the first 4 characters of the lesson's classes. The designation typed into
    // the form is the first word of its listed classes.
    const QString class_code = t.lesson_classes[lesson].left(4);
    const QString designation = list_lesson_classes(t, lesson).section(u' ', 0, 0);
    // Lessons that are placed and lack the class code are the ones expected to stay placed.
    int placed_elsewhere = 0;
    for (int row = 1; row <= t.lesson_count; ++row)
        if (!t.lesson_classes[row].contains(class_code) && t.lesson_table[row][col_day] > 0) ++placed_elsewhere;

    dialogs.clear();
    form->classes_edit->setText(designation);
    form->ok_button->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Återkalla utläggningar");
    int still_placed = 0;
    for (int row = 1; row <= t.lesson_count; ++row) {
        if (t.lesson_table[row][col_day] == 0) continue;
        ++still_placed;
        EXPECT_FALSE(t.lesson_classes[row].contains(class_code)) << row;
    }
    // Afterwards every placed lesson lacks the class code and their number equals the earlier
    // count, so only that class's lessons were recalled.
    EXPECT_EQ(still_placed, placed_elsewhere);
    EXPECT_TRUE(session.modified);
}

}  // namespace
