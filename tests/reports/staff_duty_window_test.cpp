/*
 * Tests StaffDutyWindow offscreen, opened through the session's windows seam, whose hook builds
 * the window only while form is empty, so a second show reaches the same window. The fixture sets
 * weekly scheduling over 2334..2350, staff aa with a 120-minute target and BB, and one 125-minute
 * MA lesson on day 2 of week 2336. Row 0 of the grid holds the headings and each later row a staff
 * member; cell reads a cell's text, or an empty string where there is no item. Tests check
 * contents, units, refresh, column widths, scrolling and every way of choosing the unit.
 */
#include "model/text_helpers.h"
#include "reports/staff_duty_window.h"
#include "support/test_session.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QStyle>
#include <QTableWidget>
#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// StaffDutyWindow offscreen: staff AA (target 120) and BB over weeks 2334..2350,
// opened through the windows seam.
class DutyWindowTest : public ::testing::Test {
protected:
    DutyWindowTest() {
        Settings& s = ts.session.settings;
        s.weekly_mode = 1;
        s.start_week = 2334;
        s.end_week = 2350;
        Timetable& t = ts.session.timetable;
        // Stored lower case; the grid shows the signature upper case.
        t.staff_signatures[1] = QStringLiteral("aa");
        t.staff_signatures[2] = QStringLiteral("BB");
        t.staff_service_minutes[1] = 120;
        t.staff_count = 2;
        t.subject_count = 1;
        t.subject_designations[1] = QStringLiteral("MA");
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = 1;
        // Day 2 fills column 3: column 0 holds the signature, 1 the target, 2 to 8 Monday to
        // Sunday, then Summa and the two deviations.
        t.lesson_table[n][col_length] = 125;
        t.lesson_table[n][col_day] = 2;
        t.lesson_table[n][col_staff_percent] = 100;
        t.lesson_staff[n] = make_entity_code(1);
        t.lesson_weeks[n] = QStringLiteral("2336");
        // The window takes the view's week when it loads and keeps it until refreshed.
        ts.session.view.current_week = 2336;
        ts.windows.on_staff_duty_window = [this] {
            // Kept in form, so later show_staff_duty_window calls in a test reach the same window
            // rather than building another.
            if (!form) form = std::make_unique<StaffDutyWindow>(ts.session, nullptr, 15360, 11520);
        };
    }
    // A cell without an item reads as empty, so rows past the listed staff compare equal to "".
    QString cell(int row, int column) const {
        const QTableWidgetItem* item = form->duty_grid->item(row, column);
        return item ? item->text() : QString();
    }

    TestSession ts;
    std::unique_ptr<StaffDutyWindow> form;
};

TEST_F(DutyWindowTest, OpensFilledAndRefreshesOnRequest) {
    ts.session.windows.show_staff_duty_window();
    ASSERT_TRUE(form);
    EXPECT_EQ(form->windowTitle(), "Personals tjänstgöring vecka 2336     Period:  2334 - 2350");
    EXPECT_EQ(form->duty_grid->columnCount(), 12);
    EXPECT_EQ(form->duty_grid->rowCount(), 3);
    EXPECT_EQ(cell(0, 9), "Summa");
    EXPECT_EQ(cell(1, 0), "AA");
    EXPECT_EQ(cell(1, 3), "125");
    // The week's deviation is 125 − 120 = 5.
    EXPECT_EQ(cell(1, 10), "5");
    EXPECT_EQ(form->duty_grid->item(1, 3)->textAlignment(), int(Qt::AlignRight | Qt::AlignVCenter));
    // BB has neither target nor lesson, so the row after AA stays empty.
    EXPECT_EQ(cell(2, 0), "");
    EXPECT_EQ(form->pos(), QPoint(1024 - 567, 154));
    EXPECT_EQ(form->duty_grid->columnWidth(0), 43);
    EXPECT_GT(form->duty_grid->columnWidth(11), 65);  // wider than the layout, for its heading
    // A screenshot is saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        EXPECT_TRUE(form->grab().save(QDir(folder).filePath("staff_duty.png")));
    }

    // The window does not follow the main window's week until "Uppdatera".
    ts.session.view.current_week = 2337;
    ts.session.windows.show_staff_duty_window();
    EXPECT_EQ(cell(1, 3), "125");
    form->refresh_button->click();
    EXPECT_EQ(cell(1, 3), "");
    EXPECT_EQ(cell(0, 11), "Avvik. v2334-2337");
    // Over 2334..2337 AA is due 4 × 120 = 480 minutes and did 125, so the period deviation is 125
    // − 480 = −355.
    EXPECT_EQ(cell(1, 11), "-355");

    form->hours_option->click();
    // In hours 355 minutes read −5h55, and the target of 120 reads 2h00.
    EXPECT_EQ(cell(1, 11), "-5h55");
    EXPECT_EQ(cell(1, 1), "2h00");
}

TEST_F(DutyWindowTest, ARefusedRefreshKeepsWhatTheWindowShowsAndANewWindowStartsInMinutes) {
    ts.session.windows.show_staff_duty_window();
    form->hours_option->click();
    // An end week of 0 fails the refresh's week check, which shows a message.
    ts.session.settings.end_week = 0;
    form->refresh_button->click();
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Ange start- och slutvecka i Planora.ini / Veckovis");
    // The grid keeps its last content and its hours unit.
    EXPECT_EQ(cell(1, 3), "2h05");
    EXPECT_EQ(form->windowTitle(), "Personals tjänstgöring vecka 2336     Period:  2334 - 2350");

    // Printing still works from the kept content and ends its printout.
    form->print_button->click();
    ASSERT_EQ(ts.windows.printouts.size(), 1);
    EXPECT_TRUE(ts.windows.printouts[0]->ended);

    // Closed, the window is gone; the next one loads afresh in minutes.
    ts.session.settings.end_week = 2350;
    // Destroying the window lets the hook build a new one, which starts in minutes, not in the
    // closed window's hours.
    form.reset();
    ts.session.windows.show_staff_duty_window();
    EXPECT_TRUE(form->minutes_option->isChecked());
    EXPECT_EQ(cell(1, 3), "125");
}

// Every cell shows its whole text, in both units, with the widest figures
// and headings: a long week range and large deviations.
TEST_F(DutyWindowTest, EveryColumnIsWideEnoughForItsTexts) {
    Timetable& t = ts.session.timetable;
    t.staff_signatures[3] = QStringLiteral("CCC");
    // CCC's 2400-minute target with one 125-minute lesson gives the widest figure: at week 2350
    // the period is 17 weeks, and 17 × 2400 − 125 = 40675 minutes short, 677h55 in hours.
    t.staff_service_minutes[3] = 2400;
    t.staff_count = 3;
    const int n = ++t.lesson_count;
    // Copies lesson 1 to reuse its subject, length, day and staff share.
    t.lesson_table[n] = t.lesson_table[1];
    t.lesson_staff[n] = make_entity_code(3);
    t.lesson_weeks[n] = QStringLiteral("2334");
    ts.session.view.current_week = 2350;
    ts.session.windows.show_staff_duty_window();
    // Shown so that column widths and the window width come from a real layout.
    form->show();
    const QTableWidget& grid = *form->duty_grid;
    EXPECT_EQ(grid.item(0, 11)->text(), "Avvik. v2334-2350");
    for (QRadioButton* unit : {form->hours_option, form->minutes_option}) {
        unit->click();
        SCOPED_TRACE(unit->text().toStdString());
        EXPECT_EQ(cell(2, 11), unit == form->hours_option ? "-677h55" : "-40675");
        // An item's text stands inside the focus frame's margin on both sides, the grid line on its right.
        const int margins = 2 * (grid.style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, &grid) + 1) + 1;
        const QFontMetricsF metrics(grid.font());
        for (int r = 0; r < grid.rowCount(); ++r)
            for (int c = 0; c < grid.columnCount(); ++c)
                EXPECT_LE(metrics.horizontalAdvance(cell(r, c)) + margins, grid.columnWidth(c))
                    << "row " << r << ", column " << c << ": " << cell(r, c).toStdString();
    }
    // Where the texts fit, a column keeps its width; the window widens to show every column.
    EXPECT_EQ(grid.columnWidth(4), 43);
    // The header's whole length plus the frame fits in the grid, so no column is cut off.
    EXPECT_LE(grid.horizontalHeader()->length() + 2 * grid.frameWidth(), grid.width());
    EXPECT_EQ(grid.width(), form->width());
}

// A staff list longer than the window scrolls down, and its scroll bar hides
// no part of the last column.
TEST_F(DutyWindowTest, AStaffListLongerThanTheWindowShowsEveryColumnBesideItsScrollBar) {
    Timetable& t = ts.session.timetable;
    // 28 more staff, each with a lesson in 2334, so the listed rows are more than the window can
    // show at once.
    for (int j = 3; j <= 30; ++j) {
        t.staff_signatures[j] = QStringLiteral("S%1").arg(j);
        t.staff_service_minutes[j] = 120;
        const int n = ++t.lesson_count;
        t.lesson_table[n] = t.lesson_table[1];
        t.lesson_staff[n] = make_entity_code(j);
        t.lesson_weeks[n] = QStringLiteral("2334");
    }
    t.staff_count = 30;
    ts.session.view.current_week = 2350;
    ts.session.windows.show_staff_duty_window();
    form->show();
    // Lets the layout settle so the scroll bars' visibility is current.
    QApplication::processEvents();
    const QTableWidget& grid = *form->duty_grid;
    ASSERT_TRUE(grid.verticalScrollBar()->isVisible());
    // The viewport beside the vertical bar is still as wide as all columns together, hence no
    // horizontal bar.
    EXPECT_GE(grid.viewport()->width(), grid.horizontalHeader()->length());
    EXPECT_FALSE(grid.horizontalScrollBar()->isVisible());
}

// However "h" or "min" gets chosen, the figures follow the choice.
TEST_F(DutyWindowTest, TheUnitFollowsTheChoiceHoweverItIsMade) {
    // A press and then a release at the button's centre, as a real click delivers them.
    const auto mouse = [](QRadioButton* button) {
        const QPointF centre = QRectF(button->rect()).center();
        QMouseEvent press(QEvent::MouseButtonPress, centre, button->mapToGlobal(centre), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(button, &press);
        QMouseEvent release(QEvent::MouseButtonRelease, centre, button->mapToGlobal(centre), Qt::LeftButton,
                            Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(button, &release);
    };
    // An arrow key moves the choice on from the other button, which has the focus.
    const auto arrow_key = [this](QRadioButton* button) {
        QRadioButton* other = button == form->minutes_option ? form->hours_option : form->minutes_option;
        // The window is activated and events processed so that setFocus takes effect before the
        // key arrives.
        form->activateWindow();
        QApplication::processEvents();
        other->setFocus();
        // The key depends on which button holds focus: Right from minutes, Left from hours.
        QKeyEvent press(QEvent::KeyPress, other == form->minutes_option ? Qt::Key_Right : Qt::Key_Left, Qt::NoModifier);
        QApplication::sendEvent(other, &press);
    };
    const auto space_key = [](QRadioButton* button) {
        button->setFocus();
        // A focused button acts on the space key's release, so both events are sent.
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QStringLiteral(" "));
        QApplication::sendEvent(button, &release);
    };
    const auto accessible = [](const QString& action) {
        return [action](QRadioButton* button) {
            QAccessibleInterface* face = QAccessible::queryAccessibleInterface(button);
            ASSERT_TRUE(face && face->actionInterface());
            face->actionInterface()->doAction(action);
            // A press is an animated click that ends on a timer.
            QElapsedTimer waited;
            waited.start();
            while (!button->isChecked() && waited.elapsed() < 2000) QApplication::processEvents();
        };
    };
    const struct {
        const char* way;
        std::function<void(QRadioButton*)> choose;
    } ways[] = {
        {"mouse", mouse},
        {"arrow key", arrow_key},
        {"space key", space_key},
        {"accessible press", accessible(QAccessibleActionInterface::pressAction())},
        {"accessible toggle", accessible(QAccessibleActionInterface::toggleAction())},
        {"program", [](QRadioButton* button) { button->setChecked(true); }},
    };
    ts.session.windows.show_staff_duty_window();
    form->show();
    // Each way switches to hours and back to minutes, so both directions are tested: the
    // 125-minute cell reads 2h05, then 125.
    for (const auto& way : ways) {
        SCOPED_TRACE(way.way);
        way.choose(form->hours_option);
        EXPECT_TRUE(form->hours_option->isChecked());
        EXPECT_EQ(cell(1, 3), "2h05");
        way.choose(form->minutes_option);
        EXPECT_TRUE(form->minutes_option->isChecked());
        EXPECT_EQ(cell(1, 3), "125");
    }
}

}  // namespace
