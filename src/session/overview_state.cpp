/*
 * Keeps the overview list's rows in fixed storage places, with order_ listing the places in row
 * order, free_ holding emptied places, and spare_ marking where the rows left by
 * clear_keeping_storage begin. Every change to the list finds storage through place, append_slot
 * or take_free_slot, in that order of preference: a freed place, then a spare one, then a new one
 * at the end. Each change also raises changes_, so a reader can tell the rows apart by their
 * count.
 */
#include "session/overview_state.h"

#include <stdexcept>

OverviewRows::OverviewRows(std::initializer_list<OverviewRow> rows) {
    reserve(rows.size());
    for (const OverviewRow& row : rows) push_back(row);
}

OverviewRows& OverviewRows::operator=(const OverviewRows& other) {
    // The new count is above both old ones, so it matches neither list's earlier count: 5 assigned
    // from 9 becomes 10.
    const uint64_t changes = std::max(changes_, other.changes_) + 1;
    slots_ = other.slots_;
    order_ = other.order_;
    free_ = other.free_;
    spare_ = other.spare_;
    changes_ = changes;
    return *this;
}

OverviewRows& OverviewRows::operator=(OverviewRows&& other) noexcept {
    const uint64_t changes = std::max(changes_, other.changes_) + 1;
    slots_ = std::move(other.slots_);
    order_ = std::move(other.order_);
    free_ = std::move(other.free_);
    spare_ = other.spare_;
    changes_ = changes;
    other.slots_.clear();
    other.order_.clear();
    other.free_.clear();
    other.spare_ = 0;
    ++other.changes_;
    return *this;
}

OverviewRows& OverviewRows::operator=(std::initializer_list<OverviewRow> rows) {
    // Unlike clear_keeping_storage, this frees every stored row before the new ones are stored.
    clear();
    reserve(rows.size());
    for (const OverviewRow& row : rows) push_back(row);
    return *this;
}

uint32_t OverviewRows::place(OverviewRow&& row) {
    // A freed place is taken before a spare one, and a new place is made only when neither exists.
    if (!free_.empty() || spare_ < slots_.size()) {
        const uint32_t slot = free_.empty() ? append_slot() : take_free_slot();
        slots_[slot] = std::move(row);
        return slot;
    }
    slots_.push_back(std::move(row));
    // Moves spare_ to the end so that the new row is not taken later as a spare place.
    spare_ = slots_.size();
    return static_cast<uint32_t>(slots_.size() - 1);
}

uint32_t OverviewRows::append_slot() {
    // With 4 places and spare_ 2, this returns 2 and leaves spare_ at 3.
    if (spare_ < slots_.size()) return static_cast<uint32_t>(spare_++);
    slots_.emplace_back();
    spare_ = slots_.size();
    return static_cast<uint32_t>(slots_.size() - 1);
}

uint32_t OverviewRows::take_free_slot() {
    const uint32_t slot = free_.back();
    free_.pop_back();
    return slot;
}

void OverviewRows::push_back(OverviewRow row) {
    order_.push_back(place(std::move(row)));
    ++changes_;
}

void OverviewRows::reserve(std::size_t count) {
    slots_.reserve(count);
    order_.reserve(count);
}

void OverviewRows::clear() {
    slots_.clear();
    order_.clear();
    free_.clear();
    spare_ = 0;
    ++changes_;
}

void OverviewRows::clear_keeping_storage() {
    order_.clear();
    free_.clear();
    spare_ = 0;
    ++changes_;
}

void OverviewRows::release_spare() {
    // Places before spare_ stay, including places listed in free_, so the indexes held in order_
    // and free_ stay valid.
    slots_.erase(slots_.begin() + static_cast<std::ptrdiff_t>(spare_), slots_.end());
}

void OverviewRows::resize(std::size_t count) {
    // Shrinking empties places from the end, and growing can take them back through place.
    while (order_.size() > count) {
        const uint32_t slot = order_.back();
        order_.pop_back();
        slots_[slot] = {};
        free_.push_back(slot);
    }
    while (order_.size() < count) order_.push_back(place({}));
    ++changes_;
}

void OverviewRows::replace(std::size_t first, std::size_t last, const std::vector<int>& from,
                           std::vector<OverviewRow>& made) {
    // Every check runs before anything changes, so a throw leaves the list as it was.
    if (first > last || last > order_.size()) throw std::out_of_range("OverviewRows::replace");
    const std::size_t old_count = last - first;
    if (static_cast<std::size_t>(std::count_if(from.begin(), from.end(), [](int f) { return f < 0; })) > made.size())
        throw std::out_of_range("OverviewRows::replace");
    std::vector<uint32_t> now(from.size());
    std::vector<char> taken(old_count, 0);
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] < 0) continue;
        const auto r = static_cast<std::size_t>(from[k]);
        // A row can be kept only from inside the stretch, and only once.
        if (r < first || r >= last || taken[r - first]) throw std::out_of_range("OverviewRows::replace");
        taken[r - first] = 1;
        now[k] = order_[r];
    }
    // The rows not taken leave their places to the new ones.
    for (std::size_t r = first; r < last; ++r) {
        if (taken[r - first]) continue;
        slots_[order_[r]] = {};
        free_.push_back(order_[r]);
    }
    std::size_t next = 0;
    for (std::size_t k = 0; k < from.size(); ++k) {
        if (from[k] >= 0) continue;
        // Freed places come back last-freed first: from {2,-1} over rows [a,b,c] keeps c and
        // stores made[0] where b was.
        now[k] = place(std::move(made[next++]));
    }
    replace_stretch(order_, first, last, now);
    ++changes_;
}
