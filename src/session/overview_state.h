#pragma once

#include "model/lesson_table.h"

#include <QString>
#include <algorithm>
#include <array>
#include <compare>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <memory>
#include <vector>

// What the overview list beside the grid holds after a rebuild, and what it
// keeps between rebuilds. The main window's list shows rows and the
// heading shows heading; the list kind (list_kind_box) and the subject text
// (subject_box) are view state written by their boxes.

enum class OverviewRowKind : int8_t {
    lesson,
    separator,
    subject_header,
    first_total,
    other_total,
    grand_total,
};

// One row of the list: its six column texts, and for a lesson row the lesson
// (column 0 holds its number; every other row has 0).
struct OverviewRow {
    OverviewRowKind kind = OverviewRowKind::lesson;
    std::array<QString, 6> texts{};
    int16_t lesson = 0;
    bool operator==(const OverviewRow&) const = default;
};

// Puts values in place of items [first, last), moving the items after the
// stretch once.
template <class T, class Values>
void replace_stretch(std::vector<T>& items, std::size_t first, std::size_t last, const Values& values) {
    const std::size_t count = std::size(values);
    if (count > last - first)
        items.insert(items.begin() + static_cast<std::ptrdiff_t>(last), count - (last - first), T{});
    else
        items.erase(items.begin() + static_cast<std::ptrdiff_t>(first + count),
                    items.begin() + static_cast<std::ptrdiff_t>(last));
    std::copy(std::begin(values), std::end(values), items.begin() + static_cast<std::ptrdiff_t>(first));
}

// The rows of the list in order. Each row keeps its place in storage while
// the list changes around it, and the order is a table of those places:
// replacing a stretch of rows moves four bytes for each row after it, not
// the rows themselves. Rows are read only; every change goes through the
// members below, and each counts as one change.
class OverviewRows {
public:
    class const_iterator {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = OverviewRow;
        using difference_type = std::ptrdiff_t;
        using pointer = const OverviewRow*;
        using reference = const OverviewRow&;

        const_iterator() = default;
        const_iterator(const OverviewRows* rows, std::size_t at) : rows_(rows), at_(at) {}
        reference operator*() const { return (*rows_)[at_]; }
        pointer operator->() const { return &(*rows_)[at_]; }
        reference operator[](difference_type n) const { return (*rows_)[at_ + static_cast<std::size_t>(n)]; }
        const_iterator& operator++() { return ++at_, *this; }
        const_iterator operator++(int) { return {rows_, at_++}; }
        const_iterator& operator--() { return --at_, *this; }
        const_iterator operator--(int) { return {rows_, at_--}; }
        const_iterator& operator+=(difference_type n) { return at_ += static_cast<std::size_t>(n), *this; }
        const_iterator& operator-=(difference_type n) { return at_ -= static_cast<std::size_t>(n), *this; }
        friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
        friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
        friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
        friend difference_type operator-(const const_iterator& a, const const_iterator& b) {
            return static_cast<difference_type>(a.at_) - static_cast<difference_type>(b.at_);
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) { return a.at_ == b.at_; }
        friend auto operator<=>(const const_iterator& a, const const_iterator& b) { return a.at_ <=> b.at_; }

    private:
        const OverviewRows* rows_ = nullptr;
        std::size_t at_ = 0;
    };
    using value_type = OverviewRow;
    using iterator = const_iterator;

    OverviewRows() = default;
    OverviewRows(std::initializer_list<OverviewRow> rows);
    OverviewRows(const OverviewRows& other) = default;
    // A move leaves the other rows empty, and that counts as their change.
    OverviewRows(OverviewRows&& other) noexcept
        : slots_(std::move(other.slots_)), order_(std::move(other.order_)), free_(std::move(other.free_)),
          spare_(other.spare_), changes_(other.changes_) {
        other.slots_.clear();
        other.order_.clear();
        other.free_.clear();
        other.spare_ = 0;
        ++other.changes_;
    }
    // An assigned list counts as changed, whatever the counts of the two were.
    OverviewRows& operator=(const OverviewRows& other);
    OverviewRows& operator=(OverviewRows&& other) noexcept;
    OverviewRows& operator=(std::initializer_list<OverviewRow> rows);
    ~OverviewRows() = default;

    std::size_t size() const { return order_.size(); }
    bool empty() const { return order_.empty(); }
    const OverviewRow& operator[](std::size_t r) const { return slots_[order_[r]]; }
    const OverviewRow& front() const { return (*this)[0]; }
    const OverviewRow& back() const { return (*this)[size() - 1]; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, size()}; }

    void push_back(OverviewRow row);
    // Appends a row that fill writes in its place in storage, so that a long
    // list is made without moving each row. fill writes every field: the
    // place may still hold an earlier row.
    template <class Fill>
    void push_back_made(const Fill& fill) {
        order_.push_back(free_.empty() ? append_slot() : take_free_slot());
        fill(slots_[order_.back()]);
        ++changes_;
    }
    void reserve(std::size_t count);
    void clear();
    // Empties the list but keeps its rows in storage, texts and all, for the
    // rows made next, which are written over them: a list made again in full
    // takes the same storage without freeing and making every row anew.
    // release_spare() then frees the rows that the new ones did not take.
    void clear_keeping_storage();
    void release_spare();
    void resize(std::size_t count);
    // Puts from.size() rows in place of rows [first, last): row first + k is
    // the row that stood at from[k] (a position in [first, last), each taken
    // once) or, where from[k] is negative, the next of made, moved in.
    void replace(std::size_t first, std::size_t last, const std::vector<int>& from, std::vector<OverviewRow>& made);

    // How many changes the rows have seen: equal counts of one list mean
    // the same rows.
    uint64_t changes() const { return changes_; }

    // The rows in order, for a caller that keeps a copy.
    operator std::vector<OverviewRow>() const { return {begin(), end()}; }
    bool operator==(const OverviewRows& other) const { return std::equal(begin(), end(), other.begin(), other.end()); }
    bool operator==(const std::vector<OverviewRow>& other) const {
        return std::equal(begin(), end(), other.begin(), other.end());
    }

private:
    // A place in storage for the row, a free one if there is one.
    uint32_t place(OverviewRow&& row);
    // An empty row's place at the end of storage, and a free place (emptied when it was freed).
    uint32_t append_slot();
    uint32_t take_free_slot();

    std::vector<OverviewRow> slots_;
    std::vector<uint32_t> order_;
    std::vector<uint32_t> free_;
    // Places from spare_ to the end hold rows of the list emptied by
    // clear_keeping_storage, in neither order_ nor free_; the next places taken.
    std::size_t spare_ = 0;
    uint64_t changes_ = 0;
};

// Where the list stands after a rebuild: the top visible row, the current
// row, and the row whose six columns are selected (-1 none).
struct OverviewPosition {
    int top_row = 0;
    int current_row = 0;
    int selected_row = -1;
    bool operator==(const OverviewPosition&) const = default;
};

struct UnplacedListBasis;

// What the list's rebuild keeps of the last rebuild for the next one; a
// copied list starts without it.
struct OverviewRebuildMemo {
    std::shared_ptr<UnplacedListBasis> unplaced;
    OverviewRebuildMemo() = default;
    OverviewRebuildMemo(const OverviewRebuildMemo&) {}
    OverviewRebuildMemo& operator=(const OverviewRebuildMemo&) {
        unplaced.reset();
        return *this;
    }
    OverviewRebuildMemo(OverviewRebuildMemo&&) = default;
    OverviewRebuildMemo& operator=(OverviewRebuildMemo&&) = default;
    ~OverviewRebuildMemo() = default;
};

struct OverviewList {
    OverviewRows rows;
    QString heading;
    OverviewPosition position;

    // The listed lessons in row order, [1..overview_row_count].
    int16_t overview_row_count = 0;
    std::vector<int16_t> overview_row_lessons = std::vector<int16_t>(max_lessons + 1, 0);
    // The key of each lesson under the sort order of "Ej utlagda"; erased at each rebuild.
    std::vector<int16_t> unplaced_sort_keys = std::vector<int16_t>(max_lessons + 1, 0);
    // Bit 2^d set when a lesson of the same subject sharing a class lies on day d.
    std::vector<int16_t> subject_day_mask = std::vector<int16_t>(max_lessons + 1, 0);
    // The start found for each lesson inside the marked interval; written only when one is found.
    std::vector<int16_t> possible_starts = std::vector<int16_t>(max_lessons + 1, 0);
    // The list kind of the last rebuild that was not a requested listing.
    QString saved_lesson_filter;

    // The row last pressed, which a rebuild restores as the top row.
    int16_t overview_clicked_row = 0;
    // Set while the list itself selects the current lesson's row.
    bool overview_selecting = false;

    // The collision checks that the last rebuild made (the interval search
    // and the free positions), for measuring.
    int32_t collision_checks = 0;

    OverviewRebuildMemo rebuild_memo;
};

// The places that free_positions_of_lesson found last: row j (1..6) holds
// the j-th place, column 0 the day and column 1 the start. Rows after the
// count of a call keep what an earlier call left.
using FreePositionTable = std::array<std::array<int16_t, 2>, 11>;
