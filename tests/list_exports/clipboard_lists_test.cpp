/*
 * Builds timetable text on a fake clipboard through copy_lists_to_clipboard and compares it with
 * whole expected texts and with selected lines. ClipboardListsRun puts a marker on the clipboard
 * before each copy, so a test can tell whether the copy wrote anything. Each whole-text case gets
 * a fresh fixture that has first been through one full run with everything chosen. That run shows
 * that nothing chosen or marked in one copy leaks into the next. The remaining tests cover lesson
 * order, lessons outside the day, refused input, students sharing a name, and whether repeated
 * copies are stable.
 */
#include "list_exports/clipboard_lists.h"

#include "list_exports/list_fixture.h"

#include <gtest/gtest.h>
#include <functional>

namespace {

// Carries the copy helper on its own, without the gtest base, so the whole-text loop can build a
// fresh instance for each case inside one test.
struct ClipboardListsRun : ListFixture {
    ClipboardListsRun() {
        // Today lies after the chosen weeks: they are listed all the same.
        session.view.todays_week = 1850;
    }

    // Sets a marker first: if the copy leaves the clipboard alone, the marker comes back, as the
    // empty and refused cases expect.
    QString copied() {
        clipboard.set_text(QStringLiteral("förut"));
        copy_lists_to_clipboard(session);
        return clipboard.text();
    }
};

// Joins the run helper with gtest's Test so TEST_F can use its members directly.
struct ClipboardListsTest : ClipboardListsRun, ::testing::Test {};

// The line ends that stand before a room timetable's text when no class, student or staff
// timetable is chosen, as the room cases expect.
const char* const three_section_ends = "\r\n\r\n\r\n";

// One whole-text case: a trace name, changes made to a freshly reset fixture, and the exact text
// the clipboard must then hold.
struct WholeText {
    const char* name;
    std::function<void(ListFixture&)> set_up;
    QString expected;
};

TEST_F(ClipboardListsTest, WholeTextsByteForByte) {
    const QString school = QStringLiteral("Ruvuzove lå 18/19\r\n");
    const std::vector<WholeText> cases = {
        {"the worked example: one lesson, weeks 34-35, all boxes",
         [](ListFixture& f) {
             // Keeps only the first lesson row, so the worked example lists a single lesson in
             // each of its weeks.
             f.t.lesson_count = 1;
             // Removes the special day, so no day line of its own appears between the lessons.
             f.settings.special_days[1].clear();
             f.choose("7A");
         },
         school + crlf_lines({"Schema för 7A, v 34 - v 35", "", "------------ vecka 34 ------------",
                              "Måndag 20 aug", "", " 8.00 -  9.00  MA", "AB", "A1", "", "", "", "", ""})},
        {"a class over two weeks: equal starts, 42 minutes, divided, a special day, a note, both lists",
         [](ListFixture& f) {
             f.choose("7A");
             // The note is listed once, after the last week, with its own heading text.
             f.state.general_note_edit = QStringLiteral("Prov v 36");
             f.state.append_subject_list_check = true;
             f.state.append_staff_list_check = true;
         },
         school + crlf_lines({"Schema för 7A, v 34 - v 35",
                              "",
                              "------------ vecka 34 ------------",
                              "Måndag 20 aug",
                              "",
                              " 8.00 -  9.00  MA",
                              "AB",
                              "A1",
                              "",
                              " 8.00 -  8.40  SV (delad)",
                              "CD",
                              "B2",
                              "Ta med bok",
                              "",
                              "",
                              "Onsdag 22 aug",
                              "Studiedag",
                              "",
                              "",
                              "------------ vecka 35 ------------",
                              "Måndag 27 aug",
                              "",
                              " 8.00 -  8.40  SV (delad)",
                              "CD",
                              "B2",
                              "Ta med bok",
                              "",
                              " 8.00 -  8.50  SV",
                              "GH",
                              "A1",
                              "",
                              "",
                              "Not för detta schema: Prov v 36",
                              "",
                              "",
                              "",
                              "",
                              "",
                              "Ämnen",
                              "MA Matematik",
                              "SV Svenska",
                              "",
                              "Signaturer",
                              "AB Anna Berg",
                              "CD Carl Dahl, lektor",
                              "GH Gun Holm"})},
        {"one week, year-week, a staff timetable: no divided mark, no staff flagged",
         [](ListFixture& f) {
             // A staff timetable lists the classes on the line under the lesson and drops the
             // "(delad)" mark that the class timetable shows.
             f.choose("", "CD");
             // With one week there is no week divider; with print_year_week set, 1834 is shown as
             // "v 2018-34".
             f.state.weeks_edit = QStringLiteral("1834");
             f.settings.print_year_week = 1;
             f.state.append_staff_list_check = true;
         },
         QStringLiteral("\r\n\r\n") + school +
             crlf_lines({"Schema för Carl Dahl, v 2018-34", "", "Måndag 20 aug", "", " 8.00 -  8.40  SV", "7A 7B",
                         "B2", "Ta med bok", "", "", "Onsdag 22 aug", "Studiedag", "", "", "", "", "Signaturer"})},
        {"several weeks with a week-label list, a room timetable",
         [](ListFixture& f) {
             f.choose("", "", "A1");
             // Week 34 takes the label "Höstlov" and loses its dates ("Måndag" alone), week 35
             // keeps its default divider, and the label for 1840 lies outside the chosen weeks and
             // is not shown.
             f.state.period_edit = QStringLiteral("1834 Höstlov;1840 Prov");
         },
         QString::fromUtf8(three_section_ends) + school +
             crlf_lines({"Schema för A1, v 34 - v 35", "", "------------ Höstlov ------------", "Måndag", "",
                         " 8.00 -  9.00  MA", "7A", "AB", "", "", "------------ vecka 35 ------------",
                         "Måndag 27 aug", "", " 8.00 -  8.50  SV", "7A", "GH", "", " 9.00 - 10.00  MA", "8_C", "AB",
                         "", ""})},
        {"a plain period designation for one week: no dates, no special days",
         [](ListFixture& f) {
             f.choose("7B");
             f.state.weeks_edit = QStringLiteral("1834");
             // A period text that is not a week label replaces the week in the heading and, for
             // this one week, leaves out dates and the special day.
             f.state.period_edit = QStringLiteral("Period 1");
         },
         school + crlf_lines({"Schema för 7B, Period 1",
                              "",
                              "Måndag",
                              "",
                              " 8.00 -  8.40  SV (delad)",
                              "CD",
                              "B2",
                              "Ta med bok",
                              "",
                              "",
                              "Tisdag",
                              "",
                              "10.00 - 10.40  EN",
                              "EF AB",
                              ".",
                              "",
                              "",
                              "Onsdag",
                              "",
                              " 8.00 -  9.00  IDH",
                              "GH",
                              "C3",
                              "",
                              "",
                              "",
                              "",
                              ""})},
        {"weekly scheduling off: no week texts, no dates, every week's lessons",
         [](ListFixture& f) {
             // With weekly scheduling off, every week's lessons are listed once under day names
             // alone, with no week text in the heading.
             f.settings.weekly_mode = 0;
             f.choose("7A");
         },
         school + crlf_lines({"Schema för 7A", "", "Måndag", "", " 8.00 -  9.00  MA", "AB", "A1", "",
                              " 8.00 -  8.40  SV (delad)", "CD", "B2", "Ta med bok", "", " 8.00 -  8.50  SV", "GH",
                              "A1", "", "", "", "", ""})},
        {"students: removed from one lesson, added to another, an unknown key passed over",
         [](ListFixture& f) { f.session.selected_students = QStringLiteral("k001k999k002"); },
         QStringLiteral("\r\n") + school +
             crlf_lines({"Schema för 7A Eva Ek, v 34 - v 35",
                         "",
                         "------------ vecka 34 ------------",
                         "Måndag 20 aug",
                         "",
                         " 8.00 -  9.00  MA",
                         "AB",
                         "A1",
                         "",
                         " 8.00 -  8.40  SV (delad)",
                         "CD",
                         "B2",
                         "Ta med bok",
                         "",
                         "",
                         "Onsdag 22 aug",
                         "Studiedag",
                         "",
                         "",
                         "------------ vecka 35 ------------",
                         "Måndag 27 aug",
                         "",
                         " 8.00 -  8.40  SV (delad)",
                         "CD",
                         "B2",
                         "Ta med bok",
                         "",
                         " 9.00 - 10.00  MA (delad)",
                         "AB",
                         "A1",
                         "",
                         ""}) +
             school +
             crlf_lines({"Schema för 7B Olle Ny, v 34 - v 35",
                         "",
                         "------------ vecka 34 ------------",
                         "Tisdag 21 aug",
                         "",
                         "10.00 - 10.40  EN",
                         "EF AB",
                         ".",
                         "",
                         "",
                         "Onsdag 22 aug",
                         "Studiedag",
                         "",
                         " 8.00 -  9.00  IDH",
                         "GH",
                         "C3",
                         "",
                         "",
                         "------------ vecka 35 ------------",
                         "Tisdag 28 aug",
                         "",
                         "10.00 - 10.40  EN",
                         "EF AB",
                         ".",
                         "",
                         "",
                         "Onsdag 29 aug",
                         "",
                         " 8.00 -  9.00  IDH",
                         "GH",
                         "C3",
                         "",
                         "",
                         "",
                         ""})},
        {"a student of a class the class list lacks: the lessons they are added to, none without classes",
         [](ListFixture& f) {
             // A student whose class 9Z is not in the class list still gets a timetable headed by
             // that class.
             f.t.student_table[3] = {QStringLiteral("Ida Ut"), QStringLiteral("k003"), QStringLiteral("9Z")};
             f.t.student_count = 3;
             f.t.lesson_added_students[4] = QStringLiteral("k003");
             // The expected text holds only the lesson the student was added to; this added lesson
             // does not appear.
             f.add(ListFixture::EN, 40, 2, 121, 0, "000X", "001X", "", "", "");
             f.session.selected_students = QStringLiteral("k003");
             f.state.weeks_edit = QStringLiteral("1834");
         },
         QStringLiteral("\r\n") + school +
             crlf_lines({"Schema för 9Z Ida Ut, v 34", "", "Onsdag 22 aug", "Studiedag", "", " 8.00 -  9.00  IDH",
                         "GH", "C3", "", "", "", ""})},
        {"hidden subjects, full subject names and classes as work units",
         [](ListFixture& f) {
             f.choose("", "CD GH");
             f.state.weeks_edit = QStringLiteral("1834");
             f.session.view.hide_unchecked_subjects = true;
             f.session.view.work_unit_names_ticked = true;
             // With work unit names ticked, the staff timetable shows the unit name where case
             // three shows the classes "7A 7B".
             f.settings.work_units[1] = {QStringLiteral("ÅK7"), QStringLiteral("7A 7B")};
             f.settings.work_unit_count = 1;
             // Full subject names replace the subject code in the lesson line, "Svenska" for "SV".
             f.settings.full_subject_names = 1;
         },
         QStringLiteral("\r\n\r\n") + school +
             crlf_lines({"Schema för Carl Dahl, v 34", "", "Måndag 20 aug", "", " 8.00 -  8.40  Svenska", "ÅK7",
                         "B2", "Ta med bok", "", "", "Onsdag 22 aug", "Studiedag", "", ""}) +
             school +
             crlf_lines({"Schema för Gun Holm, v 34", "", "Onsdag 22 aug", "Studiedag", "", "", ""})},
        {"a timetable without lessons keeps its heading and the general note",
         [](ListFixture& f) {
             f.choose("", "", "C3");
             f.state.weeks_edit = QStringLiteral("1835");
             f.settings.special_days[1].clear();
             f.state.general_note_edit = QStringLiteral("Sal stängd");
             // Takes the room off its only lesson, so C3 has nothing to list and only its heading
             // and the note are left.
             f.t.lesson_rooms[4].clear();
         },
         QString::fromUtf8(three_section_ends) + school +
             crlf_lines({"Schema för C3, v 35", "", "Not för detta schema: Sal stängd", "", ""})},
        {"no boxes ticked: the lesson lines alone",
         [](ListFixture& f) {
             f.choose("7A");
             f.state.weeks_edit = QStringLiteral("1835");
             // With boxes 4 through 7 cleared, each lesson keeps only its time and subject line,
             // as the expected text shows.
             for (int k = 4; k <= 7; ++k) f.state.checks[k] = false;
         },
         school + crlf_lines({"Schema för 7A, v 35", "", "Måndag 27 aug", "", " 8.00 -  8.40  SV (delad)", "",
                              " 8.00 -  8.50  SV", "", "", "", "", ""})},
        {"nothing chosen, the subject list ticked, weekly scheduling off",
         [](ListFixture& f) {
             // With nothing chosen, the ticked subject list still produces text: three empty line
             // ends, then the list's heading.
             f.settings.weekly_mode = 0;
             f.state.append_subject_list_check = true;
         },
         crlf_lines({"", "", "", "Ämnen"})},
    };
    for (const WholeText& c : cases) {
        SCOPED_TRACE(c.name);
        // A new fixture for each case, so that setup from one case never reaches the next.
        ClipboardListsRun fixture;
        // A run before that marks every subject and staff member for the
        // appended lists: nothing of it may carry over into the next.
        fixture.choose("ALLA", "ALLA", "ALLA");
        // The earlier full run chooses everything and ticks both appended lists; the lines after
        // it undo the choices, and the expected text shows that nothing from that run stays.
        fixture.state.append_subject_list_check = fixture.state.append_staff_list_check = true;
        fixture.copied();
        fixture.choose("");
        fixture.state.append_subject_list_check = fixture.state.append_staff_list_check = false;
        c.set_up(fixture);
        EXPECT_EQ(fixture.copied(), c.expected);
        // A case that passes must also show no message.
        EXPECT_TRUE(fixture.dialogs.messages().isEmpty());
    }
}

TEST_F(ClipboardListsTest, EveryLessonOfACrowdedDayIsListedInStartOrder) {
    settings.weekly_mode = 0;
    // Start slot s is read as (s - 1) × 5 minutes past midnight, so 289 gives 24.00 and every
    // start used below, up to slot 250 (20.45), lies inside the day.
    settings.day_end = 289;  // 24.00: the day holds every start
    t.lesson_count = 0;
    // Rows come in pairs with the same start, "a" before "b": i = 0 and 1 start at slot 250, and i
    // = 248 and 249 at slot 126, which is 10.25. The start order is therefore the reverse of the
    // row order, and the sort must reorder them.
    for (int i = 0; i < 250; ++i) add(MA, 5, 1, 250 - i / 2, 0, "002X", "", "", i % 2 ? "b" : "a", "");
    // With staff left out, the line after each lesson line carries the row's "a" or "b", which the
    // loop joins to the start.
    state.checks[list_print_staff_check] = false;
    choose("7B");
    const QStringList lines = copied().split(QStringLiteral("\r\n"));
    QStringList lessons;
    for (int i = 0; i < lines.size(); ++i)
        if (lines[i].contains(QStringLiteral("  MA"))) lessons << lines[i].left(5) + lines[i + 1];
    ASSERT_EQ(lessons.size(), 250);
    // Starts ascend; of two equal starts the earlier row comes first.
    EXPECT_EQ(lessons.first(), QStringLiteral("10.25a"));
    EXPECT_EQ(lessons[1], QStringLiteral("10.25b"));
    EXPECT_EQ(lessons.last(), QStringLiteral("20.45b"));
    // A plain string comparison of the starts is enough here, because every start from 10.25 to
    // 20.45 has two-digit hours.
    for (int i = 1; i < lessons.size(); ++i) EXPECT_LE(lessons[i - 1].left(5), lessons[i].left(5));
}

TEST_F(ClipboardListsTest, ALessonOutsideTheDayIsNotListed) {
    t.lesson_count = 1;
    settings.special_days[1].clear();
    settings.day_end = 289;  // "23.59" read as 24.00
    // A second lesson of 60 minutes that starts at slot 289 (24.00, the day's end); "CD" appears
    // only on its lines, so its absence shows the lesson was skipped.
    add(SV, 60, 1, 289, 0, "001X", "002X", "", "", "1834");
    choose("7A");
    const QString text = copied();
    EXPECT_TRUE(text.contains(QStringLiteral(" 8.00 -  9.00  MA"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("24.00"))) << text.toStdString();
    EXPECT_FALSE(text.contains(QStringLiteral("CD"))) << text.toStdString();
}

TEST_F(ClipboardListsTest, AMalformedGroupListIsReportedOncePerRun) {
    // A group list with an empty entry between the two slashes, reported by its class name when
    // group lists are ticked.
    t.class_group_lists[1] = QStringLiteral("7B//abc");
    session.view.group_lists_ticked = true;
    choose("7A 7B 8_C");
    for (int run = 1; run <= 2; ++run) {
        copied();
        // One message per copy, so after run n the total is n, even though three classes are
        // chosen.
        EXPECT_EQ(dialogs.count(QStringLiteral("Fel i grupplista för 7B")), run);
    }
    EXPECT_EQ(dialogs.messages().size(), 2);
}

TEST_F(ClipboardListsTest, NothingToListOrRefusedWeeksLeaveTheClipboard) {
    // No lessons and no appended list: nothing happens at all.
    t.lesson_count = 0;
    choose("7A");
    EXPECT_EQ(copied(), QStringLiteral("förut"));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // A refused week entry: its one message, the flag cleared.
    t.lesson_count = 1;
    // A range whose first week is after its last is refused before the copy, with one message, the
    // cancel flag cleared and the entry kept as typed.
    state.weeks_edit = QStringLiteral("1835-1834");
    EXPECT_EQ(copied(), QStringLiteral("förut"));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Ange giltiga veckor")));
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_EQ(state.weeks_edit, QStringLiteral("1835-1834"));
}

// Two chosen students of one class and name are each headed by the name
// they have, as the printed lists head them.
TEST_F(ClipboardListsTest, StudentsOfOneNameAreHeadedByTheirName) {
    // Gives the second student the same name and class as k001.
    t.student_table[2] = {QStringLiteral("Eva Ek"), QStringLiteral("k002"), QStringLiteral("7A")};
    session.selected_students = QStringLiteral("k001k002");
    const QString text = copied();
    EXPECT_EQ(text.count(QStringLiteral("Schema för 7A Eva Ek, v 34 - v 35\r\n")), 2) << text.toStdString();
    // Unlike the HTML export, which numbers the second file, the clipboard text adds no count to
    // the heading.
    EXPECT_FALSE(text.contains(QStringLiteral("Eva Ek 2")));
}

TEST_F(ClipboardListsTest, TwoClicksGiveTheSameTextAndChangeNoLesson) {
    choose("ALLA", "ALLA", "ALLA");
    session.selected_students = QStringLiteral("k001");
    state.append_subject_list_check = true;
    state.append_staff_list_check = true;
    // Timetable is compared with ==, so any change the copy makes to a lesson fails the last
    // check.
    const Timetable before = t;
    const QString first = copied();
    // The staff list appears when its box is ticked, after the lessons.
    EXPECT_TRUE(first.contains(QStringLiteral("Signaturer\r\nAB Anna Berg\r\n")));
    EXPECT_EQ(copied(), first);
    EXPECT_TRUE(t == before);
}

}  // namespace
