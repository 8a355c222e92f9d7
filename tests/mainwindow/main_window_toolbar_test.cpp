/*
 * Tests the main window's toolbar commands, driven mostly through hooks.toolbar_action with a
 * button index, and also through mouse events on the buttons and through menu items. The fixture
 * fills the session's timetable first and only then builds the MainWindow over it. Each test picks
 * a view through the view-kind and object boxes, runs one or more actions, and then checks
 * ViewState, the Timetable and the widgets. Going by the cases: 5 toggles split view, 6 activates
 * the lower panel, 7 goes back, 8 to 11 are first, previous, next and last, 12 and 13 step through
 * cross-timetable lists, and 14 and 15 step weeks.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "mainwindow/toolbar_commands.h"
#include "model/week_calendar.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window over the school of SchoolSession (classes 1A 1B 2A 3A 3B, staff
// AB CD 1A, rooms 101 1B) with one lesson, so that split view can start.
class ToolbarTest : public ::testing::Test {
protected:
    // The single lesson is written before the window is constructed, so the window starts with
    // lesson_count 1 and split view is possible.
    ToolbarTest() {
        Timetable& t = ts.session.timetable;
        t.lesson_count = 1;
        t.lesson_table[1][col_subject] = 1;
        t.lesson_table[1][col_length] = 60;
        t.lesson_classes[1] = QStringLiteral("001X");
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
    }
    // Calls the hook directly, so no mouse event or button frame is involved; only the last test
    // exercises the buttons themselves.
    void action(int index) { window->hooks.toolbar_action(index); }
    // The kind is set before the object because choosing a kind refills the object box; setting
    // the object first would be lost.
    void show(const char* kind, const char* object) {
        window->view_kind_box->setCurrentText(QString::fromUtf8(kind));
        window->object_box->setCurrentText(QString::fromUtf8(object));
    }
    QString object_text() const { return window->object_box->currentText(); }

    // Declaration order matters: view binds to ts.session.view and window is built from
    // ts.session, so ts must come first. Members are destroyed in reverse order, so the window
    // goes before the session it uses.
    SchoolSession ts;
    ViewState& view = ts.session.view;
    std::unique_ptr<MainWindow> window;
};

// Entering split view copies the upper selection into the lower panel. That includes the
// visibility of extra column 6 and its header Tag, while column 7, never shown, stays hidden.
TEST_F(ToolbarTest, SplitViewShowsTheTimetableTwiceAndLeavesTheActiveOne) {
    MainWindow& w = *window;
    show("Klasser", "1B");
    w.upper_columns[6]->show();
    w.upper_headers[6]->Tag = QStringLiteral("x");
    action(5);
    EXPECT_EQ(view.split_view_state, 1);
    EXPECT_EQ(view.upper, view.lower);
    EXPECT_EQ(view.lower.class_, 2);
    EXPECT_EQ(view.lower.object_text, "1B");
    EXPECT_EQ(w.upper_caption->text(), "1B");
    EXPECT_EQ(w.lower_caption->text(), "1B");
    EXPECT_FALSE(w.lower_caption->isHidden());
    EXPECT_FALSE(w.lower_columns[6]->isHidden());
    EXPECT_EQ(w.lower_headers[6]->Tag, "x");
    EXPECT_TRUE(w.lower_columns[7]->isHidden());
    EXPECT_FALSE(w.toolbar_buttons[6]->isHidden());
    EXPECT_TRUE(w.toolbar_buttons[18]->isHidden());
    // The upper grid takes 49 percent of the full height, rounded; a full height of 1000 gives
    // 490.
    EXPECT_EQ(view.upper_grid_height, std::nearbyint(0.49 * view.grid_full_height));

    // The lower panel made active shows 3A; leaving split view keeps 3A.
    action(6);
    EXPECT_EQ(view.split_view_state, 2);
    w.object_box->setCurrentText(QStringLiteral("3A"));
    EXPECT_EQ(view.upper.class_, 2);
    action(5);
    EXPECT_EQ(view.split_view_state, 0);
    EXPECT_EQ(ts.session.timetable.current_class, 4);
    EXPECT_EQ(object_text(), "3A");
    EXPECT_EQ(view.upper.class_, 4);
    EXPECT_TRUE(w.lower_caption->isHidden() && w.upper_caption->isHidden() && w.lower_columns[0]->isHidden());
    EXPECT_TRUE(w.toolbar_buttons[6]->isHidden());
    EXPECT_FALSE(w.toolbar_buttons[18]->isHidden());
    EXPECT_EQ(view.upper_grid_height, view.grid_full_height);
}

// An interval survives leaving split view only when the active panel matches the ruler it was
// drawn on: lower/lower and upper/upper keep end 133, and the two mixed cases reset it to 0.
TEST_F(ToolbarTest, LeavingSplitViewKeepsAnIntervalOnlyFromTheActiveLowerRuler) {
    MainWindow& w = *window;
    const struct {
        bool lower_active, on_lower_ruler, kept;
    } cases[] = {{true, true, true}, {false, true, false}, {true, false, false}, {false, false, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lower_active << c.on_lower_ruler);
        // "1A 1B" is a cross-timetable kind text, whose objects are weekdays.
        show("1A 1B", "MÅN");
        action(5);
        if (c.lower_active) action(6);
        view.marked_interval_start = 121;
        view.marked_interval_end = 133;
        (c.on_lower_ruler ? w.lower_interval_shape : w.upper_interval_shape)->show();
        action(5);
        EXPECT_EQ(view.marked_interval_end, c.kept ? 133 : 0);
        EXPECT_EQ(w.upper_interval_shape->isHidden(), !c.kept);
        EXPECT_TRUE(w.lower_interval_shape->isHidden());
        // Hides the upper shape so the next case starts with neither shape shown.
        w.upper_interval_shape->hide();
    }
}

// A student view refuses split view with one exclamation message and leaves the state at 0.
TEST_F(ToolbarTest, SplitViewIsRefusedForStudentsAndDoesNothingWithoutLessons) {
    view.view_kind = view_student;
    action(5);
    ASSERT_EQ(ts.dialogs.messages().size(), 1);
    EXPECT_EQ(ts.dialogs.messages()[0].text, "Delad visning ej möjlig med elevschema.");
    EXPECT_EQ(ts.dialogs.messages()[0].title, "Delad visning");
    EXPECT_EQ(ts.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(view.split_view_state, 0);

    show("Klasser", "1A");
    ts.session.timetable.lesson_count = 0;
    // With no lessons, entering split view does nothing.
    action(5);
    EXPECT_EQ(view.split_view_state, 0);
    // Leaving it, as New and the reset do, works without lessons.
    ts.session.timetable.lesson_count = 1;
    // Enter split view with a lesson, then drop to zero lessons: clear_main_window must still
    // leave split view and hide the lower caption.
    action(5);
    ts.session.timetable.lesson_count = 0;
    ts.session.main_window.clear_main_window();
    EXPECT_EQ(view.split_view_state, 0);
    EXPECT_TRUE(window->lower_caption->isHidden());
}

// Steps stop at the ends of each list and never wrap. For example, 2A with "previous" (9) gives
// 1B, and 3B with "next" (10) stays 3B. The staff list ends with 1A and the room list is 101 then
// 1B.
TEST_F(ToolbarTest, StepsStopAtTheEndsOfEachKind) {
    const struct {
        const char* kind;
        const char* from;
        int button;
        const char* to;
    } cases[] = {
        {"Klasser", "3B", 10, "3B"}, {"Klasser", "3A", 10, "3B"}, {"Klasser", "1A", 9, "1A"},
        {"Klasser", "2A", 9, "1B"},  {"Klasser", "2A", 8, "1A"},  {"Klasser", "1B", 11, "3B"},
        {"Personal", "AB", 11, "1A"}, {"Personal", "1A", 10, "1A"}, {"Salar", "101", 10, "1B"},
        {"Salar", "101", 9, "101"},  {"1A 1B", "FRE", 10, "FRE"}, {"1A 1B", "MÅN", 9, "MÅN"},
        {"1A 1B", "TIS", 11, "FRE"}, {"1A 1B", "ONS", 8, "MÅN"},  {"1A 1B", "ONS", 10, "TOR"},
    };
    for (const auto& c : cases) {
        show(c.kind, c.from);
        action(c.button);
        EXPECT_EQ(object_text(), QString::fromUtf8(c.to)) << c.kind << " " << c.from << " " << c.button;
    }
    // One class: "first" leaves it unchosen, "last" chooses it.
    Timetable& t = ts.session.timetable;
    // With one class and none chosen, "first" leaves current_class at 0 and "last" selects class
    // 1.
    show("Klasser", "1A");
    t.class_count = 1;
    t.current_class = 0;
    action(8);
    EXPECT_EQ(t.current_class, 0);
    action(11);
    EXPECT_EQ(t.current_class, 1);
}

// Four students of 1B, of whom only 1, 3 and 4 appear in the lesson's added-student keys, so steps
// skip student 2. From 2, "next" gives 3 and "previous" gives 1, and the class stays 1B (2)
// throughout.
TEST_F(ToolbarTest, StudentStepsFollowTheListOrder) {
    Timetable& t = ts.session.timetable;
    t.student_count = 4;
    for (int i = 1; i <= 4; ++i)
        t.student_table[i] = {QStringLiteral("Elev %1").arg(i), QStringLiteral("K%1").arg(i, 3, 10, QChar(u'0')),
                              QStringLiteral("1B")};
    t.lesson_added_students[1] = QStringLiteral("K001K003K004");  // students 1, 3 and 4 are listed
    show("Elever", "1B Elev 1");
    const struct {
        int current, button, expected;
    } cases[] = {{1, 10, 3}, {3, 10, 4}, {4, 10, 4}, {2, 10, 3}, {4, 9, 3}, {2, 9, 1}, {1, 9, 1}, {3, 8, 1},
                 {1, 11, 4}};
    for (const auto& c : cases) {
        view.current_student = static_cast<int16_t>(c.current);
        action(c.button);
        EXPECT_EQ(view.current_student, c.expected) << c.current << " " << c.button;
        EXPECT_EQ(t.current_class, 2);
    }
    EXPECT_EQ(object_text(), "1B Elev 4");
}

// In weekly mode, "next" from Friday moves to Monday and bumps current_week from 1834 to 1835,
// shown as "18-35"; "previous" undoes both.
TEST_F(ToolbarTest, FridayOfAWeeklyCrossTimetableStepsToMondayOfTheNextWeek) {
    MainWindow& w = *window;
    ts.session.settings.weekly_mode = 1;
    view.current_week = 1834;
    show("1A 1B", "FRE");
    action(10);
    EXPECT_EQ(view.current_day, 1);
    EXPECT_EQ(object_text(), "MÅN");
    EXPECT_EQ(view.current_week, 1835);
    EXPECT_EQ(w.week_edit->text(), "18-35");
    action(9);
    EXPECT_EQ(object_text(), "FRE");
    EXPECT_EQ(view.current_week, 1834);
    // Two forward week steps and one back step leave a net +1: 1834 → 1835, "18-35".
    action(15);
    action(15);
    action(14);
    EXPECT_EQ(w.week_edit->text(), "18-35");
}

// Typed weeks are read with or without the dash, and the arrows step from the typed week. 2653 + 1
// gives "27-01". At the calendar's first week, 25-48, "back" stays put, and at 50-43 "forward"
// stays put.
TEST_F(ToolbarTest, TheWeekArrowsStepFromTheTypedWeekAndStopAtTheEndsOfTheCalendar) {
    MainWindow& w = *window;
    Settings& s = ts.session.settings;
    s.weekly_mode = 1;
    s.calendar_start_row = 1300;  // the first week the box takes is 25-48
    view.current_week = 2726;
    const struct {
        const char* typed;
        int button;
        const char* shown;
    } cases[] = {
        {"2646", 15, "26-47"},  {"26-46", 14, "26-45"},
        {"2653", 15, "27-01"},  // the year end of a year with 53 weeks
        {"27-52", 15, "28-01"}, {"2548", 14, "25-48"}, {"5043", 15, "50-43"},
    };
    for (const auto& c : cases) {
        w.week_edit->setText(QString::fromLatin1(c.typed));
        action(c.button);
        EXPECT_EQ(w.week_edit->text(), QString::fromLatin1(c.shown)) << c.typed;
        EXPECT_EQ(week_box_text(view.current_week), QString::fromLatin1(c.shown)) << c.typed;
    }
    // Friday of the last week: the next day would lie past the calendar.
    show("1A 1B", "FRE");
    // Friday of the last week cannot step forward: both the day and the week stay.
    action(10);
    EXPECT_EQ(object_text(), "FRE");
    EXPECT_EQ(view.current_week, 5043);
}

// With no saved lists, 12 shows all classes as a cross text. With class_count 0, 13 shows all
// staff instead.
TEST_F(ToolbarTest, CrossTimetableListsStepWithinTheSavedOnesOrShowAllClasses) {
    MainWindow& w = *window;
    action(12);
    EXPECT_EQ(w.view_kind_box->currentText(), "1A 1B 2A 3A 3B");
    ts.session.timetable.class_count = 0;
    action(13);
    EXPECT_EQ(w.view_kind_box->currentText(), "AB CD 1A");

    // Two saved lists. Stepping stops at both ends, for example a third 12 stays at "3A 3B", and
    // from position 0 a "previous" stays at 0.
    ts.save_cross_timetables({"1A 1B", "3A 3B"});
    view.view_list_position = 0;
    action(13);
    EXPECT_EQ(view.view_list_position, 0);
    EXPECT_EQ(w.view_kind_box->currentText(), "AB CD 1A");
    const QList<std::pair<int, const char*>> steps{{12, "1A 1B"}, {12, "3A 3B"}, {12, "3A 3B"}, {13, "1A 1B"},
                                                   {13, "1A 1B"}};
    for (const auto& [button, list] : steps) {
        action(button);
        EXPECT_EQ(w.view_kind_box->currentText(), QString::fromUtf8(list));
    }
}

// watch_back_memory records the current view once per tick, so the two changes between ticks count
// as one. Back therefore returns to 1A, not 1B, and a second back goes to CD again.
TEST_F(ToolbarTest, BackTogglesBetweenTheLastTwoViews) {
    action(7);  // nothing remembered yet
    EXPECT_EQ(object_text(), "1A");
    watch_back_memory(view);
    show("Klasser", "1B");
    show("Personal", "CD");  // two changes within one tick count once
    watch_back_memory(view);
    action(7);
    EXPECT_EQ(window->view_kind_box->currentText(), "KLASSER");
    EXPECT_EQ(object_text(), "1A");
    watch_back_memory(view);
    action(7);
    EXPECT_EQ(view.view_kind, view_staff);
    EXPECT_EQ(object_text(), "CD");
}

// Hovering frames button 10 and a press shifts it. The release restores its position, clears the
// hover and runs "next" (1A → 1B). A double-click runs it again (→ 2A).
TEST_F(ToolbarTest, ButtonsFrameUnderThePointerAndADoubleClickRunsTwice) {
    MainWindow& w = *window;
    PictureBox* next = w.toolbar_buttons[10];
    const QPoint home = next->pos();
    auto send = [&](QEvent::Type type, Qt::MouseButton button = Qt::LeftButton) {
        QMouseEvent event(type, QPointF(3, 3), next->mapToGlobal(QPointF(3, 3)), button,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
        QApplication::sendEvent(next, &event);
    };
    QMouseEvent move(QEvent::MouseMove, QPointF(3, 3), next->mapToGlobal(QPointF(3, 3)), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(next, &move);
    EXPECT_EQ(w.toolbar_hover_index, 10);
    EXPECT_TRUE(next->has_drawing());

    send(QEvent::MouseButtonPress);
    EXPECT_NE(next->pos(), home);
    EXPECT_NE(w.toolbar_button_pressed, 0);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(next->pos(), home);
    EXPECT_EQ(w.toolbar_hover_index, 0);
    EXPECT_EQ(object_text(), "1B");
    send(QEvent::MouseButtonDblClick);
    send(QEvent::MouseButtonRelease);
    EXPECT_EQ(object_text(), "2A");
    // The other buttons press it down and let it up, and run nothing.
    for (Qt::MouseButton button : {Qt::RightButton, Qt::MiddleButton}) {
        send(QEvent::MouseButtonPress, button);
        EXPECT_NE(next->pos(), home);
        send(QEvent::MouseButtonRelease, button);
        send(QEvent::MouseButtonDblClick, button);
        send(QEvent::MouseButtonRelease, button);
        EXPECT_EQ(next->pos(), home);
        EXPECT_EQ(object_text(), "2A");
    }

    EXPECT_EQ(w.toolbar_buttons[3]->toolTip(), "Skapa/redigera lektioner");
    EXPECT_EQ(w.toolbar_buttons[16]->toolTip(), "Ångra senast gjorda förändring");
    // A picture is saved only when the environment variable names a folder.
    const QString folder = qEnvironmentVariable("PLANORA_SCREENSHOTS");
    if (!folder.isEmpty()) {
        w.resize(1024, 768);
        EXPECT_TRUE(w.toolbar->grab().save(QDir(folder).filePath(QStringLiteral("toolbar.png"))));
    }
}

// In a student view the match switch only clears its check. From a staff view it enters split view
// with Monday's cross timetable below. A second and third trigger with one cross and one week
// shown leave lower unchanged and the switch on.
TEST_F(ToolbarTest, TheViewMatchSwitchPreparesACrossAndAWeekTimetable) {
    MainWindow& w = *window;
    // In a student timetable it only clears its check mark.
    view.match_panels = true;
    view.view_kind = view_student;
    w.match_panels_item->trigger();
    EXPECT_FALSE(view.match_panels);
    EXPECT_FALSE(w.match_panels_item->isChecked());

    // From single view: split view, the lower panel Monday's class cross timetable.
    show("Personal", "AB");
    w.match_panels_item->trigger();
    EXPECT_TRUE(w.match_panels_item->isChecked());
    EXPECT_EQ(view.split_view_state, 1);
    EXPECT_EQ(view.lower.view_kind, view_cross);
    EXPECT_EQ(view.lower.day, 1);
    EXPECT_EQ(w.lower_caption->text(), "MÅN");

    // One cross and one week timetable shown: only the check mark changes.
    const ViewSelection lower = view.lower;
    w.match_panels_item->trigger();
    w.match_panels_item->trigger();
    EXPECT_EQ(view.lower, lower);
    EXPECT_TRUE(view.match_panels);

    // A cross timetable in the active panel gives the passive one the first class's week.
    w.match_panels_item->trigger();
    show("1A 1B", "TIS");
    view.lower.view_kind = view_cross;
    // With a cross timetable in the active upper panel, the passive lower panel becomes class 1's
    // week timetable.
    w.match_panels_item->trigger();
    EXPECT_EQ(view.lower.view_kind, view_class);
    EXPECT_EQ(view.lower.class_, 1);
    EXPECT_EQ(view.lower.kind_text, "Klasser");
    EXPECT_EQ(w.lower_caption->text(), "1A");

    // Opening another timetable clears the switches and leaves split view.
    w.cross_of_dragged_item->trigger();
    ts.session.main_window.reset_main_window();
    EXPECT_FALSE(view.match_panels || view.cross_of_dragged);
    EXPECT_FALSE(w.cross_of_dragged_item->isChecked());
    EXPECT_EQ(view.split_view_state, 0);
}

// Items are found by object name. prepare_menu enables them from the settings: student collisions
// need student_list_file, work unit names need work_unit_count above 0, and group lists are
// disabled once a student list is set.
TEST_F(ToolbarTest, OpeningTheMenusEnablesAndCaptionsTheirItems) {
    MainWindow& w = *window;
    auto item = [&](const char* name) { return w.findChild<QAction*>(QString::fromLatin1(name)); };
    w.prepare_menu(w.lessons_menu);
    EXPECT_FALSE(item("student_collisions_item")->isEnabled());
    EXPECT_FALSE(item("work_unit_names_item")->isEnabled());
    EXPECT_EQ(item("room_collisions_item")->text(), "Kollisionskolla ej Salar");
    EXPECT_EQ(item("group_lists_item")->shortcut(), QKeySequence(QStringLiteral("Ctrl+G")));
    ts.session.settings.student_list_file = QStringLiteral("elever.txt");
    ts.session.settings.work_unit_count = 2;
    w.prepare_menu(w.lessons_menu);
    EXPECT_TRUE(item("student_collisions_item")->isEnabled());
    EXPECT_FALSE(item("group_lists_item")->isEnabled());
    EXPECT_TRUE(item("work_unit_names_item")->isEnabled());
    w.prepare_menu(w.lists_menu);
    EXPECT_TRUE(item("groups_item")->isEnabled());  // its own message explains a missing student list

    // A switch set by the settings shows as a check mark.
    view.collision_check_disabled = true;
    // show_collision_switches copies the view flag into the check mark; triggering the item flips
    // both back.
    ts.session.main_window.show_collision_switches();
    EXPECT_TRUE(item("collision_check_off_item")->isChecked());
    item("collision_check_off_item")->trigger();
    EXPECT_FALSE(view.collision_check_disabled);
    EXPECT_FALSE(item("collision_check_off_item")->isChecked());

    // The undo item follows the store.
    EXPECT_FALSE(w.undo_item->isEnabled());
    // Making undo available enables the menu item and shows toolbar button 16.
    ts.session.main_window.set_undo_available(true);
    EXPECT_TRUE(w.undo_item->isEnabled());
    EXPECT_FALSE(w.toolbar_buttons[16]->isHidden());
}

}  // namespace
