/*
 * Drives a real MainWindow showing the example school with synthetic Qt mouse events, checking
 * description_box. Hovering a lesson label describes that lesson; the window background empties
 * the box or shows statistics; the description follows a move of its lesson and the undo of that
 * move. A malformed group list is reported once per redraw, and releasing a button over the box
 * opens the popup menu for the selection.
 */
#include "grid_editing/undo_list.h"
#include "mainwindow/info_popup_menu.h"
#include "mainwindow/main_window.h"
#include "model/text_rules.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTextCursor>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The example school opened and shown in a window on a screen of 1024 x 768 pixels.
class DescriptionWindowTest : public ::testing::Test {
protected:
    DescriptionWindowTest() {
        // 15360 x 11520 twips is 1024 x 768 pixels at 15 twips per pixel.
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        window->resize(1024, 768);
        ts.session.command_line_file = QStringLiteral(PLANORA_TESTS "/../examples/exempelskolan.sca");
        // Opens the file named by command_line_file.
        open_timetable(ts.session);
        window->first_activation_done = 1;
        window->show();
        window->display();
    }

    TaggedLabel* first_lesson_label() const {
        // A label's Tag holds its lesson number; only visible labels with a positive number count.
        for (TaggedLabel* label : window->lesson_labels)
            if (label->isVisible() && numeric_value(label->Tag) > 0) return label;
        return nullptr;
    }

    // A point of the window's background, off every control.
    QPoint background_point() const {
        // Scans in steps of 4 pixels; returns (0, 0) if every point is covered.
        for (int y = 0; y < window->client->height(); y += 4)
            for (int x = 0; x < window->client->width(); x += 4)
                if (!window->client->childAt(x, y)) return {x, y};
        return {};
    }

    static void send(QWidget* to, QEvent::Type type, Qt::MouseButton button = Qt::NoButton,
                     QPoint local = QPoint(3, 3)) {
        // Gives both local and global positions, with no buttons held.
        QMouseEvent event(type, QPointF(local), QPointF(to->mapToGlobal(local)), button, Qt::NoButton, {});
        QApplication::sendEvent(to, &event);
    }

    // Selects the first occurrence of the text in description_box.
    void select_in_box(const QString& text) {
        // Searches from the start of the document, so the first match is selected.
        QTextCursor cursor = window->description_box->document()->find(text);
        ASSERT_FALSE(cursor.isNull()) << text.toStdString();
        window->description_box->setTextCursor(cursor);
    }

    TestSession ts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(DescriptionWindowTest, HoveringALessonLabelShowsItsDescriptionAndTheBackgroundTheStatistics) {
    ASSERT_TRUE(ts.dialogs.shown.isEmpty());
    TaggedLabel* label = first_lesson_label();
    ASSERT_NE(label, nullptr);
    const int lesson = static_cast<int>(numeric_value(label->Tag));
    const Timetable& t = ts.session.timetable;
    send(label, QEvent::MouseMove);
    const QStringList lines = window->description_box->toPlainText().split('\n');
    // The first line is the subject's full name and the lesson number.
    EXPECT_EQ(lines.value(0),
              t.subject_full_names[t.lesson_table[lesson][col_subject]] + " " + QString::number(lesson));
    EXPECT_TRUE(lines.contains(QString(38, '-')));
    EXPECT_EQ(ts.session.view.described_lesson, lesson);
    // Moving into the box to select a name keeps the description.
    const QString description = window->description_box->toPlainText();
    send(window->description_box->viewport(), QEvent::MouseMove);
    // Moving over the box and over the added-students label leaves the text as it is.
    send(window->client, QEvent::MouseMove, Qt::NoButton, window->added_students_label->geometry().center());
    EXPECT_EQ(window->description_box->toPlainText(), description);

    // The example school schedules weekly: the background empties the box.
    send(window->client, QEvent::MouseMove, Qt::NoButton, background_point());
    EXPECT_EQ(window->description_box->toPlainText(), "");
    // Without weekly mode, the background shows the statistics, and described_lesson becomes -1.
    ts.session.settings.weekly_mode = 0;
    send(window->client, QEvent::MouseMove, Qt::NoButton, background_point());
    EXPECT_TRUE(window->description_box->toPlainText().contains(" lektioner skapade"));
    EXPECT_EQ(ts.session.view.described_lesson, -1);
    EXPECT_TRUE(window->description_box->isReadOnly());
}

TEST_F(DescriptionWindowTest, TheDescriptionFollowsAChangeOfItsLessonAndItsUndo) {
    TaggedLabel* label = first_lesson_label();
    ASSERT_NE(label, nullptr);
    const int lesson = static_cast<int>(numeric_value(label->Tag));
    Timetable& t = ts.session.timetable;
    send(label, QEvent::MouseMove);
    const QString before = window->description_box->toPlainText();

    // The lesson moves an hour later, as a drop moves it, and the grid is redrawn.
    t.undo_before_day = t.lesson_table[lesson][col_day];
    t.undo_before_start = t.lesson_table[lesson][col_start];
    t.undo_before_length = t.lesson_table[lesson][col_length];
    // 12 time codes make an hour.
    t.lesson_table[lesson][col_start] = static_cast<int16_t>(t.lesson_table[lesson][col_start] + 12);
    push_undo(ts.session, lesson, undo_moved, 0);
    window->display();
    // The redraw alone updates the description to the new time.
    const QString moved = window->description_box->toPlainText();
    EXPECT_NE(moved, before);
    send(label, QEvent::MouseMove);
    EXPECT_EQ(window->description_box->toPlainText(), moved);

    // Undoing restores the earlier text without any hover or display call in this test.
    restore_undo_entries(ts.session, 1);
    EXPECT_EQ(window->description_box->toPlainText(), before);
}

// A redraw that shows the group lists in the grid and describes a lesson of
// a class whose group list is malformed names that list once, not once for
// the grid and once more for the description.
TEST_F(DescriptionWindowTest, ARedrawReportsAMalformedGroupListOfTheDescribedLessonOnce) {
    TaggedLabel* label = first_lesson_label();
    ASSERT_NE(label, nullptr);
    Timetable& t = ts.session.timetable;
    const int lesson = static_cast<int>(numeric_value(label->Tag));
    // The first three characters of the lesson's class list are the class number.
    const QString& designation = t.class_designations[static_cast<int>(numeric_value(t.lesson_classes[lesson].left(3)))];
    t.student_count = 1;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("A001"), designation};
    // The key "A00" makes the list malformed.
    t.class_group_lists[1] = designation + QStringLiteral("//A00");
    ts.session.view.group_lists_ticked = true;
    const QString message = QStringLiteral("Fel i grupplista för ") + designation;

    send(label, QEvent::MouseMove);
    // One report from hovering, and after clear exactly one more from the redraw.
    EXPECT_EQ(ts.dialogs.count(message), 1);
    ts.dialogs.clear();
    window->display();
    EXPECT_EQ(ts.dialogs.count(message), 1);
    EXPECT_EQ(ts.session.view.described_lesson, lesson);
}

TEST_F(DescriptionWindowTest, ReleasingAButtonOverTheBoxOpensThePopupMenuForTheSelection) {
    send(first_lesson_label(), QEvent::MouseMove);
    InfoPopupMenu* menu = window->description_menu;
    // With nothing selected, the week timetable item is off but help is on.
    send(window->description_box->viewport(), QEvent::MouseButtonRelease, Qt::RightButton);
    EXPECT_TRUE(menu->isVisible());
    EXPECT_FALSE(menu->show_week_timetable_item->isEnabled());
    EXPECT_TRUE(menu->help_item->isEnabled());
    menu->hide();

    // The passive upper panel shows the selected staff member's week timetable under its caption.
    const Timetable& t = ts.session.timetable;
    // Split state 2 makes the upper panel the passive one.
    ts.session.view.split_view_state = 2;
    select_in_box(t.staff_signatures[1]);
    send(window->description_box->viewport(), QEvent::MouseButtonRelease, Qt::LeftButton);
    EXPECT_TRUE(menu->show_week_timetable_item->isEnabled());
    EXPECT_TRUE(menu->show_in_passive_panel_item->isEnabled());
    // Triggering the item sets the upper caption to the signature and the upper panel to staff
    // member 1.
    menu->show_in_passive_panel_item->trigger();
    menu->hide();
    EXPECT_EQ(window->upper_caption->text(), t.staff_signatures[1]);
    EXPECT_EQ(ts.session.view.upper.view_kind, view_staff);
    EXPECT_EQ(ts.session.view.upper.staff, 1);
}

}  // namespace
