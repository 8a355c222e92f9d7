/*
 * Tests the marked time interval of a cross timetable: marking it by dragging on the time ruler,
 * typing times in the placement run panel, the panel's 5-minute buttons, the band drawn over the
 * day columns, and the panel's placement run, cancel and help. The fixture adds one unplaced
 * lesson, builds the window, then picks the cross view and day through the combo boxes. y_of turns
 * a time code into a ruler height in twips, drag calls ruler_pressed, ruler_moved and
 * ruler_released in that order, and box reads one of the panel's line edits. Time codes count
 * 5-minute slots: 97 is 8.00, 109 is 9.00, 111 is 9.10 and 205 is 17.00.
 */
#include "mainwindow/main_window.h"
#include "mainwindow/school_session.h"
#include "overview/placement_run_panel.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <gtest/gtest.h>
#include <memory>

namespace {

// A window showing the cross timetable of 1A and 1B on Monday (the day runs
// 8.00 to 17.00), with one unplaced lesson of 1A.
class IntervalWindowTest : public ::testing::Test {
protected:
    IntervalWindowTest() {
        Timetable& t = ts.session.timetable;
        t.lesson_count = 1;
        t.lesson_table[1][col_subject] = 1;
        // No day or start is set, so the lesson stays unplaced until the run panel places it.
        t.lesson_table[1][col_length] = 60;
        t.lesson_classes[1] = QStringLiteral("001X");
        window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520));
        window->view_kind_box->setCurrentText(QStringLiteral("1A 1B"));
        window->object_box->setCurrentText(QStringLiteral("MÅN"));
        view.overview_list_kind = QStringLiteral("Ej utlagda");
    }
    // The ruler's y (twips) of a time code.
    double y_of(int time) const {
        const double height = pixels_to_twips(window->upper_time_ruler->height());
        // A linear scale over the ruler: with a height H, time 121 gives 24 × H / 108, two ninths
        // of the way down.
        return (time - 97) * height / (205 - 97);
    }
    void drag(bool lower, int from, int to) {
        window->ruler_pressed(lower, y_of(from));
        window->ruler_moved(lower, y_of(to));
        window->ruler_released(lower);
    }
    // The member pointer picks which of the panel's line edits to read, so one helper serves the
    // start and end boxes.
    QString box(QLineEdit* PlacementRunPanel::*text) const { return (window->placement_run_panel->*text)->text(); }

    SchoolSession ts;
    ViewState& view = ts.session.view;
    std::unique_ptr<MainWindow> window;
};

TEST_F(IntervalWindowTest, ADragOnTheRulerMarksTheIntervalAndItsBand) {
    MainWindow& w = *window;
    ASSERT_EQ(view.view_kind, view_cross);
    // A drag over a single slot leaves start equal to end, which counts as no interval: no band
    // and empty boxes.
    drag(false, 109, 110);  // one slot
    EXPECT_EQ(view.marked_interval_start, view.marked_interval_end);
    EXPECT_TRUE(w.interval_band->isHidden());
    EXPECT_EQ(box(&PlacementRunPanel::interval_start_edit), "");

    // Dragged upward, the interval is still stored with start before end, 97 to 121.
    drag(false, 121, 97);
    EXPECT_EQ(view.marked_interval_start, 97);
    EXPECT_EQ(view.marked_interval_end, 121);
    EXPECT_FALSE(w.upper_interval_shape->isHidden());
    // The box text is padded to five characters, giving " 8.00" but "10.00".
    EXPECT_EQ(box(&PlacementRunPanel::interval_start_edit), " 8.00");
    EXPECT_EQ(box(&PlacementRunPanel::interval_end_edit), "10.00");
    // The band runs from the first column to the left edge of the last one shown.
    ASSERT_FALSE(w.interval_band->isHidden());
    EXPECT_EQ(w.interval_band->x(), w.upper_columns[0]->x());
    int shown = 0;
    while (shown < day_column_count && !w.upper_columns[shown]->isHidden()) ++shown;
    EXPECT_EQ(w.interval_band->width(), w.upper_columns[shown - 1]->x() - w.upper_columns[0]->x());
    // The shape's y is measured from the columns' top, so the band adds the first column's y.
    EXPECT_EQ(w.interval_band->y(), w.upper_interval_shape->y() + w.upper_columns[0]->y());
    EXPECT_EQ(w.interval_band->height(), w.upper_interval_shape->height());
    EXPECT_TRUE(ts.session.overview_list.heading.contains(" 8.00-10.00")) << ts.session.overview_list.heading.toStdString();

    // Dropped, as by New, it leaves the boxes empty.
    ts.session.main_window.drop_marked_interval();
    EXPECT_TRUE(w.interval_band->isHidden());
    EXPECT_EQ(box(&PlacementRunPanel::interval_start_edit), "");
    EXPECT_EQ(box(&PlacementRunPanel::interval_end_edit), "");
    drag(false, 97, 121);

    // Outside a cross timetable the ruler marks nothing.
    w.view_kind_box->setCurrentText(QStringLiteral("Klasser"));
    // Switching away from the cross view clears the interval at once, and later ruler drags mark
    // nothing.
    EXPECT_EQ(view.marked_interval_end, 0);
    drag(false, 109, 121);
    EXPECT_EQ(view.marked_interval_end, 0);
    EXPECT_TRUE(w.upper_interval_shape->isHidden());
}

TEST_F(IntervalWindowTest, TypedTimesAndArrowsMoveTheIntervalUntilItIsGone) {
    MainWindow& w = *window;
    PlacementRunPanel& panel = *w.placement_run_panel;
    panel.interval_start_edit->setText(QStringLiteral("9.00"));
    // A start time alone marks nothing; both boxes must hold valid times.
    EXPECT_EQ(view.marked_interval_end, 0);  // the end box is still empty
    panel.interval_end_edit->setText(QStringLiteral("9.1"));
    // "9.1" is not of the accepted form, so the interval stays unset until "9.10" is typed.
    EXPECT_EQ(view.marked_interval_end, 0);
    panel.interval_end_edit->setText(QStringLiteral("9.10"));
    EXPECT_EQ(view.marked_interval_start, 109);
    // 9.00 to 9.10 gives 109 to 111, two slots.
    EXPECT_EQ(view.marked_interval_end, 111);
    EXPECT_FALSE(w.upper_interval_shape->isHidden());
    EXPECT_FALSE(w.interval_band->isHidden());

    panel.move_later_button->click();  // "Flytta + 5 min"
    // Moving later shifts both ends by one slot, keeping the length.
    EXPECT_EQ(box(&PlacementRunPanel::interval_start_edit), " 9.05");
    EXPECT_EQ(box(&PlacementRunPanel::interval_end_edit), " 9.15");
    const int shape_top = w.upper_interval_shape->y();
    panel.end_earlier_button->click();  // "Sluttid - 5 min": one slot left
    // 110 to 112 shrinks to 110 to 111, a single slot, with the shape's top unchanged.
    EXPECT_EQ(view.marked_interval_end, 111);
    EXPECT_EQ(w.upper_interval_shape->y(), shape_top);
    panel.end_earlier_button->click();
    // A second shrink makes start equal end, which clears the shape, the band and both boxes.
    EXPECT_EQ(view.marked_interval_start, view.marked_interval_end);
    EXPECT_TRUE(w.upper_interval_shape->isHidden());
    EXPECT_TRUE(w.interval_band->isHidden());
    EXPECT_EQ(box(&PlacementRunPanel::interval_start_edit), "");
    EXPECT_EQ(box(&PlacementRunPanel::interval_end_edit), "");
    panel.end_later_button->click();  // nothing without an interval
    EXPECT_EQ(view.marked_interval_start, view.marked_interval_end);
    // Lengthening without an interval does nothing and shows no message.
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());

    // A box of the right form that is no time.
    panel.interval_end_edit->setText(QStringLiteral("10.00"));
    panel.interval_start_edit->setText(QStringLiteral("x.00"));
    // "x.00" has the right form but is no time, so exactly one message asks for the form 9.00.
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Ange tiden i formen 9.00.")), 1);
}

TEST_F(IntervalWindowTest, AMarkOnThePassiveRulerMakesItsPanelActive) {
    MainWindow& w = *window;
    // Toolbar action 5 splits the view with the upper panel active; the lower panel also shows the
    // cross view.
    w.hooks.toolbar_action(5);  // split view, the upper panel active
    ASSERT_EQ(view.split_view_state, 1);
    ASSERT_EQ(view.lower.view_kind, view_cross);
    drag(true, 109, 121);
    // A mark on the lower, passive ruler makes the lower panel active (state 2), and the band
    // follows the lower shape.
    EXPECT_EQ(view.split_view_state, 2);
    EXPECT_EQ(view.view_kind, view_cross);
    EXPECT_EQ(view.marked_interval_end, 121);
    EXPECT_FALSE(w.lower_interval_shape->isHidden());
    EXPECT_TRUE(w.upper_interval_shape->isHidden());
    ASSERT_FALSE(w.interval_band->isHidden());
    EXPECT_EQ(w.interval_band->y(), w.lower_interval_shape->y() + w.lower_columns[0]->y());
}

TEST_F(IntervalWindowTest, TheWeekCrossLayoutDropsTheInterval) {
    MainWindow& w = *window;
    drag(false, 109, 121);
    ASSERT_FALSE(w.interval_band->isHidden());
    view.week_cross_layout = 1;
    // With the week cross layout, showing the band drops the interval, and new ruler drags mark
    // nothing.
    w.show_interval_band(true);
    EXPECT_EQ(view.marked_interval_start, 0);
    EXPECT_EQ(view.marked_interval_end, 0);
    EXPECT_TRUE(w.upper_interval_shape->isHidden());
    EXPECT_TRUE(w.interval_band->isHidden());
    drag(false, 109, 121);
    EXPECT_EQ(view.marked_interval_end, 0);
}

TEST_F(IntervalWindowTest, TheRunPanelPlacesCancelsAndShowsItsHelp) {
    MainWindow& w = *window;
    PlacementRunPanel& panel = *w.placement_run_panel;
    EXPECT_EQ(panel.run_caption_label->text(), "Lägg ut visade 'Ej utlagda lektioner' i tvärscheman");
    EXPECT_EQ(panel.start_earlier_button->toolTip(), "Starttid - 5 min");
    EXPECT_EQ(panel.end_later_button->toolTip(), "Sluttid + 5 min");

    panel.lay_out_button->click();
    // Placing with no interval only shows a message asking for one.
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Ange önskat tidsintervall.")), 1);
    drag(false, 109, 121);
    panel.lay_out_button->click();
    EXPECT_EQ(ts.session.timetable.lesson_table[1][col_day], 1);
    // The lesson is placed on Monday at the interval's start, 109 (9.00).
    EXPECT_EQ(ts.session.timetable.lesson_table[1][col_start], 109);
    EXPECT_EQ(panel.run_status_label->text(),
              "Funnit kombination med utläggningsläge 0,0.\nAlla möjliga kombinationer undersökta.");
    EXPECT_FALSE(panel.cancel_run_button->isEnabled());

    // "Avbryt" asks the run to stop, not the dialogs' cancel_flag.
    panel.cancel_run_button->setEnabled(true);
    panel.cancel_run_button->click();
    EXPECT_TRUE(w.class_cross_run.stop_requested);
    EXPECT_FALSE(ts.session.cancel_flag);
    // Clearing the run status empties the status label.
    ts.session.main_window.clear_run_status();
    EXPECT_EQ(panel.run_status_label->text(), "");
    w.run_panel_help_button->click();
    EXPECT_EQ(ts.windows.calls.last(), "show_manual_section");
}

}  // namespace
