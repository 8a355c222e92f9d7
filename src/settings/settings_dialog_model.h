#pragma once

#include <QList>
#include <QString>
#include <cstdint>

// The settings dialog Form5 as data: every control's value under the
// control's name, and the dialog's own members. The procedures below fill it
// from the settings and take it over into them, so that the dialog's rules
// work without a window; Form5 only copies its widgets to and from it.
// Multi-line boxes hold their lines joined by CR LF.

struct Session;

// The tabs of SSTab1, in order.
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
    QString Text46;  // school name
    QString Text3;   // school year
    QString Text1, Text4;    // day start and end
    QString Text16, Text17;  // lunch window
    QString Text18;          // lunch length
    QString Text31;          // subjects without collision check
    QString Text39;          // student list
    bool Check10 = false;    // "Använd i nätverk"
    bool Check7 = false;     // "Anpassa till Schoolsoft"
    bool Check11 = false;    // "Även lör, sön"

    // Tab "Arbetsenheter".
    QString Text15;  // work units, "name = members" per line
    QString Text32;  // work teams
    bool work_units_visible = true;  // the box and its label, hidden in staff-only mode

    // Tab "Tjänstgöring".
    QList<SubjectKindItem> List1;  // "Undervisning": subjects of kind 0
    QList<SubjectKindItem> List2;  // "Annat arbete": kind 1
    QString Label36;               // the working-time subject, kind -1
    QString Text19, Text20;  // full service: teaching, other work
    QString Label23;         // their sum
    QString Text33;          // lunch deduction
    // Command14, Label36, the labels "Arbetstid", "Dra av lunchtid ..." and
    // "min", and Text33: enabled only without weekly scheduling.
    bool working_time_enabled = true;

    // Tab "Veckovis".
    bool Check3 = false;   // weekly scheduling
    bool Check6 = false;   // staff-only timetables
    bool Check4 = false;   // sum times
    bool Check16 = false;  // year-week in headings
    QString Text34, Text35;  // start and end week
    QString Text36;          // excluded weeks
    QString Text14;          // periods
    QString Text21;          // special days
    // Text14, Text21, Text34, Text35, Text36 and their labels: enabled only in weekly scheduling.
    bool weekly_fields_enabled = false;

    // Tab "Tvärscheman".
    QString Text10;

    // Tab "Utskrifter".
    QString Text2;   // logo file
    QString Text40;  // heading
    QString Text5;   // class teacher label
    QString Text6;   // header font
    QString Text7;   // box font
    QString Text37;  // max characters
    QString Text38;  // hyphenation words
    bool Check12 = false;  // file name
    bool Check1 = false;   // print date
    bool Check2 = false;   // bold box font
    QString Text42;        // box font size
    bool Check8 = false;   // full subject names
    bool Check14 = false;  // replace class codes
    QString Text8;   // line width
    QString Text9;   // shade level

    // Tab "Export".
    QString Text12;  // link page logo
    QString Text11;  // link page font
    QString Text13;  // HTML timetable font
    QString Text27;  // site URL
    QString Text23;  // user id
    QString Text24;  // password
    bool Check5 = false;  // passed weeks
    bool Option5 = true;  // "Länkruta"; Option6 "Länksida" is the other choice
    QString Text41;       // link box background

    // Tab "Exportmappar": the local export folders, each chosen with its own
    // button; the folders on the site; the links between link pages.
    QString Dir1, Dir2, Dir3;        // PDF, HTML, lists
    QString Text26, Text25, Text28;  // PDF, HTML, lists
    QString Text29, Text30, Text22;  // PDF, HTML, lists

    // Tab "Fasta tider".
    QString Text43;
    bool Text43_enabled = false;
    bool Check9 = false;   // fixed times for all days
    bool Check13 = false;  // no classes

    // Tab "Special".
    QString Text44;        // special use
    QString Text45;        // day colours
    bool Check15 = false;  // day colours in printouts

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
// handlers of Check3, Check9, Check13, Text19 and Text20 as a change by the
// user would. It changes two settings only: an export folder that no longer
// exists is emptied, and use_day_colours is switched off while there are no
// day colours. Filling the subject-kind lists rebuilds the subject list text.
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
// Check3: the weekly fields and the working-time controls.
void weekly_mode_interlock(SettingsDialogModel& model);
// Check9: Text43 is enabled while fixed times are on.
void fixed_times_interlock(SettingsDialogModel& model);
// Check13: ticking "Inga klasser" also turns fixed times on.
void no_classes_interlock(SettingsDialogModel& model);
// Text19, Text20: reads the full-service minutes and shows their sum in Label23.
void update_full_service_sum(SettingsDialogModel& model);

// The subject-kind lists. The buttons change subject_kinds at once, and
// neither "Avbryt" nor a refused OK undoes them; each refills the lists.
// refill_subject_kind_lists: the lists and Label36 from subject_kinds, then
// the subject list text with its kind tags.
void refill_subject_kind_lists(Session& session, SettingsDialogModel& model);
// Command7 "->": the selected subjects of List1 become other work.
void move_to_other_work(Session& session, SettingsDialogModel& model);
// Command8 "<-": the selected subjects of List2 become teaching.
void move_to_teaching(Session& session, SettingsDialogModel& model);
// Command14 "->": the first selected subject of List1 becomes the one
// working-time subject.
void set_working_time(Session& session, SettingsDialogModel& model);
// Command12 "<-": the working-time subject becomes teaching.
void clear_working_time(Session& session, SettingsDialogModel& model);

// Command9 "Alla klasser", Command10 "All personal", Command11 "Alla salar":
// one line of all classes (staff, rooms) in list order is added to the cross
// timetables, unless the box holds it already.
void add_all_classes(const Session& session, SettingsDialogModel& model);
void add_all_staff(const Session& session, SettingsDialogModel& model);
void add_all_rooms(const Session& session, SettingsDialogModel& model);

// Command13 "Samma": the first site folder given (PDF, HTML, lists) in all three.
void use_same_site_folder(SettingsDialogModel& model);

// Command16 "Förslag": a message proposing day colours. Command15 "?": how to
// give the link box's background colour.
void show_day_colour_proposal(Session& session);
void show_link_box_colour_help(Session& session);

// "Bläddra" beside the logo (Command5) and the student list (Command6), and
// the folder choosers of the three export folders: the chosen name goes into
// the box; a cancelled dialog leaves the box as it was.
void browse_logo(Session& session, SettingsDialogModel& model);
void browse_student_list(Session& session, SettingsDialogModel& model);
void choose_pdf_folder(Session& session, SettingsDialogModel& model);
void choose_html_folder(Session& session, SettingsDialogModel& model);
void choose_lists_folder(Session& session, SettingsDialogModel& model);

// "Hjälp" and the "?" of tab 0..9: the dialog's sections of the manual.
void show_settings_help(Session& session);
void show_settings_tab_help(Session& session, int tab);
