/*
 * Tests how HtmlListBuilder turns one listed timetable into an HTML list file. The fixture reads
 * the export selection from the session and builds a TimetableLists from it. It takes the first
 * listed candidate of a kind, builds that candidate's file and decodes the bytes back from the
 * code page so they can be compared as text. The tests check one whole file character for
 * character, then headings, day lines and kind marks across several set-ups, the staff appendix of
 * each list, and that stopping after a week still writes the closing parts. Every build updates
 * kinds_mask, which each test reads afterwards.
 */
#include "list_exports/html_lists.h"

#include "list_exports/list_fixture.h"
#include "list_exports/list_lines.h"
#include "list_exports/list_run_start.h"
#include "output/export_selection.h"
#include "platform/codepage.h"

#include <gtest/gtest.h>
#include <optional>

namespace {

// A list file's text as read back from the code page, without the CR LF that
// ends the file.
QString list_text(HtmlListBuilder& builder, const ListedTimetable& listed, int& kinds_mask,
                  const std::function<bool()>& week_done = {}) {
    // build_file takes kinds_mask by reference, so the caller's variable holds the result.
    // week_done is passed on as given, which is an empty function when the caller supplies none.
    QByteArray bytes = builder.build_file(listed, kinds_mask, week_done);
    // Only the final CR LF is cut; the CR LFs inside the text stay, so the expected strings spell
    // each of them out.
    if (bytes.endsWith("\r\n")) bytes.chop(2);
    return codepage::decode(bytes);
}

// listed_staff and listed_subjects are handed to every TimetableLists that list_of builds, and
// kinds_mask goes to every build, so the tests can inspect all three after a call.
struct HtmlListsTest : ListFixture, ::testing::Test {
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};
    int kinds_mask = 0;

    // Fixes the view's current week before any test body runs.
    HtmlListsTest() { session.view.todays_week = 1850; }

    // The list of the first chosen timetable of the kind.
    QString list_of(ListKind kind, const std::function<bool()>& week_done = {}) {
        // The selection is read again on each call, so any change a test makes to the session or
        // dialog state beforehand is included.
        const ExportSelection selection = read_export_selection(session);
        TimetableLists lists(t, settings, dialogs, session.group_lists, list_export_inputs(session, selection),
                             listed_staff, listed_subjects);
        std::optional<ListedTimetable> first;
        // Keeps only the first non-empty candidate. The callback returns true for every candidate,
        // including those it ignores.
        lists.for_each_candidate(kind, [&](const std::optional<ListedTimetable>& listed) {
            if (listed && !first) first = listed;
            return true;
        });
        // Without a candidate, a marker text comes back instead of a file, so a comparison fails
        // with a readable difference.
        if (!first) return QStringLiteral("none chosen");
        HtmlListBuilder builder(lists);
        return list_text(builder, *first, kinds_mask, week_done);
    }
};

// Each detail line of a lesson entry (staff, room, note) is indented with these six non-breaking
// spaces in the expected text.
const char* const six_spaces = "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;";

// The general note keeps its "<i>" unescaped. The lesson note's mail address becomes a mailto
// link, and its web address becomes a link shown without its scheme.
TEST_F(HtmlListsTest, AClassOverTwoWeeksByteForByte) {
    choose("7A");
    state.general_note_edit = QStringLiteral("Prov v 36 <i>");
    state.append_subject_list_check = true;
    state.append_staff_list_check = true;
    t.lesson_notes[2] = QStringLiteral("Ta med bok, fråga ola@skolan.se eller se http://skolan.se/prov.");
    const QString d = QString::fromLatin1(six_spaces);
    // The divided SV lesson occurs in both weeks, so the same entry text is used twice in the
    // expected file.
    const QString sv_entry =
        QStringLiteral("<font size=-1> 8.00 -  8.40  SV (delad)</font><br><font size=-2>") + d + "CD<br>\r\n" + d +
        "B2<br>\r\n" + d +
        "Ta med bok, fråga <a href=\"mailto:ola@skolan.se\">ola@skolan.se</a> eller se <a "
        "href=\"http://skolan.se/prov\" target=\"blank\">skolan.se/prov</a>.<br>\r\n</font>";
    // The expected file contains a title and heading repeated from the school name, then a heading
    // with the week range and a dashed separator per week. Dated day headings follow, with a
    // special day shown in bold under its day heading, then the general note and the subject and
    // signature appendices.
    const QString expected =
        QStringLiteral("<html><head><title>Ruvuzove lå 18/19</title></head>\r\n"
                       "<body bgcolor=#FFFFFF><blockquote>\r\n"
                       "<font face='Arial'><h4>Ruvuzove lå 18/19</h4><h3>Schema för 7A, v 34 - v 35</h3>\r\n"
                       "<font size=-1><b>----------------- vecka 34 -----------------</b><br><br>\r\n"
                       "<b><u>Måndag 20 aug</u></b><br>\r\n</font>"
                       "<font size=-1> 8.00 -  9.00  MA</font><br><font size=-2>") +
        d + "AB<br>\r\n" + d + "A1<br>\r\n</font>" + sv_entry +
        "<br>"
        "<font size=-1><b><u>Onsdag 22 aug</u><br>\r\nStudiedag</b><br>\r\n</font><br>"
        "<font size=-1><b>----------------- vecka 35 -----------------</b><br><br>\r\n"
        "<b><u>Måndag 27 aug</u></b><br>\r\n</font>" +
        sv_entry + "<font size=-1> 8.00 -  8.50  SV</font><br><font size=-2>" + d + "GH<br>\r\n" + d +
        "A1<br>\r\n</font><br>"
        "<br><font size=-1>\r\n<b>Not för detta schema: </b>Prov v 36 <i></font><br>"
        "<br>\r\n<font size=-1><b>Ämnen</b></font><br><br><font size=-2>\r\n"
        "MA Matematik<br>\r\nSV Svenska<br>\r\n</font>"
        "<br>\r\n<font size=-1><b>Signaturer</b></font><br><br><font size=-2>\r\n"
        "AB Anna Berg<br>\r\nCD Carl Dahl, lektor<br>\r\nGH Gun Holm<br>\r\n</font>"
        "\r\n</font></blockquote></body></html>";
    EXPECT_EQ(list_of(ListKind::classes), expected);
    // A class list gives 2. The staff, room and student cases below give 4, 8 and 0.
    EXPECT_EQ(kinds_mask, 2);
    // The marks of the appended lists describe one list only.
    for (const int16_t mark : listed_subjects) EXPECT_EQ(mark, 0);
    for (const int16_t mark : listed_staff) EXPECT_EQ(mark, 0);
}

TEST_F(HtmlListsTest, HeadingsDayLinesAndMarksByCase) {
    // Each case holds a name for messages, a set-up, the list kind, fragments that must and must
    // not appear, and the expected kinds_mask.
    const struct {
        const char* name;
        std::function<void(HtmlListsTest&)> set_up;
        ListKind kind;
        std::vector<const char*> contained, absent;
        int mask;
    } cases[] = {
        {"one week: no separator, the heading names the week",
         [](HtmlListsTest& f) {
             f.choose("7A");
             f.state.weeks_edit = QStringLiteral("1834");
         },
         ListKind::classes, {"Schema för 7A, vecka 34</h3>", "<b><u>Måndag 20 aug</u>"}, {"-----------------"}, 2},
        {"outside weekly scheduling: no weeks, no dates",
         [](HtmlListsTest& f) {
             f.choose("7A");
             f.settings.weekly_mode = 0;
         },
         ListKind::classes, {"Schema för 7A</h3>", "<b><u>Måndag</u></b>"}, {"aug", "-----------------", "Studiedag"}, 2},
        {"a period name over one week: the heading shows it, no dates, no special days",
         [](HtmlListsTest& f) {
             f.choose("7A");
             f.state.weeks_edit = QStringLiteral("1834");
             f.state.period_edit = QStringLiteral("Hösttermin");
         },
         ListKind::classes, {"Schema för 7A, Hösttermin</h3>", "<b><u>Måndag</u>"}, {"Studiedag", "Onsdag"}, 2},
        {"a label list naming two weeks heads their separators",
         [](HtmlListsTest& f) {
             f.choose("7A");
             f.state.period_edit = QStringLiteral("1834 Vecka A;1835 Vecka B");
         },
         ListKind::classes,
         {"----------------- Vecka A -----------------", "----------------- Vecka B -----------------",
          "Schema för 7A, v 34 - v 35</h3>"},
         {},
         2},
        {"a staff list: its full name, no divided mark, classes first, an empty staff list",
         [](HtmlListsTest& f) {
             f.choose("", "CD");
             f.state.append_staff_list_check = true;
         },
         ListKind::staff, {"Schema för Carl Dahl, lektor, v 34 - v 35", " 8.00 -  8.40  SV</font>",
                           "<b>Signaturer</b></font><br><br><font size=-2>\r\n</font>"},
         {"(delad)"}, 4},
        {"a room list with a divided lesson for rooms",
         [](HtmlListsTest& f) {
             f.choose("", "", "A1");
             // The group code set on this lesson makes it divided for rooms, so the room list
             // marks it "(delad)".
             f.t.lesson_table[5][col_group_code] = 1111;
         },
         ListKind::rooms, {" 9.00 - 10.00  MA (delad)"}, {}, 8},
        {"a hidden lesson of an unchecked subject",
         [](HtmlListsTest& f) {
             f.choose("7B");
             f.session.view.hide_unchecked_subjects = true;
         },
         ListKind::classes, {"EN"}, {"IDH"}, 2},
        {"a student of an unlisted class: the class column and the name, escaped",
         [](HtmlListsTest& f) {
             // Class 9X is not among the listed classes, and the name contains angle brackets that
             // the heading must escape as entities.
             f.t.student_table[3] = {QStringLiteral("Li <Lo>"), QStringLiteral("k003"), QStringLiteral("9X")};
             f.t.student_count = 3;
             f.session.selected_students = QStringLiteral("k003");
         },
         ListKind::students, {"Schema för 9X Li &lt;Lo&gt;, v 34 - v 35"}, {"<font size=-1> "}, 0},
    };
    // All cases share one fixture, so the state each set-up may change is reset before every case.
    for (const auto& c : cases) {
        HtmlListsTest& f = *this;
        f.settings.weekly_mode = 1;
        f.state = ExportDialogState{};
        f.state.weeks_edit = QStringLiteral("1834-1835");
        f.session.view.hide_unchecked_subjects = false;
        f.kinds_mask = 0;
        c.set_up(f);
        // Outside weekly scheduling the weeks box is emptied after the set-up, so that case lists
        // no weeks at all.
        if (f.settings.weekly_mode == 0) f.state.weeks_edit.clear();
        const QString text = list_of(c.kind);
        for (const char* part : c.contained)
            EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << c.name << ": " << part << "\n" << text.toStdString();
        for (const char* part : c.absent)
            EXPECT_FALSE(text.contains(QString::fromUtf8(part))) << c.name << ": " << part;
        EXPECT_EQ(f.kinds_mask, c.mask) << c.name;
    }
}

TEST_F(HtmlListsTest, EachListAppendsTheStaffOfItsOwnLessons) {
    // 7A and 7B share the divided SV lesson of CD.
    choose("7A 7B");
    state.append_staff_list_check = true;
    // One TimetableLists and one builder serve both candidates, which shows that the first list's
    // staff appendix does not consume the staff for the second.
    const ExportSelection selection = read_export_selection(session);
    TimetableLists lists(t, settings, dialogs, session.group_lists, list_export_inputs(session, selection),
                         listed_staff, listed_subjects);
    HtmlListBuilder builder(lists);
    QStringList texts;
    lists.for_each_candidate(ListKind::classes, [&](const std::optional<ListedTimetable>& listed) {
        if (listed) texts << list_text(builder, *listed, kinds_mask);
        return true;
    });
    ASSERT_EQ(texts.size(), 2);
    const QString cd = QStringLiteral("CD Carl Dahl, lektor<br>");
    // CD teaches the lesson shared by both classes, so both lists must name CD.
    EXPECT_TRUE(texts[0].contains(cd));
    EXPECT_TRUE(texts[1].contains(cd));
}

TEST_F(HtmlListsTest, AStopAfterTheFirstWeekStillFinishesTheList) {
    choose("7A");
    state.append_subject_list_check = true;
    int weeks = 0;
    // The callback counts its calls and returns false on the first one, so only week 34 is
    // written.
    const QString text = list_of(ListKind::classes, [&weeks] { return ++weeks < 1; });
    EXPECT_EQ(weeks, 1);
    EXPECT_TRUE(text.contains("vecka 34"));
    // The trailing " -" matches the separator of week 35, not the "v 35" of the heading.
    EXPECT_FALSE(text.contains("vecka 35 -"));
    EXPECT_TRUE(text.contains("<b>Ämnen</b>"));
    // The subject appendix and the closing tags are written even after the early stop.
    EXPECT_TRUE(text.endsWith("</font></blockquote></body></html>"));
}

}  // namespace
