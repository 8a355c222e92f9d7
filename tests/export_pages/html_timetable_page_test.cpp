/*
 * Tests for building HTML timetable pages: lesson boxes made from timetable rows, the page text
 * written from those boxes, page headings and saving to disk. A fixture fills a session with one
 * class, one staff member, seven rooms and two coloured subjects. Each test adds lessons through
 * add_lesson and then turns them into boxes with html_lesson_box. Those boxes are written by
 * write_html_timetable_page and checked line by line, by substring or against a stored file. One
 * test also checks that the byte-kept path through HtmlBoxBytes and append_html_timetable_page
 * gives exactly the same page as the text path.
 */
#include "export_pages/html_timetable_page.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "output/pdf_file_names.h"
#include "platform/codepage.h"
#include "support/lesson_rows.h"
#include "support/test_session.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Default school day 8.00-17.00; class 7A, staff AB, and rooms for the tests
// of the second text.
struct HtmlTimetablePageTest : TestSession, ::testing::Test {
    // Shortcuts into the session from TestSession, so each test and helper edits the same
    // timetable and settings.
    Timetable& t = session.timetable;
    Settings& s = session.settings;

    // The lists are parsed after their texts are set, so the entity codes used below resolve to
    // 7A, AB and the rooms in list order: A12 is 1 and AULA-STORA-SALEN is 7.
    HtmlTimetablePageTest() {
        s.school_name = QStringLiteral("Skolan");
        s.school_year = QStringLiteral("lå 22/23");
        t.class_list_text = QStringLiteral("7A");
        t.staff_list_text = QStringLiteral("AB");
        t.room_list_text = QStringLiteral("A12\r\nB14\r\nC1\r\nA121\r\nB141\r\nC111\r\nAULA-STORA-SALEN");
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
        t.subject_designations[1] = QStringLiteral("MATEMATIK");
        t.subject_full_names[1] = QStringLiteral("Matematik,_grund");
        t.subject_designations[2] = QStringLiteral("EN");
        t.subject_full_names[2] = QStringLiteral("Engelska");
        // With red in the lowest byte, 255 gives "FF0000" and 9868950 (0x969696) gives "969696",
        // as the colour test expects.
        t.subject_colours[1] = 255;
        t.subject_colours[2] = 9868950;
    }

    // Lessons are numbered from 1: lesson_count is raised before use, so the first call fills row
    // 1 and returns 1. Start is a slot number and length is in minutes: start 127 with length 40
    // shows as 10.30-11.10.
    int add_lesson(int subject, int day, int start, int length, int group_code, const QString& classes,
                   const QString& staff, const QString& rooms) {
        const int l = ++t.lesson_count;
        auto& row = t.lesson_table[size_t(l)];
        row[col_subject] = int16_t(subject);
        row[col_day] = int16_t(day);
        row[col_start] = int16_t(start);
        row[col_length] = int16_t(length);
        row[col_group_code] = int16_t(group_code);
        t.lesson_classes[size_t(l)] = classes;
        t.lesson_staff[size_t(l)] = staff;
        t.lesson_rooms[size_t(l)] = rooms;
        return l;
    }

    // Boxes are built without work unit names and at the settings' ten-minute height; the page
    // kind defaults to a class page.
    HtmlLessonBox box(int lesson, int kind = page_class) {
        return html_lesson_box(s, t, false, kind, lesson, html_ten_minute_height(s));
    }
};

// Start slot 97 is 8.00 and maps to top 26. Slot 127 is 10.30, 150 minutes later, and maps to top
// 134, 108 pixels lower. A 60-minute lesson is 43 pixels high and a 40-minute one 29. A whole box
// on day 1 sits at left 10 with width 90, inside the 100-pixel day columns of the page header. The
// split cases narrow and shift the box within its day column, so day 2 starts at 110 and its split
// case lands at 134. The second text lists the rooms, is cut at the ends, or is left empty.
TEST_F(HtmlTimetablePageTest, BoxGeometryAndTexts) {
    struct Case {
        const char* name;
        int subject, day, start, length, group_code;
        QString rooms;
        int left, top, width, height;
        const char* subject_text;
        QString second_text;
    };
    const QString nbsp = QStringLiteral("&nbsp;");
    const std::vector<Case> cases = {
        {"whole 8.00", 1, 1, 97, 60, 0, entity_codes({1, 2, 3}), 10, 26, 90, 43, "MATEMA&nbsp;",
         QStringLiteral("A12 B14 C1")},
        {"late start", 1, 1, 127, 40, 0, entity_codes({4, 5, 6}), 10, 134, 90, 29, "MATEM&nbsp;", QString()},
        {"end of day", 1, 1, 193, 60, 0, entity_codes({7}), 10, 373, 90, 43, "MATEM&nbsp;",
         QStringLiteral("AULA-STORA")},
        {"2 av 2", 2, 1, 97, 60, 12, entity_codes({1}), 57, 26, 45, 43, "EN&nbsp;&nbsp;", QStringLiteral("A12")},
        {"4 av 4", 2, 1, 97, 60, 19, entity_codes({7}), 80, 26, 22, 43, "EN&nbsp;", QStringLiteral("AULA")},
        {"2 av 4", 2, 2, 97, 60, 17, entity_codes({1}), 134, 26, 22, 43, "EN&nbsp;", QStringLiteral("A12")},
        {"staff scope only", 2, 1, 97, 60, 107, entity_codes({1}), 10, 26, 90, 43, "EN&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;",
         QStringLiteral("A12")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses class 1 and staff 1, so only the timing, group code and rooms vary the
        // box.
        const int l = add_lesson(c.subject, c.day, c.start, c.length, c.group_code, entity_codes({1}), entity_codes({1}),
                                 c.rooms);
        const HtmlLessonBox b = box(l);
        EXPECT_EQ(b.left, c.left);
        EXPECT_EQ(b.top, c.top);
        EXPECT_EQ(b.width, c.width);
        EXPECT_EQ(b.height, c.height);
        EXPECT_EQ(b.subject_text, QString::fromUtf8(c.subject_text));
        EXPECT_EQ(b.second_text, c.second_text);
    }
}

// The first detail line upper-cases the full name and blanks both the comma and the underscore.
// That is why "Matematik,_grund" gives two blanks before GRUND. The line then adds the time range
// and the weeks.
TEST_F(HtmlTimetablePageTest, ColoursAndDetailLines) {
    const int l = add_lesson(1, 1, 127, 40, 0, entity_codes({1}), entity_codes({1}), entity_codes({1}));
    t.lesson_weeks[size_t(l)] = QStringLiteral("1306");
    t.lesson_notes[size_t(l)] = QString(70, u'n');
    HtmlLessonBox b = box(l);
    EXPECT_EQ(b.colour, QStringLiteral("FF0000"));
    EXPECT_EQ(b.start_text, QStringLiteral("10.30"));
    EXPECT_EQ(b.details[0], QStringLiteral("MATEMATIK  GRUND 10.30-11.10  veckor: 1306"));
    EXPECT_EQ(b.details[1], QStringLiteral("AB"));
    EXPECT_EQ(b.details[2], QStringLiteral("A12"));
    // A 70-character note is cut to 59 characters plus "..." after the "Not: " prefix.
    EXPECT_EQ(b.details[3], QStringLiteral("Not: ") + QString(59, u'n') + QStringLiteral("..."));

    // A staff page without classes: "-" is emptied, no second text.
    const int w = add_lesson(2, 2, 97, 60, 0, QString(), entity_codes({1}), QString());
    b = box(w, page_staff);
    // Subject 2's colour 0x969696 reads the same in either byte order.
    EXPECT_EQ(b.colour, QStringLiteral("969696"));
    EXPECT_EQ(b.details[1], QString());
    EXPECT_EQ(b.second_text, QString());
}

// Colours are stored with red in the lowest byte; below 0x100 the padded hex
// text is too short and its cut pieces come out as they are.
TEST_F(HtmlTimetablePageTest, ColourTextsAndSubjectNames) {
    // Each pair is a stored colour and the text expected on the box. 0x123456 gives "563412", so
    // the bytes come out in reverse order.
    const std::vector<std::pair<int, const char*>> colours = {
        {0, "00000"},         {0x0F, "F0000"},        {0x100, "000100"}, {0x123456, "563412"},
        {0xFFFFFF, "FFFFFF"}, {0x1000000, "000000"}, {-1, "-10000"},
    };
    // Comma and underscore become single blanks and the name is upper-cased, including å and Ö.
    // The time column pads 8.00 and 9.00 to a fixed width.
    t.subject_full_names[3] = QStringLiteral("svenska_å,Öb");
    for (const auto& [colour, text] : colours) {
        SCOPED_TRACE(colour);
        t.subject_colours[3] = colour;
        const HtmlLessonBox b =
            box(add_lesson(3, 1, 97, 60, 0, entity_codes({1}), entity_codes({1}), entity_codes({1})));
        EXPECT_EQ(b.colour, QString::fromLatin1(text));
        EXPECT_EQ(b.details[0], QStringLiteral("SVENSKA Å ÖB  8.00- 9.00"));
    }
}

// A page without boxes still has the five day headings, the description panel at top 420 and the
// default text0 hint at 484. The empty period and week 0 give undated Monday-to-Friday headings.
TEST_F(HtmlTimetablePageTest, PageWithoutLessons) {
    const HtmlPageHeader header = html_page_header(s, dialogs, QString(), 0);
    const QStringList lines =
        codepage::split_lines(write_html_timetable_page(s, header, QStringLiteral("7A"), QList<HtmlLessonBox>()));
    const QStringList expected = {
        "<html>",
        "<head>",
        "<title>Skolan lå 22/23 -  Schema för 7A</title>",
        "<style>",
        "#dag1{position: absolute; left: 10px;  top: 4 px}",
        "#dag2{position: absolute; left: 110px;  top: 4 px}",
        "#dag3{position: absolute; left: 210px;  top: 4 px}",
        "#dag4{position: absolute; left: 310px;  top: 4 px}",
        "#dag5{position: absolute; left: 410px;  top: 4 px}",
        "#beskrivning {position: absolute; left: 10px; top: 420px; z-index: 1}",
        "#text0 {position: absolute; left: 15px; top: 484px; z-index: 2}",
        "</style>",
        "</head>",
        "<body bgcolor=#FFFFFF>",
        "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag1>",
        "<tr><td width=94 height=20 valign=center><center><font face='Arial' size=-1>MÅNDAG</font></center></td></tr>",
        "</table>",
        "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag2>",
        "<tr><td width=94 height=20 valign=center><center><font face='Arial' size=-1>TISDAG</font></center></td></tr>",
        "</table>",
        "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag3>",
        "<tr><td width=94 height=20 valign=center><center><font face='Arial' size=-1>ONSDAG</font></center></td></tr>",
        "</table>",
        "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag4>",
        "<tr><td width=94 height=20 valign=center><center><font face='Arial' size=-1>TORSDAG</font></center></td></tr>",
        "</table>",
        "<table cellpadding=0 cellspacing=0 bgcolor=#D0E080  id=dag5>",
        "<tr><td width=94 height=20 valign=center><center><font face='Arial' size=-1>FREDAG</font></center></td></tr>",
        "</table>",
        "<table border=0 cellpadding=0 cellspacing=0 bgcolor=#D0E080 id=beskrivning>",
        "<tr><td width=490 height=62 valign=top></td></tr>",
        "</table>",
        "<div id=\"text0\" style=\" display: 'block' \">",
        "<font face='Arial' size=-2>",
        "Peka på lektion för lektionsdata",
        "</font>",
        "</div>",
        "</body>",
        "</html>",
    };
    // The whole page is compared line by line, so any change to spacing in the written HTML, such
    // as "top: 4 px", fails here.
    EXPECT_EQ(lines, expected);
}

// The run keeps each lesson's texts as bytes and builds its boxes from them;
// the page must be the one built from the boxes as texts, on every kind, with
// work unit names shown or not.
TEST_F(HtmlTimetablePageTest, BoxesFromKeptTextsMatchBoxesAsTexts) {
    // Subject 3 mixes a blank written as an underscore, a character outside the page's code page
    // and a colour too short for six hex digits. That way both paths must agree on conversion and
    // padding.
    t.subject_designations[3] = QStringLiteral("S_\u0101X");  // a blank, a character the code page lacks
    t.subject_full_names[3] = QStringLiteral("Slöjd_\u0101");
    t.subject_colours[3] = 0x10;  // too short for six digits
    s.work_units[1] = {QStringLiteral("ENHET_7"), QStringLiteral("7A")};
    s.work_unit_count = 1;
    // The list covers a whole box, a late box, split boxes, empty staff, classes or rooms, a
    // lesson starting at slot 2, and entity codes 0 and 9. It also covers rooms with trailing text
    // "12".
    std::vector<int> lessons = {
        add_lesson(1, 1, 97, 60, 0, entity_codes({1}), entity_codes({1}), entity_codes({1, 2, 3})),
        add_lesson(1, 2, 127, 40, 0, entity_codes({1}), entity_codes({1}), entity_codes({7})),
        add_lesson(2, 3, 97, 60, 12, entity_codes({1}), QString(), entity_codes({4, 5, 6})),
        add_lesson(3, 4, 100, 60, 19, entity_codes({1}), entity_codes({1}), entity_codes({1})),
        add_lesson(3, 5, 97, 60, 1107, QString(), entity_codes({1}), QString()),
        add_lesson(2, 1, 2, 7, 0, entity_codes({1, 0}), entity_codes({9}), entity_codes({0, 1}) + QStringLiteral("12")),
    };
    // The notes hold markup, a long accented run that gets cut, and a lone "-". The weeks hold a
    // range and a 60-digit string.
    t.lesson_notes[size_t(lessons[0])] = QStringLiteral("Åter <i>prov</i>");
    t.lesson_notes[size_t(lessons[1])] = QString(70, u'\u00e9');  // cut with "..."
    t.lesson_notes[size_t(lessons[2])] = QStringLiteral("-");
    t.lesson_weeks[size_t(lessons[1])] = QStringLiteral("34-40");
    t.lesson_weeks[size_t(lessons[3])] = QString(60, u'1');
    const float h = html_ten_minute_height(s);
    const HtmlPageHeader header = html_page_header(s, dialogs, QString(), 0);
    // Every mix of work unit names and the three page kinds is checked.
    for (const bool work_units : {false, true}) {
        for (const int kind : {int(page_class), int(page_staff), int(page_room)}) {
            SCOPED_TRACE(testing::Message() << kind << ' ' << work_units);
            QList<HtmlLessonBox> boxes;
            // HtmlBoxBytes keeps the texts of each lesson. add_texts runs first as an argument,
            // and add then returns the index of the kept box, which append_html_timetable_page
            // reads back in the same order as the boxes list.
            HtmlBoxBytes kept(s);
            std::vector<int> indexes;
            for (const int l : lessons) {
                boxes.append(html_lesson_box(s, t, work_units, kind, l, h));
                indexes.push_back(kept.add(s, t, kind, l, h, kept.add_texts(s, t, work_units, l)));
            }
            ByteOut out;
            append_html_timetable_page(out, header, QStringLiteral("7A"), kept, indexes);
            // Byte equality means the kept path must match write_html_timetable_page's encoding,
            // line ends and number formatting exactly.
            EXPECT_EQ(out.take(), write_html_timetable_page(s, header, QStringLiteral("7A"), boxes));
        }
    }
}

// The whole box is 60 minutes on day 1. The half box is 30 minutes with group code 12, so it
// starts at left 57 and is 45 wide.
TEST_F(HtmlTimetablePageTest, BoxLinesKeepNoteMarkup) {
    const int whole = add_lesson(1, 1, 97, 60, 0, entity_codes({1}), entity_codes({1}), entity_codes({1}));
    const int half = add_lesson(2, 1, 97, 30, 12, entity_codes({1}), entity_codes({1}), QString());
    t.lesson_notes[size_t(whole)] = QStringLiteral("<b>prov</b>");
    const float h = html_ten_minute_height(s);
    const QList<HtmlLessonBox> boxes = {html_lesson_box(s, t, false, page_class, whole, h),
                                        html_lesson_box(s, t, false, page_class, half, h)};
    const QStringList lines = codepage::split_lines(
        write_html_timetable_page(s, html_page_header(s, dialogs, QString(), 0), QStringLiteral("7A"), boxes));
    const QString text = lines.join(u'\n');
    // Each box gets a ruta style rule followed by its text rule. The text panel for box 1 sits at
    // top 425 while the empty page's text0 sits at 484.
    EXPECT_TRUE(text.contains(QStringLiteral("#ruta1 {position: absolute; left:  10px; top:  26px}\n"
                                             "#text1 {position: absolute; left: 15px; top: 425px; z-index: 2}\n"
                                             "#ruta2 {position: absolute; left:  57px; top:  26px}")));
    // The note's <b> tags reach the hidden div unescaped. The mouse handlers on the table show and
    // hide the div whose number matches the box.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<table border=1 cellpadding=0 cellspacing=0 bgcolor=#FF0000 bordercolor=#705012 id=ruta1 "
        "onmouseover=\"document.all.text1.style.display='block'\" onmouseout = "
        "\"document.all.text1.style.display='none'\">\n"
        "<tr><td width= 90 height= 43 valign=top><font face='Arial'><font size=-1>MATEMA&nbsp;</font>\n"
        "<font size=-2> 8.00</font>\n"
        "<font size=-2><br>A12</font>\n"
        "</font></td></tr>\n"
        "</table>\n"
        "<div id=\"text1\" style=\"display: none\">\n"
        "<font face='Arial' size=-2>\n"
        "MATEMATIK  GRUND  8.00- 9.00<br>AB<br>A12<br>Not: <b>prov</b>\n")));
    // A half box 22 pixels high: neither the start text nor a second line.
    EXPECT_TRUE(text.contains(QStringLiteral(
        "<tr><td width= 45 height= 22 valign=top><font face='Arial'><font size=-1>EN&nbsp;&nbsp;</font>\n"
        "</font></td></tr>")));
}

// Positions and sizes, and box numbers on a page of more than 999 boxes,
// written as whole numbers at any size and sign.
TEST_F(HtmlTimetablePageTest, NumbersOfAnySizeInBoxLines) {
    // The values cover each digit count, negative numbers and both int limits. Positions below are
    // written with two leading blanks whatever the width of the number.
    const int values[] = {0, 9, 10, 99, 100, 999, 1000, 12345, -1, -1000, 2147483647, -2147483647 - 1};
    // Only the first twelve boxes get values; the rest keep HtmlLessonBox's default fields. Box
    // 1001 is still needed so that four-digit box numbers appear.
    QList<HtmlLessonBox> boxes(1001);
    for (size_t k = 0; k < std::size(values); ++k) {
        HtmlLessonBox& box = boxes[qsizetype(k)];
        box.left = values[k];
        // Each field takes the list shifted by one more place, so every value shows up in each
        // field across the twelve boxes.
        box.top = values[(k + 1) % std::size(values)];
        box.width = values[(k + 2) % std::size(values)];
        box.height = values[(k + 3) % std::size(values)];
    }
    const QString text = codepage::split_lines(write_html_timetable_page(s, html_page_header(s, dialogs, QString(), 0),
                                                                         QStringLiteral("7A"), boxes))
                             .join(u'\n');
    // Box numbers on the page count from 1, so number n checks boxes[n - 1]. The numbers chosen
    // span one to four digits.
    for (const int number : {1, 9, 10, 99, 100, 999, 1000, 1001}) {
        const HtmlLessonBox& box = boxes[number - 1];
        const QString n = QString::number(number);
        SCOPED_TRACE(number);
        EXPECT_TRUE(text.contains(QStringLiteral("#ruta%1 {position: absolute; left:  %2px; top:  %3px}\n#text%1 {")
                                      .arg(n, QString::number(box.left), QString::number(box.top))));
        EXPECT_TRUE(text.contains(QStringLiteral("id=ruta%1 onmouseover=\"document.all.text%1.style.display='block'\" "
                                                 "onmouseout = \"document.all.text%1.style.display='none'\">\n"
                                                 "<tr><td width= %2 height= %3 valign=top>")
                                      .arg(n, QString::number(box.width), QString::number(box.height))));
        EXPECT_TRUE(text.contains(QStringLiteral("<div id=\"text%1\" style=").arg(n)));
    }
}

// Weekly scheduling, week 6 of 2013 without a period designation: the days
// dated, a special day on Wednesday, a whole box and a half box.
TEST_F(HtmlTimetablePageTest, DatedPageWithBoxesMatchesItsFileByteForByte) {
    // Weekly mode with week 1306 dates the day headings. The special day line starts with a
    // six-digit date, followed by its text.
    s.weekly_mode = 1;
    s.special_day_count = 1;
    s.special_days[1] = QStringLiteral("130206 Studiedag för alla elever");
    const int whole = add_lesson(1, 1, 97, 60, 0, entity_codes({1}), entity_codes({1}), entity_codes({1, 2, 3}));
    const int half = add_lesson(2, 3, 127, 40, 12, entity_codes({1}), entity_codes({1}), entity_codes({1}));
    const float h = html_ten_minute_height(s);
    const QList<HtmlLessonBox> boxes = {html_lesson_box(s, t, false, page_class, whole, h),
                                        html_lesson_box(s, t, false, page_class, half, h)};
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("1306-7A.htm"));
    QString error;
    // The page is saved through the same function used for real output and then read back, so the
    // file comparison also covers what saving writes.
    ASSERT_TRUE(save_html_timetable_page(
        path, write_html_timetable_page(s, html_page_header(s, dialogs, QString(), 1306), QStringLiteral("7A"), boxes),
        error));
    QFile written(path);
    QFile expected(QStringLiteral(PLANORA_TESTS "/export_pages/data/html_page_dated.htm"));
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    ASSERT_TRUE(expected.open(QIODevice::ReadOnly));
    // The stored file fixes the exact bytes, including encoding and line ends, of a dated page
    // with two boxes.
    EXPECT_EQ(written.readAll(), expected.readAll());
}

// The heading by the period designation: a week, a period, or a week label
// list that names the week or does not; dates only without a designation.
TEST_F(HtmlTimetablePageTest, HeadingByPeriodDesignation) {
    // Weekly mode is needed for the week or period to reach the heading; the last check turns it
    // off.
    s.weekly_mode = 1;
    const struct {
        const char* period;
        const char* heading;
    } cases[] = {
        {"", "Skolan lå 22/23, vecka 6"},
        {"Höstterminen", "Skolan lå 22/23, Höstterminen"},
        {"1306 Vecka A;1307 Vecka B", "Skolan lå 22/23, Vecka A"},
        // A week's digits inside another entry do not name it.
        {"11306 Vecka A;1307 Vecka B", "Skolan lå 22/23, vecka 6"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.period);
        // Week 1306 is checked against each period text. An empty period gives "vecka 6" and dated
        // day texts. Any non-empty period gives full day names without dates.
        const HtmlPageHeader header = html_page_header(s, dialogs, QString::fromUtf8(c.period), 1306);
        EXPECT_EQ(header.heading, QString::fromUtf8(c.heading));
        // The first character of the period decides the expected result: dates show only when the
        // period is empty.
        EXPECT_EQ(header.dates_shown, *c.period == 0);
        EXPECT_EQ(header.day_texts[0], *c.period == 0 ? QStringLiteral("MÅN 4 feb") : QStringLiteral("MÅNDAG"));
    }
    s.weekly_mode = 0;
    // Without weekly mode the heading is only the school name and year, even for week 1306.
    EXPECT_EQ(html_page_header(s, dialogs, QString(), 1306).heading, "Skolan lå 22/23");
}

}  // namespace

namespace {

// A fixture-free test: no timetable is needed to save a page.
TEST(HtmlTimetablePageFile, WritesTheBytesAndReportsAFailure) {
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("7A.htm"));
    QString error;
    // The byte 0xE5 is passed raw. Reading back the same bytes shows that saving writes the array
    // unchanged, with no line end or code page conversion.
    ASSERT_TRUE(save_html_timetable_page(path, QByteArray("<html>\r\nPeka p\xe5\r\n"), error));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), QByteArray("<html>\r\nPeka p\xe5\r\n"));
    file.close();

    // The subfolder does not exist inside the temporary folder, so the save must fail.
    const QString missing = folder.filePath(QStringLiteral("saknas/7A.htm"));
    EXPECT_FALSE(save_html_timetable_page(missing, QByteArray("<html>\r\n"), error));
    // On failure the error text must be filled so callers can report it.
    EXPECT_FALSE(error.isEmpty());
}

}  // namespace
