#pragma once

#include "reports/staff_reports.h"

#include <QDialog>

class QFrame;
class QPushButton;
class QRadioButton;
class QTableWidget;
struct Session;

// The modeless tool window of every staff member's minutes per day of
// the main window's week, against the weekly duty target. It refills only on
// request; closing it unloads it.
class StaffDutyWindow : public QDialog {
    Q_OBJECT
public:
    // Placed beside the main window of the given size (twips) and filled.
    StaffDutyWindow(Session& session, QWidget* parent, double main_width, double main_height);

    // "Uppdatera" and the unit options: the table refilled for the main
    // window's week; after a refusal it keeps what it shows.
    void refresh_staff_week_duty();
    // "Skriv ut": the table as shown.
    void print_staff_week_duty();

    QPushButton* refresh_button;  // "Uppdatera"
    QPushButton* print_button;    // "Skriv ut"
    QFrame* unit_frame;
    QRadioButton* minutes_option;  // "min"
    QRadioButton* hours_option;    // "h"
    QTableWidget* duty_grid;

private:
    void lay_out_grid();
    // Each column as wide as the layout makes it, wider where a text it shows
    // needs more, and the window wide enough for them all.
    void fit_columns();

    Session& session_;
    // The table as last filled.
    StaffWeekDuty shown_;
};
