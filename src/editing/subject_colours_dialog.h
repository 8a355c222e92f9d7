#pragma once

#include "platform/activation_window.h"

#include <QWidget>
#include <cstdint>

class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QPushButton;
class QScrollBar;
struct Session;

// Form6, "Ämnesfärger": mixes the colour of the current subject from red,
// green and blue and chooses its print grey level; each "OK" keeps the
// choice as a tag of the subject list. A tool window beside the main window,
// hidden by "Stäng" and kept with its state. Its subject box is filled once,
// when the window is made.
class Form6 : public QWidget {
    Q_OBJECT
public:
    explicit Form6(Session& session, QWidget* parent = nullptr);

    // Shows the window, or brings it to the front.
    void show_window();
    // The mode's texts, the current subject and its colour and grey.
    void activation();

    QLabel* Label1;
    QPushButton* Command1;  // "<"
    QComboBox* Combo1;
    QPushButton* Command2;  // ">"
    QFrame* Picture1;       // the colour in use
    QPushButton* Command3;  // "Stäng"
    QPushButton* Command6;  // "Hjälp"
    QGroupBox* Frame1;
    QScrollBar* HScroll1;  // red
    QScrollBar* HScroll2;  // green
    QScrollBar* HScroll3;  // blue
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QFrame* Picture2;       // the mixed colour
    QPushButton* Command4;  // "OK" of the colour
    QGroupBox* Frame2;
    QScrollBar* HScroll4;  // grey level
    QLabel* Label5;
    QLabel* Label6;
    QFrame* Picture3;       // the default grey
    QFrame* Picture4;       // the chosen grey
    QPushButton* Command5;  // "OK" of the grey

private:
    void build_controls();
    void build_colour_frame();
    void build_grey_frame();
    void connect_controls();

    void subject_choice();
    void step_subject(int step);
    void show_subject_colour();
    void show_mixed_colour();
    void show_subject_grey();
    void show_chosen_grey();
    int32_t mixed_colour() const;

    Session& session_;
    ActivationWatch activation_watch_;
};
