/*
 * Tests the student model: page names for chosen students, the four-character student key, reading
 * the student list file, class group lists and the indexed key look-up. read_student_list fills
 * student_table and student_count from a code-page text file and reports faults through the
 * session's dialogs, an error log and the clipboard; any fault leaves no students.
 * parse_class_list builds the class indices that find_student_class and the group-list look-ups
 * resolve against. Group lists are texts of a class name, "//" and whole four-character keys, and
 * GroupListReport::Command scopes when malformed lists are reported.
 */
#include "model/students.h"

#include "grid/list_boxes.h"
#include "model/entity_lists.h"
#include "model/text_rules.h"
#include "platform/codepage.h"
#include "support/test_session.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <memory>
#include <gtest/gtest.h>

namespace {

// Two chosen students of one class and name get pages of their own.
TEST(StudentPageNames, ARepeatedNameGetsItsCount) {
    // Three students share one name; two of them are in 7A.
    TestSession ts;
    Timetable& t = ts.session.timetable;
    t.student_table[1] = {QStringLiteral("Erik Ek"), QStringLiteral("0001"), QStringLiteral("7A")};
    t.student_table[2] = {QStringLiteral("Erik Ek"), QStringLiteral("0002"), QStringLiteral("7A")};
    t.student_table[3] = {QStringLiteral("Erik Ek"), QStringLiteral("0003"), QStringLiteral("7B")};
    t.student_count = 3;
    // The numbers are read four digits at a time: 0001, 0009, 0002, 0003, 0001, and a trailing
    // lone digit gives no page. Row 9 lies past student_count, so it gives an empty name; the
    // second and third 7A pages get counts 2 and 3, while the 7B student, alone in its class, gets
    // none.
    EXPECT_EQ(student_page_names(t, QStringLiteral("000100090002000300010")),
              (QStringList{"7A Erik Ek", "", "7A Erik Ek 2", "7B Erik Ek", "7A Erik Ek 3"}));
}

// Each row lists written forms of one number that must give the same key, with or without a dash
// or a leading century.
TEST(StudentKey, AllWrittenFormsOfANumberGiveOneKey) {
    const struct {
        std::vector<const char*> forms;
        const char* decade;
        QByteArray bytes;
    } cases[] = {
        {{"050101-1234", "0501011234", "20050101-1234", "200501011234"}, "", QByteArray("R*+7")},
        {{"190512-1234", "20190512-1234", "1905121234"}, "", QByteArray("zS57")},
        // The decade digit raises the characters of its bits 1, 2, 4, 8 by 100;
        // "0" counts as 10. Keys are code-page bytes up to 231, kept exactly.
        {{"050101-1234"}, "0", QByteArray("R\x8E+\x9B")},
        {{"050101-1234"},
         "7",
         QByteArray("\xB6\x8E\x8F"
                    "7")},
        {{"5999999999"}, "", QByteArray("\x83\x83\x83\x83")},
        {{"0000001234"}, "", QByteArray("  !7")},
        // Odd forms: short, a second dash, a century on a short number.
        {{"12345"}, "", QByteArray("7M  ")},
        {{"05-01-01-12"}, "", QByteArray("R!!\x1F")},
        {{"2005-0101"}, "2", QByteArray(" \xB6*!")},
        {{"19050101123456"}, "1", QByteArray("\xB6*+7")},
        {{"0501011234"}, " 5", QByteArray("\xB6*\x8F"
                                         "7")},
    };
    // Every form of a case is keyed with that case's decade text.
    for (const auto& c : cases) {
        for (const char* form : c.forms) {
            const QString key = student_key(QString::fromLatin1(form), QString::fromLatin1(c.decade));
            // A key is always four characters, whatever the form's length.
            EXPECT_EQ(key.size(), 4) << form;
            // Keys are compared as code-page bytes, since several characters lie above the ASCII
            // range.
            EXPECT_EQ(codepage::encode(key), c.bytes) << form << " decade " << c.decade;
        }
    }
}

// A student list file in a temporary folder that is also the current folder,
// where the error log is written.
struct StudentList : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    QTemporaryDir dir;
    // Taken when the fixture is built, before SetUp changes the current folder, so TearDown can go
    // back to it.
    QString previous_folder = QDir::currentPath();
    // Counts calls to the unload hook of the students dialog; each read makes one.
    int unloads = 0;

    // The fixed clock makes the log date predictable: 5 March 2024 is written as 240305.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        QDir::setCurrent(dir.path());
        ts.windows.on_unload_students_dialog = [this] { ++unloads; };
        s.clock.set_fixed(QDateTime(QDate(2024, 3, 5), QTime(10, 0)));
    }
    void TearDown() override { QDir::setCurrent(previous_folder); }

    // Lines are joined and encoded in the code page the program reads.
    void write(const QString& name, const QStringList& lines) {
        QFile file(dir.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(codepage::join_lines(lines));
    }
    // Writes the list as elever.txt, points the settings at it and reads it into the session's
    // timetable.
    void read(const QStringList& lines) {
        write(QStringLiteral("elever.txt"), lines);
        s.settings.student_list_file = dir.filePath(QStringLiteral("elever.txt"));
        read_student_list(s.timetable, s.settings, s.dialogs, s.windows, s.clock, s.clipboard, s.config_folder);
    }
    // Gives an empty text when no log was written.
    QString log() const {
        QFile file(dir.filePath(QStringLiteral("Elevlistan.log")));
        return file.open(QIODevice::ReadOnly) ? codepage::decode(file.readAll()) : QString();
    }
};

// student_count starts at 5 to show that a read replaces the old rows rather than appending to
// them.
TEST_F(StudentList, ReadsNameKeyAndClass) {
    t.student_count = 5;
    // The header, the line "abcd" and the blank line add no students and raise no dialog; the
    // other four lines each give one student.
    read({QStringLiteral("NAMN\tPersonnummer\tKlass"), QStringLiteral("abcd"), QString(),
          QStringLiteral("  Anna Berg\t050101-1234\t7a  "), QStringLiteral("Bo Åkesson\t20060202-2345\t7b, x\t3"),
          QStringLiteral("Cia Dahl\t0703033456"), QStringLiteral("Dan Ek\t0000001234\t7A")});
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    ASSERT_EQ(t.student_count, 4);
    EXPECT_EQ(unloads, 1);
    // Traced: Anna's name and class are trimmed; Bo's century is dropped, the fourth field 3 is
    // the decade digit, and "7b, x" becomes "7B  X"; Cia has no class field, so her class is a
    // null text; Dan's key is given as text.
    const StudentRecord expected[] = {
        {QStringLiteral("Anna Berg"), student_key(QStringLiteral("0501011234"), {}), QStringLiteral("7a")},
        {QStringLiteral("Bo Åkesson"), student_key(QStringLiteral("0602022345"), QStringLiteral("3")),
         QStringLiteral("7B  X")},
        {QStringLiteral("Cia Dahl"), student_key(QStringLiteral("0703033456"), {}), QString()},
        {QStringLiteral("Dan Ek"), QStringLiteral("  !7"), QStringLiteral("7A")},
    };
    for (int i = 1; i <= 4; ++i) EXPECT_EQ(t.student_table[i], expected[i - 1]) << i;

    // With classes 7C and 7A, a student's class resolves to index 2, whether written "7a" or "7A";
    // a student without a class gives 0.
    t.class_list_text = QStringLiteral("7C\r\n7A");
    parse_class_list(s);
    EXPECT_EQ(find_student(t, QStringLiteral("  !7")), 4);
    // find_student compares whole keys exactly; the same characters in another order do not match.
    EXPECT_EQ(find_student(t, QStringLiteral("!7  ")), 0);
    EXPECT_EQ(get_student_class(t, expected[1].key), QStringLiteral("7B  X"));
    // An unknown key gives an empty class.
    EXPECT_EQ(get_student_class(t, QStringLiteral("zzzz")), QString());
    EXPECT_EQ(find_student_class(t, 1), 2);
    EXPECT_EQ(find_student_class(t, 4), 2);
    EXPECT_EQ(find_student_class(t, 3), 0);
}

// The lines are: a two-letter name, blanks instead of tabs, letters for a number, too short a
// number and an empty number.
TEST_F(StudentList, AMalformedLineIsReportedAndTheProgramGoesOnWithoutStudents) {
    // The message says what happens: the list is not read, and the program goes on.
    for (const char* line : {"Al\t0501011234\t7A", "Anna Berg 0501011234 7A", "Anna Berg\tokänt\t7A",
                             "Anna Berg\t12\t7A", "Anna Berg\t\t7A"}) {
        ts.dialogs.clear();
        // The first line is well formed, yet the bad second line still leaves student_count at 0.
        read({QStringLiteral("Eva Holm\t0501011234\t7A"), QString::fromUtf8(line)});
        ASSERT_EQ(ts.dialogs.shown.size(), 1) << line;
        QString shown_line = QString::fromUtf8(line);
        // The message shows the offending line with every tab written as <tab>.
        shown_line.replace(u'\t', QStringLiteral("<tab>"));
        EXPECT_EQ(ts.dialogs.shown[0].text,
                  QStringLiteral("Elevlistan har inte rätt format. Fel i raden:\r\n") + shown_line +
                      QStringLiteral("\r\n\r\nRätt format är\r\nnamn<tab>personnummer<tab>klass\r\n"
                                     "Rätta listan, t ex i Anteckningar. Elevlistan har inte lästs in."));
        EXPECT_EQ(ts.dialogs.shown[0].title, QStringLiteral("Fel i elevlista"));
        EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Critical);
        EXPECT_EQ(t.student_count, 0) << line;
    }
    EXPECT_FALSE(ts.exit.ended);
    // One unload per read, five reads.
    EXPECT_EQ(unloads, 5);
}

TEST_F(StudentList, TwoStudentsWithOneKeyAreLoggedUntilTheDecadeDigitTellsThemApart) {
    // An earlier log text is kept: the new lines are appended after it.
    write(QStringLiteral("Elevlistan.log"), {QStringLiteral("tidigare")});
    // Anna's and Bo's numbers differ but give one key, so Bo is logged against Anna; Cia does not
    // collide.
    QStringList lines = {QStringLiteral("Anna Berg\t050101-1234\t7A"), QStringLiteral("Bo Ek\t1501011233\t7B"),
                         QStringLiteral("Cia Dahl\t0703033456\t7C")};
    read(lines);

    // Format: date as YYMMDD, two blanks, class, two blanks, name, then the student the key
    // repeats, as class and name.
    const QString log_line = QStringLiteral("240305  7B  Bo Ek kolliderar med 7A  Anna Berg\r\n");
    EXPECT_EQ(log(), QStringLiteral("tidigare\r\n") + log_line + crlf);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    const auto& shown = ts.dialogs.shown[0];
    EXPECT_EQ(shown.title, QStringLiteral("Elevlistan behöver redigeras"));
    EXPECT_EQ(shown.icon, MessageIcon::Critical);
    EXPECT_TRUE(
        shown.text.startsWith(QStringLiteral("Till administratören: (Denna text är kopierad till klippbordet "
                                             "för utskrift.)\r\n\r\nProgrammet använder internt inte")));
    EXPECT_TRUE(shown.text.endsWith(QStringLiteral("Se vid behov filen ") + dir.filePath("Elevlistan.log") +
                                    QStringLiteral(".\r\n\r\n") + log_line +
                                    QStringLiteral("\r\nElevlistan har inte lästs in.")));
    // The clipboard holds the message without its last sentence.
    EXPECT_EQ(ts.clipboard.text() + QStringLiteral("\r\nElevlistan har inte lästs in."), shown.text);
    EXPECT_EQ(t.student_count, 0);
    EXPECT_FALSE(ts.exit.ended);

    // With the decade digit on the later student's line the list reads.
    ts.dialogs.clear();
    // A fourth field 5 gives Bo a decade digit, which changes his key so it no longer equals
    // Anna's.
    lines[1] += QStringLiteral("\t5");
    read(lines);
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());
    ASSERT_EQ(t.student_count, 3);
    EXPECT_NE(t.student_table[2].key, t.student_table[1].key);
    EXPECT_EQ(t.student_table[3].key, student_key(QStringLiteral("0703033456"), {}));
}

// The repeat is reported against the student it repeats, not the first one.
TEST_F(StudentList, ARepeatedKeyNamesTheStudentItRepeats) {
    // Bo and Dan give one key; the log names Bo, the row Dan repeats, not Anna at the top of the
    // list.
    read({QStringLiteral("Anna Berg\t0501011234\t7A"), QStringLiteral("Bo Ek\t0602021234\t7B"),
          QStringLiteral("Cia Dahl\t0703031234\t7C"), QStringLiteral("Dan Ek\t0602021239\t7D")});
    EXPECT_TRUE(log().contains(QStringLiteral("7D  Dan Ek kolliderar med 7B  Bo Ek\r\n")));
    EXPECT_EQ(t.student_count, 0);
}

// The list lies in a subfolder; the log must be written beside it, not in the current folder.
TEST_F(StudentList, TheErrorLogLiesBesideTheListAndTheMessageSaysWhere) {
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("lista")));
    write(QStringLiteral("lista/elever.txt"),
          {QStringLiteral("Anna Berg\t0501011234"), QStringLiteral("Bo Ek\t0501011234")});
    s.settings.student_list_file = dir.filePath(QStringLiteral("lista/elever.txt"));
    read_student_list(s.timetable, s.settings, s.dialogs, s.windows, s.clock, s.clipboard, s.config_folder);
    const QString path = dir.filePath(QStringLiteral("lista/Elevlistan.log"));
    EXPECT_TRUE(QFile::exists(path));
    EXPECT_FALSE(QFile::exists(dir.filePath(QStringLiteral("Elevlistan.log"))));  // not the current folder
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_TRUE(ts.dialogs.shown[0].text.contains(QStringLiteral("Se vid behov filen ") + path + u'.'));
}

TEST_F(StudentList, AnUnwritableErrorLogIsReported) {
    // A folder named Elevlistan.log makes the log file impossible to open for writing.
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("Elevlistan.log")));
    read({QStringLiteral("Anna Berg\t0501011234"), QStringLiteral("Bo Ek\t0501011234")});
    // Two dialogs appear, and the second reports the unwritable log; the list is still not read.
    ASSERT_EQ(ts.dialogs.shown.size(), 2);
    EXPECT_TRUE(ts.dialogs.shown[1].text.startsWith(QStringLiteral("Kan inte skriva Elevlistan.log.\r\n")));
    EXPECT_EQ(ts.dialogs.shown[1].title, QStringLiteral("Inläsning av elever"));
    EXPECT_EQ(t.student_count, 0);
}

TEST_F(StudentList, AMissingOrOverlongListIsAReadFailure) {
    s.settings.student_list_file = dir.filePath(QStringLiteral("saknas.txt"));
    // student_count starts at 3 to show a failed read also clears the old students.
    t.student_count = 3;
    read_student_list(s.timetable, s.settings, s.dialogs, s.windows, s.clock, s.clipboard, s.config_folder);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_TRUE(ts.dialogs.shown[0].text.startsWith(QStringLiteral("Fel vid läsning av ") +
                                                    s.settings.student_list_file + crlf));
    EXPECT_EQ(ts.dialogs.shown[0].title, QStringLiteral("Inläsning av elever"));
    EXPECT_EQ(t.student_count, 0);

    QStringList lines;
    for (int i = 1; i <= 601; ++i)
        lines << QStringLiteral("Elev %1\t0%2%3\t9A").arg(i).arg(i, 8, 10, QLatin1Char('0')).arg(i % 10);
    // Exactly 600 students are accepted; the 601st line turns the read into a failure with no
    // students.
    read(lines.mid(0, 600));
    EXPECT_EQ(t.student_count, 600);
    ts.dialogs.clear();
    read(lines);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, QStringLiteral("Fel vid läsning av ") + s.settings.student_list_file +
                                            QStringLiteral("\r\nListan har fler än 600 elever."));
    EXPECT_EQ(t.student_count, 0);
    EXPECT_FALSE(ts.exit.ended);

    // With no list file set, reading leaves no students.
    s.settings.student_list_file.clear();
    t.student_count = 3;
    read_student_list(s.timetable, s.settings, s.dialogs, s.windows, s.clock, s.clipboard, s.config_folder);
    EXPECT_EQ(t.student_count, 0);
}

// Classes 7A, 7B, GR1 and EN2; students A, B (class 7A) and C (class 7B);
// GR1's group list holds A and C, EN2's is malformed.
struct GroupLists : ::testing::Test {
    TestSession ts;
    Session& s = ts.session;
    Timetable& t = s.timetable;
    // Keys with blanks at different places check that keys are handled as whole four-character
    // units.
    const QString a = QStringLiteral("A  X");
    const QString b = QStringLiteral(" BX ");
    const QString c = QStringLiteral("CCCC");

    // The class list gives 7A index 1, 7B 2, GR1 3 and EN2 4. EN2's key part "abcde" has five
    // characters, no whole number of keys. Lesson 1 is for GR1; lesson 2 is for 7B and GR1.
    void SetUp() override {
        t.class_list_text = QStringLiteral("7A\r\n7B\r\nGR1\r\nEN2");
        parse_class_list(s);
        t.student_table[1] = {QStringLiteral("Anna"), a, QStringLiteral("7a")};
        t.student_table[2] = {QStringLiteral("Bo"), b, QStringLiteral("7A")};
        t.student_table[3] = {QStringLiteral("Cia"), c, QStringLiteral("7B")};
        t.student_count = 3;
        t.class_group_lists[1] = QStringLiteral("GR1//") + a + c;
        t.class_group_lists[2] = QStringLiteral("EN2//abcde");
        t.lesson_classes[1] = QStringLiteral("003X");
        t.lesson_classes[2] = QStringLiteral("002X003X");
    }
};

TEST_F(GroupLists, LookupsFindTheSlot) {
    const struct {
        int class_index;
        QString students;
        int slot;
    } cases[] = {{3, a + c, 1}, {1, {}, -3}, {2, {}, -3}};
    for (const auto& x : cases) {
        const GroupListLookup found = get_class_group_students(s.timetable, s.group_lists, x.class_index);
        EXPECT_EQ(found.group_students, x.students) << x.class_index;
        EXPECT_EQ(found.group_list_slot, x.slot) << x.class_index;
    }
    EXPECT_TRUE(ts.dialogs.shown.isEmpty());

    // Once every slot up to max_class_group_lists is taken, a class without a list gets 0, while
    // GR1 still finds slot 1.
    for (int i = 3; i <= max_class_group_lists; ++i) t.class_group_lists[i] = QStringLiteral("X%1//").arg(i);
    EXPECT_EQ(get_class_group_students(s.timetable, s.group_lists, 1).group_list_slot, 0);
    EXPECT_EQ(get_class_group_students(s.timetable, s.group_lists, 3).group_list_slot, 1);

    // Without students no members are given, but the slot is still found.
    t.student_count = 0;
    const GroupListLookup found = get_class_group_students(s.timetable, s.group_lists, 3);
    EXPECT_EQ(found.group_students, QString());
    EXPECT_EQ(found.group_list_slot, 1);
}

TEST_F(GroupLists, AKeyPartThatIsNoWholeNumberOfKeysIsReported) {
    // The malformed list still gives its slot, 2, but no students, with one exclamation dialog.
    const GroupListLookup found = get_class_group_students(s.timetable, s.group_lists, 4);
    EXPECT_EQ(found.group_students, QString());
    EXPECT_EQ(found.group_list_slot, 2);
    ASSERT_EQ(ts.dialogs.shown.size(), 1);
    EXPECT_EQ(ts.dialogs.shown[0].text, QStringLiteral("Fel i grupplista för EN2"));
    EXPECT_EQ(ts.dialogs.shown[0].title, QString());
    EXPECT_EQ(ts.dialogs.shown[0].icon, MessageIcon::Exclamation);
}

TEST_F(GroupLists, ACommandReportsEachMalformedListOnceAtItsEnd) {
    // Lesson 3 is for EN2 and 7B, and 7B's list "xyz" is also malformed, so every look-up meets
    // two bad lists.
    t.class_group_lists[3] = QStringLiteral("7B//xyz");
    t.lesson_classes[3] = QStringLiteral("004X002X");
    // Collects the texts shown so far and clears them, so each check sees only new messages.
    const auto texts = [&] {
        QStringList shown;
        for (const auto& message : ts.dialogs.shown) shown << message.text;
        ts.dialogs.shown.clear();
        return shown;
    };
    const auto look_up_often = [&] {
        for (int round = 0; round < 3; ++round) {
            get_lesson_students(s.timetable, s.group_lists, 3);
            is_student_in_lesson_groups(s.timetable, s.group_lists, a, 3);
        }
    };
    const QStringList both{"Fel i grupplista för EN2", "Fel i grupplista för 7B"};
    {
        // Inside a command the six rounds of look-ups show nothing; the report comes when the
        // outermost command ends.
        const GroupListReport::Command command(s.group_lists);
        look_up_often();
        {
            // A command run by another one leaves the report to the outer one.
            const GroupListReport::Command inner(s.group_lists);
            look_up_often();
        }
        EXPECT_TRUE(texts().isEmpty());
    }
    // Each malformed list appears once, in the order the lesson's classes name them: EN2, then 7B.
    EXPECT_EQ(texts(), both);
    // The next command reports them again, and outside a command every lookup does.
    {
        const GroupListReport::Command command(s.group_lists);
        look_up_often();
    }
    EXPECT_EQ(texts(), both);
    // With no command open, each look-up reports at once, so two look-ups give both messages
    // twice.
    get_lesson_students(s.timetable, s.group_lists, 3);
    get_lesson_students(s.timetable, s.group_lists, 3);
    EXPECT_EQ(texts(), both + both);
}

TEST_F(GroupLists, LessonStudentsComeFromAddedStudentsAndGroupLists) {
    t.lesson_added_students[2] = b;
    // Added students come first, then the group lists of the lesson's classes: 7B has none and GR1
    // gives A and C.
    EXPECT_EQ(get_lesson_students(s.timetable, s.group_lists, 2), b + a + c);
    EXPECT_EQ(is_student_in_lesson_groups(s.timetable, s.group_lists, c, 2), 1);
    // is_student_in_lesson_groups looks only in group lists, so Bo, who is only added, gives 0.
    EXPECT_EQ(is_student_in_lesson_groups(s.timetable, s.group_lists, b, 2), 0);
    // Keys are compared on 4-character boundaries only.
    EXPECT_EQ(is_student_in_lesson_groups(s.timetable, s.group_lists, QStringLiteral("  XC"), 1), 0);

    // Without GR1's list only the added student is left.
    t.class_group_lists[1].clear();
    EXPECT_EQ(get_lesson_students(s.timetable, s.group_lists, 2), b);
    EXPECT_EQ(is_student_in_lesson_groups(s.timetable, s.group_lists, c, 2), 0);
}

TEST_F(GroupLists, ClassTimetablesShowLessonsOfTheirStudentsByTheMenuTicks) {
    bool& added = s.view.added_students_ticked;
    bool& groups = s.view.group_lists_ticked;
    // Bo of 7A is added to lesson 1, which is for GR1.
    t.lesson_added_students[1] = b;

    // With neither menu tick set, no students are counted.
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 1, 1), 0);
    added = true;
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 1, 1), 1);  // Bo of 7A is added
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 2, 1), 0);
    groups = true;
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 2, 1), 1);  // Cia of 7B is in GR1
    added = false;
    // Anna's class is written "7a" and still counts for 7A.
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 1, 1), 1);  // Anna of 7A is in GR1
    t.class_group_lists[1] = QStringLiteral("GR1//") + c;
    // With only Cia in GR1 and added students unticked, 7A has no student in the lesson.
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 1, 1), 0);

    t.student_count = 0;
    // With no students, no class has students in any lesson.
    EXPECT_EQ(has_class_students_in_lesson(s.timetable, s.group_lists, added, groups, 2, 1), 0);
}

}  // namespace

namespace {

// The indexed look-up against the linear one over keys that differ only in
// case or blanks, a duplicate, an empty key and a row past the count; then
// after the table changes under it.
TEST(StudentKeyIndex, FindsWhatTheLinearSearchFinds) {
    auto timetable = std::make_unique<Timetable>();
    Timetable& t = *timetable;
    // Rows 1 and 4 share "AB12", row 5 has an empty key, row 6 a three-character one, and row 7
    // lies past the count until the count is raised.
    const QString keys[] = {QStringLiteral("AB12"), QStringLiteral("ab12"), QStringLiteral(" B12"),
                            QStringLiteral("AB12"), QString(),            QStringLiteral("AB1"),
                            QStringLiteral("ZZZZ")};
    for (int i = 0; i < 7; ++i) t.student_table[i + 1].key = keys[i];
    t.student_count = 6;
    // The asked keys add reordered blanks, a padded "AB1 " and "QQQQ", which no row holds at
    // first.
    const QString asked[] = {QStringLiteral("AB12"), QStringLiteral("ab12"), QStringLiteral(" B12"),
                             QStringLiteral("B12 "), QString(),            QStringLiteral("AB1"),
                             QStringLiteral("AB1 "), QStringLiteral("ZZZZ"), QStringLiteral("QQQQ")};
    StudentKeyIndex index;
    auto expect_same = [&](const char* when) {
        // The index is refreshed before each comparison, since the test changes the table between
        // them.
        index.refresh(t);
        for (const QString& key : asked) EXPECT_EQ(index.find(key), find_student(t, key)) << when << " '" << key.toStdString() << "'";
    };
    expect_same("read");
    // With the duplicate, the index gives row 1, the first match, as the linear search does.
    EXPECT_EQ(index.find(QStringLiteral("AB12")), 1);
    // Row 1 now holds "QQQQ", so "AB12" must move to row 4.
    t.student_table[1].key = QStringLiteral("QQQQ");
    expect_same("a key changed");
    // Raising the count brings row 7's "ZZZZ" into range.
    t.student_count = 7;
    expect_same("a row added");
    t.student_count = 3;
    expect_same("rows dropped");
    t.student_count = 0;
    expect_same("no students");
}

}  // namespace

namespace {

// Resetting in place leaves what a fresh value holds, texts null.
TEST(StudentData, ResetInPlaceLeavesAFreshValue) {
    StudentData students;
    students.student_table[1] = {QStringLiteral("Anna"), QStringLiteral("R*+7"), QStringLiteral("")};
    // The last row is set so the reset is seen to reach the end of the table.
    students.student_table[max_students].name = QStringLiteral("Sist");
    students.student_count = 1;
    // An empty but non-null text, which compares equal to a null one.
    students.class_group_lists[1] = QStringLiteral("");
    reset_student_data(students);
    EXPECT_TRUE(students == StudentData{});
    // The null checks are needed because an empty QString compares equal to a null one, so the
    // equality alone would not show the texts were reset to null.
    EXPECT_TRUE(students.student_table[1].class_designation.isNull());
    EXPECT_TRUE(students.class_group_lists[1].isNull());
}

}  // namespace
