/*
 * Tests the export of lessons as a tab-separated table. table_column_order turns the column number
 * boxes into the order of columns. lesson_table_field formats one column of one lesson, and
 * lesson_table_selected decides which lessons are written. export_lesson_table asks for
 * confirmation, writes the file beside the timetable with a ".txt" suffix and reports problems
 * through the scripted dialogs. The fixture places the timetable in a temporary folder and makes
 * the table tab current; the tests read files back as raw bytes or through python_csv_rows.
 */
#include "list_exports/lesson_table_export.h"

#include "list_exports/table_calendar_fixture.h"
#include "model/lessons.h"
#include "output/export_set_codec.h"
#include "platform/codepage.h"
#include "support/qt_printers.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct LessonTableTest : SmallSchool, ::testing::Test {
    // The folder and everything written into it go away with the fixture, so each test starts
    // without a table file.
    QTemporaryDir dir;
    // A reference into the session, so assigning a whole ExportDialogState to it replaces the
    // session's dialog state.
    ExportDialogState& state = session.export_dialog;

    LessonTableTest() {
        session.timetable_path = dir.filePath(QStringLiteral("skola"));
        state.current_tab = tab_table;
    }
    QString table_path() const { return session.timetable_path + QStringLiteral(".txt"); }
    // Gives every column its own number in table order, so all columns are written in that order.
    void number_all_columns() {
        for (int k = 0; k < table_column_count; ++k) state.column_order_edits[k] = QString::number(k + 1);
    }
    // A field as the table writes it, with the weeks by their numbers alone or not.
    QString field(int lesson, int column, bool week_numbers_only = false) const {
        return lesson_table_field(t, session.settings, week_numbers_only, lesson, column);
    }
    bool selected(const ExportSelection& selection, int lesson) const {
        return lesson_table_selected(t, session.settings, {selection, session.selected_students}, lesson);
    }
    // Collects only the confirmation questions; messages are checked through dialogs.messages().
    QStringList questions() const {
        QStringList texts;
        for (const auto& shown : dialogs.shown)
            if (shown.kind == ScriptedDialogs::Shown::Kind::Question) texts << shown.text;
        return texts;
    }
};

TEST_F(LessonTableTest, TheColumnsFollowTheNumbersThenTheBoxOrder) {
    using Boxes = std::array<QString, table_column_count>;
    const struct {
        Boxes boxes;
        std::vector<int> columns;
    } cases[] = {
        {{"2", "", "1", "2"}, {2, 0, 3}},
        {{"3 x", " 1", "x", "100", "101", "0", "-1", "2.5", "2.0"}, {1, 8, 0, 3}},
        {{"0", "-1", "101", "2.5", "abc"}, {}},
    };
    for (const auto& c : cases) EXPECT_EQ(table_column_order(c.boxes), c.columns);
}

TEST_F(LessonTableTest, EachFieldIsWrittenByItsRule) {
    // Of the added codes only AAAA matches a student, so the note column of this lesson names two
    // students: one added and one removed.
    t.lesson_added_students[1] = QStringLiteral("AAAAZZZZ");
    t.lesson_removed_students[1] = QStringLiteral("BBBB");
    t.lesson_added_students[4] = QStringLiteral("AAAA");
    // These weeks form the weeks field of a lesson without its own weeks.
    s().start_week = 1834;
    s().end_week = 1851;
    t.lesson_weeks[4] = QStringLiteral("1836-1838 1840");
    const struct {
        int lesson, column;
        const char* field;
    } cases[] = {
        {1, 0, "Ma"},       {2, 0, "SV A"},          {1, 1, "MÅN"},   {2, 1, ""},
        {1, 2, " 8.10"},    {2, 2, ""},              {1, 3, "45"},    {1, 4, "AB"},
        {2, 4, "-"},        {4, 4, "Mr X,CD"},       {1, 5, "7A,7B"}, {4, 6, "A1"},
        {1, 6, "-"},        {1, 7, "1834-1851"},     {4, 7, "1836-1838 1840"},
        {1, 8, ""},         {4, 8, "2 AV 2 SAL PERSONAL KLASS"},
        {1, 11, "Lab +7A Anna -7B Bo"},              {4, 11, "+7A Anna"},
        {2, 11, ""},        {1, 12, "000007"},       {2, 12, "000000"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field(c.lesson, c.column), QString::fromUtf8(c.field))
            << "lesson " << c.lesson << " column " << c.column;
    // The divided column follows the lesson's group code, so changing it changes the text.
    t.lesson_table[1][col_group_code] = 12;
    EXPECT_EQ(field(1, 8), "2 AV 2 KLASS");
    // With week numbers only, the leading two digits of each week are dropped: "1836-1838 1840"
    // becomes "36-38 40".
    EXPECT_EQ(field(4, 7, true), "36-38 40");
    EXPECT_EQ(field(1, 7, true), "34-51");
    // The export reads "Bara veckonumret" from the dialog.
    state.week_number_only_check = true;
    state.column_order_edits[7] = QStringLiteral("1");
    export_lesson_table(session, {});
    const QList<QStringList> rows = python_csv_rows(table_path(), true);
    // mid(1) skips the header row.
    EXPECT_EQ(rows.mid(1), (QList<QStringList>{{"34-51"}, {"34-51"}, {"36-38 40"}}));
    // Without a start week the default weeks field is empty, even with numbers only.
    s().start_week = 0;
    EXPECT_EQ(field(1, 7, true), "");
}

TEST_F(LessonTableTest, DesignationListsAreTheWrittenListsWithBlanksAsCommas) {
    // Empty designations and ones with blanks at their ends, among others.
    t.staff_count = 9;
    set(t.staff_signatures, t.staff_signatures_as_written, 4, "EMPTY", "");
    set(t.staff_signatures, t.staff_signatures_as_written, 5, "E", " E");
    set(t.staff_signatures, t.staff_signatures_as_written, 6, "FG", "F G");
    set(t.staff_signatures, t.staff_signatures_as_written, 7, "HI", "H\tI_");
    // Either side of the length kept with its separator in 16 bytes.
    set(t.staff_signatures, t.staff_signatures_as_written, 8, "N14", "NNNNNNN_NNNNNN");
    set(t.staff_signatures, t.staff_signatures_as_written, 9, "O15", "OOOOOOO OOOOOOO");
    const struct {
        const char* codes;
        const char* field;
    } cases[] = {
        {"001X", "AB"},         {"004X", "-"},           {"", "-"},
        {"001X004X002X", "AB,,CD"},                      {"004X001X004X", "AB"},
        {"004X001X002X", "AB,CD"},
        {"001X004X004X002X", "AB,,,CD"},                 {"005X", "E"},
        {"001X005X", "AB,,E"},  {"006X003X", "F,G,Mr X"}, {"007X", "H I "},
        {"001X999X002X", "AB,CD"},                       {"001X3", "AB,Mr X"},
        {"008X", "NNNNNNN NNNNNN"},                      {"009X", "OOOOOOO,OOOOOOO"},
        {"008X009X008X", "NNNNNNN NNNNNN,OOOOOOO,OOOOOOO,NNNNNNN NNNNNN"},
        {"009X004X001X", "OOOOOOO,OOOOOOO,,AB"},
    };
    for (const auto& c : cases) {
        t.lesson_staff[1] = QString::fromUtf8(c.codes);
        EXPECT_EQ(field(1, 4), QString::fromUtf8(c.field)) << c.codes;
        // The same as the written list with the column's changes.
        QString written = list_lesson_staff_as_written(t, 1);
        // Blanks become commas before underscores and TABs become blanks; in the other order the
        // new blanks would turn into commas too.
        written.replace(u' ', u',').replace(u'_', u' ').replace(u'\t', u' ');
        EXPECT_EQ(field(1, 4), written) << c.codes;
    }
}

TEST_F(LessonTableTest, ANoteWithStudentsIsTrimmedAtItsEnds) {
    const struct {
        const char *note, *added, *removed, *name, *klass;
        const char* field;
    } cases[] = {
        {"  Lab  ", "AAAA", "", "Anna", "7A", "Lab   +7A Anna"},
        {"   ", "AAAA", "", "Anna", "7A", "+7A Anna"},
        {"", "", "AAAA", "Anna  ", "7A", "-7A Anna"},
        {"", "", "AAAA", "", "7A", "-7A"},
        {"", "AAAA", "", "  ", "7A ", "+7A"},
        {"x", "AAAAAAAA", "", "An\tna", "7A", "x +7A An na +7A An na"},
        {"a\tb ", "ZZZZ", "", "Anna", "7A", "a b"},
    };
    for (const auto& c : cases) {
        t.lesson_notes[1] = QString::fromUtf8(c.note);
        t.lesson_added_students[1] = QString::fromUtf8(c.added);
        t.lesson_removed_students[1] = QString::fromUtf8(c.removed);
        t.student_table[1].name = QString::fromUtf8(c.name);
        t.student_table[1].class_designation = QString::fromUtf8(c.klass);
        EXPECT_EQ(field(1, 11), QString::fromUtf8(c.field)) << c.note << "|" << c.name;
    }
}

TEST_F(LessonTableTest, NumbersAreWrittenAsQtWritesThem) {
    // The length and percentages as QString::number writes them, the id
    // zero-padded to six as rightJustified pads it, across the digit counts.
    for (const int value : {0, 5, 9, 10, 45, 99, 100, 101, 999, 1000, 12345, 32767, -1, -99, -100, -32768}) {
        t.lesson_table[1][col_length] = value;
        t.lesson_table[1][col_class_percent] = value;
        t.lesson_table[1][col_lesson_id] = value;
        EXPECT_EQ(field(1, 3), QString::number(value)) << value;
        EXPECT_EQ(field(1, 9), QString::number(value)) << value;
        // rightJustified pads on the left, so a negative id gets its zeros before the minus sign,
        // as in "0000-1".
        EXPECT_EQ(field(1, 12), QString::number(value).rightJustified(6, u'0')) << value;
    }
}

TEST_F(LessonTableTest, TheSelectionPicksLessonsByClassStaffRoomOrStudent) {
    const struct {
        const char *classes, *staff, *rooms, *students;
        std::vector<bool> chosen;  // lessons 1, 2, 4
    } cases[] = {
        {"", "", "", "", {true, true, true}},
        {" 7A ", "", "", "", {true, true, false}},
        {"", " CD ", "", "", {false, false, true}},
        {"", "ALLA", "", "", {true, false, true}},
        {"", "", " A1 ", "", {false, false, true}},
        {"", "", "", "BBBB", {true, false, true}},
        {"", "", "", "QQQQ", {false, false, false}},
    };
    for (const auto& c : cases) {
        ExportSelection selection;
        selection.classes = QString::fromUtf8(c.classes);
        selection.staff = QString::fromUtf8(c.staff);
        selection.rooms = QString::fromUtf8(c.rooms);
        selection.first_row = selection.last_row = 1;
        session.selected_students = QString::fromUtf8(c.students);
        std::vector<bool> chosen;
        for (int l : {1, 2, 4}) chosen.push_back(selected(selection, l));
        EXPECT_EQ(chosen, c.chosen) << c.classes << c.staff << c.rooms << c.students;
    }
    // A student removed from a lesson of the class does not take part in it.
    t.lesson_removed_students[4] = QStringLiteral("BBBB");
    ExportSelection selection;
    session.selected_students = QStringLiteral("BBBB");
    // Once the student is removed from the lesson, the lesson is no longer picked for that
    // student.
    EXPECT_FALSE(selected(selection, 4));
}

TEST_F(LessonTableTest, TheWeekTestAppliesOnlyToChosenWeeksInWeeklyScheduling) {
    s().weekly_mode = 1;
    s().start_week = 1834;
    s().end_week = 1851;
    t.lesson_weeks[4] = QStringLiteral("1840");
    state.weeks_edit = QStringLiteral("1836-1838");
    state.column_order_edits[12] = QStringLiteral("1");
    export_lesson_table(session, {});
    const QList<QStringList> rows = python_csv_rows(table_path(), true);
    // The header and two lessons remain.
    ASSERT_EQ(rows.size(), 3);  // lesson 4 runs in none of the weeks
    EXPECT_EQ(rows[1], QStringList{"000007"});
    // Outside weekly scheduling the chosen weeks are ignored, so all three lessons are written.
    s().weekly_mode = 0;
    export_lesson_table(session, {});
    EXPECT_EQ(python_csv_rows(table_path(), true).size(), 4);
}

TEST_F(LessonTableTest, APlacedLessonOutsideTheDayIsLeftOut) {
    s().day_end = 289;  // "23.59" read as 24.00
    // Starting at the day's end and lasting 60 makes the lesson end past the day.
    t.lesson_table[4][col_start] = 289;
    t.lesson_table[4][col_length] = 60;
    state.column_order_edits[1] = QStringLiteral("1");
    state.column_order_edits[2] = QStringLiteral("2");
    export_lesson_table(session, {});
    // Lesson 1 and the unplaced lesson 2 only.
    const QList<QStringList> rows = python_csv_rows(table_path(), true);
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(rows[1], (QStringList{"MÅN", " 8.10"}));
    // The unplaced lesson is still written, with an empty day and start.
    EXPECT_EQ(rows[2], (QStringList{"", ""}));
    ExportSelection selection;
    EXPECT_FALSE(selected(selection, 4));
    EXPECT_TRUE(selected(selection, 2));
}

TEST_F(LessonTableTest, TheFileHasTheHeaderAndOneTabSeparatedLinePerLesson) {
    state.set_name_combo = QStringLiteral("Vår");
    state.column_order_edits[5] = QStringLiteral("2");
    state.column_order_edits[0] = QStringLiteral("1");
    state.column_order_edits[11] = QStringLiteral("3");
    // A note with a comma, quotes and a TAB. The TAB is written as a blank so the note stays one
    // field; the comma and quotes stay as they are.
    t.lesson_notes[1] = QStringLiteral("Lab, \"grupp\"\tB");
    export_lesson_table(session, {});
    // The question names the set from the combo and the path of the file.
    EXPECT_EQ(questions(), QStringList{"Vill du exportera vald lektionslista (Vår)\r\ntill " + table_path() + "."});
    const QByteArray bytes = file_bytes(table_path());
    // An empty last field ends its line with the TAB before it, and no more.
    EXPECT_TRUE(bytes.endsWith("\t7B\t\r\n"));
    const QList<QStringList> rows = python_csv_rows(table_path(), true);
    const QList<QStringList> expected{{"Ämne", "Klasser", "Noter"},
                                      {"Ma", "7A,7B", "Lab, \"grupp\" B"},
                                      {"SV A", "7A", ""},
                                      {"Ma", "7B", ""}};
    EXPECT_EQ(rows, expected);
    // The header and three lessons, each line ended by CR LF.
    EXPECT_EQ(bytes.count("\r\n"), 4);
}

// With every column in table order the lines are written without looking
// each column up (the day and start as one cell, a plain note in the line):
// each line must read as its fields one by one.
TEST_F(LessonTableTest, ALineOfAllColumnsInOrderReadsAsItsFieldsOneByOne) {
    // Two more classes, one with a blank inside its designation and one long designation.
    t.class_count = 4;
    set(t.class_designations, t.class_designations_as_written, 3, "8 C", "8 C");
    set(t.class_designations, t.class_designations_as_written, 4, "9D_LONG_NAME_15", "9D_LONG_NAME_15");
    lesson(5, 2, 60, 5, 600, {1, 2, 3}, {1, 2}, {1});  // a start past the table of times
    t.lesson_notes[5] = QStringLiteral(" Lab\tB ");     // blanks to trim, a TAB inside
    lesson(6, 1, 45, 0, 120, {4, 3, 2, 1}, {3}, {});  // not placed, though it has a start
    t.lesson_notes[6] = QStringLiteral("Lab\tB");
    lesson(7, 1, 45, 7, 511, {2}, {}, {1});           // the last day and start of the tables
    t.lesson_added_students[7] = QStringLiteral("BBBB");
    // The lesson count takes in the three new lessons; written lists the lessons expected in the
    // file, in order.
    t.lesson_count = 7;
    s().day_end = 700;  // a day that holds the starts past the tables
    number_all_columns();
    export_lesson_table(session, {});
    const QStringList lines = codepage::decode(file_bytes(table_path())).split(QStringLiteral("\r\n"));
    const int written[] = {1, 2, 4, 5, 6, 7};
    // Splitting after the final CR LF leaves one empty string at the end.
    ASSERT_EQ(lines.size(), std::size(written) + 2);  // the header, the lines and the empty rest
    for (std::size_t k = 0; k < std::size(written); ++k) {
        QStringList fields;
        for (int column = 0; column < table_column_count; ++column)
            fields << field(written[k], column);
        // Each line must equal the fields of its lesson taken one by one and joined with TABs.
        EXPECT_EQ(lines[k + 1], fields.join(u'\t')) << written[k];
    }
}

TEST_F(LessonTableTest, NothingIsWrittenWithoutLessonsAnswerOrColumns) {
    number_all_columns();
    // Answering No to the question writes nothing.
    dialogs.answers = {Answer::No};
    export_lesson_table(session, {});
    EXPECT_FALSE(QFile::exists(table_path()));

    clear_table_columns(state);
    EXPECT_EQ(state.column_order_edits, (std::array<QString, table_column_count>{}));
    // After the boxes are cleared, "0" is the only entry, and it is not a valid number, so the
    // message is shown.
    state.column_order_edits[3] = QStringLiteral("0");
    dialogs.clear();
    export_lesson_table(session, {});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Inga kolumnnummer angivna");
    EXPECT_EQ(dialogs.messages()[0].title, "Exportera till kalkylprogram");
    EXPECT_FALSE(QFile::exists(table_path()));

    number_all_columns();
    // With no lessons the export returns without asking or showing anything.
    t.lesson_count = 0;
    dialogs.clear();
    export_lesson_table(session, {});
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(table_path()));
}

TEST_F(LessonTableTest, ANeverSavedTimetableIsSavedFirstOrNotExported) {
    number_all_columns();
    session.timetable_path.clear();
    int saves = 0;
    // With no path the save callback runs. Since it leaves the path empty, nothing is asked or
    // written.
    export_lesson_table(session, [&] { ++saves; });
    EXPECT_EQ(saves, 1);
    EXPECT_TRUE(dialogs.shown.isEmpty());
    const QString path = dir.filePath(QStringLiteral("ny"));
    // When the save sets a path, the export goes on and writes beside it.
    export_lesson_table(session, [&] { session.timetable_path = path; });
    EXPECT_TRUE(QFile::exists(path + ".txt"));
}

TEST_F(LessonTableTest, AnAutomaticRunUsesItsSetAndPutsTheCurrentOneBack) {
    ExportDialogState set1, set2;
    set1.set_name_combo = QStringLiteral("Ett");
    set2.set_name_combo = QStringLiteral("Två");
    set2.column_order_edits[12] = QStringLiteral("1");
    s().export_set_count = 2;
    // The sets are stored from index 1, matching export_set_count 2 and the set numbers used
    // below.
    s().export_sets[1] = write_export_set(set1, {}, false);
    s().export_sets[2] = write_export_set(set2, {}, false);
    s().current_export_set = 1;
    session.autoexport_set = 2;
    // Whichever answer is given, the run asks with set 2's name, then puts back current set 1 and
    // the dialog state of set 1.
    for (const Answer answer : {Answer::No, Answer::Yes}) {
        dialogs.clear();
        dialogs.answers = {answer};
        export_lesson_table(session, {});
        EXPECT_EQ(questions().value(0), "Vill du exportera vald lektionslista (Två)\r\ntill " + table_path() + ".");
        EXPECT_EQ(s().current_export_set, 1);
        EXPECT_EQ(state.set_name_combo, "Ett");
    }
    // The file written on Yes has set 2's only column, the lesson id.
    EXPECT_EQ(python_csv_rows(table_path(), true).value(1), QStringList{"000007"});
}

// Saving after the settings were read starts the table of a set in a dialog
// not set up since: its columns are headed as the set-up heads them.
TEST_F(LessonTableTest, AnAutomaticRunHeadsTheColumnsInTheWordsOfStaffOnlyMode) {
    // In staff-only mode with a custom rooms word, the headings of the subject and room columns
    // change.
    s().staff_only_mode = 1;
    session.rooms_word = QStringLiteral("Platser");
    ExportDialogState set;
    set.set_name_combo = QStringLiteral("Pass");
    set.column_order_edits[0] = QStringLiteral("1");
    set.column_order_edits[6] = QStringLiteral("2");
    s().export_sets[1] = write_export_set(set, {}, false);
    // The dialog state is reset, so the headings can only come from the stored set.
    state = ExportDialogState{};
    session.autoexport_set = 1;
    export_lesson_table(session, {});
    EXPECT_EQ(python_csv_rows(table_path(), true).value(0), (QStringList{"Verksamhet", "Platser"}));
}

TEST_F(LessonTableTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothingBehind) {
    number_all_columns();
    // A folder where the file should go cannot be replaced by it.
    ASSERT_TRUE(QDir().mkdir(table_path()));
    export_lesson_table(session, {});
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Kan inte skriva filen " + table_path() + ". Det finns en mapp med samma namn.");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(table_path()).isDir());
    // No file, hidden ones included, is left in the folder after the failure.
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
}

}  // namespace
