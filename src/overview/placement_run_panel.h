#pragma once

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The run panel under the overview list (the contents of run_panel_frame), from
// which lessons of a class cross timetable are placed in a marked interval.
// The main window connects its controls.
class PlacementRunPanel : public QWidget {
    Q_OBJECT
public:
    explicit PlacementRunPanel(QWidget* parent = nullptr);

    // Shows a status text whose lines are joined by CR LF, repainted at once.
    void show_status(const QString& text);

    QLabel* interval_label = nullptr;  // "Tidsin- tervall"
    // The interval's start and end as H.MM; empty without an interval.
    QLineEdit* interval_start_edit = nullptr;
    QLabel* interval_dash_label = nullptr;  // "-"
    QLineEdit* interval_end_edit = nullptr;
    // The arrow buttons, left to right: start earlier and later, move the
    // whole interval earlier and later, end earlier and later.
    QPushButton* start_earlier_button = nullptr;
    QPushButton* start_later_button = nullptr;
    QPushButton* move_earlier_button = nullptr;
    QPushButton* move_later_button = nullptr;
    QPushButton* end_earlier_button = nullptr;
    QPushButton* end_later_button = nullptr;
    QCheckBox* build_on_check = nullptr;    // "Bygg på"
    QPushButton* lay_out_button = nullptr;  // "Lägg ut"
    // "Avbryt": stops a run; disabled whenever the panel is opened.
    QPushButton* cancel_run_button = nullptr;
    QLabel* run_caption_label = nullptr;
    // The status text of the run.
    QLabel* run_status_label = nullptr;
};
