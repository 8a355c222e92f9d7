#include "overview/placement_conditions_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

constexpr int help_button_room = 28;
constexpr int number_box_width = 44;
constexpr int subject_lines_height = 48;

// A row of controls and captions, left-aligned.
QHBoxLayout* row_of(std::initializer_list<QWidget*> items) {
    auto* row = new QHBoxLayout;
    row->setSpacing(3);
    for (QWidget* item : items) row->addWidget(item);
    row->addStretch();
    return row;
}

QLabel* caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }

}  // namespace

PlacementConditionsPanel::PlacementConditionsPanel(QWidget* parent) : QWidget(parent) {
    Text9 = text_box("Text9", &PlacementConditionBoxes::Text9);
    Text8 = text_box("Text8", &PlacementConditionBoxes::Text8);
    Check3 = check_box("Check3", "Lägg alla lekt i ämne/t/na", &PlacementConditionBoxes::Check3);
    Text7 = new QPlainTextEdit(this);
    Text7->setObjectName(QStringLiteral("Text7"));
    Text7->setToolTip(QStringLiteral("Skriv ämnen som skall läggas tillsammans"));
    Text7->setFixedHeight(subject_lines_height);
    connect(Text7, &QPlainTextEdit::textChanged, this, [this] {
        if (!showing_) boxes.Text7 = Text7->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
    });
    Check4 = check_box("Check4", "Lägg ej alla dagar i följd", &PlacementConditionBoxes::Check4);
    Check1 = check_box("Check1", "Lägg ej delade lektioner", &PlacementConditionBoxes::Check1);
    Check7 = check_box("Check7", "Avancerad sökning", &PlacementConditionBoxes::Check7);
    Check2 = check_box("Check2", "Lägg ej ämne flera ggr samma dag", &PlacementConditionBoxes::Check2);
    Check5 = check_box("Check5", "Lägg följande ämnen tillsammans", &PlacementConditionBoxes::Check5);
    Text10 = text_box("Text10", &PlacementConditionBoxes::Text10);
    Text6 = text_box("Text6", &PlacementConditionBoxes::Text6);
    Text5 = text_box("Text5", &PlacementConditionBoxes::Text5);
    Text3 = text_box("Text3", &PlacementConditionBoxes::Text3);
    Text4 = text_box("Text4", &PlacementConditionBoxes::Text4);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(0);
    column->addLayout(row_of({caption("Lägg mellan"), Text9, caption("-"), Text8}));
    column->addWidget(Check3);
    column->addWidget(Text7);
    for (QCheckBox* box : {Check4, Check1, Check7, Check2, Check5}) column->addWidget(box);
    column->addLayout(row_of({Text10, caption("Min rast (min)")}));
    column->addLayout(row_of({Text6, caption("Max hål (min)")}));
    column->addWidget(new QLabel(QStringLiteral("Elevlunch, minst"), this));
    column->addLayout(row_of({Text5, caption("min mellan"), Text3, caption("-"), Text4}));
    column->addStretch();
}

QLineEdit* PlacementConditionsPanel::text_box(const char* name, QString PlacementConditionBoxes::*value) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setFixedWidth(number_box_width);
    connect(box, &QLineEdit::textChanged, this, [this, value](const QString& text) {
        if (!showing_) boxes.*value = text;
    });
    return box;
}

QCheckBox* PlacementConditionsPanel::check_box(const char* name, const char* text,
                                               int16_t PlacementConditionBoxes::*value) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(name));
    connect(box, &QCheckBox::clicked, this, [this, value](bool ticked) { boxes.*value = ticked ? 1 : 0; });
    return box;
}

void PlacementConditionsPanel::show_boxes() {
    showing_ = true;
    Text9->setText(boxes.Text9);
    Text8->setText(boxes.Text8);
    Text3->setText(boxes.Text3);
    Text4->setText(boxes.Text4);
    Text5->setText(boxes.Text5);
    Text6->setText(boxes.Text6);
    Text10->setText(boxes.Text10);
    Text7->setPlainText(QString(boxes.Text7).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    Check1->setChecked(boxes.Check1 == 1);
    Check2->setChecked(boxes.Check2 == 1);
    Check3->setChecked(boxes.Check3 == 1);
    Check4->setChecked(boxes.Check4 == 1);
    Check5->setChecked(boxes.Check5 == 1);
    Check7->setChecked(boxes.Check7 == 1);
    showing_ = false;
    filled = true;
}
