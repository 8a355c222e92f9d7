#include "export_pages/pdf_duty_block.h"

#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "output/note_list.h"
#include "output/pdf_page_geometry.h"
#include "platform/recording_pdf_writer.h"

#include <gtest/gtest.h>

namespace {

// A portrait page 2100 wide: block columns 472.5 apart from x 100, figures
// right-aligned at the column's x + 399, rows of 32; a character of the fake
// is 16 wide at size 8.
struct PdfDutyBlockTest : ::testing::Test {
    Settings settings;
    Timetable t;
    RecordingPdfWriter writer;
    PdfPageGeometry g;
    DutySums sums;
    const double line = 32;

    PdfDutyBlockTest() {
        g.page_width = 2100;
        g.page_height = 2970;
        g.column_x[0] = 100;
        g.heading_top = 60;
        g.header_top = 200;
        g.below_grid_top = 2500;
        writer.set_font_size(8);
        t.subject_count = 60;
        for (int j = 1; j <= 60; ++j) t.subject_designations[size_t(j)] = QStringLiteral("AMNE_%1").arg(j);
    }

    static QStringList placed(const std::vector<PdfPlacedText>& texts) {
        QStringList result;
        for (const PdfPlacedText& p : texts) result << QStringLiteral("%1@%2,%3").arg(p.text).arg(p.x).arg(p.y);
        return result;
    }
    PdfDutyBlockLayout minutes() { return lay_out_pdf_minutes_per_subject(writer, g, t, sums, line); }

    int add_lesson(int subject, int start, int length) {
        const int row = ++t.lesson_count;
        t.lesson_table[size_t(row)][col_subject] = int16_t(subject);
        t.lesson_table[size_t(row)][col_day] = 1;
        t.lesson_table[size_t(row)][col_start] = int16_t(start);
        t.lesson_table[size_t(row)][col_length] = int16_t(length);
        t.lesson_table[size_t(row)][col_staff_percent] = 100;
        t.lesson_staff[size_t(row)] = make_entity_code(1);
        return row;
    }
};

TEST_F(PdfDutyBlockTest, MinutesPerSubjectAndTheirSum) {
    struct Case {
        const char* name;
        int teaching;  // of subject 1
        int other;     // of subject 2
        QStringList expected;
    };
    const Case cases[] = {
        {"teaching only", 90, 0, {"AMNE 1@100,2500", "1h30@435,2500", "SUMMA:@100,2532", "1h30@435,2532"}},
        {"other work only", 0, 160, {"AMNE 2@100,2500", "(2h40)@403,2500", "SUMMA:@100,2532", "(2h40)@403,2532"}},
        {"both",
         1110,
         160,
         {"AMNE 1@100,2500", "18h30@419,2500", "AMNE 2@100,2532", "(2h40)@403,2532", "SUMMA:@100,2564",
          "18h30  (21h10)@275,2564"}},
        {"nothing", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        sums.clear();
        sums.teaching_minutes[1] = c.teaching;
        sums.other_minutes[2] = c.other;
        const PdfDutyBlockLayout layout = minutes();
        EXPECT_EQ(placed(layout.texts), c.expected);
        // The notes begin in the next column.
        EXPECT_EQ(layout.place.column, 1);
        EXPECT_TRUE(layout.spilled_rows.empty());
    }
    // Designations are cut to 16 characters, 22 in landscape.
    sums.clear();
    t.subject_designations[1] = QString(30, u'X');
    sums.teaching_minutes[1] = 60;
    EXPECT_EQ(minutes().texts.front().text, QString(16, u'X'));
    g.landscape = true;
    EXPECT_EQ(minutes().texts.front().text, QString(22, u'X'));
}

TEST_F(PdfDutyBlockTest, ColumnsOfTwelveRowsKeepASubjectsRowsTogether) {
    // Eleven subjects of teaching, then one with both kinds: 13 rows in the
    // first column; the next subject opens the second.
    for (int j = 1; j <= 11; ++j) sums.teaching_minutes[size_t(j)] = 60;
    sums.teaching_minutes[12] = 60;
    sums.other_minutes[12] = 30;
    sums.teaching_minutes[13] = 45;
    const PdfDutyBlockLayout layout = minutes();
    const QStringList texts = placed(layout.texts);
    EXPECT_EQ(texts[2 * 12], "AMNE 12@100,2884");
    EXPECT_EQ(texts[2 * 13], "AMNE 13@572,2500");
    EXPECT_EQ(texts[2 * 14], "SUMMA:@572,2532");
    EXPECT_EQ(layout.place.column, 2);
}

TEST_F(PdfDutyBlockTest, SixtySubjectsSpillOntoTheNotesContinuationPage) {
    for (int j = 1; j <= 60; ++j) sums.teaching_minutes[size_t(j)] = 60;
    const PdfDutyBlockLayout layout = minutes();
    // Four columns of 12 under the grid, the last 12 subjects and the sum after it.
    EXPECT_EQ(layout.texts.size(), size_t(2 * 48));
    EXPECT_EQ(placed(layout.texts).last(), "1h00@1853,2852");
    ASSERT_EQ(layout.spilled_rows.size(), size_t(13));
    EXPECT_EQ(layout.spilled_rows.front().text, "AMNE 49");
    EXPECT_EQ(layout.spilled_rows.back().text, "SUMMA:");
    EXPECT_EQ(layout.spilled_rows.back().figure, "60h00");
    EXPECT_EQ(layout.place.column, PdfBelowGridPlace::full);

    // The continuation page: the heading, the spilled rows, then the notes.
    writer.set_file_name(QStringLiteral("page.pdf"));
    writer.begin_document();
    const std::vector<NoteEntry> entries{{NoteEntryKind::numbered, 1, QStringLiteral("Sal B12"), QString()}};
    draw_pdf_notes(writer, g, entries, 1, layout.place, QStringLiteral("Schema AB"), false, layout.spilled_rows);
    QStringList texts;
    for (const PdfOperation& o : writer.documents.last().operations)
        if (o.page == 2) texts << QStringLiteral("%1@%2,%3").arg(o.text).arg(o.left).arg(o.top);
    ASSERT_EQ(texts.size(), 1 + 2 * 13 + 1);
    EXPECT_EQ(texts[0], "Schema AB, noter@100,60");
    EXPECT_EQ(texts[1], "AMNE 49@100,200");
    EXPECT_EQ(texts[2], "1h00@435,200");
    EXPECT_EQ(texts[26], "60h00@419,584");
    EXPECT_EQ(texts[27], " 1)\r\nSal B12@100,648");
}

TEST_F(PdfDutyBlockTest, WorkingTimeCountsWhatOtherLessonsDoNotCover) {
    // A working-time lesson of 60 minutes, half of it covered by a lesson.
    t.subject_kinds[2] = -1;
    const int working = add_lesson(2, 97, 60);
    const int lesson = add_lesson(1, 97, 30);
    const QString code = make_entity_code(1);
    for (const int l : {working, lesson}) add_lesson_duty_minutes(sums, settings, t, l, code);
    EXPECT_EQ(sums.teaching_minutes[1], 30);
    EXPECT_EQ(sums.other_minutes[2], 30);
    EXPECT_EQ(placed(minutes().texts)[3], "(0h30)@403,2532");
    // In weekly scheduling working time adds nothing.
    settings.weekly_mode = 1;
    sums.clear();
    add_lesson_duty_minutes(sums, settings, t, working, code);
    EXPECT_EQ(sums.other_minutes[2], 0);
}

TEST_F(PdfDutyBlockTest, WeeklyDutyTable) {
    settings.weekly_mode = 1;
    settings.days_per_week = 5;
    t.staff_count = 2;
    t.staff_signatures[1] = QStringLiteral("AB");
    add_lesson(1, 97, 60);
    // Cells right-aligned at 146 + 105 d and their offset; rows 32 apart.
    const auto table = [&](int staff) {
        return placed(lay_out_pdf_week_table(writer, g, settings, t, staff, line).texts);
    };
    // No period: no table.
    EXPECT_TRUE(table(1).isEmpty());
    EXPECT_EQ(lay_out_pdf_week_table(writer, g, settings, t, 1, line).place.column, 0);

    // A period of ten weeks shows the first six; with a target of 2h00.
    settings.start_week = 1306;
    settings.end_week = 1315;
    t.staff_service_minutes[1] = 120;
    const QStringList texts = table(1);
    EXPECT_EQ(texts.mid(0, 8), (QStringList{"Tjänst: 2h00@100,2500", "Må@198,2564", "Ti@303,2564",
                                            "On@408,2564", "To@513,2564", "Fr@618,2564", "Summa@727.5,2564",
                                            "Avvikelse@821,2564"}));
    EXPECT_EQ(texts.mid(8, 4), (QStringList{"v1306@66,2596", "1h00@187,2596", "1h00@735.1,2596",
                                            "-1h00@864,2596"}));
    EXPECT_EQ(texts.filter(QStringLiteral("v13")).size(), 6);
    EXPECT_TRUE(texts.contains("-6h00@864,2756"));
    EXPECT_EQ(texts.last(), "6h00@735.1,2788");
    EXPECT_EQ(lay_out_pdf_week_table(writer, g, settings, t, 1, line).place.column, 2);

    // Without target: no "Tjänst: " line and no deviation; a staff member
    // without lessons has empty day cells and 0h00 sums.
    const QStringList empty = table(2);
    EXPECT_EQ(empty.mid(0, 6), (QStringList{"Må@198,2500", "Ti@303,2500", "On@408,2500", "To@513,2500",
                                            "Fr@618,2500", "Summa@727.5,2500"}));
    EXPECT_EQ(empty.mid(6, 2), (QStringList{"v1306@66,2532", "0h00@735.1,2532"}));
    EXPECT_EQ(empty.filter(QStringLiteral("Avvikelse")).size(), 0);
}

}  // namespace
