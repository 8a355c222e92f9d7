/*
 * Tests the calendar CSV export on the SmallSchool fixture. calendar_event_line builds one row
 * from a lesson, a day and a week, and calendar_description builds its last field, leaving out the
 * part that names the file's own kind and lists as long as max_characters. export_calendar asks
 * its question through the dialogs stub, then writes either one combined file or one file per
 * chosen class, staff member or student, and stops with a message on refusal or a file it cannot
 * create. Files are read back with python_csv_rows so quoting is checked field by field.
 */
#include "list_exports/calendar_csv_export.h"

#include "list_exports/table_calendar_fixture.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct CalendarTest : SmallSchool, ::testing::Test {
    QTemporaryDir dir;
    ExportDialogState& state = session.export_dialog;

    // Each test starts with weekly scheduling on, a week range, the calendar tab current, the
    // single week 1836 in the weeks edit, and the lists export folder set to a fresh temporary
    // folder.
    CalendarTest() {
        s().weekly_mode = 1;
        s().start_week = 1834;
        s().end_week = 1851;
        s().export_folder_lists = dir.path();
        state.current_tab = tab_calendar;
        state.weeks_edit = QStringLiteral("1836");
    }
    // The folder with a trailing slash, the form in which the question and messages name it.
    QString folder() const { return dir.path() + u'/'; }
    // Hidden files are listed too, and the names are sorted, so any extra file makes the
    // comparison fail.
    QStringList files() const {
        QStringList names = QDir(dir.path()).entryList(QDir::Files | QDir::Hidden);
        names.sort();
        return names;
    }
    // Reads a written file back as rows of fields, with quoting undone.
    QList<QStringList> rows(const QString& name) const { return python_csv_rows(folder() + name, false); }
};

TEST_F(CalendarTest, AnEventHasItsDateTimesAndDescription) {
    // Lesson 4 on day 4 of week 1836: subject, the same start and end date, start and end times,
    // and the quoted description.
    EXPECT_EQ(calendar_event_line(t, s(), dialogs, 4, 1836, CalendarFileKind::all),
              "Ma,2018-09-04,2018-09-04,13:10,13:50,\"7B / Mr X,CD / A1\"");
    // The end is rounded to the nearest 5-minute step.
    const struct {
        int length;
        const char* end;
    } ends[] = {{45, "08:45"}, {42, "08:40"}, {43, "08:45"}};
    // Start 97 is the 08:00 start the expected times are built on.
    t.lesson_table[1][col_start] = 97;
    for (const auto& c : ends) {
        t.lesson_table[1][col_length] = int16_t(c.length);
        // Fields 3 and 4 are the start and end times, returned by section with the comma between
        // them.
        EXPECT_EQ(calendar_event_line(t, s(), dialogs, 1, 1836, CalendarFileKind::all).section(u',', 3, 4),
                  QStringLiteral("08:00,") + c.end);
    }
}

TEST_F(CalendarTest, TheDescriptionLeavesOutItsOwnKindAndLongLists) {
    // With limit 0 every list stays; the two-class list '7A,7B' has five characters, so limit 5
    // drops it and limit 6 keeps it. A staff file drops AB, a class file drops the classes, a room
    // file drops A1, and a student file keeps all.
    const struct {
        int lesson;
        CalendarFileKind kind;
        int max_characters;
        const char* description;
    } cases[] = {
        {1, CalendarFileKind::all, 0, "\"7A,7B / AB / Lab\""},
        {1, CalendarFileKind::staff, 0, "\"7A,7B / Lab\""},
        {1, CalendarFileKind::class_, 0, "\"AB / Lab\""},
        {1, CalendarFileKind::student, 0, "\"7A,7B / AB / Lab\""},
        {1, CalendarFileKind::all, 5, "\"AB / Lab\""},
        {1, CalendarFileKind::all, 6, "\"7A,7B / AB / Lab\""},
        {4, CalendarFileKind::room, 0, "\"7B / Mr X,CD\""},
        {2, CalendarFileKind::class_, 0, "\"\""},
    };
    for (const auto& c : cases) {
        // The limit is set on the fixture's settings for each case and left at the last value;
        // each TEST_F gets a fresh fixture.
        s().max_characters = int16_t(c.max_characters);
        EXPECT_EQ(calendar_description(t, s(), c.lesson, c.kind), QString::fromUtf8(c.description))
            << "lesson " << c.lesson << " max " << c.max_characters;
    }
}

TEST_F(CalendarTest, OneFileHoldsEachLessonOncePerWeek) {
    state.checks[all_classes_check] = true;  // all classes
    state.weeks_edit = QStringLiteral("1836-1838");
    export_calendar(session);
    EXPECT_EQ(files(), QStringList{"Kalender-v1836-v1838.csv"});
    const QList<QStringList> r = rows("Kalender-v1836-v1838.csv");
    // Rows come grouped by lesson: lesson 1 in its three weeks, then lesson 4 in its three weeks,
    // as the dates checked below show.
    ASSERT_EQ(r.size(), 7);  // the header and lessons 1 and 4 in three weeks
    // The header's ' End Time' keeps its leading space.
    EXPECT_EQ(r[0], (QStringList{"Subject", "Start date", "End Date", "Start time", " End Time", "Description"}));
    EXPECT_EQ(r[1], (QStringList{"Ma", "2018-09-03", "2018-09-03", "08:10", "08:55", "7A,7B / AB / Lab"}));
    EXPECT_EQ(r[2][1], "2018-09-10");
    EXPECT_EQ(r[3][1], "2018-09-17");
    EXPECT_EQ(r[4][1], "2018-09-04");
    // Lines end in CR LF, and the description with its comma is quoted.
    EXPECT_TRUE(file_bytes(folder() + "Kalender-v1836-v1838.csv").endsWith("\"7B / Mr X,CD / A1\"\r\n"));
    // The first dialog is the question that names the target folder.
    const QStringList questions{dialogs.shown.value(0).text};
    EXPECT_EQ(questions, QStringList{"Vill du exportera valda scheman som csv i mappen " + folder() + "?"});
}

TEST_F(CalendarTest, OnlyLessonsInsideTheDayGiveEvents) {
    state.checks[all_classes_check] = true;  // all classes
    s().day_end = 289;       // "23.59" read as 24.00
    const struct {
        int start;
        const char* times;  // of lesson 4; none when it is left out
    } cases[] = {
        {277, "23:00,24:00"},  // ends as the day ends
        {289, nullptr},        // "23.59" read as 24.00: would be 24:00-25:00
        {278, nullptr},        // ends past the day
        {96, nullptr},         // starts before the day
    };
    for (const auto& c : cases) {
        // Each case moves lesson 4 to a new start with length 60; start 277 ends exactly at the
        // day's end and is kept, 278 runs past it and is left out.
        t.lesson_table[4][col_start] = int16_t(c.start);
        t.lesson_table[4][col_length] = 60;
        // Every round writes the same file name, and each read checks that round's rows.
        export_calendar(session);
        const QList<QStringList> r = rows("Kalender-v1836.csv");
        ASSERT_EQ(r.size(), c.times ? 3 : 2) << c.start;
        // Lesson 1 stays in the file in every case.
        EXPECT_EQ(r[1][0], "Ma");  // lesson 1
        if (c.times) {
            EXPECT_EQ(r[2][3] + u',' + r[2][4], QString::fromLatin1(c.times));
        }
    }
}

TEST_F(CalendarTest, OneFilePerEntityGivesEachItsOwnFile) {
    state.one_calendar_file_option = false;
    state.calendar_file_per_entry_option = true;
    state.selection_edits[0] = QStringLiteral("7A 7B");
    state.selection_edits[1] = QStringLiteral("CD");
    // The selected student gets a file named after class and name, '7A Anna', beside the class and
    // staff files.
    session.selected_students = QStringLiteral("AAAA");
    t.lesson_removed_students[1] = QStringLiteral("AAAA");
    t.lesson_added_students[4] = QStringLiteral("AAAA");
    export_calendar(session);
    EXPECT_EQ(files(), (QStringList{"7A Anna-v1836.csv", "7A-v1836.csv", "7B-v1836.csv", "CD-v1836.csv"}));
    // A class file leaves its own class part out of the description.
    EXPECT_EQ(rows("7A-v1836.csv").value(1).value(5), "AB / Lab");
    EXPECT_EQ(rows("7B-v1836.csv").size(), 3);
    EXPECT_EQ(rows("7B-v1836.csv").value(2).value(5), "Mr X,CD / A1");
    EXPECT_EQ(rows("CD-v1836.csv").value(1).value(5), "7B / A1");
    // Anna is taken off lesson 1 of her class and added to lesson 4.
    const QList<QStringList> anna = rows("7A Anna-v1836.csv");
    ASSERT_EQ(anna.size(), 2);
    EXPECT_EQ(anna[1][5], "7B / Mr X,CD / A1");
}

TEST_F(CalendarTest, NamesAreKeptInsideTheFolderAndNeverShared) {
    state.one_calendar_file_option = false;
    state.calendar_file_per_entry_option = true;
    state.checks[all_classes_check] = state.checks[all_staff_check] = true;
    // A slash in a class name and a staff signature that already has an underscore both give
    // '7_A'; the second file gets the suffix _2.
    t.class_designations_as_written[1] = QStringLiteral("7/A");
    t.staff_signatures_as_written[1] = QStringLiteral("7_A");
    export_calendar(session);
    EXPECT_EQ(files(), (QStringList{"7B-v1836.csv", "7_A-v1836.csv", "7_A_2-v1836.csv", "CD-v1836.csv",
                                    "Mr_X-v1836.csv"}));
    // The class's file first, then the staff member's of the same name.
    EXPECT_EQ(rows("7_A-v1836.csv").value(1).value(5), "7 A / Lab");
    // The staff file names the class as written, '7/A', and leaves out only the staff part.
    EXPECT_EQ(rows("7_A_2-v1836.csv").value(1).value(5), "7/A,7B / Lab");
}

TEST_F(CalendarTest, CommasAndQuotesStayInTheirFields) {
    state.checks[all_classes_check] = true;
    // Commas and quotes in the subject and the note must be quoted so each row still parses into
    // exactly six fields.
    t.subject_designations_as_written[1] = QStringLiteral("Ma, \"fysik\"");
    t.lesson_notes[1] = QStringLiteral("Lab, \"sal\" 2");
    export_calendar(session);
    const QList<QStringList> r = rows("Kalender-v1836.csv");
    ASSERT_EQ(r.size(), 3);
    for (const QStringList& row : r) EXPECT_EQ(row.size(), 6);
    EXPECT_EQ(r[1][0], "Ma, \"fysik\"");
    EXPECT_EQ(r[1][5], "7A,7B / AB / Lab, \"sal\" 2");
}

// A day the week calendar has no date for gives empty dates; the lesson's
// other fields and the lessons around it stay whole.
TEST_F(CalendarTest, ADayWithoutADateKeepsTheOtherFields) {
    state.checks[all_classes_check] = true;
    state.weeks_edit = QStringLiteral("1836-1837");
    // Day 8 has no date in the week calendar, so lesson 4's dates come out as '20--' while its
    // times and description stay.
    t.lesson_table[4][col_day] = 8;
    export_calendar(session);
    const QList<QStringList> r = rows("Kalender-v1836-v1837.csv");
    // The header, lesson 1 in two weeks and lesson 4 in two weeks.
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[2], (QStringList{"Ma", "2018-09-10", "2018-09-10", "08:10", "08:55", "7A,7B / AB / Lab"}));
    for (int i : {3, 4}) EXPECT_EQ(r[i], (QStringList{"Ma", "20--", "20--", "13:10", "13:50", "7B / Mr X,CD / A1"}));
}

TEST_F(CalendarTest, RefusalsWriteNothing) {
    // Nothing chosen: no file and no message after the question.
    export_calendar(session);
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(files().isEmpty());

    // Each refusal shows one message titled Kalenderexport: weekly scheduling off, or no export
    // folder set.
    const struct {
        int weekly;
        QString folder;
        const char* message;
    } cases[] = {
        {0, dir.path(), "Kalenderexport möjlig endast vid veckovis schemaläggning."},
        {1, QString(), "Exportmapp ej vald i Planora.ini."},
    };
    state.checks[all_classes_check] = true;
    for (const auto& c : cases) {
        // The stub is cleared between cases so each case's single message is counted alone.
        dialogs.clear();
        s().weekly_mode = int16_t(c.weekly);
        s().export_folder_lists = c.folder;
        export_calendar(session);
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown[0].title, "Kalenderexport");
    }
    EXPECT_TRUE(files().isEmpty());
    s().weekly_mode = 1;
    s().export_folder_lists = dir.path();
    dialogs.clear();
    // Answering No to the question writes nothing, even with everything else in order.
    dialogs.answers = {Answer::No};
    export_calendar(session);
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(CalendarTest, AFileThatCannotBeCreatedEndsTheRun) {
    state.one_calendar_file_option = false;
    state.calendar_file_per_entry_option = true;
    state.checks[all_classes_check] = state.checks[all_staff_check] = true;
    // A 300-character signature makes a file name too long: the class files already written stay,
    // one message names the file, and no staff file is written.
    t.staff_signatures_as_written[1] = QString(300, u'x');
    export_calendar(session);
    EXPECT_EQ(files(), (QStringList{"7A-v1836.csv", "7B-v1836.csv"}));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Kan inte skriva filen " + folder() + QString(300, u'x') + "-v1836.csv. Namnet är för långt.");
    EXPECT_EQ(dialogs.messages()[0].title, "Exportera csv-fil");
}

}  // namespace
