#include "export_pages/pdf_page_notes.h"

#include "output/pdf_page_geometry.h"
#include "platform/recording_pdf_writer.h"

#include <gtest/gtest.h>

namespace {

// A portrait page 2100 wide: note columns 472.5 apart from x 100, note lines
// at most 415.5 wide (25 characters of the fake's 16 at size 8), rows of 32.
struct PdfPageNotesTest : ::testing::Test {
    RecordingPdfWriter writer;
    PdfPageGeometry g;
    const double line = 32;

    PdfPageNotesTest() {
        g.page_width = 2100;
        g.page_height = 2970;
        g.column_x[0] = 100;
        g.text_gap = 10;
        g.heading_top = 60;
        g.header_top = 200;
        g.below_grid_top = 2500;
        writer.set_font_size(8);
    }

    static NoteEntry numbered(int number, const QString& first, const QString& second = QString()) {
        return {NoteEntryKind::numbered, number, first, second};
    }
    static NoteEntry general(const QString& text) { return {NoteEntryKind::general, 0, text, QString()}; }

    QStringList texts(const PdfNotesLayout& layout) const {
        QStringList result;
        for (const PdfPlacedText& t : layout.texts)
            result << QStringLiteral("%1@%2,%3").arg(t.text).arg(t.x).arg(t.y);
        return result;
    }
};

TEST_F(PdfPageNotesTest, ItemsUnderTheGridWithHeadingsAndBlankLines) {
    struct Case {
        const char* name;
        std::vector<NoteEntry> entries;
        int numbered;
        QStringList expected;
    };
    const NoteEntry file{NoteEntryKind::file_name, 0, QStringLiteral("skola.pla"), QString()};
    const std::vector<Case> cases{
        {"file name and general note, no numbered notes: no hyphen row",
         {file, general(QStringLiteral("Trevlig sommar"))},
         0,
         {"skola.pla@100,2500", "Trevlig sommar@100,2564"}},
        {"numbered notes, then the hyphen row before the general note",
         {numbered(1, QStringLiteral("Sal B12")), numbered(2, QStringLiteral("+Anna//+Bo")), general(QStringLiteral("Hej"))},
         2,
         {" 1)@100,2500", "Sal B12@100,2532", " 2)@100,2596", "+Anna@100,2628", "+Bo@100,2660",
          "---------------@100,2724", "Hej@100,2756"}},
        {"a web address keeps its slashes; a // after the first character breaks there",
         {general(QStringLiteral("se http://a.se")), general(QStringLiteral("a//b"))},
         0,
         {"se http://a.se@100,2500", "a@100,2564", "b@100,2596"}},
        // Only the first "//" of a line is looked at: after a web address's
        // one, a later "//" stays in a line that fits.
        {"a second // after a web address", {general(QStringLiteral("se http://a.se//mer"))}, 0,
         {"se http://a.se//mer@100,2500"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PdfNotesLayout layout = lay_out_pdf_notes(writer, g, c.entries, c.numbered, {}, line);
        EXPECT_EQ(texts(layout), c.expected);
        EXPECT_FALSE(layout.needs_continuation(c.entries.size()));
    }
}

TEST_F(PdfPageNotesTest, ALongItemContinuesInTheNextColumn) {
    QStringList words;
    for (int i = 1; i <= 20; ++i) words << QStringLiteral("x%1").arg(i);
    const std::vector<NoteEntry> entries{numbered(1, QStringLiteral("kort")), numbered(2, words.join("//"))};
    const PdfNotesLayout layout = lay_out_pdf_notes(writer, g, entries, 2, {}, line);
    const QStringList placed = texts(layout);
    // The short note takes three rows, so the long one opens column 2:
    // its heading and 11 lines there, the other 9 lines at the top of column 3.
    ASSERT_EQ(placed.size(), 23);
    EXPECT_EQ(placed[2], QStringLiteral(" 2)@572,2500"));  // 572.5 rounded to even
    EXPECT_EQ(placed[13], QStringLiteral("x11@572,2852"));
    EXPECT_EQ(placed[14], QStringLiteral("x12@1045,2500"));
    EXPECT_EQ(placed.last(), QStringLiteral("x20@1045,2756"));
}

TEST_F(PdfPageNotesTest, FullAreaLeavesItemsAndCutLinesForTheContinuation) {
    const std::vector<NoteEntry> entries{numbered(1, QStringLiteral("a")), numbered(2, QStringLiteral("b"))};
    // After a duty block in four columns nothing fits under the grid.
    const PdfNotesLayout after_block = lay_out_pdf_notes(writer, g, entries, 2, {4, 0, 2500}, line);
    EXPECT_TRUE(after_block.texts.empty());
    EXPECT_EQ(after_block.next_entry, 0u);

    // A note of 60 lines fills the four columns; its remaining lines are carried.
    QStringList words;
    for (int i = 1; i <= 60; ++i) words << QStringLiteral("r%1").arg(i);
    const PdfNotesLayout cut = lay_out_pdf_notes(writer, g, {numbered(1, words.join("//"))}, 1, {}, line);
    EXPECT_EQ(cut.texts.size(), 48u);
    EXPECT_EQ(cut.next_entry, 1u);
    ASSERT_EQ(cut.carried_lines.size(), 13u);
    EXPECT_EQ(cut.carried_lines.front(), QStringLiteral("r48"));
}

TEST_F(PdfPageNotesTest, AColumnNarrowerThanACharacterStillEnds) {
    g.page_width = 40;
    const PdfNotesLayout layout = lay_out_pdf_notes(writer, g, {general(QStringLiteral("abc"))}, 0, {}, line);
    EXPECT_EQ(texts(layout), (QStringList{"a@100,2500", "b@100,2532", "c@100,2564"}));
}

TEST_F(PdfPageNotesTest, ManyNotesAndLongNotesAreWrittenWholeOnContinuationPages) {
    std::vector<NoteEntry> entries;
    for (int k = 1; k <= 250; ++k) entries.push_back(numbered(k, QStringLiteral("n%1").arg(k)));
    QStringList long_note;
    for (int i = 1; i <= 150; ++i) long_note << QStringLiteral("l%1").arg(i);
    entries.push_back(numbered(251, long_note.join("//"), QStringLiteral("se http://x.se")));
    entries.push_back(general(QStringLiteral("slut")));
    writer.set_file_name(QStringLiteral("a.pdf"));
    writer.begin_document();
    draw_pdf_notes(writer, g, entries, 251, {}, QStringLiteral("Berg, Anna"), true);
    writer.end_document();
    ASSERT_EQ(writer.documents.size(), 1);
    const PdfDocumentRecord& doc = writer.documents[0];
    EXPECT_GT(doc.pages, 2);
    QStringList page_two;
    QString all;
    for (const PdfOperation& op : doc.operations) {
        all += op.text + u'|';
        if (op.page == 2) page_two << op.text;
        EXPECT_LE(op.top, g.page_height);
    }
    EXPECT_EQ(page_two.value(0), QStringLiteral("Berg, Anna, noter"));
    EXPECT_TRUE(all.contains(QStringLiteral("\r\nn250|")));  // under the grid or carried whole
    EXPECT_TRUE(all.contains(QStringLiteral(" 251)\r\nl1\r\nl2\r\n")));
    EXPECT_TRUE(all.contains(QStringLiteral("l150\r\nse http:\r\nx.se|")));  // every // breaks here
    EXPECT_TRUE(all.contains(QStringLiteral("------------\r\nslut|")));
    EXPECT_TRUE(writer.bold());
}

// On a continuation page a note is written whole however the column wraps
// it: one that wraps near the foot of a column, and one taller than a whole
// column, go on in the next column or page instead of running off the page.
TEST_F(PdfPageNotesTest, ContinuationNotesThatWrapOrOutgrowAColumnAreWrittenWhole) {
    QStringList words;
    for (int i = 1; i <= 600; ++i) words << QStringLiteral("ord%1").arg(i);
    QStringList students;
    for (int i = 1; i <= 120; ++i) students << QStringLiteral("+7A Elev %1").arg(i);
    std::vector<NoteEntry> short_notes;
    for (int k = 1; k <= 26; ++k) short_notes.push_back(numbered(k, QStringLiteral("kort")));
    struct Case {
        const char* name;
        std::vector<NoteEntry> entries;
        QString last_word;
    };
    std::vector<NoteEntry> wrapped_at_foot = short_notes;
    wrapped_at_foot.push_back(numbered(27, words.mid(0, 100).join(u' ')));
    const std::vector<Case> cases{
        {"a note the column wraps, begun near the column's foot", wrapped_at_foot, QStringLiteral("ord100")},
        {"a general note longer than a column", {general(words.join(u' '))}, QStringLiteral("ord600")},
        {"a note of more students than a column holds", {numbered(1, students.join(QStringLiteral("//")))},
         QStringLiteral("+7A Elev 120")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingPdfWriter pdf;
        pdf.set_font_size(8);
        pdf.set_file_name(QStringLiteral("a.pdf"));
        pdf.begin_document();
        // After a duty block in four columns every note goes to the continuation pages.
        draw_pdf_notes(pdf, g, c.entries, int(c.entries.size()), {4, 0, 2500}, QStringLiteral("7A"), true);
        pdf.end_document();
        ASSERT_EQ(pdf.documents.size(), 1);
        QString all;
        for (const PdfOperation& op : pdf.documents[0].operations) {
            all += op.text + QStringLiteral("\r\n");
            EXPECT_LE(op.bottom, 0.94 * g.page_height) << op.text.left(40).toStdString();
        }
        EXPECT_TRUE(all.contains(c.last_word + QStringLiteral("\r\n")));
    }
}

}  // namespace
