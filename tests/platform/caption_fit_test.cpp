/*
 * Checks that fit_broken_word joins a word broken as "schema- läggning" when the joined caption
 * fits the width, and otherwise breaks the line after the hyphen.
 */
#include "platform/caption_fit.h"

#include <gtest/gtest.h>

TEST(CaptionFit, ABrokenWordIsJoinedWhereItFitsAndBrokenAcrossLinesWhereNot) {
    // Width counts UTF-16 units, so "Veckovis schemaläggning" is 23: it fits 30, but not 22, where
    // the hyphen ends the first line.
    const auto chars = [](const QString& line) { return static_cast<int>(line.size()); };
    const struct {
        const char* caption;
        int width;
        const char* shown;
    } cases[] = {
        {"Veckovis schema- läggning", 30, "Veckovis schemaläggning"},
        {"Veckovis schema- läggning", 22, "Veckovis schema-\nläggning"},
        {"Enbart personal- scheman", 23, "Enbart personalscheman"},
        {"Ämne", 2, "Ämne"},  // nothing broken: as written
    };
    for (const auto& c : cases)
        EXPECT_EQ(fit_broken_word(QString::fromUtf8(c.caption), c.width, chars), QString::fromUtf8(c.shown)) << c.caption;
}
