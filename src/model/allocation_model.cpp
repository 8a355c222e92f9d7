/*
 * Keeps the allocation's text grids, whose cells lie row after row in one vector with the rows
 * from count_ on kept as null storage. Rows are added, removed, reordered and copied by moving
 * QString values in place, while texts let go of or copied pass through TextHolds, applied block
 * by block. The free functions do the same over all four grids and the detail records, which are
 * numbered from 1.
 */
#include "model/allocation_model.h"

#include "model/text_holds.h"

#include <algorithm>

// An empty header list means no header row; any other is cut or padded with null cells to the
// column count before it becomes row 0.
TextGrid::TextGrid(int columns, QStringList header) : columns_(columns), has_header_(!header.isEmpty()) {
    if (has_header_) {
        header.resize(columns_);
        add_row(std::move(header));
    }
}

// Growing adds rows one at a time, reusing the null storage left by an earlier cut before the
// vector grows.
void TextGrid::set_row_count(int n) {
    if (n < count_) {
        // The cells let go of their texts block by block; the rows stay.
        TextHolds holds;
        std::for_each(edit_row(n), edit_row(count_), [&](QString& cell) { holds.release(cell); });
        count_ = n;
        return;
    }
    while (count_ < n) add_empty_row();
}

void TextGrid::add_row(const QString& tab_separated) { add_row(tab_separated.split(u'\t')); }

void TextGrid::add_row(QStringList cells) {
    QString* row = add_empty_row();
    // Extra cells are dropped and missing ones stay null: with 3 columns, "a\tb\tc\td" keeps a, b
    // and c, and "a" leaves two null cells.
    const int filled = std::min(columns_, static_cast<int>(cells.size()));
    for (int column = 0; column < filled; ++column) row[column] = std::move(cells[column]);
}

QString* TextGrid::add_empty_row() {
    // The vector only grows: with 8 columns and count_ 2, it needs 24 cells, which storage kept
    // from an earlier cut may already hold.
    if (cell_at(count_ + 1) > cells_.size()) cells_.resize(cell_at(count_ + 1));
    return edit_row(count_++);
}

void TextGrid::remove_row(int row) {
    // Each row after the removed one moves up by one, so row must be below count_.
    std::move(edit_row(row + 1), edit_row(count_), edit_row(row));
    --count_;
    // The last row's cells were moved up; its place stays as empty storage.
    std::fill(edit_row(count_), edit_row(count_ + 1), QString());
}

void TextGrid::reorder_rows(int first, const std::vector<int>& order) {
    // Only the rows between the first and the last that change place move:
    // a grid read from a file that it was saved to is in order already.
    std::size_t begin = 0;
    std::size_t end = order.size();
    while (begin < end && order[begin] == static_cast<int>(begin)) ++begin;
    while (end > begin && order[end - 1] == static_cast<int>(end - 1)) --end;
    if (begin == end) return;
    // The rows are gathered in a buffer first, so no row is overwritten before it is read.
    std::vector<QString> moved;
    moved.reserve((end - begin) * static_cast<std::size_t>(columns_));
    first += static_cast<int>(begin);
    for (std::size_t at = begin; at < end; ++at) {
        // With first already moved on by begin, this reads row first + order[at] of the caller's
        // first; order {0,2,1,3} from first 1 gives begin 1, end 3, and rows 2 and 3 take rows 3
        // and 2.
        const int i = order[at] - static_cast<int>(begin);
        QString* from = edit_row(first + i);
        for (int column = 0; column < columns_; ++column) moved.push_back(std::move(from[column]));
    }
    std::move(moved.begin(), moved.end(), edit_row(first));
}

void TextGrid::copy_cells_from(const TextGrid& other) {
    set_row_count(other.count_);
    // The texts of a grid share a few storage blocks: their holds go block by block.
    TextHolds holds;
    for (std::size_t at = 0; at < cell_at(count_); ++at) {
        renew_copy(other.cells_[at], cells_[at], holds);
        if (at % 256 == 0) holds.apply();
    }
}

// Only the live rows are compared; the kept storage beyond count_ is not.
bool TextGrid::operator==(const TextGrid& other) const {
    return columns_ == other.columns_ && has_header_ == other.has_header_ && count_ == other.count_ &&
           std::equal(row_begin(0), row_begin(count_), other.row_begin(0));
}

void clear_staff_allocation(StaffAllocation& allocation) {
    allocation.staff_posts.clear_posts();
    allocation.subject_posts.clear_posts();
    allocation.planned_sums.clear_posts();
    allocation.staff_sums.clear_posts();
    allocation.totals_line.clear();
    TextHolds holds;
    // Every record of the array is released, not only those up to staff_detail_count.
    for (StaffDetailRecord& detail : allocation.staff_details)
        for (QString* text : {&detail.signature, &detail.service_percent, &detail.class_teacher_text, &detail.wish_text})
            holds.release(*text);
    allocation.staff_detail_count = 0;
}

// Record 0 is never searched, so 0 can stand for no match.
int find_staff_detail_row(const StaffAllocation& allocation, const QString& signature) {
    for (int row = 1; row <= allocation.staff_detail_count; ++row)
        if (allocation.staff_details[row].signature == signature) return row;
    return 0;
}

void copy_staff_allocation(const StaffAllocation& from, StaffAllocation& into) {
    into.staff_posts.copy_cells_from(from.staff_posts);
    into.subject_posts.copy_cells_from(from.subject_posts);
    into.planned_sums.copy_cells_from(from.planned_sums);
    into.staff_sums.copy_cells_from(from.staff_sums);
    TextHolds holds;
    renew_copy(from.totals_line, into.totals_line, holds);
    // Every record is copied, including those beyond from's count, with the holds applied after
    // each.
    for (std::size_t row = 0; row < from.staff_details.size(); ++row) {
        const StaffDetailRecord& detail = from.staff_details[row];
        StaffDetailRecord& copy = into.staff_details[row];
        for (auto text : {&StaffDetailRecord::signature, &StaffDetailRecord::service_percent,
                          &StaffDetailRecord::class_teacher_text, &StaffDetailRecord::wish_text})
            renew_copy(detail.*text, copy.*text, holds);
        holds.apply();
    }
    into.staff_detail_count = from.staff_detail_count;
}
