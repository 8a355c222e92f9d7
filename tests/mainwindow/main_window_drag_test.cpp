/*
 * Exercises the main window's mouse handling of lesson labels and day columns by sending Qt mouse
 * and key events straight to widgets, then checking the session's timetable, view state and widget
 * visibility. The fixture adds one lesson (day 1, start 97, length 60) and displays it. label_of
 * and lower_label_in_split_view find a lesson's visible label by its Tag, level_with turns a point
 * over a day column into label coordinates, and send builds a left-button event. Most drags send
 * press, moves and release to the pressed label even when the pointer lies over another widget, so
 * the expectations rely on the window working out the target from the position.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "placement_rules/undo_store.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window over SchoolSession's school, shown, with one lesson of 1A on
// Monday at 8.00 in 1A's class timetable.
class DragWindowTest : public ::testing::Test {
protected:
    // The window is built before the lesson exists, so display must run after the tables are
    // filled. Later tests expect a Ctrl copy to become lesson 2, which holds when this lesson gets
    // number 1 from an empty count.
    DragWindowTest() {
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        Timetable& t = ts.session.timetable;
        lesson = ++t.lesson_count;
        t.lesson_table[lesson][col_subject] = 1;
        t.lesson_table[lesson][col_length] = 60;
        t.lesson_table[lesson][col_day] = 1;
        // Start 97 is the top of the day (8.00), and day 1 is Monday, the first of upper_columns;
        // a column index plus one gives the day, as the Wednesday drop (column 2, day 3) shows.
        t.lesson_table[lesson][col_start] = 97;
        t.lesson_classes[lesson] = QStringLiteral("001X");
        t.lesson_staff[lesson] = QStringLiteral("001X");
        t.lesson_rooms[lesson] = QStringLiteral("001X");
        // label_of filters on isVisible, which is true only once the window itself is shown, so
        // show must come before display.
        window->show();
        window->draw_time_ruler();
        window->display();
    }

    // Returns the first visible label whose Tag is the plain number, or nullptr when none is
    // visible, which the tests turn into a failed ASSERT. Hidden labels can still carry a lesson's
    // Tag (the Ctrl copy test finds a hidden "2"), hence the visibility check.
    TaggedLabel* label_of(int n) const {
        for (TaggedLabel* label : window->lesson_labels)
            if (label->isVisible() && label->Tag == QString::number(n)) return label;
        return nullptr;
    }

    // Splits the view with class 1A below; the lower grid's label of lesson
    // n, whose Tag carries "U" before the number.
    TaggedLabel* lower_label_in_split_view(int n) {
        ViewState& view = ts.session.view;
        // Splitting the view and naming class 1A for the lower grid makes the same lesson appear
        // twice; display must run again before the lower labels exist.
        view.split_view_state = 1;
        view.lower = {view_class, 1, 1, 0, 0, QStringLiteral("Klasser"), QStringLiteral("1A")};
        window->display();
        // Upper labels carry Tag "1" and lower ones "U1" for lesson 1, so this search cannot
        // return the upper label.
        for (TaggedLabel* label : window->lesson_labels)
            if (label->isVisible() && label->Tag == QStringLiteral("U%1").arg(n)) return label;
        return nullptr;
    }

    // A point of the column level with the top of the label, in the label's coordinates.
    static QPoint level_with(const TaggedLabel* label, const TaggedLabel* column) {
        // The point lies 5 pixels in and 2 pixels below the label's top height, in column
        // coordinates, then goes through global coordinates into the label's. The press is at (5,
        // 2) in the label, so the grab point keeps its height and the start time stays unchanged,
        // for example 97 on a move from Monday to Wednesday. Subtracting y() values assumes the
        // label and the column share a parent.
        return label->mapFromGlobal(column->mapToGlobal(QPoint(5, label->y() - column->y() + 2)));
    }

    static void send(QWidget* to, QEvent::Type type, QPoint local, Qt::KeyboardModifiers modifiers = {}) {
        // The held buttons are LeftButton for press and move but NoButton for release, since no
        // button is held once it has gone up. Modifiers carry Ctrl for the copy tests.
        QMouseEvent event(type, QPointF(local), QPointF(to->mapToGlobal(local)), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, modifiers);
        // sendEvent delivers at once and to `to` alone, with no hit-testing, so the event goes to
        // the pressed label even when the point lies over a column.
        QApplication::sendEvent(to, &event);
    }

    SchoolSession ts;
    std::unique_ptr<MainWindow> window;
    int lesson = 0;
};

TEST_F(DragWindowTest, ALessonPressedAndReleasedOverAnotherDayColumnMovesThere) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    // The press alone, before any move, already makes the lesson current.
    EXPECT_EQ(ts.session.current_lesson, lesson);

    // Released over Wednesday's column, as high as the label's top: Wednesday 8.00.
    send(label, QEvent::MouseButtonRelease, level_with(label, window->upper_columns[2]));
    const Timetable& t = ts.session.timetable;
    EXPECT_EQ(t.lesson_table[lesson][col_day], 3);
    EXPECT_EQ(t.lesson_table[lesson][col_start], 97);
    // undo_texts[1] is the first undo entry, so exactly this move must have recorded an undo
    // entry.
    EXPECT_EQ(t.undo_texts[1], undo_moved);
}

// The labels' mouse events reach the window by each label's number: a
// double click opens the lesson that the label clicked shows.
TEST_F(DragWindowTest, ADoubleClickOnALessonLabelOpensItsLesson) {
    Timetable& t = ts.session.timetable;
    // A second lesson on Tuesday (day 2) with the same row, so two labels show different numbers.
    const int tuesday = ++t.lesson_count;
    t.lesson_table[tuesday] = t.lesson_table[lesson];
    t.lesson_table[tuesday][col_day] = 2;
    t.lesson_classes[tuesday] = t.lesson_staff[tuesday] = t.lesson_rooms[tuesday] = QStringLiteral("001X");
    window->display();
    // Clicking both labels checks that each click opens its own label's lesson rather than one
    // stored lesson; lesson_to_edit is checked after each click.
    for (const int shown : {lesson, tuesday}) {
        TaggedLabel* label = label_of(shown);
        ASSERT_NE(label, nullptr);
        QMouseEvent click(QEvent::MouseButtonDblClick, QPointF(5, 2), QPointF(label->mapToGlobal(QPoint(5, 2))),
                          Qt::LeftButton, Qt::LeftButton, {});
        QApplication::sendEvent(label, &click);
        EXPECT_EQ(ts.session.lesson_to_edit, shown);
    }
    // Two calls, one per double click.
    EXPECT_EQ(ts.windows.calls.count(QStringLiteral("show_lesson_dialog")), 2);
}

TEST_F(DragWindowTest, ACtrlPressCopiesTheLessonAndAReleaseOnTheRulerLeavesTheCopyUnplaced) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2}, Qt::ControlModifier);
    const Timetable& t = ts.session.timetable;
    // The Ctrl press itself creates the copy as lesson 2, before any release.
    ASSERT_EQ(t.lesson_count, 2);
    const QPoint ruler = label->mapFromGlobal(window->upper_time_ruler->mapToGlobal(QPoint(2, 2)));
    // The time ruler is no day column, so releasing there leaves the copy at day 0, unplaced, and
    // the original on Monday.
    send(label, QEvent::MouseButtonRelease, ruler);
    EXPECT_EQ(t.lesson_table[2][col_day], 0);
    EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
}

TEST_F(DragWindowTest, TheStaffPanelShowsTheHeldStaffsLessonsOfTheDayUnderThePointer) {
    Timetable& t = ts.session.timetable;
    // A lesson of another class on Tuesday that shares the dragged lesson's staff; 1A's grid does
    // not show it, only the staff panel does.
    const int other = ++t.lesson_count;
    t.lesson_table[other] = t.lesson_table[lesson];
    t.lesson_table[other][col_day] = 2;
    t.lesson_classes[other] = QStringLiteral("002X");
    t.lesson_staff[other] = t.lesson_staff[lesson];
    window->display();
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    ASSERT_TRUE(window->upper_staff_box->isVisible());
    const auto over_day = [&](int column) {
        // y 200 lies inside the column, below the label, so the pointer is over the column and not
        // over a lesson.
        return label->mapFromGlobal(window->upper_columns[column]->mapToGlobal(QPoint(5, 200)));
    };
    send(label, QEvent::MouseMove, over_day(2));  // Wednesday: nothing of AB's
    EXPECT_FALSE(window->upper_staff_box->has_drawing());
    // Column 1 is Tuesday, where the shared staff member has the other lesson, so the panel draws
    // and records day 2.
    send(label, QEvent::MouseMove, over_day(1));
    EXPECT_TRUE(window->upper_staff_box->has_drawing());
    EXPECT_EQ(ts.session.view.occupancy_panel_day, 2);
    // Column 4 is Friday; only the panel's hiding on release is checked here.
    send(label, QEvent::MouseButtonRelease, over_day(4));
    EXPECT_FALSE(window->upper_staff_box->isVisible());
}

TEST_F(DragWindowTest, DraggingALabelsLowerEdgeChangesTheLessonsLength) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    // height() - 1 is the label's last pixel row, so the press grabs the lower edge and starts a
    // length change rather than a move.
    send(label, QEvent::MouseButtonPress, {5, label->height() - 1});
    EXPECT_TRUE(window->resize_marker->isVisible());
    const float slot = ts.session.view.slot_height;
    // Down to 8 slots of 5 minutes.
    send(label, QEvent::MouseMove, {5, twips_to_pixels(8 * slot)});
    // The length already changes during the move, before any release.
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_length], 40);
    send(label, QEvent::MouseButtonRelease, {5, twips_to_pixels(8 * slot)});
    EXPECT_FALSE(window->resize_marker->isVisible());
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_length], 40);
    EXPECT_EQ(ts.session.timetable.undo_texts[1], undo_length_changed);
}

TEST_F(DragWindowTest, TheTimeLineAndTheDescriptionFollowThePointer) {
    QList<int> described;
    // Replaces the description hook with one that records each lesson it is asked to describe.
    ts.session.main_window.show_lesson_description = [&](int l) { described << l; };
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    // A move over the label without a button: the upper line at the pointer, the description of the lesson.
    send(label, QEvent::MouseMove, {5, 10});
    // The expected line height is the pointer's height measured from the top of the first day
    // column.
    const int label_y = label->mapToGlobal(QPoint(0, 10)).y() - window->upper_columns[0]->mapToGlobal(QPoint()).y();
    EXPECT_TRUE(window->upper_time_line->isVisibleTo(window->upper_time_ruler));
    EXPECT_EQ(window->upper_time_line->y(), label_y);
    // There is no split view, so the lower line must stay hidden.
    EXPECT_FALSE(window->lower_time_line->isVisibleTo(window->lower_time_ruler));
    EXPECT_EQ(described, QList<int>{lesson});

    // During a drag the line follows the pointer over a day column, and no description is written.
    send(label, QEvent::MouseButtonPress, {5, 2});
    TaggedLabel* thursday = window->upper_columns[3];
    send(label, QEvent::MouseMove, label->mapFromGlobal(thursday->mapToGlobal(QPoint(5, 300))));
    EXPECT_EQ(window->upper_time_line->y(),
              thursday->mapToGlobal(QPoint(0, 300)).y() - window->upper_columns[0]->mapToGlobal(QPoint()).y());
    // Still one entry: moves during a drag add no description.
    EXPECT_EQ(described.size(), 1);
    // The release only ends the drag; where the lesson lands is not checked.
    send(label, QEvent::MouseButtonRelease, label->mapFromGlobal(thursday->mapToGlobal(QPoint(5, 300))));
}

TEST_F(DragWindowTest, ACopyTakesAHiddenLabelAndItsOutlineLetsTheDropThrough) {
    // The count of labels in use before the copy; the copy is expected to take the label at
    // exactly this index, the first one unused.
    const int labels = ts.session.view.labels_in_use;
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2}, Qt::ControlModifier);
    ASSERT_EQ(ts.session.view.labels_in_use, labels + 1);
    TaggedLabel* taken = window->lesson_labels[labels];
    EXPECT_EQ(taken->Tag, "2");
    EXPECT_FALSE(taken->isVisible());
    EXPECT_EQ(taken->height(), label->height());

    // The outline follows the pointer and lies under it at the release.
    TaggedLabel* thursday = window->upper_columns[3];
    const QPoint over = level_with(label, thursday);
    send(label, QEvent::MouseMove, over);
    // The outline is found by its object name among the window's children.
    const QFrame* outline = window->findChild<QFrame*>("drag_outline");
    ASSERT_NE(outline, nullptr);
    EXPECT_TRUE(outline->isVisible());
    // The outline's geometry is in client coordinates, so the pointer is mapped from the label
    // through global coordinates into the client's.
    EXPECT_TRUE(outline->geometry().contains(window->client->mapFromGlobal(label->mapToGlobal(over))));
    send(label, QEvent::MouseButtonRelease, over);
    EXPECT_FALSE(outline->isVisible());
    const Timetable& t = ts.session.timetable;
    // The copy lands on Thursday (column 3, day 4) at the original start, while the original stays
    // on Monday.
    EXPECT_EQ(t.lesson_table[2][col_day], 4);
    EXPECT_EQ(t.lesson_table[2][col_start], 97);
    EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
}

TEST_F(DragWindowTest, DraggingOverTheBackgroundClearsTheStaffPanel) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    // Stays at (-1, -1) until a point is found, which the loop conditions also use to stop both
    // loops.
    QPoint background(-1, -1);
    // Scans the client in 7-pixel steps for a point whose topmost widget is the client itself, so
    // no column, label or ruler covers it.
    for (int x = 0; x < window->client->width() && background.x() < 0; x += 7)
        for (int y = 0; y < window->client->height() && background.x() < 0; y += 7)
            if (QApplication::widgetAt(window->client->mapToGlobal(QPoint(x, y))) == window->client)
                background = QPoint(x, y);
    ASSERT_GE(background.x(), 0);
    send(label, QEvent::MouseButtonPress, {5, 2});
    send(label, QEvent::MouseMove, label->mapFromGlobal(window->upper_columns[0]->mapToGlobal(QPoint(5, 300))));
    // Over Monday's column the panel shows day 1 with a drawing; a move over the background must
    // then clear both.
    EXPECT_EQ(ts.session.view.occupancy_panel_day, 1);
    EXPECT_TRUE(window->upper_staff_box->has_drawing());
    send(label, QEvent::MouseMove, label->mapFromGlobal(window->client->mapToGlobal(background)));
    EXPECT_EQ(ts.session.view.occupancy_panel_day, 0);
    EXPECT_FALSE(window->upper_staff_box->has_drawing());
    send(label, QEvent::MouseButtonRelease, label->mapFromGlobal(window->client->mapToGlobal(background)));
    // A release over the background places nothing, so the lesson stays on Monday.
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_day], 1);
}

TEST_F(DragWindowTest, AfterAPickUpUntestedLabelsLieBehindTheOthersAndTheColumnsBehindAll) {
    Timetable& t = ts.session.timetable;
    t.subject_count = 2;
    t.subject_designations[2] = QStringLiteral("RAST");
    // Subject 2 is flagged for no collision check; its lesson on Tuesday for the same class is the
    // untested label.
    t.subject_no_collision_check[2] = 1;
    const int untested = ++t.lesson_count;
    t.lesson_table[untested] = t.lesson_table[lesson];
    t.lesson_table[untested][col_subject] = 2;
    t.lesson_table[untested][col_day] = 2;
    t.lesson_classes[untested] = t.lesson_classes[lesson];
    window->display();
    TaggedLabel* label = label_of(lesson);
    TaggedLabel* untested_label = label_of(untested);
    ASSERT_NE(label, nullptr);
    ASSERT_NE(untested_label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    // children() lists the client's children in stacking order, back to front, so comparing
    // indexes compares depth.
    const QObjectList& stack = window->client->children();  // from the back to the front
    // The interval band lies over the columns, behind every lesson.
    EXPECT_LT(stack.indexOf(window->upper_columns[0]), stack.indexOf(window->interval_band));
    // After the pick-up the order is columns, then the interval band, then untested labels, then
    // the other labels.
    EXPECT_LT(stack.indexOf(window->interval_band), stack.indexOf(untested_label));
    EXPECT_LT(stack.indexOf(window->upper_columns[4]), stack.indexOf(untested_label));
    EXPECT_LT(stack.indexOf(untested_label), stack.indexOf(label));
    // Released where it was pressed, with no move in between.
    send(label, QEvent::MouseButtonRelease, {5, 2});
}

TEST_F(DragWindowTest, ALessonDroppedOnAColumnUnderThePlacementIntervalsBandMovesThere) {
    window->view_kind_box->setCurrentText(QStringLiteral("1A 1B"));
    window->object_box->setCurrentText(QStringLiteral("MÅN"));
    ASSERT_EQ(ts.session.view.view_kind, view_cross);
    // The interval 9.00 to 11.00 marked on the ruler: its band lies over 1A's column.
    const double ruler_height = pixels_to_twips(window->upper_time_ruler->height());
    // Maps a time code linearly onto the ruler in twips, 97 at the top and 205 at the bottom; for
    // example 109 (9.00) lies one ninth of the way down.
    const auto ruler_y = [&](int time) { return (time - 97) * ruler_height / (205 - 97); };
    window->ruler_pressed(false, ruler_y(109));
    // 133 is 11.00, 36 slots after 8.00, so the marked interval runs 109 to 133.
    window->ruler_moved(false, ruler_y(133));
    window->ruler_released(false);
    ASSERT_TRUE(window->interval_band->isVisible());

    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    TaggedLabel* column = window->upper_columns[0];
    // Released with the label's top at 10.00, in the middle of the band.
    const int top = twips_to_pixels(24 * ts.session.view.slot_height);
    const QPoint over = label->mapFromGlobal(column->mapToGlobal(QPoint(column->width() / 2, top + 2)));
    // The drop point must lie inside the band, so the test shows that a release over the band
    // still counts as a drop on the column beneath.
    ASSERT_TRUE(window->interval_band->geometry().contains(window->client->mapFromGlobal(label->mapToGlobal(over))));
    send(label, QEvent::MouseButtonPress, {5, 2});
    send(label, QEvent::MouseMove, over);
    send(label, QEvent::MouseButtonRelease, over);
    const Timetable& t = ts.session.timetable;
    EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
    // The label's top lands at 121 (10.00), on Monday, the day shown in this cross view.
    EXPECT_EQ(t.lesson_table[lesson][col_start], 121);
    EXPECT_EQ(t.undo_texts[1], undo_moved);
}

// New (Ctrl+N) while the button is still held: the release belongs to the
// timetable that went and changes nothing in the new one.
TEST_F(DragWindowTest, NewDuringADragLeavesTheNewTimetableEmptyAndUnchanged) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    // New is triggered while the press is still in force; the following move and release must not
    // touch the new timetable.
    window->new_item->trigger();
    const QPoint over = label->mapFromGlobal(window->upper_columns[2]->mapToGlobal(QPoint(5, 100)));
    send(label, QEvent::MouseMove, over);
    send(label, QEvent::MouseButtonRelease, over);
    const Timetable& t = ts.session.timetable;
    EXPECT_EQ(t.lesson_count, 0);
    // The old lesson's row is empty in the new timetable, so the release wrote nothing there.
    EXPECT_EQ(t.lesson_table[lesson][col_day], 0);
    // Neither an undo entry nor the modified flag may result from the release.
    EXPECT_EQ(t.undo_table[1][0], 0);
    EXPECT_FALSE(window->undo_item->isEnabled());
    EXPECT_FALSE(ts.session.modified);
}

TEST_F(DragWindowTest, NewWhileALessonIsDrawnOnAColumnLeavesTheNewTimetableEmpty) {
    // With a subject set in the marking template, a press on an empty column enters column mouse
    // mode 2, checked below, the mode used for drawing a lesson.
    ts.session.marking.marking_template[col_subject] = 1;
    TaggedLabel* wednesday = window->upper_columns[2];
    send(wednesday, QEvent::MouseButtonPress, {5, 2});
    ASSERT_EQ(ts.session.view.day_column_mouse_mode, 2);
    window->new_item->trigger();
    send(wednesday, QEvent::MouseMove, {5, 80});
    send(wednesday, QEvent::MouseButtonRelease, {5, 80});
    EXPECT_EQ(ts.session.timetable.lesson_count, 0);
    EXPECT_FALSE(ts.session.modified);
    // The time range marker drawn by the press must be gone after New.
    EXPECT_FALSE(window->time_range_marker->isVisible());
}

// A message box that a key opens while the button is held (Ctrl+Q) takes
// the release: the next move without the button, or press, in the window
// ends the drag or length change, and the lesson stays as it was.
TEST_F(DragWindowTest, AMoveWithoutTheButtonAfterALostReleaseEndsALengthChangeWithTheLengthAsBefore) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    const float slot = ts.session.view.slot_height;
    // Grabs the lower edge, as in the length test, and shortens the lesson to 40 minutes during
    // the move.
    send(label, QEvent::MouseButtonPress, {5, label->height() - 1});
    send(label, QEvent::MouseMove, {5, twips_to_pixels(8 * slot)});
    ASSERT_EQ(ts.session.timetable.lesson_table[lesson][col_length], 40);
    // A move with no button held, sent to Thursday's column: the window never saw the release, so
    // this move must end the length change.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 300), window->upper_columns[3]->mapToGlobal(QPointF(5, 300)),
                     Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window->upper_columns[3], &move);
    // The length goes back to 60, the value before the change.
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_length], 60);
    EXPECT_FALSE(window->resize_marker->isVisible());

    // A press on the label picks the lesson up again.
    label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    const QPoint wednesday = level_with(label, window->upper_columns[2]);
    send(label, QEvent::MouseMove, wednesday);
    send(label, QEvent::MouseButtonRelease, wednesday);
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_day], 3);
    // The move to Wednesday keeps the restored length of 60.
    EXPECT_EQ(ts.session.timetable.lesson_table[lesson][col_length], 60);
}

// The colours of the day columns and the lesson labels on screen.
QList<QColor> grid_colours(const MainWindow& w) {
    // Column colours come first, then those of the visible labels in their list order, so two
    // results compare equal only with the same labels in the same order and colours.
    QList<QColor> colours;
    for (const TaggedLabel* column : w.upper_columns) colours << column->palette().color(QPalette::Window);
    for (const TaggedLabel* label : w.lesson_labels)
        if (label->isVisible()) colours << label->palette().color(QPalette::Window);
    return colours;
}

TEST_F(DragWindowTest, WithTheCrossViewSwitchTickedAPressShowsTheLessonsCrossTimetableAndAClickLeavesItClean) {
    Timetable& t = ts.session.timetable;
    // AB's other lesson on Tuesday makes the pick-up display colour something.
    const int other = ++t.lesson_count;
    t.lesson_table[other] = t.lesson_table[lesson];
    t.lesson_table[other][col_day] = 2;
    t.lesson_classes[other] = QStringLiteral("002X");
    t.lesson_staff[other] = t.lesson_staff[lesson];
    // With this set, a press switches the view to the dragged lesson's cross timetable.
    ts.session.view.cross_of_dragged = true;
    window->display();
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    send(label, QEvent::MouseButtonPress, {5, 2});
    // The view kind box shows the lesson's cross timetable and the view kind becomes the cross
    // view.
    EXPECT_EQ(window->view_kind_box->currentText(), "1A AB 101");
    EXPECT_EQ(ts.session.view.view_kind, view_cross);
    EXPECT_EQ(ts.session.current_lesson, lesson);
    EXPECT_TRUE(window->upper_staff_box->isVisible());
    const QList<QColor> picked_up = grid_colours(*window);

    // Released where it was pressed, so the lesson stays at Monday 8.00.
    send(label, QEvent::MouseButtonRelease, {5, 2});
    EXPECT_FALSE(window->upper_staff_box->isVisible());
    EXPECT_EQ(t.lesson_table[lesson][col_day], 1);
    EXPECT_EQ(t.lesson_table[lesson][col_start], 97);
    const QList<QColor> released = grid_colours(*window);
    window->display();
    // The colours after the release equal those of a fresh display, so the release leaves no
    // pick-up colouring behind.
    EXPECT_EQ(released, grid_colours(*window));
    // The pick-up colours differ, because the other lesson of the same staff on Tuesday gets
    // coloured.
    EXPECT_NE(picked_up, released);
}

TEST_F(DragWindowTest, ADropOverAMarkedRangeIsADropOnTheColumnAndEscapeEndsADrag) {
    TaggedLabel* label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    TaggedLabel* wednesday = window->upper_columns[2];
    // The marking lies over Wednesday from 8.00 on, in front of the column.
    window->time_range_marker->setGeometry(wednesday->x() + 2, label->y() - 5, wednesday->width() - 4,
                                           3 * label->height());
    window->time_range_marker->show();
    window->time_range_marker->raise();
    // x 8 lies inside the marker, which starts 2 pixels in, so the release falls on the marker
    // rather than on the bare column.
    const QPoint over = label->mapFromGlobal(wednesday->mapToGlobal(QPoint(8, label->y() - wednesday->y() + 2)));
    send(label, QEvent::MouseButtonPress, {5, 2});
    send(label, QEvent::MouseMove, over);
    send(label, QEvent::MouseButtonRelease, over);
    const Timetable& t = ts.session.timetable;
    // The drop counts as one on Wednesday's column, at the unchanged start 97.
    EXPECT_EQ(t.lesson_table[lesson][col_day], 3);
    EXPECT_EQ(t.lesson_table[lesson][col_start], 97);
    EXPECT_FALSE(window->upper_staff_box->isVisible());

    // Escape during a drag: the lesson stays and the release places nothing.
    label = label_of(lesson);
    ASSERT_NE(label, nullptr);
    const QPoint thursday =
        label->mapFromGlobal(window->upper_columns[3]->mapToGlobal(QPoint(8, label->y() - wednesday->y() + 2)));
    send(label, QEvent::MouseButtonPress, {5, 2});
    send(label, QEvent::MouseMove, thursday);
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    // Escape goes to the window, not to the label, while the button is still held.
    QApplication::sendEvent(window.get(), &escape);
    EXPECT_FALSE(window->upper_staff_box->isVisible());
    send(label, QEvent::MouseButtonRelease, thursday);
    // The release after Escape places nothing: the lesson stays on Wednesday.
    EXPECT_EQ(t.lesson_table[lesson][col_day], 3);
}

}  // namespace

namespace {

// The lower grid's labels carry "U" before the lesson number; a press on
// one picks up that lesson as a press in the upper grid does.
TEST_F(DragWindowTest, APressOnALowerGridLabelPicksUpItsLesson) {
    TaggedLabel* lower = lower_label_in_split_view(lesson);
    ASSERT_NE(lower, nullptr);
    // Cleared so the expectation below can pass only if the lower press sets the current lesson.
    ts.session.current_lesson = 0;
    send(lower, QEvent::MouseButtonPress, {5, 2});
    EXPECT_EQ(ts.session.current_lesson, lesson);
    send(lower, QEvent::MouseButtonRelease, {5, 2});
}

}  // namespace

namespace {

// A second pick-up of the lesson at the same start whitens the labels of its
// staff's lessons in both grids of the split view, the lower grid's "U" labels too.
TEST_F(DragWindowTest, ASecondPickUpWhitensTheStaffsLabelsInBothGrids) {
    TaggedLabel* lower = lower_label_in_split_view(lesson);
    TaggedLabel* upper = label_of(lesson);
    ASSERT_NE(upper, nullptr);
    ASSERT_NE(lower, nullptr);
    // Two pick-up displays of the same lesson in a row; the second is expected to turn both the
    // upper label and the lower "U" label white.
    call_hook(ts.session.main_window.show_pickup_display, lesson);
    call_hook(ts.session.main_window.show_pickup_display, lesson);
    EXPECT_EQ(upper->palette().color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_EQ(lower->palette().color(QPalette::Window), QColor(255, 255, 255));
}

}  // namespace
