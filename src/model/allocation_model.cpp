#include "model/allocation_model.h"

#include "model/text_holds.h"

#include <algorithm>

TextGrid::TextGrid(int columns, QStringList header) : columns_(columns), has_header_(!header.isEmpty()) {
    if (has_header_) {
        while (header.size() < columns_) header.append(QString());
        rows_.append(header.mid(0, columns_));
        count_ = 1;
    }
}

void TextGrid::set_row_count(int n) {
    if (n < count_) {
        // The cells let go of their texts block by block; the rows stay.
        TextHolds holds;
        for (int row = n; row < count_; ++row)
            for (QString& cell : rows_[row]) holds.release(cell);
        count_ = n;
        return;
    }
    while (count_ < n) add_empty_row();
}

void TextGrid::add_row(const QString& tab_separated) { add_row(tab_separated.split(u'\t')); }

void TextGrid::add_row(QStringList cells) {
    cells.resize(columns_);
    if (count_ < rows_.size())
        rows_[count_] = std::move(cells);
    else
        rows_.append(std::move(cells));
    ++count_;
}

QString* TextGrid::add_empty_row() {
    if (count_ == rows_.size()) rows_.append(QStringList(columns_));
    return rows_[count_++].data();
}

void TextGrid::remove_row(int row) {
    rows_.removeAt(row);
    --count_;
}

void TextGrid::reorder_rows(int first, const std::vector<int>& order) {
    std::vector<QStringList> moved;
    moved.reserve(order.size());
    for (const int i : order) moved.push_back(std::move(rows_[first + i]));
    for (std::size_t i = 0; i < moved.size(); ++i) rows_[first + static_cast<int>(i)] = std::move(moved[i]);
}

bool TextGrid::operator==(const TextGrid& other) const {
    return columns_ == other.columns_ && has_header_ == other.has_header_ && count_ == other.count_ &&
           std::equal(rows_.begin(), rows_.begin() + count_, other.rows_.begin());
}

void clear_staff_allocation(StaffAllocation& allocation) {
    allocation.staff_posts.clear_posts();
    allocation.subject_posts.clear_posts();
    allocation.planned_sums.clear_posts();
    allocation.staff_sums.clear_posts();
    allocation.totals_line.clear();
    TextHolds holds;
    for (StaffDetailRecord& detail : allocation.staff_details)
        for (QString* text : {&detail.signature, &detail.service_percent, &detail.class_teacher_text, &detail.wish_text})
            holds.release(*text);
    allocation.staff_detail_count = 0;
}

int find_staff_detail_row(const StaffAllocation& allocation, const QString& signature) {
    for (int row = 1; row <= allocation.staff_detail_count; ++row)
        if (allocation.staff_details[row].signature == signature) return row;
    return 0;
}
