#pragma once

#include <QWidget>

class QPushButton;

// The run panel under the overview list (the contents of Picture18), from
// which lessons of a class cross timetable are placed in a marked interval.
class PlacementRunPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlacementRunPanel(QWidget* parent = nullptr);

    // "Avbryt": stops a run; disabled whenever the panel is opened.
    QPushButton* Command8 = nullptr;
};
