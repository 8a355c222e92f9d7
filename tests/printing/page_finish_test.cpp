/*
 * Tests finish_page, which completes a staff page below the timetable grid: first an optional duty
 * block (a subject list or a week table), then the file name, the numbered notes flowing down foot
 * columns, and the general note. Each test sets up the job, calls finish(), and reads back what
 * the recording surface printed. Entries that do not fit below the grid go on to continuation
 * pages headed by the page name plus ", noter". The fixture's helpers work out foot column
 * positions from the layout the same way, so every position check is done in twips. NoteList
 * numbering and wrap_note_lines are tested on their own, and the last test prints a page through a
 * real PDF writer and reads the text back.
 */
#include "printing/page_finish.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "output/note_list.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"
#include "support/pdf_tools.h"
#include "support/printed_page_fixture.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A staff page of staff member 1 (at 8 points a character is 48 twips wide
// and a line 160 high).
struct FinishTest : PrintedPageFixture, ::testing::Test {
    // Gives the session three subjects and one entry in each of the other lists, each line ended
    // by CR LF. page_name is the text that continuation pages repeat with ", noter" added.
    // page_staff 1 chooses the index the duty sums below are stored under.
    FinishTest() {
        set_list_texts(session, "MA\r\nSV\r\nEN\r\n", "7A\r\n", "ABC\r\n", "A1\r\n");
        job.page_name = QStringLiteral("Schema för ABC");
        job.page_staff = 1;
    }

    // Lets the page begin, as the frame would, and ends it.
    void finish() {
        // finish_page expects a page already begun, so one is opened first. Every call adds at
        // least one page to the shared record, which is why tests read the newest page through
        // page.record().pages.
        page.new_page();
        finish_page(context);
    }

    // W is the page width, L is the left edge of the first grid column, and Y0 is the top of the
    // area below the grid where the foot begins.
    double W() const { return job.layout.page_width; }
    int L() const { return job.layout.column_edges[0]; }
    int Y0() const { return job.layout.below_grid_top; }
    // Foot columns step by 0.225 W in portrait and by 0.188 W in landscape. For example, portrait
    // column 3 starts at L + 2 × 0.225 W = L + 0.45 W.
    int foot_column_x(int column) const {
        return rounded(L() + (column - 1) * (job.choices.landscape ? 0.188 : 0.225) * W());
    }
    // Figures in a subject list are right-aligned 0.19 W (0.16 W in landscape) past their column's
    // start.
    int figure_right(int column) const {
        return rounded(L() + (column - 1) * (job.choices.landscape ? 0.188 : 0.225) * W() +
                       (job.choices.landscape ? 0.16 : 0.19) * W());
    }

    QList<PrintedText> page_texts(int page_number = 1) const { return page.record().page_texts(page_number); }
    // Returns the first printed text equal to text. When none is found it records a failure and
    // returns an empty PrintedText, so the test goes on without crashing.
    PrintedText text_of(const QString& text, int page_number = 1) const {
        for (const PrintedText& printed : page_texts(page_number))
            if (printed.text == text) return printed;
        ADD_FAILURE() << "not printed: " << text.toStdString();
        return {};
    }
    // Note number n's heading: the foot column it stands in, by its x.
    int column_of(const PrintedText& text) const {
        // Returns 0 for an x that matches none of the six column starts.
        for (int c = 1; c <= 6; ++c)
            if (text.x == foot_column_x(c)) return c;
        return 0;
    }
};

// Teaching minutes print plain and other work prints in parentheses, each on its own line under
// the subject's designation. SUMMA shows teaching minutes and then the total: 125 + 40 = 165
// minutes, printed as 2h05 (2h45). With no minutes the block prints nothing, yet the note still
// starts in column 2.
TEST_F(FinishTest, SubjectListPrintsTeachingAndOtherWorkAndTheirSum) {
    struct Case {
        const char* name;
        int teaching;
        int other;
        QStringList lines;  // designation and figure, line by line
        int notes_column;
    };
    const Case cases[] = {
        {"both kinds", 125, 40,
         {"MA", "2h05", "MA", "(0h40)", "SUMMA:", "2h05  (2h45)"}, 2},
        {"other work only", 0, 40, {"MA", "(0h40)", "SUMMA:", "(0h40)"}, 2},
        {"no minutes", 0, 0, {}, 2},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The sums and notes are reset on each pass, so a case does not inherit the previous
        // case's figures.
        job.duty_sums.clear();
        job.duty_sums.teaching_minutes[1] = test.teaching;
        job.duty_sums.other_minutes[1] = test.other;
        job.duty_block_form = duty_block_subject_list;
        job.notes.clear();
        job.notes.add(QStringLiteral("not"), QString());
        finish();
        const QList<PrintedText> printed = page_texts(page.record().pages);
        // Each listed line is one text, plus the note's number heading and its text at the end.
        ASSERT_EQ(printed.size(), test.lines.size() + 2);
        for (int i = 0; i < test.lines.size(); ++i) {
            const PrintedText& text = printed[i];
            EXPECT_EQ(text.text, test.lines[i]);
            // A designation and its figure share a row, and rows are 160 twips apart, so pair i /
            // 2 sits at Y0 + (i / 2) × 160.
            EXPECT_EQ(text.y, Y0() + i / 2 * 160);
            EXPECT_EQ(text.font_size, 8);
            // Designations start at L, and figures end exactly at figure_right(1).
            if (i % 2 == 0)
                EXPECT_EQ(text.x, L());
            else
                EXPECT_EQ(text.x + page.text_width(text.text), figure_right(1));
        }
        EXPECT_EQ(column_of(printed[test.lines.size()]), test.notes_column);
        EXPECT_EQ(printed[test.lines.size()].text, QStringLiteral(" 1)"));
        // Finishing resets the form to none, so the next page of the job gets no duty block unless
        // it is set again.
        EXPECT_EQ(job.duty_block_form, duty_block_none);
    }
}

// An underscore in a designation prints as a space. The designation is cut to 16 characters in
// portrait ("ENGELSKA FORTSAT") and to 22 in landscape.
TEST_F(FinishTest, SubjectListCutsDesignationsByOrientation) {
    t.subject_designations[1] = QStringLiteral("ENGELSKA_FORTSATTNINGSKURS");
    job.duty_sums.teaching_minutes[1] = 60;
    for (const bool landscape : {false, true}) {
        // lay_out recomputes the layout for the orientation, which changes both the cut and the
        // column widths.
        lay_out(landscape);
        job.duty_block_form = duty_block_subject_list;
        finish();
        EXPECT_EQ(texts(page.record().pages).first(),
                  landscape ? QStringLiteral("ENGELSKA FORTSATTNINGS") : QStringLiteral("ENGELSKA FORTSAT"));
    }
}

// Subjects 1 to 12 fill rows 0 to 11 of column 1. Subject 12's second line, "(0h30)", still goes
// to row 12 because the column is only checked after a subject's lines are printed. Only S13 moves
// to the top of column 2.
TEST_F(FinishTest, SubjectListTestsItsColumnAfterBothLinesOfASubject) {
    QString subjects;
    for (int s = 1; s <= 13; ++s) subjects += QStringLiteral("S%1\r\n").arg(s);
    set_list_texts(session, subjects, "7A\r\n", "ABC\r\n", "A1\r\n");
    for (int s = 1; s <= 13; ++s) job.duty_sums.teaching_minutes[size_t(s)] = 60;
    job.duty_sums.other_minutes[12] = 30;  // the column's 12th and 13th line
    job.duty_block_form = duty_block_subject_list;
    finish();
    const PrintedText thirteenth = text_of(QStringLiteral("(0h30)"));
    EXPECT_EQ(thirteenth.y, Y0() + 12 * 160);
    const PrintedText next = text_of(QStringLiteral("S13"));
    EXPECT_EQ(next.x, foot_column_x(2));
    EXPECT_EQ(next.y, Y0());
}

// Sixty one-hour subjects: page 1 holds four columns of twelve, S1 to S48. Page 2 holds its
// heading, then S49 to S60 as designation and figure pairs (indices 1 to 24, so S60 is at 23).
// SUMMA, 60h00 (60 × 60 minutes) and the note follow, 29 texts in all.
TEST_F(FinishTest, SubjectListWiderThanThePageContinuesOnTheNotesPage) {
    QString subjects;
    for (int s = 1; s <= 60; ++s) subjects += QStringLiteral("S%1\r\n").arg(s);
    set_list_texts(session, subjects, "7A\r\n", "ABC\r\n", "A1\r\n");
    for (int s = 1; s <= 60; ++s) job.duty_sums.teaching_minutes[size_t(s)] = 60;
    job.duty_block_form = duty_block_subject_list;
    job.notes.add(QStringLiteral("Efter listan"), QString());
    finish();
    ASSERT_EQ(page.record().pages, 2);
    // Four columns of twelve below the grid, none past the page.
    for (const PrintedText& text : page_texts(1)) EXPECT_LE(text.x, foot_column_x(4) + rounded(0.19 * W()));
    EXPECT_TRUE(texts(1).contains(QStringLiteral("S48")));
    EXPECT_FALSE(texts(1).contains(QStringLiteral("S49")));
    const QStringList rest = texts(2);
    ASSERT_EQ(rest.size(), 29);
    EXPECT_EQ(rest[0], QStringLiteral("Schema för ABC, noter"));
    EXPECT_EQ(rest[1], QStringLiteral("S49"));
    EXPECT_EQ(rest[2], QStringLiteral("1h00"));
    EXPECT_EQ(rest[23], QStringLiteral("S60"));
    EXPECT_EQ(rest[25], QStringLiteral("SUMMA:"));
    EXPECT_EQ(rest[26], QStringLiteral("60h00"));
    EXPECT_EQ(rest.mid(27), (QStringList{QStringLiteral(" 1)"), QStringLiteral("Efter listan")}));
}

// The week table rows, each as its printed cells joined by "|".
QStringList table_rows(const QList<PrintedText>& texts) {
    // A new row starts whenever y changes, so this relies on cells being printed row by row.
    // Starting at y = -1 makes the first text open a row.
    QStringList rows;
    int y = -1;
    for (const PrintedText& text : texts) {
        if (text.y != y) rows << QString();
        else rows.last() += u'|';
        rows.last() += text.text;
        y = text.y;
    }
    return rows;
}

// Weeks are numbered as two year digits plus two week digits, and after week 52 the count runs on
// into the next year's week 01. Only six week rows are printed even though 1310 is the end. A week
// with no minutes prints just its sum. When the end lies before the start, the rows shrink: first
// to the heading and total, then to the heading alone, then to nothing.
TEST_F(FinishTest, WeekTableCoversAtMostSixWeeksFromTheStartWeek) {
    settings.weekly_mode = 1;
    struct Case {
        const char* name;
        int start;
        int end;
        QStringList rows;
    };
    const QString heading = QStringLiteral("Må|Ti|On|To|Fr|Summa");
    const Case cases[] = {
        {"across a year's end", 1250, 1310,
         {heading, "v1250|0h00", "v1251|0h00", "v1252|0h00", "v1301|0h00", "v1302|0h00", "v1303|0h00", "0h00"}},
        {"end one row before", 1306, 1305, {heading, "0h00"}},
        {"end two rows before", 1306, 1304, {heading}},
        {"end three rows before", 1306, 1303, {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.start_week = static_cast<int16_t>(test.start);
        settings.end_week = static_cast<int16_t>(test.end);
        job.duty_block_form = duty_block_week_table;
        finish();
        // Only the last page is compared, because each case adds a page to the record.
        EXPECT_EQ(table_rows(page_texts(page.record().pages)), test.rows);
    }
}

// The service target is 1200 minutes, printed as "Tjänst: 20h00". Week 1310 has 1100 minutes on
// Monday (18h20), so it deviates by -100, printed as -1h40. Week 1311 has 1300 minutes on Tuesday,
// which brings the running deviation back to 0h00. The total is 2400 minutes, or 40h00.
TEST_F(FinishTest, WeekTableShowsTheTargetAndTheAccumulatedDeviation) {
    settings.weekly_mode = 1;
    settings.start_week = 1310;
    settings.end_week = 1311;
    t.staff_service_minutes[1] = 1200;
    for (const auto& [day, minutes, week] : {std::tuple{1, 1100, "1310"}, std::tuple{2, 1300, "1311"}}) {
        // Each lesson is appended as a new row of the lesson table, with full class and staff
        // percentages, for staff member 1 and a single week.
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = 1;
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = 97;
        t.lesson_table[row][col_length] = static_cast<int16_t>(minutes);
        t.lesson_table[row][col_class_percent] = 100;
        t.lesson_table[row][col_staff_percent] = 100;
        t.lesson_staff[row] = make_entity_code(1);
        t.lesson_weeks[row] = QString::fromLatin1(week);
    }
    job.duty_block_form = duty_block_week_table;
    finish();
    const QList<PrintedText> printed = page_texts();
    const PrintedText target = text_of(QStringLiteral("Tjänst: 20h00"));
    EXPECT_EQ(QPoint(target.x, target.y), QPoint(L(), Y0()));
    EXPECT_EQ(table_rows(printed.mid(1)),
              (QStringList{"Må|Ti|On|To|Fr|Summa|Avvikelse", "v1310|18h20|18h20|-1h40", "v1311|21h40|21h40|0h00",
                           "40h00"}));
    // The heading row after an empty line, cells right-aligned at their anchors.
    EXPECT_EQ(printed[1].y, Y0() + 2 * 160);
    // Anchor 0 is the week label's right edge, 1 to 5 are the days, 6 is the sum and 7 is the
    // deviation. The sum and deviation cells are pushed a further 0.015 W and 0.025 W right of
    // their anchors.
    const auto anchor = [&](int d) { return rounded(L() + 0.022 * W() + 0.4 * W() * d / 8); };
    const PrintedText sum = text_of(QStringLiteral("Summa"));
    EXPECT_EQ(sum.x, rounded(anchor(6) + 0.015 * W() - page.text_width(sum.text)));
    const PrintedText week = text_of(QStringLiteral("v1310"));
    EXPECT_EQ(week.x, anchor(0) - page.text_width(week.text));
    const PrintedText deviation = text_of(QStringLiteral("-1h40"));
    EXPECT_EQ(deviation.x, rounded(anchor(7) + 0.025 * W() - page.text_width(deviation.text)));
}

TEST_F(FinishTest, WeekTableWithSevenDaysAndWithoutItsWeeks) {
    settings.weekly_mode = 1;
    settings.days_per_week = 7;
    settings.start_week = 1310;
    settings.end_week = 1310;
    job.duty_block_form = duty_block_week_table;
    finish();
    // With seven days the heading adds Lö and Sö before Summa.
    EXPECT_EQ(table_rows(page_texts()).first(), QStringLiteral("Må|Ti|On|To|Fr|Lö|Sö|Summa"));
    const PrintedText sunday = text_of(QStringLiteral("Sö"));
    // Here the anchors step by 0.4 W / 10 instead of / 8. The two-letter heading "Sö" (2 × 48
    // twips) ends 0.01 W left of anchor 7.
    EXPECT_EQ(sunday.x, rounded(rounded(L() + 0.022 * W() + 0.4 * W() * 7 / 10) - 0.01 * W() - 2 * 48));

    // Without a start week there is no block, and the notes begin in column 1.
    settings.start_week = 0;
    job.duty_block_form = duty_block_week_table;
    job.notes.add(QStringLiteral("not"), QString());
    finish();
    const QList<PrintedText> printed = page_texts(2);
    // Only note 1's number and text are printed, and they begin at the top of column 1.
    ASSERT_EQ(printed.size(), 2);
    EXPECT_EQ(printed[0].text, QStringLiteral(" 1)"));
    EXPECT_EQ(QPoint(printed[0].x, printed[0].y), QPoint(foot_column_x(1), Y0()));
}

// add returns the existing number for a pair equal in both texts. The order of the texts counts,
// so ("b", "a") is new. clear restarts the numbering at 1.
TEST(NoteList, EqualPairsShareANumber) {
    NoteList notes;
    EXPECT_EQ(notes.add(QStringLiteral("a"), QStringLiteral("b")), 1);
    EXPECT_EQ(notes.add(QStringLiteral("a"), QStringLiteral("c")), 2);
    EXPECT_EQ(notes.add(QStringLiteral("a"), QStringLiteral("b")), 1);
    EXPECT_EQ(notes.add(QStringLiteral("b"), QStringLiteral("a")), 3);
    EXPECT_EQ(notes.count(), 3);
    notes.clear();
    EXPECT_EQ(notes.count(), 0);
    EXPECT_EQ(notes.add(QStringLiteral("a"), QStringLiteral("c")), 1);
}

// The limit is characters × 48 twips. "//" forces a break except after a scheme's "//" in a web
// address, where later ones are kept as well. A leading "//" gives an empty first line. A word
// wider than the column is split at the limit, and a zero-width column yields one character per
// line.
TEST(NoteList, WrapsANoteForAFootColumn) {
    RecordingPageSurface measurer;
    measurer.set_font_size(8);  // 48 twips a character
    struct Case {
        const char* name;
        const char* text;
        int characters;  // the limit
        QStringList lines;
    };
    const Case cases[] = {
        {"a // inside", "abc//def", 20, {"abc", "def"}},
        {"the // of a web address", "se http://a.se", 20, {"se http://a.se"}},
        {"a // at the start", "//abc", 20, {"", "abc"}},
        {"a second // after a web address", "http://a.se//b", 20, {"http://a.se//b"}},
        {"a break after the last word that fits", "one two three four", 10, {"one two", "three four"}},
        {"a word wider than the column", "abcdefghijklmnopqrstuvwxyz", 10, {"abcdefghij", "klmnopqrst", "uvwxyz"}},
        {"a // after an over-wide line", "abcdefghijkl//xy", 10, {"abcdefghij", "kl", "xy"}},
        {"a column narrower than one character", "ab c", 0, {"a", "b", "c"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const std::vector<QString> lines =
            wrap_note_lines(measurer, QString::fromUtf8(test.text), test.characters * 48 + 0.5);
        EXPECT_EQ(QStringList(lines.begin(), lines.end()), test.lines);
    }
}

// The file name takes row 0, followed by an empty row. Note 1's number and its two texts take rows
// 2 to 4. After another empty row comes the dash line at row 6 and the general note at row 7.
TEST_F(FinishTest, FileNameAndGeneralNoteStandAroundTheNumberedNotes) {
    settings.print_file_name = 1;
    job.timetable_path = QStringLiteral("/skola/schema");
    job.selection.note = QStringLiteral("Allmän not");
    job.notes.add(QStringLiteral("Första"), QStringLiteral("andra"));
    finish();
    EXPECT_EQ(texts(), (QStringList{"/skola/schema", " 1)", "Första", "andra", "---------------", "Allmän not"}));
    const QList<PrintedText> printed = page_texts();
    const int rows[] = {0, 2, 3, 4, 6, 7};
    for (int i = 0; i < printed.size(); ++i) {
        EXPECT_EQ(printed[i].x, L());
        EXPECT_EQ(printed[i].y, Y0() + rows[i] * 160);
    }
    // The general note is used once and then cleared, so it is not printed again.
    EXPECT_TRUE(job.selection.note.isEmpty());
    // The next page of the job has no general note.
    finish();
    // The file name and the numbered notes repeat on the next page, because the note list is not
    // cleared.
    EXPECT_EQ(texts(2), (QStringList{"/skola/schema", " 1)", "Första", "andra"}));
}

TEST_F(FinishTest, EntriesMoveToTheNextColumnWhenTheyDoNotFit) {
    // Ten lines and their heading fill rows 1 to 11 of column 1; the next
    // entry of two lines starts column 2; one of 20 lines does not fit the
    // rest of column 2, starts column 3 and runs on into column 4.
    QString ten;
    for (int i = 1; i <= 10; ++i) ten += QStringLiteral("r%1//").arg(i);
    QString twenty;
    for (int i = 1; i <= 20; ++i) twenty += QStringLiteral("t%1//").arg(i);
    job.notes.add(ten, QString());
    job.notes.add(QStringLiteral("a//b"), QString());
    job.notes.add(twenty, QString());
    finish();
    EXPECT_EQ(column_of(text_of(QStringLiteral("r10"))), 1);
    const PrintedText second = text_of(QStringLiteral(" 2)"));
    EXPECT_EQ(QPoint(second.x, second.y), QPoint(foot_column_x(2), Y0()));
    const PrintedText third = text_of(QStringLiteral(" 3)"));
    EXPECT_EQ(QPoint(third.x, third.y), QPoint(foot_column_x(3), Y0()));
    // Column 3 holds note 3's number and t1 to t11, twelve rows. t12 therefore opens column 4 at
    // Y0, with no number above it.
    EXPECT_EQ(column_of(text_of(QStringLiteral("t11"))), 3);
    const PrintedText twelfth = text_of(QStringLiteral("t12"));
    EXPECT_EQ(QPoint(twelfth.x, twelfth.y), QPoint(foot_column_x(4), Y0()));
    EXPECT_EQ(column_of(text_of(QStringLiteral("t20"))), 4);
    EXPECT_EQ(page.record().pages, 1);
}

// One-line notes take three rows each. Portrait has four columns of 12 rows (48 rows, 16 notes). A
// subject list here takes one column (36 rows, 12 notes) and the week table takes two (24 rows, 8
// notes). Landscape has five columns of 9 rows (45 rows, 15 notes), and after the week table three
// remain (27 rows, 9 notes).
TEST_F(FinishTest, TheFootHoldsFourColumnsInPortraitAndFiveInLandscape) {
    settings.weekly_mode = 1;
    settings.start_week = 1310;
    settings.end_week = 1310;
    struct Case {
        const char* name;
        bool landscape;
        int form;
        int below_grid;  // one-line notes below the grid: three rows each
    };
    const Case cases[] = {
        {"portrait", false, duty_block_none, 16},
        {"portrait after a subject list", false, duty_block_subject_list, 12},
        {"portrait after the week table", false, duty_block_week_table, 8},
        {"landscape", true, duty_block_none, 15},
        {"landscape after the week table", true, duty_block_week_table, 9},
    };
    job.duty_sums.teaching_minutes[1] = 60;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        lay_out(test.landscape);
        job.notes.clear();
        for (int n = 1; n <= 20; ++n) job.notes.add(QStringLiteral("not %1").arg(n), QString());
        job.duty_block_form = test.form;
        // The record gathers pages across cases, so this case's first page is the next one.
        const int first_page = page.record().pages + 1;
        finish();
        ASSERT_EQ(page.record().pages, first_page + 1);
        const QStringList below = texts(first_page);
        EXPECT_TRUE(below.contains(QStringLiteral(" %1)").arg(test.below_grid)));
        EXPECT_FALSE(below.contains(QStringLiteral(" %1)").arg(test.below_grid + 1)));
        const QStringList continued = texts(first_page + 1);
        // The continuation page opens with its heading and then the first note that did not fit.
        EXPECT_EQ(continued.mid(0, 2), (QStringList{QStringLiteral("Schema för ABC, noter"),
                                                   QStringLiteral(" %1)").arg(test.below_grid + 1)}));
    }
}

// The bold box font is on while notes are printed. The continuation heading is set in 12 points
// without bold, and bold is expected back once the list is done.
TEST_F(FinishTest, ContinuationPagesCarryTheLinesOfACutEntryAndFlowInColumns) {
    settings.box_font_bold = 1;
    page.set_font_bold(true);
    QString long_entry;
    for (int i = 1; i <= 50; ++i) long_entry += QStringLiteral("l%1//").arg(i);
    job.notes.add(long_entry, QString());
    // Long notes fill the continuation page's columns and pages.
    for (int n = 2; n <= 300; ++n)
        job.notes.add(QStringLiteral("Not %1").arg(n), QStringLiteral("och en andra text som tar plats"));
    job.selection.note = QStringLiteral("Allmän");
    finish();
    // H is the page height. Continuation pages lay their lines out as fractions of it.
    const double H = job.layout.page_height;
    // Below the grid lines 1 to 47 of the first note: column 1 holds its
    // heading and 11 lines, then 12 lines a column.
    EXPECT_EQ(column_of(text_of(QStringLiteral("l47"))), 4);
    const PrintedText heading = text_of(QStringLiteral("Schema för ABC, noter"), 2);
    EXPECT_EQ(QPoint(heading.x, heading.y), QPoint(L(), rounded(0.02 * H)));
    EXPECT_EQ(heading.font_size, 12);
    EXPECT_FALSE(heading.bold);
    // The rest of note 1 starts the continuation page at 0.05 H, with no second number heading.
    const PrintedText carried = text_of(QStringLiteral("l48"), 2);
    EXPECT_EQ(QPoint(carried.x, carried.y), QPoint(L(), rounded(0.05 * H)));
    EXPECT_EQ(text_of(QStringLiteral("l50"), 2).y, rounded(0.05 * H) + 2 * 160);
    // Then an empty line, 0.008 H, and note 2's heading.
    EXPECT_EQ(text_of(QStringLiteral(" 2)"), 2).y, rounded(0.05 * H) + 4 * 160 + rounded(0.008 * H));

    // No number line stands below 0.9 H, no line below 0.92 H + a line; the
    // columns keep to 0.96 W.
    int pages_with_notes = 0;
    for (int p = 2; p <= page.record().pages; ++p) {
        ++pages_with_notes;
        for (const PrintedText& text : page_texts(p)) {
            // Only the number headings end with ")". The note texts here do not, so the 0.9 H
            // limit applies to headings alone.
            if (text.text.endsWith(u')')) {
                EXPECT_LE(text.y, 0.9 * H) << text.text.toStdString();
            }
            EXPECT_LE(text.y, 0.92 * H);
            EXPECT_LE(text.x + page.text_width(text.text), 0.96 * W());
        }
    }
    EXPECT_GE(pages_with_notes, 2);
    // A second column of the first continuation page starts at 0.05 H.
    int columns = 0;
    // Every column of a continuation page starts at 0.05 H, so two texts at that y mean at least
    // two columns.
    for (const PrintedText& text : page_texts(2))
        if (text.y == rounded(0.05 * H)) ++columns;
    EXPECT_GE(columns, 2);
    // The general note closes the list with 14 hyphens, and bold is back.
    const QStringList last = texts(page.record().pages);
    EXPECT_EQ(last.mid(last.size() - 2), (QStringList{QString(14, u'-'), QStringLiteral("Allmän")}));
    EXPECT_TRUE(page.font_bold());
}

// Checks that nothing is dropped: all 250 numbers and every line of the 150-line first note must
// appear somewhere across all the pages.
TEST_F(FinishTest, ManyNotesAndLongEntriesArePrintedWhole) {
    QString long_entry;
    for (int i = 1; i <= 150; ++i) long_entry += QStringLiteral("x%1//").arg(i);
    job.notes.add(long_entry, QString());
    for (int n = 2; n <= 250; ++n) job.notes.add(QStringLiteral("Not %1").arg(n), QString());
    ASSERT_EQ(job.notes.count(), 250);
    finish();
    QStringList all;
    for (const PrintedText& text : page.record().texts) all << text.text;
    for (int n = 1; n <= 250; ++n) EXPECT_TRUE(all.contains(QStringLiteral(" %1)").arg(n))) << n;
    for (int i = 1; i <= 150; ++i) EXPECT_TRUE(all.contains(QStringLiteral("x%1").arg(i))) << i;
    EXPECT_TRUE(all.contains(QStringLiteral("Not 250")));
}

// A staff page with a subject list, numbered notes and a continuation page,
// printed to a PDF file and read back.
TEST_F(FinishTest, PrintsAStaffPageWithItsNotesIntoAPdfFile) {
    // Subject 1 (MA) gets 125 teaching minutes and subject 2 (SV) gets 40 other minutes, so the
    // sum shows (2h45). Forty notes push the list onto a second page. The inner scope ends the
    // writer and its surface before pdfinfo and the text extraction read the file.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("personal.pdf"));
    {
        QPdfWriter writer(path);
        PainterPageSurface pdf(writer);
        // The layout is taken from the PDF page's own size, in portrait, so positions match the
        // writer rather than the fixture's recording surface.
        job.layout = compute_printed_page_layout(pdf.page_width(), pdf.page_height(), false, settings.day_start,
                                                 settings.day_end, settings.days_per_week, false);
        PrintJobContext pdf_context{t, settings, session.dialogs, session.group_lists, job, pdf, sections};
        draw_page_frame(pdf_context);
        job.duty_sums.teaching_minutes[1] = 125;
        job.duty_sums.other_minutes[2] = 40;
        job.duty_block_form = duty_block_subject_list;
        job.notes.add(QStringLiteral("Halvklass, grupp A//sal B12"), QString());
        for (int n = 2; n <= 40; ++n) job.notes.add(QStringLiteral("Anteckning nummer %1").arg(n), QString());
        finish_page(pdf_context);
        ASSERT_TRUE(pdf.end_document());
    }
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("2"));
    const QString text = pdf_text(path);
    for (const char* want : {"MA", "2h05", "SV", "(0h40)", "SUMMA:", "(2h45)", "Halvklass, grupp A", "sal B12",
                             "Schema för ABC, noter", "Anteckning nummer 40"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
}

}  // namespace
