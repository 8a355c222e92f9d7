#include "output/export_set_codec.h"

#include "model/export_sets.h"

#include <gtest/gtest.h>

namespace {

// A state whose every kept control differs from the dialog's design.
ExportDialogState every_choice_changed() {
    ExportDialogState st;
    st.Text1 = {QStringLiteral("ALLA"), QStringLiteral("AB CD"), QStringLiteral("R1")};
    st.Text2 = QStringLiteral("1301-1305");
    st.Text3 = QStringLiteral("Vecka 1-5");
    st.Combo1 = QStringLiteral("Veckoplan");
    st.Check20 = true;
    st.Check21 = true;
    st.Text12 = QStringLiteral("Allmän not");
    st.Label20_visible = true;
    st.Text4 = {QStringLiteral("_k"), QStringLiteral("_p"), QStringLiteral("_s")};
    st.Check7 = false;
    st.Check8 = true;
    st.Check9 = true;
    st.Check11 = false;
    st.Check10 = true;
    st.Check16 = true;
    st.Option7 = {false, false, true, false};
    st.Option4 = {false, true, false};
    st.Text10 = QStringLiteral("35");
    st.Check26 = {true, true, true};
    st.Check12 = false;
    st.Check5 = true;
    st.Check17 = true;
    st.Text6 = QStringLiteral("-k");
    st.Text7 = QStringLiteral("-p");
    st.Text8 = QStringLiteral("-s");
    st.Option6 = false;
    st.Option5 = true;
    for (const int k : {4, 5, 6, 7, 8, 9, 10, 11}) st.Check1[k] = false;
    st.Check14 = true;
    st.Check13 = false;
    st.Check6 = true;
    st.Check18 = true;
    st.Text9 = {QStringLiteral("3"), QStringLiteral("1"), QStringLiteral("2"), {}, {}, {}, {}, {},
                {}, {}, {}, {}, QStringLiteral("13")};
    st.Check22 = true;
    st.Check23 = true;
    st.Check19 = true;
    st.Check4 = false;
    st.Check2 = true;
    st.Check3 = true;
    st.Option1 = false;
    st.Option3 = true;
    st.Text11 = QStringLiteral("200");
    st.Text5 = QStringLiteral("Matsal");
    st.Check24 = true;
    st.Option11 = true;
    st.Option9 = true;
    st.Option8 = false;
    st.Check25 = true;
    st.Option13 = false;
    st.Option14 = true;
    return st;
}

// The other choices of the option groups, and the groups that may have none.
ExportDialogState other_options() {
    ExportDialogState st;
    st.Combo1 = QStringLiteral("Andra");
    st.Option7 = {false, false, false, true};
    st.Option4 = {false, false, true};
    st.Option1 = false;  // no fill chosen on "Skriv ut"
    st.Option8 = false;
    st.Option10 = true;
    st.Option12 = true;
    return st;
}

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
        QString students = QStringLiteral("OLD1");
        EXPECT_EQ(read_back(set, students), c.state);
        EXPECT_EQ(students, c.students);
    }
}

TEST(ExportSetCodec, WritesItemsInTheirOrderWithTagsAndBlanks) {
    const ExportSettingsSet set = write_export_set(every_choice_changed(), QStringLiteral("K001K002K003"), true);
    EXPECT_EQ(set.sections[0],
              "KLASSER:ALLA//SIGNATURER:AB CD//SALAR:R1//VECKOR:1301-1305//PERIOD:Vecka 1-5//"
              "ELEVER:0003K001K002K003//REM:Veckoplan// ÄMNESLISTA:1  SIGLISTA:1 EXTRANOT:Allmän not//");
    EXPECT_EQ(set.sections[1],
              "[PDF] TILLÄGG KLASS:_k// TILLÄGG PERSONAL:_p// TILLÄGG SAL:_s// TJÄNSTGÖRINGSTIDER:0 TVÄRSCHEMAN:1 "
              "LIGGANDE:1 LÄNKSIDA:0 UPPLADDNING:1 AUTOEXPORT:1 SAMMANSLAGNING:2 FÄRGVAL:1 LJUSARE: 35// ASPX:1 ");
    EXPECT_EQ(set.sections[3],
              "[LISTOR EXPORT] TILLÄGG KLASS:-k// TILLÄGG PERSONAL:-p// TILLÄGG SAL:-s// VISA KLASS:0 VISA PERSONAL:0 "
              "VISA SAL:0 VISA NOTER:0 SLÅ IHOP:1 LÄNKSIDA:0 UPPLADDNING:1 AUTOEXPORT:1 ASPX:1 ");
    EXPECT_EQ(set.sections[4], "[TABELL] 003001002000000000000000000000000000013 SCHOOLSOFT:1  BARAVECKONR:1  AUTOEXPORT:1 ");
    EXPECT_EQ(set.sections[7], "[ÖVERSIKTER] VISA BARA MED VERKSAMHET:1 VALDA KLASSER:1 FÄRGVAL:1 AUTOEXPORT:1 ");
}

TEST(ExportSetCodec, TheDefaultSetsReadIntoTheDialogAndWriteBackTheSameItems) {
    for (const ExportSettingsSet& stored : {default_export_set(), new_timetable_export_set()}) {
        QString students;
        const ExportDialogState read = read_back(stored, students);
        const ExportSettingsSet written = write_export_set(read, students, true);
        EXPECT_EQ(read_back(written, students), read);
        EXPECT_EQ(write_export_set(read_back(written, students), students, true), written);
        // The table columns come back as the default set holds them.
        EXPECT_TRUE(written.sections[4].startsWith(stored.sections[4]));
        EXPECT_EQ(read.Combo1, "Förvalda inställningar");
        EXPECT_TRUE(read.Check7 && read.Check11 && read.Option7[0] && read.Option4[0] && read.Option6);
    }
    QString students;
    EXPECT_EQ(read_back(new_timetable_export_set(), students).Text9[7], "");
    EXPECT_EQ(read_back(new_timetable_export_set(), students).Text9[8], "8");
}

TEST(ExportSetCodec, EncodedValuesAtTheirEdges) {
    const struct {
        const char* name;
        void (*change)(ExportDialogState&);
        int section;
        const char* written;      // a part of the section's text; "" for none
        const char* not_written;  // must not be in it
        bool (*read_back_as)(const ExportDialogState&);
    } cases[] = {
        {"lighter 0", [](ExportDialogState& s) { s.Text10 = "0"; }, 1, "", "LJUSARE", [](const ExportDialogState& s) { return s.Text10.isEmpty(); }},
        {"lighter 250", [](ExportDialogState& s) { s.Text10 = "250"; }, 1, "", "LJUSARE", [](const ExportDialogState& s) { return s.Text10.isEmpty(); }},
        {"lighter text", [](ExportDialogState& s) { s.Text11 = "mer"; }, 5, "", "LJUSARE", [](const ExportDialogState& s) { return s.Text11.isEmpty(); }},
        {"lighter rounded", [](ExportDialogState& s) { s.Text11 = " 35.6"; }, 5, "LJUSARE: 36// ", "", [](const ExportDialogState& s) { return s.Text11 == "36"; }},
        {"column 1000", [](ExportDialogState& s) { s.Text9[0] = "1000"; }, 4, "[TABELL] 000", "", [](const ExportDialogState& s) { return s.Text9[0].isEmpty(); }},
        {"column 7", [](ExportDialogState& s) { s.Text9[1] = "7"; }, 4, "[TABELL] 000007", "", [](const ExportDialogState& s) { return s.Text9[1] == "7"; }},
        {"blank suffix", [](ExportDialogState& s) { s.Text4[1] = "  "; }, 1, "", "TILLÄGG", [](const ExportDialogState& s) { return s.Text4[1].isEmpty(); }},
        {"html lists", [](ExportDialogState& s) { s.Option6 = false; s.Option5 = true; }, 3, "", "PDF:", [](const ExportDialogState& s) { return s.Option5 && !s.Option6; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ExportDialogState state;
        c.change(state);
        const ExportSettingsSet set = write_export_set(state, {}, true);
        const QString& section = set.sections[c.section];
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
    state.Text2 = QStringLiteral("1301");
    const ExportSettingsSet set = write_export_set(state, {}, false);
    EXPECT_FALSE(set.sections[0].contains(QStringLiteral("VECKOR:")));
    EXPECT_FALSE(set.sections[0].contains(QStringLiteral("ELEVER:")));
    ExportDialogState shown;
    shown.Text2 = QStringLiteral("1310");
    shown.Label20_visible = true;
    QString students = QStringLiteral("K001");
    read_export_set(set, shown, students);
    EXPECT_EQ(shown.Text2, "");
    EXPECT_EQ(students, "");
    EXPECT_FALSE(shown.Label20_visible);
}

TEST(ExportSetCodec, ItemsAreFoundInAnyOrderAmongBlanksAndUnknownWords) {
    ExportSettingsSet set;
    set.sections[0] = QStringLiteral("  XYZ SIGLISTA:1   REM:Omvänd//KLASSER:7A// OKÄND:5 ÄMNESLISTA: 1");
    set.sections[1] = QStringLiteral("[PDF]   FÄRGVAL:2  NÅGOT LÄNKSIDA:0 TJÄNSTGÖRINGSTIDER:1LIGGANDE:1");
    set.sections[7] = QStringLiteral("[ÖVERSIKTER] FÄRGVAL:1 VALDA KLASSER:0 VISA BARA MED VERKSAMHET:1");
    QString students;
    const ExportDialogState st = read_back(set, students);
    EXPECT_EQ(st.Combo1, "Omvänd");
    EXPECT_EQ(st.Text1[0], "7A");
    EXPECT_TRUE(st.Check20);
    EXPECT_TRUE(st.Check21);
    EXPECT_EQ(st.Option4, (std::array{false, false, true}));
    EXPECT_FALSE(st.Check11);
    EXPECT_TRUE(st.Check7);
    EXPECT_TRUE(st.Check9);
    EXPECT_TRUE(st.Check24);
    EXPECT_TRUE(st.Option12);
    EXPECT_TRUE(st.Option9);
}

TEST(ExportSetCodec, TextValuesSurviveWholeAndHideTheirWords) {
    ExportDialogState state;
    state.Combo1 = QStringLiteral("Namn");
    state.Text12 = QStringLiteral("Rad ett//rad två\r\nrad tre %0A 100%");
    state.Text3 = QStringLiteral("http://skolan.se/");
    state.Text4[0] = QStringLiteral("x UPPLADDNING:1 AUTOEXPORT:1");
    state.Text6 = QStringLiteral("y AUTOEXPORT:1 PDF:1");
    state.Option6 = false;
    state.Option5 = true;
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
    set.sections[0] = QStringLiteral(
        "KLASSER:ALLA//SIGNATURER://SALAR://PERIOD:50% av tiden//REM:Veckoplan// ÄMNESLISTA:0  SIGLISTA:1 "
        "EXTRANOT:C:\\mapp\\ny//");
    QString students;
    const ExportDialogState st = read_back(set, students);
    EXPECT_EQ(st.Text1[0], "ALLA");
    EXPECT_EQ(st.Text1[1], "");
    EXPECT_EQ(st.Text3, "50% av tiden");
    EXPECT_EQ(st.Combo1, "Veckoplan");
    EXPECT_FALSE(st.Check20);
    EXPECT_TRUE(st.Check21);
    EXPECT_EQ(st.Text12, "C:\\mapp\\ny");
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
    for (const auto& c : cases) {
        SCOPED_TRACE(c.section0);
        ExportSettingsSet set;
        set.sections[0] = QString::fromUtf8(c.section0);
        set.sections[4] = QStringLiteral("[TABELL] 00");
        QString students;
        const ExportDialogState st = read_back(set, students);
        EXPECT_EQ(st.Combo1, QString::fromUtf8(c.name));
        EXPECT_EQ(students, QString::fromUtf8(c.students));
        EXPECT_EQ(st.Text9[0], "");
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
    for (const auto& c : cases) EXPECT_EQ(marked_for_autoexport(QString::fromUtf8(c.section)), c.marked) << c.section;
}

}  // namespace
