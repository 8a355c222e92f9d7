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

namespace {

template <typename Control>
Control* place(Control* control, const char* name, int left, int top, int width, int height) {
    control->setObjectName(QLatin1String(name));
    control->setGeometry(twips_to_pixels(left), twips_to_pixels(top), twips_to_pixels(width),
                         twips_to_pixels(height));
    return control;
}

}  // namespace

Form7::Form7(Session& session, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      session_(session) {
    setObjectName(QStringLiteral("Form7"));
    setWindowTitle(QStringLiteral("Ångra"));
    setModal(true);
    setFixedSize(twips_to_pixels(3555), twips_to_pixels(5775));

    List1 = place(new QListWidget(this), "List1", 45, 30, 3465, 4905);
    List1->setSelectionMode(QAbstractItemView::ExtendedSelection);
    Label1 = place(new QLabel(this), "Label1", 135, 5040, 3375, 255);
    Label1->setAlignment(Qt::AlignCenter);
    Command1 = place(new QPushButton(QStringLiteral("Återställ"), this), "Command1", 105, 5355, 855, 330);
    Command3 = place(new QPushButton(QStringLiteral("Töm"), this), "Command3", 960, 5355, 840, 330);
    Command2 = place(new QPushButton(QStringLiteral("Stäng"), this), "Command2", 1800, 5355, 840, 330);
    Command4 = place(new QPushButton(QStringLiteral("Hjälp"), this), "Command4", 2640, 5355, 840, 330);

    connect(List1, &QListWidget::itemSelectionChanged, this, [this] { List1_click(); });
    connect(Command1, &QPushButton::clicked, this, [this] { restore_undo_entries(); });
    connect(Command3, &QPushButton::clicked, this, [this] { Command3_click(); });
    connect(Command2, &QPushButton::clicked, this, &QWidget::hide);
    connect(Command4, &QPushButton::clicked, this, [this] {
        session_.windows.show_manual_section(QStringLiteral("Utläggning, flyttning och längdförändring"),
                                             QStringLiteral("Vill du backa i schemaläggningen"), 1);
    });
}

void Form7::show_modally() {
    fill_undo_list();
    if (List1->count() > 0) exec();
}

void Form7::fill_undo_list() {
    Label1->setText(undo_list_heading(session_));
    fit_heading();
    const QSignalBlocker blocker(List1);
    List1->clear();
    for (const UndoListEntry& entry : ::fill_undo_list(session_)) {
        auto* item = new QListWidgetItem(entry.text, List1);
        item->setData(Qt::UserRole, entry.lesson);
    }
    if (List1->count() == 0) hide();
}

void Form7::List1_click() {
    int lowest = -1;
    for (int row = 0; row < List1->count(); ++row)
        if (List1->item(row)->isSelected()) lowest = row;
    const int run = undo_selection_after_click(lowest);
    const QSignalBlocker blocker(List1);
    for (int row = 0; row < List1->count(); ++row) List1->item(row)->setSelected(row < run);
}

void Form7::restore_undo_entries() {
    int count = 0;
    while (count < List1->count() && List1->item(count)->isSelected()) ++count;
    if (count == 0) return;
    ::restore_undo_entries(session_, count);
    fill_undo_list();
}

void Form7::Command3_click() {
    clear_undo(session_);
    session_.timetable.last_undo_lesson = 0;
    call_hook(session_.main_window.show_undo_button, false);
    hide();
}

void Form7::fit_heading() {
    const int label_width = twips_to_pixels(3375);
    const int needed = QFontMetrics(Label1->font()).horizontalAdvance(Label1->text()) + 8;
    const int grow = std::max(0, needed - label_width);
    setFixedSize(twips_to_pixels(3555) + grow, twips_to_pixels(5775));
    Label1->resize(label_width + grow, Label1->height());
    List1->resize(twips_to_pixels(3465) + grow, List1->height());
}
