#include "mainwindow/main_window.h"
#include "overview/list_options_panel.h"
#include "model/option_arrays.h"
#include "overview/placement_conditions_panel.h"
#include "overview/placement_run_panel.h"
#include "settings/settings_file.h"
#include "support/test_session.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

class OptionPanelsTest : public ::testing::Test {
protected:
    OptionPanelsTest() { window = std::make_unique<Form1>(ts.session, QSizeF(15360, 11520)); }

    TestSession ts;
    Session& s = ts.session;
    std::unique_ptr<Form1> window;
};

TEST_F(OptionPanelsTest, TheListOptionsShowTheArrayAndWriteEveryEditBack) {
    s.settings.lunch_length = 30;
    s.settings.alt_options[alt_longest_gap] = 120;
    s.settings.alt_options[alt_cross_subject_on_day] = 1;
    s.view.view_kind = view_cross;
    s.view.marked_interval_end = 130;
    s.overview.visa_ALT();
    ListOptionsPanel& panel = *window->list_options_panel;
    EXPECT_EQ(panel.Check11[7]->text(), QStringLiteral("Minst 30 min lunch för personal"));
    EXPECT_TRUE(panel.Check11[3]->isChecked());
    EXPECT_TRUE(panel.Check11[6]->isEnabled());
    EXPECT_EQ(panel.Text12->text(), QStringLiteral("120"));

    panel.Text12->setText(QStringLiteral("450"));
    EXPECT_EQ(s.settings.alt_options[alt_longest_gap], 300);
    EXPECT_EQ(panel.Text12->text(), QStringLiteral("450"));
    panel.Check11[1]->click();
    EXPECT_EQ(s.settings.alt_options[alt_only_staff_with_conditions], 1);
}

TEST_F(OptionPanelsTest, TheConditionsAreCheckedIntoTheArrayAndWrittenBack) {
    // Nothing to copy before the panel was first written.
    s.overview.set_AUTO();
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    EXPECT_EQ(s.settings.auto_conditions[auto_earliest_start], 0);

    s.settings.auto_conditions[auto_earliest_start] = 99;
    s.settings.auto_conditions[auto_latest_end] = 205;
    s.overview.skriv_AUTO();
    PlacementConditionsPanel& panel = *window->placement_conditions_panel;
    EXPECT_EQ(panel.Text9->text(), QStringLiteral(" 8.10"));
    panel.Text9->setText(QString());
    panel.Text10->setText(QStringLiteral("10"));
    s.overview.set_AUTO();
    EXPECT_EQ(ts.dialogs.count(QStringLiteral("Ange tiden i formen 9.00.")), 1);
    EXPECT_EQ(panel.Text9->text(), QStringLiteral(" 8.10"));
    EXPECT_EQ(s.settings.auto_conditions[auto_least_break], 2);

    // Writing the settings checks the panel into the array first.
    panel.Text10->setText(QStringLiteral("15"));
    QTemporaryDir dir;
    ASSERT_TRUE(write_settings_file(s, dir.filePath(QStringLiteral("Planora.ini")), SettingsFileKind::Global).ok);
    EXPECT_EQ(s.settings.auto_conditions[auto_least_break], 3);
}

TEST_F(OptionPanelsTest, VisaAutoShowsThePanelThatOptionPanelNames) {
    window->show();
    for (const int panel : {2, 3, 1}) {
        s.view.option_panel = static_cast<int16_t>(panel);
        window->placement_run_panel->Command8->setEnabled(true);
        s.overview.visa_AUTO();
        EXPECT_EQ(window->Picture16->isVisible(), panel == 2);
        EXPECT_EQ(window->Picture17->isVisible(), panel == 1);
        EXPECT_EQ(window->Picture18->isVisible(), panel == 3);
        EXPECT_EQ(window->placement_run_panel->Command8->isEnabled(), panel != 3);
    }
}

}  // namespace
