#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// The settings dialog as data: every control's value, named as the setting it
// shows, and the dialog's own members. The procedures below fill it from the
// settings and take it over into them, so that the dialog's rules work without
// a window; SettingsDialog only copies its widgets to and from it. Boxes hold
// text as typed; multi-line boxes hold their lines joined by CR LF.

struct Session;

// The dialog's tabs, in order.
enum SettingsTab : int {
    tab_general = 0,        // "Allmänt"
    tab_work_units = 1,     // "Arbetsenheter"
    tab_service = 2,        // "Tjänstgöring"
    tab_weekly = 3,         // "Veckovis"
    tab_cross = 4,          // "Tvärscheman"
    tab_printing = 5,       // "Utskrifter"
    tab_export = 6,         // "Export"
    tab_export_folders = 7, // "Exportmappar"
    tab_fixed_times = 8,    // "Fasta tider"
    tab_special = 9,        // "Special"
    settings_tab_count = 10,
};

// An item of the subject-kind lists: the subject's designation, its index
// (the item data) and whether the user has selected it.
struct SubjectKindItem {
    QString designation;
    int16_t subject = 0;
    bool selected = false;
    bool operator==(const SubjectKindItem&) const = default;
};

struct SettingsDialogModel {
    // Tab "Allmänt".
    QString school_name;
    QString school_year;
    QString day_start, day_end;
    QString lunch_start, lunch_end;  // the lunch window
    QString lunch_length;
    QString subjects_without_collision_check;
    QString student_list_file;
    bool shared_use_log = false;  // "Använd i nätverk"
    bool schoolsoft_mode = false;
    bool weekend_days = false;  // "Även lör, sön"

    // Tab "Arbetsenheter".
    QString work_units;  // "name = members" per line
    QString work_teams;
    bool work_units_visible = true;  // the box and its label, hidden in staff-only mode

    // Tab "Tjänstgöring".
    QList<SubjectKindItem> teaching_subjects;     // "Undervisning": subjects of kind 0
    QList<SubjectKindItem> other_work_subjects;   // "Annat arbete": kind 1
    QString working_time_subject;                 // kind -1
    QString full_time_teaching, full_time_other;  // full service, as typed
    QString full_service_sum;                     // their sum
    QString lunch_deduction;
    // The working-time subject and its "->" button, the labels "Arbetstid",
    // "Dra av lunchtid ..." and "min", and the lunch deduction: enabled only
    // without weekly scheduling.
    bool working_time_enabled = true;

    // Tab "Veckovis".
    bool weekly_mode = false;
    bool staff_only_mode = false;
    bool sum_times = false;
    bool print_year_week = false;  // year-week in headings
    QString start_week, end_week;
    QString excluded_weeks;
    QString periods;
    QString special_days;
    // The periods, special days, weeks and their labels: enabled only in weekly scheduling.
    bool weekly_fields_enabled = false;

    // Tab "Tvärscheman".
    QString cross_timetables;

    // Tab "Utskrifter".
    QString logo_file;
    QString timetable_heading;
    QString class_teacher_label;
    QString header_font;
    QString box_font;
    QString max_characters;
    QString hyphenations;  // hyphenation words
    bool print_file_name = false;
    bool print_date = false;
    bool box_font_bold = false;
    QString box_font_size;
    bool full_subject_names = false;
    bool replace_class_codes = false;
    QString line_width;
    QString shade_level;

    // Tab "Export".
    QString link_page_logo;
    QString link_page_font;
    QString html_font;   // HTML timetable font
    QString upload_url;  // site URL
    QString upload_user;
    QString upload_password;
    bool show_passed_weeks = false;
    bool link_box = true;  // "Länkruta"; "Länksida" is the other choice
    QString link_box_background;

    // Tab "Exportmappar": the local export folders, each chosen with its own
    // button; the folders on the site; the links between link pages.
    QString export_folder_pdf, export_folder_html, export_folder_lists;
    QString upload_folder_pdf, upload_folder_html, upload_folder_lists;
    QString link_pdf, link_html, link_lists;

    // Tab "Fasta tider".
    QString fixed_times;
    bool fixed_times_enabled = false;
    bool fixed_times_on = false;  // fixed times for all days
    bool no_classes = false;

    // Tab "Special".
    QString special_use;
    QString day_colours;
    bool use_day_colours = false;  // day colours in printouts

    // The dialog's members.
    int16_t save_to_global_file = 0;  // 1 while "Spara i planora.ini" runs the OK procedure
    int16_t entered_full_time_teaching = 0;
    int16_t entered_full_time_other = 0;
};

// What OK leaves the dialog to do.
enum class SettingsDialogOutcome {
    unload,    // nothing was refused: the dialog closes
    refilled,  // a value was refused and the controls show the settings again
    kept,      // the controls keep what the user typed
};

// The load handler: puts the settings into the controls and runs the
// handlers of weekly scheduling, fixed times, "Inga klasser" and the two
// full-service boxes as a change by the user would. It changes two settings
// only: an export folder that no longer exists is emptied, and
// use_day_colours is switched off while there are no day colours. Filling
// the subject-kind lists rebuilds the subject list text.
void fill_settings_dialog(Session& session, SettingsDialogModel& model);

// The OK procedure: takes the controls over step by step, reporting and
// replacing refused values, then decides the outcome.
SettingsDialogOutcome apply_settings_dialog(Session& session, SettingsDialogModel& model);

// What OK does after its last step, by the status the steps left in
// status_word: 0 closes (unless the settings are being saved to Planora.ini),
// 1 to 3 refill the controls, 4 keeps what was typed. Clears status_word and
// shows the overview options again.
SettingsDialogOutcome settings_dialog_outcome(Session& session, SettingsDialogModel& model);

// "Spara i planora.ini": OK without closing, then the global settings file
// is written whatever OK refused. The dialog closes afterwards.
void save_settings_to_global_file(Session& session, SettingsDialogModel& model);

// Handlers of the controls that other controls follow.
// Weekly scheduling: the weekly fields and the working-time controls.
void weekly_mode_interlock(SettingsDialogModel& model);
// Fixed times: their box is enabled while fixed times are on.
void fixed_times_interlock(SettingsDialogModel& model);
// Ticking "Inga klasser" also turns fixed times on.
void no_classes_interlock(SettingsDialogModel& model);
// The full-service boxes: reads their minutes and shows the sum.
void update_full_service_sum(SettingsDialogModel& model);
// Minutes of a full-service box: "16H30" is 990, a plain number its value.
int full_service_minutes(const QString& text);

// The subject-kind lists. The buttons change subject_kinds at once, and
// neither "Avbryt" nor a refused OK undoes them; each refills the lists.
// refill_subject_kind_lists: the lists and the working-time subject from
// subject_kinds, then the subject list text with its kind tags.
void refill_subject_kind_lists(Session& session, SettingsDialogModel& model);
// "->": the selected teaching subjects become other work.
void move_to_other_work(Session& session, SettingsDialogModel& model);
// "<-": the selected subjects of other work become teaching.
void move_to_teaching(Session& session, SettingsDialogModel& model);
// "->" of "Arbetstid": the first selected teaching subject becomes the one
// working-time subject.
void set_working_time(Session& session, SettingsDialogModel& model);
// "<-" of "Arbetstid": the working-time subject becomes teaching.
void clear_working_time(Session& session, SettingsDialogModel& model);

// "Alla klasser", "All personal", "Alla salar": one line of all classes
// (staff, rooms) in list order is added to the cross timetables, unless the
// box holds it already.
void add_all_classes(const Session& session, SettingsDialogModel& model);
void add_all_staff(const Session& session, SettingsDialogModel& model);
void add_all_rooms(const Session& session, SettingsDialogModel& model);

// "Samma": the first site folder given (PDF, HTML, lists) in all three.
void use_same_site_folder(SettingsDialogModel& model);

// "Förslag": a message proposing day colours. "?" beside the link box's
// background colour: how to give that colour.
void show_day_colour_proposal(Session& session);
void show_link_box_colour_help(Session& session);

// "Bläddra" beside the logo and the student list, and the folder choosers
// of the three export folders: the chosen name goes into the box; a
// cancelled dialog leaves the box as it was.
void browse_logo(Session& session, SettingsDialogModel& model);
void browse_student_list(Session& session, SettingsDialogModel& model);
void choose_pdf_folder(Session& session, SettingsDialogModel& model);
void choose_html_folder(Session& session, SettingsDialogModel& model);
void choose_lists_folder(Session& session, SettingsDialogModel& model);

// "Hjälp" and the "?" of tab 0..9: the dialog's sections of the manual.
void show_settings_help(Session& session);
void show_settings_tab_help(Session& session, int tab);
