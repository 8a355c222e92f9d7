#pragma once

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
    constexpr int block = 32;
    const auto bytes = [](int n) { return static_cast<std::size_t>(n) * sizeof(T); };
    for (int from = first; from <= last; from += block) {
        const int n = std::min(block, last - from + 1);
        const auto at = static_cast<std::size_t>(from);
        if (std::memcmp(static_cast<const void*>(&now[at]), static_cast<const void*>(&kept[at]), bytes(n)) == 0)
            continue;
        for (int i = from; i < from + n; ++i) {
            const auto k = static_cast<std::size_t>(i);
            if (std::memcmp(static_cast<const void*>(&now[k]), static_cast<const void*>(&kept[k]), sizeof(T)) != 0)
                out.push_back(i);
        }
    }
}

// The indexes in ascending order, each once.
inline void sort_unique(std::vector<int>& items) {
    std::sort(items.begin(), items.end());
    items.erase(std::unique(items.begin(), items.end()), items.end());
}
