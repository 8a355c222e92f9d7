#pragma once

#include "model/entity_lists.h"

#include <QString>
#include <QStringList>
#include <array>
#include <cstdint>

// The common selection of the print/export dialog as every output reads it.
// classes, staff and rooms are "ALLA" or the chosen designations framed by
// blanks (" 7A 7B "): a designation is chosen when it stands in the field
// with a blank on each side.
struct ExportSelection {
    QString classes;
    QString staff;
    QString rooms;
    QString note;
    // Calendar rows of the first and last chosen week: 1 when the weeks were
    // not read, 0 after a refused week entry.
    int16_t first_row = 0;
    int16_t last_row = 0;
    // The accepted week entry, periods expanded; the outputs use a week of the
    // rows when is_week_in_spec holds for it and this text.
    QString weeks;
    // The period designation, one heading for the whole printout, or with ";"
    // one heading per week.
    QString period_text;
    bool operator==(const ExportSelection&) const = default;
    // No class, staff member or room is chosen.
    bool names_no_timetable() const {
        return classes.trimmed().isEmpty() && staff.trimmed().isEmpty() && rooms.trimmed().isEmpty();
    }
};

// Which staff members and subjects an output printed, for the appended lists:
// entry i is 1 for staff member or subject i.
using ListedStaff = std::array<int16_t, max_staff + 1>;
using ListedSubjects = std::array<int16_t, block_subject + 1>;

// The three kinds of the selection's rows: classes, staff, rooms.
enum SelectionRow : int { row_classes = 0, row_staff = 1, row_rooms = 2 };

// The print/export dialog as data: every control's value under the name of
// the dialog's member for that control (an array for a group of controls), the
// shown, enabled and caption states that its set-up changes, and the
// dialog's own members. It lives with the session, so that the outputs and
// the automatic export after saving work without the window; the dialog only
// copies its widgets to and from it. The defaults are the dialog's design.

// The tabs of the dialog, in order.
enum ExportTab : int {
    tab_print = 0,          // "Skriv ut"
    tab_pdf = 1,            // "PDF"
    tab_html = 2,           // "HTML"
    tab_list_print = 3,     // "Listor utskrift"
    tab_list_export = 4,    // "Listor export"
    tab_table = 5,          // "Tabell"
    tab_overviews = 6,      // "Över- sikter"
    tab_calendar = 7,       // "GCal"
    export_tab_count = 8,
};

constexpr int table_column_count = 13;

// The captions of the table columns as designed.
std::array<QString, table_column_count> default_table_captions();

// The check boxes that stand in the array ExportDialogState::checks, by index.
enum ExportCheck : int {
    all_classes_check = 0,           // "Alla" of the classes row
    all_staff_check = 1,             // "Alla" of the staff row
    all_rooms_check = 2,             // "Alla" of the rooms row
    print_blank_form_check = 3,      // "Blankett" of "Skriv ut"
    list_print_notes_check = 4,      // "noter" of "Listor utskrift"
    list_print_rooms_check = 5,      // "salar" of "Listor utskrift"
    list_print_classes_check = 6,    // "klasser" of "Listor utskrift"
    list_print_staff_check = 7,      // "personal" of "Listor utskrift"
    list_export_staff_check = 8,     // "personal" of "Listor export"
    list_export_rooms_check = 9,     // "salar" of "Listor export"
    list_export_notes_check = 10,    // "noter" of "Listor export"
    list_export_classes_check = 11,  // "klasser" of "Listor export"
    pdf_blank_form_check = 12,       // "Blankett" of "PDF"
    export_check_count = 13,
};

struct ExportDialogState {
    int current_tab = tab_print;

    // The common selection on the left side.
    std::array<QString, 3> selection_edits{};  // classes, staff, rooms
    std::array<bool, export_check_count> checks{false, false, false, false, true, true, true,
                                                true,  true,  true,  true,  true, false};
    QString weeks_edit;
    bool all_weeks_check = false;
    QString period_edit;        // the period designation
    QString general_note_edit;
    bool append_subject_list_check = false;  // "Bif. ämneslista"
    bool append_staff_list_check = false;    // "Bif. personallista"

    // The frame "Spara inställningar" of the saved export settings sets: its
    // caption, the set's name in its box and the names of all sets in the box's list.
    QString sets_frame_caption = QStringLiteral("Spara inställningar");
    QString set_name_combo;
    QStringList set_name_list;
    // Set while a set is put into the controls, and while a name chosen in
    // the box's list is applied (the list then stays as it is).
    bool option_set_loading = false;
    bool option_set_picked = false;

    // "Skriv ut".
    bool print_duty_times_check = true;
    bool print_cross_timetables_check = false;  // "Tvärscheman"
    bool print_landscape_check = false;         // "Liggande utskrift"
    QString lunch_room_edit;                    // the room of the lunch timetable
    bool print_fill_grey_option = true, print_fill_own_greys_option = false, print_fill_colour_option = false;
    QString print_lighter_edit;  // "% ljusare"

    // "PDF".
    std::array<QString, 3> pdf_suffix_edits{};  // file-name suffixes: classes, staff, rooms
    bool pdf_duty_times_check = true;
    bool pdf_cross_timetables_check = false;  // "Tvärscheman"
    bool pdf_landscape_check = false;         // "Liggande utskrift"
    bool pdf_link_page_check = true;          // "Skapa länksida"
    std::array<bool, 4> pdf_merge_options{true, false, false, false};  // none, class etc, week, all
    std::array<bool, 3> pdf_fill_options{true, false, false};          // grey, own greys, colour
    QString pdf_lighter_edit;                                          // "% ljusare"
    bool pdf_upload_check = false;
    bool pdf_autoexport_check = false;
    // "Filtillägg .aspx" of "HTML" (0), "Listor export" (1) and "PDF" (2).
    std::array<bool, 3> aspx_checks{};
    QString pdf_status_label;

    // "HTML".
    bool html_link_page_check = true;  // "Skapa länksida"
    bool html_upload_check = false;
    bool html_autoexport_check = false;
    QString html_status_label;

    // "Listor export".
    QString list_class_suffix_edit, list_staff_suffix_edit, list_room_suffix_edit;
    bool list_pdf_option = true, list_html_option = false;  // the writer
    bool merge_pdf_files_check = false;                      // "Slå ihop pdf-filer"
    bool list_link_page_check = true;                        // "Skapa länksida"
    bool list_upload_check = false;
    bool list_autoexport_check = false;
    QString list_status_label;

    // "Tabell".
    std::array<QString, table_column_count> column_labels = default_table_captions();
    std::array<QString, table_column_count> column_order_edits{};  // the columns' order numbers
    bool schoolsoft_check = false;                                 // the Schoolsoft preset
    bool week_number_only_check = false;                           // "Bara veckonumret"
    bool table_autoexport_check = false;

    // "Över- sikter".
    bool only_active_check = false;  // only entries with activity
    // One entity over many weeks per sheet, or one week per sheet; neither
    // outside weekly scheduling.
    bool per_entity_option = false, per_week_option = false;
    bool overview_fill_grey_option = true, overview_fill_own_greys_option = false, overview_fill_colour_option = false;
    QString overview_lighter_edit;  // "% ljusare"
    bool overview_autoexport_check = false;

    // "GCal": all chosen lessons in one file, or a file per entry.
    bool one_calendar_file_option = true, calendar_file_per_entry_option = false;

    // What the set-up shows, enables and captions.
    // The weeks and period rows and the overviews' layout options: weekly scheduling only.
    bool weekly_controls_visible = true;
    // The class controls that staff-only mode hides: the classes row, the lunch
    // room, the class and room suffixes of "PDF", the class boxes of both list
    // tabs and the class and room suffixes of "Listor export".
    bool class_controls_visible = true;
    bool students_button_visible = true;
    bool student_overview_button_visible = true;
    bool students_chosen_label_visible = false;  // "*": students are chosen
    QString rooms_row_caption = QStringLiteral("Salar");
    QString list_print_rooms_caption = QStringLiteral("salar");
    QString list_export_rooms_caption = QStringLiteral("salar");
    QString pdf_merge_per_timetable_caption = QStringLiteral("Klass etc");
    QString list_print_frame_caption = QStringLiteral("Skriv för varje lektion ut");
    QString list_export_frame_caption = QStringLiteral("Visa för varje lektion");
    QString only_active_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet valda veckor");
    std::array<bool, export_check_count> checks_enabled{true, true, true, true, true, true, true,
                                                        true, true, true, true, true, true};
    bool print_duty_times_check_enabled = true;
    bool pdf_duty_times_check_enabled = true;
    std::array<bool, 4> pdf_merge_options_enabled{true, true, true, true};
    bool list_suffixes_enabled = true;  // the suffixes of "Listor export"
    // Each column's order box with its caption.
    std::array<bool, table_column_count> columns_visible{true, true, true, true, true, true, true,
                                                         true, true, true, true, true, true};
    bool schoolsoft_check_visible = true;
    bool week_number_only_check_visible = true;
    bool cancel_button_enabled = false;  // "Avbryt", enabled while an output runs

    // Set by "Visa" before the pick list shows, so that the activation that
    // follows its closing does nothing.
    bool pick_list_returned = false;

    // The selection as the last output read it.
    ExportSelection selection;

    bool operator==(const ExportDialogState&) const = default;
};
