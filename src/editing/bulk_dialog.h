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

// "Flytta/kopiera/återkalla/ta bort": a tool window beside the main window,
// which stays usable, that moves, copies, recalls or deletes the
// lessons its criteria select. "Stäng" and its close box unload it.
class BulkDialog : public QDialog {
    Q_OBJECT
public:
    explicit BulkDialog(Session& session, QWidget* parent = nullptr);

    // Called when the window asks to be unloaded ("Stäng" or its close box).
    std::function<void()> on_unload;

    // The set-up each time the window becomes active, unless it comes back
    // from its pick list or help.
    void activation();
    // What the fields hold, as "OK" reads them.
    BulkRequest request() const;

    void ok_clicked();
    void close_clicked();  // "Stäng"
    void help_clicked();   // "Hjälp"
    // "Visa" of the classes (1), staff (2) and rooms (3) criteria.
    void pick(int kind);

    int part_removal_option = 2;
    int week_removal_option = 2;
    int16_t selected_count = 0;
    bool keep_state_on_activate = false;

    // The operations, of which exactly one is chosen, and their fields.
    QRadioButton *move_days_option, *copy_days_option, *move_weeks_option, *copy_weeks_option;
    QRadioButton *new_start_day_option, *recall_placements_option, *recall_rooms_option, *recall_staff_option;
    QRadioButton *delete_permanently_option, *remove_students_option;
    QLineEdit *day_shift_edit, *week_shift_edit, *start_week_edit;
    QComboBox* start_day_combo;
    QLabel *start_week_label, *start_day_label, *day_shift_label, *week_shift_label;
    QPushButton* part_removal_button;  // "Alternativ" of a permanent deletion
    QFrame* operations_line;

    // The criteria that select the lessons.
    QCheckBox* all_lessons_check;
    QLabel *subject_label, *staff_label, *classes_label, *rooms_label;
    QComboBox* subject_combo;
    QLineEdit *staff_edit, *classes_edit, *rooms_edit;
    QPushButton *show_classes_button, *show_staff_button, *show_rooms_button;  // "Visa"
    QGroupBox* weeks_frame;
    QRadioButton *weeks_and_option, *weeks_or_option;
    QPushButton* week_removal_button;  // "Alternativ" of the weeks
    QLineEdit* weeks_edit;
    QPushButton *ok_button, *close_button, *help_button;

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
