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
    TextSlab() = default;
    ~TextSlab() { release(); }
    TextSlab(const TextSlab&) = delete;
    TextSlab& operator=(const TextSlab&) = delete;

    // A text of the characters; an empty view gives what toString() gives
    // (null stays null), and a long text gets storage of its own.
    QString add(QStringView text) {
        const qsizetype size = text.size();
        if (size == 0 || size > longest) return text.toString();
        if (!block_ || used_ + size + 1 > block_characters) next_block();
        char16_t* at = begin_ + used_;
        std::copy_n(text.utf16(), size, at);
        at[size] = 0;
        used_ += size + 1;
        block_->ref();
        return QString(QString::DataPointer(block_, at, size));
    }

    // Characters in a block, terminators included; texts above a quarter of it go apart.
    static constexpr qsizetype block_characters = 8192;
    static constexpr qsizetype longest = block_characters / 4;

private:
    using Block = QTypedArrayData<char16_t>;

    void next_block() {
        release();
        const auto [block, begin] = Block::allocate(block_characters);
        block_ = block;
        begin_ = begin;
        used_ = 0;
    }

    // Lets go of the slab's own hold on its block; the texts keep theirs.
    void release() {
        if (block_ && !block_->deref()) Block::deallocate(block_);
        block_ = nullptr;
    }

    Block* block_ = nullptr;
    char16_t* begin_ = nullptr;
    qsizetype used_ = 0;
};
