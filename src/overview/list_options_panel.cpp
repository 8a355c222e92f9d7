#include "overview/list_options_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

const char* const check_captions[] = {
    "Visa bara lekt för aktivt schema", "Visa bara personal med villkor",  "Visa ej delade lektioner",
    "Visa  ej om ämnet lagt akt. dag",  "Ej 2 dagar i följd om 2 lekt/vecka", "Ej 3 dagar i följd om 3 lekt/vecka",
    "Personalvillkor aktiva",           "Minst 40 min lunch för personal",
};
// Room on the right for the panel's help button.
constexpr int help_button_room = 28;
constexpr int number_box_width = 48;

}  // namespace

ListOptionsPanel::ListOptionsPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(0);
    for (int i = 0; i < 8; ++i) {
        Check11[i] = new QCheckBox(QString::fromUtf8(check_captions[i]), this);
        Check11[i]->setObjectName(QStringLiteral("Check11_%1").arg(i));
        column->addWidget(Check11[i]);
        connect(Check11[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            boxes.Check11[i] = ticked ? 1 : 0;
            if (edited) edited();
        });
    }
    auto* numbers = new QGridLayout;
    numbers->setSpacing(2);
    Label18 = new QLabel(QStringLiteral("Max lektionslängd (min)"), this);
    Label19 = new QLabel(QStringLiteral("Max hål före (min)"), this);
    Text11 = new QLineEdit(this);
    Text12 = new QLineEdit(this);
    Text11->setObjectName(QStringLiteral("Text11"));
    Text12->setObjectName(QStringLiteral("Text12"));
    numbers->addWidget(Text11, 0, 0);
    numbers->addWidget(Label18, 0, 1);
    numbers->addWidget(Text12, 1, 0);
    numbers->addWidget(Label19, 1, 1);
    for (QLineEdit* box : {Text11, Text12}) {
        box->setFixedWidth(number_box_width);
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            if (showing_) return;
            (box == Text11 ? boxes.Text11 : boxes.Text12) = text;
            if (edited) edited();
        });
    }
    column->addLayout(numbers);
    column->addStretch();
}

void ListOptionsPanel::show_boxes() {
    showing_ = true;
    for (int i = 0; i < 8; ++i) Check11[i]->setChecked(boxes.Check11[i] == 1);
    Check11[7]->setText(boxes.Check11_7_caption.isEmpty() ? Check11[7]->text() : boxes.Check11_7_caption);
    Check11[7]->setVisible(boxes.Check11_7_visible);
    for (int i = 3; i <= 5; ++i) Check11[i]->setEnabled(boxes.cross_options_enabled);
    for (QWidget* control : std::initializer_list<QWidget*>{Check11[6], Check11[7], Text12, Label19})
        control->setEnabled(boxes.interval_options_enabled);
    Text11->setText(boxes.Text11);
    Text12->setText(boxes.Text12);
    showing_ = false;
}
