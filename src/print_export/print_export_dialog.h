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

// "Utskrift/export": the dialog through which every printout and file
// export is chosen: the common selection on the left, one tab per kind of
// output on the right. Its values live in the session's ExportDialogState;
// the dialog copies its widgets into it before each rule and shows it again
// afterwards. "Stäng" hides it; closed by its title bar it is unloaded.
class PrintExportDialog : public QDialog {
    Q_OBJECT
public:
    explicit PrintExportDialog(Session& session, QWidget* parent = nullptr);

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
    // Esc: closes the dialog, or while a job runs stops it as "Avbryt" does.
    void reject() override;

    QTabWidget* tabs;

    // The common selection.
    std::array<QLabel*, 3> row_labels{};  // classes, staff, rooms
    std::array<QLineEdit*, 3> selection_edits{};
    std::array<QCheckBox*, export_check_count> checks{};
    QPushButton* show_classes_button;
    QPushButton* show_staff_button;
    QPushButton* show_rooms_button;
    std::array<QPushButton*, 3> clear_row_buttons{};  // "x"
    QLabel* weeks_label;
    QLineEdit* weeks_edit;
    QCheckBox* all_weeks_check;
    QLabel* period_label;
    QLineEdit* period_edit;
    QLabel* general_note_label;
    QLineEdit* general_note_edit;
    QCheckBox* append_subject_list_check;
    QCheckBox* append_staff_list_check;
    QPushButton* students_button;
    QLabel* students_chosen_label;  // "*"
    QPushButton* student_overview_button;
    QPushButton* clear_selection_button;
    // The saved export settings sets.
    QGroupBox* sets_frame;        // "Spara inställningar n / m"
    QComboBox* set_name_combo;    // the set's name; its list holds all names
    QPushButton* previous_set_button;
    QPushButton* next_set_button;
    QPushButton* add_set_button;
    QPushButton* change_set_button;
    QPushButton* delete_set_button;
    QPushButton* cancel_button;
    QPushButton* close_button;
    QPushButton* help_button;

    // "Skriv ut".
    QLabel* print_heading;
    QCheckBox* print_duty_times_check;
    QCheckBox* print_cross_timetables_check;
    QCheckBox* print_landscape_check;
    QLabel* lunch_room_label;
    QLineEdit* lunch_room_edit;
    QGroupBox* print_fill_frame;
    QRadioButton *print_fill_grey_option, *print_fill_own_greys_option, *print_fill_colour_option;
    QLineEdit* print_lighter_edit;
    QLabel* print_lighter_label;
    QPushButton* print_button;
    QPushButton* print_help_button;

    // "PDF".
    QLabel* pdf_heading;
    QLabel* pdf_suffix_label;
    std::array<QLineEdit*, 3> pdf_suffix_edits{};
    QCheckBox *pdf_duty_times_check, *pdf_cross_timetables_check, *pdf_landscape_check, *pdf_link_page_check;
    QGroupBox* pdf_merge_frame;
    std::array<QRadioButton*, 4> pdf_merge_options{};
    QGroupBox* pdf_fill_frame;
    std::array<QRadioButton*, 3> pdf_fill_options{};
    QLineEdit* pdf_lighter_edit;
    QLabel* pdf_lighter_label;
    QCheckBox *pdf_upload_check, *pdf_autoexport_check;
    std::array<QCheckBox*, 3> aspx_checks{};
    QLabel* pdf_status_label;
    QPushButton *pdf_export_button, *pdf_folders_button, *pdf_help_button;

    // "HTML".
    QLabel* html_heading;
    QCheckBox *html_link_page_check, *html_upload_check, *html_autoexport_check;
    QLabel* html_status_label;
    QPushButton *html_export_button, *html_folders_button, *html_help_button;

    // "Listor utskrift".
    QLabel* list_print_heading;
    QGroupBox* list_print_frame;
    QPushButton *list_print_button, *list_clipboard_button, *list_print_help_button;

    // "Listor export".
    QLabel *list_export_heading, *list_suffix_label;
    QLineEdit *list_class_suffix_edit, *list_staff_suffix_edit, *list_room_suffix_edit;
    QGroupBox* list_writer_frame;
    QRadioButton *list_pdf_option, *list_html_option;
    QGroupBox* list_export_frame;
    QCheckBox *merge_pdf_files_check, *list_link_page_check, *list_upload_check, *list_autoexport_check;
    QLabel* list_status_label;
    QPushButton *list_export_button, *list_folders_button, *list_export_help_button;

    // "Tabell".
    QLabel *table_heading, *table_hint_label;
    std::array<QLabel*, table_column_count> column_labels{};
    std::array<QLineEdit*, table_column_count> column_order_edits{};
    QCheckBox *schoolsoft_check, *week_number_only_check, *table_autoexport_check;
    QPushButton *clear_columns_button, *table_export_button, *table_help_button;

    // "Över- sikter".
    QLabel* overview_heading;
    QCheckBox* only_active_check;
    QRadioButton *per_entity_option, *per_week_option;
    QGroupBox* overview_fill_frame;
    QRadioButton *overview_fill_grey_option, *overview_fill_own_greys_option, *overview_fill_colour_option;
    QLineEdit* overview_lighter_edit;
    QLabel* overview_lighter_label;
    QCheckBox* overview_autoexport_check;
    QPushButton *overview_print_button, *overview_pdf_button, *overview_preview_button, *overview_folders_button,
        *overview_help_button;

    // "GCal".
    QLabel* calendar_heading;
    QGroupBox* calendar_files_frame;
    QRadioButton *one_calendar_file_option, *calendar_file_per_entry_option;
    QPushButton *calendar_export_button, *calendar_help_button;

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
    // Disables every enabled command but "Avbryt" and keeps it in locked_.
    void lock_commands();

    Session& session_;
    ExportDialogState& state_;
    bool closed_by_title_bar_ = false;
    bool job_running_ = false;
    // The controls a running job disabled, to be enabled again.
    QList<QPointer<QWidget>> locked_;
    ActivationWatch activation_watch_;
};
