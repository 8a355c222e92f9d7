/*
 * Tests how mouse input on the overview list, its toolbar buttons and its splitters reaches the
 * timetable and the grid. A press on an unplaced lesson's row starts a drag that places the lesson
 * on the day under the release. A press on a placed row follows that lesson into the grid without
 * dragging it. Heading rows and empty space choose nothing. The fixture adds one placed and one
 * unplaced lesson before building the window, so the list built for the all-lessons kind holds
 * both. Events go straight to the list's viewport, and points over day columns are mapped into its
 * coordinates so a release there lands over the grid.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "overview/overview_list.h"
#include "placement_rules/undo_store.h"

#include <QApplication>
#include <QComboBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTableView>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The window over SchoolSession's school with the subject MA: lesson 1 of 1A
// placed on Monday at 8.00 and lesson 2 of 1A unplaced, all lessons listed.
class OverviewMouseTest : public ::testing::Test {
protected:
    OverviewMouseTest() {
        Timetable& t = ts.session.timetable;
        t.subject_designations[1] = QStringLiteral("MA");
        t.subject_count = 1;
        // Monday at 97, which the fixture comment gives as 8.00; the second lesson has day 0 and
        // start 0, unplaced.
        placed = add(1, 97);
        unplaced = add(0, 0);
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        window->show();
        window->draw_time_ruler();
        window->display();
        // Choosing this kind rebuilds the rows that row_of searches.
        window->list_kind_box->setCurrentText(list_all_lessons);
    }

    int add(int day, int start) {
        Timetable& t = ts.session.timetable;
        const int lesson = ++t.lesson_count;
        t.lesson_table[lesson][col_subject] = 1;
        t.lesson_table[lesson][col_length] = 60;
        t.lesson_table[lesson][col_day] = static_cast<int16_t>(day);
        t.lesson_table[lesson][col_start] = static_cast<int16_t>(start);
        t.lesson_classes[lesson] = QStringLiteral("001X");
        t.lesson_staff[lesson] = QStringLiteral("001X");
        t.lesson_rooms[lesson] = QStringLiteral("001X");
        return lesson;
    }

    int row_of(int lesson) const {
        const std::vector<OverviewRow>& rows = ts.session.overview_list.rows;
        for (int r = 0; r < static_cast<int>(rows.size()); ++r)
            if (rows[r].lesson == lesson && (lesson != 0 || rows[r].kind == OverviewRowKind::subject_header)) return r;
        return -1;
    }
    QPoint point_of_row(int row) const {
        // Column 1's centre gives a point inside the row to press on.
        return window->overview_grid->visualRect(window->overview_grid->model()->index(row, 1)).center();
    }

    static void send(QWidget* to, QEvent::Type type, QPoint local, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, QPointF(local), QPointF(to->mapToGlobal(local)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(to, &event);
    }
    // Mouse events for a table view are handled by its viewport, so they are sent there.
    QWidget* list() const { return window->overview_grid->viewport(); }
    // A point of Wednesday's column, in the coordinates of the list.
    QPoint over_wednesday() const {
        // The point is mapped through global coordinates and lies outside the viewport, where only
        // a grab of the press would deliver a release.
        return list()->mapFromGlobal(window->upper_columns[2]->mapToGlobal(QPoint(5, 100)));
    }

    SchoolSession ts;
    std::unique_ptr<MainWindow> window;
    int placed = 0;
    int unplaced = 0;
};

TEST_F(OverviewMouseTest, AnUnplacedLessonPressedInTheListAndReleasedOverADayIsPlaced) {
    const int row = row_of(unplaced);
    ASSERT_GE(row, 0);
    // labels_in_use is the index of the next free label in the pool.
    const int free_label = ts.session.view.labels_in_use;
    send(list(), QEvent::MouseButtonPress, point_of_row(row));
    EXPECT_EQ(ts.session.current_lesson, unplaced);
    // The drag takes the next label of the pool, hidden.
    EXPECT_EQ(ts.session.view.labels_in_use, free_label + 1);
    EXPECT_EQ(window->lesson_labels[free_label]->Tag, QString::number(unplaced));
    EXPECT_FALSE(window->lesson_labels[free_label]->isVisible());
    EXPECT_EQ(ts.session.overview_list.overview_clicked_row, row);
    send(list(), QEvent::MouseMove, over_wednesday());
    send(list(), QEvent::MouseButtonRelease, over_wednesday());
    const Timetable& t = ts.session.timetable;
    // Wednesday is day 3, and the first undo text records the placing.
    EXPECT_EQ(t.lesson_table[unplaced][col_day], 3);
    EXPECT_EQ(t.undo_texts[1], undo_placed);
}

TEST_F(OverviewMouseTest, WithEveryLabelInUseTheDragGoesOnWithoutOne) {
    // With the pool exhausted no label is taken, yet the release still places the lesson.
    ts.session.view.labels_in_use = lesson_label_count;
    send(list(), QEvent::MouseButtonPress, point_of_row(row_of(unplaced)));
    EXPECT_EQ(ts.session.view.labels_in_use, lesson_label_count);
    send(list(), QEvent::MouseButtonRelease, over_wednesday());
    EXPECT_EQ(ts.session.timetable.lesson_table[unplaced][col_day], 3);
}

// A click on an unplaced lesson chooses it: its row stays the current one and
// the list is not built anew, which would take the list back to its top.
TEST_F(OverviewMouseTest, AClickOnAnUnplacedLessonKeepsItsRowCurrent) {
    int rebuilds = 0;
    // The wrapper counts rebuilds and still calls the original, so the list keeps working.
    ts.session.overview.show_overview_list = [&rebuilds, shown = ts.session.overview.show_overview_list] {
        ++rebuilds;
        shown();
    };
    const int row = row_of(unplaced);
    send(list(), QEvent::MouseButtonPress, point_of_row(row));
    send(list(), QEvent::MouseButtonRelease, point_of_row(row));
    EXPECT_EQ(ts.session.current_lesson, unplaced);
    EXPECT_EQ(window->overview_grid->currentIndex().row(), row);
    EXPECT_EQ(rebuilds, 0);
    EXPECT_EQ(ts.session.timetable.lesson_table[unplaced][col_day], 0);
    // The staff box stays hidden after the click.
    EXPECT_FALSE(window->upper_staff_box->isVisible());
}

TEST_F(OverviewMouseTest, APlacedLessonPressedInTheListIsFollowedAndRememberedButNotDragged) {
    // Showing 1B first makes the switch to the lesson's class visible.
    window->object_box->setCurrentText(QStringLiteral("1B"));
    ASSERT_EQ(ts.session.timetable.current_class, 2);
    const int row = row_of(placed);
    send(list(), QEvent::MouseButtonPress, point_of_row(row));
    EXPECT_EQ(window->object_box->currentText(), "1A");
    EXPECT_EQ(ts.session.current_lesson, placed);
    // Following the lesson also remembers its class and staff codes as recent entries.
    EXPECT_TRUE(ts.session.view.recent_class_codes.contains("001X"));
    EXPECT_TRUE(ts.session.view.recent_staff_codes.contains("001X"));
    send(list(), QEvent::MouseButtonRelease, over_wednesday());
    // A placed lesson is not dragged, so a release over Wednesday leaves it on Monday with no undo
    // entry.
    EXPECT_EQ(ts.session.timetable.lesson_table[placed][col_day], 1);
    EXPECT_TRUE(ts.session.timetable.undo_texts[1].isEmpty());
}

// The release of a drag that a message box took (Ctrl+Q while the button
// was held): a later click on the list chooses a row and recalls nothing.
TEST_F(OverviewMouseTest, AClickOnTheListAfterADragWhoseReleaseWasLostLeavesTheDraggedLessonPlaced) {
    TaggedLabel* label = nullptr;
    for (TaggedLabel* l : window->lesson_labels)
        if (l->isVisible() && l->Tag == QString::number(placed)) label = l;
    ASSERT_NE(label, nullptr);
    // A press on the grid label with no release leaves that drag pending, as a lost release would.
    send(label, QEvent::MouseButtonPress, {5, 2});
    const int row = row_of(placed);
    send(list(), QEvent::MouseButtonPress, point_of_row(row));
    send(list(), QEvent::MouseButtonRelease, point_of_row(row));
    // The pending drag is dropped without moving or recalling the lesson, and the list click still
    // chooses its row.
    EXPECT_EQ(ts.session.timetable.lesson_table[placed][col_day], 1);
    EXPECT_EQ(ts.session.timetable.lesson_table[placed][col_start], 97);
    EXPECT_TRUE(ts.session.timetable.undo_texts[1].isEmpty());
    EXPECT_EQ(window->overview_grid->currentIndex().row(), row);
}

TEST_F(OverviewMouseTest, ARowChosenWithoutAPressIsFollowed) {
    window->object_box->setCurrentText(QStringLiteral("1B"));
    // Setting the current index with no mouse event still follows the lesson.
    window->overview_grid->setCurrentIndex(window->overview_grid->model()->index(row_of(placed), 1));
    EXPECT_EQ(window->object_box->currentText(), "1A");
    EXPECT_EQ(ts.session.current_lesson, placed);
}

// A press or double click below the rows chooses no lesson, although an
// earlier row is still the current one.
TEST_F(OverviewMouseTest, APressBelowTheRowsChoosesNoLesson) {
    // An earlier row is current while no lesson is chosen; the press below must not fall back to
    // that row.
    window->overview_grid->setCurrentIndex(window->overview_grid->model()->index(row_of(unplaced), 1));
    ts.session.current_lesson = 0;
    const int labels = ts.session.view.labels_in_use;
    // This point is near the viewport's bottom, below the last row, as the next assertion
    // confirms.
    const QPoint below(point_of_row(row_of(unplaced)).x(), list()->height() - 2);
    ASSERT_FALSE(window->overview_grid->indexAt(below).isValid());
    send(list(), QEvent::MouseButtonPress, below);
    send(list(), QEvent::MouseMove, over_wednesday());
    send(list(), QEvent::MouseButtonRelease, over_wednesday());
    // A double click in empty space must not open anything either.
    send(list(), QEvent::MouseButtonDblClick, below);
    EXPECT_EQ(ts.session.current_lesson, 0);
    EXPECT_EQ(ts.session.view.labels_in_use, labels);
    EXPECT_EQ(ts.session.timetable.lesson_table[unplaced][col_day], 0);
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

TEST_F(OverviewMouseTest, ADoubleClickOnAHeadingEmptiesTheDescriptionAndDoesNothingElse) {
    window->description_box->setPlainText(QStringLiteral("något"));
    // row_of(0) yields a subject heading row.
    const int heading = row_of(0);
    ASSERT_GE(heading, 0);
    send(list(), QEvent::MouseButtonPress, point_of_row(heading));
    send(list(), QEvent::MouseButtonRelease, point_of_row(heading));
    send(list(), QEvent::MouseButtonDblClick, point_of_row(heading));
    EXPECT_TRUE(window->description_box->toPlainText().isEmpty());
    // No window is opened and no message is shown; the only effect is the emptied description.
    EXPECT_TRUE(ts.windows.calls.isEmpty());
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_EQ(ts.session.timetable.lesson_table[unplaced][col_day], 0);
}

TEST_F(OverviewMouseTest, AListKindWithoutOptionsFoldsTheOptionPanelsAway) {
    MainWindow& w = *window;
    // When folded, the panels splitter sits 1.5 of its own heights above the bottom of the
    // overview panel.
    const double folded = w.layout().overview_panel.height - 1.5 * w.layout().panels_splitter.height;
    ASSERT_DOUBLE_EQ(w.layout().panels_splitter.top, folded);
    // Showing the list options raises the area to the run panel's height.
    send(w.overview_toolbar_buttons[2], QEvent::MouseButtonPress, {2, 2});
    send(w.overview_toolbar_buttons[2], QEvent::MouseButtonRelease, {2, 2});
    ASSERT_EQ(w.list_kind_box->currentText(), list_unplaced);
    const double open = w.layout().panels_splitter.top;
    ASSERT_LT(open, folded);
    EXPECT_TRUE(w.list_options_frame->isVisible());

    w.list_kind_box->setCurrentText(QStringLiteral("Begärd listning"));
    // This list kind also has options, so the area stays open.
    EXPECT_DOUBLE_EQ(w.layout().panels_splitter.top, open);
    ts.session.overview_list.overview_clicked_row = 3;
    // A class list has no options, so the area folds, the option area moves to just below the
    // splitter, and the clicked row is reset.
    w.list_kind_box->setCurrentText(list_class);
    EXPECT_DOUBLE_EQ(w.layout().panels_splitter.top, folded);
    EXPECT_EQ(w.option_area->y(), twips_to_pixels(folded + w.layout().panels_splitter.height));
    EXPECT_EQ(ts.session.overview_list.overview_clicked_row, 0);
}

TEST_F(OverviewMouseTest, AToolbarButtonHeldDownStaysSunkenAndShiftedUntilRelease) {
    MainWindow& w = *window;
    // The home position converted from the button's stored twips, used to check the shift and its
    // undoing.
    const QPoint home(twips_to_pixels(w.overview_toolbar_home_left[1]), twips_to_pixels(w.overview_toolbar_home_top[1]));
    // Hovering draws a highlight on one button at a time, moving it from button 1 to button 2.
    send(w.overview_toolbar_buttons[1], QEvent::MouseMove, {2, 2}, Qt::NoButton);
    EXPECT_TRUE(w.overview_toolbar_buttons[1]->has_drawing());
    send(w.overview_toolbar_buttons[2], QEvent::MouseMove, {2, 2}, Qt::NoButton);
    EXPECT_FALSE(w.overview_toolbar_buttons[1]->has_drawing());
    EXPECT_TRUE(w.overview_toolbar_buttons[2]->has_drawing());

    // Pressing clears the other button's highlight.
    send(w.overview_toolbar_buttons[1], QEvent::MouseButtonPress, {2, 2});
    EXPECT_FALSE(w.overview_toolbar_buttons[2]->has_drawing());
    // Shifted by 0.05 of the button's size (a pixel or two at this size).
    const QPoint shifted = w.overview_toolbar_buttons[1]->pos();
    const double bw = pixels_to_twips(w.overview_toolbar_buttons[1]->width());
    const double bh = pixels_to_twips(w.overview_toolbar_buttons[1]->height());
    // The pressed button is offset by 0.05 of its own width and height from home.
    EXPECT_EQ(shifted, QPoint(twips_to_pixels(w.overview_toolbar_home_left[1] + 0.05 * bw),
                              twips_to_pixels(w.overview_toolbar_home_top[1] + 0.05 * bh)));
    EXPECT_NE(shifted, home);
    // While the button is held, hovering another button neither moves the pressed one nor
    // highlights the new one.
    send(w.overview_toolbar_buttons[3], QEvent::MouseMove, {2, 2}, Qt::NoButton);
    EXPECT_EQ(w.overview_toolbar_buttons[1]->pos(), shifted);
    EXPECT_TRUE(w.overview_toolbar_buttons[1]->has_drawing());
    EXPECT_FALSE(w.overview_toolbar_buttons[3]->has_drawing());

    send(w.overview_toolbar_buttons[1], QEvent::MouseButtonRelease, {2, 2});
    // Release returns the button home, clears its highlight and hover index, and runs its command,
    // here the unplaced list.
    EXPECT_EQ(w.overview_toolbar_buttons[1]->pos(), home);
    EXPECT_FALSE(w.overview_toolbar_buttons[1]->has_drawing());
    EXPECT_EQ(w.overview_toolbar_hover_index, 0);
    EXPECT_EQ(w.list_kind_box->currentText(), list_unplaced);
}

// A right or middle click presses a button down and lets it up; only the left one runs it.
TEST_F(OverviewMouseTest, OnlyTheLeftButtonRunsAnOverviewToolbarButton) {
    MainWindow& w = *window;
    PictureBox* list_options = w.overview_toolbar_buttons[2];
    const double folded = w.layout().panels_splitter.top;
    // Each button runs through press, release, double click and release; none may open the option
    // area or leave a hover index.
    for (const Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        send(list_options, QEvent::MouseButtonPress, {2, 2}, button);
        send(list_options, QEvent::MouseButtonRelease, {2, 2}, button);
        send(list_options, QEvent::MouseButtonDblClick, {2, 2}, button);
        send(list_options, QEvent::MouseButtonRelease, {2, 2}, button);
        EXPECT_DOUBLE_EQ(w.layout().panels_splitter.top, folded);
        EXPECT_EQ(w.overview_toolbar_hover_index, 0);
    }
    send(list_options, QEvent::MouseButtonPress, {2, 2});
    send(list_options, QEvent::MouseButtonRelease, {2, 2});
    // Only a left press and release raises the splitter.
    EXPECT_LT(w.layout().panels_splitter.top, folded);
}

TEST_F(OverviewMouseTest, ASplitterMovesOnReleaseOnly) {
    MainWindow& w = *window;
    const double before = w.layout().list_splitter.top;
    send(w.list_splitter, QEvent::MouseButtonPress, {2, 2});
    // Dragging far above the panel moves nothing until release.
    send(w.list_splitter, QEvent::MouseMove, {2, -2000});
    EXPECT_DOUBLE_EQ(w.layout().list_splitter.top, before);
    send(w.list_splitter, QEvent::MouseButtonRelease, {2, -2000});
    // On release the position is held at 3% of the overview panel's height, and the grid's height
    // follows the splitter's top.
    const double top = 0.03 * w.layout().overview_panel.height;
    EXPECT_DOUBLE_EQ(w.layout().list_splitter.top, top);
    EXPECT_EQ(w.list_splitter->y(), twips_to_pixels(top));
    EXPECT_EQ(w.overview_grid->height(), twips_to_pixels(top));
}

}  // namespace
