#include "overview/placement_run_panel.h"

#include "platform/text_fit_window.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int help_button_room = 28;
constexpr int time_box_width = 44;
constexpr int arrow_width = 22;

QPushButton* arrow(QWidget* parent, const char* name, const char* caption, const char* tip) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setToolTip(QString::fromUtf8(tip));
    button->setFixedWidth(arrow_width);
    return button;
}

QLineEdit* time_box(QWidget* parent, const char* name) {
    auto* box = new QLineEdit(parent);
    box->setObjectName(QString::fromUtf8(name));
    box->setFixedWidth(time_box_width);
    return box;
}

QLabel* label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(QString::fromUtf8(text), parent);
    l->setObjectName(QString::fromUtf8(name));
    return l;
}

}  // namespace

PlacementRunPanel::PlacementRunPanel(QWidget* parent) : QWidget(parent) {
    Label20 = label(this, "Label20", "Tidsin- tervall");
    Label20->setWordWrap(true);
    Label20->setFixedWidth(2 * arrow_width + 8);
    fit_broken_caption(Label20);
    Text14 = time_box(this, "Text14");
    Label23 = label(this, "Label23", "-");
    Text13 = time_box(this, "Text13");
    Command9 = arrow(this, "Command9", "<", "Starttid - 5 min");
    Command11 = arrow(this, "Command11", ">", "Starttid + 5 min");
    Command14 = arrow(this, "Command14", "<", "Flytta - 5 min");
    Command13 = arrow(this, "Command13", ">", "Flytta + 5 min");
    Command10 = arrow(this, "Command10", "<", "Sluttid - 5 min");
    Command12 = arrow(this, "Command12", ">", "Sluttid + 5 min");
    Check6 = new QCheckBox(QStringLiteral("Bygg på"), this);
    Check6->setObjectName(QStringLiteral("Check6"));
    Command5 = new QPushButton(QStringLiteral("Lägg ut"), this);
    Command5->setObjectName(QStringLiteral("Command5"));
    Command8 = new QPushButton(QStringLiteral("Avbryt"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setEnabled(false);
    Label22 = label(this, "Label22", "Lägg ut visade 'Ej utlagda lektioner' i tvärscheman");
    Label22->setWordWrap(true);
    Label21 = label(this, "Label21", "");
    Label21->setWordWrap(true);

    auto* arrows = new QHBoxLayout;
    arrows->setSpacing(0);
    for (QPushButton* b : {Command9, Command11, Command14, Command13, Command10, Command12}) arrows->addWidget(b);
    arrows->addStretch();
    auto* times = new QHBoxLayout;
    times->setSpacing(3);
    for (QWidget* w : std::initializer_list<QWidget*>{Text14, Label23, Text13}) times->addWidget(w);
    times->addStretch();
    auto* interval = new QVBoxLayout;
    interval->addLayout(arrows);
    interval->addLayout(times);
    auto* interval_row = new QHBoxLayout;
    interval_row->addWidget(Label20);
    interval_row->addLayout(interval);
    auto* buttons = new QHBoxLayout;
    for (QWidget* w : std::initializer_list<QWidget*>{Check6, Command5, Command8}) buttons->addWidget(w);
    buttons->addStretch();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(2);
    column->addLayout(interval_row);
    column->addLayout(buttons);
    column->addWidget(Label22);
    column->addWidget(Label21);
    column->addStretch();
}

void PlacementRunPanel::show_status(const QString& text) {
    Label21->setText(QString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Label21->repaint();
}
