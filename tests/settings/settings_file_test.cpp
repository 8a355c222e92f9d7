/*
 * Checks read_settings_file and write_settings_file on files in a temporary folder. Lines are
 * written in the program's code page with CR LF, read into session.settings, and any messages are
 * recorded by TestSession. Each read starts from the defaults, corrects or refuses values line by
 * line, and then brings the main-window hooks into line. Each write puts the settings out in a
 * fixed order, scrambles the upload password into the owner-only global file only, and reports a
 * failure both as a message and in the returned result. Several tests compare whole Settings
 * records after a write and a read, so a setting the writer leaves out fails
 * EverySettingSurvivesWriteAndRead.
 */
#include "settings/settings_file.h"

#include "model/week_calendar.h"
#include "output/export_set_codec.h"

#include "platform/codepage.h"
#include "settings/mode_vocabulary.h"
#include "support/test_session.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

namespace {

// Title of the warnings the reader shows.
const QString warning_title = QStringLiteral("Planora.ini");

struct SettingsFileTest : ::testing::Test {
    QTemporaryDir dir;
    TestSession t;
    Session& session = t.session;
    Settings& settings = session.settings;

    // The default school year follows the clock's date, so the clock is fixed.
    SettingsFileTest() { session.clock.set_fixed(QDateTime(QDate(2024, 9, 2), QTime(8, 0))); }

    QString path(const QString& name = QStringLiteral("Planora.ini")) const { return dir.filePath(name); }

    // Writes the lines as a settings file in the program's code page with CR LF.
    void write_file(const QStringList& lines, const QString& name = QStringLiteral("Planora.ini")) const {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codepage::join_lines(lines));
    }

    // Always writes and reads Planora.ini, so each call replaces the previous file.
    void read(const QStringList& lines) {
        write_file(lines);
        read_settings_file(session, path());
    }

    QStringList file_lines(const QString& name) const {
        QFile file(path(name));
        // A missing file gives an empty list, so the caller fails on content instead of crashing.
        if (!file.open(QIODevice::ReadOnly)) return {};
        return codepage::split_lines(file.readAll());
    }

    // Writes out.ini and returns its lines; a failed write is reported with its error text and
    // gives an empty list.
    QStringList write(SettingsFileKind kind = SettingsFileKind::Timetable) {
        const SettingsWriteResult result = write_settings_file(session, path(QStringLiteral("out.ini")), kind);
        EXPECT_TRUE(result.ok) << result.error.toStdString();
        return file_lines(QStringLiteral("out.ini"));
    }

    QStringList message_texts() const {
        QStringList texts;
        for (const auto& shown : t.dialogs.messages()) texts << shown.text;
        return texts;
    }
};

using Field = int (*)(const Settings&);

// Numbers and switches: the value each line gives, and the message it shows.
TEST_F(SettingsFileTest, ReaderFixesOrRefusesValues) {
    // Lunch lines are checked against the day read so far. LUNCH1 7.00 before STARTTID 6.00 is
    // tested against the default day from 8.00, refused and set to 133 (11.00); after STARTTID
    // 6.00 it is kept as 85 (7.00).
    const QString lunch_message = QStringLiteral("Felaktig angivelse av lunchtid i Planora.ini. ");
    // The day must span at least two hours: 0.00 to 2.00 passes, while 10.00 to 11.55 resets both
    // times.
    const QString short_day = QStringLiteral("Oanvändbara tidsangivelser. Tiderna satta till 8.00 respektive 17.00.");
    // Times are stored as counts; the pairs in this file show 85 for 7.00, 97 for 8.00, 133 for
    // 11.00, 145 for 12.00, 157 for 13.00 and 205 for 17.00, which is twelve steps to an hour. So
    // 8.05 gives 97 (8.00) and 7.55 gives 95 (7.50), each taken down to ten minutes, and a refused
    // start or end falls back to 97 or 205. An empty message means no message at all may be shown.
    const struct {
        QStringList lines;
        Field field;
        int value;
        QString message;
    } cases[] = {
        // A day starts on a whole ten minutes.
        {{"STARTTID: 8.05"}, [](const Settings& s) -> int { return s.day_start; }, 97, {}},
        {{"STARTTID: 7.55"}, [](const Settings& s) -> int { return s.day_start; }, 95, {}},
        {{"STARTTID: 22.30"},
         [](const Settings& s) -> int { return s.day_start; },
         97,
         "Felaktig Starttid i Planora.ini. "},
        {{"SLUTTID: 24.05"},
         [](const Settings& s) -> int { return s.day_end; },
         205,
         "Felaktig Sluttid i Planora.ini. "},
        // A day shorter than two hours cannot be drawn.
        {{"SLUTTID: 1.00"}, [](const Settings& s) -> int { return s.day_end; }, 205, short_day},
        {{"STARTTID: 10.00", "SLUTTID: 11.55"}, [](const Settings& s) -> int { return s.day_start; }, 97, short_day},
        {{"STARTTID: 0.00", "SLUTTID: 2.00"}, [](const Settings& s) -> int { return s.day_end; }, 25, {}},
        // Lunch times are tested against the day read so far.
        {{"LUNCH1: 7.00", "STARTTID: 6.00"},
         [](const Settings& s) -> int { return s.lunch_start; },
         133,
         lunch_message},
        {{"STARTTID: 6.00", "LUNCH1: 7.00"}, [](const Settings& s) -> int { return s.lunch_start; }, 85, {}},
        {{"LUNCH1: 12.00", "LUNCH2: 11.30"},
         [](const Settings& s) -> int { return s.lunch_start; },
         133,
         lunch_message},
        {{"LUNCH2: 17.05"}, [](const Settings& s) -> int { return s.lunch_end; }, 157, lunch_message},
        // A window read before a day that does not hold it is told and set
        // back; the default window, where the file has none, is fitted to the day.
        {{"LUNCH1: 12.00", "LUNCH2: 13.00", "SLUTTID: 11.00"},
         [](const Settings& s) -> int { return s.lunch_end; },
         133,
         lunch_message},
        {{"SLUTTID: 12.00"}, [](const Settings& s) -> int { return s.lunch_end; }, 145, {}},
        {{"STARTTID: 13.00", "SLUTTID: 17.00"}, [](const Settings& s) -> int { return s.lunch_start; }, 157, {}},
        // Equal lunch times and lunch lengths up to 240 are what the settings dialog saves.
        {{"LUNCH1: 12.00", "LUNCH2: 12.00"}, [](const Settings& s) -> int { return s.lunch_end; }, 145, {}},
        {{"LUNCHLÄNGD: 240"}, [](const Settings& s) -> int { return s.lunch_length; }, 240, {}},
        {{"LUNCHLÄNGD: 241"},
         [](const Settings& s) -> int { return s.lunch_length; },
         40,
         "Felaktig angivelse av lunchlängd i Planora.ini. "},
        {{"LUNCHAVDRAG: 121"},
         [](const Settings& s) -> int { return s.lunch_deduction; },
         0,
         "Felaktig angivelse av lunchavdrag i Planora.ini. "},
        {{"LINJEBREDD: 20"}, [](const Settings& s) -> int { return s.line_width; }, 20, {}},
        {{"LINJEBREDD: 21"}, [](const Settings& s) -> int { return s.line_width; }, 4, {}},
        {{"TONINGSGRAD: 99"}, [](const Settings& s) -> int { return s.shade_level; }, 230, {}},
        {{"FONT2SIZE: 15"}, [](const Settings& s) -> int { return s.box_font_size; }, 10, {}},
        {{"ANTAL DAGAR: 6"}, [](const Settings& s) -> int { return s.days_per_week; }, 5, {}},
        {{"ANTAL DAGAR: 7"}, [](const Settings& s) -> int { return s.days_per_week; }, 7, {}},
        {{"MAX TECKEN: 20000"}, [](const Settings& s) -> int { return s.max_characters; }, 10000, {}},
        {{"FULL U: -10"}, [](const Settings& s) -> int { return s.full_time_teaching; }, 0, {}},
        {{"SUMMERA TIDER: 2"}, [](const Settings& s) -> int { return s.sum_times; }, 1, {}},
        {{"SUMMERA TIDER: 0"}, [](const Settings& s) -> int { return s.sum_times; }, 0, {}},
        // Switches: only 1 is on, or any other value than 0 is on and kept as 1.
        {{"VECKOVIS: -1"}, [](const Settings& s) -> int { return s.weekly_mode; }, 0, {}},
        {{"FASTA TIDER: -1"}, [](const Settings& s) -> int { return s.fixed_times_on; }, 1, {}},
        {{"PLANORA.LOG: 5"}, [](const Settings& s) -> int { return s.shared_use_log; }, 1, {}},
        // Staff-only mode keeps its direct-shift value 9.
        {{"BARA PERSONALSCHEMAN: 9"}, [](const Settings& s) -> int { return s.staff_only_mode; }, 9, {}},
        {{"BARA PERSONALSCHEMAN: 4"}, [](const Settings& s) -> int { return s.staff_only_mode; }, 1, {}},
        {{"IDMAX: -5"}, [](const Settings& s) -> int { return s.last_lesson_id; }, 0, {}},
        {{"IDMAX: -5"}, [](const Settings& s) -> int { return s.schoolsoft_mode; }, 1, {}},
        {{"LÄNKRUTA: 0"}, [](const Settings& s) -> int { return s.link_box; }, 0, {}},
        // Option lines: the index is in the two characters after the prefix.
        {{"VERSION: 4.4", "ALT11: 3"}, [](const Settings& s) -> int { return s.alt_options[11]; }, 3, {}},
        {{"ALT: 5"}, [](const Settings& s) -> int { return s.alt_options[0]; }, 5, {}},
        {{"AUTOVILLKOR12: -7"}, [](const Settings& s) -> int { return s.auto_conditions[12]; }, -7, {}},
        // Files older than 3.23 lose options 11 and 12.
        {{"VERSION: 3.22", "ALT11: 3"}, [](const Settings& s) -> int { return s.alt_options[11]; }, 0, {}},
    };
    // Every case reads a fresh file with cleared messages; earlier cases do not leak into later
    // ones because each read starts from the defaults.
    for (const auto& c : cases) {
        const std::string label = c.lines.join(" | ").toStdString();
        t.dialogs.clear();
        read(c.lines);
        EXPECT_EQ(c.field(settings), c.value) << label;
        if (c.message.isEmpty()) {
            EXPECT_TRUE(t.dialogs.messages().isEmpty()) << label;
        } else {
            // A case with a message must show exactly that one, with the settings title and the
            // exclamation icon.
            EXPECT_EQ(message_texts(), QStringList{c.message}) << label;
            EXPECT_EQ(t.dialogs.messages().value(0).title, warning_title) << label;
            EXPECT_EQ(t.dialogs.messages().value(0).icon, MessageIcon::Exclamation) << label;
        }
    }
}

TEST_F(SettingsFileTest, ReaderFindsKeysInAnyCaseAndPassesOverOthers) {
    // "läsår" matches LÄSÅR whatever its case. "LÄSÅR : 19/20", with a blank before the colon, and
    // "\tSCHEMARUBRIK", with a leading tab, are passed over silently, as are "DAGSFÄRGER , X" and
    // the unknown key. Reported lines are: index 25 of ALT; a line with no colon; a work unit with
    // no "="; and AUTOVILLKOR10, which the reader sets from the count of LÄGG TILLSAMMANS lines
    // instead.
    read({"läsår: 23/24", "SKOLA:  Norra  skolan ", "", "DAGSFÄRGER , X: 1", "\tSCHEMARUBRIK: Tab", "LÄSÅR : 19/20",
          "OKÄND NYCKEL: 1", "EJ VECKORNA: 2410 2411", "SPECIAL: dromkvist lärum", "ALT25: 1", "HELT FEL",
          "ARBETSENHET: utan likhetstecken", "AUTOVILLKOR10: 4"});
    EXPECT_EQ(settings.school_year, "23/24");
    // Blanks are trimmed at the ends of the value, and inner blanks are kept.
    EXPECT_EQ(settings.school_name, "Norra  skolan");
    EXPECT_EQ(settings.timetable_heading, "Schema för");
    // Excluded weeks are stored with a blank at each end.
    EXPECT_EQ(settings.excluded_weeks, " 2410 2411 ");
    EXPECT_EQ(settings.special_use, "DROMKVIST LÄRUM");
    EXPECT_EQ(settings.work_unit_count, 0);
    EXPECT_EQ(settings.auto_conditions[10], 0);
    const QString p = path();
    EXPECT_EQ(message_texts(), QStringList({"Felaktig rad i " + p + ": ALT25: 1", "Felaktig rad i " + p + ": HELT FEL",
                                            "Felaktig rad i " + p + ": ARBETSENHET: utan likhetstecken",
                                            "Felaktig rad i " + p + ": AUTOVILLKOR10: 4"}));
    for (const auto& shown : t.dialogs.messages()) EXPECT_EQ(shown.title, warning_title);
}

// Excluded weeks written by hand are read as the settings dialog takes them:
// commas separate weeks as blanks do, and a range, which excludes nothing,
// is named and kept for the dialog to correct.
TEST_F(SettingsFileTest, ExcludedWeeksReadAsTheSettingsDialogTakesThem) {
    // Commas count as blanks, so ", " leaves two blanks, written back as "2410 2411  2412".
    read({"EJ VECKORNA: 2410,2411, 2412"});
    for (const int week : {2410, 2411, 2412}) EXPECT_TRUE(contains_week(settings.excluded_weeks, week)) << week;
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
    EXPECT_TRUE(write().contains("EJ VECKORNA: 2410 2411  2412"));

    // The range is kept whole and excludes nothing, while 2510 is still excluded. The message
    // names the line and asks for single weeks, and the line is written back unchanged.
    read({"EJ VECKORNA: 2452-2501 2510"});
    EXPECT_TRUE(contains_week(settings.excluded_weeks, 2510));
    EXPECT_EQ(message_texts(), QStringList{"Felaktig rad i " + path() + ": EJ VECKORNA: 2452-2501 2510\r\n"
                                           "Ange varje enskild vecka för Ej veckorna."});
    EXPECT_TRUE(write().contains("EJ VECKORNA: 2452-2501 2510"));
}

TEST_F(SettingsFileTest, ReaderAddsListEntriesUpToTheirLimits) {
    // "åk7, a" becomes "ÅK7  A": uppercase, with the comma as a blank beside the existing one.
    // "7a,7b " becomes "7A 7B".
    QStringList lines = {"ARBETSENHET: åk7, a = 7a,7b ", "ARBETSLAG: Lag 1=AB CD",  "FAST TID: 8.00 - 8.45",
                         "FAST TID: 10.00 - 11.30",      "LÄGG TILLSAMMANS: MA SV", "LÄGG TILLSAMMANS: EN",
                         "PERIOD: HT = 2434-2451"};
    // One line more than allowed; the extra line is skipped with a message naming the limit of 24.
    for (int i = 1; i <= max_cross_timetables + 1; ++i) lines << QStringLiteral("VISA SCHEMA FÖR: 7A %1").arg(i);
    read(lines);

    EXPECT_EQ(settings.work_unit_count, 1);
    EXPECT_EQ(settings.work_units[1], (WorkGroup{"ÅK7  A", "7A 7B"}));
    EXPECT_EQ(settings.work_teams[1], (WorkGroup{"LAG 1", "AB CD"}));
    EXPECT_EQ(settings.fixed_time_count, 2);
    EXPECT_EQ(settings.fixed_times[1], (std::array<QString, 2>{"8.00", "8.45"}));
    EXPECT_EQ(settings.fixed_times[2], (std::array<QString, 2>{"10.00", "11.30"}));
    // The two LÄGG TILLSAMMANS lines set auto_conditions[10] to 2.
    EXPECT_EQ(settings.auto_conditions[10], 2);
    EXPECT_EQ(settings.subjects_together[2], "EN");
    EXPECT_EQ(settings.periods[1], "HT = 2434-2451");
    EXPECT_EQ(settings.cross_timetable_count, max_cross_timetables);
    EXPECT_EQ(settings.cross_timetables[24], "7A 24");
    EXPECT_EQ(message_texts(), QStringList({"För många rader VISA SCHEMA FÖR: i " + path() +
                                            " (högst 24). Raden hoppas över: VISA SCHEMA FÖR: 7A 25"}));
}

TEST_F(SettingsFileTest, EveryReadStartsFromTheDefaults) {
    // On 30 June the default year is still "lå 23/24"; 1 July starts the next year, as tested
    // below.
    session.clock.set_fixed(QDateTime(QDate(2024, 6, 30), QTime(12, 0)));
    // Set before the read, to show that entries 13 to 20 of alt_options survive it.
    settings.alt_options[14] = 6;
    read({"SKOLA: Norra", "LOGO: a.jpg", "STARTTID: 9.00", "PERIOD: HT = 2434", "EJ KOLLISIONSKOLL: -1",
          "AUTOVILLKOR3: 130", "ALT2: 1", "FTPL: 00"});
    ASSERT_EQ(settings.period_count, 1);
    const QString password = settings.upload_password;

    t.dialogs.clear();
    // A missing file sets the status word to -1, shows no message, and leaves the defaults plus
    // the parts named below.
    read_settings_file(session, path(QStringLiteral("saknas.ini")));
    EXPECT_EQ(session.status_word, -1);
    EXPECT_TRUE(t.dialogs.shown.isEmpty());

    // Kept: the school name, the collision switches, entries 1..5 of
    // auto_conditions (brought into line with the day) and 13..20 of alt_options.
    Settings expected;
    expected.school_year = QStringLiteral("lå 23/24");
    expected.school_name = QStringLiteral("Norra");
    // Entries 1, 2, 4 and 5 follow the day read: a start of 9.00 (109), the default end (205), a
    // lunch end of 13.00 (157) and a length of 40. Entry 3 keeps the file's 130.
    expected.auto_conditions[1] = 109;
    expected.auto_conditions[2] = 205;
    expected.auto_conditions[3] = 130;
    expected.auto_conditions[4] = 157;
    expected.auto_conditions[5] = 40;
    expected.alt_options[14] = 6;
    // The password stays for the same (here empty) server and user.
    expected.upload_password = password;
    EXPECT_EQ(settings, expected);
    // The collision switch ticked by "EJ KOLLISIONSKOLL: -1" is kept through the missing file.
    EXPECT_TRUE(session.view.collision_check_disabled);

    // A file without the collision lines leaves the switches; 0 clears, any other value ticks.
    read({"EJ SALSKOLLISIONKOLL: 0", "EJ ELEVKOLLISIONSKOLL: 3"});
    EXPECT_EQ(session.status_word, 0);
    EXPECT_TRUE(session.view.collision_check_disabled);
    EXPECT_FALSE(session.view.room_collisions_unchecked);
    EXPECT_TRUE(session.view.student_collisions_unchecked);
}

TEST_F(SettingsFileTest, ReadBringsTheMainWindowIntoLine) {
    QStringList calls;
    // Records each hook the read calls, to check both the calls and their order.
    MainWindowHooks& h = session.main_window;
    h.show_collision_switches = [&] { calls << "collision switches"; };
    h.show_staff_day_sums_menu = [&](bool shown) { calls << QStringLiteral("staff day sums %1").arg(shown); };
    t.windows.on_unload_print_dialog = [&] { calls << "unload PrintExportDialog"; };
    session.overview.show_placement_conditions = [&] { calls << "show_placement_conditions"; };
    h.clear_subject_filter = [&] { calls << "clear subject_box"; };
    h.show_weekly_mode_controls = [&](const WeeklyModeControls& c) {
        calls << QStringLiteral("weekly controls %1").arg(c.week_controls_visible);
    };
    h.show_mode_vocabulary = [&](const ModeVocabulary& v) { calls << "vocabulary " + v.rooms_word; };
    h.show_view_list = [&](const ViewList& list) { calls << "view list " + list.entries.join(','); };
    h.draw_time_ruler = [&] { calls << "draw_time_ruler"; };
    h.set_option_panel = [&](int panel) { calls << QStringLiteral("option panel %1").arg(panel); };
    session.overview.show_list_options = [&] { calls << "show_list_options"; };

    // A one-line, tab-separated student list that the settings file names.
    write_file({"Anna Berg\t050101-1234\t7A"}, QStringLiteral("elever.txt"));
    read({"SPECIAL: DROMKVIST LÄRUM", "ELEVLISTA: " + path(QStringLiteral("elever.txt")), "VECKOVIS: 1",
          "LÄSÅR: lå 2024", "BARA PERSONALSCHEMAN: 1"});
    // The student list named by the file is read as well.
    EXPECT_EQ(session.timetable.student_count, 1);
    // The special-use line and staff-only mode give other words and a shorter view list than the
    // defaults below.
    EXPECT_EQ(calls, QStringList({"collision switches", "staff day sums 1", "unload PrintExportDialog", "show_placement_conditions",
                                  "clear subject_box", "weekly controls 1", "vocabulary Platser",
                                  "view list Personal,Platser", "draw_time_ruler", "option panel 1", "show_list_options"}));
    // "lå 2024" in weekly mode gives row 1196, as "lå 24/25" does.
    EXPECT_EQ(settings.calendar_start_row, 1196);

    // A missing file runs the same steps with the defaults; students read
    // before stay until the timetable is reset.
    calls.clear();
    session.timetable.student_count = 0;
    read_settings_file(session, path(QStringLiteral("saknas.ini")));
    EXPECT_EQ(calls,
              QStringList({"collision switches", "staff day sums 0", "unload PrintExportDialog", "show_placement_conditions",
                           "clear subject_box", "weekly controls 0", "vocabulary Salar", "view list Klasser,Personal,Salar",
                           "draw_time_ruler", "option panel 1", "show_list_options"}));
    // Outside weekly scheduling the calendar start row is kept.
    EXPECT_EQ(settings.calendar_start_row, 1196);
}

TEST_F(SettingsFileTest, SchoolYearDefaultAndCalendarStartRow) {
    // The year changes between 30 June and 1 July, and 2099 wraps to "99/00".
    EXPECT_EQ(default_school_year(QDate(2024, 6, 30)), "lå 23/24");
    EXPECT_EQ(default_school_year(QDate(2024, 7, 1)), "lå 24/25");
    EXPECT_EQ(default_school_year(QDate(2099, 12, 31)), "lå 99/00");

    const struct {
        const char* school_year;
        int row;
    } cases[] = {{"lå 24/25", 1196}, {"lå 2024", 1196}, {"24/25", 1196}, {"lå,11/12", 520},
                 {"lå 10/11", 1},    {"2024/2025", 1},  {"lå 2050", 1},  {"", 1}};
    for (const auto& c : cases)
        EXPECT_EQ(calendar_start_row_for(QString::fromUtf8(c.school_year)), c.row) << c.school_year;
}

// Export settings sets of files before 4.3 lose their student lists, with one message.
TEST_F(SettingsFileTest, OlderExportSetsLoseTheirStudentLists) {
    // A header of three lines, then nine section lines, 0 to 8, for each set.
    QStringList lines = {"VERSION: 4.2", "EXPORTVAL: 2 ", " 2 ", " 8 "};
    // Before 4.3, the student-list part is cut from section 0 of each set, so "REM:Vår
    // ELEVER:…//NAMN" keeps "REM:Vår NAMN".
    const QStringList first_sections = {"REM:Vår ELEVER:ABCDEFGH//NAMN", "REM:Höst ELEVER:ABCDEFG///x"};
    for (const QString& section0 : first_sections) {
        lines << section0;
        for (int section = 1; section <= 8; ++section) lines << QStringLiteral(" [S%1]\t").arg(section);
    }
    lines << "SKOLA: Efter";
    read(lines);

    EXPECT_EQ(settings.export_set_count, 2);
    EXPECT_EQ(settings.current_export_set, 2);
    EXPECT_EQ(settings.export_sets[1].sections[0], "REM:Vår NAMN");
    EXPECT_EQ(settings.export_sets[2].sections[0], "REM:Höst x");
    EXPECT_EQ(settings.export_sets[2].sections[8], " [S8]\t");  // taken whole
    EXPECT_EQ(settings.school_name, "Efter");
    // Two sets lose their lists, but only one message is shown.
    EXPECT_EQ(t.dialogs.messages().size(), 1);
    EXPECT_EQ(t.dialogs.messages().value(0).title, "Utskrift/export");
    EXPECT_TRUE(message_texts().value(0).startsWith("Schemat är sparat med programversion < 4.3"));

    // From 4.3 on, section 0 is kept as written.
    lines[0] = "VERSION: 4.3";
    read(lines);
    EXPECT_EQ(settings.export_sets[1].sections[0], first_sections[0]);
}

TEST_F(SettingsFileTest, ExportBlockCutShortKeepsWhatWasRead) {
    // The file ends after section 1, so sections 2 and on keep their defaults, with one message.
    read({"EXPORTVAL: 2 ", " 1 ", " 8 ", "REM:Ett//", "[PDF] X"});
    EXPECT_EQ(settings.export_set_count, 1);
    EXPECT_EQ(settings.export_sets[1].sections[0], "REM:Ett//");
    EXPECT_EQ(settings.export_sets[1].sections[1], "[PDF] X");
    EXPECT_EQ(settings.export_sets[1].sections[2], default_export_set().sections[2]);
    EXPECT_EQ(message_texts(), QStringList({"Felaktiga utskrifts- och exportval i " + path() +
                                            ". Det som inte kunde läsas har hoppats över."}));

    // Sets of fewer sections are read as written, and the lines after them as keys.
    t.dialogs.clear();
    // A last-section index of 1 means only sections 0 and 1 are read, and SKOLA is then read as a
    // key, with no message.
    read({"EXPORTVAL: 1 ", " 1 ", " 1 ", "REM:Kort//", "[PDF] Y", "SKOLA: Efter"});
    EXPECT_EQ(settings.export_set_last_section, 1);
    EXPECT_EQ(settings.export_sets[1].sections[1], "[PDF] Y");
    EXPECT_EQ(settings.school_name, "Efter");
    EXPECT_TRUE(t.dialogs.shown.isEmpty());

    // A block with lines deleted by hand ends at the key that follows it, which is read as such.
    const QStringList damaged{"Felaktiga utskrifts- och exportval i " + path() +
                              ". Det som inte kunde läsas har hoppats över."};
    // The second set lacks a line; LÄNKRUTA ends the block and is still read as a key.
    read({"EXPORTVAL: 2 ", " 2 ", " 1 ", "REM:Ett//", "[PDF] X", "REM:Två//", "LÄNKRUTA: 0", "SKOLA: Efter"});
    EXPECT_EQ(settings.export_set_count, 2);
    EXPECT_EQ(settings.export_sets[2].sections[0], "REM:Två//");
    EXPECT_EQ(settings.link_box, 0);
    EXPECT_EQ(settings.school_name, "Efter");
    EXPECT_EQ(message_texts(), damaged);
    t.dialogs.clear();
    // A block with no sections: FTPURL ends it at once and is read, with the same message.
    read({"EXPORTVAL: 1 ", "FTPURL: ftp.skolan.se", "LÄNKRUTA: 0"});
    EXPECT_EQ(settings.upload_url, "ftp.skolan.se");
    EXPECT_EQ(settings.link_box, 0);
    EXPECT_EQ(message_texts(), damaged);
}

// What a file gives is what the next save writes: lines the writer would not
// write back are refused with a message, and the rest read back the same.
TEST_F(SettingsFileTest, WhatIsReadIsWrittenAndReadBackTheSame) {
    // Lines to be refused: ALT12 and AUTOVILLKOR15 (ALT11 and AUTOVILLKOR14 are kept), AUTOVILLKOR
    // with no index, a fixed time "9" with no minutes, and an empty fixed time.
    QStringList lines = {"VERSION: 4.4", "LÄSÅR:", "ALT11: 3", "ALT12: 4", "AUTOVILLKOR14: 2", "AUTOVILLKOR15: 2",
                         "AUTOVILLKOR: 1", "FAST TID: 8.00 - 8.45", "FAST TID: 10.00 - 11.30", "FAST TID: 9 - 10.00",
                         "FAST TID:  - ", "EXPORTVAL: 3 ", " 3 ", " 8 "};
    for (int set = 1; set <= 3; ++set)
        for (int section = 0; section <= 8; ++section) lines << QStringLiteral("Första %1.%2").arg(set).arg(section);
    // A second block of fewer sets and sections replaces the first.
    lines << "EXPORTVAL: 1 " << " 1 " << " 3 " << "Andra 0" << "Andra 1" << "Andra 2" << "Andra 3";
    read(lines);

    EXPECT_EQ(settings.school_year, "");
    EXPECT_EQ(settings.alt_options[11], 3);
    EXPECT_EQ(settings.alt_options[12], 0);
    EXPECT_EQ(settings.auto_conditions[14], 2);
    EXPECT_EQ(settings.fixed_time_count, 2);
    EXPECT_EQ(settings.fixed_times[2], (std::array<QString, 2>{"10.00", "11.30"}));
    EXPECT_EQ(settings.export_set_count, 1);
    EXPECT_EQ(settings.export_sets[1].sections[3], "Andra 3");
    EXPECT_EQ(settings.export_sets[1].sections[4], default_export_set().sections[4]);
    EXPECT_EQ(settings.export_sets[2], ExportSettingsSet{});
    QStringList refused;
    for (const char* line : {"ALT12: 4", "AUTOVILLKOR15: 2", "AUTOVILLKOR: 1", "FAST TID: 9 - 10.00", "FAST TID:  -"})
        refused << "Felaktig rad i " + path() + ": " + QString::fromUtf8(line);
    // The message shows the empty fixed-time line without its trailing blank.
    EXPECT_EQ(message_texts(), refused);

    const QStringList written = write();
    // An empty school year is written as "LÄSÅR: " with a trailing blank.
    EXPECT_TRUE(written.contains("LÄSÅR: "));
    EXPECT_TRUE(written.contains("FAST TID: 10.00 - 11.30"));
    TestSession fresh;
    read_settings_file(fresh.session, path(QStringLiteral("out.ini")));
    EXPECT_TRUE(fresh.dialogs.shown.isEmpty());
    // A fresh session reading the written file gets no message and an equal record.
    EXPECT_TRUE(fresh.session.settings == settings);
}

TEST_F(SettingsFileTest, WriterWritesTheDefaultsInTheFixedOrder) {
    settings.school_year = QStringLiteral("lå 24/25");
    // Only the always-written lines appear for default settings, starting with the version line.
    QStringList expected = {"VERSION: 4.4",
                            "SKOLA: ",
                            "LÄSÅR: lå 24/25",
                            "SUMMERA TIDER: 1 ",
                            "SCHEMARUBRIK: Schema för",
                            "STARTTID:  8.00",
                            "SLUTTID: 17.00",
                            "LUNCH1: 11.00",
                            "LUNCH2: 13.00",
                            "LUNCHLÄNGD:  40",
                            "FULL U:  1000",
                            "FULL EU:  1100",
                            "LINJEBREDD:  4",
                            "TONINGSGRAD:  230",
                            "FONT1: Arial",
                            "FONT2: Arial",
                            "FONTHTMLLÄNK: Arial",
                            "FONTHTML: Arial",
                            "EJ KOLLISIONSKOLL: 0",
                            "EJ SALSKOLLISIONKOLL: 0",
                            "EJ ELEVKOLLISIONSKOLL: 0",
                            "EXPORTVAL: 1 ",
                            " 1 ",
                            " 8 "};
    for (const QString& section : default_export_set().sections) expected << section;
    expected << "LÄNKRUTA:-1"
             << "BEKRAFTAANDRING:  1";
    // ALT0 to ALT11 are always written.
    for (int i = 0; i <= 11; ++i) expected << QStringLiteral("ALT%1: 0").arg(i);
    // AUTOVILLKOR 1 to 14 are written except 10, and entries 6 and 8 default to 1.
    for (int i = 1; i <= 14; ++i)
        if (i != 10) expected << QStringLiteral("AUTOVILLKOR%1: %2").arg(i).arg(i == 6 || i == 8 ? 1 : 0);
    EXPECT_EQ(write(), expected);
}

TEST_F(SettingsFileTest, WriterNumberFormsAndConditionalLines) {
    // Each value below is away from its default, so its optional line appears.
    settings.schoolsoft_mode = 1;
    settings.last_lesson_id = 250;
    settings.start_week = 2434;
    settings.excluded_weeks = QStringLiteral(" 2410 2411 ");
    settings.staff_only_mode = 9;
    settings.lunch_deduction = 30;
    settings.box_font_size = 12;
    settings.max_characters = 50;
    settings.link_box = 0;
    session.view.collision_check_disabled = true;
    settings.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("8.45")};
    settings.fixed_time_count = 1;
    settings.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7A 7B")};
    settings.work_unit_count = 1;
    settings.days_per_week = 7;
    // 85 is written as " 7.00", right-aligned like the default " 8.00".
    settings.day_start = 85;
    // What the overview panels keep in the option arrays is written.
    settings.alt_options[3] = -2;
    settings.subjects_together[1] = QStringLiteral("MA SV");
    settings.auto_conditions[10] = 1;

    const QStringList lines = write();
    for (const char* line :
         {"SCHOOLSOFT: 1", "IDMAX: 250", "STARTVECKA: 2434", "EJ VECKORNA: 2410 2411", "BARA PERSONALSCHEMAN: 9",
          "LUNCHAVDRAG:  30", "FONT2SIZE: 12", "MAX TECKEN:  50", "LÄNKRUTA: 0", "EJ KOLLISIONSKOLL: -1",
          "FAST TID: 8.00 - 8.45", "ARBETSENHET: ÅK7 = 7A 7B", "ANTAL DAGAR: 7", "STARTTID:  7.00", "ALT3: -2",
          "LÄGG TILLSAMMANS: MA SV"})
        EXPECT_TRUE(lines.contains(QString::fromUtf8(line))) << line;
    // LÄGG TILLSAMMANS lines come last in the file.
    EXPECT_EQ(lines.last(), "LÄGG TILLSAMMANS: MA SV");
}

TEST_F(SettingsFileTest, PasswordIsScrambledAndKeptInThePrivateGlobalFileOnly) {
    settings.upload_user = QStringLiteral("skolan");
    settings.upload_password = QStringLiteral("hemlig Å#1");

    // A timetable file keeps the user name but has no password line.
    const QStringList timetable_lines = write(SettingsFileKind::Timetable);
    EXPECT_TRUE(timetable_lines.contains("FTPID: skolan"));
    for (const QString& line : timetable_lines) EXPECT_FALSE(line.startsWith("FTPL:")) << line.toStdString();

    // The global file holds exactly one FTPL line, which must not contain the password as plain
    // text.
    ASSERT_TRUE(write_settings_file(session, path(), SettingsFileKind::Global).ok);
    const QStringList global_lines = file_lines(QStringLiteral("Planora.ini"));
    QStringList password_lines;
    for (const QString& line : global_lines)
        if (line.startsWith("FTPL: ")) password_lines << line;
    ASSERT_EQ(password_lines.size(), 1);
    EXPECT_FALSE(password_lines[0].contains("hemlig"));
    const QFileDevice::Permissions permissions = QFileInfo(path()).permissions();
    EXPECT_TRUE(permissions.testFlag(QFileDevice::ReadOwner));
    EXPECT_FALSE(permissions &
                 (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther | QFileDevice::WriteOther));

    // Reading the global file unscrambles the password unchanged, blank, Å and # included.
    read_settings_file(session, path());
    EXPECT_EQ(settings.upload_password, "hemlig Å#1");
    // A damaged scrambled text gives no password.
    read({"FTPL: XYZ"});
    EXPECT_EQ(settings.upload_password, "");
    EXPECT_EQ(message_texts(), QStringList({"Felaktig rad i " + path() + ": FTPL: XYZ"}));
}

TEST_F(SettingsFileTest, GlobalPasswordStaysForATimetableOfTheSameServerAndUser) {
    settings.upload_url = QStringLiteral("ftp.skolan.se");
    settings.upload_user = QStringLiteral("skolan");
    settings.upload_password = QStringLiteral("hemlig");
    // A timetable's own file never holds the password.
    ASSERT_TRUE(write_settings_file(session, path(QStringLiteral("schema.ini")), SettingsFileKind::Timetable).ok);
    read_settings_file(session, path(QStringLiteral("schema.ini")));
    EXPECT_EQ(settings.upload_password, "hemlig");

    // Another server does not get it.
    read({"FTPURL: ftp.annan.se", "FTPID: skolan"});
    EXPECT_EQ(settings.upload_password, "");
}

TEST_F(SettingsFileTest, WriteFailureIsShownAndReturned) {
    // A timetable's folder is not made (the global file's is).
    const QString target = path(QStringLiteral("saknad mapp/skola.ini"));
    const SettingsWriteResult result = write_settings_file(session, target, SettingsFileKind::Timetable);
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    ASSERT_EQ(t.dialogs.messages().size(), 1);
    // The message joins the file name and the returned error with CR LF, under the title "Skriv"
    // plus the path.
    EXPECT_EQ(t.dialogs.messages()[0].text, "Fel vid skrivning av " + target + "\r\n" + result.error);
    EXPECT_EQ(t.dialogs.messages()[0].title, "Skriv " + target);
}

// Characters the code page has no byte for are saved as "?", also inside
// the scrambled password, and the user is told which; the password's own
// characters are never shown.
TEST_F(SettingsFileTest, CharactersTheFileCannotHoldAreNamed) {
    const QString target = path(QStringLiteral("Planora.ini"));
    const QString password_sentence =
        "Lösenordet för ftp-uppladdning har tecken som inte kan sparas i " + target + " och som har ersatts med ?.";
    struct Case {
        QString school_name;
        QString expected;
    };
    // Ł and ź are named, while ó has a byte in the code page. The password sentence is added
    // without naming ő.
    for (const Case& c : {Case{QStringLiteral("Skolan Łódź"), "Följande tecken kan inte sparas i " + target +
                                                                   " och har ersatts med ?: Ł ź\r\n" + password_sentence},
                          Case{QStringLiteral("Skolan"), password_sentence}}) {
        t.dialogs.clear();
        session.settings.school_name = c.school_name;
        session.settings.upload_password = QStringLiteral("hemligtő");
        ASSERT_TRUE(write_settings_file(session, target, SettingsFileKind::Global).ok);
        ASSERT_EQ(t.dialogs.messages().size(), 1) << c.school_name.toStdString();
        EXPECT_EQ(t.dialogs.messages()[0].text, c.expected);
        EXPECT_FALSE(t.dialogs.messages()[0].text.contains(u'ő'));
        EXPECT_EQ(t.dialogs.messages()[0].title, "Skriv " + target);
    }
}

TEST_F(SettingsFileTest, AWriteProtectedFileIsNamedAsTheCause) {
    const QString target = path(QStringLiteral("Planora.ini"));
    ASSERT_TRUE(write_settings_file(session, target, SettingsFileKind::Timetable).ok);
    // Only the owner's read bit is left.
    ASSERT_TRUE(QFile::setPermissions(target, QFileDevice::ReadOwner));
    // Skipped where the file can still be opened for writing, as the skip message puts it for an
    // administrator.
    if (QFile(target).open(QIODevice::WriteOnly | QIODevice::Append)) GTEST_SKIP() << "an administrator writes every file";
    const SettingsWriteResult result = write_settings_file(session, target, SettingsFileKind::Timetable);
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.error, "Filen är skrivskyddad och kan inte ersättas.");
}

// A settings record with every setting away from its default and within range,
// and every list full.
Settings full_settings(const QString& student_list_file) {
    // Every field is set away from its default, and each list is filled to its maximum.
    Settings s;
    s.file_version = QStringLiteral("4.4");
    s.school_name = QStringLiteral("Norra skolan, Åby");
    s.logo_file = QStringLiteral("/srv/logo.jpg");
    s.school_year = QStringLiteral("lå 24/25");
    s.timetable_heading = QStringLiteral("Schema");
    s.class_teacher_label = QStringLiteral("Mentor");
    s.days_per_week = 7;
    s.day_start = 85;
    s.day_end = 217;
    s.lunch_start = 121;
    s.lunch_end = 145;
    s.lunch_length = 200;
    s.lunch_deduction = 30;
    s.weekly_mode = 1;
    s.start_week = 2434;
    s.end_week = 2524;
    s.excluded_weeks = QStringLiteral(" 2444 2452 ");
    s.print_year_week = 1;
    s.show_passed_weeks = 1;
    s.calendar_start_row = 1196;
    s.sum_times = 0;
    s.shared_use_log = 1;
    s.schoolsoft_mode = 1;
    s.last_lesson_id = 250;
    s.staff_only_mode = 9;
    s.no_classes = 1;
    s.special_use = QStringLiteral("VIBBLOSA");
    s.confirm_changes = 0;
    s.full_time_teaching = 900;
    s.full_time_other = 0;
    for (int i = 1; i <= max_cross_timetables; ++i) s.cross_timetables[i] = QStringLiteral("7A 7B %1").arg(i);
    s.cross_timetable_count = max_cross_timetables;
    for (int i = 1; i <= max_periods; ++i) s.periods[i] = QStringLiteral("P%1 = 24%1").arg(i);
    s.period_count = max_periods;
    for (int i = 1; i <= max_special_days; ++i) s.special_days[i] = QStringLiteral("2409%1 Dag, %1").arg(i);
    s.special_day_count = max_special_days;
    for (int i = 1; i <= max_work_groups; ++i) {
        s.work_units[i] = {QStringLiteral("ENHET %1").arg(i), QStringLiteral("7A 7B")};
        s.work_teams[i] = {QStringLiteral("LAG %1").arg(i), QStringLiteral("AB CD")};
    }
    s.work_unit_count = s.work_team_count = max_work_groups;
    s.print_date = s.print_file_name = s.box_font_bold = s.full_subject_names = s.replace_class_codes = 1;
    s.line_width = 20;
    s.shade_level = 100;
    s.header_font = QStringLiteral("Times New Roman");
    s.box_font = QStringLiteral("MS Sans Serif");
    s.box_font_size = 14;
    s.max_characters = 10000;
    for (int i = 1; i <= max_hyphenations; ++i) s.hyphenations[i] = QStringLiteral("MATE//MATIK%1").arg(i);
    s.hyphenation_count = max_hyphenations;
    s.use_day_colours = 1;
    s.day_colours = QStringLiteral("FF0000 00FF00");
    s.fixed_times_on = 1;
    for (int i = 1; i <= max_fixed_times; ++i) s.fixed_times[i] = {QStringLiteral("10.00"), QStringLiteral("9.45")};
    s.fixed_time_count = max_fixed_times;
    s.student_list_file = student_list_file;
    for (int i = 1; i <= max_merge_paths; ++i) s.merge_list[i] = QStringLiteral("/srv/schema %1").arg(i);
    s.merge_list_count = max_merge_paths;
    s.link_page_logo = QStringLiteral("logo.gif");
    s.link_page_font = QStringLiteral("Verdana");
    s.html_font = QStringLiteral("Georgia");
    s.export_folder_html = QStringLiteral("/srv/html");
    s.export_folder_lists = QStringLiteral("/srv/listor");
    s.export_folder_pdf = QStringLiteral("/srv/pdf");
    s.upload_url = QStringLiteral("ftp.example.se");
    s.upload_folder_html = QStringLiteral("html/");
    s.upload_folder_lists = QStringLiteral("listor/");
    s.upload_folder_pdf = QStringLiteral("pdf/");
    s.link_html = QStringLiteral("https://example.se/html");
    s.link_lists = QStringLiteral("https://example.se/listor");
    s.link_pdf = QStringLiteral("https://example.se/pdf");
    s.upload_user = QStringLiteral("skolan");
    s.upload_password = QStringLiteral(" lösen: 7,\"x\" ");
    s.link_box = 0;
    s.link_box_background = QStringLiteral("00FFCC");
    // Options 0 to 10 get -3 to 7; option 11 stays 0.
    for (int i = 0; i <= 11; ++i) s.alt_options[i] = static_cast<int16_t>(i == 11 ? 0 : i - 3);
    // Fifteen entries, 0 to 14. Entry 10 equals max_subjects_together because the reader sets it
    // from the count of subjects_together lines.
    s.auto_conditions = {0, 109, 193, 121, 145, 30, 0, 1, 0, 1, max_subjects_together, 5, -1, 7, 300};
    for (int i = 1; i <= max_subjects_together; ++i) s.subjects_together[i] = QStringLiteral("MA SV %1").arg(i);
    for (int set = 1; set <= max_export_sets; ++set)
        for (int section = 0; section < export_set_sections; ++section)
            s.export_sets[set].sections[section] = QStringLiteral(" Set %1:\tsection %2 ").arg(set).arg(section);
    // A set from the print/export dialog whose text values need escapes.
    ExportDialogState dialog;
    dialog.set_name_combo = QStringLiteral("Länkar // och rader");
    dialog.general_note_edit = QStringLiteral("Se http://skolan.se/\r\nRad två 100%0A");
    s.export_sets[2] = write_export_set(dialog, QStringLiteral("K001K002"), true);
    s.export_set_count = max_export_sets;
    // A current set away from the default 1.
    s.current_export_set = 17;
    return s;
}

TEST_F(SettingsFileTest, EverySettingSurvivesWriteAndRead) {
    const Settings original = full_settings(path(QStringLiteral("elever.txt")));
    for (const auto kind : {SettingsFileKind::Global, SettingsFileKind::Timetable}) {
        settings = original;
        // The collision switches live in session.view and travel with the file.
        session.view.collision_check_disabled = session.view.room_collisions_unchecked =
            session.view.student_collisions_unchecked = true;
        ASSERT_TRUE(write_settings_file(session, path(), kind).ok);

        TestSession fresh;
        // The student list named in the settings must exist when they are read.
        write_file({"Anna Berg\t050101-1234\t7A"}, QStringLiteral("elever.txt"));
        read_settings_file(fresh.session, path());
        EXPECT_TRUE(fresh.dialogs.shown.isEmpty());
        Settings expected = original;
        // A timetable file does not carry the password, so the record read back has none.
        if (kind == SettingsFileKind::Timetable) expected.upload_password.clear();
        EXPECT_TRUE(fresh.session.settings == expected);
        EXPECT_TRUE(fresh.session.view.collision_check_disabled && fresh.session.view.room_collisions_unchecked &&
                    fresh.session.view.student_collisions_unchecked);
        // On a mismatch, the fresh record is written again so the differing lines are shown side
        // by side.
        if (!(fresh.session.settings == expected)) {
            // Show the difference as the lines each record writes.
            const QStringList written = file_lines(QStringLiteral("Planora.ini"));
            ASSERT_TRUE(write_settings_file(fresh.session, path(QStringLiteral("again.ini")), kind).ok);
            EXPECT_EQ(file_lines(QStringLiteral("again.ini")), written);
        }
    }
}

}  // namespace
