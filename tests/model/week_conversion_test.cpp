/*
 * Tests convert_week_numbers, which rewrites plain week numbers as four-digit year-and-week codes
 * in the start and end week, the excluded weeks, every period definition and each lesson's week
 * text. Each test builds a session, queues scripted answers for the year prompt in the test
 * dialogs, runs one conversion, and then reads back the rewritten settings, the dialogs shown, the
 * exit record and the modified flag. An empty input queue means the prompt's default answer is
 * taken. The first test shows that this default comes from the school-year setting.
 */
#include "model/week_conversion.h"

#include "support/test_session.h"

#include <gtest/gtest.h>

namespace {

// The title, the completion message and the re-prompt text are shared so that several tests can
// compare or count the shown dialogs against the same strings.
const QString title = QStringLiteral("Veckokonvertering");
const QString done = QStringLiteral(
    "Konverteringen genomförd, spara schemat. Kontrollera först i Planora.ini > Veckovis att veckoangivelser är "
    "de önskade. Ev. Speciella dagar måste skrivas om i det nya formatet, se Hjälp.");
const QString ask_again = QStringLiteral("Ange år i formen 2013 alt. 13/14.");

// A timetable of before version 4 in weekly scheduling, its weeks as week numbers.
class WeekConversion : public ::testing::Test {
protected:
    // The lesson texts mix a range, a period name, an empty text and a comma list, so one run
    // covers every item form. The end week 25 lies below the start week 33, so the period crosses
    // the turn of the year.
    void SetUp() override {
        Settings& s = session().settings;
        s.weekly_mode = 1;
        s.school_year = QStringLiteral("lå 13/14");
        s.start_week = 33;
        s.end_week = 25;
        s.excluded_weeks = QStringLiteral(" 44 52 1 ");
        s.period_count = 2;
        s.periods[1] = QStringLiteral("HT=33-51");
        s.periods[2] = QStringLiteral("VT=2 - 25");
        add_lesson("35-40");
        add_lesson("5-10 35 HT");
        add_lesson("");
        add_lesson("5,6");
    }

    Session& session() { return t.session; }
    void add_lesson(const char* weeks) {
        // Lessons are 1-based: the counter is raised before the store, so the first call fills row
        // 1 and row 0 stays unused.
        session().timetable.lesson_weeks[++session().timetable.lesson_count] = QString::fromUtf8(weeks);
    }
    QString weeks(int lesson) { return session().timetable.lesson_weeks[lesson]; }

    TestSession t;
};

TEST_F(WeekConversion, SchoolYearAcrossTheTurnOfTheYear) {
    // The expectations trace the answer 13/14 as follows. 35 becomes 1335, 5 becomes 1405, and the
    // excluded 1 becomes 1401, padded to two digits. "2 - 25" loses its blanks, and "5,6" becomes
    // two space-separated codes.
    convert_week_numbers(session().timetable, session().settings, session().dialogs, session().exit,
                         session().modified);  // the default answer: the school year's "13/14"

    const Settings& s = session().settings;
    EXPECT_EQ(s.start_week, 1333);
    EXPECT_EQ(s.end_week, 1425);
    EXPECT_EQ(s.excluded_weeks, QStringLiteral("1344 1352 1401"));
    EXPECT_EQ(s.periods[1], QStringLiteral("HT=1333-1351"));
    EXPECT_EQ(s.periods[2], QStringLiteral("VT=1402-1425"));
    EXPECT_EQ(weeks(1), QStringLiteral("1335-1340"));
    EXPECT_EQ(weeks(2), QStringLiteral("1405-1410 1335 HT"));
    EXPECT_EQ(weeks(3), QString());
    EXPECT_EQ(weeks(4), QStringLiteral("1405 1406"));
    EXPECT_TRUE(session().modified);

    // Exactly two dialogs appear: the input prompt, then the completion message with no icon.
    // Unlike the calendar-year case, no warning comes between them, since the end code 1425
    // follows the start code 1333.
    ASSERT_EQ(t.dialogs.shown.size(), 2);
    EXPECT_EQ(t.dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Input);
    EXPECT_EQ(t.dialogs.shown[0].title, title);
    EXPECT_EQ(t.dialogs.shown[0].text,
              QStringLiteral("För att möjliggöra veckovis schemaläggning mer än ett år framåt i tiden använder "
                             "programmet f o m version 4.0 angivelser ååvv av veckor, t ex 1304. Öppnat schemas "
                             "veckoangivelser behöver därför konverteras. Ange schemats versamhetsår i formen 2013 "
                             "alt. 13/14."));
    EXPECT_EQ(t.dialogs.shown[1].text, done);
    EXPECT_EQ(t.dialogs.shown[1].title, title);
    EXPECT_EQ(t.dialogs.shown[1].icon, MessageIcon::None);
    EXPECT_FALSE(t.exit.ended);
}

TEST_F(WeekConversion, CalendarYearWarnsWhenThePeriodRunsBackwards) {
    // With a single calendar year every week takes 13, so the end week 25 becomes 1325, which lies
    // before the start 1333. The conversion still completes, but it first shows an exclamation
    // warning.
    session().settings.school_year = QStringLiteral("2013");  // no blank: the whole text is the default
    convert_week_numbers(session().timetable, session().settings, session().dialogs, session().exit,
                         session().modified);

    EXPECT_EQ(session().settings.start_week, 1333);
    EXPECT_EQ(session().settings.end_week, 1325);
    EXPECT_EQ(weeks(2), QStringLiteral("1305-1310 1335 HT"));
    ASSERT_EQ(t.dialogs.messages().size(), 2);
    EXPECT_EQ(t.dialogs.messages()[0].text,
              QStringLiteral("Fel Start- och Slutvecka i Planora.ini. Ändra under fliken Veckovis."));
    EXPECT_EQ(t.dialogs.messages()[0].title, title);
    EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(t.dialogs.messages()[1].text, done);
}

TEST_F(WeekConversion, AnAnswerOfAnotherFormIsAskedAgain) {
    // The first five texts are refused in turn, two whole years and three malformed answers, and
    // each triggers the re-prompt. The sixth is accepted once its surrounding blanks are dropped.
    // The queue must end empty, so every answer was consumed.
    t.dialogs.inputs = {QStringLiteral("1979"),  QStringLiteral("2050"), QStringLiteral("13-14"),
                        QStringLiteral("ab/cd"), QStringLiteral("20x3"), QStringLiteral(" 13/14 ")};
    convert_week_numbers(session().timetable, session().settings, session().dialogs, session().exit,
                         session().modified);

    EXPECT_EQ(t.dialogs.count(ask_again), 5);
    EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Exclamation);
    EXPECT_TRUE(t.dialogs.inputs.empty());
    EXPECT_EQ(session().settings.start_week, 1333);  // converted once
    EXPECT_EQ(weeks(1), QStringLiteral("1335-1340"));
}

TEST_F(WeekConversion, NoAnswerEndsTheProgramWithNothingChanged) {
    // A blank answer counts as no answer. A critical message is shown and the exit record ends
    // with code 1, while the settings, the lessons and the modified flag stay as SetUp left them.
    t.dialogs.inputs = {QStringLiteral("  ")};
    convert_week_numbers(session().timetable, session().settings, session().dialogs, session().exit,
                         session().modified);

    ASSERT_EQ(t.dialogs.messages().size(), 1);
    EXPECT_EQ(t.dialogs.messages()[0].text,
              QStringLiteral("Utan konvertering kan schemat inte användas med denna programversion. "
                             "Programmet avslutas."));
    EXPECT_EQ(t.dialogs.messages()[0].title, title);
    EXPECT_EQ(t.dialogs.messages()[0].icon, MessageIcon::Critical);
    EXPECT_TRUE(t.exit.ended);
    EXPECT_EQ(t.exit.exit_code, 1);
    EXPECT_EQ(session().settings.start_week, 33);
    EXPECT_EQ(weeks(1), QStringLiteral("35-40"));
    EXPECT_FALSE(session().modified);
}

// Week 53 is a week only in the years that have one (2015 has, 2013 not);
// other numbers outside 1..52 are no weeks.
TEST_F(WeekConversion, WeeksOutsideTheYear) {
    // Each case gets its own TestSession, so the fixture's data does not leak in. Excluded weeks
    // and periods drop items that are no week, while a lesson text keeps them unconverted. In
    // 2013, 53 therefore stays bare, 1350-53 keeps its bare end, and the period keeps only 1350.
    // In 2015, 53 converts to 1553; with 15/16 the week 1 takes the second year, giving 1601.
    const struct {
        const char* answer;
        const char* excluded;
        const char* lesson;
        const char* period;
    } cases[] = {
        {"2015", "1553 1501", "1553 0 54 1550-1553", "P=1550-1553"},
        {"15/16", "1553 1601", "1553 0 54 1550-1553", "P=1550-1553"},
        {"2013", "1301", "53 0 54 1350-53", "P=1350"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.answer);
        TestSession other;
        Session& s = other.session;
        s.settings.excluded_weeks = QStringLiteral("53 0 54 1");
        s.settings.period_count = 1;
        s.settings.periods[1] = QStringLiteral("P=50-53");
        s.timetable.lesson_count = 1;
        s.timetable.lesson_weeks[1] = QStringLiteral("53 0 54 50-53");
        other.dialogs.inputs = {QString::fromLatin1(c.answer)};
        convert_week_numbers(s.timetable, s.settings, s.dialogs, s.exit, s.modified);
        EXPECT_EQ(s.settings.excluded_weeks, QString::fromLatin1(c.excluded));
        EXPECT_EQ(s.timetable.lesson_weeks[1], QString::fromLatin1(c.lesson));
        EXPECT_EQ(s.settings.periods[1], QString::fromLatin1(c.period));
    }
}

// Week codes are kept as they are: a timetable whose version line could not
// be read is converted although its weeks are codes already.
TEST_F(WeekConversion, WeekCodesStayAsTheyAre) {
    // Four-digit codes pass through, so start, end, periods and excluded weeks come back unchanged
    // apart from trimmed blanks. The bare 35 beside them is still converted with the default
    // school year, to 1335.
    Settings& s = session().settings;
    s.start_week = 1333;
    s.end_week = 1425;
    s.excluded_weeks = QStringLiteral(" 1344 1352 ");
    s.periods[1] = QStringLiteral("HT=1333-1351");
    session().timetable.lesson_weeks[1] = QStringLiteral("1335-1340 35");
    convert_week_numbers(session().timetable, s, session().dialogs, session().exit, session().modified);
    EXPECT_EQ(s.start_week, 1333);
    EXPECT_EQ(s.end_week, 1425);
    EXPECT_EQ(s.excluded_weeks, QStringLiteral("1344 1352"));
    EXPECT_EQ(s.periods[1], QStringLiteral("HT=1333-1351"));
    EXPECT_EQ(weeks(1), QStringLiteral("1335-1340 1335"));
}

// A period's items that are no week are dropped; a range that loses an end
// keeps its other end as a single week and never joins its neighbours.
TEST_F(WeekConversion, PeriodDefinitions) {
    const struct {
        const char* before;
        const char* after;
    } cases[] = {
        {"HT=35-60 40", "HT=1335 1340"},
        {"HT=35,36 40-42", "HT=1335 1336 1340-1342"},
        {"X=HT 5", "X=1305"},
        {"P=-5", "P=1305"},
        {"P=", "P="},
        {"=5", "=5"},  // no name
        {"P5", "P5"},  // no "="
    };
    Settings& s = session().settings;
    // All cases are stored as periods 1..n of one settings object and converted in a single run
    // with the calendar year 2013. 35 becomes 1335, 5 becomes 1305, and definitions lacking a name
    // or "=" are left as they were.
    s.period_count = std::size(cases);
    for (int i = 0; i < s.period_count; ++i) s.periods[i + 1] = QString::fromLatin1(cases[i].before);
    t.dialogs.inputs = {QStringLiteral("2013")};
    convert_week_numbers(session().timetable, session().settings, session().dialogs, session().exit,
                         session().modified);
    for (int i = 0; i < s.period_count; ++i)
        EXPECT_EQ(s.periods[i + 1], QString::fromLatin1(cases[i].after)) << cases[i].before;
}

}  // namespace
