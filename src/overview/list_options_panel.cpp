/*
 * Builds the list-options panel: a column of check boxes, one per caption, followed by a grid
 * holding the two number boxes with their labels. User edits flow one way: each one is written
 * into boxes first and then reported through edited. show_boxes flows the other way, from boxes
 * into the controls, and the showing_ flag stops those programmatic changes from being written
 * back. The boxes are expected to be filled, for instance by fill_list_option_boxes, before
 * show_boxes is called.
 */
#include "overview/list_options_panel.h"

#include "overview/option_panel.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// Captions in ListOptionCheck order: check i gets caption i, and the constructor reads
// list_option_check_count of them.
const char* const check_captions[] = {
    "Visa bara lekt för aktivt schema", "Visa bara personal med villkor",  "Visa ej delade lektioner",
    "Visa  ej om ämnet lagt akt. dag",  "Ej 2 dagar i följd om 2 lekt/vecka", "Ej 3 dagar i följd om 3 lekt/vecka",
    "Personalvillkor aktiva",           "Minst 40 min lunch för personal",
};
// The boxes of the longest lesson and the longest gap.
constexpr int limit_box_width = 48;

}  // namespace

ListOptionsPanel::ListOptionsPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    // The right margin leaves room for a help button.
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(0);
    for (int i = 0; i < list_option_check_count; ++i) {
        option_checks[i] = new QCheckBox(QString::fromUtf8(check_captions[i]), this);
        option_checks[i]->setObjectName(QStringLiteral("option_check_%1").arg(i));
        column->addWidget(option_checks[i]);
        // QCheckBox::clicked is emitted only by user action, not by setChecked, so this handler
        // needs no showing_ guard.
        connect(option_checks[i], &QCheckBox::clicked, this, [this, i](bool ticked) {
            boxes.option_checks[i] = ticked ? 1 : 0;
            if (edited) edited();
        });
    }
    auto* numbers = new QGridLayout;
    numbers->setSpacing(2);
    longest_lesson_label = new QLabel(QStringLiteral("Max lektionslängd (min)"), this);
    longest_gap_label = new QLabel(QStringLiteral("Max hål före (min)"), this);
    longest_lesson_edit = new QLineEdit(this);
    longest_gap_edit = new QLineEdit(this);
    longest_lesson_edit->setObjectName(QStringLiteral("longest_lesson_edit"));
    longest_gap_edit->setObjectName(QStringLiteral("longest_gap_edit"));
    numbers->addWidget(longest_lesson_edit, 0, 0);
    numbers->addWidget(longest_lesson_label, 0, 1);
    numbers->addWidget(longest_gap_edit, 1, 0);
    numbers->addWidget(longest_gap_label, 1, 1);
    for (QLineEdit* box : {longest_lesson_edit, longest_gap_edit}) {
        box->setFixedWidth(limit_box_width);
        // textChanged is also emitted by setText, so while show_boxes runs the guard keeps the box
        // texts from being copied back and edited from being called.
        connect(box, &QLineEdit::textChanged, this, [this, box](const QString& text) {
            if (showing_) return;
            (box == longest_lesson_edit ? boxes.longest_lesson_edit : boxes.longest_gap_edit) = text;
            if (edited) edited();
        });
    }
    column->addLayout(numbers);
    column->addStretch();
}

void ListOptionsPanel::show_boxes() {
    showing_ = true;
    for (int i = 0; i < list_option_check_count; ++i) option_checks[i]->setChecked(boxes.option_checks[i] == 1);
    QCheckBox* staff_lunch = option_checks[interval_staff_lunch_check];
    // An empty caption keeps whatever text the check box already shows, initially its caption from
    // check_captions.
    staff_lunch->setText(boxes.staff_lunch_check_caption.isEmpty() ? staff_lunch->text()
                                                                   : boxes.staff_lunch_check_caption);
    staff_lunch->setVisible(boxes.staff_lunch_check_visible);
    // The three cross-timetable checks form a consecutive range of ListOptionCheck.
    for (int i = cross_subject_on_day_check; i <= cross_not_three_days_running_check; ++i)
        option_checks[i]->setEnabled(boxes.cross_options_enabled);
    // The longest-lesson box and its label are never disabled; only the gap box, its label and the
    // staff-conditions check follow the interval flag.
    for (QWidget* control :
         std::initializer_list<QWidget*>{option_checks[interval_staff_conditions_check], longest_gap_edit,
                                         longest_gap_label})
        control->setEnabled(boxes.interval_options_enabled);
    // The staff-lunch check gets its own flag after the visibility change, independent of the
    // interval loop.
    staff_lunch->setEnabled(boxes.staff_lunch_check_enabled);
    longest_lesson_edit->setText(boxes.longest_lesson_edit);
    longest_gap_edit->setText(boxes.longest_gap_edit);
    showing_ = false;
}
