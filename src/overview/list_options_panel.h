#pragma once

#include "overview/option_boxes.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The list-options panel under the overview list (the contents of
// Picture17): which unplaced lessons the list shows and how it looks for
// their starts. It shows and edits boxes; each edit by the user updates
// boxes first and then calls edited.
class ListOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListOptionsPanel(QWidget* parent = nullptr);

    ListOptionBoxes boxes;
    std::function<void()> edited;

    // Puts boxes into the controls, with the caption, visibility and
    // enabling that visa_ALT set, without calling edited.
    void show_boxes();

    std::array<QCheckBox*, 8> Check11{};
    QLineEdit* Text11 = nullptr;
    QLineEdit* Text12 = nullptr;
    QLabel* Label18 = nullptr;
    QLabel* Label19 = nullptr;

private:
    bool showing_ = false;
};
