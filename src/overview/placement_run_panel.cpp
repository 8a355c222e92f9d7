#include "overview/placement_run_panel.h"

#include <QPushButton>
#include <QVBoxLayout>

PlacementRunPanel::PlacementRunPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, 28, 2);
    Command8 = new QPushButton(QStringLiteral("Avbryt"), this);
    Command8->setObjectName(QStringLiteral("Command8"));
    Command8->setEnabled(false);
    column->addWidget(Command8, 0, Qt::AlignLeft);
    column->addStretch();
}
