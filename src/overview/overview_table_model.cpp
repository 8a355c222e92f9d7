/*
 * Serves an OverviewList's rows to a Qt view as six text columns, each with its fixed alignment.
 * The model holds a reference to the list, not a copy, and reports the row count cached at
 * construction or at the last refresh.
 */
#include "overview/overview_table_model.h"

OverviewTableModel::OverviewTableModel(const OverviewList& list,
                                       const std::array<Qt::Alignment, column_count>& alignments, QObject* parent)
    : QAbstractTableModel(parent),
      list_(list),
      alignments_(alignments),
      row_count_(static_cast<int>(list.rows.size())) {}

int OverviewTableModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : row_count_; }

int OverviewTableModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : column_count; }

QVariant OverviewTableModel::data(const QModelIndex& index, int role) const {
    // Rows are checked against the list's current size, not the cached count, so a list that
    // shrank before refresh gives an empty value instead of reading past its end.
    if (!index.isValid() || index.row() >= static_cast<int>(list_.rows.size()) || index.column() >= column_count)
        return {};
    switch (role) {
    case Qt::DisplayRole: return list_.rows[index.row()].texts[index.column()];
    case Qt::TextAlignmentRole: return static_cast<int>(alignments_[index.column()]);
    default: return {};
    }
}

void OverviewTableModel::refresh() {
    beginResetModel();
    row_count_ = static_cast<int>(list_.rows.size());
    endResetModel();
}
