#include "model/allocation_model.h"

TextGrid::TextGrid(int columns, QStringList header) : columns_(columns), has_header_(!header.isEmpty()) {
    if (has_header_) {
        while (header.size() < columns_) header.append(QString());
        rows_.append(header.mid(0, columns_));
    }
}

void TextGrid::set_row_count(int n) {
    while (row_count() > n) rows_.removeLast();
    while (row_count() < n) {
        QStringList empty;
        for (int c = 0; c < columns_; ++c) empty.append(QString());
        rows_.append(empty);
    }
}

void TextGrid::add_row(const QString& tab_separated) { add_row(tab_separated.split(u'\t')); }

void TextGrid::add_row(QStringList cells) {
    cells.resize(columns_);
    rows_.append(std::move(cells));
}

void clear_staff_allocation(StaffAllocation& allocation) {
    allocation.staff_posts.clear_posts();
    allocation.subject_posts.clear_posts();
    allocation.planned_sums.clear_posts();
    allocation.staff_sums.clear_posts();
    allocation.totals_line.clear();
    allocation.staff_details.fill({});
    allocation.staff_detail_count = 0;
}

int find_staff_detail_row(const StaffAllocation& allocation, const QString& signature) {
    for (int row = 1; row <= allocation.staff_detail_count; ++row)
        if (allocation.staff_details[row].signature == signature) return row;
    return 0;
}
