#include "mainwindow/main_window.h"
#include "mainwindow/main_window_scroll_bar.h"
#include "mainwindow/overview_area.h"

#include "overview/overview_table_model.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QStyle>
#include <QTableView>
#include <algorithm>

namespace {

Qt::Alignment alignment_of(ColumnAlignment alignment) {
    switch (alignment) {
    case ColumnAlignment::RightCentre: return Qt::AlignRight | Qt::AlignVCenter;
    case ColumnAlignment::Centre: return Qt::AlignCenter;
    case ColumnAlignment::LeftCentre: break;
    }
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// An item view repaints all its rows whenever its window is activated or
// deactivated, for selections drawn in an inactive window's colours. Where
// the palette draws both alike, as the program's style does, the list is
// not repainted: closing a message box over the window repainted it.
class OverviewGrid : public QTableView {
public:
    using QTableView::QTableView;

protected:
    bool viewportEvent(QEvent* event) override {
        const bool activation = event->type() == QEvent::WindowActivate || event->type() == QEvent::WindowDeactivate;
        if (activation && palette().isEqual(QPalette::Active, QPalette::Inactive))
            return QAbstractScrollArea::viewportEvent(event);
        return QTableView::viewportEvent(event);
    }
};

}  // namespace

void MainWindow::create_overview_grid() {
    overview_grid = new OverviewGrid(overview_panel);
    overview_grid->setObjectName(QStringLiteral("overview_grid"));
    overview_grid->verticalHeader()->hide();
    overview_grid->horizontalHeader()->hide();
    overview_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    overview_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    overview_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    overview_grid->setWordWrap(false);
    overview_grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    draw_scroll_bar_in_bands(*overview_grid->verticalScrollBar());
    // The last column takes what the vertical scroll bar leaves, so the list
    // never scrolls sideways and column 0 stays left of the panel's edge.
    overview_grid->horizontalHeader()->setStretchLastSection(true);
    overview_grid->horizontalHeader()->setMinimumSectionSize(1);
    overview_grid->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    overview_grid->verticalHeader()->setDefaultSectionSize(overview_grid->fontMetrics().height() + 2);
}

void MainWindow::place_overview_grid() {
    const MainWindowLayout& L = layout_;
    std::array<Qt::Alignment, OverviewTableModel::column_count> alignments{};
    for (int c = 0; c < OverviewTableModel::column_count; ++c)
        alignments[c] = alignment_of(L.overview_column_alignments[c]);
    if (!overview_model) {
        overview_model = new OverviewTableModel(session_.overview_list, alignments, overview_grid);
        overview_grid->setModel(overview_model);
    }
    overview_grid->setGeometry(twips_to_pixels(L.overview_grid));
    fit_overview_columns_to_texts();
}

// The designed column widths, with the class and staff columns widened to
// the texts the list shows, measured in the list's font. The columns after
// them are measured only when one of the two needs room from them.
void MainWindow::fit_overview_columns_to_texts() {
    OverviewColumnWidths designed{}, needed{};
    for (int c = 0; c < overview_grid_column_count; ++c)
        designed[c] = twips_to_pixels(layout_.overview_column_widths[c]);
    overview_text_widths_.use_font(overview_grid->font());
    const int margins =
        2 * overview_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, overview_grid) + 4;
    const OverviewRows& rows = session_.overview_list.rows;
    std::vector<QStringView> texts;
    // A column's widest text, where it is wider than enough; exact where enough is 0.
    const auto measure = [&](int c, int enough) {
        texts.clear();
        const QString* last = nullptr;
        for (const OverviewRow& row : rows) {
            const QString& text = row.texts[c];
            // Rows share their texts: a run of one text is taken once.
            if (last && text.constData() == last->constData() && text.size() == last->size()) continue;
            last = &text;
            texts.push_back(text);
        }
        needed[c] = overview_text_widths_.widest(texts, enough);
        // The cell's margins beside the text.
        if (needed[c] > 0) needed[c] += margins;
    };
    // Columns 1 and 2 need their widest text only where it is wider than
    // the column is designed. Each column after a widened one gives room down
    // to its own widest text, column 2 to column 1 too.
    measure(1, designed[1] - margins);
    measure(2, needed[1] > designed[1] ? 0 : designed[2] - margins);
    if (needed[1] > designed[1] || needed[2] > designed[2])
        for (int c = 3; c < overview_grid_column_count; ++c) measure(c, 0);
    // The last column has what the others leave of the list's width inside
    // its frame and beside its scroll bar.
    int others = 0;
    for (int c = 0; c + 1 < overview_grid_column_count; ++c) others += designed[c];
    const int visible = overview_grid->width() - 2 * overview_grid->frameWidth() -
                        overview_grid->verticalScrollBar()->sizeHint().width();
    designed[overview_grid_column_count - 1] = std::max(0, visible - others);
    const OverviewColumnWidths widths = fit_overview_columns(designed, needed);
    // Told of the new widths, the view would lay the list out again on a
    // timer, and show or hide its scroll bar, after the next paint, each
    // followed by a repaint of the whole list: it is laid out now.
    const QSignalBlocker quiet(overview_grid->horizontalHeader());
    for (int c = 0; c < overview_grid_column_count; ++c) overview_grid->setColumnWidth(c, widths[c]);
    overview_grid->doItemsLayout();
    QCoreApplication::sendPostedEvents(overview_grid, QEvent::LayoutRequest);
    overview_grid->doItemsLayout();
}

void MainWindow::show_overview_list() {
    const OverviewList& list = session_.overview_list;
    const QScopedValueRollback filling(filling_overview_list_, true);
    overview_grid->setUpdatesEnabled(false);
    overview_model->refresh();
    fit_overview_columns_to_texts();
    overview_heading->setText(list.heading);
    if (!list.rows.empty()) {
        const OverviewPosition& position = list.position;
        QItemSelectionModel* selection = overview_grid->selectionModel();
        selection->setCurrentIndex(overview_model->index(position.current_row, 1), QItemSelectionModel::NoUpdate);
        if (position.selected_row >= 0)
            selection->select(overview_model->index(position.selected_row, 0),
                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
        overview_grid->verticalScrollBar()->setValue(position.top_row);
    }
    overview_grid->setUpdatesEnabled(true);
}
