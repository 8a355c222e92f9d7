/*
 * Checks the number and time readers and writers. It covers reading a leading number from a text
 * or a whole text as a number, rounding to a 16-bit integer, and the blank-padded print and sign
 * forms with their exact read-back. It also covers upper case, blank trimming, and the time-of-day
 * and duration forms. Time-of-day codes count five-minute steps with 1 at midnight, so code c
 * stands for (c - 1) * 5 minutes; refusals are seen through the ScriptedDialogs record of the
 * messages shown.
 */
#include "model/text_rules.h"
#include "model/time_of_day.h"
#include "platform/scripted_dialogs.h"

#include <cstdlib>
#include <limits>
#include <utility>
#include <gtest/gtest.h>

TEST(TextRules, NumericValueReadsFromTheStart) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"005X", 5},   {"  -12abc", -12}, {"+7", 7},     {"8.05", 8.05}, {".5", 0.5},
        {"h30", 0},    {"", 0},           {"-", 0},      {"1.2.3", 1.2}, {"\t5", 0},
        {"21h30", 21}, {"  3 4", 3},      {"-0.25x", -0.25},
    };
    // Reading skips leading spaces and stops at the first character that cannot continue the
    // number; a tab is not skipped, so "\t5" reads as 0, and a text that does not start with a
    // number reads as 0.
    for (const auto& c : cases) EXPECT_DOUBLE_EQ(numeric_value(QString::fromUtf8(c.text)), c.value) << c.text;
}

// A decimal number reads as the double nearest to it, as a conversion of the
// text would give it, with short and long digit runs alike.
TEST(TextRules, NumericValueOfADecimalIsTheNearestDouble) {
    // The reference is std::strtod on the bare number, so digit runs of any length must land on
    // the same double; the trailing unit text is ignored by the reader.
    for (const char* number : {"0.1", "8.05", "-0.3", "123.456", "5.", "0.000000000000001", "999999999999999",
                               "99999999999999.9", "-7.000000000000001", "1234567890123456.5", "12345678901234567890"})
        EXPECT_EQ(numeric_value(QString::fromLatin1(number) + QStringLiteral(" min")), std::strtod(number, nullptr))
            << number;
}

TEST(TextRules, WholeNumberTakesOnlyANumberAsAWhole) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {{"50", 50},        {" 7.5 ", 7.5},         {"-3", -3},           {".5", 0.5},
                 {"12345678901", 12345678901.0}, {"abc", std::nullopt}, {"5%", std::nullopt},
                 {"7,5", std::nullopt}, {"", std::nullopt},  {"-", std::nullopt}, {"1.2.3", std::nullopt}};
    // Blanks around the number are allowed, but any other character, a comma used as a decimal
    // sign included, gives no value.
    for (const auto& c : cases) EXPECT_EQ(whole_number(QString::fromUtf8(c.text)), c.value) << c.text;
}

TEST(TextRules, RoundsHalvesToEven) {
    // 2.5 goes down to 2 and 3.5 up to 4, the even neighbours; values past the 16-bit range are
    // held at 32767 and -32768.
    EXPECT_EQ(to_int16(2.5), 2);
    EXPECT_EQ(to_int16(3.5), 4);
    EXPECT_EQ(to_int16(-2.5), -2);
    EXPECT_EQ(to_int16(8.4), 8);
    EXPECT_EQ(to_int16(40000), 32767);
    EXPECT_EQ(to_int16(-40000), -32768);
}

TEST(TextRules, PrintAndSignForms) {
    // A non-negative number gets a leading blank where a minus sign would go, and every print form
    // ends with a blank.
    EXPECT_EQ(print_form(45), " 45 ");
    EXPECT_EQ(print_form(0), " 0 ");
    EXPECT_EQ(print_form(-1), "-1 ");
    EXPECT_EQ(sign_form(1000), " 1000");
    EXPECT_EQ(sign_form(-1), "-1");
    // The sign form has no trailing blank, and a fraction below one is written without its leading
    // zero.
    EXPECT_EQ(sign_form(0.5), " .5");
    EXPECT_EQ(sign_form(-1.25), "-1.25");
}

// The print form never has an exponent, and the number reader reads back the
// very value that was printed.
TEST(TextRules, PrintFormReadsBackAsTheSameValue) {
    const struct {
        double value;
        const char* printed;
    } cases[] = {
        {1.3e15, " 1300000000000000 "},
        {1e-05, " .00001 "},
        {-2.5e-7, "-.00000025 "},
        {123456789012345678.0, " 123456789012345680 "},
        {-1234.5678, "-1234.5678 "},
        {1.23456789, " 1.23456789 "},
        {0.1, " .1 "},
        {-32768, "-32768 "},
    };
    for (const auto& c : cases) {
        // Large values are written out in digits: 123456789012345678.0 is held as the double
        // 123456789012345680, and those digits are what is printed.
        EXPECT_EQ(print_form(c.value), c.printed) << c.printed;
        EXPECT_EQ(numeric_value(print_form(c.value)), c.value) << c.printed;
    }
    // Extremes read back exactly too: the smallest subnormal, the largest double, and one third,
    // whose decimal digits never end.
    for (const double value : {1e300, -1e-300, 5e-324, std::numeric_limits<double>::max(), 1.0 / 3})
        EXPECT_EQ(numeric_value(print_form(value)), value) << value;
    // A number beyond the range of a double is held at the largest one.
    EXPECT_EQ(numeric_value(QString(400, u'9')), std::numeric_limits<double>::max());
    EXPECT_EQ(numeric_value(u'-' + QString(400, u'9')), -std::numeric_limits<double>::max());
}

TEST(TextRules, UpperCaseKeepsLengthAndTakesSwedishLetters) {
    // Each letter maps to one letter, so the length stays the same; ß and µ have no single capital
    // and stay as they are.
    EXPECT_EQ(upper_case(QStringLiteral("åäö 7a, b")), QStringLiteral("ÅÄÖ 7A, B"));
    EXPECT_EQ(upper_case(QStringLiteral("straße µ")), QStringLiteral("STRAßE µ"));
}

TEST(TextRules, TrimmingRemovesBlanksOnly) {
    // Only spaces are removed, so the trailing tab remains; a text of blanks alone compares equal
    // to an empty text.
    EXPECT_EQ(trim_blanks(QStringLiteral("  a b\t ")), QStringLiteral("a b\t"));
    EXPECT_EQ(trim_blanks(QStringLiteral("   ")), QString());
}

// A trimmed text is null only when the text was: a text of blanks alone
// trims to an empty text, which the readers store as such.
TEST(TextRules, TrimmingTellsNullFromEmpty) {
    EXPECT_TRUE(trim_blanks_view(QString()).isNull());
    EXPECT_TRUE(trim_blanks(QString()).isNull());
    for (const QString& text : {QStringLiteral(""), QStringLiteral("   ")}) {
        EXPECT_TRUE(trim_blanks_view(text).isEmpty()) << text.size();
        EXPECT_FALSE(trim_blanks_view(text).isNull()) << text.size();
        EXPECT_FALSE(trim_blanks(text).isNull()) << text.size();
    }
    EXPECT_EQ(trim_blanks_view(u" a b ").toString(), QStringLiteral("a b"));
}

TEST(TimeOfDay, FormatsRightAligned) {
    // Code 97 is 96 five-minute steps, 480 minutes, so 8.00; hours below ten get a leading blank,
    // and code 289 reaches 24.00.
    EXPECT_EQ(format_time_of_day(97), " 8.00");
    EXPECT_EQ(format_time_of_day(205), "17.00");
    EXPECT_EQ(format_time_of_day(127), "10.30");
    EXPECT_EQ(format_time_of_day(1), " 0.00");
    EXPECT_EQ(format_time_of_day(289), "24.00");
}

// The end of a lesson, start + length / 5: one less is rounded halves to even.
TEST(TimeOfDay, FormatsFractionalCodesRoundingHalvesToEven) {
    // 97 + 8.4 = 105.4; one less is 104.4, which rounds to 104 steps, 520 minutes, 8.40.
    EXPECT_EQ(format_time_of_day(97 + 42 / 5.0), " 8.40");
    EXPECT_EQ(format_time_of_day(99.5), " 8.10");  // 98.5 rounds down to 98
    EXPECT_EQ(format_time_of_day(100.5), " 8.20"); // 99.5 rounds up to 100
    // 97.6 - 1 = 96.6 rounds to 97 steps, 485 minutes, 8.05.
    EXPECT_EQ(format_time_of_day(97.6), " 8.05");
}

TEST(TimeOfDay, ParsesAcceptedForms) {
    ScriptedDialogs dialogs;
    const struct {
        const char* text;
        int code;
    } accepted[] = {{"8.00", 97}, {"08.00", 97}, {"0.30", 7}, {"00.30", 7}, {"8.10", 99},
                    {"8.75", 112}, {"8.07", 98}, {" 12.30 ", 151}};
    // Minutes past 59 are taken as they stand: 8.75 is 555 minutes, 111 steps, code 112; 8.07 is
    // 487 minutes, 97.4 steps, which gives code 98.
    for (const auto& c : accepted) EXPECT_EQ(parse_time_of_day(dialogs, c.text), c.code) << c.text;
    // None of the accepted forms shows a message.
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST(TimeOfDay, RefusesOtherFormsWithTheMessage) {
    // The minutes need two digits and the separator must be a dot, so 8.5, 0.3, 8:00 and 800 are
    // refused; each refusal returns -1 and shows one exclamation message with a fixed text and
    // title.
    for (const char* text : {"8:00", "8.5", "800", "", "x.00", "0.3"}) {
        ScriptedDialogs dialogs;
        EXPECT_EQ(parse_time_of_day(dialogs, text), -1) << text;
        ASSERT_EQ(dialogs.messages().size(), 1) << text;
        EXPECT_EQ(dialogs.messages()[0].text, "Ange tiden i formen 9.00.");
        EXPECT_EQ(dialogs.messages()[0].title, "Felaktigt tidsformat");
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
}

TEST(TimeOfDay, Durations) {
    // The minutes after the h always have two digits, and a negative duration puts its sign before
    // the hours.
    EXPECT_EQ(format_minutes(125), "2h05");
    EXPECT_EQ(format_minutes(40), "0h40");
    EXPECT_EQ(format_minutes(-90), "-1h30");
    EXPECT_EQ(parse_minutes("2h05"), 125);
    // A fractional hour count is taken as hours, so 1.5h is 90 minutes; a bare number without an h
    // reads as 0 minutes, and an empty hour part reads as 0 hours.
    EXPECT_EQ(parse_minutes("1.5h"), 90);
    EXPECT_EQ(parse_minutes("h30"), 30);
    EXPECT_EQ(parse_minutes("1H30"), 90);
    EXPECT_EQ(parse_minutes("90"), 0);
    EXPECT_EQ(parse_minutes("21h30"), 1290);
    // A negative duration reads back as format_minutes writes it.
    for (const int minutes : {-90, -30, -1, -125, -6000})
        EXPECT_EQ(parse_minutes(format_minutes(minutes)), minutes) << minutes;
    EXPECT_EQ(parse_minutes(" -1h30"), -90);
}

// Hours of any width, minutes always of two digits, the sign before both.
TEST(TimeOfDay, DurationsAtTheirEdges) {
    const std::pair<int, const char*> cases[] = {
        {0, "0h00"},    {59, "0h59"},       {60, "1h00"}, {-5, "-0h05"}, {-60, "-1h00"}, {6000, "100h00"},
        {2147483647, "35791394h07"}, {-2147483647, "-35791394h07"},
    };
    // 2147483647 minutes is 35791394 * 60 + 7, and -2147483647 gives the same digits after a
    // minus.
    for (const auto& [minutes, text] : cases) EXPECT_EQ(format_minutes(minutes), QString::fromLatin1(text)) << minutes;
}
