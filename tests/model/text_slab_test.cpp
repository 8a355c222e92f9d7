#include "model/text_slab.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Texts filling several blocks keep their characters and their terminating
// zero after the slab is gone; an empty view keeps its null or empty kind,
// and a text too long for a block gets storage of its own.
TEST(TextSlab, TextsOutliveTheSlabWithTheirCharacters) {
    std::vector<QString> expected;
    std::vector<QString> made;
    const QString long_text(TextSlab::longest + 1, u'L');
    {
        TextSlab slab;
        for (int n = 0; n < 3 * TextSlab::block_characters / 8; ++n) {
            expected.push_back(QStringLiteral("T%1å").arg(n));
            made.push_back(slab.add(expected.back()));
        }
        expected.push_back(long_text);
        made.push_back(slab.add(long_text));
        const QString empty = QStringLiteral("");
        EXPECT_TRUE(slab.add(QStringView()).isNull());
        EXPECT_FALSE(slab.add(QStringView(empty)).isNull());
        EXPECT_TRUE(slab.add(QStringView(empty)).isEmpty());
    }
    ASSERT_EQ(made.size(), expected.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        EXPECT_EQ(made[i], expected[i]) << i;
        EXPECT_EQ(made[i].utf16()[made[i].size()], 0) << i;
    }
    EXPECT_NE(made.back().constData(), long_text.constData());
}

// A change to one text leaves its neighbours in the block as they were,
// also when the changed text is the last one holding its block.
TEST(TextSlab, ChangingATextLeavesTheOthers) {
    auto slab = std::make_unique<TextSlab>();
    QString first = slab->add(u"ABC");
    QString second = slab->add(u"DEF");
    QString third = slab->add(u"GHI");
    slab.reset();
    first += QStringLiteral("XYZXYZ");
    second[0] = u'Q';
    EXPECT_EQ(first, QStringLiteral("ABCXYZXYZ"));
    EXPECT_EQ(second, QStringLiteral("QEF"));
    EXPECT_EQ(third, QStringLiteral("GHI"));
    first = QString();
    second = QString();
    // The only text left in its block may grow in place.
    third.append(QStringLiteral("JKL"));
    third.truncate(2);
    EXPECT_EQ(third, QStringLiteral("GH"));
    EXPECT_EQ(third.utf16()[2], 0);
}

// A block counts exactly the texts that still use it once the slab has let
// go of it, also when it was filled with the shortest texts and most of them
// went while the slab held it: the last text is then its only holder.
TEST(TextSlab, BlockHoldsCountTheTextsLeft) {
    for (const bool next_block : {false, true}) {
        auto slab = std::make_unique<TextSlab>();
        std::vector<QString> texts;
        for (qsizetype n = 0; n < TextSlab::block_characters / 2; ++n) texts.push_back(slab->add(u"x"));
        texts.resize(1);
        EXPECT_FALSE(texts[0].isDetached());
        // A text that does not fit starts a block of its own, and the slab lets go of the full one.
        QString in_next_block;
        if (next_block) in_next_block = slab->add(u"y");
        EXPECT_EQ(texts[0].isDetached(), next_block);
        slab.reset();
        EXPECT_TRUE(texts[0].isDetached());
        EXPECT_EQ(texts[0], QStringLiteral("x"));
        if (next_block) {
            EXPECT_TRUE(in_next_block.isDetached());
        }
    }
}

}  // namespace
