/*
 * Tests for print_timetable_lists, run through PrintedListsRun, which records every set_running
 * and set_busy call and counts progress yields, asking to cancel when the count reaches
 * cancel_at_yield. Each test picks what to print with choose, sets the edits of the scripted
 * windows' state, calls print(), and then reads the recorded printout. It picks out headings by
 * their 14-point font and centred position, and a page's lines by their position below the heading
 * corner. The tests cover the order of timetables, special days, the appended subject and staff
 * lists, cancelling, failure messages, refused weeks and crowded days.
 */
#include "list_exports/printed_lists.h"

#include "list_exports/list_fixture.h"
#include "model/text_helpers.h"
#include "printing/timetable_print_job.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>

namespace {

// The run of "Skriv ut" on the recording printer of the scripted windows.
struct PrintedListsRun : ListFixture {
    // Counts calls to progress.yield; since the first call makes it 1, a cancel_at_yield of 0
    // never cancels.
    int yields = 0;
    int cancel_at_yield = 0;
    QList<bool> running;
    QList<bool> busy;
    // W and H are the page width and height that the position checks scale by, each fraction
    // rounded with nearbyint as the printer's positions are.
    const int W = 11906;
    const int H = 16838;

    PrintedListsRun() {
        // Set up before any test runs, so a run that never starts leaves busy empty, as the
        // refused-weeks test checks.
        session.main_window.set_busy = [this](bool on) { busy << on; };
    }

    void print() {
        PrintJobProgress progress;
        progress.set_running = [this](bool on) { running << on; };
        // Cancels exactly on the call whose incremented count equals cancel_at_yield; for example,
        // 2 cancels on the second yield.
        progress.yield = [this] { return ++yields == cancel_at_yield; };
        print_timetable_lists(session, progress);
    }

    // Call only after a printout exists; tests that depend on one assert the count first.
    const PrintRecord& record() const { return *windows.printouts.at(0); }

    // The texts of a page, one string each, without the page heading's corner.
    QStringList page_lines(int page) const {
        QStringList lines;
        for (const PrintedText& text : record().page_texts(page))
            if (text.y >= std::nearbyint(0.08 * H)) lines << text.text;
        return lines;
    }
    // The centred heading lines of each page.
    QStringList headings() const {
        QStringList found;
        for (const PrintedText& text : record().texts)
            if (text.font_size == 14 && text.x != std::nearbyint(0.1 * W)) found << text.text;
        return found;
    }
};

// TEST_F gets the run's members through this; loops that need a clean state per case build their
// own PrintedListsRun.
struct PrintedListsTest : PrintedListsRun, ::testing::Test {};

TEST_F(PrintedListsTest, PassesInOrderEachTimetableOnPagesOfItsOwn) {
    choose("7B", "CD", "A1");
    // Two four-character student keys are given, but only one of them yields a heading, "7A Eva
    // Ek".
    session.selected_students = QStringLiteral("k001k999");
    state.period_edit = QStringLiteral("1834 Höstlov;1840 Prov");
    state.general_note_edit = QStringLiteral("Prov v 36");
    print();
    ASSERT_EQ(windows.printouts.size(), 1);
    EXPECT_TRUE(record().ended);
    EXPECT_EQ(headings(), (QStringList{"Schema för 7B", "Schema för 7A Eva Ek", "Schema för Carl Dahl",
                                       "Schema för A1"}));
    EXPECT_EQ(record().pages, 4);
    // Every candidate yields: three classes, two student keys, four staff, three rooms.
    EXPECT_EQ(yields, 12);
    // The progress is switched on once and off once for the whole run, and so is the main window's
    // busy state.
    EXPECT_EQ(running, (QList<bool>{true, false}));
    EXPECT_EQ(busy, (QList<bool>{true, false}));
    EXPECT_FALSE(state.cancel_button_enabled);

    // The room: a week label for week 34 and "vecka 35", no dates where the
    // label names the week, the general note once, an empty line after each
    // day (not recorded); with a period, no special-day texts.
    const QString label_dashes(23, u'-');
    // The week line has 22 dashes on each side of " vecka 35 ", while the label line has 23 on
    // each side of " Höstlov ".
    const QString dashes(22, u'-');
    EXPECT_EQ(page_lines(4),
              (QStringList{label_dashes + QStringLiteral(" Höstlov ") + label_dashes, "Måndag  ",
                           " 8.00 -  9.00  MA", "7A", "AB", dashes + QStringLiteral(" vecka 35 ") + dashes,
                           "Måndag  ", "27 aug", " 8.00 -  8.50  SV", "7A", "GH", " 9.00 - 10.00  MA", "8_C", "AB",
                           "Not för detta schema: Prov v 36"}));
    // The staff timetable: classes, rooms and the note as detail lines.
    EXPECT_EQ(page_lines(3), (QStringList{label_dashes + QStringLiteral(" Höstlov ") + label_dashes, "Måndag  ",
                                          " 8.00 -  8.40  SV", "7A 7B", "B2", "Ta med bok",
                                          dashes + QStringLiteral(" vecka 35 ") + dashes, "Måndag  ", "27 aug",
                                          " 8.00 -  8.40  SV", "7A 7B", "B2", "Ta med bok",
                                          "Not för detta schema: Prov v 36"}));
    // A note "." of a class list is not printed.
    EXPECT_FALSE(page_lines(1).contains(QStringLiteral(".")));
    // The class list still prints its lessons even though its "." note is left out.
    EXPECT_TRUE(page_lines(1).contains(QStringLiteral("10.00 - 10.40  EN")));
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

TEST_F(PrintedListsTest, ASpecialDayAloneIsPrintedOnlyWithoutAPeriod) {
    for (const char* period : {"", "Period 1"}) {
        SCOPED_TRACE(period);
        // A fresh run per period, so nothing printed for the empty period can leak into the
        // "Period 1" case.
        PrintedListsRun f;
        f.choose("", "", "C3");
        f.state.weeks_edit = QStringLiteral("1834");
        f.state.period_edit = QString::fromUtf8(period);
        // With lesson 4's rooms cleared, the expected lines for room C3 hold no lesson, only the
        // special day.
        f.t.lesson_rooms[4].clear();
        f.print();
        // An empty period gives the day, its date and "Studiedag"; "Period 1" gives no lines at
        // all.
        const QStringList expected = *period ? QStringList{} : QStringList{"Onsdag  ", "22 aug", "Studiedag"};
        EXPECT_EQ(f.page_lines(1), expected);
        // One empty line closes the printed day.
        if (!*period) {
            // The last recorded text is the special day itself, so the empty line that closes the
            // day records nothing.
            const PrintedText& special = f.record().texts.last();
            EXPECT_EQ(f.windows.printouts.size(), 1);
            EXPECT_EQ(special.text, QStringLiteral("Studiedag"));
        }
    }
}

TEST_F(PrintedListsTest, AppendedListsInOneOrTwoColumnsOnPagesOfTheirOwn) {
    struct Case {
        const char* name;
        const char* classes;
        const char* staff;
        bool long_name;
        // With 4, three entries are expected after "Personal" on the last page (see the check
        // below).
        int staff_entries;  // "Personal" entries
        int pages;
    };
    const std::vector<Case> cases = {
        {"nothing chosen: the lists on the first page", "", "", false, 0, 1},
        {"staff timetables flag no staff", "", "ALLA", false, 0, 5},
        {"a class: its staff, two columns", "ALLA", "", false, 4, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListsRun f;
        // A printout before that marks every subject and staff member for the
        // appended lists: nothing of it may carry over into the next.
        f.choose("ALLA", "ALLA");
        f.state.append_subject_list_check = true;
        f.state.append_staff_list_check = true;
        f.print();
        // Clearing the printouts makes record() read the second run's printout.
        f.windows.printouts.clear();
        f.choose(c.classes, c.staff);
        f.print();
        const PrintRecord& record = f.record();
        EXPECT_EQ(record.pages, c.pages);
        const QStringList last = f.page_lines(record.pages);
        ASSERT_FALSE(last.isEmpty());
        EXPECT_EQ(last.first(), QStringLiteral("Ämnen"));
        const qsizetype personal = last.indexOf(QStringLiteral("Personal"));
        ASSERT_GE(personal, 0);
        // For 4 this expects 3 lines after "Personal"; otherwise it expects the count itself, so
        // with 0 "Personal" is the page's last line.
        EXPECT_EQ(last.size() - personal - 1, c.staff_entries == 4 ? 3 : c.staff_entries);
        // The lists' page has no heading.
        for (const PrintedText& text : record.page_texts(record.pages))
            EXPECT_FALSE(text.text.startsWith(QStringLiteral("Schema för")));
    }
}

TEST_F(PrintedListsTest, AppendedListsOverflowIntoASecondColumnOrNewPages) {
    // 100 staff, each on a staff line of 7A's one lesson: the entries pass 0.95 H.
    QString staff_list;
    QString codes;
    for (int p = 1; p <= 100; ++p) {
        staff_list += QStringLiteral("S%1 Person nummer %1\r\n").arg(p);
        // The codes of all 100 staff joined together, to be placed on a single lesson.
        codes += make_entity_code(p);
    }
    for (const bool long_name : {false, true}) {
        SCOPED_TRACE(long_name);
        PrintedListsRun f;
        f.t.staff_list_text = staff_list;
        // The 120-letter name of S101 is what pushes the list into one column spread over two
        // pages.
        if (long_name) f.t.staff_list_text += QStringLiteral("S101 ") + QString(120, u'n') + QStringLiteral("\r\n");
        parse_staff_list(f.session);
        f.t.lesson_staff[1] = codes + (long_name ? make_entity_code(101) : QString());
        // With one lesson, only lesson 1, which carries every staff code, is printed for 7A.
        f.t.lesson_count = 1;
        f.choose("7A");
        f.state.weeks_edit = QStringLiteral("1834");
        f.state.append_staff_list_check = true;
        f.print();
        const PrintRecord& record = f.record();
        // A page for 7A, then the list: in two columns on one page, or in one
        // column over two pages.
        EXPECT_EQ(record.pages, long_name ? 3 : 2);
        const QList<PrintedText> entries = record.page_texts(2);
        // The second column starts at nearbyint(0.53 × 11906) = 6310.
        const int column_2 = static_cast<int>(std::nearbyint(0.53 * f.W));
        const bool second_column = std::any_of(entries.begin(), entries.end(),
                                               [&](const PrintedText& t) { return t.x == column_2; });
        EXPECT_EQ(second_column, !long_name);
        int listed = 0;
        for (const PrintedText& text : record.texts)
            if (text.text.startsWith(u'S') && text.font_size == 9) ++listed;
        EXPECT_EQ(listed, long_name ? 101 : 100);
    }
}

TEST_F(PrintedListsTest, AvbrytFinishesTheTimetableAndAbandonsTheDocument) {
    choose("ALLA");
    // Cancels on the second yield, after the first timetable has been finished.
    cancel_at_yield = 2;
    state.append_subject_list_check = true;
    print();
    ASSERT_EQ(windows.printouts.size(), 1);
    EXPECT_EQ(record().abandoned_documents, 1);
    // An abandoned document keeps no texts, so nothing of the finished timetable remains.
    EXPECT_TRUE(record().texts.isEmpty());
    EXPECT_EQ(yields, 2);
    // The cancel flag is cleared again once the run ends.
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_EQ(running, (QList<bool>{true, false}));
}

TEST_F(PrintedListsTest, FailuresAreReportedOnceByStageAndThePagesSoFarEnd) {
    // Inside a real temporary folder, "saknas.gif" has a valid path but no file.
    QTemporaryDir folder;
    struct Case {
        const char* name;
        QString logo;
        int fail_at;
        QString message;
    };
    const QString missing = folder.filePath(QStringLiteral("saknas.gif"));
    const std::vector<Case> cases = {
        {"the printer fails at the fifth print", {}, 5, QStringLiteral("Fel vid utskrift.\r\nSkrivaren svarar inte.")},
        {"a missing logo", missing, 0,
         QStringLiteral("Hittar inte logotypen ") + missing +
             QStringLiteral(" som angivits i Planora.ini/Utskrifter. Placera bildfilen på angiven plats eller ändra "
                            "sökvägen. Töm rutan 'Filnamn på logo' om ingen logotype önskas.")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PrintedListsRun f;
        f.settings.logo_file = c.logo;
        f.windows.fail_at_print = c.fail_at;
        f.choose("ALLA");
        f.print();
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, c.message);
        EXPECT_EQ(f.dialogs.messages()[0].title, QStringLiteral("Skriv ut scheman som listor"));
        EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        // The run stopped at the failure.
        EXPECT_LE(f.yields, 1);
        EXPECT_EQ(f.running, (QList<bool>{true, false}));
        // Unlike a cancel, a failure ends the pages printed so far rather than abandoning them.
        EXPECT_EQ(f.record().abandoned_documents, 0);
    }
}

TEST_F(PrintedListsTest, NothingToPrintOrRefusedWeeksOpenNoPrinter) {
    t.lesson_count = 0;
    choose("7A");
    print();
    // The first print, with no lessons, adds no message, so the single message asserted below
    // comes from the refused weeks "18".
    state.append_subject_list_check = false;
    t.lesson_count = 3;
    state.weeks_edit = QStringLiteral("18");
    print();
    EXPECT_TRUE(windows.printouts.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Ange giltiga veckor")));
    EXPECT_FALSE(session.cancel_flag);
    // Neither refused run marks the main window busy.
    EXPECT_TRUE(busy.isEmpty());

    // The week is now valid, but opening the printer fails, which adds a second message under the
    // same title.
    windows.printer_fails = true;
    state.weeks_edit = QStringLiteral("1834");
    print();
    ASSERT_EQ(dialogs.messages().size(), 2);
    EXPECT_EQ(dialogs.messages()[1].text, QStringLiteral("Fel vid utskrift.\r\nSkrivaren kunde inte öppnas."));
    EXPECT_EQ(dialogs.messages()[1].title, QStringLiteral("Skriv ut scheman som listor"));
}

TEST_F(PrintedListsTest, EveryLessonOfACrowdedDayIsPrintedInStartOrder) {
    settings.weekly_mode = 0;
    settings.day_end = 289;  // 24.00: the day holds every start
    t.lesson_count = 0;
    // The fourth argument runs from 250 down to 126, each value twice, so the lessons are added in
    // the reverse of the order they must be printed in.
    for (int i = 0; i < 250; ++i) add(MA, 5, 1, 250 - i / 2, 0, "002X", "", "", "", "");
    choose("7B");
    print();
    QStringList starts;
    for (const PrintedText& text : record().texts)
        if (text.text.endsWith(QStringLiteral("  MA"))) starts << text.text.left(5);
    ASSERT_EQ(starts.size(), 250);
    QStringList sorted = starts;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(starts, sorted);
    // Three columns of a page, then the next page with the same heading.
    EXPECT_GT(record().pages, 1);
    // Each page repeats the class heading, so the heading count equals the page count.
    EXPECT_EQ(headings().count(QStringLiteral("Schema för 7B")), record().pages);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

}  // namespace
