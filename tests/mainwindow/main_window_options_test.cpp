/*
 * Checks the overview's option panels against the session settings. The list-options and
 * placement-conditions panels are filled from the settings arrays and write edits back, clamping
 * or rejecting some input. Edits mark the session modified only when the timetable has something
 * to save. Showing an option panel switches which of three frames is visible and whether the run
 * panel's cancel button stays enabled. Each test builds a fresh window over a test session whose
 * dialogs are recorded, so rejected input is counted as a message instead of blocking the test.
 */
#include "mainwindow/main_window.h"
#include "model/option_arrays.h"
#include "overview/list_options_panel.h"
#include "overview/placement_conditions_panel.h"
#include "overview/placement_run_panel.h"
#include "settings/settings_file.h"
#include "support/test_session.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <functional>
#include <memory>

namespace {

class OptionPanelsTest : public ::testing::Test {
protected:
    OptionPanelsTest() { window = std::make_unique<MainWindow>(ts.session, QSizeF(15360, 11520)); }

    TestSession ts;
    // Members are initialized in declaration order, so this reference to ts.session must come
    // after ts.
    Session& s = ts.session;
    std::unique_ptr<MainWindow> window;
};

TEST_F(OptionPanelsTest, TheListOptionsShowTheArrayAndWriteEveryEditBack) {
    s.settings.lunch_length = 30;
    s.settings.alt_options[alt_longest_gap] = 120;
    s.settings.alt_options[alt_cross_subject_on_day] = 1;
    s.view.view_kind = view_cross;
    s.view.marked_interval_end = 130;
    // Filling reads lunch_length, alt_options and the view into the check texts, check states and
    // edit boxes.
    s.overview.show_list_options();
    ListOptionsPanel& panel = *window->list_options_panel;
    EXPECT_EQ(panel.option_checks[interval_staff_lunch_check]->text(),
              QStringLiteral("Minst 30 min lunch för personal"));
    EXPECT_TRUE(panel.option_checks[cross_subject_on_day_check]->isChecked());
    // This check is enabled in this setup, cross view with a marked interval end.
    EXPECT_TRUE(panel.option_checks[interval_staff_conditions_check]->isEnabled());
    EXPECT_EQ(panel.longest_gap_edit->text(), QStringLiteral("120"));

    panel.longest_gap_edit->setText(QStringLiteral("450"));
    // The typed 450 is stored as 300, yet the box keeps showing 450, so the limit applies to the
    // array only.
    EXPECT_EQ(s.settings.alt_options[alt_longest_gap], 300);
    EXPECT_EQ(panel.longest_gap_edit->text(), QStringLiteral("450"));
    panel.option_checks[only_staff_with_conditions_check]->click();
    EXPECT_EQ(s.settings.alt_options[alt_only_staff_with_conditions], 1);
}

TEST_F(OptionPanelsTest, TheConditionsAreCheckedIntoTheArrayAndWrittenBack) {
    // Nothing to copy before the panel was first written.
    s.overview.store_placement_conditions();
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_EQ(s.settings.auto_conditions[auto_earliest_start], 0);

    s.settings.auto_conditions[auto_earliest_start] = 99;
    s.settings.auto_conditions[auto_latest_end] = 205;
    s.overview.show_placement_conditions();
    PlacementConditionsPanel& panel = *window->placement_conditions_panel;
    // The stored 99 is shown as a padded time of day.
    EXPECT_EQ(panel.earliest_start_edit->text(), QStringLiteral(" 8.10"));
    panel.earliest_start_edit->setText(QString());
    panel.least_break_edit->setText(QStringLiteral("10"));
    s.overview.store_placement_conditions();
    // An empty time is rejected with exactly one message, and the box gets its previous text back.
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Ange tiden i formen 9.00.")), 1);
    EXPECT_EQ(panel.earliest_start_edit->text(), QStringLiteral(" 8.10"));
    // The valid field is still stored even though another field was rejected: the typed 10 becomes
    // 2 here, and 15 later becomes 3.
    EXPECT_EQ(s.settings.auto_conditions[auto_least_break], 2);

    // Writing the settings checks the panel into the array first.
    panel.least_break_edit->setText(QStringLiteral("15"));
    QTemporaryDir dir;
    // The edit of 15 was never stored by hand. It reaches the array only because writing the
    // settings file first checks the panel in.
    ASSERT_TRUE(write_settings_file(s, dir.filePath(QStringLiteral("Planora.ini")), SettingsFileKind::Global).ok);
    EXPECT_EQ(s.settings.auto_conditions[auto_least_break], 3);
}

// The panels' values are saved with the timetable, so an edit by the user is
// a change that quitting offers to save; filling the panels is none, and a
// timetable with nothing to save stays unchanged.
TEST_F(OptionPanelsTest, AnEditOfAnOptionPanelMarksTheTimetableChanged) {
    ListOptionsPanel& options = *window->list_options_panel;
    PlacementConditionsPanel& conditions = *window->placement_conditions_panel;
    // There are five kinds of user edit, across both panels and both checks and text fields.
    const std::function<void()> edits[] = {
        [&] { options.option_checks[only_staff_with_conditions_check]->click(); },
        [&] { options.longest_lesson_edit->setText(QStringLiteral("80")); },
        [&] { conditions.no_consecutive_days_check->click(); },
        [&] { conditions.earliest_start_edit->setText(QStringLiteral("9.00")); },
        [&] { conditions.together_subjects_edit->setPlainText(QStringLiteral("MA NO")); },
    };
    for (const bool something_to_save : {true, false}) {
        // With no subjects the timetable has nothing to save, so no edit may mark it changed.
        s.timetable.subject_count = something_to_save ? 1 : 0;
        for (const auto& edit : edits) {
            // Both panels are refilled and modified is cleared before each edit, so filling itself
            // is shown not to count as a change.
            s.overview.show_list_options();
            s.overview.show_placement_conditions();
            s.modified = false;
            edit();
            EXPECT_EQ(s.modified, something_to_save);
        }
    }
    // Typing the same number again changes nothing that is saved.
    s.timetable.subject_count = 1;
    s.modified = false;
    // "080" parses to the 80 already stored, so nothing saved changes.
    options.longest_lesson_edit->setText(QStringLiteral("080"));
    EXPECT_FALSE(s.modified);
}

TEST_F(OptionPanelsTest, ShowOptionPanelShowsThePanelThatOptionPanelNames) {
    window->show();
    for (const int panel : {2, 3, 1}) {
        s.view.option_panel = static_cast<int16_t>(panel);
        // The button is enabled before each show to see whether showing the run panel disables it.
        window->placement_run_panel->cancel_run_button->setEnabled(true);
        s.overview.show_option_panel();
        EXPECT_EQ(window->placement_conditions_frame->isVisible(), panel == 2);
        EXPECT_EQ(window->list_options_frame->isVisible(), panel == 1);
        EXPECT_EQ(window->run_panel_frame->isVisible(), panel == 3);
        // The cancel button is disabled only when panel 3 is shown and no run is going on.
        EXPECT_EQ(window->placement_run_panel->cancel_run_button->isEnabled(), panel != 3);
    }
    // While "Lägg ut" searches, "Avbryt" stays usable.
    window->class_cross_run.running = true;
    window->placement_run_panel->cancel_run_button->setEnabled(true);
    s.view.option_panel = 3;
    s.overview.show_option_panel();
    EXPECT_TRUE(window->placement_run_panel->cancel_run_button->isEnabled());
    window->class_cross_run.running = false;
}

}  // namespace
