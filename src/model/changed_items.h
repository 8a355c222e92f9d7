#pragma once

#include "model/tracked_column.h"

#include <algorithm>
#include <cstring>
#include <vector>

// Finding what changed in the lesson table since a copy was kept, without
// comparing every lesson: kept is a copy of now, compared by its bytes in
// blocks, so an unchanged table costs a few block compares. Texts kept in
// the copy share their characters with the table's until one is replaced or
// edited (an edit detaches from the copy's shared characters), so equal
// bytes mean equal texts; unequal bytes may still be an equal text, which
// the caller compares itself.
template <class T>
void append_changed_items(const std::vector<T>& now, const std::vector<T>& kept, int first, int last,
                          std::vector<int>& out) {
    // Long stretches first, so that an unchanged table costs few calls;
    // a stretch that differs is searched in short blocks, then by item.
    constexpr int stretch = 256;
    constexpr int block = 32;
    const auto differ = [&](int from, int n) {
        const auto at = static_cast<std::size_t>(from);
        return std::memcmp(static_cast<const void*>(&now[at]), static_cast<const void*>(&kept[at]),
                           static_cast<std::size_t>(n) * sizeof(T)) != 0;
    };
    for (int outer = first; outer <= last; outer += stretch) {
        const int outer_end = std::min(last, outer + stretch - 1);
        if (!differ(outer, outer_end - outer + 1)) continue;
        for (int from = outer; from <= outer_end; from += block) {
            const int n = std::min(block, outer_end - from + 1);
            if (!differ(from, n)) continue;
            for (int i = from; i < from + n; ++i)
                if (differ(i, 1)) out.push_back(i);
        }
    }
}

template <class T>
void append_changed_items(const TrackedColumn<T>& now, const std::vector<T>& kept, int first, int last,
                          std::vector<int>& out) {
    append_changed_items(now.items(), kept, first, last, out);
}

// Appends the items of marked within first..last whose bytes in now differ
// from kept's, in the order of marked.
template <class Column, class T>
void append_marked_items(const Column& now, const std::vector<T>& kept, const std::vector<int>& marked, int first,
                         int last, std::vector<int>& out) {
    for (const int i : marked) {
        const auto at = static_cast<std::size_t>(i);
        if (i >= first && i <= last &&
            std::memcmp(static_cast<const void*>(&now[at]), static_cast<const void*>(&kept[at]), sizeof(T)) != 0)
            out.push_back(i);
    }
}

// Whether following so many marks over items 1..last costs more than one
// pass over every item (the marks must be sorted and made unique).
inline bool too_many_marks(std::size_t marks, int last) { return marks > static_cast<std::size_t>(last) / 8 + 64; }

// The indexes in ascending order, each once.
inline void sort_unique(std::vector<int>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}
