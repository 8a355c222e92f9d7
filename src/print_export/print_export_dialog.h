#pragma once

#include "output/export_frame.h"
#include "platform/activation_window.h"
#include "printing/timetable_print_job.h"
#include "session/export_dialog_state.h"

#include <QDialog>
#include <QList>
#include <QPointer>
#include <array>
#include <functional>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct Session;

// Form4, "Utskrift/export": the dialog through which every printout and file
// export is chosen: the common selection on the left, one tab per kind of
// output on the right. Its values live in the session's ExportDialogState;
// the dialog copies its widgets into it before each rule and shows it again
// afterwards. "Stäng" hides it; closed by its title bar it is unloaded.
class Form4 : public QDialog {
    Q_OBJECT
public:
    explicit Form4(Session& session, QWidget* parent = nullptr);

    // Shows the dialog modally on the state as it stands. False when it was
    // closed by its title bar: the caller unloads it then.
    bool show_modally();
    // The set-up of every activation, on the widgets' present values.
    void activation();
    // The widgets' values into the state, and the state onto the widgets.
    void read_controls();
    void show_state();
    // While a print job runs every command but "Avbryt" is disabled, so that
    // nothing can change the running job; off, they are as before.
    void set_job_running(bool on);

    QTabWidget* SSTab1;

    // The common selection.
    std::array<QLabel*, 4> Label1{};  // (1) classes, (2) staff, (3) rooms
    std::array<QLineEdit*, 3> Text1{};
    std::array<QCheckBox*, 13> Check1{};
    QPushButton* Command34;  // "Visa" classes
    QPushButton* Command35;  // "Visa" staff
    QPushButton* Command36;  // "Visa" rooms
    std::array<QPushButton*, 3> Command39{};  // "x"
    QLabel* Label2;
    QLineEdit* Text2;
    QCheckBox* Check15;
    QLabel* Label3;
    QLineEdit* Text3;
    QLabel* Label21;
    QLineEdit* Text12;
    QCheckBox* Check20;
    QCheckBox* Check21;
    QPushButton* Command27;  // "Elever"
    QLabel* Label20;         // "*"
    QPushButton* Command28;  // "Översikt"
    QPushButton* Command4;   // "Töm"
    // The saved export settings sets.
    QGroupBox* Frame6;       // "Spara inställningar n / m"
    QComboBox* Combo1;       // the set's name; its list holds all names
    QPushButton* Command23;  // "<"
    QPushButton* Command24;  // ">"
    QPushButton* Command22;  // "Lägg till"
    QPushButton* Command26;  // "Ändra"
    QPushButton* Command25;  // "Ta bort"
    QPushButton* Command18;  // "Avbryt"
    QPushButton* Command2;   // "Stäng"
    QPushButton* Command3;   // "Hjälp"

    // "Skriv ut".
    QLabel* Label4;
    QCheckBox* Check4;
    QCheckBox* Check2;
    QCheckBox* Check3;
    QLabel* Label11;
    QLineEdit* Text5;
    QGroupBox* Frame1;
    QRadioButton *Option1, *Option2, *Option3;
    QLineEdit* Text11;
    QLabel* Label19;
    QPushButton* Command1;
    QPushButton* Command9;

    // "PDF".
    QLabel* Label8;
    QLabel* Label13;
    std::array<QLineEdit*, 3> Text4{};
    QCheckBox *Check7, *Check8, *Check9, *Check11;
    QGroupBox* Frame5;
    std::array<QRadioButton*, 4> Option7{};
    QGroupBox* Frame4;
    std::array<QRadioButton*, 3> Option4{};
    QLineEdit* Text10;
    QLabel* Label18;
    QCheckBox *Check10, *Check16;
    std::array<QCheckBox*, 3> Check26{};
    QLabel* Label12;
    QPushButton *Command13, *Command15, *Command14;

    // "HTML".
    QLabel* Label7;
    QCheckBox *Check12, *Check5, *Check17;
    QLabel* Label10;
    QPushButton *Command5, *Command16, *Command10;

    // "Listor utskrift".
    QLabel* Label5;
    QGroupBox* Frame2;
    QPushButton *Command6, *Command7, *Command11;

    // "Listor export".
    QLabel *Label6, *Label14;
    QLineEdit *Text6, *Text7, *Text8;
    QGroupBox* Frame8;
    QRadioButton *Option6, *Option5;
    QGroupBox* Frame3;
    QCheckBox *Check14, *Check13, *Check6, *Check18;
    QLabel* Label9;
    QPushButton *Command8, *Command17, *Command12;

    // "Tabell".
    QLabel *Label15, *Label17;
    std::array<QLabel*, table_column_count> Label16{};
    std::array<QLineEdit*, table_column_count> Text9{};
    QCheckBox *Check22, *Check23, *Check19;
    QPushButton *Command20, *Command19, *Command21;

    // "Över- sikter".
    QLabel* Label23;
    QCheckBox* Check24;
    QRadioButton *Option12, *Option11;
    QGroupBox* Frame7;
    QRadioButton *Option8, *Option9, *Option10;
    QLineEdit* Text13;
    QLabel* Label22;
    QCheckBox* Check25;
    QPushButton *Command32, *Command31, *Command33, *Command29, *Command30;

    // "GCal".
    QLabel* Label24;
    QGroupBox* Frame9;
    QRadioButton *Option13, *Option14;
    QPushButton *Command37, *Command38;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    QWidget* build_left_side();
    QGroupBox* build_sets_frame(QWidget* parent);
    void show_sets_frame();
    QWidget* build_print_tab();
    QWidget* build_pdf_tab();
    QWidget* build_html_tab();
    QWidget* build_list_print_tab();
    QWidget* build_list_export_tab();
    QWidget* build_table_tab();
    QWidget* build_overview_tab();
    QWidget* build_calendar_tab();
    void connect_buttons();
    void read_tabs();
    void show_tabs();
    // A rule run on the present values: the widgets into the state, the
    // rule, the state back onto the widgets.
    void run(const std::function<void()>& rule);
    void on_click(QPushButton* button, const std::function<void()>& rule);
    void on_click(QCheckBox* box, const std::function<void()>& rule);
    void print_timetables_clicked();
    // How a printout reaches the dialog while it runs: the lock of the
    // commands, and a yield that lets "Avbryt" be pressed.
    PrintJobProgress job_progress();
    void export_pdf_timetables_clicked();
    // The controls of an export run from this dialog, showing its status on the given line.
    ExportRunControls run_controls(QLabel* status_line);
    void export_html_timetables_clicked();
    // Lets pending events run while an output runs; true when "Avbryt" was pressed.
    bool yield_to_events();

    Session& session_;
    ExportDialogState& state_;
    bool closed_by_title_bar_ = false;
    // The controls a running job disabled, to be enabled again.
    QList<QPointer<QWidget>> locked_;
    ActivationWatch activation_watch_;
};
