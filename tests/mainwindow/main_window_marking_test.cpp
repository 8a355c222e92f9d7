/*
 * Drives the main window over the example school with synthesized mouse and key events. The first
 * test marks a free two-slot range on Tuesday's column, chooses the block item from the popup, and
 * checks that a block lesson is added and drawn. The second checks that a right press on a lesson
 * label opens the lesson menu, whose recall item unplaces that lesson. The fixture builds the
 * window, opens the timetable, then shows the window and draws the ruler and grid, so each test
 * starts with lesson labels laid out. Popup choices are queued on a zero-delay timer before the
 * press that opens the menu.
 */
#include "mainwindow/main_window.h"
#include "model/time_of_day.h"
#include "placement_rules/undo_store.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QRegularExpression>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The example school opened and shown in a window on a screen of 1024 x 768 pixels.
class MarkingWindowTest : public ::testing::Test {
protected:
    // The file path goes into the session just before open_timetable, which takes only the
    // session, so it must be set first.
    MarkingWindowTest() {
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        window->resize(1024, 768);
        ts.session.command_line_file = QStringLiteral(PLANORA_TESTS "/../examples/exempelskolan.sca");
        open_timetable(ts.session);
        window->show();
        window->draw_time_ruler();
        window->display();
    }

    // A press or move reports the button as held, while a release reports no held buttons; the
    // global position is mapped from the widget-local point.
    static void send(QWidget* to, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, QPointF(local), QPointF(to->mapToGlobal(local)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }

    // Chooses the named item of the popup menu that the next call opens.
    static void choose_from_next_popup(const QString& item) {
        // The timer fires on the next turn of an event loop, which the popup opened by the
        // following press provides. ASSERT inside the lambda only returns from the lambda, so a
        // missing menu or action fails the test without leaving the caller.
        QTimer::singleShot(0, [item] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            ASSERT_NE(menu, nullptr);
            auto* action = menu->findChild<QAction*>(item);
            ASSERT_NE(action, nullptr);
            menu->setActiveAction(action);
            QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
            QApplication::sendEvent(menu, &enter);
        });
    }

    // The first start from which two slots on the day hold no lesson of the school.
    int free_start(int day) const {
        const Timetable& t = ts.session.timetable;
        const Settings& s = ts.session.settings;
        // Starts are tried from day_start while two slots still fit before day_end, and 0 comes
        // back when no gap exists.
        for (int start = s.day_start; start + 2 <= s.day_end; ++start) {
            bool free = true;
            for (int i = 1; i <= t.lesson_count && free; ++i) {
                const LessonRow& r = t.lesson_table[i];
                // A lesson leaves the range free if it is on another day, starts at or after start
                // + 2, or ends at or before start. Its end is its start plus length divided by
                // five, so a lesson of length 60 at 97 ends at 109.
                free = r[col_day] != day || r[col_start] >= start + 2 || r[col_start] + r[col_length] / 5.0 <= start;
            }
            if (free) return start;
        }
        return 0;
    }

    TestSession ts;
    std::unique_ptr<MainWindow> window;
};

TEST_F(MarkingWindowTest, MarkingARangeAndChoosingABlockDrawsTheBlock) {
    const Settings& s = ts.session.settings;
    const int start = free_start(2);
    ASSERT_GT(start, 0);
    TaggedLabel* tuesday = window->upper_columns[1];
    ASSERT_TRUE(tuesday->isVisible());
    const float slot = ts.session.view.slot_height;
    // A slot time becomes a pixel y as slots past day_start times slot_height, converted from
    // twips.
    const auto y_of = [&](int time) { return twips_to_pixels((time - s.day_start) * slot); };
    const int count = ts.session.timetable.lesson_count;

    // Hovering there shows the free gap around the pointer, which holds the range.
    const QPointF over(5, y_of(start) + 1);
    QMouseEvent hover(QEvent::MouseMove, over, tuesday->mapToGlobal(over), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(tuesday, &hover);
    // The hours may be space-padded. The captures are compared below as strings, which orders them
    // only while both sides share that padded width.
    const QRegularExpression gap_text(R"(^([ \d]\d\.\d\d) - ([ \d]\d\.\d\d)  \((\d+) min\)$)");
    const QRegularExpressionMatch gap = gap_text.match(window->description_box->toPlainText());
    ASSERT_TRUE(gap.hasMatch()) << window->description_box->toPlainText().toStdString();
    EXPECT_LE(gap.captured(1), format_time_of_day(start));
    EXPECT_GE(gap.captured(2), format_time_of_day(start + 2));

    // This is queued before the press, because the press opens the popup.
    choose_from_next_popup(QStringLiteral("block_item"));
    send(tuesday, QEvent::MouseButtonPress, {5, y_of(start) + 1});
    send(tuesday, QEvent::MouseMove, {5, y_of(start + 2)});
    // The marker shows during the drag, before the release ends it.
    EXPECT_TRUE(window->time_range_marker->isVisible());
    send(tuesday, QEvent::MouseButtonRelease, {5, y_of(start + 2)});

    const Timetable& t = ts.session.timetable;
    ASSERT_EQ(t.lesson_count, count + 1);
    EXPECT_EQ(t.lesson_table[count + 1][col_subject], block_subject);
    EXPECT_EQ(t.lesson_table[count + 1][col_day], 2);
    EXPECT_EQ(t.lesson_table[count + 1][col_start], start);
    // Two slots give length 10, matching the division by five in free_start.
    EXPECT_EQ(t.lesson_table[count + 1][col_length], 10);
    bool drawn = false;
    for (TaggedLabel* label : window->lesson_labels)
        drawn |= label->isVisible() && label->Tag.startsWith(QString::number(count + 1));
    EXPECT_TRUE(drawn);
    // The release returns the column to mouse mode 0.
    EXPECT_EQ(ts.session.view.day_column_mouse_mode, 0);
}

TEST_F(MarkingWindowTest, ARightPressOnALessonLabelOpensTheLessonMenu) {
    TaggedLabel* label = nullptr;
    for (TaggedLabel* l : window->lesson_labels)
        if (!label && l->isVisible() && l->Tag.toInt() > 0) label = l;
    ASSERT_NE(label, nullptr);
    const int lesson = label->Tag.toInt();
    const Timetable& t = ts.session.timetable;
    ASSERT_GT(t.lesson_table[lesson][col_day], 0);

    choose_from_next_popup(QStringLiteral("recall_item"));
    send(label, QEvent::MouseButtonPress, {3, 3}, Qt::RightButton);
    // After recall the lesson's day is 0, the first undo text records the recall, and the session
    // counts as modified.
    EXPECT_EQ(t.lesson_table[lesson][col_day], 0);
    EXPECT_EQ(t.undo_texts[1], undo_recalled);
    EXPECT_TRUE(ts.session.modified);
}

}  // namespace
