#include "editing/pick_list_dialog.h"

#include "platform/twips.h"
#include "session/session.h"

#include <QApplication>
#include <QCloseEvent>
#include <QListWidget>
#include <QPushButton>

namespace {

template <typename Widget>
Widget* place(Widget* widget, const char* name, double left, double top, double width, double height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(twips_to_pixels(TwipsRect{left, top, width, height}));
    return widget;
}

// The outer frame of the program's visible window of that name.
std::optional<QRect> visible_window(const char* name) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->isVisible() && window->objectName() == QLatin1String(name)) return window->frameGeometry();
    }
    return std::nullopt;
}

}  // namespace

Form18::Form18(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session),
      activation_watch_(this, [this] { activation(); }) {
    setObjectName(QStringLiteral("Form18"));
    setModal(true);
    setFixedSize(twips_to_pixels(3795), twips_to_pixels(5115));
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setPointSizeF(8.25);
    setFont(font);

    List1 = place(new QListWidget(this), "List1", 60, 60, 3675, 4545);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Command4 = place(new QPushButton(QStringLiteral("Välj alla"), this), "Command4", 60, 4680, 780, 345);
    Command1 = place(new QPushButton(QStringLiteral("Lägg till vald(a)"), this), "Command1", 870, 4680, 1320, 345);
    Command2 = place(new QPushButton(QStringLiteral("Stäng"), this), "Command2", 2220, 4680, 735, 345);
    Command3 = place(new QPushButton(QStringLiteral("Hjälp"), this), "Command3", 2985, 4680, 750, 345);

    connect(Command1, &QPushButton::clicked, this, [this] { Command1_click(); });
    connect(List1, &QListWidget::itemDoubleClicked, this, [this] { Command1_click(); });
    connect(Command4, &QPushButton::clicked, List1, &QListWidget::selectAll);
    connect(Command2, &QPushButton::clicked, this, &QDialog::reject);
    connect(Command3, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("Knapparna Visa visar listor"),
                                             QStringLiteral("Om någon av uppgifterna för rutorna"), 1);
    });
}

QString Form18::pick(const PickListRequest& request) {
    List1->clear();
    for (const PickListEntry& entry : request.entries) {
        auto* item = new QListWidgetItem(entry.text, List1);
        item->setData(Qt::UserRole, entry.item_data);
        item->setSelected(entry.selected);
    }
    caption_ = request.caption;
    setWindowTitle(caption_);
    dialog_text_ = request.dialog_text;
    exec();
    return dialog_text_;
}

void Form18::activation() {
    if (const auto position = pick_list_position(visible_window("LessonDialog"), visible_window("BulkDialog")))
        move(*position);
}

void Form18::Command1_click() {
    PickListRequest chosen{{}, caption_, dialog_text_};
    for (int row = 0; row < List1->count(); ++row) {
        const QListWidgetItem* item = List1->item(row);
        chosen.entries.append({item->text(), item->data(Qt::UserRole).toInt(), item->isSelected()});
    }
    dialog_text_ = merge_pick_list_selection(session_, chosen);
    accept();
}

void Form18::closeEvent(QCloseEvent* event) {
    // Unloaded: the last list goes, and the next showing stands where a new
    // window would, over its parent.
    List1->clear();
    caption_.clear();
    setAttribute(Qt::WA_Moved, false);
    QDialog::closeEvent(event);
}
