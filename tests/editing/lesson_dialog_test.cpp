#include "editing/lesson_dialog.h"

#include "editing/lesson_dialog_openers.h"
#include "editing/pick_list_dialog.h"
#include "lesson_fixture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// LessonDialog offscreen on the lesson fixture, shown through the windows seam as
// the program shows it. Every activation refills the allocation difference
// grid, so a marker row left in it tells whether one ran since it was set.
struct LessonDialogWindowTest : LessonFixture, ::testing::Test {
    std::unique_ptr<LessonDialog> form = std::make_unique<LessonDialog>(session);
    const QList<QStringList> marker{{QStringLiteral("merke")}};

    LessonDialogWindowTest() {
        windows.on_lesson_dialog = [this](const MarkedLessonFields* marked) { form->show_modally(marked); };
        form->state.fields.difference_rows = marker;
    }
    // Whether an activation ran since the last call (or since the start).
    bool activated() {
        const bool ran = form->state.fields.difference_rows != marker;
        form->state.fields.difference_rows = marker;
        return ran;
    }
    // Opens the dialog and runs the user's part while it is up.
    void open(const std::function<void()>& opening, const std::function<void()>& user) {
        QTimer::singleShot(0, form.get(), [this, user] {
            QApplication::processEvents();
            user();
            form->close_button->click();
        });
        opening();
    }
    void screenshot(QWidget& window, const QString& name) {
        // With PLANORA_SCREENSHOTS naming a folder, the window's picture is kept there.
        const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
        if (!folder.isEmpty()) {
            EXPECT_TRUE(window.grab().save(QDir(folder).filePath(name)));
        }
    }
    void type(QWidget* widget, const QString& text) {
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(widget, &press);
        }
    }
    void activate(QWidget& window) {
        window.activateWindow();
        QApplication::processEvents();
    }
};

TEST_F(LessonDialogWindowTest, ShowingALessonRunsTheActivationOnTheWindow) {
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             screenshot(*form, "lesson_dialog.png");
             EXPECT_TRUE(activated());
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 1");
             EXPECT_EQ(form->subject_combo->currentText(), "MA");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "7A 7B");
             EXPECT_EQ(form->field_edits[field_day_time]->text(), "MÅN  8.00");
             EXPECT_EQ(form->field_edits[field_staff_percent]->text(), " 50");
             EXPECT_EQ(form->split_type_combo->currentText(), "2 AV 2");
             EXPECT_TRUE(form->divided_classes_check->isChecked() && form->divided_staff_check->isChecked() &&
                         form->divided_rooms_check->isChecked());
             EXPECT_FALSE(form->field_edits[field_weeks]->isVisible());
             EXPECT_FALSE(form->students_button->isVisible());
             // Without subject posts the dialog is narrow: the panel is out of view.
             EXPECT_EQ(form->width(), 396);
             EXPECT_GT(form->comparison_text_label->x(), form->width());
         });
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(session.lesson_to_edit, 0);

    // Hidden, it keeps its state; the next showing runs the activation again.
    QStringList subject_post(t.subject_posts.columns());
    subject_post[subject_post_subject] = QStringLiteral("MA");
    t.subject_posts.add_row(subject_post);
    open([this] { open_lesson_dialog_on_marking(session, {"7B", "CD", "", "60", "ONS 10.00", ""}); },
         [this] {
             screenshot(*form, "lesson_dialog_wide.png");
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 4");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "7B");
             EXPECT_EQ(form->field_edits[field_day_time]->text(), "ONS 10.00");
             EXPECT_EQ(form->width(), 766);
             EXPECT_LT(form->comparison_text_label->geometry().right(), form->width());
         });
    // Losing the focus ended the marking.
    EXPECT_EQ(session.view.day_column_mouse_mode, 0);
}

}  // namespace

namespace {

TEST_F(LessonDialogWindowTest, TypingInTheSubjectBoxChoosesOnEveryKeystroke) {
    dialogs.answers = {Answer::No};
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             QLineEdit* box = form->subject_combo->lineEdit();
             box->selectAll();
             type(box, "s");
             EXPECT_EQ(t.current_subject, 0);
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 1");
             EXPECT_TRUE(dialogs.shown.isEmpty());
             type(box, "v");
             EXPECT_EQ(dialogs.shown.size(), 1);
             EXPECT_EQ(form->subject_combo->currentText(), "SV");
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 4");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "");
         });
    EXPECT_EQ(t.lesson_table[1][col_subject], 1);
    EXPECT_EQ(t.current_subject, 2);
}

TEST_F(LessonDialogWindowTest, TheButtonsRunTheirSteps) {
    dialogs.answers = {Answer::Yes};
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             // ">|" with the staff and length rows kept.
             form->keep_checks[field_staff]->click();
             form->keep_checks[field_lengths]->click();
             form->new_lesson_button->click();
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 4");
             EXPECT_EQ(form->field_edits[field_staff]->text(), "AB");
             EXPECT_EQ(form->field_edits[field_lengths]->text(), "60");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "");
             // Typing a second length shows the sum.
             form->field_edits[field_lengths]->end(false);
             type(form->field_edits[field_lengths], " 40");
             EXPECT_EQ(form->length_sum_label->text(), "=  100");
             // "Alla" ticks every keep box; unticking one unticks "Alla"; "Töm" unticks them all.
             form->keep_all_check->click();
             EXPECT_TRUE(form->keep_checks[field_note]->isChecked());
             form->keep_checks[field_note]->click();
             EXPECT_FALSE(form->keep_all_check->isChecked());
             form->clear_keep_button->click();
             EXPECT_FALSE(form->keep_checks[field_staff]->isChecked());
             // Ticking a category sets the percentages for the split type.
             form->split_type_combo->setEditText("1 AV 2");
             form->divided_staff_check->click();
             EXPECT_EQ(form->field_edits[field_staff_percent]->text(), " 50");
             // "|<", ">" and "Ta bort" on lesson 3.
             form->first_lesson_button->click();
             form->next_lesson_button->click();
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
             form->delete_button->click();
             EXPECT_EQ(form->field_edits[field_classes]->text(), "");
             form->confirm_changes_check->click();
         });
    EXPECT_EQ(t.lesson_table[3][col_subject], 0);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(session.settings.confirm_changes, 0);
}

TEST_F(LessonDialogWindowTest, OkShowsWhatItStoredAndARefusalKeepsTheFields) {
    const auto retype = [this](int field, const QString& text) {
        form->field_edits[field]->selectAll();
        type(form->field_edits[field], text);
    };
    open([this] { open_lesson_dialog(session, LessonDialogOpener::lessons_menu); },
         [&] {
             retype(field_classes, "7c");
             retype(field_staff, "cd");
             retype(field_lengths, "40 60");
             form->ok_button->click();
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 6");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "");
             // A refusal leaves what the user typed, the classes as read.
             retype(field_classes, "7c");
             retype(field_lengths, "3");
             form->ok_button->click();
             EXPECT_EQ(form->field_edits[field_lengths]->text(), "3");
             EXPECT_EQ(form->field_edits[field_classes]->text(), "7C");
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 6");
         });
    EXPECT_EQ(t.lesson_count, 5);
    EXPECT_EQ(t.lesson_table[5][col_length], 60);
    EXPECT_EQ(dialogs.count("Felaktig längd."), 1);
}

TEST_F(LessonDialogWindowTest, AClosingMessageBoxIsNoNewActivation) {
    form->show();
    activate(*form);
    ASSERT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_TRUE(activated());

    // A return from another program changes nothing either.
    QApplication::setActiveWindow(nullptr);
    QApplication::setActiveWindow(form.get());
    ASSERT_EQ(QApplication::activeWindow(), form.get());
    EXPECT_FALSE(activated());

    session.view.day_column_mouse_mode = 1;
    QMessageBox box;
    box.show();
    activate(box);
    EXPECT_EQ(session.view.day_column_mouse_mode, 0);  // the dialog lost the focus
    box.close();
    activate(*form);
    EXPECT_FALSE(activated());

    // Another window of the program opened over it is: the return runs the activation.
    QDialog other;
    other.setModal(true);
    other.show();
    activate(other);
    other.close();
    activate(*form);
    EXPECT_TRUE(activated());

    // Unloading ends a drag in the week overview chart.
    session.overview_drag_active = true;
    form.reset();
    EXPECT_FALSE(session.overview_drag_active);
}

// Opened by a double click on the grid, the dialog is modal over the main
// window; the window system may activate the main window for a moment. That
// is no return from another window: the lesson stays shown, and choosing
// another subject from the list asks before changing it.
TEST_F(LessonDialogWindowTest, TheSubjectChangeIsAskedAfterADoubleClick) {
    QWidget main_window;
    main_window.show();
    dialogs.answers = {Answer::No};
    open([this] { open_lesson_dialog(session, LessonDialogOpener::lesson_label, 3); },
         [&] {
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
             activated();
             activate(main_window);
             activate(*form);
             EXPECT_FALSE(activated());
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
             const int sv = form->subject_combo->findText("SV");
             ASSERT_GE(sv, 0);
             emit form->subject_combo->activated(sv);
             ASSERT_EQ(dialogs.shown.size(), 1);
             EXPECT_EQ(dialogs.shown[0].title, "Ämnesbyte");
         });
    EXPECT_EQ(t.lesson_table[3][col_subject], 1);
}

TEST_F(LessonDialogWindowTest, VisaOnAFieldHoldingADashClosedByStang) {
    PickListDialog pick_window(session);
    windows.pick_list_window = &pick_window;
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 3); },
         [&] {
             ASSERT_EQ(form->field_edits[field_rooms]->text(), "-");
             QTimer::singleShot(0, &pick_window, [&] {
                 QApplication::processEvents();
                 EXPECT_EQ(pick_window.windowTitle(), "Salar");
                 EXPECT_EQ(pick_window.pos(),
                           form->frameGeometry().topLeft() + QPoint(qRound(0.8 * form->frameGeometry().width()), 0));
                 pick_window.close_button->click();
             });
             activated();
             form->show_rooms_button->click();
             QApplication::processEvents();
             EXPECT_EQ(form->field_edits[field_rooms]->text(), "");
             // The return from the pick list is an activation that leaves the fields as they are.
             activate(*form);
             EXPECT_FALSE(form->state.returning_from_subdialog);
             EXPECT_FALSE(activated());
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
         });
}

}  // namespace
