#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The run panel under the overview list (the contents of Picture18), from
// which lessons of a class cross timetable are placed in a marked interval.
// The main window connects its controls.
class PlacementRunPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlacementRunPanel(QWidget* parent = nullptr);

    // Shows a status text whose lines are joined by CR LF, repainted at once.
    void show_status(const QString& text);

    QLabel* Label20 = nullptr;  // "Tidsin- tervall"
    // The interval's start and end as H.MM; empty without an interval.
    QLineEdit* Text14 = nullptr;
    QLabel* Label23 = nullptr;  // "-"
    QLineEdit* Text13 = nullptr;
    // The arrow buttons, left to right: start earlier and later, move the
    // whole interval earlier and later, end earlier and later.
    QPushButton* Command9 = nullptr;
    QPushButton* Command11 = nullptr;
    QPushButton* Command14 = nullptr;
    QPushButton* Command13 = nullptr;
    QPushButton* Command10 = nullptr;
    QPushButton* Command12 = nullptr;
    QCheckBox* Check6 = nullptr;   // "Bygg på"
    QPushButton* Command5 = nullptr;  // "Lägg ut"
    // "Avbryt": stops a run; disabled whenever the panel is opened.
    QPushButton* Command8 = nullptr;
    QLabel* Label22 = nullptr;
    // The status text of the run.
    QLabel* Label21 = nullptr;
};
