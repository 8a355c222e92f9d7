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

// "Ämnesfärger": mixes the colour of the current subject from red, green and
// blue and chooses its print grey level; each "OK" keeps the
// choice as a tag of the subject list. A tool window beside the main window,
// hidden by "Stäng" and kept with its state. Its subject box is filled once,
// when the window is made.
class SubjectColoursDialog : public QWidget {
    Q_OBJECT
public:
    explicit SubjectColoursDialog(Session& session, QWidget* parent = nullptr);

    // Shows the window, or brings it to the front.
    void show_window();
    // The mode's texts, the current subject and its colour and grey.
    void activation();

    QLabel* subject_list_label;
    QPushButton* previous_subject_button;  // "<"
    QComboBox* subject_combo;
    QPushButton* next_subject_button;  // ">"
    QFrame* subject_colour_swatch;     // the colour in use
    QPushButton* close_button;
    QPushButton* help_button;

    // Mixing a colour, kept by its "OK".
    QGroupBox* colour_frame;
    QScrollBar* red_bar;
    QScrollBar* green_bar;
    QScrollBar* blue_bar;
    QLabel* red_label;
    QLabel* green_label;
    QLabel* blue_label;
    QFrame* mixed_colour_swatch;
    QPushButton* colour_ok_button;

    // Choosing the print grey level, kept by its "OK".
    QGroupBox* grey_frame;
    QScrollBar* grey_bar;
    QLabel* grey_level_label;
    QLabel* default_grey_label;
    QFrame* default_grey_swatch;
    QFrame* chosen_grey_swatch;
    QPushButton* grey_ok_button;

private:
    void fill_subject_box();
    void build_controls();
    void build_colour_frame();
    void build_grey_frame();
    void connect_controls();

    void subject_combo_changed();
    void step_subject(int step);
    void show_subject_colour();
    void show_mixed_colour();
    void show_subject_grey();
    void show_chosen_grey();
    int32_t mixed_colour() const;

    Session& session_;
    ActivationWatch activation_watch_;
};
