/*
 * Tests log_timetable_opening and remove_own_log_entry against a real log file in a temporary
 * folder. Each test sets up the session, writes log text with write_log, calls open() and/or
 * remove(), then checks three things: the file's text, the session's own_log_time_mark and the
 * dialogs recorded by the scripted dialogs. Removal finds the session's own line by the time mark
 * that opening stores, so removal only has something to take out after an open(). A log that
 * cannot be read shows as "<missing>", so an absent file is told apart from an empty one.
 */
#include "model/text_rules.h"
#include "workflows/shared_use_log.h"

#include "support/test_session.h"

#include <QDir>
#include <QFile>
#include <QLockFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A session with the log on, a timetable open and the clock at 2024-03-15
// 12.34.56 (time mark 45296); the log lies in a folder of its own.
class SharedUseLog : public ::testing::Test {
protected:
    void SetUp() override {
        // ASSERT_TRUE in SetUp ends the test before anything is written when the temporary folder
        // could not be made.
        ASSERT_TRUE(folder.isValid());
        session().settings.shared_use_log = 1;
        // The log holds this path as /SKOLA/SCHEMA VT (see own_line), upper-cased and with the
        // comma as a space, while warnings quote it as written here.
        session().timetable_path = QStringLiteral("/skola/Schema,vt");
        at(12, 34, 56);
    }

    Session& session() { return t.session; }
    // Worked number: 12.34.56 gives the mark 12*3600 + 34*60 + 56 = 45296, and the date field
    // 240315 is this day as yymmdd.
    void at(int h, int m, int s) { session().clock.set_fixed(QDateTime(QDate(2024, 3, 15), QTime(h, m, s))); }
    QString path(const QString& name = QStringLiteral("Planora.log")) const { return QDir(folder.path()).filePath(name); }

    // WriteOnly truncates, so each call replaces the whole log; the text goes out as Latin-1, the
    // same encoding log() decodes with.
    void write_log(const QString& text, const QString& name = QStringLiteral("Planora.log")) {
        QFile file(path(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toLatin1());
    }
    QString log(const QString& name = QStringLiteral("Planora.log")) const {
        QFile file(path(name));
        return file.open(QIODevice::ReadOnly) ? QString::fromLatin1(file.readAll()) : QStringLiteral("<missing>");
    }

    // Both helpers pass the temporary folder explicitly as the folder the log lies in.
    void open() { log_timetable_opening(session(), folder.path()); }
    void remove() { remove_own_log_entry(session(), folder.path()); }

    TestSession t;
    QTemporaryDir folder;
};

// The line this session's opening at 12.34.56 produces: the date, the upper-cased path, the ///
// separator, the mark and CRLF.
const QString own_line = QStringLiteral("240315 /SKOLA/SCHEMA VT /// 45296\r\n");

TEST_F(SharedUseLog, SwitchedOffOrWithoutPathNothingIsReadOrWritten) {
    session().settings.shared_use_log = 0;
    open();
    session().settings.shared_use_log = 1;
    session().timetable_path.clear();
    open();
    EXPECT_EQ(log(), QStringLiteral("<missing>"));
    EXPECT_EQ(session().own_log_time_mark, 0);

    const QString old = QStringLiteral("240314 /X /// 5\r\n");
    write_log(old);
    // own_log_time_mark is still 0, so there is no own line to take out and the file is not
    // rewritten.
    remove();
    EXPECT_EQ(log(), old);
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST_F(SharedUseLog, OpeningAppendsTheOwnLineWithANormalizedPath) {
    const QString other = QStringLiteral("240315 /SKOLA/ANNAT /// 3600\r\n");
    write_log(other);
    open();
    // The other line has today's date but another path, so it is kept, the own line is appended
    // after it, and no warning is shown.
    EXPECT_EQ(log(), other + own_line);
    EXPECT_EQ(session().own_log_time_mark, 45296.0f);
    EXPECT_TRUE(t.dialogs.shown.isEmpty());

    // Opening the same timetable again replaces the program's own line
    // instead of warning about it.
    at(13, 0, 0);
    // own_log_time_mark still holds 45296 from the first opening, and the line carrying it is
    // replaced with one marked 46800 rather than reported.
    open();
    EXPECT_EQ(log(), other + QStringLiteral("240315 /SKOLA/SCHEMA VT /// 46800\r\n"));
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST_F(SharedUseLog, WarnsWithTheTimeAnotherProgramOpenedTheSameTimetableToday) {
    const struct {
        const char* mark;
        const char* shown;
    } cases[] = {
        {"45296", "12.34"},
        {"32460", "9.01"},
        {"45296,75", "12.34"},  // another program's decimal form: its whole seconds
        {"59", "0.00"},
        {"99999999999999999999", "596523.14"},  // held at the largest whole number of seconds
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mark);
        // Resetting the mark keeps the line written for this case from being taken as the
        // session's own.
        session().own_log_time_mark = 0;
        t.dialogs.clear();
        const QString other = QStringLiteral("240315 /SKOLA/SCHEMA VT /// ") + QLatin1String(c.mark) + crlf;
        write_log(other);
        open();
        ASSERT_EQ(t.dialogs.messages().size(), 1);
        const ScriptedDialogs::Shown shown = t.dialogs.messages()[0];
        // The time is shown as hours without a leading zero and two-digit minutes, with seconds
        // dropped: 32460 is 9 h 1 min and gives 9.01. For the largest case, 2147483647 s is 596523
        // h and 847 s, giving 596523.14.
        EXPECT_EQ(shown.text, QStringLiteral("/skola/Schema,vt öppnades av en annan användare ") +
                                  QLatin1String(c.shown) + u'.' + crlf + crlf +
                                  QStringLiteral("Om båda sparar förloras de först sparade ändringarna."));
        EXPECT_EQ(shown.title, QStringLiteral("Öppna schema"));
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        EXPECT_EQ(log(), other + own_line);  // the opening goes on
    }
}

TEST_F(SharedUseLog, OnlyAWholePathOnALineOfTodayCounts) {
    write_log(QStringLiteral("240314 /SKOLA/SCHEMA VT /// 45000\r\n"     // yesterday
                             "240315 /SKOLA/SCHEMA VTX /// 45000\r\n"    // the path is a prefix of this one
                             "240315 X/SKOLA/SCHEMA VT /// 45000\r\n"    // and a suffix of this one
                             "2403150 /SKOLA/SCHEMA VT /// 45000\r\n"    // no date field
                             "240315 /SKOLA/SCHEMA VT 45000\r\n"));      // no time mark field
    // Each line differs from the own one in one field only, so a match needs today's date and the
    // whole path between the separators, not a substring of it.
    open();
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST_F(SharedUseLog, RemovalKeepsOnlyTheOtherLinesOfToday) {
    const QString others = QStringLiteral("240315 /SKOLA/A /// 145296\r\n"   // ends with the own mark
                                          "240315 /SKOLA/B /// 452960\r\n"    // begins with it
                                          "240315 /SKOLA/C /// 45296\r\n");   // opened in the same second
    // The first line has the own path and the own mark but yesterday's date. The three lines of
    // today contain or equal 45296 in their marks but name other paths.
    write_log(QStringLiteral("240314 /SKOLA/SCHEMA VT /// 45296\r\n") + others);
    open();
    EXPECT_TRUE(t.dialogs.shown.isEmpty());

    // The line goes even when the path has been emptied (a cancelled open
    // dialog) and the setting switched off since it was written.
    session().timetable_path.clear();
    session().settings.shared_use_log = 0;
    remove();
    // Removal also drops the line of an earlier day, which is why exactly the three lines of today
    // remain.
    EXPECT_EQ(log(), others);
    // Removal resets the mark, so the next remove() finds no own line and leaves even the
    // yesterday line below in place.
    EXPECT_EQ(session().own_log_time_mark, 0);

    // A second removal leaves the log alone.
    const QString later = others + QStringLiteral("240314 /SKOLA/C /// 1\r\n");
    write_log(later);
    remove();
    EXPECT_EQ(log(), later);
    EXPECT_TRUE(t.dialogs.shown.isEmpty());
}

TEST_F(SharedUseLog, ALogOfMoreThanAHundredOtherLinesIsNotRewritten) {
    for (const int n : {100, 101}) {
        SCOPED_TRACE(n);
        QString others;
        for (int i = 1; i <= n; ++i) others += QStringLiteral("240315 /SKOLA/S%1 /// %1\r\n").arg(i);
        write_log(others);
        open();
        remove();
        // With 100 other lines the own line is taken out again. With 101, the log keeps the own
        // line that opening appended, so the limit stops only the rewrite on removal, not the
        // append.
        EXPECT_EQ(log(), n == 100 ? others : others + own_line);
    }
}

TEST_F(SharedUseLog, ALockedLogIsReadAsEmptyAndNotWritten) {
    const QString other = QStringLiteral("240315 /SKOLA/SCHEMA VT /// 3600\r\n");
    write_log(other);
    // Holding Planora.log.lock beside the log keeps the program from taking the log's lock while
    // this object has it.
    QLockFile held(path(QStringLiteral("Planora.log.lock")));
    ASSERT_TRUE(held.tryLock());

    open();
    ASSERT_EQ(t.dialogs.messages().size(), 1);  // no warning: nothing was read
    EXPECT_TRUE(t.dialogs.messages()[0].text.startsWith(QStringLiteral("Kan inte skriva loggfilen planora.log.\r\n")));
    // The first line alone is 40 characters with its CRLF, so a longer text carries a cause after
    // it.
    EXPECT_GT(t.dialogs.messages()[0].text.size(), 40);
    EXPECT_EQ(t.dialogs.messages()[0].title, QStringLiteral("Logga öppning av schema"));
    EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    // The mark is stored even though the line could not be written.
    EXPECT_EQ(session().own_log_time_mark, 45296.0f);

    t.dialogs.clear();
    remove();
    ASSERT_EQ(t.dialogs.messages().size(), 1);
    EXPECT_EQ(t.dialogs.messages()[0].title, QStringLiteral("Skrivning av Planora.log"));
    EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(log(), other);

    held.unlock();
    open();
    EXPECT_EQ(log(), other + own_line);
}

// The file name differs from the fixture's only in case, and its last line has no CRLF.
TEST_F(SharedUseLog, ALogNamedInAnotherCaseAndWithoutItsLastLineEndIsUsed) {
    write_log(QStringLiteral("240315 /SKOLA/SCHEMA VT /// 32460"), QStringLiteral("planora.log"));
    open();
    EXPECT_EQ(t.dialogs.count(QStringLiteral("/skola/Schema,vt öppnades av en annan användare 9.01.\r\n\r\n"
                                             "Om båda sparar förloras de först sparade ändringarna.")),
              1);
    // A CRLF is added to the old last line before the own line goes after it.
    EXPECT_EQ(log(QStringLiteral("planora.log")), QStringLiteral("240315 /SKOLA/SCHEMA VT /// 32460\r\n") + own_line);
    // No second log is made under the fixture's name.
    EXPECT_FALSE(QFile::exists(path()));
}

// The log holds "?" for a character its code page lacks; the next program
// opening the same timetable still finds the line and warns.
TEST_F(SharedUseLog, APathWithCharactersTheLogCannotHoldIsFoundByTheNextProgram) {
    session().timetable_path = QStringLiteral("/skolor/Łódź/schema");
    at(9, 1, 0);
    open();
    // Ł and ź become ?, while ó upper-cases to Ó and is kept. 9.01.00 gives the mark 32460.
    ASSERT_EQ(log(), QStringLiteral("240315 /SKOLOR/?ÓD?/SCHEMA /// 32460\r\n"));

    // A second session at 12.34.56 takes the part of another program opening the same path.
    TestSession other;
    other.session.settings.shared_use_log = 1;
    other.session.timetable_path = session().timetable_path;
    other.session.clock.set_fixed(QDateTime(QDate(2024, 3, 15), QTime(12, 34, 56)));
    log_timetable_opening(other.session, folder.path());
    EXPECT_EQ(other.dialogs.count(QStringLiteral("/skolor/Łódź/schema öppnades av en annan användare 9.01.\r\n\r\n"
                                                 "Om båda sparar förloras de först sparade ändringarna.")),
              1);
}

// Programs that name one timetable differently, from the folder it lies in
// (a start from a terminal there) or through a linked folder, find each
// other's lines.
TEST_F(SharedUseLog, ATimetableNamedByARelativePathOrThroughALinkIsFoundByTheOthers) {
    const QDir root(folder.path());
    ASSERT_TRUE(root.mkdir(QStringLiteral("skola")));
    ASSERT_TRUE(QFile::link(root.filePath(QStringLiteral("skola")), root.filePath(QStringLiteral("genväg"))));
    session().timetable_path = root.filePath(QStringLiteral("skola/schema"));
    // log_folder_of gives the folder the log lies in from the timetable path, here the temporary
    // folder's skola.
    log_timetable_opening(session(), log_folder_of(session().timetable_path));

    const QString earlier_folder = QDir::currentPath();
    // With skola as the current folder, "schema" and "./schema" name the same file as the absolute
    // path, and so does the path through the genväg link.
    ASSERT_TRUE(QDir::setCurrent(root.filePath(QStringLiteral("skola"))));
    for (const QString& name : {QStringLiteral("schema"), QStringLiteral("./schema"),
                                root.filePath(QStringLiteral("genväg/schema"))}) {
        SCOPED_TRACE(name.toStdString());
        TestSession other;
        other.session.settings.shared_use_log = 1;
        other.session.timetable_path = name;
        other.session.clock.set_fixed(QDateTime(QDate(2024, 3, 15), QTime(13, 0, 0)));
        log_timetable_opening(other.session, log_folder_of(name));
        // The warning quotes the name as that program was given it, with the first session's time
        // 12.34.
        EXPECT_EQ(other.dialogs.count(name + QStringLiteral(" öppnades av en annan användare 12.34.\r\n\r\n"
                                                            "Om båda sparar förloras de först sparade ändringarna.")),
                  1);
        // Taking this program's line out again leaves only the first session's line for the next
        // name.
        remove_own_log_entry(other.session);
    }
    // The current folder is process-wide, so it is put back for the tests that follow.
    QDir::setCurrent(earlier_folder);
}

TEST_F(SharedUseLog, TheFirstSecondOfTheDayStillGivesALine) {
    at(0, 0, 0);
    open();
    // At 00.00.00 the seconds since midnight are 0, the value that means no own line, so the
    // stored mark is 1.
    EXPECT_EQ(session().own_log_time_mark, 1.0f);
    remove();
    // Removal still finds the line by that mark and leaves the log present but empty, not
    // "<missing>".
    EXPECT_EQ(log(), QString());
}

}  // namespace
