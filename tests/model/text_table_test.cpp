#include "model/text_table.h"

#include <gtest/gtest.h>

namespace {

// Texts keep the position of their first adding while the table grows past
// the room it was made with; texts differing in length, case or a last
// character are told apart, and an empty text is a text like any other.
TEST(TextTable, TextsKeepTheirFirstPositionAsTheTableGrows) {
    TextTable table(2);
    std::vector<QString> added_texts = {"", "A", "a", "AB", "A ", "Å", "ABC"};
    for (int n = 0; n < 300; ++n) added_texts.push_back(QStringLiteral("P%1").arg(n, 3, 10, QLatin1Char('0')));
    for (std::size_t i = 0; i < added_texts.size(); ++i) {
        bool added = false;
        EXPECT_EQ(table.add(QStringView(added_texts[i]), added), static_cast<int>(i + 1)) << i;
        EXPECT_TRUE(added) << i;
    }
    for (std::size_t i = 0; i < added_texts.size(); ++i) {
        bool added = true;
        EXPECT_EQ(table.add(added_texts[i], added), static_cast<int>(i + 1)) << i;
        EXPECT_FALSE(added) << i;
        EXPECT_EQ(table.find(added_texts[i]), static_cast<int>(i + 1)) << i;
        EXPECT_EQ(table.text(static_cast<int>(i + 1)), added_texts[i]) << i;
    }
    EXPECT_EQ(table.size(), static_cast<int>(added_texts.size()));
    for (const char* missing : {"B", "AB ", "P300", "ABCD", "P00"}) EXPECT_EQ(table.find(QString::fromLatin1(missing)), 0);
}

// A QString added is kept shared, not copied.
TEST(TextTable, AddedTextsAreShared) {
    TextTable table;
    const QString text = QStringLiteral("Signatur");
    bool added = false;
    const int position = table.add(text, added);
    EXPECT_EQ(table.text(position).constData(), text.constData());
}

}  // namespace
