#pragma once

#include <QString>
#include <array>
#include <memory>

// Holds on texts' storage taken and let go in bulk. Each copy of a shared
// text holds its storage, which costs an atomic operation per copy and per
// release; the cells that one file or one grid fills share a few storage
// blocks (TextSlab), so counting the holds per block and applying each
// block's count at once does the same with one atomic operation a block.
class TextHolds {
public:
    TextHolds() = default;
    TextHolds(const TextHolds&) = delete;
    TextHolds& operator=(const TextHolds&) = delete;
    ~TextHolds() { apply(); }

    // A copy of the text whose hold is counted, not yet taken. Until the
    // count is applied, only the holds the text had before keep its storage:
    // nothing may let them all go meanwhile.
    QString copy(const QString& text) {
        const QString::DataPointer& from = text.data_ptr();
        if (!from.d) return text;
        count(from.d, 1);
        return QString(QString::DataPointer(from.d, from.ptr, from.size));
    }

    // Empties the cell; its hold is let go when the count is applied.
    void release(QString& cell) {
        QString::DataPointer& at = cell.data_ptr();
        if (at.d) {
            count(at.d, -1);
            // The cell's life ends without its destructor: its hold is counted.
            std::construct_at(&cell);
        } else if (at.ptr) {
            cell = QString();
        }
    }

    // Takes and lets go of the counted holds; a block whose last hold goes is freed.
    void apply() {
        for (int i = 0; i < used_; ++i) hold(counts_[static_cast<std::size_t>(i)]);
        used_ = 0;
    }

private:
    using Block = QTypedArrayData<char16_t>;
    struct Count {
        Block* block = nullptr;
        int holds = 0;
    };

    // The block counted last is looked at first: a row's cells mostly share it.
    void count(Block* block, int holds) {
        if (used_ > 0 && counts_[static_cast<std::size_t>(last_)].block == block) {
            counts_[static_cast<std::size_t>(last_)].holds += holds;
            return;
        }
        for (int i = used_ - 1; i >= 0; --i) {
            if (counts_[static_cast<std::size_t>(i)].block == block) {
                counts_[static_cast<std::size_t>(i)].holds += holds;
                last_ = i;
                return;
            }
        }
        if (used_ < static_cast<int>(counts_.size())) {
            last_ = used_;
            counts_[static_cast<std::size_t>(used_++)] = {block, holds};
            return;
        }
        // A text of one block too many is held or let go at once.
        hold({block, holds});
    }

    static void hold(Count c) {
        if (c.holds > 0)
            c.block->ref_.fetchAndAddOrdered(c.holds);
        else if (c.holds < 0 && c.block->ref_.fetchAndSubOrdered(-c.holds) == -c.holds)
            Block::deallocate(c.block);
    }

    std::array<Count, 8> counts_{};
    int used_ = 0;
    int last_ = 0;
};

// Whether the texts are one text's storage, so equal without comparing their characters.
inline bool shares_storage(const QString& text, const QString& other) {
    return text.constData() == other.constData() && text.size() == other.size();
}

// Makes kept a copy of the text, its hold and the one let go counted in
// holds instead of taken and let go one atomic operation each: a whole table
// of texts read anew shares a few storage blocks, as copies kept of it do.
inline void keep_copy(const QString& text, QString& kept, TextHolds& holds) {
    holds.release(kept);
    kept = holds.copy(text);
}

// keep_copy where kept is not the text's storage already: a copy written
// back over one the program left as it was costs a comparison alone.
inline void renew_copy(const QString& text, QString& kept, TextHolds& holds) {
    if (!shares_storage(text, kept)) keep_copy(text, kept, holds);
}
