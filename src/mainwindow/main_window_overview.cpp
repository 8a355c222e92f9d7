#include "mainwindow/main_window.h"

#include "overview/overview_table_model.h"

#include <QComboBox>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTableView>

namespace {

Qt::Alignment alignment_of(ColumnAlignment alignment) {
    switch (alignment) {
    case ColumnAlignment::RightCentre: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Centre: return Qt::AlignCenter;
    case ColumnAlignment::LeftCentre: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

}  // namespace

void Form1::create_overview_grid() {
    Grid = new QTableView(Picture3);
    Grid->setObjectName(QStringLiteral("Grid"));
    Grid->verticalHeader()->hide();
    Grid->horizontalHeader()->hide();
    Grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    Grid->setSelectionMode(QAbstractItemView::SingleSelection);
    Grid->setWordWrap(false);
    Grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The last column takes what the vertical scroll bar leaves, so the list
    // never scrolls sideways and column 0 stays left of the panel's edge.
    Grid->horizontalHeader()->setStretchLastSection(true);
    Grid->horizontalHeader()->setMinimumSectionSize(1);
    Grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    Grid->verticalHeader()->setDefaultSectionSize(Grid->fontMetrics().height() + 2);
}

void Form1::place_overview_grid() {
    const MainWindowLayout& L = layout_;
    std::array<Qt::Alignment, OverviewTableModel::column_count> alignments{};
    for (int c = 0; c < OverviewTableModel::column_count; ++c)
        alignments[c] = alignment_of(L.Grid_column_alignments[c]);
    if (!grid_model) {
        grid_model = new OverviewTableModel(session_.overview_list, alignments, Grid);
        Grid->setModel(grid_model);
    }
    Grid->setGeometry(twips_to_pixels(L.Grid));
    for (int c = 0; c < overview_grid_column_count; ++c)
        Grid->setColumnWidth(c, twips_to_pixels(L.Grid_column_widths[c]));
}

void Form1::show_overview_list() {
    const OverviewList& list = session_.overview_list;
    const QScopedValueRollback filling(filling_overview_list_, true);
    Grid->setUpdatesEnabled(false);
    grid_model->refresh();
    Label6->setText(list.heading);
    if (!list.rows.empty()) {
        const OverviewPosition& position = list.position;
        QItemSelectionModel* selection = Grid->selectionModel();
        selection->setCurrentIndex(grid_model->index(position.current_row, 1), QItemSelectionModel::NoUpdate);
        if (position.selected_row >= 0)
            selection->select(grid_model->index(position.selected_row, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        Grid->verticalScrollBar()->setValue(position.top_row);
    }
    Grid->setUpdatesEnabled(true);
}
