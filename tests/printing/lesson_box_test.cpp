/*
 * Tests how a lesson box is drawn and filled on a recorded page. draw_lesson_box places and fills
 * the rectangle and stores it in job.lesson_box. write_lesson_box_text then reads that box and
 * prints the times, subject and detail texts, moving what does not fit into numbered entries of
 * job.notes. So in every test the drawing comes before the writing. The fixture adds lesson rows
 * to `t` and records every printed text and shape, so the tests compare positions, sizes and note
 * texts. The last test prints real boxes into a PDF file.
 */
#include "printing/lesson_box.h"

#include "grid/list_boxes.h"
#include "grid/subject_colours.h"
#include "model/timetable.h"
#include "printing/page_finish.h"
#include "printing/page_frame.h"
#include "printing/timetable_print_job.h"
#include "support/pdf_tools.h"
#include "support/printed_page_fixture.h"

#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Boxes on a portrait page: at the box size of 10 points a character is 60
// twips wide and a line 200 high, at the smaller size of 8 points 48 and
// 160. A step of ten minutes is 224.5 twips, a whole column 1,803 twips wide
// inside its margins.
struct LessonBoxTest : PrintedPageFixture, ::testing::Test {
    LessonBoxTest() {
        // Fills four lists from CRLF-separated texts; the lessons below pick subjects by number.
        set_list_texts(session, "MA\r\nMATEMATIK\r\nSV\r\n", "7A\r\n", "AB\r\n", "R1\r\n");
        // Sized one past max_lessons because lesson rows are numbered from 1.
        job.lesson_notes.assign(max_lessons + 1, QString());
        page.new_page();
    }

    // Appends a lesson on day 1 and returns its row. lesson_count is raised first and used as the
    // row, so the first row is 1 and index 0 stays unused.
    int add(int subject, int start, int length, const QString& note = {}) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[row][col_day] = 1;
        t.lesson_table[row][col_start] = static_cast<int16_t>(start);
        t.lesson_table[row][col_length] = static_cast<int16_t>(length);
        job.lesson_notes[size_t(row)] = note;
        return row;
    }

    // Draws and writes a box in column 1; gives the texts it printed.
    QList<PrintedText> box(int lesson, const QString& first, const QString& second, const QString& third,
                           int part = 0, bool staff_page = false) {
        // Counted before drawing so that only the texts of this box are returned.
        const qsizetype before = page.record().texts.size();
        const auto& row = t.lesson_table[size_t(lesson)];
        draw_lesson_box(context, lesson, 1, part, row[col_start], row[col_length]);
        write_lesson_box_text(context, lesson, first, second, third, staff_page);
        return page.record().texts.mid(before);
    }
    static QStringList texts_of(const QList<PrintedText>& printed) {
        QStringList texts;
        for (const PrintedText& text : printed) texts << text.text;
        return texts;
    }
};

// Start 100 is 8.15 by the case name and 97 prints as 8.00, so a start unit is five minutes. With
// ten-minute steps, 100 lies 1.5 steps below the grid top, 121 (10.00) lies 12 steps below it, and
// 45 minutes make 4.5 steps.
TEST_F(LessonBoxTest, LiesByItsStartLengthAndGroupPart) {
    const PrintedPageLayout& layout = job.layout;
    struct Case {
        const char* name;
        int start;
        int length;
        int part;
        double top_steps;
        double height_steps;
        double offset;
        double width;
    };
    const Case cases[] = {
        {"45 minutes at 8.15, whole", 100, 45, 0, 1.5, 4.5, 0, 1},
        {"2 AV 2", 100, 45, 2, 1.5, 4.5, 0.5, 0.5},
        {"3 AV 4 of a scope code", 121, 60, 38, 12, 6, 0.5, 0.25},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        const int lesson = add(1, test.start, test.length);
        draw_lesson_box(context, lesson, 2, test.part, test.start, test.length);
        const LessonBox& b = job.lesson_box;
        EXPECT_EQ(b.top, rounded(layout.grid_top + test.top_steps * layout.step_height));
        EXPECT_EQ(b.bottom, rounded(b.top + test.height_steps * layout.step_height));
        // Column 2 here, so the box is placed from edge 2 plus the part's offset.
        EXPECT_EQ(b.left, rounded(layout.column_edges[2] + test.offset * layout.column_width));
        EXPECT_FLOAT_EQ(b.width, static_cast<float>(test.width * layout.column_width));
        // The last two shapes are a filled rectangle and a black unfilled outline over it, both on
        // the box's rectangle with the right edge rounded from left plus width.
        const QList<PrintedShape> shapes = page.record().shapes.mid(page.record().shapes.size() - 2);
        EXPECT_EQ(shapes[0].kind, ShapeKind::filled_rectangle);
        EXPECT_EQ(shapes[1].kind, ShapeKind::rectangle);
        EXPECT_FALSE(shapes[1].fill_solid);
        EXPECT_EQ(shapes[1].line_colour, QColor(Qt::black));
        for (const PrintedShape& shape : shapes)
            EXPECT_EQ(QRect(QPoint(shape.x1, shape.y1), QPoint(shape.x2, shape.y2)),
                      QRect(QPoint(b.left, b.top), QPoint(rounded(b.left + b.width), b.bottom)));
    }
}

// Fill 1 uses shade_level as a grey, fill 2 uses the subject's own grey unless it is 0, and fill 3
// lightens the subject colour. For 50 % each part grows by half and stops at 255: (200,100,0)
// becomes (255,150,0) and (250,10,128) becomes (255,15,192). A percent above 100, below 0 or not a
// number leaves the colour as it is, and "50 %" still reads as 50.
TEST_F(LessonBoxTest, FillsWithTheChosenGreyOrTheLightenedColour) {
    settings.shade_level = 230;
    t.subject_colours[1] = colour_value({200, 100, 0});
    t.subject_colours[2] = colour_value({250, 10, 128});
    t.chosen_subject_greys[2] = 100;
    struct Case {
        const char* name;
        int fill;
        const char* percent;
        int subject;
        QColor want;
    };
    const Case cases[] = {
        {"default grey", 1, "", 1, QColor(230, 230, 230)},
        {"own grey", 2, "", 2, QColor(100, 100, 100)},
        {"own grey of 0: the default", 2, "", 1, QColor(230, 230, 230)},
        {"colour 50 % lighter", 3, "50", 1, QColor(255, 150, 0)},
        {"a part stops at 255", 3, "50 %", 2, QColor(255, 15, 192)},
        {"out of range", 3, "300", 1, QColor(200, 100, 0)},
        {"below 0", 3, "-20", 1, QColor(200, 100, 0)},
        {"no number", 3, "abc", 1, QColor(200, 100, 0)},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        job.choices.fill = test.fill;
        job.choices.lighter_percent = QString::fromLatin1(test.percent);
        const int lesson = add(test.subject, 97, 40);
        draw_lesson_box(context, lesson, 1, 0, 97, 40);
        const ColourParts parts = colour_parts(job.lesson_box.fill_colour);
        EXPECT_EQ(QColor(parts.red, parts.green, parts.blue), test.want);
        // The recorded fill must match too, not only the colour kept in job.lesson_box.
        EXPECT_EQ(page.record().shapes[page.record().shapes.size() - 2].fill_colour, test.want);
    }
}

TEST_F(LessonBoxTest, AOneSlotBoxHoldsTheSubjectWithTheNoteNumbers) {
    // Ten minutes: one slot. MA fits beside the start time and its reserve.
    const QList<PrintedText> held = box(add(1, 97, 10), QStringLiteral("MA"), QStringLiteral("AB"),
                                        QStringLiteral("R1"));
    // The subject takes the smaller font and gets the number of the note that holds its details.
    EXPECT_EQ(texts_of(held), (QStringList{" 8.00", "MA 1)"}));
    EXPECT_EQ(held[1].font_size, 8);
    EXPECT_EQ(held[1].x, job.lesson_box.left + job.layout.box_margin);
    // A second box with the same details shares the note.
    EXPECT_EQ(texts_of(box(add(1, 109, 10), QStringLiteral("SV"), QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 9.00", "SV 1)"}));
    // Two boxes with the same details share one note, so there is still only one entry.
    EXPECT_EQ(job.notes.count(), 1);
    EXPECT_EQ(job.notes.first_texts[1], QStringLiteral("AB"));
    EXPECT_EQ(job.notes.second_texts[1], QStringLiteral("R1"));

    // A subject wider than the whole slot goes in front of the details.
    const QString wide(31, u'W');
    EXPECT_EQ(texts_of(box(add(1, 145, 10), wide, QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{"2)"}));
    EXPECT_EQ(job.notes.first_texts[2], wide + QStringLiteral(", AB"));
}

TEST_F(LessonBoxTest, PlacesTheTimesBySlotsAndRoom) {
    struct Case {
        const char* name;
        int length;
        int part;  // 6: a quarter of the column, 361 twips inside its margins
        bool fixed_times;
        QStringList texts;
    };
    const Case cases[] = {
        {"room beside the start time", 45, 0, false, {" 8.45", " 8.00", "MA", "AB"}},
        {"two slots without room", 20, 6, false, {"MA", "AB"}},
        {"three slots without room", 30, 6, false, {"MA", "AB"}},
        {"four slots: the start time on its own line", 35, 6, false, {" 8.35", " 8.00", "MA", "AB"}},
        {"fixed times", 45, 0, true, {"MA", "AB"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.fixed_times_on = test.fixed_times ? 1 : 0;
        job.notes.clear();
        const QList<PrintedText> printed =
            box(add(1, 97, test.length), QStringLiteral("MA"), QStringLiteral("AB"), QString(), test.part);
        EXPECT_EQ(texts_of(printed), test.texts);
        const LessonBox& b = job.lesson_box;
        // The first line starts a tenth of a nominal step below the top.
        const int top_line = rounded(b.top + job.layout.nominal_step_height / 10);
        // With four slots the start time takes a line of its own, so the subject moves down one
        // 8-point line (160).
        const int subject_y = test.length == 35 ? top_line + 160 : top_line;
        for (const PrintedText& text : printed) {
            if (text.text == QStringLiteral(" 8.00")) {
                EXPECT_EQ(text.y, top_line);
                // " 8.00" is five characters of 48 twips, right-aligned inside the margin.
                EXPECT_EQ(text.x, rounded(b.left + b.width - 5 * 48 - job.layout.box_margin));
            } else if (text.text.startsWith(QStringLiteral(" 8."))) {
                // The end time stands one 8-point line above the bottom.
                EXPECT_EQ(text.y, b.bottom - 160);
            } else if (text.text == QStringLiteral("MA")) {
                EXPECT_EQ(text.y, subject_y);
                EXPECT_EQ(text.font_size, 10);
            } else if (text.text == QStringLiteral("AB")) {
                // The details follow one 10-point line (200) below the subject, in the smaller
                // font.
                EXPECT_EQ(text.y, subject_y + 200);
                EXPECT_EQ(text.font_size, 8);
            }
        }
    }
}

TEST_F(LessonBoxTest, SplitsTheSubjectByTheListByWidthOrMovesIt) {
    // At 14 points a half column takes five characters beside the start time.
    settings.box_font_size = 14;
    // "//" in the entry marks where the subject may be broken.
    settings.hyphenations[1] = QStringLiteral("MATE//MATIK");
    struct Case {
        const char* name;
        int entries;
        const char* subject;
        QStringList lines;
    };
    const Case cases[] = {
        {"by the list", 1, "MATEMATIK", {"MATE-", "MATIK"}},
        {"by width", 0, "MATEMATIK", {"MATEM-", "ATIK"}},
        {"too long for two lines", 0, "MATEMATIKUNDERVISNING", {"1)"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // With 0 entries the list is not used, so the word is broken by width instead.
        settings.hyphenation_count = static_cast<int16_t>(test.entries);
        job.notes.clear();
        QStringList printed = texts_of(box(add(2, 97, 45), QString::fromLatin1(test.subject), QStringLiteral("AB"),
                                           QString(), 1));
        // The times are removed so only the subject lines are compared.
        printed.removeAll(QStringLiteral(" 8.45"));
        printed.removeAll(QStringLiteral(" 8.00"));
        EXPECT_EQ(printed.mid(0, test.lines.size()), test.lines);
    }
    // Notes are cleared in each case, so note 1 comes from the last case: the whole subject and
    // its details.
    EXPECT_EQ(job.notes.first_texts[1], QStringLiteral("MATEMATIKUNDERVISNING, AB"));
}

TEST_F(LessonBoxTest, DetailTextsFitGoToANoteOrAreLeftOut) {
    // Twenty minutes: two slots, the subject in the first.
    EXPECT_EQ(texts_of(box(add(1, 97, 45), QStringLiteral("MA"), QStringLiteral("AB_CD"), QStringLiteral("-"))),
              (QStringList{" 8.45", " 8.00", "MA", "AB CD"}));
    EXPECT_EQ(texts_of(box(add(1, 97, 20), QStringLiteral("MA"), QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 8.20", " 8.00", "MA", "1)"}));
    // The third box uses the same details as the second. With max_characters at 4 it prints no
    // note number and adds no note, so the count stays 1.
    settings.max_characters = 4;
    EXPECT_EQ(texts_of(box(add(1, 97, 20), QStringLiteral("MA"), QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 8.20", " 8.00", "MA"}));
    EXPECT_EQ(job.notes.count(), 1);
}

TEST_F(LessonBoxTest, TheLessonsNoteStandsInTheBoxOrAmongTheNotes) {
    EXPECT_EQ(texts_of(box(add(1, 97, 45, QStringLiteral("Ta med bok")), QStringLiteral("MA"), QStringLiteral("AB"),
                           QStringLiteral("R1"))),
              (QStringList{" 8.45", " 8.00", "MA", "AB", "R1", "Ta med bok"}));
    // In two slots the details and the note both go to the notes.
    EXPECT_EQ(texts_of(box(add(1, 97, 20, QStringLiteral("Ta med bok")), QStringLiteral("MA"),
                           QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 8.20", " 8.00", "MA", "1)2)"}));
    EXPECT_EQ(job.notes.first_texts[2], QStringLiteral("Ta med bok"));
}

TEST_F(LessonBoxTest, AStaffPageNotesTheLessonsStudents) {
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Anna Andersson"), QStringLiteral("0001"), QStringLiteral("7A")};
    t.student_table[2] = {QString(70, u'n'), QStringLiteral("0002"), QStringLiteral("7B")};
    const int lesson = add(1, 97, 20, QStringLiteral("Prov"));
    // The added and removed student strings are read as four-character student codes; 0001 and
    // 0002 match the table.
    t.lesson_added_students[size_t(lesson)] = QStringLiteral("0001ZZZZ0002");
    t.lesson_removed_students[size_t(lesson)] = QStringLiteral("0002");
    // Notes 1 and 2 stand before this box's notes.
    job.notes.add(QStringLiteral("x"), QString());
    job.notes.add(QStringLiteral("y"), QString());
    const QStringList printed =
        texts_of(box(lesson, QStringLiteral("MA"), QStringLiteral("7A"), QStringLiteral("R1"), 0, true));
    EXPECT_EQ(printed.last(), QStringLiteral("3)4)5)"));
    const QString long_student = QStringLiteral("+7B ") + QString(70, u'n');
    // One 8-point character is 48 twips, so a student entry keeps as many characters as fit in
    // 0.195 of the page width.
    const int portrait_cut = static_cast<int>(0.195 * page.page_width()) / 48;
    EXPECT_EQ(job.notes.first_texts[4],
              QStringLiteral("+7A Anna Andersson//") + long_student.left(portrait_cut));
    // The cut counts the "-7B " prefix, so only portrait_cut - 4 characters of the name are kept.
    EXPECT_EQ(job.notes.second_texts[4], QStringLiteral("-7B ") + QString(70, u'n').left(portrait_cut - 4));
    EXPECT_EQ(job.notes.first_texts[5], QStringLiteral("Prov"));
    // Without the staff page's mark the students are not noted.
    job.notes.clear();
    EXPECT_EQ(texts_of(box(lesson, QStringLiteral("MA"), QStringLiteral("7A"), QStringLiteral("R1"))).last(),
              QStringLiteral("1)2)"));
    // Landscape cuts the names at 0.163 of the wider page.
    page.set_orientation(PageOrientation::landscape);
    job.choices.landscape = true;
    job.notes.clear();
    box(lesson, QStringLiteral("MA"), QStringLiteral("7A"), QStringLiteral("R1"), 0, true);
    // Without notes 1 and 2 added first, the students' note is number 2 here.
    EXPECT_EQ(job.notes.second_texts[2].size(), static_cast<int>(0.163 * page.page_width()) / 48);
}

TEST_F(LessonBoxTest, ABoxWithAllItsSlotsUsedStillGetsItsReferenceLine) {
    // 720 minutes give the hundred slots; 99 words fill slots 2 to 100, and
    // the students' note of a staff page needs one line more.
    t.student_count = 1;
    t.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("0001"), QStringLiteral("7A")};
    const int lesson = add(1, 97, 720);
    t.lesson_added_students[size_t(lesson)] = QStringLiteral("0001");
    QStringList words;
    // Each word is padded to 25 characters so that every word takes a line of its own.
    for (int i = 1; i <= 99; ++i) words << QStringLiteral("ord%1").arg(i).leftJustified(25, u'x');
    const QStringList printed = texts_of(box(lesson, QStringLiteral("MA"), words.join(u' '), QString(), 0, true));
    // Expects two times, the subject, one line per word and the note number line.
    ASSERT_EQ(printed.size(), 2 + 1 + 99 + 1);
    EXPECT_EQ(printed[printed.size() - 2], words.last());
    EXPECT_EQ(printed.last(), QStringLiteral("1)"));
    EXPECT_EQ(job.notes.first_texts[1], QStringLiteral("+7A Anna"));
}

TEST_F(LessonBoxTest, TheLunchFormsFlowTheirTextWithBreaksAndAnUnderlinedTime) {
    job.lunch_mode = -1;
    const int lesson = add(1, 97, 60);
    draw_lesson_box(context, lesson, 1, 0, 97, 60);
    // Set after drawing because the writing reads job.lesson_box, giving a known top for the y
    // checks.
    job.lesson_box.top = 5000;
    const qsizetype before = page.record().texts.size();
    // A line holds 1863 - 240 = 1623 twips: 27 characters of 10 points. The
    // empty first line prints nothing but moves down.
    write_lesson_box_text(context, lesson,
                          QStringLiteral("//11.30|7A 7B//12.00|8C 8D 9A 9B 9C 9D 9E 9F//LUNCHRESTAURANGENSKOLTORGETS"),
                          QString(), QString());
    const QList<PrintedText> printed = page.record().texts.mid(before);
    QStringList lines;
    for (const PrintedText& text : printed) lines << (text.underline ? QStringLiteral("_") + text.text : text.text);
    EXPECT_EQ(lines, (QStringList{"_11.30", "7A 7B", "_12.00", "8C 8D 9A 9B 9C 9D 9E", "9F",
                                  "LUNCHRESTAURANGENSKOLTORGET-", "S"}));
    EXPECT_EQ(printed[0].y, 5000 + 200);
    // The lunch texts start one and a half box margins inside the left edge.
    EXPECT_EQ(printed[0].x, rounded(job.lesson_box.left + 1.5 * job.layout.box_margin));
    EXPECT_EQ(printed[0].y, printed[1].y);
    EXPECT_FALSE(printed[1].underline);

    // A box narrower than one character still comes to an end.
    job.lesson_box.width = 10;
    const qsizetype narrow = page.record().texts.size();
    write_lesson_box_text(context, lesson, QStringLiteral("abc"), QString(), QString());
    // Each character gets its own line with a hyphen, so the loop ends instead of never placing a
    // character.
    EXPECT_EQ(texts_of(page.record().texts.mid(narrow)), (QStringList{"a-", "b-", "c"}));
}

// Boxes of every kind and their notes, printed into a PDF file.
TEST_F(LessonBoxTest, PrintsBoxesAndTheirNotesIntoAPdfFile) {
    // The writer lives in an inner block so the PDF is finished and closed before pdf_text reads
    // it.
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("rutor.pdf"));
    {
        QPdfWriter writer(path);
        PainterPageSurface pdf(writer);
        // The layout is worked out again for the PDF page's size instead of the fixture page.
        job.layout = compute_printed_page_layout(pdf.page_width(), pdf.page_height(), false, settings.day_start,
                                                 settings.day_end, settings.days_per_week, false);
        PrintJobContext pdf_context{t, settings, session.dialogs, session.group_lists, job, pdf, sections};
        draw_page_frame(pdf_context);
        job.choices.fill = 3;
        job.choices.lighter_percent = QStringLiteral("40");
        const auto put = [&](int lesson, int day, int part, const QString& first, const QString& second,
                             const QString& third) {
            const auto& row = t.lesson_table[size_t(lesson)];
            draw_lesson_box(pdf_context, lesson, day, part, row[col_start], row[col_length]);
            write_lesson_box_text(pdf_context, lesson, first, second, third);
        };
        put(add(1, 97, 60), 1, 0, QStringLiteral("Matematik"), QStringLiteral("AB"), QStringLiteral("R1"));
        put(add(2, 121, 10), 1, 0, QStringLiteral("Idrott"), QStringLiteral("AB, CD"), QStringLiteral("Hallen"));
        // Both boxes on day 2 are 90-minute lessons at the same start, set side by side by parts 1
        // and 2.
        put(add(3, 97, 90, QStringLiteral("Ta med gympakläder")), 2, 1, QStringLiteral("Svenska"),
            QStringLiteral("CD"), QStringLiteral("R2"));
        put(add(3, 97, 90), 2, 2, QStringLiteral("Engelska"), QStringLiteral("EF"), QStringLiteral("R3"));
        finish_page(pdf_context);
        // The page has to be finished first so the notes are printed before the document ends.
        ASSERT_TRUE(pdf.end_document());
    }
    const QString text = pdf_text(path);
    for (const char* want : {"Matematik", "8.00", "9.00", "Idrott", "AB, CD", "Hallen", "Svenska", "Engel", "1)"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(want))) << want;
}

}  // namespace
