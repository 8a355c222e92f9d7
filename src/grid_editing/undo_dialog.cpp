/*
 * Qt dialog over the undo store. Filling the list takes the heading and entries from `undo_list`,
 * storing each entry's lesson on its item. The selection is kept as a run from the top row: after
 * each change the handler reselects rows 0 through the lowest selected one. "Återställ" counts the
 * leading selected rows, takes them back and refills the list; "Töm" empties the store. A refill
 * that finds no entries hides the dialog.
 */
#include "grid_editing/undo_dialog.h"

#include "grid_editing/undo_list.h"
#include "placement_rules/undo_store.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QLabel>
#include <QFontMetrics>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>

// A tool window with a title bar and only a close button.
UndoDialog::UndoDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("UndoDialog"));
    setWindowTitle(QStringLiteral("Ångra"));
    setModal(true);
    // The size is fixed in twips; `fit_heading` may widen it later to fit the heading.
    setFixedSize(twips_to_pixels(3555), twips_to_pixels(5775));

    entry_list = place_in_twips(new QListWidget(this), "entry_list", 45, 30, 3465, 4905);
    // Extended selection lets the user pick rows freely; `entry_selection_changed` then reshapes
    // the pick into a run from the top.
    entry_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    heading_label = place_in_twips(new QLabel(this), "heading_label", 135, 5040, 3375, 255);
    heading_label->setAlignment(Qt::AlignCenter);
    restore_button =
        place_in_twips(new QPushButton(QStringLiteral("Återställ"), this), "restore_button", 105, 5355, 855, 330);
    clear_button = place_in_twips(new QPushButton(QStringLiteral("Töm"), this), "clear_button", 960, 5355, 840, 330);
    close_button = place_in_twips(new QPushButton(QStringLiteral("Stäng"), this), "close_button", 1800, 5355, 840, 330);
    help_button = place_in_twips(new QPushButton(QStringLiteral("Hjälp"), this), "help_button", 2640, 5355, 840, 330);

    connect(entry_list, &QListWidget::itemSelectionChanged, this, [this] { entry_selection_changed(); });
    connect(restore_button, &QPushButton::clicked, this, [this] { restore_undo_entries(); });
    connect(clear_button, &QPushButton::clicked, this, [this] { clear_clicked(); });
    // Closing hides the dialog, so the next showing reuses it.
    connect(close_button, &QPushButton::clicked, this, &QWidget::hide);
    connect(help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("Utläggning, flyttning och längdförändring"),
                                             QStringLiteral("Vill du backa i schemaläggningen"), 1);
    });
}

void UndoDialog::show_modally() {
    fill_undo_list();
    // Runs the dialog only when there are entries.
    if (entry_list->count() > 0) exec();
}

void UndoDialog::fill_undo_list() {
    heading_label->setText(undo_list_heading(session_));
    fit_heading();
    // Blocks selection signals while the list is rebuilt, so that clearing it does not run the
    // run-from-top handler.
    const QSignalBlocker blocker(entry_list);
    entry_list->clear();
    for (const UndoListEntry& entry : ::fill_undo_list(session_)) {
        auto* item = new QListWidgetItem(entry.text, entry_list);
        // The entry's lesson is kept under Qt::UserRole.
        item->setData(Qt::UserRole, entry.lesson);
    }
    if (entry_list->count() == 0) hide();
}

void UndoDialog::entry_selection_changed() {
    // The loop leaves the last selected row in lowest, or -1 when nothing is selected, which makes
    // the run 0 and clears the selection.
    int lowest = -1;
    for (int row = 0; row < entry_list->count(); ++row)
        if (entry_list->item(row)->isSelected()) lowest = row;
    // A lowest selected row of 2 gives a run of 3, so rows 0, 1 and 2 end up selected.
    const int run = undo_selection_after_click(lowest);
    // Blocks signals so that reselecting the rows does not call this handler again.
    const QSignalBlocker blocker(entry_list);
    for (int row = 0; row < entry_list->count(); ++row) entry_list->item(row)->setSelected(row < run);
}

void UndoDialog::restore_undo_entries() {
    int count = 0;
    while (count < entry_list->count() && entry_list->item(count)->isSelected()) ++count;
    if (count == 0) return;
    ::restore_undo_entries(session_, count);
    // The refill lists what remains, and hides the dialog when nothing does.
    fill_undo_list();
}

void UndoDialog::clear_clicked() {
    clear_undo(session_);
    // With the store empty, the one-press undo has nothing to take back, so its lesson is
    // forgotten and its button greyed.
    session_.timetable.last_undo_lesson = 0;
    call_hook(session_.main_window.show_undo_button, false);
    hide();
}

void UndoDialog::fit_heading() {
    const int label_width = twips_to_pixels(3375);
    // The 8 pixels are a margin beyond the text's advance width.
    const int needed = QFontMetrics(heading_label->font()).horizontalAdvance(heading_label->text()) + 8;
    // The dialog only ever widens; a short heading keeps the laid-out width.
    const int grow = std::max(0, needed - label_width);
    setFixedSize(twips_to_pixels(3555) + grow, twips_to_pixels(5775));
    heading_label->resize(label_width + grow, heading_label->height());
    entry_list->resize(twips_to_pixels(3465) + grow, entry_list->height());
}
