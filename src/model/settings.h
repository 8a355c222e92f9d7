#pragma once

#include "model/export_sets.h"

#include <QString>
#include <array>
#include <cstdint>

// The settings of the running program: global ones from Planora.ini and a
// timetable's own from its ".ini" file. Lists are used from entry 1 upward,
// each with its count. The comments give each setting's key in the file; the
// values here are the built-in defaults that every read of a file restores
// first (school_year's default depends on today's date and is set by the read).

struct WorkGroup {
    QString name;     // upper case
    QString members;  // designations separated by blanks, upper case
    bool operator==(const WorkGroup&) const = default;
};

constexpr int max_cross_timetables = 24;
constexpr int max_periods = 20;
constexpr int max_special_days = 100;
constexpr int max_work_groups = 100;
constexpr int max_hyphenations = 100;
constexpr int max_merge_paths = 20;
constexpr int max_fixed_times = 40;
constexpr int max_subjects_together = 20;
constexpr int max_option_index = 20;

// The staff lunch window a settings file that names none or a wrong one gets.
constexpr int16_t default_lunch_start = 133;  // 11.00
constexpr int16_t default_lunch_end = 157;    // 13.00

struct Settings : ExportSettings {
    // The "VERSION:" of the settings file read last; empty before any read.
    QString file_version;

    // The school and its headings.
    QString school_name;                                       // SKOLA:  (kept when a file lacks it)
    QString logo_file;                                         // LOGO:
    QString school_year;                                       // LÄSÅR:  default "lå YY/YY" of today's school year
    QString timetable_heading = QStringLiteral("Schema för");  // SCHEMARUBRIK:
    QString class_teacher_label;                               // KLASSFÖRESTÅNDARE:

    // Days and times (time codes of 5-minute slots).
    int16_t days_per_week = 5;    // ANTAL DAGAR: 5 or 7
    int16_t day_start = 97;       // STARTTID: 8.00, always odd (a whole ten minutes)
    int16_t day_end = 205;        // SLUTTID: 17.00
    int16_t lunch_start = default_lunch_start;  // LUNCH1: the staff lunch window
    int16_t lunch_end = default_lunch_end;      // LUNCH2
    int16_t lunch_length = 40;    // LUNCHLÄNGD: least staff lunch in minutes, 0 = no lunch rule
    int16_t lunch_deduction = 0;  // LUNCHAVDRAG: minutes off working time over the lunch window

    // Weekly scheduling: the scheduling period, excluded weeks, named periods
    // and special days.
    int16_t weekly_mode = 0;                         // VECKOVIS:
    int16_t start_week = 0;                          // STARTVECKA: week code, 0 = not set
    int16_t end_week = 0;                            // SLUTVECKA:
    QString excluded_weeks;                          // EJ VECKORNA: week codes, one blank before and after
    std::array<QString, max_periods + 1> periods{};  // PERIOD:
    int16_t period_count = 0;
    std::array<QString, max_special_days + 1> special_days{};  // SPECIELL DAG:
    int16_t special_day_count = 0;
    int16_t print_year_week = 0;    // SKRIV ÅR-VECKA: weeks written 20YY-WW
    int16_t show_passed_weeks = 0;  // PASSERADE VECKOR: exports cover weeks before today's
    // The week calendar row at which date searches begin; derived from
    // school_year when a file in weekly scheduling is read, else kept.
    int16_t calendar_start_row = 0;

    // Modes and switches.
    int16_t sum_times = 1;        // SUMMERA TIDER: time sums on (1) or off (0)
    int16_t shared_use_log = 0;   // PLANORA.LOG:
    int16_t schoolsoft_mode = 0;  // SCHOOLSOFT:
    int16_t last_lesson_id = 0;   // IDMAX: (Schoolsoft lesson ids)
    // BARA PERSONALSCHEMAN: 0 school mode; 1 staff-only mode; 9 staff-only
    // mode in which "Skapa lektion här" creates a shift at once.
    int16_t staff_only_mode = 0;
    int16_t no_classes = 0;       // INGA KLASSER:
    QString special_use;          // SPECIAL: a customer variant, upper case
    int16_t confirm_changes = 1;  // BEKRAFTAANDRING: the lesson dialog confirms changes

    // Staff time.
    int16_t full_time_teaching = 1000;  // FULL U: minutes per week
    int16_t full_time_other = 1100;     // FULL EU:

    // The saved cross timetables of the view-kind box.
    std::array<QString, max_cross_timetables + 1> cross_timetables{};  // VISA SCHEMA FÖR:
    int16_t cross_timetable_count = 0;

    // Named groups of classes and of staff.
    std::array<WorkGroup, max_work_groups + 1> work_units{};  // ARBETSENHET: name = classes
    int16_t work_unit_count = 0;
    std::array<WorkGroup, max_work_groups + 1> work_teams{};  // ARBETSLAG: name = signatures
    int16_t work_team_count = 0;

    // Printing and drawing.
    int16_t print_date = 0;                                    // DATUM:
    int16_t print_file_name = 0;                               // SKRIV FILNAMN:
    int16_t line_width = 4;                                    // LINJEBREDD:
    int16_t shade_level = 230;                                 // TONINGSGRAD: grey of the default fill
    QString header_font = QStringLiteral("Arial");             // FONT1:
    QString box_font = QStringLiteral("Arial");                // FONT2:
    int16_t box_font_bold = 0;                                 // FONT2BOLD:
    int16_t box_font_size = 10;                                // FONT2SIZE: 6..14
    int16_t full_subject_names = 0;                            // HELA ÄMNESNAMN:
    int16_t replace_class_codes = 0;                           // BYT KLASSBETECKNINGAR:
    int16_t max_characters = 0;                                // MAX TECKEN: 0..10000, 0 = no limit
    std::array<QString, max_hyphenations + 1> hyphenations{};  // AVSTAVA:
    int16_t hyphenation_count = 0;
    int16_t use_day_colours = 0;  // ANVÄND DAGSFÄRGER:
    QString day_colours;          // DAGSFÄRGER: six hex digits per day

    // Fixed lesson times: column 0 the start, column 1 the end, both H.MM.
    int16_t fixed_times_on = 0;                                             // FASTA TIDER:
    std::array<std::array<QString, 2>, max_fixed_times + 1> fixed_times{};  // FAST TID: start - end
    int16_t fixed_time_count = 0;

    // Files.
    QString student_list_file;                              // ELEVLISTA: empty when there is none
    std::array<QString, max_merge_paths + 1> merge_list{};  // LÄGG TILL SCHEMA:
    int16_t merge_list_count = 0;

    // Web pages, export folders and upload.
    QString link_page_logo;                            // LOGOHTML:
    QString link_page_font = QStringLiteral("Arial");  // FONTHTMLLÄNK:
    QString html_font = QStringLiteral("Arial");       // FONTHTML:
    QString export_folder_html;                        // EXPORTMAPP_S:
    QString export_folder_lists;                       // EXPORTMAPP_L:
    QString export_folder_pdf;                         // EXPORTMAPP_P:
    QString upload_url;                                // FTPURL:
    QString upload_folder_html;                        // FTPPATH_S:
    QString upload_folder_lists;                       // FTPPATH_L:
    QString upload_folder_pdf;                         // FTPPATH_P:
    QString link_html;                                 // LANK_S:
    QString link_lists;                                // LANK_L:
    QString link_pdf;                                  // LANK_P:
    QString upload_user;                               // FTPID:
    // FTPL: the FTP password as typed; the file keeps it scrambled, and only
    // in the global Planora.ini.
    QString upload_password;
    int16_t link_box = -1;        // LÄNKRUTA: -1 the exports write the link box, 0 the link page
    QString link_box_background;  // LÄNKBAKGRUND: six hex digits

    // The option arrays of the overview panels (indexes 0..20; their entries
    // are named in model/option_arrays.h): ALT0..ALT11 and AUTOVILLKOR1..14
    // but 10 are kept in the file. Entry 10 of auto_conditions counts
    // subjects_together (LÄGG TILLSAMMANS:). Entries 6 and 8 of
    // auto_conditions default to 1.
    std::array<int16_t, max_option_index + 1> alt_options{};
    std::array<int16_t, max_option_index + 1> auto_conditions{0, 0, 0, 0, 0, 0, 1, 0, 1};
    std::array<QString, max_subjects_together + 1> subjects_together{};

    bool operator==(const Settings&) const = default;
};
