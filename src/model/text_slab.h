#pragma once

#include <QString>
#include <QStringView>
#include <algorithm>

// Many short texts made in one run (the texts of an opened file, the cells of
// a rebuilt grid), stored one after another in shared blocks instead of one
// allocation each. Every text is an ordinary QString that shares its block:
// it is copied on its first change, as any shared text is, and a block is
// freed with the last text that still uses it. Each text is followed by a
// terminating zero, as a QString's storage is.
class TextSlab {
public:
    // A slab of blocks of the given number of characters. A copy of a text
    // that grows (a designation followed by more) is given room for every
    // character that stands before the text in its block: texts that are
    // often copied and grown go in small blocks.
    explicit TextSlab(qsizetype block = block_characters) : block_characters_(block) {}
    ~TextSlab() { release(); }
    TextSlab(const TextSlab&) = delete;
    TextSlab& operator=(const TextSlab&) = delete;

    // A text of the characters; an empty view gives what toString() gives
    // (null stays null), and a long text gets storage of its own.
    QString add(QStringView text) {
        const qsizetype size = text.size();
        if (size == 0 || size > block_characters_ / 4) return text.toString();
        if (!block_ || used_ + size + 1 > block_characters_) next_block();
        char16_t* at = begin_ + used_;
        std::copy_n(text.utf16(), size, at);
        at[size] = 0;
        used_ += size + 1;
        ++given_;
        return QString(QString::DataPointer(block_, at, size));
    }

    // Characters in a block, terminators included; texts above a quarter of it go apart.
    static constexpr qsizetype block_characters = 8192;
    static constexpr qsizetype longest = block_characters / 4;
    // Blocks for short texts that are often grown: their copies take two kilobytes more at most.
    static constexpr qsizetype small_block_characters = 1024;

private:
    using Block = QTypedArrayData<char16_t>;

    // A new block counts a hold for every text it can take (each takes two
    // characters at least) besides the slab's own, so that making a text
    // costs no atomic operation; the holds of texts not made go when the
    // slab lets go of the block.
    int prepaid() const { return static_cast<int>(block_characters_ / 2); }

    void next_block() {
        release();
        const auto [block, begin] = Block::allocate(block_characters_);
        block_ = block;
        begin_ = begin;
        used_ = 0;
        given_ = 0;
        block_->ref_.storeRelaxed(1 + prepaid());
    }

    // Lets go of the slab's own hold on its block and of the holds of texts
    // not made; the texts keep theirs.
    void release() {
        if (block_) {
            const int dropped = 1 + prepaid() - given_;
            if (block_->ref_.fetchAndSubOrdered(dropped) == dropped) Block::deallocate(block_);
        }
        block_ = nullptr;
    }

    const qsizetype block_characters_;
    Block* block_ = nullptr;
    char16_t* begin_ = nullptr;
    qsizetype used_ = 0;
    int given_ = 0;  // texts made in the block
};
