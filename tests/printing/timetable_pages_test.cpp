/*
 * Tests the timetable print job and its page printers by recording what they draw. The tests cover
 * class pages by week, cross pages, cancelling, which lessons a class page draws, titles, the
 * overview of a timetable without classes, student pages, and whole jobs on the example school
 * written to PDF. PagesTest builds a timetable with add and runs the job through run_job, whose
 * yield callback cancels at a chosen call. Its helpers read back 14-point texts as titles and
 * filled rectangles as lesson boxes. Direct printer calls share job and recording, so tests reset
 * them or compare counts.
 */
#include "printing/timetable_pages.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/timetable.h"
#include "printing/page_frame.h"
#include "printing/title_block.h"
#include "session/export_dialog_state.h"
#include "support/example_school.h"
#include "support/pdf_tools.h"
#include "support/printed_page_fixture.h"
#include "workflows/file_set.h"

#include <QDir>
#include <QFile>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// Classes 7A to 7F, staff AB CD, rooms R1 B12, subjects MA SV EN; the page
// header carries no school name, year or date, so a page's 14-point texts
// are its title.
struct PagesTest : PrintedPageFixture, ::testing::Test {
    // Tests set selections, weeks and check boxes here before run_job reads them.
    ExportDialogState& state = session.export_dialog;
    // Counts calls to the progress yield callback across every run of one test, since run_job
    // never resets it.
    int yields = 0;
    // The yield call that returns true and so cancels. The count is already 1 at the first check,
    // so 0 never cancels.
    int cancel_at_yield = 0;

    // Lists are given as CRLF-separated text. A lesson's list codes pick entries by position, as
    // the overview test's room 002X printing B12 shows.
    PagesTest() {
        set_list_texts(session, "MA\r\nSV\r\nEN\r\n", "7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n7F\r\n", "AB\r\nCD\r\n",
                       "R1\r\nB12\r\n");
        settings.school_name.clear();
        settings.school_year.clear();
        job.selection.classes = QStringLiteral("ALLA");
        // Sized max_lessons + 1 because lesson rows are numbered from 1, so index max_lessons must
        // exist.
        job.lesson_notes.assign(max_lessons + 1, QString());
    }

    // The row is the pre-incremented count, so the first lesson after a reset is row 1. Classes,
    // staff and rooms default to the first entry of each list, with full class and staff shares.
    // Start 97 is the top of the grid, as y_of below shows, and day 0 leaves a lesson unplaced.
    int add(int subject, int day, int start, int length, const QString& classes = QStringLiteral("001X")) {
        const int row = ++t.lesson_count;
        t.lesson_table[row][col_subject] = static_cast<int16_t>(subject);
        t.lesson_table[row][col_day] = static_cast<int16_t>(day);
        t.lesson_table[row][col_start] = static_cast<int16_t>(start);
        t.lesson_table[row][col_length] = static_cast<int16_t>(length);
        t.lesson_table[row][col_class_percent] = 100;
        t.lesson_table[row][col_staff_percent] = 100;
        t.lesson_classes[row] = classes;
        t.lesson_staff[row] = QStringLiteral("001X");
        t.lesson_rooms[row] = QStringLiteral("001X");
        return row;
    }

    void run_job() {
        PrintJobProgress progress;
        // Returns true only on the call whose number equals cancel_at_yield.
        progress.yield = [this] { return ++yields == cancel_at_yield; };
        run_timetable_print_job(session, page, timetable_print_sections(), progress);
    }

    // Each page's title lines and, on cross pages, its column headings.
    QStringList titles() const {
        QStringList all;
        // Pages are numbered from 1. A page without 14-point text adds an empty string, so the
        // list still holds one entry per page.
        for (int p = 1; p <= page.record().pages; ++p) {
            QStringList title;
            for (const PrintedText& text : page.record().page_texts(p))
                if (text.font_size == 14) title << text.text;
            // Several title lines of one page are joined with a slash.
            all << title.join(u'/');
        }
        return all;
    }
    // The heading row is found by its y, so job.layout must match the layout the pages were
    // printed with.
    QStringList column_headings(int page_number) const {
        QStringList headings;
        for (const PrintedText& text : page.record().page_texts(page_number))
            if (text.y == job.layout.day_name_top && text.font_size == 10) headings << text.text;
        return headings;
    }
    // Counts over every shape recorded so far, on all pages and runs, so tests that reuse the
    // surface compare differences.
    int boxes() const {
        int count = 0;
        for (const PrintedShape& shape : page.record().shapes)
            if (shape.kind == ShapeKind::filled_rectangle) ++count;
        return count;
    }
};

TEST_F(PagesTest, PrintsTheChosenClassesWeekByWeek) {
    // Week codes end in the week number: 1306 gives vecka 6. The week loop is outer, so every
    // class of week 6 comes before week 7.
    settings.weekly_mode = 1;
    set_list_texts(session, "MA\r\n", "7A\r\n7B\r\n7C\r\n", "AB\r\n", "R1\r\n");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.weeks_edit = QStringLiteral("1306 1307");
    run_job();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(titles(), (QStringList{"Schema för 7A  vecka 6", "Schema för 7B  vecka 6", "Schema för 7C  vecka 6",
                                     "Schema för 7A  vecka 7", "Schema för 7B  vecka 7", "Schema för 7C  vecka 7"}));

    struct Case {
        const char* chosen;
        QStringList titles;
    };
    // Without weekly mode and weeks the titles lose their week suffix.
    settings.weekly_mode = 0;
    state.weeks_edit.clear();
    // 9Z is no class in the list, so nothing is printed and the titles stay empty.
    const Case cases[] = {
        {"7B", {"Schema för 7B"}},
        {"9Z", {}},
        {"ALLA", {"Schema för 7A", "Schema för 7B", "Schema för 7C"}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.chosen);
        // A fresh recording per case, so titles() sees only that case's pages.
        page = RecordingPageSurface();
        state.selection_edits[0] = QString::fromLatin1(test.chosen);
        run_job();
        EXPECT_EQ(titles(), test.titles);
    }
}

TEST_F(PagesTest, CrossPagesHoldFiveClassesInPortraitAndSevenInLandscape) {
    settings.weekly_mode = 1;
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.weeks_edit = QStringLiteral("1306");
    state.print_cross_timetables_check = true;
    // A Tuesday lesson for class 006X, the sixth class 7F.
    add(1, 2, 97, 60, QStringLiteral("006X"));
    run_job();
    // Six classes at five per portrait page take two pages for each of the five days: 5 × 2 = 10.
    ASSERT_EQ(page.record().pages, 10);
    // Both pages of a day carry the same day title.
    EXPECT_EQ(titles().mid(0, 3), (QStringList{"Måndag 4 feb  vecka 6", "Måndag 4 feb  vecka 6",
                                               "Tisdag 5 feb  vecka 6"}));
    // Recomputed so that day_name_top and column_edges can be compared with what the portrait
    // cross pages used.
    job.layout = compute_printed_page_layout(page.page_width(), page.page_height(), false, settings.day_start,
                                             settings.day_end, settings.days_per_week, true);
    EXPECT_EQ(column_headings(1), (QStringList{"7A", "7B", "7C", "7D", "7E"}));
    // The sixth class spills alone onto the day's second page.
    EXPECT_EQ(column_headings(2), (QStringList{"7F"}));
    // 7F's Tuesday lesson stands in the first column of its page.
    EXPECT_EQ(boxes(), 1);
    for (const PrintedShape& shape : page.record().shapes) {
        if (shape.kind != ShapeKind::filled_rectangle) continue;
        // Monday fills pages 1 and 2, so Tuesday's second page, where 7F stands, is page 4.
        EXPECT_EQ(shape.page, 4);
        EXPECT_EQ(shape.x1, job.layout.column_edges[1]);
    }

    page = RecordingPageSurface();
    state.print_landscape_check = true;
    run_job();
    // Landscape holds seven columns, so all six classes fit on one page per day: 5 pages.
    EXPECT_EQ(page.record().pages, 5);
}

TEST_F(PagesTest, AvbrytFinishesACrossPageBegun) {
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.print_cross_timetables_check = true;
    // Cancels at the second yield while the first cross page is still open.
    cancel_at_yield = 2;
    TimetablePrintSections program = timetable_print_sections();
    QList<int> finished_with;
    // Replaces the day page end so the test can see how full the page was when finished, then
    // finishes it as usual.
    program.day_page_end = [&](PrintJobContext& job_context) {
        finished_with << job_context.job.cross_columns;
        finish_cross_page(job_context);
        EXPECT_EQ(job_context.job.cross_columns, 0);
    };
    PrintJobProgress progress;
    progress.yield = [this] { return ++yields == cancel_at_yield; };
    run_timetable_print_job(session, page, program, progress);
    // Finished exactly once, with two columns, despite the cancel.
    EXPECT_EQ(finished_with, QList<int>{2});
    // After the open page is finished, the cancelled document is abandoned once.
    EXPECT_EQ(page.record().abandoned_documents, 1);
}

TEST_F(PagesTest, DrawsTheLessonsThatQualifyForTheClass) {
    t.student_count = 1;
    // Anna, key 0001, belongs to 7A, the class printed below.
    t.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("0001"), QStringLiteral("7A")};
    // Subject 2 (SV) has no collision check, which the hide flag uses to leave its lessons out.
    t.subject_no_collision_check[2] = 1;
    struct Case {
        const char* name;
        int subject;
        int day;
        int start;
        int length;
        const char* classes;
        const char* added;
        bool added_shown;
        bool hide;
        bool cross;
        bool drawn;
    };
    const Case cases[] = {
        {"the class's own lesson", 1, 1, 97, 60, "002X001X", "", false, false, false, true},
        {"another class's lesson", 1, 1, 97, 60, "002X", "", false, false, false, false},
        {"a student of the class added, shown", 1, 1, 97, 60, "002X", "0001", true, false, false, true},
        {"a student of the class added, not shown", 1, 1, 97, 60, "002X", "0001", false, false, false, false},
        {"no collision check, hidden", 2, 1, 97, 60, "001X", "", false, true, false, false},
        {"no collision check, shown", 2, 1, 97, 60, "001X", "", false, false, false, true},
        {"before the day's start", 1, 1, 95, 60, "001X", "", false, false, false, false},
        {"past the day's end", 1, 1, 193, 65, "001X", "", false, false, false, false},
        {"ending at the day's end", 1, 1, 193, 60, "001X", "", false, false, false, true},
        {"unplaced", 1, 0, 97, 60, "001X", "", false, false, false, false},
        {"on the cross page's day", 1, 2, 97, 60, "001X", "", false, false, true, true},
        {"on another day of a cross page", 1, 1, 97, 60, "001X", "", false, false, true, false},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Each case's lesson becomes row 1 again, overwriting the previous case's row.
        t.lesson_count = 0;
        const int lesson = add(test.subject, test.day, test.start, test.length, QString::fromLatin1(test.classes));
        t.lesson_added_students[size_t(lesson)] = QString::fromLatin1(test.added);
        job.added_students_shown = test.added_shown;
        job.hide_unchecked_subjects = test.hide;
        job.cross_layout = test.cross;
        // In cross cases only lessons on day 2 are drawn.
        job.day_page = 2;
        // Each case is a timetable of its own: the job finds its lessons afresh.
        job.page_lessons = PageLessons();
        const int before = boxes();
        print_class_timetable(context, 1);
        // Finishes a cross page so its boxes are drawn before counting. On class pages the count
        // already includes them.
        finish_cross_page(context);
        EXPECT_EQ(boxes() - before, test.drawn ? 1 : 0);
    }
}

TEST_F(PagesTest, ClassPagesDrawPartsTextsAndMarks) {
    // Sets a special use string, which is compared as it stands.
    settings.special_use = QStringLiteral("VIBBLOSA");
    // The second subject is named R1 like the room, to test a subject text that matches its own
    // room.
    set_list_texts(session, "MA\r\nR1\r\n", "7A\r\n", "AB\r\nCD\r\n", "R1\r\n");
    const int divided = add(1, 1, 97, 60);
    t.lesson_table[divided][col_group_code] = 12;  // part 2 of 2 for the classes
    const int staff_divided = add(1, 2, 97, 60);
    t.lesson_table[staff_divided][col_group_code] = 102;  // divided for staff only
    t.lesson_staff[staff_divided] = QStringLiteral("002X");
    const int same_room = add(2, 3, 97, 60);  // the subject R1 in the room R1
    print_class_timetable(context, 1);

    QList<PrintedShape> fills;
    for (const PrintedShape& shape : page.record().shapes)
        if (shape.kind == ShapeKind::filled_rectangle) fills << shape;
    ASSERT_EQ(fills.size(), 3);
    const PrintedPageLayout& layout = job.layout;
    // Part 2 of 2 takes the right half of Monday's column: its left edge is the column's edge plus
    // half the column width.
    EXPECT_EQ(fills[0].x1, rounded(layout.column_edges[1] + layout.column_width / 2));
    // Dividing for staff only leaves Tuesday's box the full column width.
    EXPECT_EQ(fills[1].x1, layout.column_edges[2]);
    const QStringList printed = texts();
    EXPECT_EQ(printed.count(QStringLiteral("R1")), 3);  // two rooms and the subject, not its room
    // Subjects 1 and 2 are used once each and subject 3 (EN) not at all.
    EXPECT_EQ(job.listed_subjects[1], 1);
    EXPECT_EQ(job.listed_subjects[2], 1);
    EXPECT_EQ(job.listed_subjects[3], 0);
    EXPECT_EQ(job.listed_staff[1], 1);
    // CD is listed through the staff-divided lesson's second staff entry.
    EXPECT_EQ(job.listed_staff[2], 1);
    Q_UNUSED(same_room);
}

TEST_F(PagesTest, ClassTitlesFollowTheSettings) {
    settings.class_teacher_label = QStringLiteral("Mentor:");
    struct Case {
        const char* name;
        int weekly_mode;
        int replace_codes;
        const char* description;
        QStringList texts;  // title and subtitle
    };
    const Case cases[] = {
        {"codes kept, a description", 1, 0, "Eva", {"Schema för 7A  vecka 6", "Mentor: Eva"}},
        {"codes kept, no description", 1, 0, "", {"Schema för 7A  vecka 6"}},
        {"codes replaced", 1, 1, "Sjuorna A", {"Schema för Sjuorna A  vecka 6"}},
        {"outside weekly scheduling", 0, 0, "", {"Schema för 7A"}},
    };
    // Week 1306 gives the suffix vecka 6 in weekly mode.
    job.print_week = 1306;
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        settings.weekly_mode = static_cast<int16_t>(test.weekly_mode);
        settings.replace_class_codes = static_cast<int16_t>(test.replace_codes);
        t.class_descriptions[1] = QString::fromUtf8(test.description);
        print_class_timetable(context, 1);
        QStringList title;
        // Each case adds a page to the same recording, so the last page holds only this case's
        // title.
        for (const PrintedText& text : page.record().page_texts(page.record().pages))
            if (text.bold && (text.font_size == 14 || text.font_size == 10) && text.y < job.layout.frame_top)
                title << text.text;
        EXPECT_EQ(title, test.texts);
        // The page name is the title line alone, without the subtitle.
        EXPECT_EQ(job.page_name, test.texts[0]);
    }
}

// The overview of a timetable without classes: Monday's fixed time 8.00 to
// 9.00.
struct OverviewTest : PagesTest {
    OverviewTest() {
        settings.no_classes = 1;
        settings.fixed_time_count = 1;
        settings.fixed_times[1] = {QStringLiteral("8.00"), QStringLiteral("9.00")};
        // Turns the one fixed time into marks, reporting any problems through dialogs.
        job.fixed_time_marks = read_fixed_time_marks(settings, dialogs);
    }
    QList<PrintedShape> box_fills() const {
        QList<PrintedShape> fills;
        for (const PrintedShape& shape : page.record().shapes)
            if (shape.kind == ShapeKind::filled_rectangle) fills << shape;
        return fills;
    }
    // Maps a time to its y on the grid, two time units to one step: time 101 lies 2 step heights
    // below grid_top.
    int y_of(int time) const { return rounded(job.layout.grid_top + (time - 97) * job.layout.step_height / 2); }
};

TEST_F(OverviewTest, StacksTheLessonsOfAFixedTimeBySubject) {
    // Added in the order EN, MA, SV to show that the boxes come out sorted by subject.
    add(3, 1, 97, 60);
    add(1, 1, 97, 60);
    add(2, 1, 97, 45);
    // A start of 98 misses the fixed time that begins at 97.
    add(1, 1, 98, 60);  // 8.05: not at the fixed time
    add(1, 2, 109, 60);  // Tuesday 9.00: no fixed time
    const auto before = t.lesson_table;
    print_overview_week(context);
    const QList<PrintedShape> fills = box_fills();
    ASSERT_EQ(fills.size(), 3);
    for (int j = 0; j < 3; ++j) {
        // Box j starts 4 time units, 2 step heights, below the one before, and each box is 2 step
        // heights tall.
        EXPECT_EQ(fills[j].y1, y_of(97 + 4 * j));
        EXPECT_EQ(fills[j].y2, rounded(fills[j].y1 + 20 * job.layout.step_height / 10));
    }
    QStringList subjects;
    for (const PrintedText& text : page.record().texts)
        if (text.text == QStringLiteral("MA") || text.text == QStringLiteral("SV") || text.text == QStringLiteral("EN"))
            subjects << text.text;
    EXPECT_EQ(subjects, (QStringList{"MA", "SV", "EN"}));
    EXPECT_EQ(job.page_name, QStringLiteral("Översikt"));
    // The lessons are drawn in subject order, yet the lesson table keeps its own order.
    EXPECT_TRUE(t.lesson_table == before);

    // Without fixed times the page has no lessons.
    job.fixed_time_marks.clear();
    print_overview_week(context);
    // The recording is kept, so an unchanged count of 3 means the second print drew no boxes.
    EXPECT_EQ(box_fills().size(), 3);
}

TEST_F(OverviewTest, JoinsShortStaffAndRoomTextsAndTakesAnyNumberOfLessons) {
    const int lesson = add(1, 1, 97, 60);
    // Room 002X is B12, the second room.
    t.lesson_rooms[lesson] = QStringLiteral("002X");
    job.notes.clear();
    print_overview_week(context);
    // Short staff and room texts share one line: AB and B12 are joined by a comma and spaces.
    EXPECT_TRUE(texts().contains(QStringLiteral("AB,   B12")));

    page = RecordingPageSurface();
    // Subjects 1 + n % 3 cycle through 3, 1 and 2. With the first lesson, 60 lessons start at the
    // fixed time and each gets a box.
    for (int n = 2; n <= 60; ++n) add(1 + n % 3, 1, 97, 60);
    print_overview_week(context);
    EXPECT_EQ(box_fills().size(), 60);
}

TEST_F(OverviewTest, AFailureInABoxGetsTheOverviewMessage) {
    add(1, 1, 97, 60);
    const auto before = t.lesson_table;
    // Count what the frame and the title print, then fail on the box's frame.
    {
        // The dry run prints frame and title to a separate recording only to count their prints.
        RecordingPageSurface dry;
        PrintJobContext dry_context{t, settings, session.dialogs, session.group_lists, job, dry, sections};
        job.selection.classes = QStringLiteral("ALLA");
        draw_page_frame(dry_context);
        dry.set_font_name(settings.header_font);
        print_title_block(dry_context, make_week_heading(settings, job), QString());
        // The count of texts and shapes sets the print on which the real surface fails, so that
        // the failure falls inside the box.
        page.fail_at_print = static_cast<int>(dry.record().texts.size() + dry.record().shapes.size()) + 2;
        // The dry run used the shared job, so this is set back to false before the real run.
        job.page_started = false;
    }
    state.selection_edits[0] = QStringLiteral("ALLA");
    run_job();
    // Exactly one message, the overview's error, and the lesson table is unchanged after the
    // failure.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(
        QStringLiteral("Fel vid utskrift av översiktsschemat. Schemadata kan nu vara felaktiga.")));
    EXPECT_TRUE(t.lesson_table == before);

    // A selection other than "ALLA" prints class pages.
    page = RecordingPageSurface();
    state.selection_edits[0] = QStringLiteral("7A");
    run_job();
    EXPECT_EQ(titles(), QStringList{"Schema för 7A"});
}

// Students 0001 (7A) and 0002 (of a class not in the list).
struct StudentPagesTest : PagesTest {
    StudentPagesTest() {
        t.student_count = 2;
        // Anna belongs to 7A, whose description Eva gives the subtitle.
        t.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("0001"), QStringLiteral("7A")};
        // Bo belongs to 9Q, which is not in the class list.
        t.student_table[2] = {QStringLiteral("Bo"), QStringLiteral("0002"), QStringLiteral("9Q")};
        t.class_descriptions[1] = QStringLiteral("Eva");
        settings.class_teacher_label = QStringLiteral("Mentor:");
    }
    QStringList subjects() const {
        // Only 10-point subject codes count, so title and header texts are not taken.
        QStringList found;
        for (const PrintedText& text : page.record().texts)
            if (text.font_size == 10 && (text.text == "MA" || text.text == "SV" || text.text == "EN")) found << text.text;
        return found;
    }
};

TEST_F(StudentPagesTest, DrawsTheClassLessonsAndThenTheAddedOnes) {
    // Removed from her class's lesson and added back, Anna keeps it as an added lesson.
    const int taken_out_but_added = add(2, 1, 97, 60);
    t.lesson_removed_students[taken_out_but_added] = QStringLiteral("0001");
    t.lesson_added_students[taken_out_but_added] = QStringLiteral("0001");
    add(1, 2, 97, 60);
    const int other_class = add(3, 3, 97, 60, QStringLiteral("002X"));
    t.lesson_added_students[other_class] = QStringLiteral("0002");
    // Removed from this class lesson, Anna gets no box for it.
    const int removed = add(3, 4, 97, 60);
    t.lesson_removed_students[removed] = QStringLiteral("0001");

    print_student_timetable(context, QStringLiteral("0001"));
    // MA is the class lesson and comes first, SV is added and follows. EN appears for neither
    // reason.
    EXPECT_EQ(subjects(), (QStringList{"MA", "SV"}));
    QStringList title;
    for (const PrintedText& text : page.record().texts)
        if (text.bold && text.y < job.layout.frame_top) title << text.text;
    // The title joins name and class, and the class description gives the subtitle with the
    // teacher label.
    EXPECT_EQ(title, (QStringList{"Schema för Anna 7A", "Mentor: Eva"}));

    // A class not in the list: only the added lessons and no subtitle.
    page = RecordingPageSurface();
    print_student_timetable(context, QStringLiteral("0002"));
    EXPECT_EQ(subjects(), QStringList{"EN"});
    // Bo's page is named by his title alone, with no subtitle from a description.
    EXPECT_EQ(job.page_name, QStringLiteral("Schema för Bo 9Q"));

    // An unknown key gets no page.
    page = RecordingPageSurface();
    print_student_timetable(context, QStringLiteral("0003"));
    // A key matching no student starts no page.
    EXPECT_EQ(page.record().pages, 0);
}

// A class week of the example school and a cross day, printed to PDF files.
TEST(PrintedClassPages, ExampleSchoolClassWeekAndCrossDayInAPdfFile) {
    TestSession ts;
    QTemporaryDir folder;
    open_example_school(ts.session, folder.path());
    // First 7A's week, then one cross day for every class, each written to its own PDF file.
    for (const bool cross : {false, true}) {
        const QString path = folder.filePath(cross ? QStringLiteral("tvär.pdf") : QStringLiteral("7A.pdf"));
        ts.session.export_dialog.selection_edits[0] = cross ? QStringLiteral("ALLA") : QStringLiteral("7A");
        // Week 2635 gives the suffix vecka 35.
        ts.session.export_dialog.weeks_edit = QStringLiteral("2635");
        ts.session.export_dialog.print_cross_timetables_check = cross;
        {
            QPdfWriter writer(path);
            PainterPageSurface pdf(writer);
            run_timetable_print_job(ts.session, pdf, timetable_print_sections(), {});
        }
        EXPECT_TRUE(ts.dialogs.messages().isEmpty());
        const QString text = pdf_text(path);
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(text.contains(cross ? QStringLiteral("Måndag") : QStringLiteral("Schema för 7A")));
        EXPECT_TRUE(text.contains(QStringLiteral("vecka 35")));
    }
}

// The whole job on the example school: a class, a staff member with the
// duty block, a room, the lunch page and the lists, in that order.
TEST(PrintedClassPages, TheWholeJobOnTheExampleSchool) {
    TestSession ts;
    QTemporaryDir folder;
    open_example_school(ts.session, folder.path());
    ExportDialogState& state = ts.session.export_dialog;
    state.selection_edits[0] = QStringLiteral("7A");
    // One selection each for class, staff member and room, in the first three selection fields.
    state.selection_edits[1] = QStringLiteral("ABE");
    state.selection_edits[2] = QStringLiteral("A11");
    state.weeks_edit = QStringLiteral("2635");
    // The lunch room is given in lower case but matches room A11.
    state.lunch_room_edit = QStringLiteral("a11");
    state.print_duty_times_check = true;
    state.append_subject_list_check = true;
    state.append_staff_list_check = true;
    const QString path = folder.filePath(QStringLiteral("allt.pdf"));
    {
        QPdfWriter writer(path);
        PainterPageSurface pdf(writer);
        run_timetable_print_job(ts.session, pdf, timetable_print_sections(), {});
    }
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
    // Five pages in all, as the test's heading lists them.
    EXPECT_EQ(pdfinfo_field(path, QStringLiteral("Pages")), QStringLiteral("5"));
    const QString text = pdf_text(path);
    // Each search starts just past the previous find, so the texts must appear in this order. A
    // miss leaves the position unchanged, so later texts are still checked.
    qsizetype at = 0;
    // Room A11 appears twice: once on its own page and once on the lunch page.
    for (const char* want : {"Schema för 7A", "Schema för Anna Berglund", "SUMMA:", "Schema för sal A11",
                             "Schema för sal A11", "Ämnen", "Personal", "ABE Anna Berglund"}) {
        const qsizetype found = text.indexOf(QString::fromUtf8(want), at);
        EXPECT_GE(found, 0) << want;
        if (found >= 0) at = found + 1;
    }
}

}  // namespace
