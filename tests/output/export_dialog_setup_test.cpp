/*
 * Tests activate_export_dialog and the click and help handlers that derive the export dialog's
 * state from the session. That state covers the visibility, captions, ticks and enabled flags of
 * controls, the table's column labels, order and visibility, and a one-time preselection. The
 * fixture derives from TestSession, so the session, scripted dialogs and recorded window calls are
 * its own members; it fills two classes, two staff, two rooms and two students. Each test adjusts
 * settings, calls a handler and reads the ExportDialogState back. Several tests reset the state
 * between cases so that one activation does not feed the next.
 */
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

    // columns_visible is copied into a vector so a whole row of flags can be compared in one
    // expectation.
    std::vector<bool> shown_columns() const {
        return std::vector<bool>(state.columns_visible.begin(), state.columns_visible.end());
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
    // In weekly mode exactly one of the per-week and per-entity options ends up ticked, and the
    // per-week one stays ticked only if it was before. Without weekly mode both are off, and the
    // caption is the shorter text.
    for (const Case& c : cases) {
        state = ExportDialogState{};
        s.weekly_mode = static_cast<int16_t>(c.weekly_mode);
        state.per_week_option = c.option11_before;
        // The third merge option is ticked before each activation. Outside weekly mode the second
        // and third options are disabled, and the tick moves to the first.
        state.pdf_merge_options = {false, false, true, false};
        activate_export_dialog(session);
        EXPECT_EQ(state.weekly_controls_visible, c.weekly_mode == 1);
        EXPECT_EQ(state.per_week_option, c.option11);
        EXPECT_EQ(state.per_entity_option, c.option12);
        EXPECT_EQ(state.only_active_caption, QString::fromUtf8(c.check24));
        // Merging by class or week needs weekly scheduling.
        const std::array<bool, 4> merge = c.weekly_mode == 1 ? std::array{false, false, true, false}
                                                             : std::array{true, false, false, false};
        EXPECT_EQ(state.pdf_merge_options, merge);
        EXPECT_EQ(state.pdf_merge_options_enabled, (std::array{true, c.weekly_mode == 1, c.weekly_mode == 1, true}));
        EXPECT_EQ(state.week_number_only_check_visible, c.weekly_mode == 1);
        // Column 7, captioned inweek by the preset further down, is shown only in weekly mode.
        EXPECT_EQ(state.columns_visible[7], c.weekly_mode == 1);
    }
}

// Staff-only mode hides the class controls for any non-zero value, but only
// the value 1 unticks the class columns and hides their table columns.
TEST_F(ExportDialogSetupTest, StaffOnlyModeHidesTheClassControls) {
    // 9 stands for a non-zero value other than 1 and is checked against both 0 and 1.
    for (const int mode : {0, 1, 9}) {
        state = ExportDialogState{};
        s.staff_only_mode = static_cast<int16_t>(mode);
        // rooms_word is used as given in the rooms captions and lower-cased in the two list
        // frames.
        session.rooms_word = mode == 0 ? QStringLiteral("Salar") : QStringLiteral("Platser");
        state.selection_edits[0] = QStringLiteral("7A");
        activate_export_dialog(session);
        const bool staff_only = mode != 0;
        EXPECT_EQ(state.class_controls_visible, !staff_only) << mode;
        // Whenever the class controls are hidden, the class box is emptied.
        EXPECT_EQ(state.selection_edits[0], staff_only ? "" : "7A");
        EXPECT_EQ(state.pdf_merge_per_timetable_caption, staff_only ? "Personal" : "Klass etc");
        EXPECT_EQ(state.list_print_frame_caption,
                  staff_only ? "Skriv för varje pass ut" : "Skriv för varje lektion ut");
        EXPECT_EQ(state.list_export_frame_caption, staff_only ? "Visa för varje pass" : "Visa för varje lektion");
        EXPECT_EQ(state.rooms_row_caption, session.rooms_word);
        EXPECT_EQ(state.list_print_rooms_caption, session.rooms_word.toLower());
        EXPECT_EQ(state.list_export_rooms_caption, session.rooms_word.toLower());
        EXPECT_EQ(state.checks[list_print_classes_check], mode != 1);
        EXPECT_EQ(state.checks[list_export_classes_check], mode != 1);
        EXPECT_EQ(state.checks_enabled[list_print_classes_check], mode != 1);
        EXPECT_EQ(state.column_labels[0], staff_only ? "Verksamhet" : "Ämne");
        EXPECT_EQ(state.column_labels[6], session.rooms_word);
        EXPECT_EQ(state.columns_visible[5], mode != 1);
        EXPECT_EQ(state.columns_visible[9], mode != 1);
        // With students the student buttons come back even in staff-only mode.
        EXPECT_TRUE(state.students_button_visible && state.student_overview_button_visible);
    }
}

TEST_F(ExportDialogSetupTest, StudentButtonsAndTheirMarkFollowTheStudents) {
    // The student buttons follow student_count, and the chosen-label follows a non-empty
    // selected_students. With no students, all three controls are hidden even though a key is
    // still selected.
    activate_export_dialog(session);
    EXPECT_TRUE(state.students_button_visible);
    EXPECT_FALSE(state.students_chosen_label_visible);
    session.selected_students = QStringLiteral("KEY2");
    activate_export_dialog(session);
    EXPECT_TRUE(state.students_chosen_label_visible);
    t.student_count = 0;
    activate_export_dialog(session);
    EXPECT_FALSE(state.students_button_visible || state.student_overview_button_visible ||
                 state.students_chosen_label_visible);
}

TEST_F(ExportDialogSetupTest, WithoutTimeSumsTheDutyTimeBoxesAreOffForGood) {
    s.sum_times = 0;
    activate_export_dialog(session);
    // With sum_times 0, all four duty-time controls are unticked and disabled, and columns 9 and
    // 10 are hidden.
    EXPECT_FALSE(state.print_duty_times_check || state.print_duty_times_check_enabled || state.pdf_duty_times_check ||
                 state.pdf_duty_times_check_enabled);
    EXPECT_FALSE(state.columns_visible[9] || state.columns_visible[10]);
    // A tick through a loaded set is undone at the next activation.
    state.print_duty_times_check = true;
    activate_export_dialog(session);
    EXPECT_FALSE(state.print_duty_times_check);

    // Ticking either box by hand is refused with a message.
    for (const auto& [box, click] : {std::pair{&state.print_duty_times_check, &print_duty_times_clicked},
                                     std::pair{&state.pdf_duty_times_check, &pdf_duty_times_clicked}}) {
        // Each pair holds a check and its click handler. Clearing the dialogs makes each count
        // start from zero.
        dialogs.clear();
        *box = true;
        click(session);
        EXPECT_FALSE(*box);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, "Summering av tjänstgöringstid är avstängd i Planora.ini.");
        EXPECT_EQ(dialogs.shown[0].title, "Skriv ut");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
    }
    // With sum_times 1 the same click keeps the tick and shows nothing.
    s.sum_times = 1;
    dialogs.clear();
    state.print_duty_times_check = true;
    print_duty_times_clicked(session);
    EXPECT_TRUE(state.print_duty_times_check);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ExportDialogSetupTest, TheSchoolsoftPresetSetsTheColumnsAtEveryActivation) {
    s.schoolsoft_mode = 1;
    for (const int weekly : {0, 1}) {
        s.weekly_mode = static_cast<int16_t>(weekly);
        state = ExportDialogState{};
        state.schoolsoft_check = true;
        // Every order field starts as 9, so the expectations reveal which fields the preset
        // overwrites.
        state.column_order_edits = {"9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9", "9"};
        // The preset writes fixed captions, orders 2..8 for the first seven columns and 1 for the
        // last, and blanks for the four columns before it. The week column keeps order 9 only in
        // weekly mode; otherwise it is emptied, and it is shown only in weekly mode.
        schoolsoft_preset_clicked(session);
        const std::array<QString, 13> captions{"subject", "day",  "starttime", "length",  "teacher",
                                               "group",   "room", "inweek",    "Delning", "Proc snittid klass",
                                               "Proc snittid personal", "Noter", "externalid"};
        EXPECT_EQ(state.column_labels, captions);
        const QString period = weekly ? QStringLiteral("9") : QString();
        EXPECT_EQ(state.column_order_edits,
                  (std::array<QString, 13>{"2", "3", "4", "5", "6", "7", "8", period, "", "", "", "", "1"}));
        EXPECT_EQ(shown_columns(), (std::vector<bool>{true, true, true, true, true, true, true, weekly == 1, false,
                                                      false, false, false, true}));
        EXPECT_EQ(state.week_number_only_check_visible, weekly == 1);
        EXPECT_TRUE(state.schoolsoft_check_visible);
    }

    // Unticked, the own captions come back and the numbers stay.
    state.schoolsoft_check = false;
    // Unticking restores default_table_captions and shows all 13 columns, but it keeps the typed
    // orders, as the 12 shows.
    state.column_order_edits[0] = QStringLiteral("12");
    schoolsoft_preset_clicked(session);
    EXPECT_EQ(state.column_labels, default_table_captions());
    EXPECT_EQ(state.column_order_edits[0], "12");
    EXPECT_EQ(shown_columns(), std::vector<bool>(13, true));
}

TEST_F(ExportDialogSetupTest, WithoutSchoolsoftThePresetIsUntickedAndHidden) {
    state.schoolsoft_check = true;
    // Without the preset mode the check is cleared and hidden, the first and last captions are the
    // defaults, and column 12 is hidden with its order blank.
    activate_export_dialog(session);
    EXPECT_FALSE(state.schoolsoft_check);
    EXPECT_FALSE(state.schoolsoft_check_visible);
    EXPECT_EQ(state.column_labels[0], "Ämne");
    EXPECT_EQ(state.column_labels[12], "Id");
    EXPECT_FALSE(state.columns_visible[12]);
    EXPECT_TRUE(state.column_order_edits[12].isEmpty());
}

TEST_F(ExportDialogSetupTest, AfterAPickListNothingAndAfterHelpNoColumnSetUp) {
    s.schoolsoft_mode = 1;
    state.schoolsoft_check = true;
    state.column_order_edits[0] = QStringLiteral("20");

    // The activation after a pick list only clears the flag. The duty tick survives even though
    // sum_times is 0, and the order stays 20.
    state.pick_list_returned = true;
    s.sum_times = 0;
    activate_export_dialog(session);
    EXPECT_FALSE(state.pick_list_returned);
    EXPECT_TRUE(state.print_duty_times_check);
    EXPECT_EQ(state.column_order_edits[0], "20");

    // A help button sets skip_print_dialog_setup. The next activation clears that flag and still
    // resets the duty tick, but it leaves the column orders alone. Only the activation after that
    // lets the preset write order 2 again.
    ASSERT_TRUE(export_dialog_help(session, QStringLiteral("table_help_button")));
    EXPECT_EQ(windows.calls, QStringList{"show_manual_section"});
    activate_export_dialog(session);
    EXPECT_FALSE(session.skip_print_dialog_setup);
    EXPECT_FALSE(state.print_duty_times_check);
    EXPECT_EQ(state.column_order_edits[0], "20");
    activate_export_dialog(session);
    EXPECT_EQ(state.column_order_edits[0], "2");
}

TEST_F(ExportDialogSetupTest, HelpButtonsShowTheirSectionsOfTheManual) {
    QStringList sections;
    // Each call is recorded as "from | to | show", so the sequence of sections can be compared as
    // a list.
    windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        sections << from + " | " + to + " | " + QString::number(show);
    };
    for (const char* help :
         {"help_button", "print_help_button", "pdf_help_button", "html_help_button", "list_print_help_button",
          "list_export_help_button", "table_help_button", "overview_help_button", "calendar_help_button"})
        EXPECT_TRUE(export_dialog_help(session, QString::fromLatin1(help)));
    // A control that is not a help button returns false and adds no section.
    EXPECT_FALSE(export_dialog_help(session, QStringLiteral("close_button")));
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
    // The part before "//" picks the box, or the students, where Bo is found by name and replaced
    // by the key KEY2. The part after it is the designation.
    const Case cases[] = {
        {"Klasser//7A", {"7A", "", ""}, "", false},
        {"Personal// CD ", {"", "CD", ""}, "", false},
        {"Salar//R2", {"", "", "R2"}, "", false},
        {"Elever//Bo", {"", "", ""}, "KEY2", false},
        // A cross timetable: its designations stand first and last among other words.
        {"7b, ab r1 och 7a//Mån", {"7A 7B", "AB", "R1"}, "", true},
    };
    s.weekly_mode = 1;
    // current_week is what every activation with a preselection writes into the week box.
    session.view.current_week = 1306;
    session.view.current_student = 2;
    for (const Case& c : cases) {
        state = ExportDialogState{};
        state.selection_edits = {"8C", "EF", "R9"};
        state.checks[all_staff_check] = true;
        state.period_edit = QStringLiteral("Lov");
        session.selected_students = QStringLiteral("KEY1");
        session.print_preselection = QString::fromUtf8(c.handed);
        // Each activation with a preselection also clears the all-staff tick and the period box,
        // replaces selected_students, sets the week box to the current week, and consumes the
        // preselection.
        activate_export_dialog(session);
        EXPECT_EQ(state.selection_edits, c.boxes) << c.handed;
        EXPECT_EQ(session.selected_students, QString::fromLatin1(c.students));
        EXPECT_EQ(state.print_cross_timetables_check, c.cross);
        EXPECT_FALSE(state.checks[all_staff_check]);
        EXPECT_TRUE(state.period_edit.isEmpty());
        EXPECT_EQ(state.weeks_edit, "1306");
        EXPECT_TRUE(session.print_preselection.isEmpty());
    }
    // Used once: the next activation keeps what the user typed.
    state.selection_edits[0] = QStringLiteral("7B");
    activate_export_dialog(session);
    EXPECT_EQ(state.selection_edits[0], "7B");

    // Outside weekly scheduling the week box is left alone.
    s.weekly_mode = 0;
    state.weeks_edit = QStringLiteral("x");
    session.print_preselection = QStringLiteral("Klasser//7A");
    // apply_print_preselection is called directly here, without an activation.
    apply_print_preselection(session);
    EXPECT_TRUE(state.weeks_edit.isEmpty());
}

TEST_F(ExportDialogSetupTest, Interlocks) {
    state.pdf_merge_options = {false, false, false, true};
    state.pdf_cross_timetables_check = true;
    // Ticking cross timetables moves the merge choice to the first option, and unticking leaves
    // the choice alone.
    pdf_cross_timetables_clicked(state);
    EXPECT_EQ(state.pdf_merge_options, (std::array{true, false, false, false}));
    state.pdf_merge_options = {false, true, false, false};
    state.pdf_cross_timetables_check = false;
    pdf_cross_timetables_clicked(state);
    EXPECT_EQ(state.pdf_merge_options, (std::array{false, true, false, false}));

    // "Slå ihop pdf-filer" and "Skapa länksida" exclude each other; merged
    // files take no suffixes.
    state.merge_pdf_files_check = true;
    // Unticking the link page leaves the merge box off. The suffix box is enabled only while
    // merging is off.
    merge_pdf_files_clicked(state);
    EXPECT_FALSE(state.list_link_page_check);
    EXPECT_FALSE(state.list_suffixes_enabled);
    state.list_link_page_check = true;
    list_link_page_clicked(state);
    EXPECT_FALSE(state.merge_pdf_files_check);
    EXPECT_TRUE(state.list_suffixes_enabled);
    state.list_link_page_check = false;
    list_link_page_clicked(state);
    EXPECT_FALSE(state.merge_pdf_files_check);
}

TEST_F(ExportDialogSetupTest, UnloadingStartsTheStateAgain) {
    state.selection_edits[0] = QStringLiteral("7A");
    state.current_tab = tab_table;
    state.selection.first_row = 5;
    // Unloading resets the whole state to its default, tab and selection included, and asks the
    // window layer to unload the print dialog.
    unload_export_dialog(session);
    EXPECT_EQ(state, ExportDialogState{});
    EXPECT_EQ(windows.calls, QStringList{"unload_print_dialog"});
}

}  // namespace
