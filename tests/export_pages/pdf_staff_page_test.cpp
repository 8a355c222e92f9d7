/*
 * Tests a staff member's PDF timetable from start to finish. The fixture builds a school with one
 * class, one staff member and one room from list texts and added lessons, then
 * export_pdf_timetables writes it. The first test uses real files and reads back their text and
 * page count; the second searches the operation texts of a recording writer. The second test turns
 * on a special-use variant and compares weekly scheduling against scheduling that is not weekly.
 */
#include "export_pages/pdf_page_contents.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Staff member AB of a weekly school teaches MA in 7A, room B12, in twenty
// lessons of ten minutes, each with a note of its own; one lesson adds the
// student Anna. The page's notes fill the area under the grid and go on to
// a continuation page.
struct PdfStaffPageTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    QTemporaryDir folder;

    PdfStaffPageTest() {
        // Weekly scheduling is on; the variant test later sets this to 0 to show that its weekly
        // table disappears.
        s.weekly_mode = 1;
        s.export_folder_pdf = folder.path();
        s.print_file_name = 1;
        // The first test expects this path in the page text, with print_file_name set above.
        session.timetable_path = QStringLiteral("/skolor/exempel.pla");
        t.subject_list_text = QStringLiteral("MA\r\nSV\r\nEU <EU>");
        t.class_list_text = QStringLiteral("7A");
        t.staff_list_text = QStringLiteral("AB");
        t.room_list_text = QStringLiteral("B12");
        // Each list text must be parsed before a lesson can refer to its entries by entity code.
        // The class, staff and room lists hold one entry each, so code 1 in add_lesson means 7A,
        // AB and B12.
        parse_subject_list(session);
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        t.staff_names[1] = QStringLiteral("Berg, Anna");
        t.student_count = 1;
        t.student_table[1] = {QStringLiteral("Anna Ek"), QStringLiteral("0001"), QStringLiteral("7A")};
        // These are twenty MA lessons of 10 minutes. The day cycles through 1 to 5 and the start
        // rises by 6 after every five lessons; for example, k = 7 gives day 3, start 103. Together
        // they make 200 minutes, read back as 3h20. SV adds 60 and EU adds 45, shown as (0h45),
        // for a total of 5h05.
        for (int k = 0; k < 20; ++k)
            add_lesson(1, 1 + k % 5, 97 + 6 * (k / 5), 10, QStringLiteral("Ta med boken till lektion %1").arg(k + 1));
        add_lesson(2, 1, 157, 60, QString());
        add_lesson(3, 2, 157, 45, QString());
        // Key 0001 is Anna Ek's entry in student_table, so this lesson's line reads "+7A Anna Ek".
        t.lesson_added_students[1] = QStringLiteral("0001");
        state.selection_edits[1] = QStringLiteral("AB");
        state.weeks_edit = QStringLiteral("1306");
        state.general_note_edit = QStringLiteral("Trevlig sommar");
        state.pdf_link_page_check = false;
    }

    void add_lesson(int subject, int day, int start, int length, const QString& note) {
        // Takes the number after lesson_count and fills that row of each lesson table. Subject,
        // day, start and length are stored as int16_t.
        const int l = ++t.lesson_count;
        t.lesson_table[size_t(l)][col_subject] = int16_t(subject);
        t.lesson_table[size_t(l)][col_day] = int16_t(day);
        t.lesson_table[size_t(l)][col_start] = int16_t(start);
        t.lesson_table[size_t(l)][col_length] = int16_t(length);
        t.lesson_table[size_t(l)][col_staff_percent] = 100;
        t.lesson_classes[size_t(l)] = make_entity_code(1);
        t.lesson_staff[size_t(l)] = make_entity_code(1);
        t.lesson_rooms[size_t(l)] = make_entity_code(1);
        t.lesson_notes[size_t(l)] = note;
    }
};

TEST_F(PdfStaffPageTest, BoxTextsMinutesAndNotesReadBack) {
    QtPdfWriter writer;
    export_pdf_timetables(session, writer, pdf_page_steps(), ExportRunControls{});
    // Only a message starting with "Fel" fails the test; any other message is allowed.
    ASSERT_TRUE(dialogs.messages().isEmpty() || !dialogs.messages().last().text.startsWith("Fel"));
    const QString path = folder.filePath(QStringLiteral("AB.pdf"));
    const QString text = pdf_text(path);
    for (const char* part : {"MA", "SV", "8.00", "1)", "Ta med boken till lektion 1", "+7A Anna Ek", "SUMMA:",
                             "3h20", "1h00", "(0h45)", "5h05", "/skolor/exempel.pla",
                             "Trevlig sommar", ", noter", "Ta med boken till lektion 20"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    // There are two pages because the twenty notes outgrow the area under the grid and continue on
    // a page headed ", noter".
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("2"));
}

TEST_F(PdfStaffPageTest, TheDromkvistVariantShowsTheWeeklyTableInWeeklySchedulingOnly) {
    s.special_use = QStringLiteral("DROMKVIST LÄRUM");
    s.start_week = 1306;
    s.end_week = 1307;
    // With 300 service minutes, 4h20 (260 minutes) is 40 short, which gives -0h40. The 8h40 equals
    // two weeks of 4h20, matching start and end weeks 1306 and 1307.
    t.staff_service_minutes[1] = 300;
    const auto texts = [&] {
        // Each call uses a fresh writer, so each run's texts stand alone.
        RecordingPdfWriter writer;
        export_pdf_timetables(session, writer, pdf_page_steps(), ExportRunControls{});
        QStringList found;
        for (const PdfDocumentRecord& document : writer.documents)
            for (const PdfOperation& o : document.operations) found << o.text;
        return found;
    };
    const QStringList weekly = texts();
    for (const char* part : {"Tjänst: 5h00", "Summa", "Avvikelse", "v1306", "v1307", "4h20", "-0h40", "8h40"})
        EXPECT_TRUE(weekly.contains(QString::fromUtf8(part))) << part;
    EXPECT_FALSE(weekly.contains(QStringLiteral("SUMMA:")));
    s.weekly_mode = 0;
    const QStringList outside = texts();
    EXPECT_FALSE(outside.contains(QStringLiteral("Summa")));
    EXPECT_FALSE(outside.contains(QStringLiteral("SUMMA:")));
}

}  // namespace
