#include "output/export_dialog_setup.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "session/export_dialog_state.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// Classes 7A 7B, staff AB CD, rooms R1 R2, two students.
struct ExportDialogSetupTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;

    ExportDialogSetupTest() {
        t.class_list_text = QStringLiteral("7A\r\n7B");
        t.staff_list_text = QStringLiteral("AB\r\nCD");
        t.room_list_text = QStringLiteral("R1\r\nR2");
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        t.student_table[1] = {QStringLiteral("Ada"), QStringLiteral("KEY1"), QStringLiteral("7A")};
        t.student_table[2] = {QStringLiteral("Bo"), QStringLiteral("KEY2"), QStringLiteral("7B")};
        t.student_count = 2;
    }

    std::vector<bool> shown_columns() const {
        return std::vector<bool>(state.Text9_visible.begin(), state.Text9_visible.end());
    }
};

TEST_F(ExportDialogSetupTest, WeeklySchedulingShowsTheWeekControlsAndChoosesAnOverviewLayout) {
    struct Case {
        int weekly_mode;
        bool option11_before;
        bool option11;
        bool option12;
        const char* check24;
    };
    const Case cases[] = {
        {1, false, false, true, "Visa bara klasser/personal/salar med verksamhet valda veckor"},
        {1, true, true, false, "Visa bara klasser/personal/salar med verksamhet valda veckor"},
        {0, true, false, false, "Visa bara klasser/personal/salar med verksamhet"},
    };
    for (const Case& c : cases) {
        state = ExportDialogState{};
        s.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        state.Option11 = c.option11_before;
        state.Option7 = {false, false, true, false};
        activate_export_dialog(session);
        EXPECT_EQ(state.weekly_controls_visible, c.weekly_mode == 1);
        EXPECT_EQ(state.Option11, c.option11);
        EXPECT_EQ(state.Option12, c.option12);
        EXPECT_EQ(state.Check24_caption, QString::fromUtf8(c.check24));
        // Merging by class or week needs weekly scheduling.
        const std::array<bool, 4> merge = c.weekly_mode == 1 ? std::array{false, false, true, false}
                                                             : std::array{true, false, false, false};
        EXPECT_EQ(state.Option7, merge);
        EXPECT_EQ(state.Option7_enabled, (std::array{true, c.weekly_mode == 1, c.weekly_mode == 1, true}));
        EXPECT_EQ(state.Check23_visible, c.weekly_mode == 1);
        EXPECT_EQ(state.Text9_visible[7], c.weekly_mode == 1);
    }
}

// Staff-only mode hides the class controls for any non-zero value, but only
// the value 1 unticks the class columns and hides their table columns.
TEST_F(ExportDialogSetupTest, StaffOnlyModeHidesTheClassControls) {
    for (const int mode : {0, 1, 9}) {
        state = ExportDialogState{};
        s.staff_only_mode = static_cast<int16_t>(mode);
        session.rooms_word = mode == 0 ? QStringLiteral("Salar") : QStringLiteral("Platser");
        state.Text1[0] = QStringLiteral("7A");
        activate_export_dialog(session);
        const bool staff_only = mode != 0;
        EXPECT_EQ(state.class_controls_visible, !staff_only) << mode;
        EXPECT_EQ(state.Text1[0], staff_only ? "" : "7A");
        EXPECT_EQ(state.Option7_1_caption, staff_only ? "Personal" : "Klass etc");
        EXPECT_EQ(state.Frame2_caption, staff_only ? "Skriv för varje pass ut" : "Skriv för varje lektion ut");
        EXPECT_EQ(state.Frame3_caption, staff_only ? "Visa för varje pass" : "Visa för varje lektion");
        EXPECT_EQ(state.Label1_3_caption, session.rooms_word);
        EXPECT_EQ(state.Check1_5_caption, session.rooms_word.toLower());
        EXPECT_EQ(state.Check1_9_caption, session.rooms_word.toLower());
        EXPECT_EQ(state.Check1[6], mode != 1);
        EXPECT_EQ(state.Check1[11], mode != 1);
        EXPECT_EQ(state.Check1_enabled[6], mode != 1);
        EXPECT_EQ(state.Label16[0], staff_only ? "Verksamhet" : "Ämne");
        EXPECT_EQ(state.Label16[6], session.rooms_word);
        EXPECT_EQ(state.Text9_visible[5], mode != 1);
        EXPECT_EQ(state.Text9_visible[9], mode != 1);
        // With students the student buttons come back even in staff-only mode.
        EXPECT_TRUE(state.Command27_visible && state.Command28_visible);
    }
}

TEST_F(ExportDialogSetupTest, StudentButtonsAndTheirMarkFollowTheStudents) {
    activate_export_dialog(session);
    EXPECT_TRUE(state.Command27_visible);
    EXPECT_FALSE(state.Label20_visible);
    session.selected_students = QStringLiteral("KEY2");
    activate_export_dialog(session);
    EXPECT_TRUE(state.Label20_visible);
    t.student_count = 0;
    activate_export_dialog(session);
    EXPECT_FALSE(state.Command27_visible || state.Command28_visible || state.Label20_visible);
}

TEST_F(ExportDialogSetupTest, WithoutTimeSumsTheDutyTimeBoxesAreOffForGood) {
    s.sum_times = 0;
    activate_export_dialog(session);
    EXPECT_FALSE(state.Check4 || state.Check4_enabled || state.Check7 || state.Check7_enabled);
    EXPECT_FALSE(state.Text9_visible[9] || state.Text9_visible[10]);
    // A tick through a loaded set is undone at the next activation.
    state.Check4 = true;
    activate_export_dialog(session);
    EXPECT_FALSE(state.Check4);

    // Ticking either box by hand is refused with a message.
    for (const auto& [box, click] : {std::pair{&state.Check4, &Check4_click}, std::pair{&state.Check7, &Check7_click}}) {
        dialogs.clear();
        *box = true;
        click(session);
        EXPECT_FALSE(*box);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, "Summering av tjänstgöringstid är avstängd i Planora.ini.");
        EXPECT_EQ(dialogs.shown[0].title, "Skriv ut");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
    }
    s.sum_times = 1;
    dialogs.clear();
    state.Check4 = true;
    Check4_click(session);
    EXPECT_TRUE(state.Check4);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ExportDialogSetupTest, TheSchoolsoftPresetSetsTheColumnsAtEveryActivation) {
    s.schoolsoft_mode = 1;
    for (const int weekly : {0, 1}) {
        s.weekly_mode = static_cast<int16_t>(weekly);
        state = ExportDialogState{};
        state.Check22 = true;
        state.Text9 = {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"};
        Check22_click(session);
        const std::array<QString, 13> captions{"subject", "day",  "starttime", "length",  "teacher",
                                               "group",   "room", "inweek",    "Delning", "Proc snittid klass",
                                               "Proc snittid personal", "Noter", "externalid"};
        EXPECT_EQ(state.Label16, captions);
        const QString period = weekly ? QStringLiteral("9") : QString();
        EXPECT_EQ(state.Text9, (std::array<QString, 13>{"2", "3", "4", "5", "6", "7", "8", period, "", "", "", "", "1"}));
        EXPECT_EQ(shown_columns(), (std::vector<bool>{true, true, true, true, true, true, true, weekly == 1, false,
                                                      false, false, false, true}));
        EXPECT_EQ(state.Check23_visible, weekly == 1);
        EXPECT_TRUE(state.Check22_visible);
    }

    // Unticked, the own captions come back and the numbers stay.
    state.Check22 = false;
    state.Text9[0] = QStringLiteral("12");
    Check22_click(session);
    EXPECT_EQ(state.Label16, default_table_captions());
    EXPECT_EQ(state.Text9[0], "12");
    EXPECT_EQ(shown_columns(), std::vector<bool>(13, true));
}

TEST_F(ExportDialogSetupTest, WithoutSchoolsoftThePresetIsUntickedAndHidden) {
    state.Check22 = true;
    activate_export_dialog(session);
    EXPECT_FALSE(state.Check22);
    EXPECT_FALSE(state.Check22_visible);
    EXPECT_EQ(state.Label16[0], "Ämne");
    EXPECT_EQ(state.Label16[12], "Id");
    EXPECT_FALSE(state.Text9_visible[12]);
    EXPECT_TRUE(state.Text9[12].isEmpty());
}

TEST_F(ExportDialogSetupTest, AfterAPickListNothingAndAfterHelpNoColumnSetUp) {
    s.schoolsoft_mode = 1;
    state.Check22 = true;
    state.Text9[0] = QStringLiteral("20");

    state.pick_list_returned = true;
    s.sum_times = 0;
    activate_export_dialog(session);
    EXPECT_FALSE(state.pick_list_returned);
    EXPECT_TRUE(state.Check4);
    EXPECT_EQ(state.Text9[0], "20");

    ASSERT_TRUE(export_dialog_help(session, QStringLiteral("Command21")));
    EXPECT_EQ(windows.calls, QStringList{"show_manual_section"});
    activate_export_dialog(session);
    EXPECT_FALSE(session.skip_print_dialog_setup);
    EXPECT_FALSE(state.Check4);
    EXPECT_EQ(state.Text9[0], "20");
    activate_export_dialog(session);
    EXPECT_EQ(state.Text9[0], "2");
}

TEST_F(ExportDialogSetupTest, HelpButtonsShowTheirSectionsOfTheManual) {
    QStringList sections;
    windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        sections << from + " | " + to + " | " + QString::number(show);
    };
    for (const char* help : {"Command3", "Command9", "Command14", "Command10", "Command11", "Command12", "Command21",
                             "Command30", "Command38"})
        EXPECT_TRUE(export_dialog_help(session, QString::fromLatin1(help)));
    EXPECT_FALSE(export_dialog_help(session, QStringLiteral("Command2")));
    EXPECT_EQ(sections, (QStringList{"8.1 Allmänt | 8.2 Utskrift | 1", "8.2 Utskrift | 8.3 Export | 1",
                                     "8.3 Export | 8.4 Export | 1", "8.4 Export | 8.5 Utskrift | 1",
                                     "8.5 Utskrift | 8.6 Export | 1", "8.6 Export | 8.7 Export | 1",
                                     "8.7 Export | 8.8 Översikter | 1", "8.8 Översikter | 8.9 Google Calendar | 1",
                                     "8.9 Google Calendar | 8.10 Utskrift av tjänstgöringstider | 1"}));
    EXPECT_TRUE(session.skip_print_dialog_setup);
}

TEST_F(ExportDialogSetupTest, APreselectionBecomesTheSelectionOnce) {
    struct Case {
        const char* handed;
        std::array<QString, 3> boxes;
        const char* students;
        bool cross;
    };
    const Case cases[] = {
        {"Klasser//7A", {"7A", "", ""}, "", false},
        {"Personal// CD ", {"", "CD", ""}, "", false},
        {"Salar//R2", {"", "", "R2"}, "", false},
        {"Elever//Bo", {"", "", ""}, "KEY2", false},
        // A cross timetable: its designations stand first and last among other words.
        {"7b, ab r1 och 7a//Mån", {"7A 7B", "AB", "R1"}, "", true},
    };
    s.weekly_mode = 1;
    session.view.current_week = 1306;
    session.view.current_student = 2;
    for (const Case& c : cases) {
        state = ExportDialogState{};
        state.Text1 = {"8C", "EF", "R9"};
        state.Check1[1] = true;
        state.Text3 = QStringLiteral("Lov");
        session.selected_students = QStringLiteral("KEY1");
        session.print_preselection = QString::fromUtf8(c.handed);
        activate_export_dialog(session);
        EXPECT_EQ(state.Text1, c.boxes) << c.handed;
        EXPECT_EQ(session.selected_students, QString::fromLatin1(c.students));
        EXPECT_EQ(state.Check2, c.cross);
        EXPECT_FALSE(state.Check1[1]);
        EXPECT_TRUE(state.Text3.isEmpty());
        EXPECT_EQ(state.Text2, "1306");
        EXPECT_TRUE(session.print_preselection.isEmpty());
    }
    // Used once: the next activation keeps what the user typed.
    state.Text1[0] = QStringLiteral("7B");
    activate_export_dialog(session);
    EXPECT_EQ(state.Text1[0], "7B");

    // Outside weekly scheduling the week box is left alone.
    s.weekly_mode = 0;
    state.Text2 = QStringLiteral("x");
    session.print_preselection = QStringLiteral("Klasser//7A");
    apply_print_preselection(session);
    EXPECT_TRUE(state.Text2.isEmpty());
}

TEST_F(ExportDialogSetupTest, Interlocks) {
    state.Option7 = {false, false, false, true};
    state.Check8 = true;
    Check8_click(state);
    EXPECT_EQ(state.Option7, (std::array{true, false, false, false}));
    state.Option7 = {false, true, false, false};
    state.Check8 = false;
    Check8_click(state);
    EXPECT_EQ(state.Option7, (std::array{false, true, false, false}));

    // "Slå ihop pdf-filer" and "Skapa länksida" exclude each other; merged
    // files take no suffixes.
    state.Check14 = true;
    Check14_click(state);
    EXPECT_FALSE(state.Check13);
    EXPECT_FALSE(state.list_suffixes_enabled);
    state.Check13 = true;
    Check13_click(state);
    EXPECT_FALSE(state.Check14);
    EXPECT_TRUE(state.list_suffixes_enabled);
    state.Check13 = false;
    Check13_click(state);
    EXPECT_FALSE(state.Check14);
}

TEST_F(ExportDialogSetupTest, UnloadingStartsTheStateAgain) {
    state.Text1[0] = QStringLiteral("7A");
    state.SSTab1 = tab_table;
    state.selection.first_row = 5;
    unload_export_dialog(session);
    EXPECT_EQ(state, ExportDialogState{});
    EXPECT_EQ(windows.calls, QStringList{"unload_print_dialog"});
}

}  // namespace
