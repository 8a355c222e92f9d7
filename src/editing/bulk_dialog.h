#pragma once

#include "editing/bulk_selection.h"
#include "platform/activation_window.h"

#include <QDialog>
#include <functional>

class QCheckBox;
class QComboBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
struct Session;

// Form10, "Flytta/kopiera/återkalla/ta bort": a tool window beside the main
// window, which stays usable, that moves, copies, recalls or deletes the
// lessons its criteria select. "Stäng" and its close box unload it.
class Form10 : public QDialog {
    Q_OBJECT
public:
    explicit Form10(Session& session, QWidget* parent = nullptr);

    // Called when the window asks to be unloaded ("Stäng" or its close box).
    std::function<void()> on_unload;

    // The set-up each time the window becomes active, unless it comes back
    // from its pick list or help.
    void activation();
    // What the fields hold, as "OK" reads them.
    BulkRequest request() const;

    void Command2_click();  // "OK"
    void Command1_click();  // "Stäng"
    void Command3_click();  // "Hjälp"
    // "Visa" of the classes (1), staff (2) and rooms (3) criteria.
    void pick(int kind);

    int part_removal_option = 2;
    int week_removal_option = 2;
    int16_t selected_count = 0;
    bool keep_state_on_activate = false;

    QRadioButton *Option1, *Option9, *Option2, *Option10, *Option3;
    QRadioButton *Option4, *Option8, *Option12, *Option7, *Option11;
    QLineEdit *Text4, *Text5, *Text7;
    QComboBox* Combo6;
    QLabel *Label8, *Label9, *Label11, *Label12;
    QPushButton* Command7;
    QFrame* Line1;
    QCheckBox* Check1;
    QLabel *Label2, *Label3, *Label4, *Label5;
    QComboBox* Combo1;
    QLineEdit *Text1, *Text2, *Text3;
    QPushButton *Command4, *Command5, *Command6;
    QGroupBox* Frame1;
    QRadioButton *Option5, *Option6;
    QLineEdit* Text6;
    QPushButton* Command8;
    QPushButton *Command2, *Command1, *Command3;

protected:
    void closeEvent(QCloseEvent* event) override;
    // Escape counts as the close box.
    void reject() override;

private:
    void create_operations();
    void create_criteria();
    void connect_controls();
    void place_beside_main_window();
    void set_alternatives(bool enabled);
    void empty_shift_fields(bool day, bool week, bool start);
    void show_weekly_controls(bool weekly);
    void refill_day_list();

    Session& session_;
    ActivationWatch activation_watch_;
};
