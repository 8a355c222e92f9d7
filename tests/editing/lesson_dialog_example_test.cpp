#include "editing/lesson_dialog.h"

#include "editing/lesson_dialog_openers.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Form3 offscreen on a copy of the example school.
struct ExampleLessonDialogTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    QTemporaryDir folder;
    std::unique_ptr<Form3> form;

    ExampleLessonDialogTest() {
        const QDir examples(QStringLiteral(PLANORA_TESTS "/../examples"));
        for (const QString& name : examples.entryList({"exempelskolan.*"}, QDir::Files))
            QFile::copy(examples.filePath(name), folder.filePath(name));
        session.command_line_file = folder.filePath("exempelskolan.sca");
        open_timetable(session);
        form = std::make_unique<Form3>(session);
        windows.on_lesson_dialog = [this](const MarkedLessonFields* marked) { form->show_modally(marked); };
    }
    void open(int lesson, const std::function<void()>& user) {
        QTimer::singleShot(0, form.get(), [this, user] {
            QApplication::processEvents();
            user();
            form->Command1->click();
        });
        open_lesson_dialog(session, LessonDialogOpener::overview_list, lesson);
    }
    void retype(int field, const QString& text) {
        form->Text1[field]->setText(text);
        emit form->Text1[field]->textEdited(text);
    }
    QList<MessageIcon> warnings() const {
        QList<MessageIcon> icons;
        for (const ScriptedDialogs::Shown& shown : dialogs.messages())
            if (shown.icon == MessageIcon::Exclamation || shown.icon == MessageIcon::Critical) icons << shown.icon;
        return icons;
    }
};

TEST_F(ExampleLessonDialogTest, EditsALessonAndCreatesNewOnes) {
    ASSERT_TRUE(dialogs.shown.isEmpty());
    // The first placed lesson that is not a block.
    int lesson = 1;
    while (lesson <= t.lesson_count &&
           (t.lesson_table[lesson][col_day] == 0 || t.lesson_table[lesson][col_subject] == block_subject))
        ++lesson;
    ASSERT_LE(lesson, t.lesson_count);
    const LessonRow before = t.lesson_table[lesson];
    const QString classes = list_lesson_classes(t, lesson);
    const int count = t.lesson_count;

    open(lesson, [&] {
        EXPECT_EQ(form->Text1[field_classes]->text(), classes);
        retype(field_note, "Prov v. 12");
        form->Command6->click();
        // The new-lesson position of the same subject, with two lengths.
        form->Command8->click();
        retype(field_classes, classes);
        retype(field_lengths, "40 60");
        form->Command6->click();
    });
    EXPECT_TRUE(warnings().isEmpty());
    EXPECT_EQ(t.lesson_notes[lesson], "Prov v. 12");
    EXPECT_EQ(t.lesson_table[lesson], before);
    ASSERT_EQ(t.lesson_count, count + 2);
    for (int i : {count + 1, count + 2}) {
        EXPECT_EQ(t.lesson_table[i][col_subject], before[col_subject]);
        EXPECT_EQ(t.lesson_table[i][col_day], 0);
        EXPECT_EQ(list_lesson_classes(t, i), classes);
    }
    EXPECT_EQ(t.lesson_table[count + 1][col_length], 40);
    EXPECT_EQ(t.lesson_table[count + 2][col_length], 60);
    EXPECT_TRUE(session.modified);
}

}  // namespace
