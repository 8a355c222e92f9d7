#pragma once

#include <QPushButton>
#include <QWidget>

// Enter in a field of the window ends the field and presses no button: for
// windows whose buttons each do a step of their own, none is a default button.
inline void make_enter_press_no_button(QWidget& window) {
    for (QPushButton* button : window.findChildren<QPushButton*>()) button->setAutoDefault(false);
}
