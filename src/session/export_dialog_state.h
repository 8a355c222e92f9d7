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

// The print/export dialog Form4 as data: every control's value under the
// control's name (an array for a control array: Check1[k] is Check1(k)), the
// shown, enabled and caption states that its set-up changes, and the
// dialog's own members. It lives with the session, so that the outputs and
// the automatic export after saving work without the window; Form4 only
// copies its widgets to and from it. The defaults are the dialog's design.

// The tabs of SSTab1, in order.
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

// The captions of the table columns Label16(0..12) as designed.
std::array<QString, table_column_count> default_table_captions();

struct ExportDialogState {
    int SSTab1 = tab_print;  // the tab shown

    // The common selection on the left side.
    std::array<QString, 3> Text1{};  // classes, staff, rooms
    // Check1(0..2) "Alla" of the three rows, (3) "Blankett" of "Skriv ut",
    // (4) "noter", (5) "salar", (6) "klasser", (7) "personal" of "Listor utskrift",
    // (8) "personal", (9) "salar", (10) "noter", (11) "klasser" of "Listor export",
    // (12) "Blankett" of "PDF".
    std::array<bool, 13> Check1{false, false, false, false, true, true, true, true, true, true, true, true, false};
    QString Text2;         // weeks
    bool Check15 = false;  // "Alla" of the weeks
    QString Text3;         // period designation
    QString Text12;        // general note
    bool Check20 = false;  // "Bif. ämneslista"
    bool Check21 = false;  // "Bif. personallista"

    // The frame "Spara inställningar" of the saved export settings sets: its
    // caption, the set's name in Combo1 and the names of all sets in its list.
    QString Frame6_caption = QStringLiteral("Spara inställningar");
    QString Combo1;
    QStringList Combo1_list;
    // Set while a set is put into the controls, and while a name chosen in
    // Combo1's list is applied (the list then stays as it is).
    bool option_set_loading = false;
    bool option_set_picked = false;

    // "Skriv ut".
    bool Check4 = true;  // duty times
    bool Check2 = false;  // "Tvärscheman"
    bool Check3 = false;  // "Liggande utskrift"
    QString Text5;        // lunch timetable room
    bool Option1 = true, Option2 = false, Option3 = false;  // fill: grey, own greys, colour
    QString Text11;                                        // "% ljusare"

    // "PDF".
    std::array<QString, 3> Text4{};  // file-name suffixes: classes, staff, rooms
    bool Check7 = true;   // duty times
    bool Check8 = false;  // "Tvärscheman"
    bool Check9 = false;  // "Liggande utskrift"
    bool Check11 = true;  // "Skapa länksida"
    std::array<bool, 4> Option7{true, false, false, false};  // merging: none, class etc, week, all
    std::array<bool, 3> Option4{true, false, false};         // fill
    QString Text10;                                          // "% ljusare"
    bool Check10 = false;  // upload
    bool Check16 = false;  // "Autoexport"
    // "Filtillägg .aspx" of "HTML" (0), "Listor export" (1) and "PDF" (2).
    std::array<bool, 3> Check26{};
    QString Label12;  // status line

    // "HTML".
    bool Check12 = true;  // "Skapa länksida"
    bool Check5 = false;  // upload
    bool Check17 = false;  // "Autoexport"
    QString Label10;       // status line

    // "Listor export".
    QString Text6, Text7, Text8;  // suffixes: classes, staff, rooms
    bool Option6 = true, Option5 = false;  // PDF, HTML
    bool Check14 = false;  // "Slå ihop pdf-filer"
    bool Check13 = true;   // "Skapa länksida"
    bool Check6 = false;   // upload
    bool Check18 = false;  // "Autoexport"
    QString Label9;        // status line

    // "Tabell".
    std::array<QString, table_column_count> Label16 = default_table_captions();
    std::array<QString, table_column_count> Text9{};  // column order numbers
    bool Check22 = false;  // Schoolsoft preset
    bool Check23 = false;  // "Bara veckonumret"
    bool Check19 = false;  // "Autoexport"

    // "Över- sikter".
    bool Check24 = false;  // only entries with activity
    bool Option12 = false, Option11 = false;  // per entry, per week; neither outside weekly scheduling
    bool Option8 = true, Option9 = false, Option10 = false;  // fill
    QString Text13;                                         // "% ljusare"
    bool Check25 = false;                                   // "Autoexport pdf"

    // "GCal".
    bool Option13 = true, Option14 = false;  // one file, a file per entry

    // What the set-up shows, enables and captions.
    // Label2, Text2, Label3, Text3, Check15, Option11 and Option12: weekly scheduling only.
    bool weekly_controls_visible = true;
    // The class controls that staff-only mode hides: Command34, Command39(0),
    // Check1(0), Label1(1), Text1(0), Text5 with Label11, Text4(0), Text4(2),
    // Check1(6), Check1(11), Text6 and Text8.
    bool class_controls_visible = true;
    bool Command27_visible = true;  // "Elever"
    bool Command28_visible = true;  // "Översikt"
    bool Label20_visible = false;   // "*": students are chosen
    QString Label1_3_caption = QStringLiteral("Salar");
    QString Check1_5_caption = QStringLiteral("salar");
    QString Check1_9_caption = QStringLiteral("salar");
    QString Option7_1_caption = QStringLiteral("Klass etc");
    QString Frame2_caption = QStringLiteral("Skriv för varje lektion ut");
    QString Frame3_caption = QStringLiteral("Visa för varje lektion");
    QString Check24_caption = QStringLiteral("Visa bara klasser/personal/salar med verksamhet valda veckor");
    std::array<bool, 13> Check1_enabled{true, true, true, true, true, true, true, true, true, true, true, true, true};
    bool Check4_enabled = true;
    bool Check7_enabled = true;
    std::array<bool, 4> Option7_enabled{true, true, true, true};
    bool list_suffixes_enabled = true;  // Text6, Text7, Text8
    // Text9(k) with its caption Label16(k).
    std::array<bool, table_column_count> Text9_visible{true, true, true, true, true, true, true,
                                                       true, true, true, true, true, true};
    bool Check22_visible = true;
    bool Check23_visible = true;
    bool Command18_enabled = false;  // "Avbryt", enabled while an output runs

    // Set by "Visa" before the pick list shows, so that the activation that
    // follows its closing does nothing.
    bool pick_list_returned = false;

    // The selection as the last output read it, and the flag tables of the
    // appended lists.
    ExportSelection selection;
    ListedStaff listed_staff{};
    ListedSubjects listed_subjects{};

    bool operator==(const ExportDialogState&) const = default;
};
