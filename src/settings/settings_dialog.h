#pragma once

#include "settings/settings_dialog_model.h"

#include <QDialog>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
struct Session;

// "Planora.ini", the settings dialog with ten tabs. It is built and filled
// afresh for every showing and unloaded on every way of closing; its rules
// live in SettingsDialogModel, which it copies its controls to and from.
class SettingsDialog : public QDialog {
    Q_OBJECT
public:
    // Builds the dialog and fills it from the settings (the load step).
    explicit SettingsDialog(Session& session, QWidget* parent = nullptr);

    // The controls' values as they stand, and the reverse.
    SettingsDialogModel model() const;
    void show_model(const SettingsDialogModel& model);

    QTabWidget* tabs;
    QPushButton* ok_button;
    QPushButton* save_to_global_file_button;  // "Spara i planora.ini"
    QPushButton* cancel_button;               // "Avbryt"
    QPushButton* help_button;                 // "Hjälp"
    // The "?" of each tab.
    std::array<QPushButton*, settings_tab_count> tab_help_buttons{};

    // Tab "Allmänt".
    QLineEdit *school_name_edit, *school_year_edit;
    QLineEdit *day_start_edit, *day_end_edit, *lunch_start_edit, *lunch_end_edit, *lunch_length_edit;
    QLineEdit* subjects_without_collision_check_edit;
    QLineEdit* student_list_file_edit;
    QPushButton* browse_student_list_button;
    QCheckBox* shared_use_log_check;  // "Använd i nätverk"
    QCheckBox* schoolsoft_mode_check;
    QCheckBox* weekend_days_check;  // "Även lör, sön"
    // Tab "Arbetsenheter", each box with its "Visa".
    QPlainTextEdit *work_units_edit, *work_teams_edit;
    QPushButton *pick_work_unit_classes_button, *pick_work_team_staff_button;
    // Tab "Tjänstgöring".
    QListWidget *teaching_list, *other_work_list;
    QPushButton *move_to_other_work_button, *move_to_teaching_button;
    QPushButton *set_working_time_button, *clear_working_time_button;
    QLabel* working_time_label;  // the working-time subject
    QLineEdit *full_time_teaching_edit, *full_time_other_edit;
    QLabel* full_service_sum_label;  // their sum
    QLineEdit* lunch_deduction_edit;
    // Tab "Veckovis".
    QCheckBox *weekly_mode_check, *staff_only_mode_check, *sum_times_check, *print_year_week_check;
    QLineEdit *start_week_edit, *end_week_edit, *excluded_weeks_edit;
    QPlainTextEdit *periods_edit, *special_days_edit;
    // Tab "Tvärscheman".
    QPlainTextEdit* cross_timetables_edit;
    QPushButton *add_all_classes_button, *add_all_staff_button, *add_all_rooms_button;
    // Tab "Utskrifter".
    QLineEdit* logo_file_edit;
    QPushButton* browse_logo_button;
    QLineEdit *timetable_heading_edit, *class_teacher_label_edit;
    QLineEdit *header_font_edit, *box_font_edit, *box_font_size_edit;
    QLineEdit* max_characters_edit;
    QPlainTextEdit* hyphenations_edit;
    QCheckBox *print_file_name_check, *print_date_check, *box_font_bold_check;
    QCheckBox *full_subject_names_check, *replace_class_codes_check;
    QLineEdit *line_width_edit, *shade_level_edit;
    // Tab "Export".
    QLineEdit *link_page_logo_edit, *link_page_font_edit, *html_font_edit;
    QLineEdit *upload_url_edit, *upload_user_edit, *upload_password_edit;
    QCheckBox* show_passed_weeks_check;
    QRadioButton *link_box_option, *link_page_option;  // "Länkruta", "Länksida"
    QLineEdit* link_box_background_edit;
    QPushButton* link_box_colour_help_button;  // "?" of the link box colour
    // Tab "Exportmappar": the local folders for PDF, HTML and lists, each
    // shown in a field and chosen with the button beside it; the folders on
    // the site and the links between link pages.
    QLineEdit *export_folder_pdf_edit, *export_folder_html_edit, *export_folder_lists_edit;
    QPushButton *choose_pdf_folder_button, *choose_html_folder_button, *choose_lists_folder_button;
    QLineEdit *upload_folder_pdf_edit, *upload_folder_html_edit, *upload_folder_lists_edit;
    QPushButton* use_same_site_folder_button;  // "Samma"
    QLineEdit *link_pdf_edit, *link_html_edit, *link_lists_edit;
    // Tab "Fasta tider".
    QPlainTextEdit* fixed_times_edit;
    QCheckBox *fixed_times_on_check, *no_classes_check;
    // Tab "Special".
    QLineEdit* special_use_edit;
    QPlainTextEdit* day_colours_edit;
    QPushButton* day_colour_proposal_button;  // "Förslag"
    QCheckBox* use_day_colours_check;

private:
    void build_general_tab();
    void build_work_units_tab();
    void build_service_tab();
    void build_weekly_tab();
    void build_cross_tab();
    void build_printing_tab();
    void build_export_tab();
    void build_export_folders_tab();
    void build_fixed_times_tab();
    void build_special_tab();
    void build_buttons();
    void connect_handlers();
    void connect_editors();
    // Enabled and visible states that the model's handlers decide.
    void show_states(const SettingsDialogModel& model);
    // Runs a handler of the model on the controls as they stand and shows
    // what it changed; the other controls, and the box being typed in, are
    // left as they are.
    void run_handler(const std::function<void(SettingsDialogModel&)>& handler);
    // Shows the model's values in the controls: those that differ from the
    // model before, or all when there is none.
    void show_fields(const SettingsDialogModel* before, const SettingsDialogModel& model);
    // "Visa" of a work group box: the handler gets the box text and the selection in it.
    void pick_into(QPlainTextEdit* box, bool (*pick)(Session&, QString&, qsizetype, qsizetype));
    void ok_clicked();
    void save_to_global_file_clicked();

    Session& session_;
    // The labels that the interlocks enable with their boxes.
    QList<QWidget*> weekly_labels_;
    QList<QWidget*> working_time_labels_;
    // Captions written with a word broken at a line end.
    QList<QLabel*> broken_word_labels_;
    QLabel* work_units_label_ = nullptr;
    // The dialog's own members, which have no control.
    int16_t entered_full_time_teaching_ = 0;
    int16_t entered_full_time_other_ = 0;
};

// Shows the settings dialog modally over the parent on the given tab (the
// "Mappar" buttons of the print/export dialog open it on tab 7, "Exportmappar").
void show_settings_dialog(Session& session, QWidget* parent, int tab = tab_general);
