/*
 * Checks the manual shipped in examples against the program's help buttons and against its own
 * structure. help_buttons builds a table that pairs each button with a way to press it and the
 * from and to anchors it should hand to on_manual_section. The first test presses each button,
 * captures what is handed over, and checks that both anchors bound a non-empty section at line
 * starts that select_manual_section also finds. The second test checks the chapter order, the
 * single end marker, that every index anchor occurs once at a line start, and that each numbered
 * heading leads to its own section through follow_selection and find_entry_section.
 */
#include "allocation/allocation_window.h"
#include "editing/bulk_dialog.h"
#include "editing/lesson_dialog.h"
#include "editing/list_editor.h"
#include "editing/pick_list_dialog.h"
#include "editing/quick_lesson_dialog.h"
#include "editing/students_dialog.h"
#include "editing/subject_colours_dialog.h"
#include "grid_editing/lesson_commands.h"
#include "grid_editing/undo_dialog.h"
#include "help/context_help.h"
#include "help/help_popup.h"
#include "mainwindow/info_box_selection.h"
#include "mainwindow/main_window.h"
#include "output/export_dialog_setup.h"
#include "overview/list_controls.h"
#include "overview/unplaced_sort_menu.h"
#include "settings/settings_dialog_model.h"
#include "support/test_session.h"
#include "workflows/file_set.h"
#include "workflows/merge_dialog.h"

#include <QAction>
#include <QPushButton>
#include <QRegularExpression>
#include <functional>
#include <gtest/gtest.h>

namespace {

// Path of the shipped manual next to the tests folder, loaded straight into a ManualStore by the
// structure test.
const QString shipped_manual = QStringLiteral(PLANORA_TESTS "/../examples/planora.rtf");

// The shipped manual in the session's store.
void load_shipped_manual(Session& session) {
    // Makes examples the session's only data folder so load_manual_store finds the shipped file;
    // its result is not checked here, and the caller asserts manual_missing instead.
    session.data_folders = {QStringLiteral(PLANORA_TESTS "/../examples")};
    load_manual_store(session);
}

// Clicks the named help button of a window.
void click(QWidget& window, const char* button) {
    // Finds the button by object name; a name that no child has fails the assertion with that name
    // and returns before any click.
    auto* help = window.findChild<QPushButton*>(QLatin1String(button));
    ASSERT_NE(help, nullptr) << button;
    help->click();
}

// One help button: what it is, how a test presses it (none where its window
// is not in the program yet), and the pair of anchors it passes.
struct HelpButton {
    const char* name;
    // Empty for a row that is only checked against the manual text.
    std::function<void(Session&)> press;
    // char16_t literals keep the Swedish letters exact when read back with QString::fromUtf16.
    const char16_t* from;
    const char16_t* to;
};

// Builds the whole table: the fixed rows, then nine export dialog rows, then ten settings tab
// rows.
std::vector<HelpButton> help_buttons() {
    // Rows that build a window keep it alive only inside the lambda, long enough for its button's
    // click to hand over the pair.
    std::vector<HelpButton> rows = {
        {"MainWindow run_panel_help_button", [](Session& s) { MainWindow w(s, QSizeF(15360, 11520)); click(w, "run_panel_help_button"); },
         u"5.6 Automatisk utläggning", u"5.7 Automatisk"},
        {"MainWindow placement_conditions_help_button", [](Session& s) { MainWindow w(s, QSizeF(15360, 11520)); click(w, "placement_conditions_help_button"); },
         u"5.7 Automatisk utläggning", u"5.8 Individuella"},
        {"MainWindow list_options_help_button", [](Session& s) { MainWindow w(s, QSizeF(15360, 11520)); click(w, "list_options_help_button"); },
         u"5.5 Alternativ för Översikten", u"5.6 Automatisk"},
        {"MainWindow help_item", [](Session& s) { show_info_box_help(s); }, u"5.3 Inforutan", u"5.4 Översikten"},
        {"MainWindow overview_toolbar_buttons(6)", [](Session& s) { overview_button_click(s, 6); }, u"5.4 Översikten",
         u"5.5 Alternativ för Översikten"},
        {"MainWindow lesson menu help_item", [](Session& s) { show_lesson_menu_help(s, 1); },
         u"Redigera: Visa dialogrutan Skapa/redigera", u"Denna meny kan framkallas även för lektionerna i Översikten"},
        {"UnplacedSortMenu help_item", [](Session& s) { UnplacedSortMenu(s).help_item->trigger(); }, u"Ämne: Sortera ämnesvis.",
         u"En utläggningsmetod är att lägga lektioner"},
        {"ListEditorDialog help_button", [](Session& s) { show_list_editor_help(s); }, u"2. Listorna", u"2.8 Planora"},
        {"LessonDialog help_button", [](Session& s) { LessonDialog w(s); w.help_button->click(); },
         u"4.1 Dialogrutan Skapa/redigera", u"4.2 Skapa"},
        {"SettingsDialog help_button", [](Session& s) { show_settings_help(s); },
         u"Ytterligare en lista är Planora.ini", u"2.9 Egna"},
        {"SubjectColoursDialog help_button",
         [](Session& s) { SubjectColoursDialog w(s); click(w, "help_button"); },
         u"2.9 Egna färgval för ämnena", u"3. Tjänstefördelning"},
        {"UndoDialog help_button", [](Session& s) { UndoDialog w(s); click(w, "help_button"); },
         u"Utläggning, flyttning och längdförändring", u"Vill du backa i schemaläggningen"},
        {"StaffAllocationWindow subject_help_button",
         [](Session& s) { StaffAllocationWindow w(s); click(w, "subject_help_button"); }, u"3.2 Ämnen",
         u"3.3 Personal"},
        {"StaffAllocationWindow staff_help_button",
         [](Session& s) { StaffAllocationWindow w(s); click(w, "staff_help_button"); }, u"3.3 Personal",
         u"4. Skapa"},
        {"BulkDialog help_button", [](Session& s) { BulkDialog w(s); click(w, "help_button"); },
         u"Vill du backa i schemaläggningen", u"Via menyn"},
        {"StudentsDialog help_button, groups",
         [](Session& s) {
             // The dialog text and current lesson set before construction pick which pair the same
             // help button hands over: 'Grupp' gives the groups section, an empty text with lesson
             // 1 gives the students section.
             s.dialog_text = QStringLiteral("Grupp");
             StudentsDialog w(s);
             // activation is run by hand before the click, since the test never shows the dialog.
             w.activation();
             click(w, "help_button");
         },
         u"5.9 Schemaläggning av grupper med elevlistor", u"5.10 Utläggning av lärares arbetstid"},
        {"StudentsDialog help_button, students",
         [](Session& s) {
             s.dialog_text = QString();
             s.current_lesson = 1;
             StudentsDialog w(s);
             w.activation();
             click(w, "help_button");
         },
         u"5.8 Individuella elevscheman", u"5.9 Schemaläggning av grupper med elevlistor"},
        {"QuickLessonDialog help_button", [](Session& s) { QuickLessonDialog w(s); click(w, "help_button"); },
         u"Lektioner kan skapas genom att en markering dras upp i klassöversikten",
         u"Klicka EU för att visa ej utlagda lektioner"},
        {"MergeTimetablesDialog help_button", [](Session& s) { MergeTimetablesDialog w(s); click(w, "help_button"); },
         u"5.14 Slå ihop scheman", u"6. Redigera lektioner"},
        {"PickListDialog help_button",
         [](Session& s) { PickListDialog w(s); click(w, "help_button"); },
         u"Knapparna Visa visar listor", u"Om någon av uppgifterna för rutorna"},
        // The week overview chart's "?".
        {"WeekOverviewChartWindow help_button", nullptr, u"För en total översikt väljs",
         u"När kurser/klasser avslutats tas de bort"},
    };
    // Each export dialog help button's object name with its pair; these rows press through
    // export_dialog_help rather than a built dialog.
    struct ExportButton {
        const char* button;
        const char16_t* from;
        const char16_t* to;
    };
    const ExportButton export_buttons[] = {
        {"help_button", u"8.1 Allmänt", u"8.2 Utskrift"},
        {"print_help_button", u"8.2 Utskrift", u"8.3 Export"},
        {"pdf_help_button", u"8.3 Export", u"8.4 Export"},
        {"html_help_button", u"8.4 Export", u"8.5 Utskrift"},
        {"list_print_help_button", u"8.5 Utskrift", u"8.6 Export"},
        {"list_export_help_button", u"8.6 Export", u"8.7 Export"},
        {"table_help_button", u"8.7 Export", u"8.8 Översikter"},
        {"overview_help_button", u"8.8 Översikter", u"8.9 Google Calendar"},
        {"calendar_help_button", u"8.9 Google Calendar", u"8.10 Utskrift av tjänstgöringstider"},
    };
    // The button name is copied into a QString and captured by value, so each lambda keeps its own
    // name after the loop.
    for (const ExportButton& b : export_buttons) {
        const QString button = QLatin1String(b.button);
        rows.push_back({b.button, [button](Session& s) { export_dialog_help(s, button); }, b.from, b.to});
    }
    // Anchor pairs for the ten settings tabs, indexed by tab number 0 to 9.
    const char16_t* tabs[][2] = {
        {u"Läsår anges i formen", u"Arbetsenheter, arbetslag"},
        {u"Med en arbetsenhet menas här", u"Tjänstgöring"},
        {u"Om du i tjänstefördelningen vill lägga in", u"Veckovis schemaläggning"},
        {u"Kryssa rutan Veckovis schemaläggning", u"Tvärscheman"},
        {u"I stället för visning av veckoscheman för klass", u"Utskrifter"},
        {u"Filnamn på logo: Filnamn", u"Export"},
        {u"Scheman kan exporteras som PDF-", u"Exportmappar"},
        {u"För export av scheman eller schemalistor som", u"Fasta tider"},
        {u"Se 9.4.", u"Special"},
        {u"Rutan Speciell användning används", u"Spara i Planora.ini"},
    };
    // All ten rows share one name, so the trace tells them apart by the from-anchor it adds.
    for (int tab = 0; tab < 10; ++tab)
        rows.push_back({"SettingsDialog tab_help_buttons", [tab](Session& s) { show_settings_tab_help(s, tab); },
                        tabs[tab][0], tabs[tab][1]});
    return rows;
}

// True at the start of the text or right after a line feed; at must lie within 0 to the text's
// size.
bool at_line_start(const QString& text, int at) { return at == 0 || text[at - 1] == u'\n'; }

// Every help button passes its pair, and the shipped manual holds the
// section: the from-anchor once at a line start, the first to-anchor after
// it at a line start, and text between them.
TEST(ShippedManual, EveryHelpButtonFindsItsSection) {
    TestSession ts;
    // The example timetable is opened before the manual is loaded; the windows that the rows build
    // work on this session.
    ts.session.command_line_file = QStringLiteral(PLANORA_TESTS "/../examples/exempelskolan.sca");
    open_timetable(ts.session);
    load_shipped_manual(ts.session);
    ASSERT_FALSE(manual_missing(ts.session));
    const QString& text = manual_store(ts.session).plain_text();
    for (const HelpButton& row : help_buttons()) {
        const QString from = QString::fromUtf16(row.from);
        const QString to = QString::fromUtf16(row.to);
        SCOPED_TRACE(std::string(row.name) + ": " + from.toStdString());
        if (row.press) {
            QStringList passed;
            // Replaces the session's hook so a press records the two anchors and the show value
            // instead of opening help; every press is expected to pass 1.
            ts.windows.on_manual_section = [&passed](const QString& f, const QString& t, int show) {
                passed << f << t << QString::number(show);
            };
            row.press(ts.session);
            EXPECT_EQ(passed, QStringList({from, to, QStringLiteral("1")}));
        }
        // From here each row's pair is checked against the plain text, also for rows with no
        // press.
        const int start = text.indexOf(from);
        ASSERT_GE(start, 0);
        EXPECT_TRUE(at_line_start(text, start));
        // The from-anchor occurs only once, so the section cannot begin at some other copy of it.
        EXPECT_EQ(text.indexOf(from, start + 1), -1);
        // The to-anchor is looked for after the start, so only its first occurrence past the
        // section's start ends the section.
        const int end = text.indexOf(to, start + 1);
        ASSERT_GT(end, start);
        EXPECT_TRUE(at_line_start(text, end));
        // Between the end of the from-anchor and the to-anchor there must be something other than
        // white space.
        EXPECT_GT(text.mid(start + from.size(), end - start - from.size()).trimmed().size(), 0);
        // select_manual_section must place the section's start where the plain search found the
        // from-anchor.
        const auto section = select_manual_section(ts.session, from, to, 0);
        ASSERT_TRUE(section.has_value());
        EXPECT_EQ(section->start, start);
    }
    EXPECT_TRUE(ts.dialogs.messages().isEmpty());
}

// The chapters in order, then the end marker once; every index anchor once
// at a line start; every numbered heading's popup entry gives its own
// section; and no section holds two empty lines in a row.
TEST(ShippedManual, HoldsItsLandmarks) {
    ManualStore store;
    ASSERT_TRUE(store.load(shipped_manual));
    const QString& text = store.plain_text();
    // previous starts at -1 so the first chapter may stand at position 0; each later entry must be
    // found past the one before.
    int previous = -1;
    for (const char* chapter :
         {"1. Översikt", "2. Listorna", "3. Tjänstefördelning", "4. Skapa lektioner", "5. Lägg ut lektionerna",
          "6. Redigera lektioner", "7. Spara", "8. Utskrift och export", "9. Speciella schematyper", "---"}) {
        const int at = text.indexOf(QString::fromUtf8(chapter));
        EXPECT_GT(at, previous) << chapter;
        EXPECT_TRUE(at >= 0 && at_line_start(text, at)) << chapter;
        previous = at;
    }
    // The '---' end marker occurs once in the whole text, so nothing can be mistaken for a second
    // end.
    EXPECT_EQ(text.count(QStringLiteral("---")), 1);

    ASSERT_EQ(store.help_index_count, 106);
    // Index rows run from 1 to help_index_count.
    for (int row = 1; row <= store.help_index_count; ++row) {
        const QString& anchor = store.help_index[row].anchor;
        const int at = text.indexOf(anchor);
        EXPECT_TRUE(at >= 0 && at_line_start(text, at)) << anchor.toStdString();
        EXPECT_EQ(text.count(anchor), 1) << anchor.toStdString();
    }

    // Matches headings such as '5.3 ' or '5.10 ' at line starts: one digit, a dot, one or more
    // digits and a space; MultilineOption lets ^ match after every line feed.
    const QRegularExpression heading(QStringLiteral("^(\\d\\.\\d+) "), QRegularExpression::MultilineOption);
    QStringList numbers;
    for (auto it = heading.globalMatch(text); it.hasNext();) numbers << it.next().captured(1);
    // Requiring at least 55 headings keeps a manual that lost its headings from passing with an
    // empty loop.
    EXPECT_GE(numbers.size(), 55);
    for (const QString& number : numbers) {
        SCOPED_TRACE(number.toStdString());
        ASSERT_TRUE(is_section_number(number));
        QList<PopupEntry> entries;
        // Choosing a heading number must lead to showing one entry; outcome.entry indexes the
        // entries list that follow_selection filled.
        const SelectionOutcome outcome = follow_selection(entries, store, number);
        ASSERT_EQ(outcome.kind, SelectionOutcome::Kind::ShowEntry);
        const SectionLookup lookup = find_entry_section(store, entries[outcome.entry]);
        // When no section is found, lookup.error carries the reason into the failure message.
        ASSERT_TRUE(lookup.section) << lookup.error.toStdString();
        const QString section = store.fragment(*lookup.section).toPlainText();
        EXPECT_TRUE(section.startsWith(number + u' '));
        EXPECT_FALSE(section.contains(QStringLiteral("\n\n\n")));
        // The section ends with its own text, just before the two empty lines.
        EXPECT_FALSE(section.endsWith(u'\n'));
        // The three characters after the section are line feeds: the end of its last line and the
        // two empty lines that follow.
        EXPECT_EQ(text.mid(lookup.section->start + lookup.section->length, 3), QStringLiteral("\n\n\n"));
        // More than 20 space-separated pieces, so each section holds real text beyond its heading.
        EXPECT_GT(section.split(u' ').size(), 20);
    }
}

}  // namespace
