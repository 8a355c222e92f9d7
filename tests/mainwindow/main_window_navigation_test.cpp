#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "mainwindow/weekday_panel_menu.h"
#include "model/week_calendar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window on the screen of 1024 x 768 pixels over the school of
// SchoolSession: classes 1A 1B 2A 3A 3B, staff AB CD 1A, rooms 101 1B.
class NavigationWindowTest : public ::testing::Test {
protected:
    NavigationWindowTest() {
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        ts.session.overview.show_overview_list = [this, shown = ts.session.overview.show_overview_list] {
            ++overviews;
            shown();
        };
        window->hooks.toolbar_action = [this](int index) { toolbar_commands << index; };
    }

    int add_lesson(const char* classes, const char* staff, int day, const QString& weeks = {}) {
        Timetable& t = ts.session.timetable;
        const int n = ++t.lesson_count;
        t.lesson_table[n][col_subject] = 1;
        t.lesson_table[n][col_length] = 60;
        t.lesson_table[n][col_day] = static_cast<int16_t>(day);
        t.lesson_table[n][col_start] = 97;
        t.lesson_classes[n] = QString::fromLatin1(classes);
        t.lesson_staff[n] = QString::fromLatin1(staff);
        t.lesson_weeks[n] = weeks;
        return n;
    }

    // The split view with the upper panel active and the lower one showing 1B.
    void split_view() {
        ViewState& view = ts.session.view;
        view.split_view_state = 1;
        view.lower = {view_class, 1, 2, 0, 0, QStringLiteral("Klasser"), QStringLiteral("1B")};
        window->lower_caption->setText(QStringLiteral("1B"));
    }

    SchoolSession ts;
    std::unique_ptr<MainWindow> window;
    int overviews = 0;
    QList<int> toolbar_commands;
};

TEST_F(NavigationWindowTest, RecentLabelsShowTheirEntryInTheActiveOrThePassivePanel) {
    MainWindow& w = *window;
    EntityLists& lists = ts.session.timetable;
    w.update_recent_lists(add_lesson("004X", "002X", 1));
    ASSERT_EQ(w.recent_staff_labels[0]->text(), "CD");
    ASSERT_EQ(w.recent_class_labels[0]->text(), "3A");

    // A right click in single view acts like a left click.
    w.recent_label_pressed(view_staff, 0, Qt::RightButton);
    EXPECT_EQ(w.view_kind_box->currentText(), "Personal");
    EXPECT_EQ(w.object_box->currentText(), "CD");
    EXPECT_EQ(lists.current_staff, 2);

    // In split view it fills the passive panel and leaves the boxes alone.
    split_view();
    w.recent_label_pressed(view_class, 0, Qt::RightButton);
    EXPECT_EQ(ts.session.view.lower.class_, 4);
    EXPECT_EQ(ts.session.view.lower.view_kind, view_class);
    EXPECT_EQ(w.lower_caption->text(), "3A");
    EXPECT_EQ(w.view_kind_box->currentText(), "Personal");
    EXPECT_EQ(w.object_box->currentText(), "CD");

    // A name no longer in the list only sets the view-kind box.
    ts.session.view.split_view_state = 0;
    w.recent_class_labels[0]->setText(QStringLiteral("9X"));
    w.recent_label_pressed(view_class, 0, Qt::LeftButton);
    EXPECT_EQ(w.view_kind_box->currentText(), "Klasser");
    EXPECT_EQ(lists.current_class, 1);

    // The frame shows the current staff member.
    w.recent_frame_pressed(1);
    EXPECT_EQ(w.view_kind_box->currentText(), "Personal");
    EXPECT_EQ(w.object_box->currentText(), "CD");
}

TEST_F(NavigationWindowTest, TheWeekBoxMovesToATypedWeekAndRedraws) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    view.current_week = 2436;
    w.week_edit->setText(QStringLiteral("244"));
    w.week_edit->setText(QStringLiteral("24-4"));
    EXPECT_EQ(view.current_week, 2436);
    EXPECT_EQ(overviews, 0);

    w.week_edit->setText(QStringLiteral(" 24-40"));
    EXPECT_EQ(view.current_week, 2440);
    EXPECT_EQ(w.week_edit->text(), "24-40");
    EXPECT_EQ(overviews, 1);
    w.week_edit->setText(QStringLiteral("2439"));
    EXPECT_EQ(view.current_week, 2439);
    EXPECT_EQ(w.week_edit->text(), "24-39");
    EXPECT_EQ(overviews, 2);

    // Stepping the week writes the box, which redraws.
    w.show_week_code(2441);
    EXPECT_EQ(view.current_week, 2441);
    EXPECT_EQ(overviews, 3);

    // Enter on a text that names no week brings the shown week back.
    for (const char* typed : {"24-4", "2453", "24-41x"}) {
        w.week_edit->setText(QString::fromLatin1(typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.week_edit, &enter);
        EXPECT_EQ(w.week_edit->text(), "24-41") << typed;
        EXPECT_EQ(view.current_week, 2441) << typed;
    }
}

TEST_F(NavigationWindowTest, TheAllWeeksStripScrollsAndPicksAWeek) {
    MainWindow& w = *window;
    ViewState& view = ts.session.view;
    ts.session.settings.weekly_mode = 1;
    view.todays_week = 2201;
    const int first = find_calendar_row(ts.session.settings, 2340);
    add_lesson("001X", "001X", 1, QStringLiteral("2340-%1").arg(four_digit_week(get_row_week_code(first + 79))));
    view.week_overview_in_split_view = true;
    split_view();
    w.display();
    ASSERT_FALSE(w.strip_frame->isHidden());
    EXPECT_TRUE(w.strip_scroll->isEnabled());
    EXPECT_EQ(w.strip_scroll->maximum(), first + 28);
    EXPECT_EQ(w.strip_scroll->pageStep(), 18);
    EXPECT_TRUE(w.strip_picture->has_drawing());

    w.strip_scroll->setValue(first + 5);
    EXPECT_EQ(w.strip.strip_first_row, first + 5);
    EXPECT_EQ(w.strip.strip_last_row, first + 56);

    // A press in the third week column: that week in the week box, and drawn.
    w.strip_pressed(2.5 * w.strip_picture->width() * twips_per_pixel / 52);
    const int week = get_row_week_code(first + 7);
    EXPECT_EQ(view.current_week, week);
    EXPECT_EQ(w.week_edit->text(), week_box_text(week));
    EXPECT_EQ(w.strip.strip_first_row, first);  // the drawing took the span again
}

TEST_F(NavigationWindowTest, MiniaturesStandBesideTheGridAndAClickShowsTheirStaffMember) {
    MainWindow& w = *window;
    const int lesson = add_lesson("001X", "001X002X", 1);
    ts.session.current_lesson = static_cast<int16_t>(lesson);
    w.display();
    ASSERT_FALSE(w.miniature_frame->isHidden());
    EXPECT_EQ(w.miniature_frame->y(), w.upper_columns[0]->y());
    EXPECT_EQ(w.miniatures.miniature_count, 2);
    EXPECT_TRUE(w.miniature_picture->has_drawing());
    EXPECT_EQ(w.miniature_scroll->maximum(), 0);

    // Below the last miniature nothing happens; on the second one its staff member shows.
    w.miniature_pressed(w.miniatures.miniature_bottom, Qt::LeftButton);
    w.miniature_click();
    EXPECT_EQ(w.view_kind_box->currentText(), "Klasser");
    w.miniature_pressed(0.9 * w.miniatures.miniature_bottom, Qt::LeftButton);
    w.miniature_click();
    EXPECT_EQ(w.view_kind_box->currentText(), "Personal");
    EXPECT_EQ(w.object_box->currentText(), "CD");

    // The reset before a timetable is opened hides them.
    ts.session.main_window.reset_main_window();
    EXPECT_TRUE(w.miniature_frame->isHidden());
    EXPECT_EQ(w.miniatures.miniature_lesson, 0);
}

TEST_F(NavigationWindowTest, ThePanelMenuShowsItsFormAndCarriesOutItsItems) {
    MainWindow& w = *window;
    split_view();
    w.prepare_panel_menu(Panel::Upper);
    EXPECT_EQ(w.panel_menu_target, 1);
    EXPECT_TRUE(w.panel_menu->items[panel_next]->isVisible());
    EXPECT_FALSE(w.panel_menu->items[panel_monday]->isVisible());
    w.panel_menu_item_chosen(panel_next);
    EXPECT_EQ(toolbar_commands, QList<int>{10});

    ts.session.view.lower = {view_cross, 1, 0, 0, 0, QStringLiteral("1A 1B"), QStringLiteral("MÅN")};
    w.prepare_panel_menu(Panel::Lower);
    EXPECT_EQ(w.panel_menu_target, 0);
    EXPECT_FALSE(w.panel_menu->items[panel_next]->isVisible());
    EXPECT_TRUE(w.panel_menu->items[panel_monday + 4]->isVisible());
    EXPECT_FALSE(w.panel_menu->items[panel_monday + 5]->isVisible());
    EXPECT_EQ(w.panel_menu->items[panel_cross_timetable]->text(), "1A..");
    w.panel_menu_item_chosen(panel_monday + 1);
    EXPECT_EQ(ts.session.view.lower.day, 2);
    EXPECT_EQ(w.lower_caption->text(), "TIS");
}

}  // namespace
