#pragma once

#include "overview/option_boxes.h"

#include <QWidget>
#include <functional>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The automatic-placement panel under the overview list (the contents of
// placement_conditions_frame): the conditions under which lessons are placed automatically.
// Its edits only change boxes; they take effect at the next store_placement_conditions.
// Each edit by the user updates boxes first and then calls edited.
class PlacementConditionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlacementConditionsPanel(QWidget* parent = nullptr);

    PlacementConditionBoxes boxes;
    std::function<void()> edited;

    // Puts boxes into the controls, without calling edited.
    void show_boxes();
    // Set once boxes have been shown.
    bool filled = false;

    QLineEdit* earliest_start_edit = nullptr;
    QLineEdit* latest_end_edit = nullptr;
    QCheckBox* whole_subject_check = nullptr;
    QPlainTextEdit* together_subjects_edit = nullptr;
    QCheckBox* no_consecutive_days_check = nullptr;
    QCheckBox* no_divided_lessons_check = nullptr;
    QCheckBox* advanced_search_check = nullptr;
    QCheckBox* subject_once_a_day_check = nullptr;
    QCheckBox* place_together_check = nullptr;
    QLineEdit* least_break_edit = nullptr;
    QLineEdit* longest_class_gap_edit = nullptr;
    QLineEdit* class_lunch_minutes_edit = nullptr;
    QLineEdit* class_lunch_start_edit = nullptr;
    QLineEdit* class_lunch_end_edit = nullptr;

private:
    QLineEdit* text_box(const char* name, QString PlacementConditionBoxes::*value);
    QCheckBox* check_box(const char* name, const char* caption, int16_t PlacementConditionBoxes::*value);
    bool showing_ = false;
};
