/*
 * Builds the automatic-placement conditions panel: text boxes and check boxes in one column, each
 * bound through a member pointer to one field of boxes. A user edit writes that field and then
 * calls edited if it is set. show_boxes copies boxes into the controls with showing_ raised, so
 * the text boxes' change signals neither write back nor call edited, and then sets filled.
 */
#include "overview/placement_conditions_panel.h"

#include "overview/option_panel.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QVBoxLayout>

namespace {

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

// Captions have no parent here; adding their row to the panel's column reparents them to the
// panel.
QLabel* caption(const char* text) { return new QLabel(QString::fromUtf8(text)); }

}  // namespace

PlacementConditionsPanel::PlacementConditionsPanel(QWidget* parent) : QWidget(parent) {
    earliest_start_edit = text_box("earliest_start_edit", &PlacementConditionBoxes::earliest_start_edit);
    latest_end_edit = text_box("latest_end_edit", &PlacementConditionBoxes::latest_end_edit);
    whole_subject_check =
        check_box("whole_subject_check", "Lägg alla lekt i ämne/t/na", &PlacementConditionBoxes::whole_subject_check);
    together_subjects_edit = new QPlainTextEdit(this);
    together_subjects_edit->setObjectName(QStringLiteral("together_subjects_edit"));
    together_subjects_edit->setToolTip(QStringLiteral("Skriv ämnen som skall läggas tillsammans"));
    together_subjects_edit->setFixedHeight(subject_lines_height);
    // This box is wired here rather than through text_box because its field keeps CR LF line ends:
    // each LF the widget produces is stored as CR LF, and show_boxes turns them back into LF.
    connect(together_subjects_edit, &QPlainTextEdit::textChanged, this, [this] {
        if (showing_) return;
        boxes.together_subjects_edit = together_subjects_edit->toPlainText().replace(u'\n', QStringLiteral("\r\n"));
        if (edited) edited();
    });
    no_consecutive_days_check = check_box("no_consecutive_days_check", "Lägg ej alla dagar i följd",
                                          &PlacementConditionBoxes::no_consecutive_days_check);
    no_divided_lessons_check = check_box("no_divided_lessons_check", "Lägg ej delade lektioner",
                                         &PlacementConditionBoxes::no_divided_lessons_check);
    advanced_search_check =
        check_box("advanced_search_check", "Avancerad sökning", &PlacementConditionBoxes::advanced_search_check);
    subject_once_a_day_check = check_box("subject_once_a_day_check", "Lägg ej ämne flera ggr samma dag",
                                         &PlacementConditionBoxes::subject_once_a_day_check);
    place_together_check = check_box("place_together_check", "Lägg följande ämnen tillsammans",
                                     &PlacementConditionBoxes::place_together_check);
    least_break_edit = text_box("least_break_edit", &PlacementConditionBoxes::least_break_edit);
    longest_class_gap_edit = text_box("longest_class_gap_edit", &PlacementConditionBoxes::longest_class_gap_edit);
    class_lunch_minutes_edit = text_box("class_lunch_minutes_edit", &PlacementConditionBoxes::class_lunch_minutes_edit);
    class_lunch_start_edit = text_box("class_lunch_start_edit", &PlacementConditionBoxes::class_lunch_start_edit);
    class_lunch_end_edit = text_box("class_lunch_end_edit", &PlacementConditionBoxes::class_lunch_end_edit);

    // The column is installed on the panel, so every widget and row added below is reparented to
    // it; the right margin leaves help_button_room free.
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(4, 2, help_button_room, 2);
    column->setSpacing(0);
    column->addLayout(row_of({caption("Lägg mellan"), earliest_start_edit, caption("-"), latest_end_edit}));
    column->addWidget(whole_subject_check);
    column->addWidget(together_subjects_edit);
    for (QCheckBox* box : {no_consecutive_days_check, no_divided_lessons_check, advanced_search_check,
                           subject_once_a_day_check, place_together_check})
        column->addWidget(box);
    column->addLayout(row_of({least_break_edit, caption("Min rast (min)")}));
    column->addLayout(row_of({longest_class_gap_edit, caption("Max hål (min)")}));
    column->addWidget(new QLabel(QStringLiteral("Elevlunch, minst"), this));
    column->addLayout(row_of(
        {class_lunch_minutes_edit, caption("min mellan"), class_lunch_start_edit, caption("-"), class_lunch_end_edit}));
    column->addStretch();
}

// Makes a fixed-width line edit whose every text change is stored into the field that value points
// to, except while show_boxes fills the controls.
QLineEdit* PlacementConditionsPanel::text_box(const char* name, QString PlacementConditionBoxes::*value) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QString::fromUtf8(name));
    box->setFixedWidth(number_box_width);
    // Capturing the member pointer lets one lambda serve every text field; textChanged also fires
    // on setText, which is why showing_ is checked.
    connect(box, &QLineEdit::textChanged, this, [this, value](const QString& text) {
        if (showing_) return;
        boxes.*value = text;
        if (edited) edited();
    });
    return box;
}

// Check boxes store 1 or 0 into their int16_t field. They listen to clicked, which fires on user
// clicks but not on setChecked, so show_boxes needs no guard for them.
QCheckBox* PlacementConditionsPanel::check_box(const char* name, const char* text,
                                               int16_t PlacementConditionBoxes::*value) {
    auto* box = new QCheckBox(QString::fromUtf8(text), this);
    box->setObjectName(QString::fromUtf8(name));
    connect(box, &QCheckBox::clicked, this, [this, value](bool ticked) {
        boxes.*value = ticked ? 1 : 0;
        if (edited) edited();
    });
    return box;
}

// showing_ must be raised before any setText, since each change signal would otherwise copy
// half-filled controls back into boxes and call edited.
void PlacementConditionsPanel::show_boxes() {
    showing_ = true;
    earliest_start_edit->setText(boxes.earliest_start_edit);
    latest_end_edit->setText(boxes.latest_end_edit);
    class_lunch_start_edit->setText(boxes.class_lunch_start_edit);
    class_lunch_end_edit->setText(boxes.class_lunch_end_edit);
    class_lunch_minutes_edit->setText(boxes.class_lunch_minutes_edit);
    longest_class_gap_edit->setText(boxes.longest_class_gap_edit);
    least_break_edit->setText(boxes.least_break_edit);
    together_subjects_edit->setPlainText(
        QString(boxes.together_subjects_edit).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // Only a stored 1 ticks a box; any other value, 0 or otherwise, shows as unticked.
    no_divided_lessons_check->setChecked(boxes.no_divided_lessons_check == 1);
    subject_once_a_day_check->setChecked(boxes.subject_once_a_day_check == 1);
    whole_subject_check->setChecked(boxes.whole_subject_check == 1);
    no_consecutive_days_check->setChecked(boxes.no_consecutive_days_check == 1);
    place_together_check->setChecked(boxes.place_together_check == 1);
    advanced_search_check->setChecked(boxes.advanced_search_check == 1);
    showing_ = false;
    filled = true;
}
