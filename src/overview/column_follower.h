#pragma once

#include "model/changed_items.h"
#include "model/tracked_column.h"

#include <cstddef>
#include <optional>
#include <vector>

// Keeps a copy of a lesson column in step through the column's marks, so
// that a look compares the items that were accessed for writing instead of
// the whole column.
//
// A mark is taken when non-const access is made: a reference taken before a
// look and written after it was marked before that look. So each look reads
// the marks made since the look before the last one, and the first look
// after the copy was taken, or one where the marks do not reach back that
// far (a whole mark, another column assigned), compares every item.
class ColumnFollower {
public:
    // Stands as the copy is taken: call before copying.
    template <class T>
    void copying(const TrackedColumn<T>& column) {
        last_ = column.stand();
        before_ = {};
    }

    // Appends, ascending and each once, the items 1..last that may differ
    // from kept: those marked since the look before the last one whose
    // bytes differ from kept's, else every item whose bytes differ. The
    // caller brings kept in step with the items it is given.
    template <class T>
    void look(const TrackedColumn<T>& column, const std::vector<T>& kept, int last, std::vector<int>& out) {
        // Taken first: a mark made from here on is read by the next look.
        const ColumnStand now = column.stand();
        std::vector<int> marked;
        if (column.marked_since(before_, marked) && !too_many_marks(marked.size(), last)) {
            sort_unique(marked);
            append_marked_items(column, kept, marked, 1, last, out);
        } else {
            append_changed_items(column, kept, 1, last, out);
        }
        before_ = last_;
        last_ = now;
    }

    // The first item 1..last unequal to kept, for a check that the marks
    // missed nothing once kept has been brought in step.
    template <class T>
    static std::optional<int> first_unequal(const TrackedColumn<T>& column, const std::vector<T>& kept, int last) {
        for (int i = 1; i <= last; ++i)
            if (column[static_cast<std::size_t>(i)] != kept[static_cast<std::size_t>(i)]) return i;
        return std::nullopt;
    }

private:
    ColumnStand last_{};
    ColumnStand before_{};
};
