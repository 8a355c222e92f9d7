#include "model/text_holds.h"
#include "model/text_slab.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Copies counted in bulk hold their texts once the count is applied, and
// cells let go in bulk give up exactly those holds: afterwards each original
// is its storage's only holder again. Texts of more blocks than are counted
// together (each text here has a block of its own) take the direct path.
TEST(TextHolds, CopiesAndReleasesBalanceOverManyBlocks) {
    std::vector<QString> originals;
    for (int n = 0; n < 20; ++n) originals.push_back(QStringLiteral("Text %1").arg(n));
    std::vector<QString> cells;
    {
        TextHolds holds;
        for (int round = 0; round < 3; ++round)
            for (const QString& text : originals) cells.push_back(holds.copy(text));
    }
    for (std::size_t i = 0; i < cells.size(); ++i) EXPECT_EQ(cells[i], originals[i % originals.size()]);
    for (const QString& text : originals) EXPECT_FALSE(text.isDetached());
    {
        TextHolds holds;
        for (QString& cell : cells) holds.release(cell);
        for (const QString& cell : cells) EXPECT_TRUE(cell.isNull());
    }
    for (const QString& text : originals) EXPECT_TRUE(text.isDetached());
}

// Copies of texts that share a slab block, let go in bulk while the slab
// and the original texts are gone already: the last release frees the block
// (the sanitizer build sees a leak or a second free), and a copy kept back
// is left as the block's only holder.
TEST(TextHolds, TheLastReleaseFreesASharedBlock) {
    std::vector<QString> cells;
    {
        TextSlab slab;
        std::vector<QString> texts;
        for (int n = 0; n < 10; ++n) texts.push_back(slab.add(QStringLiteral("S%1").arg(n)));
        TextHolds holds;
        for (const QString& text : texts) {
            cells.push_back(holds.copy(text));
            cells.push_back(holds.copy(text));
        }
    }
    const QString kept = cells.back();
    {
        TextHolds holds;
        for (QString& cell : cells) holds.release(cell);
    }
    EXPECT_TRUE(kept.isDetached());
    EXPECT_EQ(kept, QStringLiteral("S9"));
}

// Null stays null and empty stays empty through a copy; releasing either
// leaves a null cell.
TEST(TextHolds, NullAndEmptyKeepTheirKind) {
    TextHolds holds;
    const QString empty = QStringLiteral("");
    QString null_copy = holds.copy(QString());
    QString empty_copy = holds.copy(empty);
    EXPECT_TRUE(null_copy.isNull());
    EXPECT_FALSE(empty_copy.isNull());
    EXPECT_TRUE(empty_copy.isEmpty());
    holds.release(null_copy);
    holds.release(empty_copy);
    EXPECT_TRUE(null_copy.isNull());
    EXPECT_TRUE(empty_copy.isNull());
}

}  // namespace
