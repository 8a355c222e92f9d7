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

// Form3 offscreen on the lesson fixture, shown through the windows seam as
// the program shows it. Every activation refills the allocation difference
// grid, so a marker row left in it tells whether one ran since it was set.
struct Form3Test : LessonFixture, ::testing::Test {
    std::unique_ptr<Form3> form = std::make_unique<Form3>(session);
    const QList<QStringList> marker{{QStringLiteral("merke")}};

    Form3Test() {
        windows.on_lesson_dialog = [this](const MarkedLessonFields* marked) { form->show_modally(marked); };
        form->state.fields.Grid = marker;
    }
    // Whether an activation ran since the last call (or since the start).
    bool activated() {
        const bool ran = form->state.fields.Grid != marker;
        form->state.fields.Grid = marker;
        return ran;
    }
    // Opens the dialog and runs the user's part while it is up.
    void open(const std::function<void()>& opening, const std::function<void()>& user) {
        QTimer::singleShot(0, form.get(), [this, user] {
            QApplication::processEvents();
            user();
            form->Command1->click();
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

TEST_F(Form3Test, ShowingALessonRunsTheActivationOnTheWindow) {
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             screenshot(*form, "lesson_dialog.png");
             EXPECT_TRUE(activated());
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 1");
             EXPECT_EQ(form->Combo1->currentText(), "MA");
             EXPECT_EQ(form->Text1[field_classes]->text(), "7A 7B");
             EXPECT_EQ(form->Text1[field_day_time]->text(), "MÅN  8.00");
             EXPECT_EQ(form->Text1[field_staff_percent]->text(), " 50");
             EXPECT_EQ(form->Combo2->currentText(), "2 AV 2");
             EXPECT_TRUE(form->Check2->isChecked() && form->Check3->isChecked() && form->Check4->isChecked());
             EXPECT_FALSE(form->Text1[field_weeks]->isVisible());
             EXPECT_FALSE(form->Command20->isVisible());
             // Without subject posts the dialog is narrow: the panel is out of view.
             EXPECT_EQ(form->width(), 396);
             EXPECT_GT(form->Label4->x(), form->width());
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
             EXPECT_EQ(form->Text1[field_classes]->text(), "7B");
             EXPECT_EQ(form->Text1[field_day_time]->text(), "ONS 10.00");
             EXPECT_EQ(form->width(), 766);
             EXPECT_LT(form->Label4->geometry().right(), form->width());
         });
    // Losing the focus ended the marking.
    EXPECT_EQ(session.view.day_column_mouse_mode, 0);
}

}  // namespace

namespace {

TEST_F(Form3Test, TypingInTheSubjectBoxChoosesOnEveryKeystroke) {
    dialogs.answers = {Answer::No};
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             QLineEdit* box = form->Combo1->lineEdit();
             box->selectAll();
             type(box, "s");
             EXPECT_EQ(t.current_subject, 0);
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 1");
             EXPECT_TRUE(dialogs.shown.isEmpty());
             type(box, "v");
             EXPECT_EQ(dialogs.shown.size(), 1);
             EXPECT_EQ(form->Combo1->currentText(), "SV");
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 4");
             EXPECT_EQ(form->Text1[field_classes]->text(), "");
         });
    EXPECT_EQ(t.lesson_table[1][col_subject], 1);
    EXPECT_EQ(t.current_subject, 2);
}

TEST_F(Form3Test, TheButtonsRunTheirSteps) {
    dialogs.answers = {Answer::Yes};
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 1); },
         [this] {
             // ">|" with the staff and length rows kept.
             form->Check1[field_staff]->click();
             form->Check1[field_lengths]->click();
             form->Command8->click();
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 4");
             EXPECT_EQ(form->Text1[field_staff]->text(), "AB");
             EXPECT_EQ(form->Text1[field_lengths]->text(), "60");
             EXPECT_EQ(form->Text1[field_classes]->text(), "");
             // Typing a second length shows the sum.
             form->Text1[field_lengths]->end(false);
             type(form->Text1[field_lengths], " 40");
             EXPECT_EQ(form->Label7->text(), "=  100");
             // "Alla" ticks every keep box; unticking one unticks "Alla"; "Töm" unticks them all.
             form->Check5->click();
             EXPECT_TRUE(form->Check1[field_note]->isChecked());
             form->Check1[field_note]->click();
             EXPECT_FALSE(form->Check5->isChecked());
             form->Command19->click();
             EXPECT_FALSE(form->Check1[field_staff]->isChecked());
             // Ticking a category sets the percentages for the split type.
             form->Combo2->setEditText("1 AV 2");
             form->Check3->click();
             EXPECT_EQ(form->Text1[field_staff_percent]->text(), " 50");
             // "|<", ">" and "Ta bort" on lesson 3.
             form->Command7->click();
             form->Command3->click();
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
             form->Command5->click();
             EXPECT_EQ(form->Text1[field_classes]->text(), "");
             form->Check7->click();
         });
    EXPECT_EQ(t.lesson_table[3][col_subject], 0);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(session.settings.confirm_changes, 0);
}

TEST_F(Form3Test, OkShowsWhatItStoredAndARefusalKeepsTheFields) {
    const auto retype = [this](int field, const QString& text) {
        form->Text1[field]->selectAll();
        type(form->Text1[field], text);
    };
    open([this] { open_lesson_dialog(session, LessonDialogOpener::lessons_menu); },
         [&] {
             retype(field_classes, "7c");
             retype(field_staff, "cd");
             retype(field_lengths, "40 60");
             form->Command6->click();
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 6");
             EXPECT_EQ(form->Text1[field_classes]->text(), "");
             // A refusal leaves what the user typed, the classes as read.
             retype(field_classes, "7c");
             retype(field_lengths, "3");
             form->Command6->click();
             EXPECT_EQ(form->Text1[field_lengths]->text(), "3");
             EXPECT_EQ(form->Text1[field_classes]->text(), "7C");
             EXPECT_EQ(form->windowTitle(), "Skapa lektion nr 6");
         });
    EXPECT_EQ(t.lesson_count, 5);
    EXPECT_EQ(t.lesson_table[5][col_length], 60);
    EXPECT_EQ(dialogs.count("Felaktig längd."), 1);
}

TEST_F(Form3Test, AClosingMessageBoxIsNoNewActivation) {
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
TEST_F(Form3Test, TheSubjectChangeIsAskedAfterADoubleClick) {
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
             const int sv = form->Combo1->findText("SV");
             ASSERT_GE(sv, 0);
             emit form->Combo1->activated(sv);
             ASSERT_EQ(dialogs.shown.size(), 1);
             EXPECT_EQ(dialogs.shown[0].title, "Ämnesbyte");
         });
    EXPECT_EQ(t.lesson_table[3][col_subject], 1);
}

TEST_F(Form3Test, VisaOnAFieldHoldingADashClosedByStang) {
    Form18 pick_window(session);
    windows.pick_list_window = &pick_window;
    open([this] { open_lesson_dialog(session, LessonDialogOpener::overview_list, 3); },
         [&] {
             ASSERT_EQ(form->Text1[field_rooms]->text(), "-");
             QTimer::singleShot(0, &pick_window, [&] {
                 QApplication::processEvents();
                 EXPECT_EQ(pick_window.windowTitle(), "Salar");
                 EXPECT_EQ(pick_window.pos(),
                           form->frameGeometry().topLeft() + QPoint(qRound(0.8 * form->frameGeometry().width()), 0));
                 pick_window.Command2->click();
             });
             activated();
             form->Command17->click();
             QApplication::processEvents();
             EXPECT_EQ(form->Text1[field_rooms]->text(), "");
             // The return from the pick list is an activation that leaves the fields as they are.
             activate(*form);
             EXPECT_FALSE(form->state.returning_from_subdialog);
             EXPECT_FALSE(activated());
             EXPECT_EQ(form->windowTitle(), "Redigera lektion nr 3");
         });
}

}  // namespace
