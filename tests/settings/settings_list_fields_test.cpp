/*
 * Tests the parsers that turn the settings dialog's multi-line list fields into the 1-based tables
 * in Settings, and the fill and apply round trip of the whole dialog. The fixture builds one
 * session whose subjects, classes, staff, room and work unit the parsers look names up in. Each
 * case parses a text and then checks three things: the table entries, the messages shown and the
 * status word the parser left. Both take_ helpers reset what they read, so a loop of cases must
 * call them after every parse or the next case sees stale output.
 */
#include "model/text_rules.h"
#include "settings/settings_list_fields.h"

#include "grid/list_boxes.h"
#include "settings/settings_dialog_model.h"
#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// A small school: three subjects (RAST without collision check), three
// classes, two staff, one room, and the work unit ÅK7.
struct ListFieldsTest : ::testing::Test {
    TestSession t;
    // Bound after t, which is declared first and so is built first; moving these above t would
    // bind to an unbuilt object.
    Session& session = t.session;
    Settings& s = session.settings;

    ListFieldsTest() {
        // Each list is CRLF-separated; the marker on the third subject is what makes RAST subject
        // 3 start without collision check.
        set_list_texts(session, "MA\r\nSV\r\nRAST <EK>\r\n", "7A\r\n7B\r\n8A\r\n", "ABC\r\nDEF\r\n", "A1\r\n");
        // Work unit 1 expands to its members, so "åk7" in a cross timetable line becomes "7A 7B".
        s.work_units[1] = {"ÅK7", "7A 7B"};
        s.work_unit_count = 1;
        // Drops anything the setup showed, so a case's first take_messages sees only its own
        // parse.
        t.dialogs.clear();
    }

    // The messages shown since the last call, as "title: text".
    QStringList take_messages() {
        QStringList shown;
        for (const auto& m : t.dialogs.messages()) shown << m.title + ": " + m.text;
        t.dialogs.clear();
        return shown;
    }

    // A status left by the parser, taken back to 0 for the next case.
    int take_status() { return std::exchange(session.status_word, 0); }
};

// Reads indices 1 to count, so slot 0 and anything past count never enter the comparison.
template <typename Table>
QStringList entries(const Table& table, int count) {
    QStringList list;
    for (int i = 1; i <= count; ++i) list << table[i];
    return list;
}

// For example n = 3 and form "P%1 = 1" give "P1 = 1\r\nP2 = 1\r\nP3 = 1", with no CRLF after the
// last line.
QString numbered_lines(int n, const QString& form) {
    QStringList lines;
    for (int i = 1; i <= n; ++i) lines << form.arg(i);
    return lines.join(crlf);
}

TEST_F(ListFieldsTest, SubjectsWithoutCollisionCheck) {
    EXPECT_EQ(subjects_without_collision_check_text(session.timetable), "RAST");
    // Commas and runs of spaces both separate names, case is folded, and the unknown name is
    // dropped without a message.
    parse_subjects_without_collision_check(session, "sv,ma  OKÄND");
    EXPECT_EQ(subjects_without_collision_check_text(session.timetable), "MA SV");
    // The new list replaces the old set, so RAST loses the flag the fixture gave it.
    EXPECT_EQ(session.timetable.subject_no_collision_check[3], 0);
    EXPECT_TRUE(take_messages().isEmpty());
}

TEST_F(ListFieldsTest, Periods) {
    const QString period_message = QStringLiteral(
        "Planora.ini: Periodangivelsen JÄMNA 34 36 felaktig och borttagen. Skriv periodangivelser i formen\r\n"
        "JÄMNA = 34 36 38 ...");
    const struct {
        QString text;
        QStringList periods;
        QStringList messages;
        int status;
    } cases[] = {
        {" jämna = 34,36 \r\n\r\nUDDA = 35\r\n", {"JÄMNA = 34 36", "UDDA = 35"}, {}, 0},
        {"JÄMNA 34 36\r\nUDDA = 35", {"UDDA = 35"}, {period_message}, 1},
        // The text after "=" is not tested.
        {"HÖST = vad som helst", {"HÖST = VAD SOM HELST"}, {}, 0},
    };
    // Each parse replaces the previous table, so every case is checked on its own.
    for (const auto& c : cases) {
        parse_periods(session, c.text);
        EXPECT_EQ(entries(s.periods, s.period_count), c.periods) << c.text.toStdString();
        EXPECT_EQ(take_messages(), c.messages) << c.text.toStdString();
        EXPECT_EQ(take_status(), c.status) << c.text.toStdString();
    }

    // The 21st period and anything after it is ignored, a bad line too.
    parse_periods(session, numbered_lines(21, "P%1 = 1") + "\r\nFEL");
    // Of the 22 lines, the 21st period and the trailing FEL are both past the limit, so neither is
    // stored or reported.
    EXPECT_EQ(s.period_count, max_periods);
    // Index 20 holds the 20th line, the last one kept.
    EXPECT_EQ(s.periods[20], "P20 = 1");
    EXPECT_TRUE(take_messages().isEmpty());
}

TEST_F(ListFieldsTest, SpecialDays) {
    // Builds the refusal text for one rejected line; each rejected line gets its own copy.
    const auto refused = [](const QString& line) {
        return "Planora.ini, speciella dagar: Angivelsen " + line +
               " felaktig. Skriv i formen\r\n131224 Julafton\r\n1344 LOV";
    };
    const struct {
        QString text;
        QStringList days;
        QStringList messages;
        int status;
    } cases[] = {
        {"131224 Julafton\r\n1344 LOV\r\n1224 Jul", {"131224 Julafton", "1344 LOV", "1224 Jul"}, {}, 0},
        {"99 X\r\n13AB lov\r\n20131224 x\r\n1344 LOV",
         {"1344 LOV"},
         {refused("99 X"), refused("13AB lov"), refused("20131224 x")},
         1},
        // A last line of four characters or fewer is dropped without a message.
        {"131224 Julafton\r\n1344", {"131224 Julafton"}, {}, 0},
        {"1344\r\n131224 Julafton", {"1344", "131224 Julafton"}, {}, 0},
        {"131224,Julafton", {"131224,Julafton"}, {}, 0},
        // An empty line between entries is skipped, not reported.
        {"131224 Julafton\r\n\r\n1344 LOV", {"131224 Julafton", "1344 LOV"}, {}, 0},
    };
    // The second case shows that several refused lines still leave status 1, not a count of them.
    for (const auto& c : cases) {
        parse_special_days(session, c.text);
        EXPECT_EQ(entries(s.special_days, s.special_day_count), c.days) << c.text.toStdString();
        EXPECT_EQ(take_messages(), c.messages) << c.text.toStdString();
        EXPECT_EQ(take_status(), c.status) << c.text.toStdString();
    }
}

// The table holds 100 special days: later valid lines are dropped with one
// message, refused ones still get their own.
TEST_F(ListFieldsTest, SpecialDaysStopAtTheTablesEnd) {
    parse_special_days(session, numbered_lines(103, "1301 dag %1") + "\r\n99 X\r\n1302 sist");
    EXPECT_EQ(s.special_day_count, max_special_days);
    EXPECT_EQ(s.special_days[100], "1301 dag 100");
    EXPECT_EQ(take_messages(),
              QStringList({"Planora.ini, speciella dagar: Angivelsen 99 X felaktig. Skriv i formen\r\n131224 "
                           "Julafton\r\n1344 LOV",
                           "Planora.ini, speciella dagar: Högst 100 speciella dagar kan anges. Angivelserna efter "
                           "den 100:e är borttagna (4 st)."}));
    EXPECT_EQ(take_status(), 1);
}

TEST_F(ListFieldsTest, HyphenationWords) {
    // Entries are trimmed and upper-cased and a comma becomes a space without collapsing, so
    // "läng//re, ord" keeps two spaces; empty lines are skipped.
    parse_hyphenations(session, " Sko//lan \r\n\r\nläng//re, ord\r\n");
    EXPECT_EQ(entries(s.hyphenations, s.hyphenation_count), QStringList({"SKO//LAN", "LÄNG//RE  ORD"}));
    // The 101st word is dropped without a message and with status 0.
    parse_hyphenations(session, numbered_lines(101, "ORD%1"));
    EXPECT_EQ(s.hyphenation_count, max_hyphenations);
    EXPECT_TRUE(take_messages().isEmpty());
    EXPECT_EQ(take_status(), 0);
}

TEST_F(ListFieldsTest, CrossTimetablesNameWhatEachLineCollects) {
    // "8a 7b" comes back as "7B 8A", so names are reordered; names the session does not know are
    // kept, upper-cased.
    parse_cross_timetables(session, "8a 7b\r\n  abc  \r\n\r\nåk7 a1\r\nokänd saknas\r\n");
    EXPECT_EQ(entries(s.cross_timetables, s.cross_timetable_count),
              QStringList({"7B 8A", "ABC", "7A 7B A1", "OKÄND SAKNAS"}));
    // Lines past max_cross_timetables are dropped silently.
    parse_cross_timetables(session, numbered_lines(25, "RAD%1"));
    EXPECT_EQ(s.cross_timetable_count, max_cross_timetables);
    EXPECT_TRUE(take_messages().isEmpty());
}

TEST_F(ListFieldsTest, FixedTimes) {
    const QString title = QStringLiteral("Ange fasta tider: ");
    const QString overlap = title + "Tidsintervall får inte överlappa.";
    using Intervals = QList<std::array<QString, 2>>;
    const struct {
        QString text;
        Intervals intervals;
        QStringList messages;
    } cases[] = {
        {"8.30-10.00\r\n10.00-11.00", {{"8.30", "10.00"}, {"10.00", "11.00"}}, {}},  // touching
        {" 08.30 - 10.00 \r\n\r\n", {{"8.30", "10.00"}}, {}},
        {"10.00-11.00\r\n8.30-10.00", {}, {overlap}},
        {"8.00-9.00\r\n8.30-10.00\r\n10.00-11.00", {}, {overlap}},
        {"8.30 10.00", {}, {title + "Fel form på tidsangivelse, skilj start- och sluttid med -."}},
        {"8.3-10",
         {},
         {"Felaktigt tidsformat: Ange tiden i formen 9.00.", "Felaktigt tidsformat: Ange tiden i formen 9.00.",
          title + "Fel form på tidsangivelse. Skriv ett intervall per rad och i formen 8.30-10.00."}},
        {"8.00-9.00\r\n10.00-10.00", {}, {title + "En av starttiderna är satt lika med eller senare än sluttiden."}},
    };
    for (const auto& c : cases) {
        parse_fixed_times(session, c.text);
        Intervals taken;
        for (int i = 1; i <= s.fixed_time_count; ++i) taken << s.fixed_times[i];
        EXPECT_EQ(taken, c.intervals) << c.text.toStdString();
        EXPECT_EQ(take_messages(), c.messages) << c.text.toStdString();
        // This parser reports failure with status 4 rather than the 1 the periods and special days
        // parsers use.
        EXPECT_EQ(take_status(), c.messages.isEmpty() ? 0 : 4) << c.text.toStdString();
    }

    // Ten minutes apart from 0.00: the 41st interval is ignored.
    QStringList lines;
    // Line i starts at i / 6 hours and i % 6 * 10 minutes and lasts five minutes; i = 39 gives
    // "6.30-6.35", the 40th interval, and i = 40 gives "6.40-6.45", which is dropped.
    for (int i = 0; i < 41; ++i)
        lines << QStringLiteral("%1.%2-%1.%3")
                     .arg(i / 6)
                     .arg(i % 6 * 10, 2, 10, QChar(u'0'))
                     .arg(i % 6 * 10 + 5, 2, 10, QChar(u'0'));
    parse_fixed_times(session, lines.join(crlf));
    EXPECT_EQ(s.fixed_time_count, max_fixed_times);
    EXPECT_EQ(s.fixed_times[40], (std::array<QString, 2>{"6.30", "6.35"}));
    EXPECT_TRUE(take_messages().isEmpty());
}

// A refused interval keeps the dialog open with what was typed; with fixed
// times switched on, the empty list then switches them off.
TEST_F(ListFieldsTest, RefusedFixedTimesKeepTheTypedText) {
    s.fixed_times_on = 1;
    s.fixed_times[1] = {"8.00", "9.00"};
    s.fixed_time_count = 1;
    SettingsDialogModel m;
    fill_settings_dialog(session, m);
    m.fixed_times = "8.00-9.00\r\n8.30 10.00";
    // kept means the dialog stays open and the model keeps the typed text.
    EXPECT_EQ(apply_settings_dialog(session, m), SettingsDialogOutcome::kept);
    EXPECT_EQ(take_messages(),
              QStringList({"Ange fasta tider: Fel form på tidsangivelse, skilj start- och sluttid med -.",
                           "Ange fasta tider: Inga fasta tider är angivna."}));
    EXPECT_EQ(m.fixed_times, "8.00-9.00\r\n8.30 10.00");
    // The refusal clears the table; with fixed times on, that empty table brings the second
    // message and switches them off.
    EXPECT_EQ(s.fixed_time_count, 0);
    EXPECT_EQ(s.fixed_times_on, 0);
}

TEST_F(ListFieldsTest, DayColours) {
    const QString colour_message = QStringLiteral(
        "Ange färger för dagsmarkeringar: Fel form på färgangivelse. Varje angivelse (en per rad) har sex s k "
        "hexadecimala tecken, dvs siffror 0-9 eller bokstäver A-F, t ex 00FFFF (gul).");
    const struct {
        QString text;
        QString colours;
        QStringList messages;
    } cases[] = {
        {"8060FF\r\n70FF00\r\nFFE0A0\r\nFF50FF\r\n80C0FF\r\n10FFFF\r\nC0C0C0\r\nFFFFFF",
         "8060FF70FF00FFE0A0FF50FF80C0FF10FFFFC0C0C0",
         {}},  // an eighth colour is ignored
        {" ffee00 \r\n\r\n00ffff\r\n", "FFEE0000FFFF", {}},
        {"00FFFF\r\nFFEE", "", {colour_message}},
        {"00FFFF\r\nGG0000", "", {colour_message}},
        {"  ", "", {}},
    };
    for (const auto& c : cases) {
        // Starting from a non-empty value shows that a refused or blank text clears the colours
        // instead of leaving them.
        s.day_colours = "FFFFFF";
        parse_day_colours(session, c.text);
        EXPECT_EQ(s.day_colours, c.colours) << c.text.toStdString();
        EXPECT_EQ(take_messages(), c.messages) << c.text.toStdString();
        // A refused colour shows a message but leaves the status at 0.
        EXPECT_EQ(take_status(), 0) << c.text.toStdString();
    }
}

// Every list field shows its entries in a form that OK reads back to the same entries.
TEST_F(ListFieldsTest, LoadFormsReadBackUnchanged) {
    s.weekly_mode = 1;
    s.periods[1] = "JÄMNA = 34 36";
    s.periods[2] = "UDDA = 35";
    s.period_count = 2;
    s.special_days[1] = "131224 Julafton";
    s.special_days[2] = "1344 LOV";
    s.special_day_count = 2;
    s.hyphenations[1] = "SKO//LAN";
    s.hyphenation_count = 1;
    s.cross_timetables[1] = "7A 7B";
    s.cross_timetables[2] = "ABC DEF";
    s.cross_timetable_count = 2;
    s.fixed_times_on = 1;
    s.fixed_times[1] = {"8.30", "10.00"};
    s.fixed_times[2] = {"10.15", "11.00"};
    s.fixed_time_count = 2;
    s.use_day_colours = 1;
    s.day_colours = "00FFFFFF0000";
    // Copy taken before fill and apply, so every table can be compared with its start.
    const Settings before = s;

    SettingsDialogModel m;
    fill_settings_dialog(session, m);
    // Periods and fixed times are shown with a CRLF after each line, the other fields only between
    // lines; the parsers accept both.
    EXPECT_EQ(m.periods, "JÄMNA = 34 36\r\nUDDA = 35\r\n");
    EXPECT_EQ(m.special_days, "131224 Julafton\r\n1344 LOV");
    EXPECT_EQ(m.cross_timetables, "7A 7B\r\nABC DEF");
    EXPECT_EQ(m.fixed_times, "8.30-10.00\r\n10.15-11.00\r\n");
    // The stored colour string is shown six characters per line.
    EXPECT_EQ(m.day_colours, "00FFFF\r\nFF0000");
    EXPECT_EQ(m.subjects_without_collision_check, "RAST");
    EXPECT_TRUE(m.use_day_colours);
    // unload means every field was accepted and the dialog can close.
    EXPECT_EQ(apply_settings_dialog(session, m), SettingsDialogOutcome::unload);
    EXPECT_TRUE(take_messages().isEmpty());
    EXPECT_EQ(entries(s.periods, s.period_count), entries(before.periods, before.period_count));
    EXPECT_EQ(entries(s.special_days, s.special_day_count), entries(before.special_days, before.special_day_count));
    EXPECT_EQ(entries(s.hyphenations, s.hyphenation_count), entries(before.hyphenations, before.hyphenation_count));
    EXPECT_EQ(entries(s.cross_timetables, s.cross_timetable_count),
              entries(before.cross_timetables, before.cross_timetable_count));
    // Fixed times are compared by count and one interval, since the table holds pairs rather than
    // strings.
    EXPECT_EQ(s.fixed_time_count, 2);
    EXPECT_EQ(s.fixed_times[2], before.fixed_times[2]);
    EXPECT_EQ(s.day_colours, before.day_colours);
    EXPECT_EQ(s.use_day_colours, 1);
    // RAST's flag comes back from the model's "RAST" text, so the round trip keeps it.
    EXPECT_EQ(session.timetable.subject_no_collision_check[3], 1);
}

// Without day colours the printouts cannot use them: loading says so in the
// box and in the setting.
TEST_F(ListFieldsTest, LoadingWithoutDayColoursSwitchesThemOff) {
    // The fixture sets no day colours, so switching them on here has nothing to use.
    s.use_day_colours = 1;
    SettingsDialogModel m;
    fill_settings_dialog(session, m);
    // Filling the dialog clears the flag both in the model and in the stored setting.
    EXPECT_FALSE(m.use_day_colours);
    EXPECT_EQ(m.day_colours, "");
    EXPECT_EQ(s.use_day_colours, 0);
}

}  // namespace
