/*
 * Runs the real LessonDialog offscreen on a copy of the example school opened into a temporary
 * folder, and enters it through the same opener the overview list uses. The fixture routes the
 * windows seam's lesson-dialog request to the dialog's show_modally. Each test therefore queues
 * its user actions on a zero-delay timer before opening. The timer runs the actions inside the
 * dialog's event loop and then clicks Close. Afterwards the tests check the timetable, the
 * session's modified flag, and the exclamation or critical messages recorded by the scripted
 * dialogs.
 */
#include "editing/lesson_dialog.h"

#include "editing/allocation_comparison.h"
#include "editing/lesson_dialog_openers.h"
#include "model/entity_lists.h"
#include "model/lessons.h"
#include "model/text_rules.h"
#include "support/example_school.h"
#include "support/test_session.h"

#include <QApplication>
#include <QFontMetrics>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

namespace {

// LessonDialog offscreen on a copy of the example school.
struct ExampleLessonDialogTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    // Declared before form, so the dialog is destroyed before the folder and its copy of the
    // school are removed.
    QTemporaryDir folder;
    std::unique_ptr<LessonDialog> form;

    ExampleLessonDialogTest() {
        open_example_school(session, folder.path());
        form = std::make_unique<LessonDialog>(session);
        // Any marked fields are passed through to show_modally, so open_lesson_dialog below ends
        // up in the dialog itself.
        windows.on_lesson_dialog = [this](const MarkedLessonFields* marked) { form->show_modally(marked); };
    }
    void open(int lesson, const std::function<void()>& user) {
        // The timer is queued before the opener runs, so it fires once the dialog is showing. Its
        // context is the dialog, so the callback is dropped if the dialog is gone first. Clicking
        // Close at the end lets the opener return.
        QTimer::singleShot(0, form.get(), [this, user] {
            QApplication::processEvents();
            user();
            form->close_button->click();
        });
        open_lesson_dialog(session, LessonDialogOpener::overview_list, lesson);
    }
    // setText alone emits only textChanged, so the explicit textEdited emission is needed to reach
    // handlers that react to typing.
    void retype(int field, const QString& text) {
        form->field_edits[field]->setText(text);
        emit form->field_edits[field]->textEdited(text);
    }
    // Only exclamation and critical icons count, so question or information boxes shown during a
    // test do not fail it.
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
    // Skips rows with day 0 (unplaced) and block rows, leaving the first lesson that has a real
    // position.
    while (lesson <= t.lesson_count &&
           (t.lesson_table[lesson][col_day] == 0 || t.lesson_table[lesson][col_subject] == block_subject))
        ++lesson;
    ASSERT_LE(lesson, t.lesson_count);
    // A copy of the row, so the note edit can be checked to leave every column of the row as it
    // was.
    const LessonRow before = t.lesson_table[lesson];
    const QString classes = list_lesson_classes(t, lesson);
    const int count = t.lesson_count;

    open(lesson, [&] {
        EXPECT_EQ(form->field_edits[field_classes]->text(), classes);
        retype(field_note, "Prov v. 12");
        form->ok_button->click();
        // The new-lesson position of the same subject, with two lengths.
        form->new_lesson_button->click();
        retype(field_classes, classes);
        // Two lengths on the new-lesson position create one lesson per length. Row count + 1 gets
        // 40 and row count + 2 gets 60, both unplaced with day 0.
        retype(field_lengths, "40 60");
        form->ok_button->click();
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

// The allocation holds minutes per week; in weekly scheduling the lessons'
// minutes over the period are compared as their mean per week, so a class
// whose lessons match its posts shows no difference.
TEST_F(ExampleLessonDialogTest, TheComparisonCountsMinutesPerWeekAsTheAllocationDoes) {
    ASSERT_EQ(session.settings.weekly_mode, 1);
    t.current_subject = static_cast<int16_t>(find_subject(t, "SV"));
    // Row 0 is skipped. The loop stops at the first row whose subject is SV and class key is 7A.
    int post = 0;
    for (int r = 1; r < t.subject_posts.row_count() && post == 0; ++r)
        if (t.subject_posts.cell(r, subject_post_subject) == "SV" &&
            t.subject_posts.cell(r, subject_post_class_key) == "7A")
            post = r;
    ASSERT_GT(post, 0);
    const QString panel = allocation_panel_text(session, post);
    // The panel lines are separated by CRLF. Neither the Överutlagt nor the Fattas line appears
    // when the lessons match the post.
    EXPECT_TRUE(panel.startsWith("7A\r\nElevtid:  210\r\n")) << panel.toStdString();
    EXPECT_FALSE(panel.contains("Överutlagt")) << panel.toStdString();
    EXPECT_FALSE(panel.contains("Fattas")) << panel.toStdString();
    // mid(1) drops each second cell's first character before parsing. Every class's difference
    // must stay under 300 in size.
    for (const QStringList& row : allocation_difference_rows(session, true, false))
        EXPECT_LT(std::abs(numeric_value(row[1].mid(1))), 300) << row.join(' ').toStdString();

    // The grid gives each column the room of its widest entry.
    open(1, [&] {
        // Measures with the grid's own font, so widths compare with how its text is drawn.
        const QFontMetrics metrics(form->difference_grid->font());
        for (int r = 0; r < form->difference_grid->rowCount(); ++r)
            for (int c = 0; c < form->difference_grid->columnCount(); ++c)
                if (const QTableWidgetItem* item = form->difference_grid->item(r, c)) {
                    // Empty cells return no item and are skipped.
                    EXPECT_GE(form->difference_grid->columnWidth(c), metrics.horizontalAdvance(item->text()))
                        << r << " " << c;
                }
    });
}

}  // namespace
