/*
 * Tests the codec that turns an ExportDialogState plus a student string into the text sections of
 * an ExportSettingsSet with write_export_set, and back with read_export_set. Three built states
 * are written and read back whole. The tests then check exact section texts, the built-in default
 * sets, values at their edges, item order and unknown words, escaped text, damaged sections and
 * the automatic-export mark. Each test builds its own state and set, so none depends on another
 * having run.
 */
#include "output/export_set_codec.h"

#include "model/export_sets.h"

#include <gtest/gtest.h>

namespace {

// A state whose every kept control differs from the dialog's design.
ExportDialogState every_choice_changed() {
    // Starts from the default state, so a field not set here keeps its design value and still has
    // to survive the round trip.
    ExportDialogState st;
    // The three selection edits are written as the KLASSER, SIGNATURER and SALAR items of section
    // 0, in that order.
    st.selection_edits = {QStringLiteral("ALLA"), QStringLiteral("AB CD"), QStringLiteral("R1")};
    st.weeks_edit = QStringLiteral("1301-1305");
    st.period_edit = QStringLiteral("Vecka 1-5");
    st.set_name_combo = QStringLiteral("Veckoplan");
    st.append_subject_list_check = true;
    st.append_staff_list_check = true;
    st.general_note_edit = QStringLiteral("Allmän not");
    st.students_chosen_label_visible = true;
    // The three PDF suffixes become the TILLÄGG KLASS, TILLÄGG PERSONAL and TILLÄGG SAL items,
    // each closed by "//".
    st.pdf_suffix_edits = {QStringLiteral("_k"), QStringLiteral("_p"), QStringLiteral("_s")};
    st.pdf_duty_times_check = false;
    st.pdf_cross_timetables_check = true;
    st.pdf_landscape_check = true;
    st.pdf_link_page_check = false;
    st.pdf_upload_check = true;
    st.pdf_autoexport_check = true;
    // Only index 2 is set, which section 1 writes as SAMMANSLAGNING:2; the fill choice at index 1
    // below is written as FÄRGVAL:1.
    st.pdf_merge_options = {false, false, true, false};
    st.pdf_fill_options = {false, true, false};
    st.pdf_lighter_edit = QStringLiteral("35");
    st.aspx_checks = {true, true, true};
    st.html_link_page_check = false;
    st.html_upload_check = true;
    st.html_autoexport_check = true;
    st.list_class_suffix_edit = QStringLiteral("-k");
    st.list_staff_suffix_edit = QStringLiteral("-p");
    st.list_room_suffix_edit = QStringLiteral("-s");
    st.list_pdf_option = false;
    st.list_html_option = true;
    // Checks 4 to 11 turned off; section 3 then writes its VISA items as 0.
    for (const int k : {4, 5, 6, 7, 8, 9, 10, 11}) st.checks[k] = false;
    st.merge_pdf_files_check = true;
    st.list_link_page_check = false;
    st.list_upload_check = true;
    st.list_autoexport_check = true;
    // Thirteen column edits, each written as three digits and a blank one as 000, so the table
    // section reads 003001002, then nine 000, then 013.
    st.column_order_edits = {
        QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, {}, {}, {}, {}, {}, {},
        QStringLiteral("13")};
    st.schoolsoft_check = true;
    st.week_number_only_check = true;
    st.table_autoexport_check = true;
    st.print_duty_times_check = false;
    st.print_cross_timetables_check = true;
    st.print_landscape_check = true;
    st.print_fill_grey_option = false;
    st.print_fill_colour_option = true;
    st.print_lighter_edit = QStringLiteral("200");
    st.lunch_room_edit = QStringLiteral("Matsal");
    st.only_active_check = true;
    // With per_week_option set, section 7 writes VALDA KLASSER:1; VALDA KLASSER:0 reads back as
    // per_entity_option instead.
    st.per_week_option = true;
    st.overview_fill_own_greys_option = true;
    st.overview_fill_grey_option = false;
    st.overview_autoexport_check = true;
    st.one_calendar_file_option = false;
    st.calendar_file_per_entry_option = true;
    return st;
}

// The other choices of the option groups, and the groups that may have none.
ExportDialogState other_options() {
    ExportDialogState st;
    st.set_name_combo = QStringLiteral("Andra");
    // The merge and fill indexes differ from those in every_choice_changed, so the round trip
    // covers more than one written index per group.
    st.pdf_merge_options = {false, false, false, true};
    st.pdf_fill_options = {false, false, true};
    st.print_fill_grey_option = false;  // no fill chosen on "Skriv ut"
    st.overview_fill_grey_option = false;
    st.overview_fill_colour_option = true;
    st.per_entity_option = true;
    return st;
}

// Reads into a fresh default state, so the result can be compared whole with the state that was
// written.
ExportDialogState read_back(const ExportSettingsSet& set, QString& students) {
    ExportDialogState st;
    read_export_set(set, st, students);
    return st;
}

TEST(ExportSetCodec, EveryItemWrittenFromTheDialogReadsBackTheSameChoices) {
    const struct {
        const char* name;
        ExportDialogState state;
        QString students;
    } cases[] = {
        {"every choice changed", every_choice_changed(), QStringLiteral("K001K002K003")},
        {"other options", other_options(), QString()},
        {"design", ExportDialogState{}, QString()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const ExportSettingsSet set = write_export_set(c.state, c.students, true);
        // The student string is not empty before reading, so reading has to replace it even when
        // the written string is empty.
        QString students = QStringLiteral("OLD1");
        EXPECT_EQ(read_back(set, students), c.state);
        EXPECT_EQ(students, c.students);
    }
}

TEST(ExportSetCodec, WritesItemsInTheirOrderWithTagsAndBlanks) {
    const ExportSettingsSet set = write_export_set(every_choice_changed(), QStringLiteral("K001K002K003"), true);
    // ELEVER holds the count 0003 and then the twelve characters K001K002K003. The blanks between
    // items are exact and are part of what is compared.
    EXPECT_EQ(set.sections[0],
              "KLASSER:ALLA//SIGNATURER:AB CD//SALAR:R1//VECKOR:1301-1305//PERIOD:Vecka 1-5//"
              "ELEVER:0003K001K002K003//REM:Veckoplan// ÄMNESLISTA:1  SIGLISTA:1 EXTRANOT:Allmän not//");
    EXPECT_EQ(set.sections[1],
              "[PDF] TILLÄGG KLASS:_k// TILLÄGG PERSONAL:_p// TILLÄGG SAL:_s// TJÄNSTGÖRINGSTIDER:0 TVÄRSCHEMAN:1 "
              "LIGGANDE:1 LÄNKSIDA:0 UPPLADDNING:1 AUTOEXPORT:1 SAMMANSLAGNING:2 FÄRGVAL:1 LJUSARE: 35// ASPX:1 ");
    EXPECT_EQ(set.sections[3],
              "[LISTOR EXPORT] TILLÄGG KLASS:-k// TILLÄGG PERSONAL:-p// TILLÄGG SAL:-s// VISA KLASS:0 VISA PERSONAL:0 "
              "VISA SAL:0 VISA NOTER:0 SLÅ IHOP:1 LÄNKSIDA:0 UPPLADDNING:1 AUTOEXPORT:1 ASPX:1 ");
    // The thirteen column edits 3, 1, 2, nine blanks and 13 give 39 digits, followed by the three
    // flag items.
    EXPECT_EQ(set.sections[4], "[TABELL] 003001002000000000000000000000000000013 SCHOOLSOFT:1  BARAVECKONR:1  AUTOEXPORT:1 ");
    EXPECT_EQ(set.sections[7], "[ÖVERSIKTER] VISA BARA MED VERKSAMHET:1 VALDA KLASSER:1 FÄRGVAL:1 AUTOEXPORT:1 ");
}

TEST(ExportSetCodec, TheDefaultSetsReadIntoTheDialogAndWriteBackTheSameItems) {
    // Each built-in set is read, written, read and written again; the second write must equal the
    // first, so writing a state that was read from a set is stable.
    for (const ExportSettingsSet& stored : {default_export_set(), new_timetable_export_set()}) {
        QString students;
        const ExportDialogState read = read_back(stored, students);
        const ExportSettingsSet written = write_export_set(read, students, true);
        EXPECT_EQ(read_back(written, students), read);
        EXPECT_EQ(write_export_set(read_back(written, students), students, true), written);
        // The table columns come back as the default set holds them.
        EXPECT_TRUE(written.sections[4].startsWith(stored.sections[4]));
        EXPECT_EQ(read.set_name_combo, "Förvalda inställningar");
        EXPECT_TRUE(read.pdf_duty_times_check && read.pdf_link_page_check && read.pdf_merge_options[0] &&
                    read.pdf_fill_options[0] && read.list_pdf_option);
    }
    QString students;
    // In the new-timetable set, column 7 is blank and column 8 holds 8.
    EXPECT_EQ(read_back(new_timetable_export_set(), students).column_order_edits[7], "");
    EXPECT_EQ(read_back(new_timetable_export_set(), students).column_order_edits[8], "8");
}

// Each case changes one field of a default state and writes it with no students. It then checks
// that a text is present in, or absent from, one section, and checks the field read back.
TEST(ExportSetCodec, EncodedValuesAtTheirEdges) {
    const struct {
        const char* name;
        void (*change)(ExportDialogState&);
        int section;
        const char* written;      // a part of the section's text; "" for none
        const char* not_written;  // must not be in it
        bool (*read_back_as)(const ExportDialogState&);
    } cases[] = {
        {"lighter 0", [](ExportDialogState& s) { s.pdf_lighter_edit = "0"; }, 1, "", "LJUSARE",
         [](const ExportDialogState& s) { return s.pdf_lighter_edit.isEmpty(); }},
        {"lighter 250", [](ExportDialogState& s) { s.pdf_lighter_edit = "250"; }, 1, "", "LJUSARE",
         [](const ExportDialogState& s) { return s.pdf_lighter_edit.isEmpty(); }},
        {"lighter text", [](ExportDialogState& s) { s.print_lighter_edit = "mer"; }, 5, "", "LJUSARE",
         [](const ExportDialogState& s) { return s.print_lighter_edit.isEmpty(); }},
        {"lighter rounded", [](ExportDialogState& s) { s.print_lighter_edit = " 35.6"; }, 5, "LJUSARE: 36// ", "",
         [](const ExportDialogState& s) { return s.print_lighter_edit == "36"; }},
        {"column 1000", [](ExportDialogState& s) { s.column_order_edits[0] = "1000"; }, 4, "[TABELL] 000", "",
         [](const ExportDialogState& s) { return s.column_order_edits[0].isEmpty(); }},
        {"column 7", [](ExportDialogState& s) { s.column_order_edits[1] = "7"; }, 4, "[TABELL] 000007", "",
         [](const ExportDialogState& s) { return s.column_order_edits[1] == "7"; }},
        {"column of 21 digits",
         [](ExportDialogState& s) { s.column_order_edits[0] = "100000000000000000000"; }, 4, "[TABELL] 000", "",
         [](const ExportDialogState& s) { return s.column_order_edits[0].isEmpty(); }},
        {"blank suffix", [](ExportDialogState& s) { s.pdf_suffix_edits[1] = "  "; }, 1, "", "TILLÄGG",
         [](const ExportDialogState& s) { return s.pdf_suffix_edits[1].isEmpty(); }},
        {"html lists",
         [](ExportDialogState& s) {
             // PDF lists are off and HTML lists on. Section 3 then holds no "PDF:" item, yet the
             // choice still reads back.
             s.list_pdf_option = false;
             s.list_html_option = true;
         },
         3, "", "PDF:", [](const ExportDialogState& s) { return s.list_html_option && !s.list_pdf_option; }},
    };
    // A lightness that is out of range or not a number (0, 250, "mer") is not written and reads
    // back empty, while " 35.6" is rounded to 36. A column of 1000 or of 21 digits is written as
    // 000 and reads back blank, while 7 becomes 007. A blank suffix is not written.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportDialogState state;
        c.change(state);
        const ExportSettingsSet set = write_export_set(state, {}, true);
        const QString& section = set.sections[c.section];
        // An empty written or not_written text skips that check; testing the first character is
        // enough.
        if (*c.written) {
            EXPECT_TRUE(section.contains(QString::fromUtf8(c.written))) << section.toStdString();
        }
        if (*c.not_written) {
            EXPECT_FALSE(section.contains(QString::fromUtf8(c.not_written))) << section.toStdString();
        }
        QString students;
        EXPECT_TRUE(c.read_back_as(read_back(set, students)));
    }
}

TEST(ExportSetCodec, WeeksAndStudentsAreLeftOutWhenThereAreNone) {
    ExportDialogState state;
    state.weeks_edit = QStringLiteral("1301");
    // With the last argument false, the weeks are left out even though weeks_edit holds 1301. No
    // students are given, so ELEVER is absent too.
    const ExportSettingsSet set = write_export_set(state, {}, false);
    EXPECT_FALSE(set.sections[0].contains(QStringLiteral("VECKOR:")));
    EXPECT_FALSE(set.sections[0].contains(QStringLiteral("ELEVER:")));
    ExportDialogState shown;
    shown.weeks_edit = QStringLiteral("1310");
    shown.students_chosen_label_visible = true;
    QString students = QStringLiteral("K001");
    // Reading a section without these items clears weeks_edit, the student string and the
    // chosen-students label, replacing what the dialog showed.
    read_export_set(set, shown, students);
    EXPECT_EQ(shown.weeks_edit, "");
    EXPECT_EQ(students, "");
    EXPECT_FALSE(shown.students_chosen_label_visible);
}

TEST(ExportSetCodec, ItemsAreFoundInAnyOrderAmongBlanksAndUnknownWords) {
    ExportSettingsSet set;
    // Unknown words such as XYZ and OKÄND:5 are ignored, as are extra blanks, REM standing before
    // KLASSER and a blank after "ÄMNESLISTA:".
    set.sections[0] = QStringLiteral("  XYZ SIGLISTA:1   REM:Omvänd//KLASSER:7A// OKÄND:5 ÄMNESLISTA: 1");
    // An item that follows another's value with no blank, as in TJÄNSTGÖRINGSTIDER:1LIGGANDE:1, is
    // still found, and FÄRGVAL:2 selects fill index 2.
    set.sections[1] = QStringLiteral("[PDF]   FÄRGVAL:2  NÅGOT LÄNKSIDA:0 TJÄNSTGÖRINGSTIDER:1LIGGANDE:1");
    // Here VALDA KLASSER:0 reads as per_entity_option, and FÄRGVAL:1 reads as
    // overview_fill_own_greys_option.
    set.sections[7] = QStringLiteral("[ÖVERSIKTER] FÄRGVAL:1 VALDA KLASSER:0 VISA BARA MED VERKSAMHET:1");
    QString students;
    const ExportDialogState st = read_back(set, students);
    EXPECT_EQ(st.set_name_combo, "Omvänd");
    EXPECT_EQ(st.selection_edits[0], "7A");
    EXPECT_TRUE(st.append_subject_list_check);
    EXPECT_TRUE(st.append_staff_list_check);
    EXPECT_EQ(st.pdf_fill_options, (std::array{false, false, true}));
    EXPECT_FALSE(st.pdf_link_page_check);
    EXPECT_TRUE(st.pdf_duty_times_check);
    EXPECT_TRUE(st.pdf_landscape_check);
    EXPECT_TRUE(st.only_active_check);
    EXPECT_TRUE(st.per_entity_option);
    EXPECT_TRUE(st.overview_fill_own_greys_option);
}

TEST(ExportSetCodec, TextValuesSurviveWholeAndHideTheirWords) {
    ExportDialogState state;
    state.set_name_combo = QStringLiteral("Namn");
    // The note holds the item end "//", a CR LF, a percent escape and a bare "%". All of it must
    // come back unchanged, while no section may hold a line break.
    state.general_note_edit = QStringLiteral("Rad ett//rad två\r\nrad tre %0A 100%");
    state.period_edit = QStringLiteral("http://skolan.se/");
    // Suffixes that contain item words such as AUTOEXPORT:1 must not make marked_for_autoexport
    // report the section.
    state.pdf_suffix_edits[0] = QStringLiteral("x UPPLADDNING:1 AUTOEXPORT:1");
    state.list_class_suffix_edit = QStringLiteral("y AUTOEXPORT:1 PDF:1");
    state.list_pdf_option = false;
    state.list_html_option = true;
    const ExportSettingsSet set = write_export_set(state, {}, true);
    for (const QString& section : set.sections) {
        EXPECT_FALSE(section.contains(u'\r') || section.contains(u'\n'));
        EXPECT_FALSE(marked_for_autoexport(section)) << section.toStdString();
    }
    QString students;
    EXPECT_EQ(read_back(set, students), state);
}

TEST(ExportSetCodec, SectionsAsWrittenBeforeEscapesReadAsBefore) {
    ExportSettingsSet set = default_export_set();
    // Text with no escapes is read as it stands: the bare "%" and the backslashes stay, and an
    // empty SIGNATURER reads as empty.
    set.sections[0] = QStringLiteral(
        "KLASSER:ALLA//SIGNATURER://SALAR://PERIOD:50% av tiden//REM:Veckoplan// ÄMNESLISTA:0  SIGLISTA:1 "
        "EXTRANOT:C:\\mapp\\ny//");
    QString students;
    const ExportDialogState st = read_back(set, students);
    EXPECT_EQ(st.selection_edits[0], "ALLA");
    EXPECT_EQ(st.selection_edits[1], "");
    EXPECT_EQ(st.period_edit, "50% av tiden");
    EXPECT_EQ(st.set_name_combo, "Veckoplan");
    EXPECT_FALSE(st.append_subject_list_check);
    EXPECT_TRUE(st.append_staff_list_check);
    EXPECT_EQ(st.general_note_edit, "C:\\mapp\\ny");
    // export_set_name gives the REM text of section 0.
    EXPECT_EQ(export_set_name(set), "Veckoplan");
}

TEST(ExportSetCodec, DamagedSectionsReadWhatTheyHold) {
    const struct {
        const char* section0;
        const char* name;
        const char* students;
    } cases[] = {
        {"ELEVER:0009K001K0", "", "K001"},
        {"ELEVER:00", "", ""},
        {"ELEVER:xyzw REM:a//", "a", ""},
        {"REM:utan slut", "", ""},
        {"REM:", "", ""},
        {"", "", ""},
    };
    // Only section 0 is set, along with a table section too short for one column. ELEVER:0009
    // followed by fewer characters keeps the whole code K001, while ELEVER:00 and a non-numeric
    // count give no students. A REM with no closing "//", or with nothing after it, gives no name,
    // and column 0 reads blank.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section0);
        ExportSettingsSet set;
        set.sections[0] = QString::fromUtf8(c.section0);
        set.sections[4] = QStringLiteral("[TABELL] 00");
        QString students;
        const ExportDialogState st = read_back(set, students);
        EXPECT_EQ(st.set_name_combo, QString::fromUtf8(c.name));
        EXPECT_EQ(students, QString::fromUtf8(c.students));
        EXPECT_EQ(st.column_order_edits[0], "");
    }
}

TEST(ExportSetCodec, AutomaticExportIsMarkedByItsItemOnly) {
    const struct {
        const char* section;
        bool marked;
    } cases[] = {
        {"[PDF] AUTOEXPORT:1", true},
        {"[TABELL] 001002 SCHOOLSOFT:0  AUTOEXPORT:1 ", true},
        {"[PDF] AUTOEXPORT:0", false},
        {"[PDF] AUTOEXPORT:10", false},
        {"[PDF] TILLÄGG KLASS:x AUTOEXPORT:1// AUTOEXPORT:0", false},
        {"[PDF] XAUTOEXPORT:1", false},
        {"", false},
    };
    // Only an AUTOEXPORT:1 item standing on its own marks a section. The value 10 does not, nor
    // does a leading X, nor the words inside a suffix before its "//"; in that case the later
    // AUTOEXPORT:0 decides.
    for (const auto& c : cases) EXPECT_EQ(marked_for_autoexport(QString::fromUtf8(c.section)), c.marked) << c.section;
}

}  // namespace
