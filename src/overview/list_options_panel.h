#pragma once

#include "overview/option_boxes.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;

// The list-options panel under the overview list (the contents of
// list_options_frame): which unplaced lessons the list shows and how it looks for
// their starts. It shows and edits boxes; each edit by the user updates
// boxes first and then calls edited.
class ListOptionsPanel : public QWidget {
    Q_OBJECT
public:
    explicit ListOptionsPanel(QWidget* parent = nullptr);

    ListOptionBoxes boxes;
    std::function<void()> edited;

    // Puts boxes into the controls, with the caption, visibility and
    // enabling that fill_list_option_boxes set, without calling edited.
    void show_boxes();

    std::array<QCheckBox*, list_option_check_count> option_checks{};
    QLineEdit* longest_lesson_edit = nullptr;
    QLineEdit* longest_gap_edit = nullptr;
    QLabel* longest_lesson_label = nullptr;
    QLabel* longest_gap_label = nullptr;

private:
    bool showing_ = false;
};
