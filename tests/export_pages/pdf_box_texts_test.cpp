/*
 * Checks how draw_lesson_box_texts lays a lesson's subject, details, times and note into a box of
 * a given size, and what pdf_box_text_inputs supplies for each page kind. The fixture adds lessons
 * to a Timetable, draws one box at a time on a RecordingPdfWriter and reads the new operations
 * back as "text@x,y". Texts that do not fit the box go to the shared NoteList, and the box shows
 * the note's number instead. Each test checks both what was drawn and which notes were added.
 */
#include "export_pages/pdf_box_texts.h"

#include "export_pages/pdf_page_grid.h"
#include "model/settings.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "output/note_list.h"
#include "output/pdf_file_names.h"
#include "output/pdf_page_geometry.h"
#include "platform/recording_pdf_writer.h"

#include <gtest/gtest.h>

namespace {

// Boxes from x 100, y 1000 on a page 2100 wide. At the box size of 10 points
// a character of the fake is 20 wide; at the small size of 8, 16 wide and a
// line 32 high. Ten minutes are 40 high, so a box of L minutes holds
// (L - 2) / 8 lines; a box 300 wide has lines of 280, one 150 wide of 130.
// The start time 8.00 is " 8.00", 80 wide.
struct PdfBoxTextsTest : ::testing::Test {
    Settings settings;
    Timetable t;
    RecordingPdfWriter writer;
    PdfPageGeometry g;
    NoteList notes;

    // The document is begun once here, so that box() can always read writer.documents.last(); all
    // boxes of a test go into this one document.
    PdfBoxTextsTest() {
        g.page_width = 2100;
        g.page_height = 2970;
        g.text_gap = 10;
        g.ten_minute_height = 40;
        g.text_line_height = 30;
        writer.set_file_name(QStringLiteral("page.pdf"));
        writer.begin_document();
    }

    // Rows are numbered from 1 because the count is raised first. Every lesson is on day 1 with
    // start 97, which the expected texts show as " 8.00".
    int add(int length, const QString& note = {}) {
        const int row = ++t.lesson_count;
        t.lesson_table[size_t(row)][col_day] = 1;
        t.lesson_table[size_t(row)][col_start] = 97;
        t.lesson_table[size_t(row)][col_length] = int16_t(length);
        t.lesson_notes[size_t(row)] = note;
        return row;
    }

    // Writes the box's texts; gives them as "text@x,y" in writing order.
    QStringList box(int lesson, float width, const QString& subject, const QString& first = {},
                    const QString& second = {}, bool students = false) {
        // The writer collects operations over the whole test, so only those added after this count
        // belong to this box.
        const qsizetype before = writer.documents.last().operations.size();
        const int length = t.lesson_table[size_t(lesson)][col_length];
        // The bottom is 4 units per minute, matching 40 per ten minutes; a 10-minute box spans y
        // 1000 to 1040.
        const PdfLessonBox b{0, width, 100, 1000, 1000 + length * 4, 0};
        draw_lesson_box_texts(writer, settings, t, g, b, lesson, {subject, first, second, students}, notes);
        QStringList texts;
        for (const PdfOperation& o : writer.documents.last().operations.mid(before))
            texts << QStringLiteral("%1@%2,%3").arg(o.text).arg(o.left).arg(o.top);
        return texts;
    }
    // Drops the "@x,y" part for tests that only care about which texts appear and in what order.
    static QStringList texts_only(const QStringList& placed) {
        QStringList texts;
        for (const QString& p : placed) texts << p.section(u'@', 0, 0);
        return texts;
    }
};

TEST_F(PdfBoxTextsTest, TimesSubjectAndDetailsByBoxSize) {
    settings.hyphenation_count = 2;
    settings.hyphenations[1] = QStringLiteral("HEM//KUNSKAP");
    settings.hyphenations[2] = QStringLiteral("IDROTT//SHALL");
    // The times sit at the box's right edge less the gap and the text's width: 100 + 300 − 10 − 80
    // = 310, or 160 for a box 150 wide. The end time sits one small line above the bottom: a
    // 42-minute box ends at 1168, so the end time is at 1136.
    struct Case {
        const char* name;
        int length;
        float width;
        const char* subject;
        const char* first;
        const char* second;
        QStringList expected;
    };
    const Case cases[] = {
        {"one line: subject, blank and the details' number", 10, 300, "MA", "AB", "R1",
         {" 8.00@310,1003", "MA 1)@110,1003"}},
        {"one line without details or note: the subject and a blank", 10, 300, "MA", "-", "-",
         {" 8.00@310,1003", "MA @110,1003"}},
        {"two lines, the times beside subject and details", 18, 300, "MA", "AB", "",
         {" 8.20@310,1040", " 8.00@310,1003", "MA@110,1003", "AB@110,1043"}},
        {"two lines without room beside the start time: no times", 18, 150, "MATEMATIK", "", "",
         {"MATEMA-@110,1003", "TIK@110,1043"}},
        {"three lines without room: the details after the split subject", 26, 150, "MATEMATIK", "AB", "",
         {"MATEMA-@110,1003", "TIK@110,1043", "AB@110,1083"}},
        {"four lines and more: the start time alone in the first line", 42, 150, "MATEMATIK", "--", "",
         {" 8.40@160,1136", " 8.00@160,1003", "MATEMA-@110,1035", "TIK@110,1075", "--@110,1115"}},
        {"split by the hyphenation entry", 26, 180, "HEMKUNSKAP", "", "",
         {" 8.25@190,1072", " 8.00@190,1003", "HEM-@110,1003", "KUNSKAP@110,1043"}},
        {"the entry's first part too wide: split by width", 26, 180, "IDROTTSHALL", "", "",
         {" 8.25@190,1072", " 8.00@190,1003", "IDR-@110,1003", "OTTSHALL@110,1043"}},
        {"too wide for two lines: the subject goes in front of the details", 26, 180, "HEMKUNSKAPSUNDERVISNING",
         "AB", "", {" 8.25@190,1072", " 8.00@190,1003", "1)@110,1003"}},
    };
    // The notes are cleared before each case, so each case that needs a note numbers it 1).
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        notes.clear();
        EXPECT_EQ(box(add(c.length), c.width, QString::fromUtf8(c.subject), QString::fromUtf8(c.first),
                      QString::fromUtf8(c.second)),
                  c.expected);
    }
    // Only the last case leaves a note: the subject and the first detail joined by ", ".
    EXPECT_EQ(notes.first_texts[1], QStringLiteral("HEMKUNSKAPSUNDERVISNING, AB"));
}

// Equal details give the same note number, so the second box reuses 1). The lower-case "ab" counts
// as different and opens note 2.
TEST_F(PdfBoxTextsTest, TwoOneLineBoxesShareTheirNote) {
    EXPECT_EQ(texts_only(box(add(10), 300, QStringLiteral("MA"), QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 8.00", "MA 1)"}));
    EXPECT_EQ(texts_only(box(add(10), 300, QStringLiteral("SV"), QStringLiteral("AB"), QStringLiteral("R1"))),
              (QStringList{" 8.00", "SV 1)"}));
    EXPECT_EQ(texts_only(box(add(10), 300, QStringLiteral("SV"), QStringLiteral("ab"), QStringLiteral("R1"))),
              (QStringList{" 8.00", "SV 2)"}));
    EXPECT_EQ(notes.count(), 2);
}

TEST_F(PdfBoxTextsTest, FixedTimesWriteNoTimes) {
    // Without a start time the first line has room for five characters of the subject.
    settings.fixed_times_on = 1;
    EXPECT_EQ(box(add(42), 150, QStringLiteral("MATEMATIK")), (QStringList{"MATEM-@110,1003", "ATIK@110,1043"}));
}

// Besides being left out of the box, the details that are too long together add no note.
TEST_F(PdfBoxTextsTest, DetailsTooLongTogetherAreLeftOutEverywhere) {
    settings.max_characters = 10;
    EXPECT_EQ(texts_only(box(add(10), 300, QStringLiteral("MA"), QStringLiteral("ABC DEF"), QStringLiteral("R101"))),
              (QStringList{" 8.00", "MA "}));
    EXPECT_EQ(notes.count(), 0);
}

// At 42 minutes, (42 − 2) / 8 = 5 lines hold the subject, the details and the note. At 26 minutes
// there are 3 lines, so the note becomes note 1).
TEST_F(PdfBoxTextsTest, TheLessonsNoteInTheBoxOrAsANote) {
    EXPECT_EQ(texts_only(box(add(42, QStringLiteral("Ta med bok")), 300, QStringLiteral("MA"), QStringLiteral("AB"))),
              (QStringList{" 8.40", " 8.00", "MA", "AB", "Ta med bok"}));
    // Three lines: the details keep theirs, the note does not fit the last.
    const QString note = QStringLiteral("Ta med boken och pennan");
    EXPECT_EQ(texts_only(box(add(26, note), 300, QStringLiteral("MA"), QStringLiteral("AB"))),
              (QStringList{" 8.25", " 8.00", "MA", "AB", "1)"}));
    EXPECT_EQ(notes.first_texts[1], note);
    EXPECT_EQ(notes.count(), 1);
}

TEST_F(PdfBoxTextsTest, StudentChangesBecomeANoteInNumberOrder) {
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Anna Andersson"), QStringLiteral("0001"), QStringLiteral("7A")};
    t.student_table[2] = {QString(40, u'n'), QStringLiteral("0002"), QStringLiteral("7B")};
    const QString long_student = QStringLiteral("+7B ") + QString(40, u'n');
    // The cut length comes from the existing fractions: 0.195 × 2100 / 16 ≈ 25.6, giving 25
    // characters; 0.163 × 2100 / 16 ≈ 21.4, giving 21.
    struct Case {
        const char* name;
        bool landscape;
        int characters;  // of the cut student line
    };
    // 0.195 W in portrait, 0.163 W in landscape, at 16 a character.
    for (const Case& c : {Case{"portrait", false, 25}, Case{"landscape", true, 21}}) {
        SCOPED_TRACE(c.name);
        g.landscape = c.landscape;
        notes.clear();
        // The lesson's note is number 1 before the box adds the details and the students.
        notes.add(QStringLiteral("Prov"), QString());
        const int lesson = add(18, QStringLiteral("Prov"));
        // The expected notes show student 0001 (7A) as added and 0002 (7B) as both added and
        // removed.
        t.lesson_added_students[size_t(lesson)] = QStringLiteral("0001ZZZZ0002");
        t.lesson_removed_students[size_t(lesson)] = QStringLiteral("0002");
        const QStringList texts = texts_only(box(lesson, 300, QStringLiteral("MA"), QStringLiteral("7A"),
                                                 QStringLiteral("R1"), true));
        // The details become note 2 and the student changes note 3. The lesson's note "Prov"
        // matches the note added beforehand and keeps number 1.
        EXPECT_EQ(texts.last(), QStringLiteral("2)3)1)"));
        // The added students are joined by "//", and the whole text is cut to the width in
        // characters.
        EXPECT_EQ(notes.first_texts[3], QStringLiteral("+7A Anna Andersson//") + long_student.left(c.characters));
        EXPECT_EQ(notes.second_texts[3], (u'-' + long_student.mid(1)).left(c.characters));
    }
    // Not on other pages.
    notes.clear();
    // box() passes students = false by default, so these added students produce no note.
    const int lesson = add(42);
    t.lesson_added_students[size_t(lesson)] = QStringLiteral("0001");
    box(lesson, 300, QStringLiteral("MA"));
    EXPECT_EQ(notes.count(), 0);
}

// Room 1 has the same designation as the subject, to show the VIBBLOSA rule at the end.
TEST_F(PdfBoxTextsTest, InputsByPageKind) {
    t.subject_designations[1] = QStringLiteral("IDH");
    t.staff_signatures[1] = QStringLiteral("AB");
    t.room_designations[1] = QStringLiteral("IDH");
    t.room_designations[2] = QStringLiteral("R1");
    const int lesson = add(42);
    t.lesson_table[size_t(lesson)][col_subject] = 1;
    t.lesson_staff[size_t(lesson)] = make_entity_code(1);
    t.lesson_rooms[size_t(lesson)] = make_entity_code(2);
    // Collects the four inputs in the order box() takes them; "+-" stands for student changes
    // being on.
    const auto inputs = [&](int page_kind) {
        const PdfBoxTextInputs i = pdf_box_text_inputs(settings, t, false, page_kind, lesson);
        return QStringList{i.subject_text, i.first_detail, i.second_detail, i.student_changes ? "+-" : ""};
    };
    // A class page shows the staff and the room. A staff page shows "-" for the staff and turns on
    // student changes. A room page shows the staff as its second detail. The overview page joins
    // staff and room into one detail.
    EXPECT_EQ(inputs(page_class), (QStringList{"IDH", "AB", "R1", ""}));
    EXPECT_EQ(inputs(page_staff), (QStringList{"IDH", "-", "R1", "+-"}));
    EXPECT_EQ(inputs(page_room), (QStringList{"IDH", "-", "AB", ""}));
    EXPECT_EQ(inputs(page_overview), (QStringList{"IDH", "AB,   R1", "", ""}));
    // A staff text of seven characters keeps the rooms apart.
    t.staff_signatures[1] = QStringLiteral("ABCDEFG");
    // With a seven-character signature, the overview page keeps the staff and the room as two
    // separate details.
    EXPECT_EQ(inputs(page_overview), (QStringList{"IDH", "ABCDEFG", "R1", ""}));
    // VIBBLOSA leaves out rooms named as the subject.
    settings.special_use = QStringLiteral("VIBBLOSA");
    t.lesson_rooms[size_t(lesson)] = make_entity_code(1);
    // With room 1 named like the subject, the room detail is empty on the class page.
    EXPECT_EQ(inputs(page_class), (QStringList{"IDH", "ABCDEFG", "", ""}));
}

}  // namespace
