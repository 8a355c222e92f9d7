#include "editing/lesson_storing_rules.h"

#include <gtest/gtest.h>

namespace {

struct WeekRewriteCase {
    const char* school_year;
    const char* weeks;
    const char* expected;
};

TEST(WeekRewrite, BareWeeksBecomeWeekCodesOfTheSchoolYear) {
    const WeekRewriteCase cases[] = {
        {"lå 24/25", "35-40 2", "2435-2440 2502"},
        {"lå 24/25", "35 - 40", "2435- 2440"},
        {"lå 24/25", "26 27", "2526 2427"},            // the spring term is in the second year
        {"lå 09/10", "35-40 2", "0935-0940 1002"},  // four digits in the 2000s
        {"lå 24/25", "2435-2440 HT", "2435-2440 HT"},  // week codes and period names stay
        {"lå 24/25", "0 53", "0 53"},                              // 2024 has no week 53
        {"lå 26/27", "51 52 53 1", "2651 2652 2653 2701"},         // 2026 has one
        {"lå 26/27", "53-2", "2653-2702"},
        {"lå 26/27", "52,53,1", "2652 2653 2701"},  // commas separate weeks as blanks do
        {"lå 24/25", "35-40,2", "2435-2440 2502"},
        {"2026", "53", "2653"},
        {"lå 24/25", "  ", "  "},
        {"2025", "3-5", "2503-2505"},  // a calendar year: one century for all
        {"lå 2025", "40", "2540"},
        {"lå 1980", "40", "40"},  // outside the years it knows
        {"lå 2050", "40", "40"},
        {"", "35-40", "35-40"},
        {"läsår", "35-40", "35-40"},
        {"lå 24-25", "35", "35"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(rewrite_weeks(QString::fromUtf8(c.school_year), QString::fromUtf8(c.weeks)),
                  QString::fromUtf8(c.expected))
            << c.school_year << " / " << c.weeks;
}

TEST(Lengths, WordsReadAsMinutesOrHours) {
    EXPECT_EQ(read_lengths("40 40 60", true), (std::vector<int>{40, 40, 60}));
    EXPECT_EQ(read_lengths(" 40,60 ", true), (std::vector<int>{40, 60}));
    EXPECT_EQ(read_lengths("1h30 2H 45min", true), (std::vector<int>{90, 120, 45}));
    EXPECT_EQ(read_lengths("1h30", false), (std::vector<int>{1}));
    EXPECT_EQ(read_lengths("x", true), (std::vector<int>{0}));
    EXPECT_TRUE(read_lengths("   ", true).empty());
}

}  // namespace
