#pragma once

#include "overview/option_boxes.h"

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QPlainTextEdit;

// The automatic-placement panel under the overview list (the contents of
// Picture16): the conditions under which lessons are placed automatically.
// Its edits only change boxes; they take effect at the next set_AUTO.
class PlacementConditionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlacementConditionsPanel(QWidget* parent = nullptr);

    PlacementConditionBoxes boxes;

    // Puts boxes into the controls.
    void show_boxes();
    // Set once boxes have been shown.
    bool filled = false;

    QLineEdit* Text9 = nullptr;
    QLineEdit* Text8 = nullptr;
    QCheckBox* Check3 = nullptr;
    QPlainTextEdit* Text7 = nullptr;
    QCheckBox* Check4 = nullptr;
    QCheckBox* Check1 = nullptr;
    QCheckBox* Check7 = nullptr;
    QCheckBox* Check2 = nullptr;
    QCheckBox* Check5 = nullptr;
    QLineEdit* Text10 = nullptr;
    QLineEdit* Text6 = nullptr;
    QLineEdit* Text5 = nullptr;
    QLineEdit* Text3 = nullptr;
    QLineEdit* Text4 = nullptr;

private:
    QLineEdit* text_box(const char* name, QString PlacementConditionBoxes::*value);
    QCheckBox* check_box(const char* name, const char* caption, int16_t PlacementConditionBoxes::*value);
    bool showing_ = false;
};
