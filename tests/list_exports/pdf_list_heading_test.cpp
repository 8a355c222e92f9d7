/*
 * Checks two routines against a recording PDF writer: the heading of a list page, and the subject
 * and staff lists appended after the timetables. HeadingFixture runs start, copies the first
 * chosen timetable's title and class into the PDF list state along with a page number, a fixed
 * today and a file path, and then draws the heading. The tests then split the recorded operations
 * into centred heading lines and off-centre corner texts. AppendedFixture parses 150 subjects,
 * marks the subjects and staff to list and writes the appended lists. Its tests find texts by page
 * and position.
 */
#include "list_exports/pdf_list_heading.h"

#include "list_exports/pdf_list_fixture.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HeadingFixture : PdfListFixture {
    // The heading of the first chosen timetable's page.
    void heading_of(ListKind kind, int page = 1, const QString& path = QStringLiteral("/s/7.sch")) {
        // start must come first, because first() and the assignments below go through lists and
        // pdf, which start emplaces.
        start();
        const ListedTimetable listed = first(kind);
        // The heading reads these fields from the state, so they are set after start has made it
        // and before the draw. The fixed date keeps the date corner predictable.
        pdf->list_title = listed.page_title;
        pdf->list_class = listed.heading_class;
        pdf->list_page_number = page;
        pdf->today = QDate(2025, 9, 22);
        pdf->timetable_path = path;
        draw_list_page_heading(*pdf);
    }

    // The centred lines: the heading's.
    QStringList heading_lines() const {
        // Only the size and wording of each centred operation are kept, so positions inside the
        // heading do not affect the comparison.
        QStringList lines;
        for (const PdfOperation& op : operations())
            if (op.centred) lines << QStringLiteral("%1 %2").arg(op.font_size).arg(op.text);
        return lines;
    }

    // Everything but the heading lines, as "left,top size text".
    QStringList corners() const {
        // Off-centre operations keep their left and top too, because the corners are told apart by
        // where they sit.
        QStringList lines;
        for (const PdfOperation& op : operations())
            if (!op.centred)
                lines << QStringLiteral("%1,%2 %3 %4").arg(op.left).arg(op.top).arg(op.font_size).arg(op.text);
        return lines;
    }
};

// TEST_F bodies use this fixture's members directly, while the case loops below build a separate
// HeadingFixture for each case.
struct PdfListHeadingTest : HeadingFixture, ::testing::Test {};

TEST_F(PdfListHeadingTest, HeadingLinesByCase) {
    // Alone this heading wraps onto two 14-point lines and the class comes last. That leaves one
    // 10-point sub-heading line. The longer text in the last case fills three lines and drops the
    // sub-heading.
    const QString long_words = QStringLiteral("Schema för hela läsåret och alla terminer vid");
    const struct {
        const char* name;
        std::function<void(HeadingFixture&)> set_up;
        ListKind kind;
        QStringList lines;
    } cases[] = {
        {"a class with an underscore, several weeks", [](HeadingFixture& f) { f.choose("8_C"); },
         ListKind::classes, {"14 Schema för 8 C", "10 v 34 - v 35"}},
        {"a class description after the class",
         [](HeadingFixture& f) {
             f.choose("7A");
             // With a class teacher label the week range moves onto the heading line and the
             // sub-heading becomes the label followed by the class description.
             f.settings.class_teacher_label = QStringLiteral("Mentor");
         },
         ListKind::classes, {"14 Schema för 7A v 34 - v 35", "10 Mentor Ek"}},
        {"a class description in the class's place",
         [](HeadingFixture& f) {
             f.choose("7A");
             // The description takes the class code's place, followed by two blanks and the weeks,
             // and the sub-heading stays empty.
             f.settings.replace_class_codes = 1;
         },
         ListKind::classes, {"14 Schema för Ek  v 34 - v 35", "10 "}},
        {"a staff name cut at its comma", [](HeadingFixture& f) { f.choose("", "CD"); }, ListKind::staff,
         {"14 Schema för Carl Dahl", "10 v 34 - v 35"}},
        {"one week in weekly scheduling",
         [](HeadingFixture& f) {
             f.choose("7B");
             // A single week in the weeks edit turns the sub-heading from a range into one week.
             f.state.weeks_edit = QStringLiteral("1834");
         },
         ListKind::classes, {"14 Schema för 7B", "10 vecka 34"}},
        {"one week outside weekly scheduling",
         [](HeadingFixture& f) {
             f.choose("7B");
             // Outside weekly scheduling the same class gets an empty sub-heading.
             f.settings.weekly_mode = 0;
         },
         ListKind::classes, {"14 Schema för 7B", "10 "}},
        {"a period designation",
         [](HeadingFixture& f) {
             f.choose("7B");
             f.state.weeks_edit = QStringLiteral("1834");
             // The period text replaces the week text on the sub-heading line.
             f.state.period_edit = QStringLiteral("Hösttermin");
         },
         ListKind::classes, {"14 Schema för 7B", "10 Hösttermin"}},
        {"a heading of two lines leaves room for one sub-heading line",
         [long_words](HeadingFixture& f) {
             f.choose("7B");
             f.settings.timetable_heading = long_words;
         },
         ListKind::classes, {"14 Schema för hela läsåret och alla", "14 terminer vid 7B", "10 v 34 - v 35"}},
        {"a heading of three lines leaves none",
         [long_words](HeadingFixture& f) {
             f.choose("7B");
             f.settings.timetable_heading = long_words + QStringLiteral(" skolan i staden med omnejd");
         },
         ListKind::classes,
         {"14 Schema för hela läsåret och alla", "14 terminer vid skolan i staden med", "14 omnejd 7B"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh fixture per case keeps one case's settings and recorded operations out of the
        // next.
        HeadingFixture f;
        c.set_up(f);
        f.heading_of(c.kind);
        EXPECT_EQ(f.heading_lines(), c.lines);
    }
}

TEST_F(PdfListHeadingTest, SchoolNameYearDateAndPageNumber) {
    // On page 1, with both print flags set, the corners show the following. At 210,59 is the
    // school name at 14. At 1785 are the year at 12, the date at 8 and the file path at 8, one
    // below the other.
    choose("7B");
    settings.print_date = 1;
    settings.print_file_name = 1;
    heading_of(ListKind::classes);
    EXPECT_EQ(corners(), (QStringList{"210,59 14 Ruvuzove", "1785,59 12  lå 18/19", "1785,119 8 22-09-2025",
                                      "1785,148 8 /s/7.sch"}));
    // The heading leaves the writer at 238 and column 0, the same place start and start_list_page
    // set, so the list starts at one height on every page.
    EXPECT_EQ(writer.current_y(), 238);
    EXPECT_EQ(pdf->list_column, 0);

    // On page 2 the date's slot shows the page number at 10, whether or not print_date is set. A
    // wider path moves its left edge from 1785 to 1701.
    const struct {
        const char* name;
        int16_t print_date;
        int16_t print_file_name;
        int page;
        const char* path;
        QStringList corners;
    } cases[] = {
        {"page 2 shows its number, not the date", 1, 0, 2, "/s/7.sch",
         {"210,59 14 Ruvuzove", "1785,59 12  lå 18/19", "1785,119 10 sida 2"}},
        {"page 2 without the date", 0, 0, 2, "/s/7.sch",
         {"210,59 14 Ruvuzove", "1785,59 12  lå 18/19", "1785,119 10 sida 2"}},
        {"a wide file path starts further left", 0, 1, 1, "/skolor/ruvuzove/7.sch",
         {"210,59 14 Ruvuzove", "1785,59 12  lå 18/19", "1701,148 8 /skolor/ruvuzove/7.sch"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        HeadingFixture f;
        f.choose("7B");
        f.settings.print_date = c.print_date;
        f.settings.print_file_name = c.print_file_name;
        f.heading_of(ListKind::classes, c.page, QString::fromUtf8(c.path));
        EXPECT_EQ(f.corners(), c.corners);
    }
}

TEST_F(PdfListHeadingTest, LogoInPlaceOfTheName) {
    QTemporaryDir dir;
    const QString logo = dir.filePath(QStringLiteral("logo.jpg"));
    // An empty file is enough. The recording writer does not fail on it, and the picture fills
    // 210,30 to 840,178 as the first operation.
    QFile file(logo);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    choose("7B");
    settings.logo_file = logo;
    settings.school_year.clear();
    heading_of(ListKind::classes);
    ASSERT_FALSE(writer.failed());
    const PdfOperation& picture = operations().front();
    EXPECT_EQ(picture.kind, PdfOperation::Kind::Picture);
    EXPECT_EQ((QList<double>{picture.left, picture.top, picture.right, picture.bottom}),
              (QList<double>{210, 30, 840, 178}));
    // With a logo the school name is never written, and status_word stays 0.
    EXPECT_FALSE(texts().contains(QStringLiteral("Ruvuzove")));
    EXPECT_EQ(pdf->status_word, 0);

    // A missing logo stops the heading at the logo's stage.
    HeadingFixture f;
    f.choose("7B");
    f.settings.logo_file = dir.filePath(QStringLiteral("saknas.jpg"));
    f.heading_of(ListKind::classes);
    EXPECT_TRUE(f.writer.failed());
    EXPECT_EQ(f.pdf->status_word, 2);
}

struct AppendedFixture : PdfListFixture {
    AppendedFixture() {
        QString subjects;
        // The lines are joined by CRLF before parse_subject_list reads them. 150 subjects are more
        // than the two columns of one page hold.
        for (int s = 1; s <= 150; ++s) subjects += QStringLiteral("S%1 Ämne %1\r\n").arg(s);
        t.subject_list_text = subjects;
        parse_subject_list(session);
    }

    // The appended lists with the first n subjects and the staff given marked.
    void append(int subjects, std::initializer_list<int> staff) {
        // start runs before the marks are set, and write_appended_lists lists only marked entries.
        // Each mark set here is cleared by the write, as the tests check.
        start();
        for (int s = 1; s <= subjects; ++s) listed_subjects[s] = 1;
        for (const int p : staff) listed_staff[p] = 1;
        write_appended_lists(*pdf);
    }

    // The left edge and page of the operation showing text.
    QString where(const QString& text) const {
        // Returns the first operation whose text matches exactly, as "p<page> left,top", or "none"
        // when nothing matches.
        for (const PdfOperation& op : operations())
            if (op.text == text) return QStringLiteral("p%1 %2,%3").arg(op.page).arg(op.left).arg(op.top);
        return QStringLiteral("none");
    }
};

struct PdfAppendedListsTest : AppendedFixture, ::testing::Test {};

TEST_F(PdfAppendedListsTest, TwoColumnsThenANewPage) {
    state.append_subject_list_check = true;
    state.append_staff_list_check = true;
    // The appended lists start on a new page and end on a third, so pages_started is 2. The title
    // is cleared so the list heading shows none. The heading is at 238 and the first subject 84
    // lower.
    append(150, {1, 2, 3});
    EXPECT_EQ(pages_started, 2);
    EXPECT_EQ(pdf->list_title, QString());
    EXPECT_EQ(where(QStringLiteral("Ämnen")), QStringLiteral("p2 168,238"));
    EXPECT_EQ(where(QStringLiteral("S1 Ämne 1")), QStringLiteral("p2 168,322"));
    // Size 9 lines of 36 from 322 until one ends below 0.95 H: 70 in the left column.
    EXPECT_EQ(where(QStringLiteral("S70 Ämne 70")), QStringLiteral("p2 168,2806"));
    // The right column starts at 238, not below a heading. It holds S71 to S142, 72 lines, and
    // S143 opens page 3.
    EXPECT_EQ(where(QStringLiteral("S71 Ämne 71")), QStringLiteral("p2 1113,238"));
    EXPECT_EQ(where(QStringLiteral("S143 Ämne 143")), QStringLiteral("p3 168,238"));
    // The staff list follows after an empty line; EF has no name of its own.
    EXPECT_EQ(where(QStringLiteral("Personal")), QStringLiteral("p3 168,562"));
    EXPECT_TRUE(texts().endsWith(QStringLiteral("Personal|AB Anna Berg|CD Carl Dahl, lektor")));
    // Writing the lists clears every subject and staff mark.
    for (const int16_t mark : listed_subjects) EXPECT_EQ(mark, 0);
    for (const int16_t mark : listed_staff) EXPECT_EQ(mark, 0);
}

TEST_F(PdfAppendedListsTest, AWideStaffLineKeepsOneColumn) {
    state.append_subject_list_check = true;
    state.append_staff_list_check = true;
    t.staff_names[4] = QStringLiteral("Gun Holm, lärare i idrott och hälsa och i musik och bild");
    // One staff name too wide for a column keeps the subjects in one column, so S71 goes to the
    // top of page 3 instead of the right column.
    append(80, {4});
    EXPECT_EQ(where(QStringLiteral("S71 Ämne 71")), QStringLiteral("p3 168,238"));
    // The staff list starts on a new page when the subjects end below 0.8 H.
    EXPECT_EQ(pages_started, 2);
    const QString before = where(QStringLiteral("S80 Ämne 80"));
    // before.mid(7) drops "p3 168," and leaves the top of S80. The staff heading lands two lines
    // of 36 below it: one empty line, then the heading.
    EXPECT_EQ(where(QStringLiteral("Personal")), QStringLiteral("p3 168,") + QString::number(before.mid(7).toInt() + 36 + 36));
}

TEST_F(PdfAppendedListsTest, AWideSubjectLineKeepsOneColumn) {
    state.append_subject_list_check = true;
    // A single wide subject name has the same one-column effect on its own.
    t.subject_full_names[5] = QStringLiteral("Moderna språk inom elevens val: spanska, steg 3, för elever i årskurs 9");
    append(80, {});
    EXPECT_EQ(where(QStringLiteral("S71 Ämne 71")), QStringLiteral("p3 168,238"));
}

TEST_F(PdfAppendedListsTest, StaffAddressesAndNeitherList) {
    state.append_staff_list_check = true;
    t.staff_names[1] = QStringLiteral("Anna Berg anna@x.se, http://x.se/ab");
    // With only the staff list checked and no subjects, the staff heading opens page 2 at 238.
    append(0, {1});
    EXPECT_EQ(where(QStringLiteral("Personal")), QStringLiteral("p2 168,238"));
    // Only link operations and operations below the heading are kept, each as "left text target".
    QStringList parts;
    for (const PdfOperation& op : operations())
        if (op.kind == PdfOperation::Kind::Link || op.top > 238)
            parts << QStringLiteral("%1 %2 %3").arg(op.left).arg(op.text, op.target);
    // The name line splits into the plain name, the e-mail link, a separator and the web link. The
    // e-mail target gets a mailto prefix, and the web address is shown without its scheme but
    // linked with it.
    EXPECT_EQ(parts, (QStringList{"168 AB Anna Berg  ", "376 anna@x.se mailto:anna@x.se", "520 ,  ",
                                  "552 x.se/ab http://x.se/ab"}));

    // With neither list checked nothing is drawn and no page starts, yet the subject marks are
    // still cleared.
    AppendedFixture f;
    f.append(3, {1});
    EXPECT_TRUE(f.operations().isEmpty());
    EXPECT_EQ(f.pages_started, 0);
    EXPECT_EQ(f.listed_subjects[1], 0);
}

}  // namespace
