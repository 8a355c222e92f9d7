/*
 * Checks the PDF writers through the PdfWriter calls: RecordingPdfWriter keeps each document as a
 * PdfDocumentRecord of pages, orientations and operations, and its fail_at_operation makes a
 * chosen operation fail. QtPdfWriter writes real files that are read back with command-line PDF
 * tools through the support helpers. Between them the tests fix the lifecycle: set_file_name and
 * begin_document open a document, and drawing lands on the current page in the font and colours in
 * force. end_document keeps the document, while a failure or abandon_document drops it. A text box
 * with top 0 continues from current_y and leaves it below its text.
 */
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/files.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using Kind = PdfOperation::Kind;

// Every operation lands on its page in the font and colour in force, and
// the page size follows the orientation.
TEST(PdfWriter, RecordsOperationsWithPageFontAndColour) {
    // The recording writer's pages are 2100 by 2970 in portrait, and orientation 1 swaps them.
    RecordingPdfWriter writer;
    writer.set_file_name("/tmp/a.pdf");
    EXPECT_EQ(writer.page_width(), 2100);
    EXPECT_EQ(writer.page_height(), 2970);
    writer.set_orientation(1);
    EXPECT_EQ(writer.page_width(), 2970);
    EXPECT_EQ(writer.page_height(), 2100);
    // Orientation is set before begin_document, and every page of the document records it.
    writer.begin_document();
    writer.set_font_name("Times New Roman");
    writer.set_font_size(12);
    writer.set_bold(true);
    writer.set_text_colour(0x0000FF);
    // Alignment 2 marks the text as centred; its bottom is top 200 plus one line of 48 at size 12,
    // as size 10 gives lines of 40.
    writer.text_box(100, 200, 900, 0, 2, 0, "7A");
    writer.set_fill_colour(0xC0C0C0);
    writer.rectangle(10, 20, 30, 40);
    // After fill style 1 the next rectangle records colour -1 instead of the fill colour 0xC0C0C0.
    writer.set_fill_style(1);
    writer.rectangle(11, 21, 31, 41);
    writer.new_page();
    // Bold was set on page 1 and is cleared on page 2, so each operation carries the bold state at
    // the time it was made.
    writer.set_bold(false);
    // move_to sets the start, and each line_to draws from the last point: 5,6 to 7,8, then 7,8 to
    // 9,10.
    writer.move_to(5, 6);
    writer.line_to(7, 8);
    writer.line_to(9, 10);
    writer.set_text_colour(0xFF0000);
    // The link records its position as left and top, with right and bottom 0, and takes the text
    // colour in force.
    writer.hyperlink(50, 60, "skolan.se", "http://skolan.se");
    writer.end_document();

    ASSERT_EQ(writer.documents.size(), 1);
    const PdfDocumentRecord& document = writer.documents[0];
    EXPECT_TRUE(document.kept);
    EXPECT_EQ(document.pages, 2);
    EXPECT_EQ(document.page_orientations, (QList<int>{1, 1}));
    // One row per expected operation, in the order they were made; every one also carries the font
    // name set at the start.
    const struct {
        Kind kind;
        int page;
        double left, top, right, bottom;
        bool bold;
        int colour;
    } expected[] = {
        {Kind::Text, 1, 100, 200, 900, 248, true, 0x0000FF},
        {Kind::Rectangle, 1, 10, 20, 30, 40, true, 0xC0C0C0},
        {Kind::Rectangle, 1, 11, 21, 31, 41, true, -1},
        {Kind::Line, 2, 5, 6, 7, 8, false, 0},
        {Kind::Line, 2, 7, 8, 9, 10, false, 0},
        {Kind::Link, 2, 50, 60, 0, 0, false, 0xFF0000},
    };
    ASSERT_EQ(document.operations.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const PdfOperation& op = document.operations[i];
        SCOPED_TRACE(i);
        EXPECT_EQ(op.kind, expected[i].kind);
        EXPECT_EQ(op.page, expected[i].page);
        EXPECT_EQ(op.left, expected[i].left);
        EXPECT_EQ(op.top, expected[i].top);
        EXPECT_EQ(op.right, expected[i].right);
        EXPECT_EQ(op.bottom, expected[i].bottom);
        EXPECT_EQ(op.bold, expected[i].bold);
        EXPECT_EQ(op.colour, expected[i].colour);
        EXPECT_EQ(op.font_name, "Times New Roman");
    }
    // The centred flag and the link target are checked apart from the table, on the operations
    // that carry them.
    EXPECT_TRUE(document.operations[0].centred);
    EXPECT_EQ(document.operations.last().target, "http://skolan.se");
}

// A box with top 0 starts at the current position and leaves it below its
// text, wrapped lines included; a bottom limit cuts the text's height.
TEST(PdfWriter, TextBoxWithTopZeroFollowsTheCurrentPosition) {
    RecordingPdfWriter writer;
    writer.set_file_name("/tmp/a.pdf");
    writer.begin_document();
    writer.set_font_size(10);  // characters 20 wide, lines 40 high
    writer.set_current_y(300);
    // Two lines from y 300 leave the position at 300 plus 2 times 40, 380.
    writer.text_box(0, 0, 1000, 0, 0, 0, "Rad ett\r\nRad två");
    EXPECT_EQ(writer.current_y(), 380);
    writer.text_box(0, 0, 200, 0, 0, 0, "ord ord ord");  // 3 words of 60 on a width of 200
    // "ord ord" is 7 characters, 140 wide, but "ord ord ord" is 220, so the text wraps to two
    // lines and y goes from 380 to 460.
    EXPECT_EQ(writer.current_y(), 460);
    // The two lines would end at 1080, but the bottom of 1050 cuts the height and y stops there.
    writer.text_box(0, 1000, 200, 1050, 0, 0, "ord ord ord");
    EXPECT_EQ(writer.current_y(), 1050);
    // A new page puts the position back at the top.
    writer.new_page();
    EXPECT_EQ(writer.current_y(), 0);
}

// Ending a document that is not open does nothing; drawing without one fails.
TEST(PdfWriter, EndingWithoutADocumentDoesNothing) {
    RecordingPdfWriter writer;
    // Neither end_document nor abandon_document records anything when no document is open.
    writer.end_document();
    writer.abandon_document();
    EXPECT_TRUE(writer.documents.isEmpty());
    EXPECT_FALSE(writer.failed());
    EXPECT_FALSE(writer.busy());
    // Drawing without an open document sets an error message.
    writer.text_box(0, 0, 100, 0, 0, 0, "x");
    EXPECT_EQ(writer.error_text(), "Inget pdf-dokument är öppet.");
    writer.set_file_name("/tmp/a.pdf");
    // begin_document clears that error.
    writer.begin_document();
    EXPECT_FALSE(writer.failed());
    writer.end_document();
    // The second end_document finds no open document, so the record count stays at one.
    writer.end_document();
    EXPECT_EQ(writer.documents.size(), 1);
}

// An operation that fails stops the drawing; the document can still be given up.
TEST(PdfWriter, AFailedOperationStopsTheDrawing) {
    RecordingPdfWriter writer;
    // The second operation fails; the third, coming after the failure, is not recorded.
    writer.fail_at_operation = 2;
    writer.set_file_name("/tmp/a.pdf");
    writer.begin_document();
    writer.rectangle(0, 0, 1, 1);
    writer.rectangle(0, 0, 2, 2);
    writer.rectangle(0, 0, 3, 3);
    // The failing operation leaves the recording writer's disk message.
    EXPECT_EQ(writer.error_text(), "Disken är full.");
    EXPECT_EQ(writer.documents[0].operations.size(), 1);
    // Ending a document after a failure records it as not kept.
    writer.end_document();
    EXPECT_FALSE(writer.documents[0].kept);
}

// The fixture's single QtPdfWriter is reused for every document in a test, and each file goes into
// a temporary folder removed with the fixture.
class QtPdfWriterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }
    QTemporaryDir dir;
    QtPdfWriter writer;
};

TEST_F(QtPdfWriterTest, PortraitAndLandscapeDocumentsReadBack) {
    // Orientation 0 is portrait and 1 landscape; the same writer writes both files.
    for (int orientation : {0, 1}) {
        const QString file = path(QStringLiteral("schema%1.pdf").arg(orientation));
        writer.set_file_name(file);
        writer.set_paper("A4");
        writer.set_orientation(orientation);
        writer.begin_document();
        writer.set_font_name("Arial");
        writer.set_font_size(14);
        writer.text_box(100, 100, 1000, 0, 0, 0, "Klass 7A vecka 1306");
        writer.rectangle(100, 300, 600, 500);
        writer.new_page();
        writer.set_font_name("Times New Roman");
        writer.text_box(100, 100, 1000, 0, 2, 0, "Åsa Öberg");
        writer.end_document();
        // The writer's failure is checked before its file is read back.
        ASSERT_FALSE(writer.failed()) << writer.error_text().toStdString();

        SCOPED_TRACE(orientation);
        EXPECT_EQ(pdfinfo_field(file, "Pages"), "2");
        // "595.28 x 841.89 pts (A4)" in portrait, swapped in landscape.
        const QStringList size = pdfinfo_field(file, "Page size").split(u' ');
        ASSERT_GE(size.size(), 3);
        const double width = size[0].toDouble(), height = size[2].toDouble();
        EXPECT_NEAR(orientation == 0 ? width : height, 595.3, 0.5);
        EXPECT_NEAR(orientation == 0 ? height : width, 841.9, 0.5);
        const QString text = pdf_text(file);
        EXPECT_TRUE(text.contains("Klass 7A vecka 1306")) << text.toStdString();
        EXPECT_TRUE(text.contains("Åsa Öberg"));
    }
    // The fonts are embedded: pdffonts lists them with "yes" under "emb".
    const QStringList fonts = poppler_output("pdffonts", {path("schema0.pdf")}).split(u'\n', Qt::SkipEmptyParts);
    // pdffonts prints two heading lines and then one line per font, so four lines mean two
    // embedded fonts.
    ASSERT_EQ(fonts.size(), 4);
    for (const QString& font : fonts.mid(2)) {
        EXPECT_TRUE(font.startsWith("Liberation")) << font.toStdString();
        // The fifth field of each font line must read yes.
        EXPECT_EQ(font.split(u' ', Qt::SkipEmptyParts).at(4), "yes") << font.toStdString();
    }
}

// A text wider than its box wraps inside it, and measuring agrees with the
// page: a text as wide as the box fits on one line.
TEST_F(QtPdfWriterTest, WideTextWrapsInsideItsBox) {
    const QString file = path("wrap.pdf");
    writer.set_file_name(file);
    writer.begin_document();
    writer.set_font_size(10);
    // line_height and text_width measure with the font in force, in the same units as the box.
    const double line = writer.line_height();
    const QString text = "Matematik Svenska Engelska";
    const double width = writer.text_width(text);
    EXPECT_GT(width, 300);  // about 5 mm per word at 10 points
    // One unit of slack over the measured width must keep the text on one line.
    writer.text_box(100, 100, 100 + width + 1, 0, 0, 0, text);
    const double one_line = writer.current_y() - 100;
    EXPECT_NEAR(one_line, line, line / 10);
    // Top 0 starts this box under the first; half the width leaves room for one word a line, three
    // lines in all.
    writer.text_box(100, 0, 100 + width / 2, 0, 0, 0, text);  // one word a line
    EXPECT_NEAR(writer.current_y() - 100 - one_line, 3 * line, line / 4);
    writer.end_document();
    const QString lines = pdf_text(file);
    EXPECT_TRUE(lines.contains("Matematik Svenska Engelska")) << lines.toStdString();
}

TEST_F(QtPdfWriterTest, LinksAreAnnotationsWithTheirTargets) {
    const QString file = path("links.pdf");
    writer.set_file_name(file);
    writer.begin_document();
    writer.set_text_colour(0xFF0000);
    writer.hyperlink(100, 100, "rektor@skolan.se", "mailto:rektor@skolan.se");
    writer.hyperlink(100, 300, "www.skolan.se", "http://www.skolan.se/schema");
    writer.end_document();
    ASSERT_FALSE(writer.failed());
    // pdftohtml's XML output lists each link with an href holding its target.
    const QString xml = poppler_output("pdftohtml", {"-xml", "-stdout", "-i", file});
    EXPECT_TRUE(xml.contains("href=\"mailto:rektor@skolan.se\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("href=\"http://www.skolan.se/schema\"")) << xml.toStdString();
    EXPECT_TRUE(pdf_text(file).contains("rektor@skolan.se"));
}

TEST_F(QtPdfWriterTest, DrawsJpgPicturesAndRefusesOthers) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(path("logo.jpg"), "JPG"));
    ASSERT_TRUE(logo.save(path("logo.bmp"), "BMP"));
    ASSERT_TRUE(logo.save(path("logo.png"), "PNG"));
    const QString file = path("logo.pdf");
    writer.set_file_name(file);
    writer.begin_document();
    // With the picture option set, both the jpg and the bmp are drawn, and pdfimages counts two
    // images.
    writer.set_picture_option(true);
    writer.picture(100, 100, 500, 500, path("logo.jpg"));
    writer.picture(100, 600, 500, 900, path("logo.bmp"));
    writer.end_document();
    ASSERT_FALSE(writer.failed()) << writer.error_text().toStdString();
    EXPECT_EQ(poppler_output("pdfimages", {"-list", file}).count(QLatin1String("image ")), 2);

    const struct {
        const char* file;
        const char* error;
    } refused[] = {{"logo.png", "är varken i jpg- eller bmp-format"}, {"saknas.jpg", "Hittar inte bildfilen"}};
    // Each refused picture sets an error naming the reason, and the document is abandoned before
    // the next try.
    for (const auto& r : refused) {
        writer.set_file_name(path("refused.pdf"));
        writer.begin_document();
        writer.picture(100, 100, 500, 500, path(r.file));
        EXPECT_TRUE(writer.error_text().contains(r.error)) << writer.error_text().toStdString();
        writer.abandon_document();
    }
}

// A document given up after an error leaves no file and keeps an earlier one;
// the writer then writes the next document as usual.
TEST_F(QtPdfWriterTest, AGivenUpDocumentLeavesNoFile) {
    const QString file = path("7A.pdf");
    // An earlier file of the same name is in place before the new document begins.
    ASSERT_TRUE(write_file_bytes(file, "earlier"));
    writer.set_file_name(file);
    writer.begin_document();
    writer.text_box(100, 100, 1000, 0, 0, 0, "ny");
    // The missing picture fails the document.
    writer.picture(0, 0, 10, 10, path("saknas.jpg"));
    ASSERT_TRUE(writer.failed());
    writer.abandon_document();
    // The earlier file keeps its bytes after abandoning.
    EXPECT_EQ(file_bytes(file), "earlier");
    writer.set_file_name(path("7B.pdf"));
    writer.begin_document();
    // A document begun and given up without a failure leaves no file either, so the folder holds
    // only 7A.pdf.
    writer.abandon_document();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{"7A.pdf"});

    // The file name set for 7B is still in force, so begin_document writes 7B.pdf this time.
    writer.begin_document();
    writer.text_box(100, 100, 1000, 0, 0, 0, "7B");
    writer.end_document();
    EXPECT_FALSE(writer.failed());
    EXPECT_TRUE(pdf_text(path("7B.pdf")).contains("7B"));
}

TEST_F(QtPdfWriterTest, AFileThatCannotBeMadeFails) {
    // The folder named in the path does not exist.
    writer.set_file_name(path("saknad mapp/7A.pdf"));
    writer.begin_document();
    EXPECT_EQ(writer.error_text(), "Kan inte skriva filen " + path("saknad mapp/7A.pdf") + ". Mappen finns inte.");
    // After this failure no document is open.
    EXPECT_FALSE(writer.document_open());
}
