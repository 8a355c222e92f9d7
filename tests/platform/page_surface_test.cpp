/*
 * Exercises two page surfaces through the same calls: RecordingPageSurface, whose record() keeps
 * pages, texts and shapes for direct checks, and PainterPageSurface, which paints onto a
 * QPdfWriter and is checked by reading the finished file back with pdftotext and pdfinfo. The
 * tests follow the print position across line and page breaks, a failed print, the per-font width
 * cache, per-page shape and text styles, orientation and abandoning a document. They also check
 * that nothing reaches the PDF file before end_document.
 */
#include "platform/page_surface.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageSurface, PrintsAtThePositionAndBreaksTheLineAndThePage) {
    // A fresh surface starts at the top of the page with automatic new pages on, so the breaks
    // below come from the height of 1000.
    RecordingPageSurface surface;
    surface.height = 1000;
    surface.set_font_size(10);  // lines of 200 twips, characters of 60
    surface.set_current_x(500);
    // With the newline flag false the position stays on the line: 500 plus two characters of 60
    // gives 620.
    surface.print(QStringLiteral("ab"), false);
    EXPECT_EQ(surface.current_x(), 620);
    // Printing with the default newline returns x to 0 and moves y down one line of 200.
    surface.print(QStringLiteral("c"));
    EXPECT_EQ(surface.current_x(), 0);
    EXPECT_EQ(surface.current_y(), 200);
    // Three more lines take y from 200 to 800.
    surface.print_line();
    surface.print_line();
    surface.print_line();  // y 800: a line still fits
    surface.print_line();  // y 1000: the next line would pass the bottom
    surface.print(QStringLiteral("d"));
    // Printing "d" at y 1000 would end at 1200, below the height of 1000, so it starts page 2 at
    // the top.
    EXPECT_EQ(surface.record().pages, 2);
    const QList<PrintedText> second = surface.record().page_texts(2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, QStringLiteral("d"));
    EXPECT_EQ(second[0].y, 0);
    // The second text of page 1 is "c", printed where "ab" left off at 620.
    EXPECT_EQ(surface.record().page_texts(1)[1].x, 620);
    // end_document reports success and marks the record ended.
    EXPECT_TRUE(surface.end_document());
    EXPECT_TRUE(surface.record().ended);
}

TEST(PageSurface, AnIndentedLineBreaksThePageAndKeepsItsIndent) {
    RecordingPageSurface surface;
    surface.height = 500;
    surface.set_font_size(10);  // lines of 200 twips
    // Each line is set to x 700 before printing; with a height of 500, "a" sits at y 0 and "b" at
    // 200, and "c" at 400 would end at 600, so it moves to page 2.
    for (const char* line : {"a", "b", "c"}) {
        surface.set_current_x(700);
        surface.print(QString::fromLatin1(line));
    }
    EXPECT_EQ(surface.record().pages, 2);
    const QList<PrintedText> second = surface.record().page_texts(2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, QStringLiteral("c"));
    // The page break keeps the x set before the print instead of resetting it to 0.
    EXPECT_EQ(second[0].x, 700);
    EXPECT_EQ(second[0].y, 0);
}

TEST(PageSurface, AFailedPrintStopsTheDocument) {
    RecordingPageSurface surface;
    // The second print is made to fail; the third comes after the failure and is not recorded
    // either.
    surface.fail_at_print = 2;
    surface.print(QStringLiteral("one"));
    surface.print(QStringLiteral("two"));
    surface.print(QStringLiteral("three"));
    EXPECT_TRUE(surface.failed());
    EXPECT_EQ(surface.error_text(), QStringLiteral("Skrivaren svarar inte."));
    // Only "one" was recorded, and after a failure end_document returns false and leaves the
    // record not ended.
    EXPECT_EQ(surface.record().texts.size(), 1);
    EXPECT_FALSE(surface.end_document());
    EXPECT_FALSE(surface.record().ended);
}

TEST(PageSurface, PaintsTextOnPdfPagesMeasuredByTheDevice) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sidor.pdf"));
    {
        QPdfWriter writer(path);
        // Even at 1200 dots per inch the surface reports twips, so the width is checked against A4
        // in twips.
        writer.setResolution(1200);
        PainterPageSurface surface(writer);
        // A4 (11,906 twips wide) less the writer's margins.
        EXPECT_GT(surface.page_width(), 10000);
        EXPECT_LE(surface.page_width(), 11906);
        // Widths come from the device's font metrics, so wide letters measure more than narrow
        // ones.
        EXPECT_GT(surface.text_width(QStringLiteral("WWWW")), surface.text_width(QStringLiteral("iiii")));
        // Widths measured once are kept per font: a change of size or weight
        // measures again, and going back gives the first width.
        const int small = surface.text_width(QStringLiteral("Ma 7A"));
        surface.set_font_size(20);
        const int large = surface.text_width(QStringLiteral("Ma 7A"));
        // Doubling the size from 10 to 20 must grow the width by more than half.
        EXPECT_GT(large, small * 3 / 2);
        surface.set_font_bold(true);
        EXPECT_GT(surface.text_width(QStringLiteral("Ma 7A")), large);
        surface.set_font_bold(false);
        surface.set_font_size(10);
        // Back at size 10 and not bold, the width equals the first measurement exactly.
        EXPECT_EQ(surface.text_width(QStringLiteral("Ma 7A")), small);
        surface.set_font_size(12);
        // Print, new_page and print give two pages.
        surface.print(QStringLiteral("Grupplista 7A"));
        surface.new_page();
        surface.set_font_bold(true);
        surface.print(QStringLiteral("Sida två"));
        EXPECT_TRUE(surface.end_document());
    }
    // The surface and the writer are destroyed at the end of the block, before the file is read.
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Grupplista 7A")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sida två")));
    // pdftotext ends each page with a form feed, so two form feeds mean two pages.
    EXPECT_EQ(text.count(QChar(u'\f')), 2);
}

TEST(PageSurface, RecordsShapesAndTextStylesPerPage) {
    RecordingPageSurface surface;
    // A fresh surface has begun no document and holds no pages.
    EXPECT_FALSE(surface.document_begun());
    EXPECT_EQ(surface.record().pages, 0);
    surface.set_line_width(3);
    surface.set_line_colour(Qt::red);
    surface.draw_line(10, 20, 30, 40);  // the first output begins the document
    EXPECT_EQ(surface.record().pages, 1);
    surface.set_fill_solid(true);
    surface.set_fill_colour(Qt::yellow);
    // The rectangle records the line and fill styles in force when it is drawn.
    surface.draw_rectangle(0, 0, 100, 50);
    surface.new_page();
    // fill_rectangle takes its own colour and records it without changing the surface's fill
    // colour.
    surface.fill_rectangle(5, 5, 15, 15, Qt::blue);
    QImage logo(4, 2, QImage::Format_RGB32);
    // draw_picture takes a width and height: x2 is 100 plus 400 and y2 is 200 plus 200.
    surface.draw_picture(logo, 100, 200, 400, 200);
    surface.set_font_underline(true);
    surface.set_transparent_text(false);
    surface.print(QStringLiteral("Namn"));

    // Shapes are kept per page, so the new_page splits the four shapes two and two.
    const QList<PrintedShape> first = surface.record().page_shapes(1);
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(first[0].kind, ShapeKind::line);
    EXPECT_EQ(first[0].line_width, 3);
    EXPECT_EQ(first[0].line_colour, QColor(Qt::red));
    EXPECT_EQ(first[1].kind, ShapeKind::rectangle);
    EXPECT_TRUE(first[1].fill_solid);
    EXPECT_EQ(first[1].fill_colour, QColor(Qt::yellow));
    const QList<PrintedShape> second = surface.record().page_shapes(2);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].kind, ShapeKind::filled_rectangle);
    EXPECT_EQ(second[0].fill_colour, QColor(Qt::blue));
    EXPECT_EQ(surface.fill_colour(), QColor(Qt::yellow));  // the fill style is kept
    EXPECT_EQ(second[1].kind, ShapeKind::picture);
    EXPECT_EQ(second[1].x2, 500);
    EXPECT_EQ(second[1].y2, 400);
    EXPECT_EQ(second[1].picture.size(), QSize(4, 2));
    const QList<PrintedText> texts = surface.record().page_texts(2);
    ASSERT_FALSE(texts.isEmpty());
    const PrintedText& text = texts[0];
    EXPECT_TRUE(text.underline);
    // The underline and transparency settings in force at the print are stored on the text.
    EXPECT_FALSE(text.transparent);
}

TEST(PageSurface, OrientationAutomaticPagesAndAbandon) {
    RecordingPageSurface surface;
    // In landscape the A4 sizes swap: 16838 twips wide and 11906 high.
    surface.set_orientation(PageOrientation::landscape);
    EXPECT_EQ(surface.page_width(), 16838);
    EXPECT_EQ(surface.page_height(), 11906);

    // Without the automatic new page, lines run past the bottom.
    surface.set_auto_new_page(false);
    // Starting at y 11800, "b" would pass the bottom at 11906, yet no page is added.
    surface.set_current_y(11800);
    surface.print(QStringLiteral("a"));
    surface.print(QStringLiteral("b"));
    EXPECT_EQ(surface.record().pages, 1);

    // abort drops the document's texts and pages, counts it as abandoned and leaves no document
    // begun.
    surface.abort();
    EXPECT_EQ(surface.record().abandoned_documents, 1);
    EXPECT_TRUE(surface.record().texts.isEmpty());
    EXPECT_EQ(surface.record().pages, 0);
    EXPECT_FALSE(surface.document_begun());
    // A new page asked for first begins the new document's first page.
    surface.new_page();
    surface.print(QStringLiteral("c"));
    // new_page on an unbegun surface begins page 1 rather than adding a second page.
    EXPECT_EQ(surface.record().pages, 1);
    EXPECT_TRUE(surface.end_document());
    EXPECT_TRUE(surface.record().ended);
}

TEST(PageSurface, PaintsShapesAndPicturesIntoAPdfFileWhenTheDocumentEnds) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("ram.pdf"));
    const QString abandoned = folder.filePath(QStringLiteral("avbruten.pdf"));
    {
        // A document aborted on the painter surface must leave no file behind.
        QPdfWriter writer(abandoned);
        PainterPageSurface surface(writer);
        surface.print(QStringLiteral("Bort"));
        surface.abort();
    }
    EXPECT_FALSE(QFile::exists(abandoned));
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        PainterPageSurface surface(writer);
        // The portrait width is taken before the change of orientation, for comparison.
        const int portrait_width = surface.page_width();
        surface.set_orientation(PageOrientation::landscape);
        EXPECT_GT(surface.page_width(), surface.page_height());
        EXPECT_GT(surface.page_width(), portrait_width);
        surface.draw_line(500, 500, 8000, 500);
        surface.draw_rectangle(500, 800, 4000, 3000);
        surface.fill_rectangle(4500, 800, 8000, 3000, QColor(200, 200, 255));
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(Qt::darkGreen);
        surface.draw_picture(picture, 500, 3500, 2000, 1000);
        surface.set_font_underline(true);
        // The explicit position and the underline are set before the print.
        surface.set_current_x(500);
        surface.set_current_y(5000);
        surface.print(QStringLiteral("Schema för 7A"));
        // Nothing reaches the file before the end.
        EXPECT_FALSE(QFile::exists(path));
        surface.set_orientation(PageOrientation::portrait);  // too late for a begun document
        EXPECT_EQ(surface.orientation(), PageOrientation::landscape);
        EXPECT_TRUE(surface.end_document());
    }
    QProcess pdfinfo;
    pdfinfo.start(QStringLiteral("pdfinfo"), {path});
    ASSERT_TRUE(pdfinfo.waitForFinished(30000));
    const QString info = QString::fromUtf8(pdfinfo.readAllStandardOutput());
    // pdfinfo must report one page, and a page size wider than it is tall.
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\n")))) << info.toStdString();
    const QRegularExpressionMatch size =
        QRegularExpression(QStringLiteral("Page size:\\s+([\\d.]+) x ([\\d.]+)")).match(info);
    ASSERT_TRUE(size.hasMatch()) << info.toStdString();
    EXPECT_GT(size.captured(1).toDouble(), size.captured(2).toDouble());
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    // The underlined text is found in the finished file.
    EXPECT_TRUE(QString::fromUtf8(pdftotext.readAllStandardOutput()).contains(QStringLiteral("Schema för 7A")));
}
