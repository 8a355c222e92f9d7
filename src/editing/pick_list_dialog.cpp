/*
 * A modal tool window that pick fills with a caller's entries, keeping each entry's item data and
 * selection. "Lägg till vald(a)" or a double click rebuilds the entries with the user's selection
 * and hands them to merge_pick_list_selection, whose text pick returns. Each activation moves the
 * window beside a visible lesson or bulk dialog when pick_list_position gives a place. Closing by
 * the title bar empties the list and caption and clears the moved flag.
 */
#include "editing/pick_list_dialog.h"

#include "platform/enter_presses_no_button.h"
#include "platform/twips.h"
#include "session/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

// The outer frame of the program's visible window of that name.
std::optional<QRect> visible_window(const char* name) {
    // The first visible top-level widget with that object name wins. nullopt when none is visible
    // lets pick_list_position leave the window where it is.
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(name)) return window->frameGeometry();
    }
    return std::nullopt;
}

}  // namespace

PickListDialog::PickListDialog(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("PickListDialog"));
    setModal(true);
    setFixedSize(twips_to_pixels(3795), twips_to_pixels(5115));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);

    entry_list = place_in_twips(new QListWidget(this), "entry_list", 60, 60, 3675, 4545);
    // Extended selection lets Ctrl and Shift choose several entries at once.
    entry_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    select_all_button =
        place_in_twips(new QPushButton(QStringLiteral("Välj alla"), this), "select_all_button", 60, 4680, 780, 345);
    add_button = place_in_twips(new QPushButton(QStringLiteral("Lägg till vald(a)"), this), "add_button", 870, 4680,
                                1320, 345);
    close_button = place_in_twips(new QPushButton(QStringLiteral("Stäng"), this), "close_button", 2220, 4680, 735, 345);
    help_button = place_in_twips(new QPushButton(QStringLiteral("Hjälp"), this), "help_button", 2985, 4680, 750, 345);
    make_enter_press_no_button(*this);

    connect(add_button, &QPushButton::clicked, this, [this] { add_clicked(); });
    // A double click adds, as the button does, with the selection the click left.
    connect(entry_list, &QListWidget::itemDoubleClicked, this, [this] { add_clicked(); });
    connect(select_all_button, &QPushButton::clicked, entry_list, &QListWidget::selectAll);
    // reject hides the dialog and ends exec without passing through closeEvent, so the list and
    // caption stay.
    connect(close_button, &QPushButton::clicked, this, &QDialog::reject);
    connect(help_button, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("Knapparna Visa visar listor"),
                                             QStringLiteral("Om någon av uppgifterna för rutorna"), 1);
    });
}

QString PickListDialog::pick(const PickListRequest& request) {
    entry_list->clear();
    for (const PickListEntry& entry : request.entries) {
        auto* item = new QListWidgetItem(entry.text, entry_list);
        // The item data is kept in UserRole so that add_clicked can rebuild each entry.
        item->setData(Qt::UserRole, entry.item_data);
        item->setSelected(entry.selected);
    }
    caption_ = request.caption;
    setWindowTitle(caption_);
    dialog_text_ = request.dialog_text;
    // Blocks until add, "Stäng" or the close box. Without an add, the caller's dialog text comes
    // back unchanged.
    exec();
    return dialog_text_;
}

void PickListDialog::activation() {
    if (const auto position = pick_list_position(visible_window("LessonDialog"), visible_window("BulkDialog")))
        move(*position);
}

void PickListDialog::add_clicked() {
    // The request is rebuilt from the list as it now stands, carrying the user's selection flags
    // and the caption and text that pick stored.
    PickListRequest chosen{{}, caption_, dialog_text_};
    for (int row = 0; row < entry_list->count(); ++row) {
        const QListWidgetItem* item = entry_list->item(row);
        chosen.entries.append({item->text(), item->data(Qt::UserRole).toInt(), item->isSelected()});
    }
    dialog_text_ = merge_pick_list_selection(session_, chosen);
    // accept ends exec, so pick returns the merged text.
    accept();
}

void PickListDialog::closeEvent(QCloseEvent* event) {
    // Unloaded: the last list goes, and the next showing stands where a new
    // window would, over its parent.
    entry_list->clear();
    caption_.clear();
    setAttribute(Qt::WA_Moved, false);
    QDialog::closeEvent(event);
}
