/*
 * Tests write_list_body and the helpers that lay out the text lists on the recording PDF writer of
 * PdfListFixture: week headings, day heads with dates or labels, lesson and detail lines, moves to
 * the next column and page, line wrapping, the general note, and links in lesson notes.
 * described() gives each written text as its page, left edge, a size code and the text; texts()
 * joins the texts with '|'. Each case starts the writer first and then takes the first listed
 * timetable of a kind.
 */
#include "list_exports/pdf_list_body.h"

#include "list_exports/pdf_list_fixture.h"

#include <gtest/gtest.h>

namespace {

struct BodyFixture : PdfListFixture {
    // Starts the writer and returns the first listed timetable of the given kind, so each test
    // writes from a fresh writer.
    ListedTimetable listed_first(ListKind kind) {
        start();
        return first(kind);
    }
};

struct PdfListBodyTest : BodyFixture, ::testing::Test {};

// Lesson lines start at 210 and their detail lines at 252; the week heading is written only
// because the entry spans two weeks.
TEST_F(PdfListBodyTest, AClassOverTwoWeeks) {
    choose("7A");
    const ListedTimetable listed = listed_first(ListKind::classes);
    write_list_body(*pdf, listed);
    // Tuesday has nothing and is left out; Wednesday has only its special
    // day; the divided lesson line breaks at the blank before its "(".
    QStringList expected = {"p1 210 8b --------- vecka 34 ---------",
                            "p1 210 10bu Måndag  20 aug",
                            "p1 210 10  8.00 -  9.00  MA",
                            "p1 252 8 AB",
                            "p1 252 8 A1"};
    expected << QStringList{"p1 210 10  8.00 -  8.40  SV", "p1 210 10 (delad)", "p1 252 8 CD", "p1 252 8 B2",
                            "p1 252 8 Ta med bok "};
    expected << QStringList{"p1 210 10bu Onsdag  22 aug", "p1 210 10b Studiedag",
                            "p1 210 8b --------- vecka 35 ---------", "p1 210 10bu Måndag  27 aug"};
    expected << QStringList{"p1 210 10  8.00 -  8.40  SV", "p1 210 10 (delad)", "p1 252 8 CD", "p1 252 8 B2",
                            "p1 252 8 Ta med bok "};
    expected << QStringList{"p1 210 10  8.00 -  8.50  SV", "p1 252 8 GH", "p1 252 8 A1"};
    EXPECT_EQ(described(), expected);
    // kinds_mask records the kinds written: 2 for classes and students, 4 for staff and 8 for
    // rooms, as the cases below show.
    EXPECT_EQ(pdf->kinds_mask, 2);
    // The heading's empty line under it, and an empty line after each day.
    const QList<PdfOperation>& ops = operations();
    // Lines are 32 apart: the first day head sits two lines below the week heading, one for the
    // heading and one for its empty line.
    EXPECT_EQ(ops[0].top, 238);
    EXPECT_EQ(ops[1].top, 238 + 32 + 32);
    // The Wednesday head, ops[10], comes two lines after the last detail line of Monday, leaving
    // the empty line after the day.
    EXPECT_EQ(ops[10].top, ops[9].top + 32 + 32);
    // The special-day text has a box a quarter of the page wide.
    EXPECT_EQ(ops[11].right, 210 + 525);
    // The body also counts the subject and staff member it listed.
    EXPECT_EQ(listed_subjects[MA], 1);
    EXPECT_EQ(listed_staff[1], 1);
}

TEST_F(PdfListBodyTest, WeeksDaysAndLessonsByCase) {
    const struct {
        const char* name;
        std::function<void(BodyFixture&)> set_up;
        ListKind kind;
        std::vector<const char*> contained, absent;
        int mask;
    } cases[] = {
        {"one week: no week heading",
         [](BodyFixture& f) {
             f.choose("7A");
             f.state.weeks_edit = QStringLiteral("1834");
         },
         ListKind::classes, {"Måndag  20 aug| 8.00 -  9.00  MA"}, {"vecka", "---"}, 2},
        {"a label list names the weeks: its labels head them, the days carry no dates",
         [](BodyFixture& f) {
             f.choose("7A");
             f.state.period_edit = QStringLiteral("1834 Vecka A;1835 Vecka B");
         },
         ListKind::classes, {"---------- Vecka A ----------|Måndag  | 8.00", "---------- Vecka B ----------|Måndag  |"},
         {"aug", "Studiedag"}, 2},
        {"an earlier lesson in a later row comes first; equal starts keep their rows",
         [](BodyFixture& f) {
             f.choose("7A");
             // Start values go in five-minute steps from day_start: 91 is 6 steps after 85, so 30
             // minutes after 7.00, giving 7.30.
             f.settings.day_start = 85;  // 7.00
             f.add(EN, 60, 1, 91, 0, "001X", "004X", "003X", "", "1834");
         },
         ListKind::classes, {"Måndag  20 aug| 7.30 -  8.30  EN|GH|C3| 8.00 -  9.00  MA|AB|A1| 8.00 -  8.40  SV"}, {}, 2},
        {"a staff list: divided for staff, classes before rooms, no staff line, no '.' note",
         [](BodyFixture& f) { f.choose("", "AB"); }, ListKind::staff,
         {" 8.00 -  9.00  MA|7A|A1", "Tisdag  21 aug|10.00 - 10.40  EN|7B|", " 9.00 - 10.00  MA|(delad)|8_C|A1"},
         {"AB", "|.|", "|-|"}, 4},
        {"a student: removed from a lesson of the class, added to one of another class",
         [](BodyFixture& f) { f.session.selected_students = QStringLiteral("k001"); }, ListKind::students,
         {"Måndag  27 aug| 8.00 -  8.40  SV|(delad)|CD|B2|Ta med bok | 9.00 - 10.00  MA|(delad)|AB|A1"}, {" 8.50"}, 2},
        {"a room list: not divided for rooms",
         [](BodyFixture& f) { f.choose("", "", "A1"); }, ListKind::rooms, {" 9.00 - 10.00  MA|8_C|AB"},
         {"(delad)"}, 8},
    };
    // Each case builds its own BodyFixture, so changes made in one case do not carry into the
    // next; a contained string may span several lines through the '|' separators.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyFixture f;
        c.set_up(f);
        const ListedTimetable listed = f.listed_first(c.kind);
        write_list_body(*f.pdf, listed);
        const QString texts = f.texts();
        for (const char* text : c.contained)
            EXPECT_TRUE(texts.contains(QString::fromUtf8(text))) << text << "\n" << texts.toStdString();
        for (const char* text : c.absent) EXPECT_FALSE(texts.contains(QString::fromUtf8(text))) << text;
        EXPECT_EQ(f.pdf->kinds_mask, c.mask);
    }
}

// Column 0 starts at 210, column 1 at 798 and column 2 at 1386, 588 apart.
TEST_F(PdfListBodyTest, MovesOnToTheNextColumnAndPage) {
    choose("7A");
    const ListedTimetable listed = listed_first(ListKind::classes);
    // A day head is not begun below 0.85 H: it goes to the next column's top.
    writer.set_current_y(2525);
    write_list_day_head(*pdf, 1834, 1, QString());
    EXPECT_EQ(pdf->list_column, 1);
    EXPECT_EQ(described().mid(0, 2), (QStringList{"p1 798 8b --------- vecka 34 ---------", "p1 798 10bu Måndag  20 aug"}));
    EXPECT_EQ(operations()[0].top, 238);

    // Lines in the third column go on on a new page once a line would start
    // below 0.93 H, without the day's head again.
    BodyFixture f;
    f.choose("7A");
    const ListedTimetable again = f.listed_first(ListKind::classes);
    // Column 2 is the last one, so when a line would start too low there, the writer moves to a
    // new page rather than to another column.
    f.pdf->list_column = 2;
    f.writer.set_current_y(2500);
    write_list_body(*f.pdf, again);
    const QStringList lines = f.described();
    const qsizetype cd = lines.indexOf(QStringLiteral("p2 252 8 CD"));
    ASSERT_GT(cd, 0) << lines.join(u'\n').toStdString();
    // The last line on page 1 is the divided lesson's "(delad)" in column 2; the next detail line
    // opens page 2 at the top, back at 252 in column 0.
    EXPECT_EQ(lines[cd - 1], QStringLiteral("p1 1386 10 (delad)"));
    EXPECT_EQ(f.operations()[cd].top, 238);
    EXPECT_EQ(lines[cd + 1], QStringLiteral("p2 252 8 B2"));
    // Exactly one new page was started for the rest of the body.
    EXPECT_EQ(f.pages_started, 1);
}

TEST_F(PdfListBodyTest, GeneralNote) {
    choose("7A");
    start();
    write_list_general_note(*pdf);
    // An empty general note writes nothing.
    EXPECT_TRUE(operations().isEmpty());
    state.general_note_edit = QStringLiteral("Prov v 36");
    start();
    pdf->list_column = 1;
    write_list_general_note(*pdf);
    // The note is written with its lead text and wrapped at the width of column 1.
    EXPECT_EQ(described(), (QStringList{"p1 798 8 Not för detta schema: Prov v", "p1 798 8 36"}));
}

TEST_F(PdfListBodyTest, LinesWrappedAndSkipped) {
    const struct {
        const char* name;
        ListLineKind kind;
        const char* text;
        double page_width;
        QStringList lines;
    } cases[] = {
        {"a lesson line without '(' is cut hard", ListLineKind::lesson_line, " 8.00 -  9.00  Matematik A", 2100,
         {"p1 210 10  8.00 -  9.00  Matemati", "p1 210 10 k A"}},
        {"a lesson line whose '(' lies beyond the cut is cut hard", ListLineKind::lesson_line,
         " 8.00 -  9.00  Matematik (delad)", 2100, {"p1 210 10  8.00 -  9.00  Matemati", "p1 210 10 k (delad)"}},
        {"a detail line of many signatures breaks at the last blank that fits", ListLineKind::detail_line,
         "AB CD EF GH IJ KL MN OP QR ST UV", 2100, {"p1 252 8 AB CD EF GH IJ KL MN OP QR", "p1 252 8 ST UV"}},
        {"a line that fits", ListLineKind::general_note_line, "Not", 2100, {"p1 210 8 Not"}},
        {"'.' is no line", ListLineKind::lesson_note_line, ".", 2100, {}},
        {"'-' is no line", ListLineKind::detail_line, "-", 2100, {}},
        {"an empty text is no line", ListLineKind::lesson_line, "", 2100, {}},
        {"characters wider than the column go one by one", ListLineKind::lesson_line, "AB", 50,
         {"p1 5 10 A", "p1 5 10 B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        BodyFixture f;
        f.start();
        // The left edge follows W: 210 when W is 2100 and 5 when W is 50, a tenth of W in both.
        f.pdf->W = c.page_width;
        // write_list_line takes the kind of the line from line_kind, which must be set before each
        // call.
        f.pdf->line_kind = c.kind;
        write_list_line(*f.pdf, QString::fromUtf8(c.text));
        EXPECT_EQ(f.described(), c.lines);
        // After every call, also when nothing is written, line_kind is back to detail_line, so a
        // caller that forgets to set it gets a detail line.
        EXPECT_EQ(f.pdf->line_kind, ListLineKind::detail_line);
    }
}

TEST_F(PdfListBodyTest, AddressesInNotesBecomeLinks) {
    start();
    pdf->line_kind = ListLineKind::lesson_note_line;
    // Both lines are lesson notes; line_kind is set again before the second because each write
    // resets it.
    write_list_line(*pdf, QStringLiteral("Fråga ola@x.se."));
    pdf->line_kind = ListLineKind::lesson_note_line;
    write_list_line(*pdf, QStringLiteral("Se http://x.se/a"));
    const QList<PdfOperation>& ops = operations();
    // Each note splits into text, link and text, six operations in all.
    ASSERT_EQ(ops.size(), 6);
    const struct {
        PdfOperation::Kind kind;
        double left;
        const char* text;
        const char* target;
        int colour;
    } expected[] = {
        {PdfOperation::Kind::Text, 252, "Fråga ", "", 0},
        {PdfOperation::Kind::Link, 252 + 6 * 16, "ola@x.se", "mailto:ola@x.se", 255 * 65536},
        {PdfOperation::Kind::Text, 252 + 14 * 16, ". ", "", 0},
        {PdfOperation::Kind::Text, 252, "Se ", "", 0},
        {PdfOperation::Kind::Link, 252 + 3 * 16, "x.se/a", "http://x.se/a", 255 * 65536},
        {PdfOperation::Kind::Text, 252 + 9 * 16, " ", "", 0},
    };
    for (int i = 0; i < 6; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ops[i].kind, expected[i].kind);
        EXPECT_EQ(ops[i].left, expected[i].left);
        EXPECT_EQ(ops[i].text, QString::fromUtf8(expected[i].text));
        EXPECT_EQ(ops[i].target, QString::fromUtf8(expected[i].target));
        EXPECT_EQ(ops[i].colour, expected[i].colour);
    }
    // One line each, the second under the first.
    EXPECT_EQ(ops[0].top, ops[2].top);
    EXPECT_EQ(ops[3].top, ops[0].top + 32);
    // The text colour is back to 0 after the links.
    EXPECT_EQ(writer.text_colour(), 0);
}

}  // namespace
