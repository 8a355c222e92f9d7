/*
 * Checks the settings dialog's model without any widgets. fill_settings_dialog copies the
 * session's settings into the model's text and tick fields, and apply_settings_dialog takes them
 * back. The interlock functions decide which fields are enabled. settings_dialog_outcome turns the
 * session's status word into keeping the boxes, refilling them or unloading the dialog.
 * save_settings_to_global_file runs the same checks as OK and writes Planora.ini into the
 * session's config folder, which the fixture points at a temporary folder. Every message shown is
 * recorded by TestSession, and each test fills the model before touching it, as the dialog does
 * before the user types.
 */
#include "settings/settings_dialog_model.h"

#include "settings/settings_file.h"
#include "support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The reminder expected after a save while a timetable is in memory, with its three lines joined
// by CR LF.
const QString saved_notice = QStringLiteral(
    "Spara även schemat för att inställningarna ska vara aktiva.\r\n"
    "Den ini-fil som sparas med schemat gäller alltid över\r\n"
    "inställningarna i filen planora.ini.");

// Gives each test one session whose config folder is the temporary folder, so global_file() names
// the file a save writes. The fixed clock keeps date-dependent defaults, such as the school year,
// the same on every run.
struct SettingsDialogModelTest : ::testing::Test {
    TestSession t;
    Session& session = t.session;
    Settings& s = session.settings;
    SettingsDialogModel m;
    QTemporaryDir dir;

    SettingsDialogModelTest() {
        session.config_folder = dir.path();
        session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
    }

    // Keeps only the texts, in the order shown, so a test can compare all messages with one
    // QStringList.
    QStringList messages() const {
        QStringList texts;
        for (const auto& shown : t.dialogs.messages()) texts << shown.text;
        return texts;
    }

    // The file name is spelled "Planora.ini" here, while the messages and button text say
    // "planora.ini".
    QString global_file() const { return dir.filePath(QStringLiteral("Planora.ini")); }
};

// Loading shows each setting in its box's form and changes no setting, not
// even for an empty list of work units.
TEST_F(SettingsDialogModelTest, LoadingShowsTheSettingsAndChangesNone) {
    s.school_name = "Skolan";
    // A lunch length of 0 and a max_characters of 0 are shown as empty boxes, not as "0".
    s.lunch_length = 0;
    // The start week is shown as stored even though weekly mode is off and its box will be
    // disabled.
    s.start_week = 1334;
    s.max_characters = 0;
    // 9 is a staff-only value the file keeps as it is; the dialog field is only a tick, so it
    // shows ticked.
    s.staff_only_mode = 9;
    s.link_box_background = "FF80C0";
    // The blanks stored around the weeks are dropped in the box.
    s.excluded_weeks = " 1344 1346 ";
    s.upload_password = "hemligt";
    s.work_teams[1] = {"LAG1", "AB CD"};
    s.work_team_count = 1;
    // A copy, so the whole record can be compared after loading.
    const Settings before = s;

    fill_settings_dialog(session, m);
    EXPECT_EQ(s, before);
    EXPECT_EQ(session.status_word, 0);
    EXPECT_EQ(m.school_name, "Skolan");
    // Times are shown right-aligned in five characters, so 8.00 gets one leading blank and 17.00
    // none.
    EXPECT_EQ(m.day_start, " 8.00");
    EXPECT_EQ(m.day_end, "17.00");
    EXPECT_EQ(m.lunch_start, "11.00");
    EXPECT_EQ(m.lunch_length, "");
    EXPECT_EQ(m.full_time_teaching, " 1000");
    EXPECT_EQ(m.full_time_other, " 1100");
    EXPECT_EQ(m.lunch_deduction, "");
    // The other full time is kept as a number too, beside its text " 1100".
    EXPECT_EQ(m.entered_full_time_other, 1100);
    EXPECT_EQ(m.start_week, "1334");
    EXPECT_EQ(m.end_week, "0");
    EXPECT_EQ(m.excluded_weeks, "1344 1346");
    EXPECT_EQ(m.max_characters, "");
    EXPECT_EQ(m.box_font_size, "10");
    EXPECT_EQ(m.line_width, "4");
    EXPECT_EQ(m.shade_level, "230");
    EXPECT_EQ(m.link_box_background, "FF80C0");
    EXPECT_EQ(m.upload_password, "hemligt");
    EXPECT_TRUE(m.link_box);
    EXPECT_TRUE(m.sum_times);
    EXPECT_TRUE(m.staff_only_mode);
    // Weekly mode is off, so the weekly fields are disabled and the working-time fields enabled;
    // fixed times are off, so their box is disabled.
    EXPECT_FALSE(m.work_units_visible);
    EXPECT_FALSE(m.weekly_fields_enabled);
    EXPECT_TRUE(m.working_time_enabled);
    EXPECT_FALSE(m.fixed_times_enabled);
    // The placeholder work unit is in the box only.
    EXPECT_EQ(m.work_units, "- = \r\n");
    EXPECT_EQ(m.work_teams, "LAG1 = AB CD\r\n");

    // OK takes over what the boxes show, the placeholder unit included.
    apply_settings_dialog(session, m);
    // The placeholder line "- = " is parsed like a typed line, so OK gives one unit named "-" with
    // no classes.
    EXPECT_EQ(s.work_unit_count, 1);
    EXPECT_EQ(s.work_units[1], (WorkGroup{"-", ""}));
    EXPECT_EQ(s.start_week, 1334);
    EXPECT_EQ(s.end_week, 0);
}

TEST_F(SettingsDialogModelTest, InterlocksFollowTheLoadedValues) {
    // Weekly mode enables the weekly fields and disables the working-time ones; no_classes makes
    // the box tick fixed times.
    s.weekly_mode = 1;
    s.no_classes = 1;
    fill_settings_dialog(session, m);
    EXPECT_TRUE(m.weekly_fields_enabled);
    EXPECT_FALSE(m.working_time_enabled);
    // "Inga klasser" ticks fixed times in the box; the box of times follows the setting.
    EXPECT_TRUE(m.no_classes);
    EXPECT_TRUE(m.fixed_times_on);
    // Whether the times box is enabled follows the stored fixed_times_on, which is still 0, not
    // the tick shown.
    EXPECT_FALSE(m.fixed_times_enabled);

    m.weekly_mode = false;
    // Each interlock reads only model fields, so the test sets the field first and then calls it,
    // as a click would.
    weekly_mode_interlock(m);
    EXPECT_FALSE(m.weekly_fields_enabled);
    EXPECT_TRUE(m.working_time_enabled);
    m.fixed_times_on = true;
    fixed_times_interlock(m);
    EXPECT_TRUE(m.fixed_times_enabled);
    m.no_classes = false;
    no_classes_interlock(m);
    // Unticking "Inga klasser" leaves fixed times ticked.
    EXPECT_TRUE(m.fixed_times_on);
}

// Every refusal of one OK is reported, and the refilled boxes show the
// values that replaced the refused ones.
TEST_F(SettingsDialogModelTest, TwoRefusalsAreBothShownAndTheRefillShowsTheReplacements) {
    s.school_year = "lå 24/25";
    fill_settings_dialog(session, m);
    // Two refused values and one valid value in the same OK.
    m.school_year = "0910";
    m.line_width = "50";
    m.school_name = "Nya skolan";
    // refilled means the boxes are loaded again from the settings, which by now hold the
    // replacement values.
    EXPECT_EQ(apply_settings_dialog(session, m), SettingsDialogOutcome::refilled);
    EXPECT_EQ(messages(), QStringList({"Ange läsår i formen 09/10 alternativt kalenderår i formen 2009.",
                                       "Felaktig linjebredd. Bredden satt till 4."}));
    for (const auto& shown : t.dialogs.messages()) {
        EXPECT_EQ(shown.title, "Planora.ini");
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(m.school_year, "lå 24/25");
    EXPECT_EQ(m.line_width, "4");
    // The valid field is taken over although other fields in the same OK were refused.
    EXPECT_EQ(s.school_name, "Nya skolan");
    EXPECT_EQ(session.status_word, 0);
}

TEST_F(SettingsDialogModelTest, OutcomeFollowsTheStatus) {
    int options_shown = 0;
    // Counts how often the list options are shown.
    session.overview.show_list_options = [&] { ++options_shown; };
    fill_settings_dialog(session, m);

    // Status 4: the boxes keep what was typed.
    m.school_year = "skrivet";
    // Under status 4 the typed text stays in the boxes, and the outcome resets the status word to
    // 0.
    session.status_word = 4;
    EXPECT_EQ(settings_dialog_outcome(session, m), SettingsDialogOutcome::kept);
    EXPECT_EQ(m.school_year, "skrivet");
    EXPECT_EQ(session.status_word, 0);

    // Status 2 refills the boxes, so the typed school year gives way to the stored one.
    session.status_word = 2;
    EXPECT_EQ(settings_dialog_outcome(session, m), SettingsDialogOutcome::refilled);
    EXPECT_EQ(m.school_year, s.school_year);

    // While saving to Planora.ini nothing closes the dialog but the save.
    m.save_to_global_file = 1;
    // A pending save first keeps the dialog open and clears the flag; the next call then unloads.
    EXPECT_EQ(settings_dialog_outcome(session, m), SettingsDialogOutcome::kept);
    EXPECT_EQ(m.save_to_global_file, 0);
    EXPECT_EQ(settings_dialog_outcome(session, m), SettingsDialogOutcome::unload);
    // After the four outcome calls above, the options have been shown four times.
    EXPECT_EQ(options_shown, 4);

    // The options are shown again only while the list options are the panel shown.
    session.view.option_panel = 2;
    settings_dialog_outcome(session, m);
    EXPECT_EQ(options_shown, 4);
}

TEST_F(SettingsDialogModelTest, SavingWritesTheGlobalFileEvenWithRefusedValues) {
    // A nonzero list position, so the test can see the save reset it to 0.
    session.view.view_list_position = 3;
    fill_settings_dialog(session, m);
    m.line_width = "50";
    m.school_year = "0910";
    // The save runs the checks of OK, reports both refusals and still writes the file with the
    // replacement values.
    save_settings_to_global_file(session, m);
    EXPECT_EQ(messages(), QStringList({"Ange läsår i formen 09/10 alternativt kalenderår i formen 2009.",
                                       "Felaktig linjebredd. Bredden satt till 4."}));
    EXPECT_EQ(session.view.view_list_position, 0);
    EXPECT_EQ(m.save_to_global_file, 0);

    // A fresh session reads the saved file back, to show what was written.
    TestSession other;
    read_settings_file(other.session, global_file());
    EXPECT_EQ(other.session.status_word, 0);
    EXPECT_EQ(other.session.settings.line_width, 4);
}

TEST_F(SettingsDialogModelTest, SavingWithATimetableInMemoryReminds) {
    // Lessons alone, or staff alone, are enough to count as a timetable in memory.
    for (const bool lessons : {true, false}) {
        // Cleared each round, so only that round's single message is counted.
        t.dialogs.clear();
        session.timetable.lesson_count = lessons ? 1 : 0;
        session.timetable.staff_count = lessons ? 0 : 1;
        fill_settings_dialog(session, m);
        save_settings_to_global_file(session, m);
        ASSERT_EQ(t.dialogs.messages().size(), 1);
        const auto& notice = t.dialogs.messages()[0];
        EXPECT_EQ(notice.text, saved_notice);
        EXPECT_EQ(notice.title, "Planora.ini");
        EXPECT_EQ(notice.icon, MessageIcon::Information);
    }
}

// The file holds the FTP password: only its owner may read it. A failed
// write is reported and not followed by the reminder.
TEST_F(SettingsDialogModelTest, SavedFileIsPrivateAndAWriteErrorIsReported) {
    session.timetable.lesson_count = 1;
    fill_settings_dialog(session, m);
    m.upload_password = "hemligt";
    save_settings_to_global_file(session, m);
    // Only the owner's read bit may be set among read bits; group and others may neither read nor
    // write.
    const QFile::Permissions permissions = QFile::permissions(global_file());
    EXPECT_TRUE(permissions & QFile::ReadOwner);
    EXPECT_FALSE(permissions & (QFile::ReadGroup | QFile::ReadOther | QFile::WriteGroup | QFile::WriteOther));

    t.dialogs.clear();
    // A folder that cannot be made: a file stands where it would go.
    QFile blocker(dir.filePath(QStringLiteral("fil")));
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    session.config_folder = dir.filePath(QStringLiteral("fil/Planora"));
    save_settings_to_global_file(session, m);
    ASSERT_EQ(t.dialogs.messages().size(), 1);
    EXPECT_TRUE(t.dialogs.messages()[0].text.startsWith("Fel vid skrivning av "));
}

// What the dialog accepts is read back unchanged from the saved file.
TEST_F(SettingsDialogModelTest, AcceptedValuesSurviveSaveAndRead) {
    fill_settings_dialog(session, m);
    // 240 is the largest lunch length the reader accepts; settings_file_test shows 241 being
    // refused.
    m.lunch_length = "240";
    m.line_width = "20";
    m.max_characters = "10000";
    // Equal lunch start and end, both 12.00, read back as 145.
    m.lunch_start = "12.00";
    m.lunch_end = "12.00";
    m.upload_password = "hemligt";
    m.staff_only_mode = true;
    save_settings_to_global_file(session, m);
    ASSERT_TRUE(messages().isEmpty()) << messages().join(" | ").toStdString();

    TestSession other;
    // The reading session gets the same fixed clock as the saving one.
    other.session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(8, 0)));
    read_settings_file(other.session, global_file());
    EXPECT_TRUE(other.dialogs.messages().isEmpty());
    const Settings& read = other.session.settings;
    EXPECT_EQ(read.lunch_length, 240);
    EXPECT_EQ(read.line_width, 20);
    EXPECT_EQ(read.max_characters, 10000);
    EXPECT_EQ(read.lunch_start, 145);
    EXPECT_EQ(read.lunch_end, 145);
    EXPECT_EQ(read.upload_password, "hemligt");
    EXPECT_EQ(read.staff_only_mode, 1);
}

TEST_F(SettingsDialogModelTest, HelpButtonsShowTheirSections) {
    QStringList sections;
    // Records each manual section request as "from | to | show".
    t.windows.on_manual_section = [&](const QString& from, const QString& to, int show) {
        sections << from + " | " + to + " | " + QString::number(show);
    };
    show_settings_help(session);
    show_settings_tab_help(session, tab_general);
    show_settings_tab_help(session, tab_export_folders);
    show_settings_tab_help(session, tab_special);
    // Indexes 10 and -1 name no tab and show nothing, so six calls give four sections.
    show_settings_tab_help(session, 10);
    show_settings_tab_help(session, -1);
    EXPECT_EQ(sections, QStringList({
                            "Ytterligare en lista är Planora.ini | 2.9 Egna | 1",
                            "Läsår anges i formen | Arbetsenheter, arbetslag | 1",
                            "För export av scheman eller schemalistor som | Fasta tider | 1",
                            "Rutan Speciell användning används | Spara i Planora.ini | 1",
                        }));
}

}  // namespace
