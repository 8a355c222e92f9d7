#pragma once

#include "session/overview_state.h"

#include <QAbstractTableModel>
#include <array>

// The rows of the overview list as a table of six text columns, each with
// its alignment, for the main window's list Grid. It reads the list in
// place: refresh takes the rows afresh after a rebuild.
class OverviewTableModel : public QAbstractTableModel {
public:
    static constexpr int column_count = 6;

    OverviewTableModel(const OverviewList& list, const std::array<Qt::Alignment, column_count>& alignments,
                       QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    void refresh();

private:
    const OverviewList& list_;
    std::array<Qt::Alignment, column_count> alignments_;
    // The rows shown since the last refresh; the list may change under the
    // model while a rebuild runs, and the view sees it at the next refresh.
    int row_count_ = 0;
};
