/*
 * Runs the PDF timetable export end to end through the real Qt writer into a temporary folder,
 * then checks what ends each file: the appended subject and staff lists, link annotations, the
 * PDF.htm link page and the upload. The fixture fills a two-class session and the dialog state.
 * Each test may adjust settings before calling run, which drives export_pdf_timetables with the
 * default page steps. Results are read back with poppler tools, by listing folders, or from the
 * scripted dialogs' recorded messages, whose queued answers reply to the export's questions.
 */
#include "export_pages/pdf_file_ends.h"

#include "export_pages/pdf_page_contents.h"
#include "grid/list_boxes.h"
#include "platform/qt_pdf_writer.h"
#include "support/ftp_test_server.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Classes 7A (mathematics with AB) and 7B (Swedish with CD) in week 1306,
// one PDF file per class on disk, with both lists appended; the staff names
// hold a mail and a web address.
struct PdfFileEndsTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    QTemporaryDir folder;
    QtPdfWriter writer;

    // Lists are parsed before names are set, so staff_names indices 1 and 2 follow the parsed
    // order AB, CD, as the expected list texts show.
    PdfFileEndsTest() {
        s.weekly_mode = 1;
        s.export_folder_pdf = folder.path();
        s.school_name = QStringLiteral("Exempelskolan");
        t.class_list_text = QStringLiteral("7A\r\n7B");
        t.staff_list_text = QStringLiteral("AB\r\nCD");
        parse_class_list(session);
        parse_staff_list(session);
        t.staff_names[1] = QStringLiteral("Anna Berg anna@skola.se");
        t.staff_names[2] = QStringLiteral("Carl Dahl http://www.skola.se/cd");
        t.subject_count = 2;
        t.subject_designations[1] = QStringLiteral("MA");
        t.subject_full_names[1] = QStringLiteral("Matematik");
        t.subject_designations[2] = QStringLiteral("SV");
        t.subject_full_names[2] = QStringLiteral("Svenska");
        add_lesson(1, 1, "001X", "001X");
        add_lesson(2, 2, "002X", "002X");
        state.weeks_edit = QStringLiteral("1306");
        // Both classes in one selection field, so the export writes one file per class, named
        // after the class.
        state.selection_edits[0] = QStringLiteral("7A 7B");
        state.append_subject_list_check = true;
        state.append_staff_list_check = true;
        state.pdf_link_page_check = true;
    }

    // Appends at index lesson_count + 1, so index 0 stays unused; start and length are fixed, and
    // only subject, day, classes and staff vary.
    void add_lesson(int subject, int day, const char* classes, const char* staff) {
        const int l = ++t.lesson_count;
        t.lesson_table[size_t(l)][col_subject] = int16_t(subject);
        t.lesson_table[size_t(l)][col_day] = int16_t(day);
        t.lesson_table[size_t(l)][col_start] = 97;
        t.lesson_table[size_t(l)][col_length] = 60;
        t.lesson_classes[size_t(l)] = QString::fromLatin1(classes);
        t.lesson_staff[size_t(l)] = QString::fromLatin1(staff);
    }
    // Each call is a full export with fresh ExportRunControls; a second call in one test
    // overwrites the first run's files in the same folder.
    void run() { export_pdf_timetables(session, writer, pdf_page_steps(), ExportRunControls{}); }
    QString file(const char* name) const { return folder.filePath(QString::fromUtf8(name)); }
};

// Each file lists its own subjects and staff; the addresses are links.
TEST_F(PdfFileEndsTest, EachFileEndsWithItsOwnListsAndLinks) {
    run();
    // Any dialog message means the export failed; the streamed text of the first message is only
    // evaluated when the assertion fails.
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages()[0].text.toStdString();
    const QString first = pdf_text(file("7A.pdf"));
    const QString second = pdf_text(file("7B.pdf"));
    for (const char* text : {"Ämnen", "MA Matematik", "Personal", "AB Anna Berg anna@skola.se"})
        EXPECT_TRUE(first.contains(QString::fromUtf8(text))) << text << first.toStdString();
    for (const char* text : {"SV Svenska", "CD Carl Dahl www.skola.se/cd"})
        EXPECT_TRUE(second.contains(QString::fromUtf8(text))) << text << second.toStdString();
    // Each file lists only the subjects of its own lessons, so the other class's subject must be
    // absent.
    EXPECT_FALSE(first.contains("Svenska"));
    EXPECT_FALSE(second.contains("Matematik"));
    // pdftohtml's XML output on stdout includes link targets, so they can be searched as plain
    // text.
    const QStringList xml = {QStringLiteral("-xml"), QStringLiteral("-stdout"), QStringLiteral("-i")};
    // The mail address becomes a mailto link although the page text shows it bare; the web link
    // keeps its scheme while the page text, checked above, drops it.
    EXPECT_TRUE(poppler_output("pdftohtml", xml + QStringList{file("7A.pdf")}).contains("mailto:anna@skola.se"));
    EXPECT_TRUE(
        poppler_output("pdftohtml", xml + QStringList{file("7B.pdf")}).contains("http://www.skola.se/cd"));
}

// link_box chooses the box or the page for PDF.htm.
// A selection that names no timetable opens no file: the appended lists
// have none to end, and no failure is reported.
TEST_F(PdfFileEndsTest, ASelectionOfNoTimetableReportsNoFailure) {
    // A class code that is not in the class list, and the link page turned off, so nothing at all
    // should be written.
    state.selection_edits[0] = QStringLiteral("7Q");
    state.pdf_link_page_check = false;
    run();
    for (const auto& message : dialogs.messages())
        EXPECT_FALSE(message.text.startsWith(QStringLiteral("Fel vid skrivning"))) << message.text.toStdString();
    EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files).isEmpty());
}

TEST_F(PdfFileEndsTest, LinkBoxSettingChoosesTheBoxOrThePage) {
    run();
    QFile box(file("PDF.htm"));
    ASSERT_TRUE(box.open(QIODevice::ReadOnly));
    // With the fixture's default link_box, the page holds a drop-down selection.
    EXPECT_TRUE(box.readAll().contains("<select name='kruta' size='1'>"));
    box.close();
    // Zero switches to a table of links; the second run rewrites the same PDF.htm.
    s.link_box = 0;
    run();
    QFile page(file("PDF.htm"));
    ASSERT_TRUE(page.open(QIODevice::ReadOnly));
    const QByteArray text = page.readAll();
    EXPECT_TRUE(text.contains("<table BORDER=0")) << text.constData();
    // Each class gets a cell that links to its file by relative name.
    EXPECT_TRUE(text.contains("<td bgcolor=\"#FFFFFF\"><b><a href=\"7A.pdf\">7A</a></b></td>")) << text.constData();
}

// The upload sends the files and the link box; a box that cannot be written
// shows its message and the files go up without it.
TEST_F(PdfFileEndsTest, UploadSendsTheLinkBoxOnlyWhenItWasWritten) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    // The remote subfolder must exist, because the upload targets upload_folder_pdf inside the
    // server root.
    ASSERT_TRUE(QDir(server.root.path()).mkpath("pdf"));
    s.upload_url = server.address();
    s.upload_user = FtpTestServer::user;
    s.upload_password = FtpTestServer::password;
    s.upload_folder_pdf = QStringLiteral("pdf");
    state.pdf_upload_check = true;
    dialogs.answers = {Answer::Yes, Answer::Yes};  // the question, and the server's lack of TLS
    run();
    // The local PDF.htm arrives as lower-case pdf.htm; the listing is sorted by name.
    EXPECT_EQ(QDir(server.path("pdf")).entryList(QDir::Files, QDir::Name),
              QStringList({"7A.pdf", "7B.pdf", "pdf.htm"}));

    QDir(server.path("pdf")).removeRecursively();
    ASSERT_TRUE(QDir(server.root.path()).mkpath("pdf"));
    // Putting a directory at the link page's path makes writing the link page fail, while the PDF
    // files still write.
    QFile::remove(file("PDF.htm"));
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("PDF.htm")));
    // Drops the first run's messages; both questions are asked again, so both answers are queued
    // again.
    dialogs.clear();
    dialogs.answers = {Answer::Yes, Answer::Yes};
    run();
    // Exactly one message, the link-page failure; the upload itself reports nothing.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Fel vid skrivning av länkruta.\r\n")));
    EXPECT_EQ(dialogs.messages()[0].title, "Skapa länkruta");
    EXPECT_EQ(QDir(server.path("pdf")).entryList(QDir::Files, QDir::Name), QStringList({"7A.pdf", "7B.pdf"}));
}

}  // namespace
