#include "platform/page_surface.h"

#include <QFile>
#include <QPdfWriter>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(PageSurface, PrintsAtThePositionAndBreaksTheLineAndThePage) {
    RecordingPageSurface surface;
    surface.height = 1000;
    surface.set_font_size(10);  // lines of 200 twips, characters of 60
    surface.set_current_x(500);
    surface.print(QStringLiteral("ab"), false);
    EXPECT_EQ(surface.current_x(), 620);
    surface.print(QStringLiteral("c"));
    EXPECT_EQ(surface.current_x(), 0);
    EXPECT_EQ(surface.current_y(), 200);
    surface.print_line();
    surface.print_line();
    surface.print_line();  // y 800: a line still fits
    surface.print_line();  // y 1000: the next line would pass the bottom
    surface.print(QStringLiteral("d"));
    EXPECT_EQ(surface.record().pages, 2);
    const QList<PrintedText> second = surface.record().page_texts(2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, QStringLiteral("d"));
    EXPECT_EQ(second[0].y, 0);
    EXPECT_EQ(surface.record().page_texts(1)[1].x, 620);
    EXPECT_TRUE(surface.end_document());
    EXPECT_TRUE(surface.record().ended);
}

TEST(PageSurface, AnIndentedLineBreaksThePageAndKeepsItsIndent) {
    RecordingPageSurface surface;
    surface.height = 500;
    surface.set_font_size(10);  // lines of 200 twips
    for (const char* line : {"a", "b", "c"}) {
        surface.set_current_x(700);
        surface.print(QString::fromLatin1(line));
    }
    EXPECT_EQ(surface.record().pages, 2);
    const QList<PrintedText> second = surface.record().page_texts(2);
    ASSERT_EQ(second.size(), 1);
    EXPECT_EQ(second[0].text, QStringLiteral("c"));
    EXPECT_EQ(second[0].x, 700);
    EXPECT_EQ(second[0].y, 0);
}

TEST(PageSurface, AFailedPrintStopsTheDocument) {
    RecordingPageSurface surface;
    surface.fail_at_print = 2;
    surface.print(QStringLiteral("one"));
    surface.print(QStringLiteral("two"));
    surface.print(QStringLiteral("three"));
    EXPECT_TRUE(surface.failed());
    EXPECT_EQ(surface.error_text(), QStringLiteral("Skrivaren svarar inte."));
    EXPECT_EQ(surface.record().texts.size(), 1);
    EXPECT_FALSE(surface.end_document());
    EXPECT_FALSE(surface.record().ended);
}

TEST(PageSurface, PaintsTextOnPdfPagesMeasuredByTheDevice) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("sidor.pdf"));
    {
        QPdfWriter writer(path);
        writer.setResolution(1200);
        PainterPageSurface surface(writer);
        // A4 (11,906 twips wide) less the writer's margins.
        EXPECT_GT(surface.page_width(), 10000);
        EXPECT_LE(surface.page_width(), 11906);
        EXPECT_GT(surface.text_width(QStringLiteral("WWWW")), surface.text_width(QStringLiteral("iiii")));
        surface.set_font_size(12);
        surface.print(QStringLiteral("Grupplista 7A"));
        surface.new_page();
        surface.set_font_bold(true);
        surface.print(QStringLiteral("Sida två"));
        EXPECT_TRUE(surface.end_document());
    }
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {path, QStringLiteral("-")});
    ASSERT_TRUE(pdftotext.waitForFinished(30000));
    const QString text = QString::fromUtf8(pdftotext.readAllStandardOutput());
    EXPECT_TRUE(text.contains(QStringLiteral("Grupplista 7A")));
    EXPECT_TRUE(text.contains(QStringLiteral("Sida två")));
    EXPECT_EQ(text.count(QChar(u'\f')), 2);
}
