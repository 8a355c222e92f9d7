/*
 * Tests the page printers for staff and room timetables, the lunch-room week page and the appended
 * subject and staff lists, reading every result back from a recording page surface. The fixture
 * sets up a small school and a job that selects all staff and all rooms. Its add() appends a
 * lesson naming code 001X as class, staff and room, so every page of entity 1 shows it. The
 * helpers filter the record: bold texts above the frame top form a title block, filled rectangles
 * count as drawn lesson boxes, and size-10 subject codes give the boxes' subjects in draw order.
 * Many tests print several times into one record, so page numbers keep rising and texts(n) picks a
 * later page.
 */
#include "printing/appended_lists.h"
#include "printing/lunch_page.h"
#include "printing/timetable_pages.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "placement_rules/staff_time.h"
#include "session/export_dialog_state.h"
#include "support/printed_page_fixture.h"

#include <gtest/gtest.h>

namespace {

// Subjects MA (teaching), EU (not teaching, <EU>), ARB (working time, <AT>)
// and IDH without collision checks; classes 7A 7B; staff AB ("Andersson,
// Anna") and CD; rooms R1 and IDROTTSSAL. No school name, year or date in
// the header: a page's bold texts above the grid are its title block.
struct StaffRoomTest : PrintedPageFixture, ::testing::Test {
    ExportDialogState& state = session.export_dialog;

    StaffRoomTest() {
        set_list_texts(session, "MA\r\nEU <EU>\r\nARB <AT>\r\nIDH\r\n", "7A\r\n7B\r\n",
                       "AB Andersson, Anna\r\nCD\r\n", "R1\r\nIDROTTSSAL\r\n");
        // Subject 4, IDH, is the one without collision checks, which hide_unchecked_subjects acts
        // on.
        t.subject_no_collision_check[4] = 1;
        settings.school_name.clear();
        settings.school_year.clear();
        // Zero, so no lunch deduction alters the minutes the duty-sum test expects.
        settings.lunch_deduction = 0;
        job.selection.staff = QStringLiteral("ALLA");
        job.selection.rooms = QStringLiteral("ALLA");
        // Sized max_lessons + 1 so lessons index from 1; the lunch test writes a note into it.
        job.lesson_notes.assign(max_lessons + 1, QString());
        job.rooms_word = QStringLiteral("Salar");
    }

    // Returns the new row, the incremented lesson_count, so callers can adjust it afterwards; the
    // staff share defaults to 100 percent.
    int add(int subject, int day, int start, int length, int staff_percent = 100) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = static_cast<int16_t>(start);
        t.lesson_table[row][col_length] = static_cast<int16_t>(length);
        t.lesson_table[row][col_class_percent] = 100;
        t.lesson_table[row][col_staff_percent] = static_cast<int16_t>(staff_percent);
        t.lesson_classes[row] = QStringLiteral("001X");
        t.lesson_staff[row] = QStringLiteral("001X");
        t.lesson_rooms[row] = QStringLiteral("001X");
        return row;
    }
    // page_texts limits the search to one page, so this still works after several pages are
    // printed.
    QStringList title_block(int page_number) const {
        QStringList lines;
        for (const PrintedText& text : page.record().page_texts(page_number))
            if (text.bold && text.y < job.layout.frame_top) lines << text.text;
        return lines;
    }
    QList<PrintedShape> fills() const {
        QList<PrintedShape> found;
        for (const PrintedShape& shape : page.record().shapes)
            if (shape.kind == ShapeKind::filled_rectangle) found << shape;
        return found;
    }
    // Keeps draw order, so the list shows which box was painted first.
    QStringList box_subjects() const {
        QStringList found;
        for (const PrintedText& text : page.record().texts)
            if (text.font_size == 10 && QStringList({"MA", "EU", "ARB", "IDH"}).contains(text.text)) found << text.text;
        return found;
    }
};

TEST_F(StaffRoomTest, StaffPagesFollowTheSelectionWithTheirTitles) {
    settings.weekly_mode = 1;
    job.print_week = 1306;
    // An empty staff selection prints no page at all.
    job.selection.staff = QString();
    print_staff_timetable(context, 1);
    EXPECT_EQ(page.record().pages, 0);
    job.selection.staff = QStringLiteral("ALLA");
    print_staff_timetable(context, 1);
    print_staff_timetable(context, 2);
    // AB's title uses the part of its listed name before the comma; CD, which has no name, is
    // titled by its code.
    EXPECT_EQ(title_block(1), (QStringList{"Schema för Andersson", "vecka 6"}));
    EXPECT_EQ(title_block(2), (QStringList{"Schema för CD", "vecka 6"}));

    // A cross page: its own title, and the signature cut to its column.
    lay_out(false, true, 0);
    job.day_page = 1;
    // 34 letters; the column heading keeps only the first 32.
    t.staff_signatures[1] = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEFGH");
    print_staff_timetable(context, 1);
    print_room_timetable(context, 0 + 1);
    // Closes the page that gathered one column per staff member and room for day 1.
    finish_cross_page(context);
    const int cross = page.record().pages;
    EXPECT_EQ(title_block(cross).first(), QStringLiteral("Personalschema Måndag 4 feb vecka 6"));
    QStringList headings;
    for (const PrintedText& text : page.record().page_texts(cross))
        if (text.y == job.layout.day_name_top) headings << text.text;
    EXPECT_EQ(headings, (QStringList{"ABCDEFGHIJKLMNOPQRSTUVWXYZABCDEF", "R1"}));
}

TEST_F(StaffRoomTest, StaffPassesDrawWorkingTimeFirstAndOrdinaryLessonsOnTop) {
    add(1, 1, 97, 60);
    add(3, 1, 97, 60);
    add(4, 1, 109, 60);
    for (const bool hide : {false, true}) {
        SCOPED_TRACE(hide);
        page = RecordingPageSurface();
        job.hide_unchecked_subjects = hide;
        print_staff_timetable(context, 1);
        // Working time is drawn first so ordinary lessons paint over it. With hide set, IDH is
        // left out.
        EXPECT_EQ(box_subjects(), hide ? (QStringList{"ARB", "MA"}) : (QStringList{"ARB", "IDH", "MA"}));
    }
}

TEST_F(StaffRoomTest, DividedLessonsTakeTheirPartOnlyOnTheirScopesPages) {
    const PrintedPageLayout& layout = job.layout;
    // The left edge a box gets when it is drawn as a half of the first day column.
    const int half = rounded(layout.column_edges[1] + layout.column_width / 2);
    struct Case {
        int group_code;
        bool staff_part;
        bool room_part;
    };
    // Each case names which page draws the lesson as a half: code 12 neither page, 102 only the
    // staff page, 1002 only the room page.
    const Case cases[] = {{12, false, false}, {102, true, false}, {1002, false, true}};
    for (const Case& test : cases) {
        SCOPED_TRACE(test.group_code);
        // Reset so each case prints a single lesson.
        t.lesson_count = 0;
        t.lesson_table[add(1, 1, 97, 60)][col_group_code] = static_cast<int16_t>(test.group_code);
        page = RecordingPageSurface();
        print_staff_timetable(context, 1);
        print_room_timetable(context, 1);
        // One box per page: index 0 is the staff page's box and index 1 the room page's.
        ASSERT_EQ(fills().size(), 2);
        EXPECT_EQ(fills()[0].x1 == half, test.staff_part);
        EXPECT_EQ(fills()[1].x1 == half, test.room_part);
    }
}

TEST_F(StaffRoomTest, DutySumsRoundTheStaffShareAndChooseTheBlock) {
    job.choices.duty_times = true;
    add(1, 1, 97, 40, 50);   // 20
    add(1, 2, 97, 25, 50);   // 12.5: 12
    add(1, 3, 97, 75, 50);   // 37.5: 38
    add(2, 4, 97, 60, 100);  // not teaching
    const int working = add(3, 5, 97, 60, 100);
    print_staff_timetable(context, 1);
    // 20 + 12 + 38 = 70. Each length is halved by the 50 percent share, and a half minute goes to
    // the even minute (12.5 to 12, 37.5 to 38).
    EXPECT_EQ(job.duty_sums.teaching_minutes[1], 70);
    // Non-teaching EU lands in other_minutes[2]; working time in [3] is expected to equal
    // staff_minutes_of_lesson.
    EXPECT_EQ(job.duty_sums.other_minutes[2], 60);
    EXPECT_EQ(job.duty_sums.other_minutes[3], staff_minutes_of_lesson(settings, t, working, QStringLiteral("001X")));
    EXPECT_GT(job.duty_sums.other_minutes[3], 0);
    EXPECT_TRUE(texts(1).contains(QStringLiteral("SUMMA:")));

    // In weekly scheduling working time adds nothing.
    settings.weekly_mode = 1;
    t.lesson_weeks[working] = QStringLiteral("1306");
    job.print_week = 1306;
    print_staff_timetable(context, 1);
    EXPECT_EQ(job.duty_sums.other_minutes[3], 0);

    // DROMKVIST LÄRUM: the week table in weekly scheduling, nothing outside it.
    settings.special_use = QStringLiteral("DROMKVIST LÄRUM");
    settings.start_week = 1306;
    settings.end_week = 1306;
    print_staff_timetable(context, 1);
    // Page 3 is the special use's week table with its week label, and it keeps no teaching sum.
    EXPECT_TRUE(texts(3).contains(QStringLiteral("v1306")));
    EXPECT_EQ(job.duty_sums.teaching_minutes[1], 0);
    settings.weekly_mode = 0;
    print_staff_timetable(context, 1);
    // Outside weekly scheduling the special use prints no sum line of either kind.
    EXPECT_FALSE(texts(4).contains(QStringLiteral("SUMMA:")));
    EXPECT_FALSE(texts(4).contains(QStringLiteral("Summa")));
}

TEST_F(StaffRoomTest, BoxTextsOfStaffAndRoomPages) {
    job.choices.duty_times = false;
    add(1, 1, 97, 60);
    print_staff_timetable(context, 1);
    print_room_timetable(context, 1);
    // The last three box texts are subject, class and then the other entity: the room on a staff
    // page, the staff member on a room page.
    EXPECT_EQ(texts(1).mid(texts(1).size() - 3), (QStringList{"MA", "7A", "R1"}));
    EXPECT_EQ(texts(2).mid(texts(2).size() - 3), (QStringList{"MA", "7A", "AB"}));
    // no_classes drops the class from boxes, while the printed subject and staff are still marked
    // for the appended lists.
    settings.no_classes = 1;
    print_staff_timetable(context, 1);
    EXPECT_FALSE(texts(3).contains(QStringLiteral("7A")));
    EXPECT_EQ(job.listed_subjects[1], 1);
    EXPECT_EQ(job.listed_staff[1], 1);
}

TEST_F(StaffRoomTest, RoomTitlesAddSalWhereTheDesignationLacksIt) {
    struct Case {
        const char* rooms_word;
        int room;
        const char* title;
    };
    // "sal" is added only under the word Salar, and not to IDROTTSSAL, whose name already contains
    // it.
    const Case cases[] = {
        {"Salar", 1, "Schema för sal R1"},
        {"Salar", 2, "Schema för IDROTTSSAL"},
        {"Platser", 1, "Schema för R1"},
    };
    for (const Case& test : cases) {
        job.rooms_word = QString::fromLatin1(test.rooms_word);
        EXPECT_EQ(room_page_title(context, t.room_designations[size_t(test.room)]), QString::fromUtf8(test.title));
    }
}

// The lunch page of room R1 in week 1306.
struct LunchTest : StaffRoomTest {
    LunchTest() {
        settings.weekly_mode = 1;
        job.print_week = 1306;
        // Padded lower-case text still finds R1, so the match ignores case and surrounding spaces.
        job.choices.lunch_room = QStringLiteral(" r1 ");
    }
    // The underlined times and the texts after them, line by line.
    QStringList day_list() const {
        QStringList lines;
        for (const PrintedText& text : page.record().texts)
            if (text.underline) lines << text.text;
        return lines;
    }
};

TEST_F(LunchTest, FindsTheRoomOnceOrSaysItIsMissing) {
    add(1, 1, 133, 30);
    print_lunch_week(context);
    EXPECT_EQ(page.record().pages, 1);
    EXPECT_EQ(title_block(1), (QStringList{"Schema för sal R1", "vecka 6"}));
    EXPECT_TRUE(dialogs.messages().isEmpty());

    // -1 makes the print search again; printing twice still gives one message, and the comma is
    // shown as a space in upper case.
    job.lunch_room = -1;
    job.choices.lunch_room = QStringLiteral("Matsal,2");
    page = RecordingPageSurface();
    print_lunch_week(context);
    print_lunch_week(context);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, QStringLiteral("MATSAL 2 saknas i salslistan."));
    EXPECT_EQ(page.record().pages, 0);
}

TEST_F(LunchTest, ListsEachDaysStartsBelowItsLatestEnd) {
    t.subject_no_collision_check[1] = 1;
    job.hide_unchecked_subjects = true;  // the lunch page shows such lessons all the same
    const int second_class = add(1, 1, 133, 30);
    t.lesson_classes[second_class] = QStringLiteral("002X");
    const int first_class = add(1, 1, 133, 20);
    job.lesson_notes[first_class] = QStringLiteral("Allergi");
    const int no_class = add(1, 1, 133, 20);
    t.lesson_classes[no_class] = QString();
    add(1, 1, 139, 20);
    add(1, 1, 95, 20);  // before the day's start
    print_lunch_week(context);
    // Four boxes: the lesson before the day's start gets none.
    EXPECT_EQ(fills().size(), 4);
    QStringList lines;
    bool started = false;
    for (const PrintedText& text : page.record().texts) {
        if (text.underline) started = true;
        if (started) lines << text.text;
    }
    // Both 11.00 lessons with classes share one line, the note in brackets after its class; the
    // lesson with no class adds nothing.
    EXPECT_EQ(lines, (QStringList{"11.00", " - 7A (Allergi) 7B", "11.30", " 7A"}));
    // The list starts below the day's latest end, 11.50.
    const PrintedText first = page.record().texts[page.record().texts.size() - 4];
    // The fourth text from the end is the first list line. Step 143 is the end of the 11.30 lesson
    // (139 + 20 minutes). The grid moves step_height per two steps, and the list sits 200 below
    // that point.
    EXPECT_EQ(first.y, rounded(job.layout.grid_top + (143 - 97) * job.layout.step_height / 2) + 200);
}

TEST_F(LunchTest, PrintsWeekendDaysAndManyLessons) {
    settings.days_per_week = 7;
    lay_out(false);
    add(1, 6, 133, 30);
    for (int n = 1; n <= 60; ++n) add(1, 2, 133, 30);
    print_lunch_week(context);
    // 61 boxes: the 60 lessons of day 2 and the one on day 6, which seven-day weeks bring onto the
    // page.
    EXPECT_EQ(fills().size(), 61);
    EXPECT_EQ(day_list(), (QStringList{"11.00", "11.00"}));
}

struct ListsTest : StaffRoomTest {
    ListsTest() {
        t.subject_full_names[1] = QStringLiteral("Matematik");
        t.subject_full_names[2] = QStringLiteral("EU");
        // Only marked entries that say more are listed: EU's full name equals its code, and CD has
        // no name.
        job.listed_subjects[1] = 1;
        job.listed_subjects[2] = 1;
        job.listed_staff[1] = 1;
        job.listed_staff[2] = 1;
    }
};

TEST_F(ListsTest, ListsTheMarkedEntriesThatSayMore) {
    print_appended_lists(context);
    // With neither list chosen, no page is begun.
    EXPECT_EQ(page.record().pages, 0);

    job.choices.subject_list = true;
    job.choices.staff_list = true;
    print_appended_lists(context);
    EXPECT_EQ(page.record().pages, 1);
    EXPECT_EQ(texts(1), (QStringList{"Ämnen", "MA Matematik", "Personal", "AB Andersson, Anna"}));
    const PrintedText heading = page.record().texts[0];
    // The heading sits at 10 percent of the page width and 5 percent of its height.
    EXPECT_EQ(QPoint(heading.x, heading.y), QPoint(rounded(0.1 * job.layout.page_width),
                                                   rounded(0.05 * job.layout.page_height)));
    EXPECT_TRUE(heading.bold);
    // Printing clears the marks it listed.
    EXPECT_EQ(job.listed_subjects[1], 0);
    EXPECT_EQ(job.listed_staff[1], 0);

    // A staff list without entries is left out, and begins no page.
    job.choices.subject_list = false;
    // The marks are cleared, so the staff list is empty and adds no page.
    print_appended_lists(context);
    EXPECT_EQ(page.record().pages, 1);
    // With an entry, a page begun before gets a page break.
    job.listed_staff[1] = 1;
    print_appended_lists(context);
    EXPECT_EQ(texts(2), (QStringList{"Personal", "AB Andersson, Anna"}));
}

TEST_F(ListsTest, ALongStaffOrSubjectLineKeepsTheListsInOneColumn) {
    job.choices.subject_list = true;
    job.choices.staff_list = true;
    QString subjects;
    // 120 subjects, enough to fill a first column.
    for (int s = 1; s <= 120; ++s) subjects += QStringLiteral("S%1 Ämne nummer %1\r\n").arg(s);
    set_list_texts(session, subjects, "7A\r\n", "AB Andersson, Anna\r\nCD\r\n", "R1\r\n");
    for (int s = 1; s <= 120; ++s) {
        job.listed_subjects[size_t(s)] = 1;
        t.subject_full_names[size_t(s)] = QStringLiteral("Ämne nummer %1").arg(s);
    }
    // A long staff name or a long subject name: each keeps the lists in one column.
    for (const int long_name : {0, 1, 2}) {
        SCOPED_TRACE(long_name);
        page = RecordingPageSurface();
        job.page_started = false;
        t.staff_names[1] = long_name == 1 ? QString(400, u'n') : QStringLiteral("Andersson, Anna");
        t.subject_full_names[5] = long_name == 2 ? QString(400, u'm') : QStringLiteral("Ämne nummer 5");
        job.listed_staff[1] = 1;
        for (int s = 1; s <= 120; ++s) job.listed_subjects[size_t(s)] = 1;
        print_appended_lists(context);
        int second_column = 0;
        for (const PrintedText& text : page.record().texts)
            if (text.x == rounded(0.54 * job.layout.page_width)) ++second_column;
        // Entries reach the second column at 54 percent of the width only when no line is long; a
        // long line keeps one column and pushes the lists onto a second page.
        EXPECT_EQ(second_column > 0, long_name == 0);
        EXPECT_EQ(page.record().pages, long_name != 0 ? 2 : 1);
    }
}

}  // namespace
