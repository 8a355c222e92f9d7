/*
 * Drives the QuickLessonDialog offscreen against a copy of the example school, opening it through
 * the session's show_quick_lesson_dialog as the week chart does. The fixture routes that call to
 * open_with_weeks, and each test then calls activation by hand. Only after activation do the
 * title, the weekend boxes and the labels reflect the current class and settings. The tests then
 * fill the fields, press buttons, and read back the lessons created, the messages shown and the
 * busy strip's pixels.
 */
#include "editing/quick_lesson_dialog.h"

#include "editing/quick_lesson_strip_panel.h"
#include "model/time_of_day.h"
#include "support/example_school.h"
#include "support/test_session.h"

#include <QApplication>
#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>

namespace {

// QuickLessonDialog offscreen on a copy of the example school, opened as the week
// overview chart opens it.
struct QuickLessonDialogTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    QTemporaryDir folder;
    std::unique_ptr<QuickLessonDialog> form;

    QuickLessonDialogTest() {
        open_example_school(session, folder.path());
        form = std::make_unique<QuickLessonDialog>(session);
        // Closing must not delete the form: the unique_ptr owns it, and tests use it again after
        // Cancel.
        form->setAttribute(Qt::WA_DeleteOnClose, false);
        // Stands in for the chart's way of opening the window, handing over the chart's week text.
        windows.on_quick_lesson_dialog = [this](const QString& weeks) { form->open_with_weeks(weeks); };
        // Activation needs a current class, as the last test shows, so subject and class 1 are set
        // up front.
        t.current_subject = 1;
        t.current_class = 1;
    }
};

TEST_F(QuickLessonDialogTest, OpenedFromTheChartItCreatesLessonsOutsideTheClassesBusyTimes) {
    form->field_edits[quick_note]->setText("kvar");
    session.windows.show_quick_lesson_dialog("2640-2645");
    form->activation();
    EXPECT_EQ(form->field_edits[quick_weeks]->text(), "2640-2645");
    // Opening clears the note typed beforehand; only the weeks come from the chart.
    EXPECT_EQ(form->field_edits[quick_note]->text(), "");
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(form->windowTitle(), "Skapa lektion för " + t.class_designations[1] + ", " + t.subject_designations[1]);
    // The example school has five days per week, so the Saturday box exists but stays hidden.
    EXPECT_FALSE(form->day_checks[6]->isVisibleTo(form.get()));
    EXPECT_TRUE(form->day_checks[5]->isVisibleTo(form.get()));

    form->day_checks[main_row]->click();  // "Alla" checks all seven
    for (int d = 1; d <= 7; ++d) EXPECT_TRUE(form->day_checks[d]->isChecked());
    // Fills the strip with the class's busy intervals for the ticked days and weeks.
    form->free_times_button->click();
    const std::vector<BusyInterval>& busy = form->busy_strip->intervals();
    ASSERT_FALSE(busy.empty());
    // The first half hour of the day that no busy box touches.
    int start = session.settings.day_start;
    const auto overlaps = [&](int from) {
        for (const BusyInterval& b : busy)
            if (b.start < from + 6 && from < b.end) return true;
        return false;
    };
    while (start + 6 <= session.settings.day_end && overlaps(start)) ++start;
    ASSERT_LE(start + 6, session.settings.day_end);

    // The strip shows a busy box in red and the free rest in green.
    form->busy_strip->resize(216, 14);
    const QImage strip = form->busy_strip->grab().toImage();
    // The pixel at the middle of the first busy interval must be red.
    const int busy_x = static_cast<int>(strip_x(session, (busy[0].start + busy[0].end) / 2, 216));
    EXPECT_EQ(strip.pixelColor(busy_x, 7), QColor(255, 0, 0));
    // start + 1.5 lies inside the free half hour, so its pixel is the light green of free time.
    EXPECT_EQ(strip.pixelColor(static_cast<int>(strip_x(session, start + 1.5, 216)), 7), QColor(128, 255, 128));

    const int count = t.lesson_count;
    form->field_edits[quick_staff]->setText("-");
    form->field_edits[quick_rooms]->setText("-");
    form->field_edits[quick_length]->setText("30");
    form->field_edits[quick_time]->setText(QString(format_time_of_day(start)).trimmed());
    form->ok_button->click();
    // All seven days are ticked but the week has five, so one lesson per weekday over the single
    // week group gives 5.
    EXPECT_EQ(dialogs.messages().last().text, " 5 lektion(er) skapad(e).");
    EXPECT_EQ(t.lesson_count, count + 5);
    EXPECT_EQ(t.lesson_weeks[count + 1], "2640-2645");
    // OK leaves the window open; only Cancel hides it, and the fields keep their text.
    EXPECT_TRUE(form->isVisible());

    form->cancel_button->click();
    EXPECT_FALSE(form->isVisible());
    EXPECT_EQ(form->field_edits[quick_length]->text(), "30");
    form->help_button->click();
    EXPECT_EQ(windows.calls.last(), "show_manual_section");
}

// The window outlives a change of the days per week in the settings: each
// activation offers the weekend boxes of the week as it now stands.
TEST_F(QuickLessonDialogTest, TheWeekendBoxesFollowTheDaysPerWeekAtEachActivation) {
    ASSERT_EQ(session.settings.days_per_week, 5);
    session.windows.show_quick_lesson_dialog("2640");
    // The change comes after opening and still counts, because activation reads the setting anew.
    session.settings.days_per_week = 7;
    form->activation();
    for (int base : {main_row, first_week_row, last_week_row}) {
        EXPECT_TRUE(form->day_checks[base + 6]->isVisibleTo(form.get()));
        EXPECT_TRUE(form->day_checks[base + 7]->isVisibleTo(form.get()));
    }
    EXPECT_TRUE(form->column_letters[7]->isVisibleTo(form.get()));

    // A Saturday ticked is a Saturday lesson.
    form->day_checks[main_row + 6]->click();
    form->field_edits[quick_staff]->setText("-");
    form->field_edits[quick_rooms]->setText("-");
    form->field_edits[quick_length]->setText("30");
    form->field_edits[quick_time]->setText(QString(format_time_of_day(session.settings.day_start)).trimmed());
    const int count = t.lesson_count;
    form->ok_button->click();
    ASSERT_EQ(t.lesson_count, count + 1);
    // The ticked Saturday box is stored as day 6.
    EXPECT_EQ(t.lesson_table[count + 1][col_day], 6);

    session.settings.days_per_week = 6;
    form->activation();
    EXPECT_TRUE(form->day_checks[main_row + 6]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->day_checks[main_row + 7]->isVisibleTo(form.get()));
    EXPECT_FALSE(form->column_letters[7]->isVisibleTo(form.get()));
}

TEST_F(QuickLessonDialogTest, WithoutAClassTheActivationHidesTheWindow) {
    // Code 103 is half an hour after 97's 8.00 and is labelled 8.3.
    session.settings.day_start = 103;
    session.windows.show_quick_lesson_dialog("2640");
    t.current_class = 0;
    form->activation();
    EXPECT_EQ(dialogs.messages().last().text, "Ingen klass har tilldelats lektionen. Gör om markeringen.");
    EXPECT_EQ(dialogs.messages().last().title, "Skapa lektion");
    EXPECT_FALSE(form->isVisible());
    // Activation sets the labels even when it then hides the window for want of a class.
    EXPECT_EQ(form->day_start_label->text(), "8.3");
    EXPECT_EQ(form->rooms_label->text(), session.rooms_word + "/\nresurser");
    // A day without length draws only the green strip.
    session.settings.day_end = session.settings.day_start;
    form->busy_strip->set_intervals({{110, 120}});
    const QImage strip = form->busy_strip->grab().toImage();
    EXPECT_EQ(strip.pixelColor(5, 5), QColor(128, 255, 128));
}

}  // namespace
