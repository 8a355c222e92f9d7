/*
 * Tests lesson descriptions on DescriptionSchool. show_lesson_description returns the text and
 * whether the box must change, and records described_lesson. lesson_description_text and
 * allocation_notes_text build the description and the notes on their own. Lines are joined by
 * "\r\n", and a line of 38 hyphens separates the description from the notes.
 */
#include "mainwindow/description.h"
#include "mainwindow/description_school.h"

#include <gtest/gtest.h>

namespace {

// The separator line between a lesson's description and its allocation notes.
const QString hyphens(38, u'-');

class DescriptionTest : public ::testing::Test {
protected:
    DescriptionSchool ts;
    Session& s = ts.session;
    Timetable& t = ts.session.timetable;
};

TEST_F(DescriptionTest, ABlockIsDescribedOnEveryCallAndLeavesTheDescribedLessonAlone) {
    // Day 1 at time code 97 is shown as Monday 8.00; 121 below shows as 10.00, so 12 codes make an
    // hour.
    const int lesson = ts.add_lesson(block_subject, "001X", "", "", 1, 97);
    s.view.described_lesson = 7;
    for (int call = 0; call < 2; ++call) {
        // A block gives only its one line, with no separator. It reports a change even when the
        // box would be the same, and never records itself as described_lesson.
        const DescriptionUpdate u = show_lesson_description(s, lesson, "old", false);
        EXPECT_TRUE(u.changed);
        EXPECT_EQ(u.text, "SPÄRR MÅN  8.00- 9.00  (60 min)");
        EXPECT_EQ(s.view.described_lesson, 7);
    }
}

TEST_F(DescriptionTest, APlacedAndAnUnplacedLessonAreDescribedWithTheSeparatorOnce) {
    const int placed = ts.add_lesson(1, "001X002X", "001X", "001X", 2, 121);
    const int unplaced = ts.add_lesson(2, "000X", "", "", 0, 0);
    DescriptionUpdate u = show_lesson_description(s, placed, "", false);
    // Subject full name and lesson number first, then classes, staff, rooms and the day and time,
    // then the separator.
    EXPECT_EQ(u.text, "Matematik 1\r\n1A 1B\r\nAB\r\n101\r\nTIS 10.00-11.00  (60 min)\r\n" + hyphens + "\r\n");
    EXPECT_EQ(s.view.described_lesson, placed);
    // The same lesson again leaves the box as it is.
    EXPECT_FALSE(show_lesson_description(s, placed, u.text, false).changed);
    // A box emptied by someone else is filled again.
    EXPECT_TRUE(show_lesson_description(s, placed, "", false).changed);

    u = show_lesson_description(s, unplaced, "x", false);
    // An unplaced lesson with class code 000 shows "-" for classes, staff and rooms, and only its
    // length on the time line.
    EXPECT_EQ(u.text, "Engelska 2\r\n-\r\n-\r\n-\r\n 60 min\r\n" + hyphens + "\r\n");
    // Lesson 0 empties the box and resets described_lesson to 0.
    u = show_lesson_description(s, 0, "x", false);
    EXPECT_TRUE(u.changed);
    EXPECT_EQ(u.text, "");
    EXPECT_EQ(s.view.described_lesson, 0);
}

TEST_F(DescriptionTest, StudentListsTurnIntoCountsAboveTheirLimitsAndUnknownKeysAreSkipped) {
    const int lesson = ts.add_lesson(1, "001X", "", "");
    const struct {
        int added, removed;
        QString lines;
    } cases[] = {
        {15, 4, "+1A Anna Berg\r\n+1B Bo Ek\r\n-1A Anna Berg\r\n-1B Bo Ek"},
        {16, 4, "+16 elev(er)\r\n-1A Anna Berg\r\n-1B Bo Ek"},
        {15, 5, "+1A Anna Berg\r\n+1B Bo Ek\r\n-5 elev(er)"},
    };
    for (const auto& c : cases) {
        // Keys A001 and B002 and unknown ones to fill up the count.
        auto keys = [](int n) {
            QString k = "A001B002";
            // Pads i to three digits: Z002, Z003 and so on, which match no student. keys(n) thus
            // yields exactly n keys.
            for (int i = 2; i < n; ++i) k += QStringLiteral("Z%1").arg(i, 3, 10, QChar('0'));
            return k;
        };
        t.lesson_added_students[lesson] = keys(c.added);
        t.lesson_removed_students[lesson] = keys(c.removed);
        // The unknown keys count towards the limits but are not named.
        EXPECT_EQ(lesson_description_text(s, lesson), "Matematik 1\r\n1A\r\n" + c.lines + "\r\n-\r\n-\r\n 60 min")
            << c.added << " " << c.removed;
    }
}

TEST_F(DescriptionTest, GroupListStudentsOfTheClassesAreCounted) {
    const int lesson = ts.add_lesson(1, "001X002X003X", "", "");
    t.class_group_lists[1] = "1A//A001B002";
    t.class_group_lists[2] = "1B//B002";
    // Class 1's list holds two keys and class 2's one key: 2 + 1 = 3, with B002 counted once per
    // list. Class 3 has no list.
    EXPECT_EQ(lesson_description_text(s, lesson),
              "Matematik 1\r\n1A 1B 2A\r\n3 elev(er) i grupp(er)\r\n-\r\n-\r\n 60 min");
}

TEST_F(DescriptionTest, FlagsDivisionPercentagesWeeksAndNote) {
    const int lesson = ts.add_lesson(1, "001X", "002X", "002X", 5, 97, 45);
    // Kind -1 and the no-collision-check flag add the "Arbetstid Ej kollisionskoll" line after the
    // title.
    t.subject_kinds[1] = -1;
    t.subject_no_collision_check[1] = 1;
    t.lesson_weeks[lesson] = "1834-1840";
    t.lesson_notes[lesson] = "Udda veckor";
    // Lesson of 45 minutes on day 5 at code 97, with staff CD and room code 2.
    const QString head =
        "Matematik 1\r\nArbetstid Ej kollisionskoll\r\n1A\r\nCD\r\n1B\r\nFRE  8.00- 8.45  (45 min)\r\n";
    // Weeks and note come last, after the division line.
    const QString tail = "VECKOR: 1834-1840\r\nNOT: Udda veckor";
    const struct {
        int group_code, class_percent, staff_percent;
        QString lines;
    } cases[] = {
        {1112, 100, 100, "KLASS PERS SAL 2 AV 2\r\n"},
        {12, 100, 100, "KLASS 2 AV 2\r\n"},
        {1001, 100, 100, "SAL 1 AV 2\r\n"},
        {0, 50, 80, "KLASS 50% PERS 80%\r\n"},
        {0, 100, 80, "PERS 80%\r\n"},
        {0, 50, 100, "KLASS 50% \r\n"},
        {0, 100, 100, ""},
    };
    for (const auto& c : cases) {
        t.lesson_table[lesson][col_group_code] = static_cast<int16_t>(c.group_code);
        t.lesson_table[lesson][col_class_percent] = static_cast<int16_t>(c.class_percent);
        t.lesson_table[lesson][col_staff_percent] = static_cast<int16_t>(c.staff_percent);
        // The case is identified by its group code in a failure message.
        EXPECT_EQ(lesson_description_text(s, lesson), head + c.lines + tail) << c.group_code;
    }
}

TEST_F(DescriptionTest, AllocationNotesTakeTheLastSubjectPostAndStaffWithTexts) {
    // AB with a wish text and a post note, CD with neither, 1A (staff) without a detail row but a post note.
    const int lesson = ts.add_lesson(1, "001X002X", "001X002X003X", "");
    // Columns 7, 8 and 9 are the note, the classes and the subject. Only "Andra" appears below:
    // "Annan klass" shares no class with the lesson, "Annat ämne" is for another subject, and
    // "Första" is left out.
    t.subject_posts.add_row(QStringList{"", "", "", "", "", "", "", "Första", "1A", "MA"});
    t.subject_posts.add_row(QStringList{"", "", "", "", "", "", "", "Andra", "3A 1B", "MA"});
    t.subject_posts.add_row(QStringList{"", "", "", "", "", "", "", "Annan klass", "2A", "MA"});
    t.subject_posts.add_row(QStringList{"", "", "", "", "", "", "", "Annat ämne", "1A", "EN"});
    t.staff_detail_count = 2;
    // The fourth field holds the free text, printed line by line under the signature and the third
    // field.
    t.staff_details[1] = {"AB", "100", "Mentor 1A", "Ledig fredag\r\nEj kvällar"};
    t.staff_details[2] = {"CD", "", "", ""};
    t.staff_posts.add_row(QStringList{"", "", "MA", "", "", "", "1B", "AB"});
    t.staff_posts.add_row(QStringList{"", "", "MA", "", "", "Grupp 1", "1B", "AB"});
    t.staff_posts.add_row(QStringList{"", "", "MA", "", "", "Grupp 2", "1A", "AB"});
    t.staff_posts.add_row(QStringList{"", "", "MA", "", "", "Halvklass", "1A", "1A"});
    EXPECT_EQ(allocation_notes_text(s, lesson),
              "Andra\r\n\r\n"
              "AB Mentor 1A\r\nLedig fredag\r\nEj kvällar\r\n> Grupp 1\r\n\r\n"
              "1A \r\n> Halvklass\r\n\r\n");
    // A lesson without classes shares no class with any post.
    t.lesson_classes[lesson] = "";
    // Without classes, the subject post and the staff post notes drop out; only AB's detail text
    // remains.
    EXPECT_EQ(allocation_notes_text(s, lesson), "AB Mentor 1A\r\nLedig fredag\r\nEj kvällar\r\n\r\n");
}

TEST_F(DescriptionTest, ALengthChangeShowsTheLessonAloneOnEveryCall) {
    const int lesson = ts.add_lesson(1, "001X", "001X", "", 1, 97);
    t.subject_posts.add_row(QStringList{"", "", "", "", "", "", "", "Not", "1A", "MA"});
    // A normal call ends with the separator and the post note.
    EXPECT_TRUE(show_lesson_description(s, lesson, "", false).text.endsWith(hyphens + "\r\nNot\r\n\r\n"));
    t.lesson_table[lesson][col_length] = 80;
    // With the length-change flag, the text is the description alone, with the new length, and no
    // separator or notes.
    const DescriptionUpdate u = show_lesson_description(s, lesson, "x", true);
    EXPECT_EQ(u.text, "Matematik 1\r\n1A\r\nAB\r\n-\r\nMÅN  8.00- 9.20  (80 min)");
}

}  // namespace
