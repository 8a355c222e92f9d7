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
        window = std::make_unique<Form1>(ts.session, QSizeF(15360, 11520));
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
        window->Label11->setText(QStringLiteral("1B"));
    }

    SchoolSession ts;
    std::unique_ptr<Form1> window;
    int overviews = 0;
    QList<int> toolbar_commands;
};

TEST_F(NavigationWindowTest, RecentLabelsShowTheirEntryInTheActiveOrThePassivePanel) {
    Form1& w = *window;
    EntityLists& lists = ts.session.timetable;
    w.update_recent_lists(add_lesson("004X", "002X", 1));
    ASSERT_EQ(w.Label10[0]->text(), "CD");
    ASSERT_EQ(w.Label9[0]->text(), "3A");

    // A right click in single view acts like a left click.
    w.recent_label_pressed(view_staff, 0, Qt::RightButton);
    EXPECT_EQ(w.Combo2->currentText(), "Personal");
    EXPECT_EQ(w.Combo3->currentText(), "CD");
    EXPECT_EQ(lists.current_staff, 2);

    // In split view it fills the passive panel and leaves the boxes alone.
    split_view();
    w.recent_label_pressed(view_class, 0, Qt::RightButton);
    EXPECT_EQ(ts.session.view.lower.class_, 4);
    EXPECT_EQ(ts.session.view.lower.view_kind, view_class);
    EXPECT_EQ(w.Label11->text(), "3A");
    EXPECT_EQ(w.Combo2->currentText(), "Personal");
    EXPECT_EQ(w.Combo3->currentText(), "CD");

    // A name no longer in the list only sets the view-kind box.
    ts.session.view.split_view_state = 0;
    w.Label9[0]->setText(QStringLiteral("9X"));
    w.recent_label_pressed(view_class, 0, Qt::LeftButton);
    EXPECT_EQ(w.Combo2->currentText(), "Klasser");
    EXPECT_EQ(lists.current_class, 1);

    // The frame shows the current staff member.
    w.recent_frame_pressed(1);
    EXPECT_EQ(w.Combo2->currentText(), "Personal");
    EXPECT_EQ(w.Combo3->currentText(), "CD");
}

TEST_F(NavigationWindowTest, TheWeekBoxMovesToATypedWeekAndRedraws) {
    Form1& w = *window;
    ViewState& view = ts.session.view;
    view.current_week = 2436;
    w.Text1->setText(QStringLiteral("244"));
    w.Text1->setText(QStringLiteral("24-4"));
    EXPECT_EQ(view.current_week, 2436);
    EXPECT_EQ(overviews, 0);

    w.Text1->setText(QStringLiteral(" 24-40"));
    EXPECT_EQ(view.current_week, 2440);
    EXPECT_EQ(w.Text1->text(), "24-40");
    EXPECT_EQ(overviews, 1);
    w.Text1->setText(QStringLiteral("2439"));
    EXPECT_EQ(view.current_week, 2439);
    EXPECT_EQ(w.Text1->text(), "24-39");
    EXPECT_EQ(overviews, 2);

    // Stepping the week writes the box, which redraws.
    w.show_week_code(2441);
    EXPECT_EQ(view.current_week, 2441);
    EXPECT_EQ(overviews, 3);

    // Enter on a text that names no week brings the shown week back.
    for (const char* typed : {"24-4", "2453", "24-41x"}) {
        w.Text1->setText(QString::fromLatin1(typed));
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(w.Text1, &enter);
        EXPECT_EQ(w.Text1->text(), "24-41") << typed;
        EXPECT_EQ(view.current_week, 2441) << typed;
    }
}

TEST_F(NavigationWindowTest, TheAllWeeksStripScrollsAndPicksAWeek) {
    Form1& w = *window;
    ViewState& view = ts.session.view;
    ts.session.settings.weekly_mode = 1;
    view.todays_week = 2201;
    const int first = find_calendar_row(ts.session.settings, 2340);
    add_lesson("001X", "001X", 1, QStringLiteral("2340-%1").arg(four_digit_week(get_row_week_code(first + 79))));
    view.lektioner_veckooversikt = true;
    split_view();
    w.display();
    ASSERT_FALSE(w.Picture9->isHidden());
    EXPECT_TRUE(w.HScroll1->isEnabled());
    EXPECT_EQ(w.HScroll1->maximum(), first + 28);
    EXPECT_EQ(w.HScroll1->pageStep(), 18);
    EXPECT_TRUE(w.Picture10->has_drawing());

    w.HScroll1->setValue(first + 5);
    EXPECT_EQ(w.strip.strip_first_row, first + 5);
    EXPECT_EQ(w.strip.strip_last_row, first + 56);

    // A press in the third week column: that week in the week box, and drawn.
    w.strip_pressed(2.5 * w.Picture10->width() * twips_per_pixel / 52);
    const int week = get_row_week_code(first + 7);
    EXPECT_EQ(view.current_week, week);
    EXPECT_EQ(w.Text1->text(), week_box_text(week));
    EXPECT_EQ(w.strip.strip_first_row, first);  // the drawing took the span again
}

TEST_F(NavigationWindowTest, MiniaturesStandBesideTheGridAndAClickShowsTheirStaffMember) {
    Form1& w = *window;
    const int lesson = add_lesson("001X", "001X002X", 1);
    ts.session.current_lesson = static_cast<int16_t>(lesson);
    w.display();
    ASSERT_FALSE(w.Picture7->isHidden());
    EXPECT_EQ(w.Picture7->y(), w.Label2[0]->y());
    EXPECT_EQ(w.miniatures.miniature_count, 2);
    EXPECT_TRUE(w.Picture8->has_drawing());
    EXPECT_EQ(w.VScroll1->maximum(), 0);

    // Below the last miniature nothing happens; on the second one its staff member shows.
    w.miniature_pressed(w.miniatures.miniature_bottom, Qt::LeftButton);
    w.miniature_click();
    EXPECT_EQ(w.Combo2->currentText(), "Klasser");
    w.miniature_pressed(0.9 * w.miniatures.miniature_bottom, Qt::LeftButton);
    w.miniature_click();
    EXPECT_EQ(w.Combo2->currentText(), "Personal");
    EXPECT_EQ(w.Combo3->currentText(), "CD");

    // The reset before a timetable is opened hides them.
    ts.session.main_window.reset_main_window();
    EXPECT_TRUE(w.Picture7->isHidden());
    EXPECT_EQ(w.miniatures.miniature_lesson, 0);
}

TEST_F(NavigationWindowTest, ThePanelMenuShowsItsFormAndCarriesOutItsItems) {
    Form1& w = *window;
    split_view();
    w.prepare_panel_menu(Panel::Upper);
    EXPECT_EQ(w.panel_menu_target, 1);
    EXPECT_TRUE(w.veckodagarna->vd[vd_next]->isVisible());
    EXPECT_FALSE(w.veckodagarna->vd[vd_monday]->isVisible());
    w.vd_click(vd_next);
    EXPECT_EQ(toolbar_commands, QList<int>{10});

    ts.session.view.lower = {view_cross, 1, 0, 0, 0, QStringLiteral("1A 1B"), QStringLiteral("MÅN")};
    w.prepare_panel_menu(Panel::Lower);
    EXPECT_EQ(w.panel_menu_target, 0);
    EXPECT_FALSE(w.veckodagarna->vd[vd_next]->isVisible());
    EXPECT_TRUE(w.veckodagarna->vd[vd_monday + 4]->isVisible());
    EXPECT_FALSE(w.veckodagarna->vd[vd_monday + 5]->isVisible());
    EXPECT_EQ(w.veckodagarna->vd[vd_cross_timetable]->text(), "1A..");
    w.vd_click(vd_monday + 1);
    EXPECT_EQ(ts.session.view.lower.day, 2);
    EXPECT_EQ(w.Label11->text(), "TIS");
}

}  // namespace
