#include "editing/lesson_dialog.h"
#include "editing/pick_list_dialog.h"
#include "editing/quick_lesson_dialog.h"
#include "editing/student_choice_dialog.h"
#include "editing/students_dialog.h"
#include "lesson_fixture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

struct EnterKeyTest : LessonFixture, ::testing::Test {};

// Enter in a field of the editing dialogs presses none of their buttons:
// each button does a thing of its own (another subject, all entries chosen,
// a field emptied), none of them what a user who ends a field with Enter
// means, and the lesson or choice being made would be lost or changed.
TEST_F(EnterKeyTest, EnterInAFieldPressesNoButton) {
    const struct {
        const char* dialog;
        std::function<std::unique_ptr<QDialog>(Session&)> make;
        const char* field;
    } cases[] = {
        {"lesson", [](Session& s) { return std::make_unique<LessonDialog>(s); }, "field_edits_6"},
        {"pick list", [](Session& s) { return std::make_unique<PickListDialog>(s); }, "entry_list"},
        {"quick lesson", [](Session& s) { return std::make_unique<QuickLessonDialog>(s); }, "field_edits_3"},
        {"students", [](Session& s) { return std::make_unique<StudentsDialog>(s); }, "all_students_list"},
        {"student choice", [](Session& s) { return std::make_unique<StudentChoiceDialog>(s); }, "student_list"},
    };
    t.current_class = 1;  // the quick lesson dialog hides itself without a class
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dialog);
        const std::unique_ptr<QDialog> dialog = c.make(session);
        dialog->setAttribute(Qt::WA_DeleteOnClose, false);
        dialog->show();
        QApplication::processEvents();
        QWidget* field = dialog->findChild<QWidget*>(QLatin1String(c.field));
        ASSERT_NE(field, nullptr);
        if (auto* list = qobject_cast<QListWidget*>(field)) {
            list->addItems({"ett", "två"});
            list->item(1)->setSelected(true);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(field)) edit->setText("9.00");
        QStringList pressed;
        for (QPushButton* button : dialog->findChildren<QPushButton*>())
            QObject::connect(button, &QPushButton::clicked, [&pressed, button] { pressed << button->objectName(); });

        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(field, &enter);

        EXPECT_EQ(pressed, QStringList());
        EXPECT_TRUE(dialog->isVisible());
        if (auto* list = qobject_cast<QListWidget*>(field)) {
            EXPECT_EQ(list->selectedItems().size(), 1);
        }
        if (auto* edit = qobject_cast<QLineEdit*>(field)) {
            EXPECT_EQ(edit->text(), "9.00");
        }
    }
}

// The lesson being typed survives Enter: the dialog stays on its subject
// and its new lesson with every field as typed.
TEST_F(EnterKeyTest, TheLessonDialogKeepsTheLessonBeingTypedOnEnter) {
    LessonDialog form(session);
    t.current_subject = 2;
    form.show();
    form.refresh_lesson_dialog();
    ASSERT_EQ(form.subject_combo->currentText(), "SV");
    const QString caption = form.windowTitle();
    QLineEdit* note = form.field_edits[field_note];
    note->setText("Prov");
    emit note->textEdited("Prov");

    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QApplication::sendEvent(note, &enter);

    EXPECT_EQ(form.subject_combo->currentText(), "SV");
    EXPECT_EQ(form.windowTitle(), caption);
    EXPECT_EQ(form.state.fields.texts[field_note], "Prov");
    EXPECT_EQ(note->text(), "Prov");
}

}  // namespace
