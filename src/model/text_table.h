#pragma once

#include "model/text_helpers.h"
#include "model/text_slab.h"

#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstddef>
#include <vector>

// Distinct texts in an open-addressed table, each at a position 1, 2, ... in
// the order they were added: lookups of many short texts (signatures,
// designations, class keys, file lines) without an allocation per entry.
class TextTable {
public:
    // Room for the count of texts without the table growing.
    explicit TextTable(std::size_t count = 0) { rehash(count); }

    // The text's position; 0 when the table does not hold it.
    int find(QStringView text) const { return slots_[slot_of(text, TextHash{}(text))]; }

    // The text's position, the text added at the end when it is new (added
    // tells which); a QString added is kept shared, a view is copied.
    int add(QStringView text, bool& added) {
        return insert(text, added, [text] { return text.toString(); });
    }
    int add(const QString& text, bool& added) {
        return insert(text, added, [&text] { return text; });
    }
    // add() of a view, a new text made in the slab.
    int add(QStringView text, bool& added, TextSlab& slab) {
        return insert(text, added, [text, &slab] { return slab.add(text); });
    }

    // The text at a position 1..size().
    const QString& text(int position) const { return texts_[static_cast<std::size_t>(position - 1)]; }
    int size() const { return static_cast<int>(texts_.size()); }

private:
    template <typename Make>
    int insert(QStringView text, bool& added, Make make) {
        const std::size_t hash = TextHash{}(text);
        std::size_t slot = slot_of(text, hash);
        added = slots_[slot] == 0;
        if (!added) return slots_[slot];
        if (2 * (texts_.size() + 1) > slots_.size()) {
            rehash(texts_.size() + 1);
            slot = slot_of(text, hash);
        }
        texts_.push_back(make());
        slots_[slot] = static_cast<int>(texts_.size());
        return slots_[slot];
    }

    // The slot holding the text, or the empty slot where it would go.
    std::size_t slot_of(QStringView text, std::size_t hash) const {
        std::size_t slot = hash & mask_;
        for (; slots_[slot] != 0; slot = (slot + 1) & mask_) {
            // Compared inline: most texts are a few characters long.
            const QString& held = texts_[static_cast<std::size_t>(slots_[slot] - 1)];
            if (held.size() == text.size() && std::equal(held.begin(), held.end(), text.begin())) break;
        }
        return slot;
    }

    void rehash(std::size_t count) {
        std::size_t size = 16;
        while (size < 2 * count) size *= 2;
        mask_ = size - 1;
        slots_.assign(size, 0);
        for (std::size_t i = 0; i < texts_.size(); ++i) {
            std::size_t slot = TextHash{}(texts_[i]) & mask_;
            while (slots_[slot] != 0) slot = (slot + 1) & mask_;
            slots_[slot] = static_cast<int>(i + 1);
        }
    }

    std::vector<QString> texts_;  // position p at p - 1
    std::vector<int> slots_;      // 0 empty, else a position
    std::size_t mask_ = 0;
};
