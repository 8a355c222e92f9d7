#pragma once

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

// A column of the lesson store that remembers which of its items non-const
// access could have written, so that a cache kept beside it compares only
// those items instead of the whole column.
//
// Const access marks nothing. Non-const operator[] marks its item; every
// other non-const access (iterators, data(), assignment, resize, swap, the
// whole vector) marks the whole column. A mark is taken when the access is
// made: a reference kept and written after a consumer looked at the marks
// is not seen by that consumer (it keeps the items marked just before its
// last look under suspicion for one more look, and a checking mode proves
// the marks by comparing everything).
//
// Each column has an identity, new on construction, copy, move and
// assignment, so that what a consumer remembers of one column never
// answers for another or for one assigned over.

// Process-wide settings of the marks.
struct ColumnMarks {
    // A new identity for a column.
    static uint64_t new_identity() {
        static std::atomic<uint64_t> last{0};
        return last.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    // When set, consumers also compare whole columns and stop the program
    // when they find a change that no mark announced. Off by default; the
    // test programs switch it on.
    static bool& checking() {
        static bool on = false;
        return on;
    }
};

// Where a consumer stands in a column: the column's identity and its mark count.
struct ColumnStand {
    uint64_t identity = 0;
    uint64_t marks = 0;
    bool operator==(const ColumnStand&) const = default;
};

template <class T>
class TrackedColumn {
public:
    using value_type = T;
    using size_type = std::size_t;
    using iterator = typename std::vector<T>::iterator;
    using const_iterator = typename std::vector<T>::const_iterator;

    TrackedColumn() = default;
    explicit TrackedColumn(std::size_t n, const T& value = T{}) : items_(n, value), stamps_(n, 0) {}
    TrackedColumn(const TrackedColumn& other) : items_(other.items_), stamps_(items_.size(), 0) {}
    TrackedColumn(TrackedColumn&& other) noexcept : items_(std::move(other.items_)), stamps_(items_.size(), 0) {
        other.renew();
    }
    TrackedColumn& operator=(const TrackedColumn& other) {
        if (this != &other) items_ = other.items_;
        renew();
        return *this;
    }
    TrackedColumn& operator=(TrackedColumn&& other) noexcept {
        if (this != &other) {
            items_ = std::move(other.items_);
            other.renew();
        }
        renew();
        return *this;
    }

    // The items alone decide equality.
    bool operator==(const TrackedColumn& other) const { return items_ == other.items_; }

    // Const access, marking nothing.
    const T& operator[](std::size_t i) const { return items_[i]; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    const_iterator cbegin() const { return items_.cbegin(); }
    const_iterator cend() const { return items_.cend(); }
    const T* data() const { return items_.data(); }
    std::size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const std::vector<T>& items() const { return items_; }
    operator const std::vector<T>&() const { return items_; }

    // Non-const access to one item marks it.
    T& operator[](std::size_t i) {
        if (stamps_[i] < log_below_) [[unlikely]]
            mark(i);
        return items_[i];
    }

    // Any other non-const access marks everything.
    iterator begin() {
        mark_all();
        return items_.begin();
    }
    iterator end() {
        mark_all();
        return items_.end();
    }
    T* data() {
        mark_all();
        return items_.data();
    }
    // Every item, writable; the size stays as it is.
    std::span<T> whole() {
        mark_all();
        return items_;
    }
    void resize(std::size_t n) {
        items_.resize(n);
        stamps_.resize(n, 0);
        mark_all();
    }
    void assign(std::size_t n, const T& value) {
        items_.assign(n, value);
        renew();
    }
    void swap(TrackedColumn& other) noexcept {
        items_.swap(other.items_);
        renew();
        other.renew();
    }
    friend void swap(TrackedColumn& a, TrackedColumn& b) noexcept { a.swap(b); }

    // Where a consumer stands now; an item accessed non-const after this is
    // marked anew.
    ColumnStand stand() const {
        log_below_ = marks_ + 1;
        return {identity_, marks_};
    }
    // Appends the items marked since the stand (with repeats, in no order);
    // false when the whole column may have changed since (another identity,
    // a whole mark), and then nothing is appended.
    bool marked_since(const ColumnStand& since, std::vector<int>& out) const {
        if (since.identity != identity_ || since.marks < whole_ || since.marks > marks_) return false;
        const auto first = std::upper_bound(log_.begin(), log_.end(), since.marks,
                                            [](uint64_t marks, const Entry& e) { return marks < e.stamp; });
        for (auto at = first; at != log_.end(); ++at) out.push_back(static_cast<int>(at->item));
        return true;
    }

private:
    struct Entry {
        uint64_t stamp;
        uint32_t item;
    };
    // Out of line, so that the test in operator[] stays small enough to inline.
    [[gnu::noinline]] void mark(std::size_t i) {
        stamps_[i] = ++marks_;
        log_.push_back({marks_, static_cast<uint32_t>(i)});
        if (log_.size() > 2 * items_.size() + 64) compact();
    }
    void mark_all() {
        whole_ = ++marks_;
        log_.clear();
        log_below_ = 0;
    }
    void renew() {
        identity_ = ColumnMarks::new_identity();
        stamps_.assign(items_.size(), 0);
        mark_all();
    }
    // Drops the entries of items marked again later; the newest entry of
    // each item stays, in stamp order.
    void compact() {
        std::erase_if(log_, [&](const Entry& e) { return stamps_[e.item] != e.stamp; });
    }

    std::vector<T> items_;
    // The mark count when each item was last marked.
    std::vector<uint64_t> stamps_;
    // The items marked since the last whole mark, newest last.
    std::vector<Entry> log_;
    uint64_t identity_ = ColumnMarks::new_identity();
    uint64_t marks_ = 0;
    uint64_t whole_ = 0;
    // Items whose last mark is older than this are marked when accessed:
    // those not marked since a consumer last took its stand. Nothing is
    // marked item by item after a whole mark until a consumer stands again,
    // since every consumer that stood before it compares everything.
    mutable uint64_t log_below_ = 0;
};
