#include "platform/atomic_file.h"
#include "platform/parallel_pdf_writer.h"
#include "platform/qt_pdf_writer.h"
#include "support/files.h"
#include "support/pdf_tools.h"

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

class ParallelPdfWriterTest : public ::testing::Test {
protected:
    QString path(const QString& name) const { return dir.filePath(name); }

    // Two pages of every kind of drawing; the positions where its text boxes ended.
    QList<double> draw(PdfWriter& writer, const QString& file) {
        QList<double> ends;
        const auto text = [&](double left, double top, double right, double bottom, int alignment, const QString& t) {
            writer.text_box(left, top, right, bottom, alignment, 0, t);
            ends << writer.current_y();
        };
        writer.set_file_name(file);
        writer.set_title("7A vecka 6");
        writer.begin_document();
        writer.set_font_name("Arial");
        writer.set_font_size(14);
        writer.set_bold(true);
        text(100, 100, 700, 0, 2, "Schema för 7A vecka 6");
        writer.set_bold(false);
        writer.set_font_size(8);
        text(100, 0, 300, 0, 0, "Matematik Svenska Engelska Naturorienterande ämnen");
        text(100, 0, 1900, 0, 0, "Rad ett\r\nRad två\rRad tre");
        text(100, 800, 260, 830, 0, "ett långt ord som bryts i rutan");
        text(100, 900, 1900, 910, 0, "kort");
        writer.set_font_name("Times New Roman");
        writer.set_underline(true);
        writer.set_text_colour(0x0000FF);
        text(100, 0, 1000, 0, 0, "Åsa Öberg");
        writer.set_underline(false);
        writer.set_line_width(3);
        writer.set_line_style(1);
        writer.set_fill_style(1);
        writer.rectangle(100, 1000, 600, 1200);
        writer.set_line_style(0);
        writer.set_fill_style(0);
        writer.set_fill_colour(0xC0FFC0);
        writer.rectangle(120, 1020, 580, 1180);
        writer.move_to(100, 1300);
        writer.line_to(1900, 1300);
        writer.picture(100, 1400, 500, 1600, path("logo.jpg"));
        writer.set_orientation(1);
        writer.new_page();
        writer.set_text_colour(0xFF0000);
        writer.hyperlink(100, 100, "rektor@skolan.se", "mailto:rektor@skolan.se");
        text(100, 300, 2800, 0, 0, QString::number(writer.text_width("rektor@skolan.se")));
        writer.end_document();
        return ends;
    }

    // Documents 01.pdf, 02.pdf, ... over earlier files of their names, each
    // of lines of text; the last left open unless it is ended too. The names
    // of the documents begun, up to the first that failed.
    QStringList write_documents(PdfWriter& writer, int count, int lines, bool end_last) {
        QStringList names;
        for (int k = 1; k <= count; ++k) {
            names << QStringLiteral("%1.pdf").arg(k, 2, 10, QLatin1Char('0'));
            EXPECT_TRUE(write_file_bytes(path(names.last()), "earlier"));
            writer.set_file_name(path(names.last()));
            writer.begin_document();
            if (writer.failed()) break;
            for (int line = 0; line < lines; ++line)
                writer.text_box(100, 100 + 10 * line, 1000, 0, 0, 0, names.last());
            if (k < count || end_last) writer.end_document();
        }
        return names;
    }

    QTemporaryDir dir;
};

// Laid out on the calling thread and drawn on another, a document is the file
// the Qt writer makes, and each text box ends where it ends there.
TEST_F(ParallelPdfWriterTest, DrawsTheFileTheQtWriterDraws) {
    QImage logo(40, 20, QImage::Format_RGB32);
    logo.fill(Qt::darkGreen);
    ASSERT_TRUE(logo.save(path("logo.jpg"), "JPG"));
    QtPdfWriter qt;
    const QList<double> qt_ends = draw(qt, path("qt.pdf"));
    ASSERT_FALSE(qt.failed()) << qt.error_text().toStdString();
    ParallelPdfWriter parallel(2);
    const QList<double> parallel_ends = draw(parallel, path("parallel.pdf"));
    while (parallel.busy()) {
    }
    ASSERT_FALSE(parallel.failed()) << parallel.error_text().toStdString();
    EXPECT_EQ(parallel_ends, qt_ends);
    EXPECT_EQ(parallel.documents_written(), 1);
    const QByteArray drawn = file_bytes(path("qt.pdf"));
    ASSERT_TRUE(drawn.contains("/CreationDate"));
    EXPECT_EQ(pdf_bytes_without_date(file_bytes(path("parallel.pdf"))), pdf_bytes_without_date(drawn));
}

// Files are put in place in the order their documents ended: the first that
// fails stops the writer with its own message, the files before it are in
// place and none after it, however soon they were written.
TEST_F(ParallelPdfWriterTest, AFailureStopsThePlacingAtThatFile) {
    const ScopedWriteFault fault({WriteFault::Where::sync, 0, ENOSPC, QStringLiteral("03.pdf")});
    ParallelPdfWriter writer(4);
    const QStringList names = write_documents(writer, 16, 1, true);
    while (writer.busy()) {
    }
    const QString message = "Kan inte skriva filen " + path("03.pdf") + ". Disken är full.";
    EXPECT_EQ(writer.error_text(), message);
    EXPECT_EQ(writer.wait_for_ended_documents(), message);
    EXPECT_EQ(writer.documents_written(), 2);
    writer.abandon_document();
    for (const QString& name : names) {
        SCOPED_TRACE(name.toStdString());
        const bool placed = name < QLatin1String("03.pdf");
        EXPECT_EQ(file_bytes(path(name)) == "earlier", !placed);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), names.size());
}

// Abandoning keeps the files in place and drops the rest, leaving their
// earlier files as they were; the writer then writes on as usual.
TEST_F(ParallelPdfWriterTest, AbandoningKeepsThePlacedFilesAndDropsTheRest) {
    ParallelPdfWriter writer(2);
    const QStringList names = write_documents(writer, 12, 200, false);
    writer.abandon_document();
    const int written = writer.documents_written();
    for (int k = 0; k < names.size(); ++k) {
        SCOPED_TRACE(names[k].toStdString());
        EXPECT_EQ(file_bytes(path(names[k])) == "earlier", k >= written);
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), names.size());

    writer.set_file_name(path("ny.pdf"));
    writer.begin_document();
    writer.text_box(100, 100, 1000, 0, 0, 0, "ny");
    writer.end_document();
    EXPECT_TRUE(writer.wait_for_ended_documents().isEmpty());
    EXPECT_EQ(writer.documents_written(), written + 1);
    EXPECT_TRUE(pdf_text(path("ny.pdf")).contains("ny"));
}

}  // namespace
