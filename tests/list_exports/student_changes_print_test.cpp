/*
 * Tests print_student_changes on the SmallSchool, with the clock fixed at 7 March 2026 and
 * students added to or removed from lessons 1 and 4. The run first asks for confirmation, then
 * prints a dated heading, a bold line per student with changes and one "+" or "-" line per change.
 * A "No" answer opens no printer. A failure at the fifth print abandons the document and shows one
 * message. A last test routes the output through a PDF writer and reads the text back.
 */
#include "list_exports/student_changes_print.h"

#include "list_exports/table_calendar_fixture.h"
#include "support/pdf_tools.h"
#include "support/qt_printers.h"

#include <QDateTime>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct StudentChangesTest : SmallSchool, ::testing::Test {
    StudentChangesTest() {
        // The fixed clock makes the heading's date exactly 07-03-2026.
        session.clock.set_fixed(QDateTime(QDate(2026, 3, 7), QTime(8, 0)));
        // Anna added to lesson 4 and both added to and removed from lesson 1;
        // Bo removed from lesson 4; ZZZZ belongs to no student.
        t.lesson_added_students[1] = QStringLiteral("ZZZZAAAA");
        t.lesson_removed_students[1] = QStringLiteral("AAAA");
        t.lesson_added_students[4] = QStringLiteral("AAAA");
        t.lesson_removed_students[4] = QStringLiteral("BBBBZZZZ");
    }
    QStringList printed_lines() const {
        QStringList lines;
        for (const PrintedText& text : windows.printouts.value(0)->texts) lines << text.text;
        return lines;
    }
};

TEST_F(StudentChangesTest, EachStudentWithChangesGetsAHeadingAndALinePerChange) {
    print_student_changes(session);
    ASSERT_EQ(dialogs.shown.size(), 1);
    // The confirmation is the only question shown before printing.
    EXPECT_EQ(dialogs.shown[0].text, "Utskrift av schemaändringar för enskilda elever.\r\nVill du fortsätta?");
    EXPECT_EQ(dialogs.shown[0].title, "Elevöversikt");
    ASSERT_EQ(windows.printouts.size(), 1);
    const PrintRecord& record = *windows.printouts[0];
    EXPECT_TRUE(record.ended);
    // Empty lines print no text.
    const QStringList expected{
        "Översikt över schemaändringar för enskilda elever   07-03-2026",
        "7A Anna",
        "+ MA 7A... AB MÅN  8.10",
        "- MA 7A... AB MÅN  8.10",
        "+ MA 7B MR_X... TIS 13.10",
        "7B Bo",
        "- MA 7B MR_X... TIS 13.10",
    };
    EXPECT_EQ(printed_lines(), expected);
    for (const PrintedText& text : record.texts) {
        EXPECT_EQ(text.font_name, "Times New Roman");
        if (!text.text.isEmpty()) {
            // Integer division: 11906 / 10 = 1190, the left margin of every non-empty line.
            EXPECT_EQ(text.x, 11906 / 10);
        }
    }
    EXPECT_EQ(record.texts[0].font_size, 12);
    EXPECT_TRUE(record.texts[1].bold);
    EXPECT_EQ(record.texts[1].font_size, 10);
    EXPECT_FALSE(record.texts[2].bold);
    EXPECT_EQ(record.texts[2].font_size, 8);
    // An empty line above the heading and above each student.
    EXPECT_GT(record.texts[0].y, 0);
    // 2 × 20 × 12 = 480, the height of two 12-point lines, one of them the empty line above the
    // first student.
    EXPECT_EQ(record.texts[1].y - record.texts[0].y, 2 * 20 * 12);
}

TEST_F(StudentChangesTest, NoStartsNoJobAndAFailureAbandonsTheDocument) {
    // Answering No ends the run before the printer is opened.
    dialogs.answers = {Answer::No};
    print_student_changes(session);
    EXPECT_TRUE(windows.printouts.isEmpty());
    EXPECT_FALSE(windows.calls.contains("open_printer"));

    windows.fail_at_print = 5;
    print_student_changes(session);
    ASSERT_EQ(windows.printouts.size(), 1);
    // The document is neither ended nor kept: it is abandoned once and its texts are dropped.
    EXPECT_FALSE(windows.printouts[0]->ended);
    EXPECT_EQ(windows.printouts[0]->abandoned_documents, 1);
    EXPECT_TRUE(windows.printouts[0]->texts.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Skrivaren svarar inte.");
    EXPECT_EQ(dialogs.messages()[0].title, "Fel vid utskrift");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
}

TEST_F(StudentChangesTest, ThePrintoutReadsBackFromAPdfFile) {
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("elever.pdf"));
    // The shared_ptr hands the writer to the surface, keeping it alive after this lambda returns.
    windows.on_open_printer = [&](const QString&, const QString&) -> std::unique_ptr<PageSurface> {
        auto writer = std::make_shared<QPdfWriter>(path);
        return std::make_unique<PainterPageSurface>(*writer, writer);
    };
    print_student_changes(session);
    const QString text = pdf_text(path);
    EXPECT_TRUE(text.contains("Översikt över schemaändringar för enskilda elever"));
    EXPECT_TRUE(text.contains("07-03-2026"));
    EXPECT_TRUE(text.contains("7B Bo"));
    EXPECT_TRUE(text.contains("+ MA 7B MR_X... TIS 13.10"));
    // When the environment variable is set, the PDF is copied to the path it names, for
    // inspection.
    if (qEnvironmentVariableIsSet("PLANORA_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("PLANORA_KEEP_PDF"));
}

}  // namespace
