/*
 * Tests the week-text functions for weekly scheduling: whether a week lies in a text, expansion of
 * period names, the sorted week list a text stands for, the span of weeks an entry's lessons
 * cover, and compression of a week list back into ranges. Week texts hold four-digit year-and-week
 * codes, ranges with "-", period names defined in the settings, and blanks or commas between
 * items. The helpers build weekly settings and add lessons to a heap-allocated Timetable.
 * Reference week sequences are taken from the calendar rows, so the expectations follow the real
 * calendar, week 53 included.
 */
#include "model/week_spec.h"

#include "model/text_helpers.h"
#include "model/week_calendar.h"

#include <QStringList>
#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace {

Settings weekly_settings() {
    Settings settings;
    settings.weekly_mode = 1;
    return settings;
}

// WeekList stores its weeks from index 1, so the copy starts one past begin and takes count()
// entries.
std::vector<int> weeks_of(const WeekList& list) {
    return std::vector<int>(list.week_list.begin() + 1, list.week_list.begin() + 1 + list.count());
}

// The codes of n consecutive calendar rows from a week.
std::vector<int> calendar_run(int from, int n) {
    std::vector<int> weeks;
    // Default settings are enough to locate the row. Walking rows, rather than adding to the code,
    // carries a run across year ends and through week 53.
    const int row = find_calendar_row(Settings{}, from);
    for (int i = 0; i < n; ++i) weeks.push_back(get_row_week_code(row + i));
    return weeks;
}

void add_lesson(Timetable& timetable, const char* classes, const char* weeks) {
    // Setting the subject column makes the row a lesson; in LessonInWeek an unfilled row never
    // runs.
    const int row = ++timetable.lesson_count;
    timetable.lesson_table[row][col_subject] = 1;
    timetable.lesson_classes[row] = QString::fromLatin1(classes);
    timetable.lesson_weeks[row] = QString::fromLatin1(weeks);
}

}  // namespace

TEST(WeekSpec, WeekInSpec) {
    Settings settings = weekly_settings();
    const struct {
        const char* week_text;
        int week;
        bool in;
    } cases[] = {
        {"2334 - 2340 2345", 2336, true},
        {"2334 - 2340 2345", 2345, true},
        {"2334 - 2340 2345", 2334, true},
        {"2334 - 2340 2345", 2340, true},
        {"2334 - 2340 2345", 2342, false},
        {"2334,2336", 2336, true},
        {"2350-2403", 2401, true},                // a range across the year end
        {"2340-2330 2350-2352", 2351, false},     // a backward range ends the scan
        {"2340-2330 2345", 2345, true},           // single weeks count anywhere
        {"X-2340 2334-2340", 2335, false},        // so does a range without a start
        {"2334-2340 2350", 2350, true},
        {"0501", 501, true},                      // week codes compare as numbers
        {"501-510", 505, true},
        {"23345", 2334, false},
        {"", 2334, false},
    };
    // Ranges include both ends and may cross the year end. Matching is by whole word, so 23345
    // does not hold 2334, and codes compare as numbers, so a leading zero does not matter.
    for (const auto& c : cases) EXPECT_EQ(is_week_in_spec(settings, c.week, c.week_text), c.in) << c.week_text << " " << c.week;

    settings.weekly_mode = 0;
    // With weekly_mode 0, the week 2342 counts as in even though it lies outside 2334-2340.
    EXPECT_TRUE(is_week_in_spec(settings, 2342, "2334-2340"));
}

TEST(WeekSpec, PeriodsAreExpandedInOrderOnce) {
    Settings settings = weekly_settings();
    settings.periods[1] = QStringLiteral("HT = 2334-2351");
    settings.periods[2] = QStringLiteral("VT=2402-2424");
    settings.periods[3] = QStringLiteral("NOEQUALS 2301");
    settings.periods[4] = QStringLiteral("=2302");
    settings.periods[5] = QStringLiteral("lower=2303");
    settings.period_count = 5;
    // Period names match regardless of case, and a definition may have blanks around "=". The
    // result is upper-cased, so "lower" comes back as LOWER and does not reach the period defined
    // in lower case.
    EXPECT_EQ(expand_periods(settings, "ht 2401"), "2334-2351 2401");
    // Each period is replaced at most once: the first VT and HT are expanded, and the second VT
    // stays as text. The replaced item keeps its separating blank, which gives two blanks in a
    // row.
    EXPECT_EQ(expand_periods(settings, "VT HT VT"), "2402-2424  2334-2351 VT");
    EXPECT_EQ(expand_periods(settings, "NOEQUALS lower"), "NOEQUALS LOWER");
    EXPECT_EQ(expand_periods(settings, "HTX"), "HTX");
    EXPECT_TRUE(is_week_in_spec(settings, 2340, "ht"));
    EXPECT_TRUE(is_week_in_spec(settings, 2410, "VT"));
    // 2401 lies after HT's end 2351 and before VT's start 2402, so the two names together still
    // miss it.
    EXPECT_FALSE(is_week_in_spec(settings, 2401, "HT VT"));

    // A name inside the definition of a period listed after it stays unexpanded.
    settings.periods[1] = QStringLiteral("B=2305");
    settings.periods[2] = QStringLiteral("A=B 2301");
    settings.period_count = 2;
    EXPECT_EQ(expand_periods(settings, "A"), "B 2301");
    // The week test expands only once, so 2305, reached only through B, is not found via A.
    EXPECT_FALSE(is_week_in_spec(settings, 2305, "A"));
    // Expanding a week text expands once more for the week test.
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "A")), (std::vector<int>{2301, 2305}));
}

TEST(WeekSpec, LessonInWeek) {
    auto timetable = std::make_unique<Timetable>();
    add_lesson(*timetable, "005X", "2334-2340");
    add_lesson(*timetable, "005X", "");
    add_lesson(*timetable, "005X", "HT");
    timetable->lesson_count = 4;  // row 4: an empty row
    Settings settings = weekly_settings();
    settings.excluded_weeks = QStringLiteral(" 2336 2401 ");
    const struct {
        int mode;
        const char* period;
        int lesson;
        int week;
        bool runs;
    } cases[] = {
        {1, "HT=2334-2340", 1, 2335, true},   {1, "HT=2334-2340", 1, 2336, false}, {1, "HT=2334-2340", 1, 2341, false},
        {1, "HT=2334-2340", 2, 2399, true},   {1, "HT=2334-2340", 2, 2401, false}, {1, "HT=2334-2340", 4, 2335, false},
        {1, "HT=2334-2340", 3, 2338, true},   {1, "HT = 2334-2340", 3, 2338, true}, {1, "HT = 2334-2340", 3, 2341, false},
        {1, "HT = 2334-2340", 3, 2336, false},
        {0, "HT=2334-2340", 1, 2341, true},   {0, "HT=2334-2340", 1, 2336, false}, {0, "HT=2334-2340", 4, 2335, false},
    };
    // Each case resets the single period. An empty week text runs in any week not excluded, even
    // 2399. An excluded week stops a lesson in either mode. In mode 0, lesson 1 runs in 2341
    // outside its text. Row 4 never runs because it holds no subject.
    for (const auto& c : cases) {
        settings.weekly_mode = static_cast<int16_t>(c.mode);
        settings.periods[1] = QString::fromLatin1(c.period);
        settings.period_count = 1;
        EXPECT_EQ(is_lesson_in_week(settings, *timetable, c.week, c.lesson), c.runs)
            << c.mode << " " << c.period << " lesson " << c.lesson << " week " << c.week;
    }
}

TEST(WeekSpec, ExpandsWeekTextsInCalendarOrder) {
    Settings settings = weekly_settings();
    settings.start_week = 2334;
    settings.end_week = 2402;
    // 2023 has 52 weeks, so the empty text, standing for the whole scheduling period, yields
    // 2334..2352 followed by 2401 and 2402.
    std::vector<int> period;
    for (int week = 2334; week <= 2352; ++week) period.push_back(week);
    period.insert(period.end(), {2401, 2402});
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "")), period);

    // The output is in calendar order whatever order the input has, and 2020's week 53 appears
    // between 2052 and 2101.
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "2402 2350 - 2352")), (std::vector<int>{2350, 2351, 2352, 2402}));
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "2051-2102")), (std::vector<int>{2051, 2052, 2053, 2101, 2102}));
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "HT")), std::vector<int>{});
    // The range spans four calendar years, more weeks than the list holds, so expansion stops
    // after 157 weeks: the consecutive calendar rows from 2301.
    EXPECT_EQ(expand_week_spec(settings, "2301-2652").count(), 157);
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "2301-2652")), calendar_run(2301, 157));

    settings.end_week = 2301;  // the end before the start
    EXPECT_EQ(expand_week_spec(settings, "").count(), 0);
    settings.end_week = 2360;  // no such week
    // An end week the calendar lacks, like an end before the start, gives an empty list.
    EXPECT_EQ(expand_week_spec(settings, "").count(), 0);

    settings.weekly_mode = 0;
    settings.end_week = 2402;
    // Outside weekly scheduling every text expands to nothing.
    EXPECT_EQ(expand_week_spec(settings, "").count(), 0);
    EXPECT_EQ(expand_week_spec(settings, "2334").count(), 0);
}

TEST(WeekSpec, LongSchedulingPeriodStopsAtTheListsEnd) {
    Settings settings = weekly_settings();
    settings.start_week = 2301;
    settings.end_week = 2652;
    const WeekList list = expand_week_spec(settings, "");
    // truncated records that weeks were cut off once the list reached its capacity.
    EXPECT_TRUE(list.truncated);
    EXPECT_EQ(weeks_of(list), calendar_run(2301, WeekList::capacity));

    // The end is set to the code of the last row that still fits. A period of exactly capacity
    // weeks then fills the list without being flagged as truncated.
    settings.end_week = get_row_week_code(find_calendar_row(settings, 2301) + WeekList::capacity - 1);
    const WeekList full = expand_week_spec(settings, "");
    EXPECT_FALSE(full.truncated);
    EXPECT_EQ(full.count(), WeekList::capacity);
}

TEST(WeekSpec, WeekSpanOfAnEntity) {
    auto timetable = std::make_unique<Timetable>();
    add_lesson(*timetable, "005X", "2340-2345");
    // Lesson 2 names two entries in one class text, so it counts for both 5 and 7 below.
    add_lesson(*timetable, "007X005X", "2350 2402");
    add_lesson(*timetable, "007X", "2410");
    timetable->lesson_count = 4;  // row 4: an empty row, whose empty weeks would mean the whole period
    add_lesson(*timetable, "009X", "5010-5012");
    timetable->lesson_count = 4;
    Settings settings = weekly_settings();
    settings.start_week = 2301;
    settings.end_week = 2452;
    // The third argument picks the entry: 5 matches the lessons whose class text holds 005X, and 0
    // matches every lesson. The last argument is today's code. With the fourth argument 1, lessons
    // 1 and 2 give 2340-2402; with 2 nothing is found.
    EXPECT_EQ(get_week_span(settings, *timetable, 5, 1, 2301), "2340-2402");
    // Today 2335 lies before the first lesson week, and the span then starts at today instead of
    // 2340.
    EXPECT_EQ(get_week_span(settings, *timetable, 5, 1, 2335), "2335-2402");  // within a year from today
    EXPECT_EQ(get_week_span(settings, *timetable, 5, 1, 2341), "2340-2402");  // begun already
    // With 0 the span runs over every counted lesson up to lesson 3's 2410. Row 4 does not widen
    // it to the whole period.
    EXPECT_EQ(get_week_span(settings, *timetable, 0, 1, 2301), "2340-2410");
    EXPECT_EQ(get_week_span(settings, *timetable, 7, 1, 2301), "2350-2410");
    EXPECT_EQ(get_week_span(settings, *timetable, 5, 2, 2301), "");
    EXPECT_EQ(get_week_span(settings, *timetable, 9, 1, 2301), "");

    timetable->lesson_count = 5;
    // Once the count includes row 5, its weeks count too, though 5010-5012 lies far beyond the end
    // week 2452.
    EXPECT_EQ(get_week_span(settings, *timetable, 9, 1, 2301), "5010-5012");

    settings.weekly_mode = 0;
    // With weekly_mode 0 the span is empty.
    EXPECT_EQ(get_week_span(settings, *timetable, 0, 1, 2301), "");
}

TEST(WeekSpec, CompressWeekList) {
    const Settings settings;
    const struct {
        const char* weeks;
        const char* week_text;
    } cases[] = {
        {"1834 1835 1836 1840", "1834-1836 1840"},
        {"1834 1835", "1834-1835"},
        {"1834 1836", "1834 1836"},
        {"1851 1852 1901 1903", "1851-1901 1903"},
        {"1840 1834", "1840"},  // weeks before the first are left out
        {"99999999999 1834", ""},  // a first week beyond any calendar
        {"", ""},
    };
    // Consecutive weeks merge into one range, including 1852 to 1901 across the year end, and two
    // weeks in a row already make a range. Weeks listed after a later week are dropped, and a
    // first week the calendar lacks yields an empty text.
    for (const auto& c : cases) EXPECT_EQ(compress_week_list(settings, c.weeks), c.week_text) << c.weeks;

    QStringList run;
    for (int week : calendar_run(1801, 170)) run.append(QString::number(week));
    const QString last = QString::number(calendar_run(1801, 157).back());
    // 170 consecutive weeks compress to a single range that ends at the 157th week; the weeks
    // after it are not included.
    EXPECT_EQ(compress_week_list(settings, run.join(u' ')), "1801-" + last);
}

TEST(WeekSpec, TidyAndShorten) {
    // Runs of blanks collapse to one, and blanks beside a dash are removed, whether the dash joins
    // codes or names.
    EXPECT_EQ(tidy_week_spec("  2334  -   2340    2345 "), "2334-2340 2345");
    EXPECT_EQ(tidy_week_spec("HT -  VT"), "HT-VT");
    EXPECT_EQ(tidy_week_spec("   "), "");
    const struct {
        const char* week_text;
        const char* shortened;
    } cases[] = {
        {"2334-2340 2345", "34-40 45"},
        {" 2334 - 2340  ", "34-40"},
        {"HT 2334", "HT 34"},
        {"HÖST", "HÖST"},
        {"501 0501", "501 01"},
        {"", ""},
    };
    // Shortening drops the year digits of each four-digit code, so 2334 becomes 34 and 0501
    // becomes 01. The three-digit 501 and words pass through.
    for (const auto& c : cases) EXPECT_EQ(shorten_week_spec(QString::fromUtf8(c.week_text)), QString::fromUtf8(c.shortened)) << c.week_text;
}

TEST(WeekSpec, WordsBesideADash) {
    // The position is the dash's 1-based index: in "2334 - 2340" the dash is the sixth character.
    // The word on each side is found past any blanks, and an empty string comes back when only
    // blanks lie on that side.
    EXPECT_EQ(word_before_dash("2334 - 2340", 6), "2334");
    EXPECT_EQ(word_after_dash("2334 - 2340", 6), "2340");
    EXPECT_EQ(word_before_dash(" 2334-2340 ", 6), "2334");
    EXPECT_EQ(word_after_dash(" 2334-2340 ", 6), "2340");
    EXPECT_EQ(word_before_dash("  -5", 3), "");
    EXPECT_EQ(word_after_dash("5-  ", 2), "");
}

// A school year in 2009/2010 writes its week codes with a leading zero; every
// text that names weeks finds them as numbers.
TEST(WeekSpec, WeekCodesWithALeadingZero) {
    Settings settings = weekly_settings();
    settings.start_week = 935;
    settings.end_week = 1025;
    settings.excluded_weeks = QStringLiteral(" 0944 ");
    settings.periods[1] = QStringLiteral("HT=0935-0951");
    settings.period_count = 1;

    EXPECT_TRUE(is_week_in_spec(settings, 936, "0936 1002"));
    EXPECT_TRUE(is_week_in_spec(settings, 1002, "0936 1002"));
    EXPECT_TRUE(is_week_in_spec(settings, 940, "HT"));
    EXPECT_FALSE(is_week_in_spec(settings, 952, "HT"));
    EXPECT_EQ(weeks_of(expand_week_spec(settings, "0953 0936-0938")), (std::vector<int>{936, 937, 938, 953}));
    // 2009 has 53 weeks, so 935..1025 holds weeks 35..53 of 2009 (19) and 1..25 of 2010 (25), 44
    // in all.
    EXPECT_EQ(expand_week_spec(settings, "").count(), 44);

    auto timetable = std::make_unique<Timetable>();
    add_lesson(*timetable, "001X", "0943-0945");
    EXPECT_TRUE(is_lesson_in_week(settings, *timetable, 943, 1));
    EXPECT_FALSE(is_lesson_in_week(settings, *timetable, 944, 1));  // excluded

    // Compressed output writes the codes with four digits, leading zero included.
    EXPECT_EQ(compress_week_list(settings, "0935 0936 0937 0940 1001"), "0935-0937 0940 1001");
    EXPECT_EQ(get_week_span(settings, *timetable, 0, 0, 0), "0943-0945");
}
