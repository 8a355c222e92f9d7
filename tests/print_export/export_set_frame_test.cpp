/*
 * Drives PrintExportDialog offscreen on a test session to check its frame of stored export sets:
 * stepping, adding, changing, deleting and choosing them by name, and how applying a set runs the
 * rules of the controls it changes. A second fixture copies the example school and replaces export
 * hooks with recorders. It then checks the automatic export run by save_timetable: each marked
 * export runs under its set, refusals and errors go through the scripted dialogs, and the set
 * shown before is current again afterwards. The dialog reads the settings only when load() builds
 * it, so later changes need apply_option_set and show_state.
 */
#include "list_exports/list_export_command.h"
#include "list_exports/lesson_table_export.h"
#include "output/export_set_commands.h"
#include "output/file_export_run.h"
#include "print_export/print_export_dialog.h"

#include "output/export_set_codec.h"
#include "support/example_school.h"
#include "support/test_session.h"
#include "workflows/file_set.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace {

// PrintExportDialog offscreen, loaded on the sets of the session's settings.
struct ExportSetFrameTest : TestSession, ::testing::Test {
    // Shortcut to the session's settings, which hold the set table, its count and the current
    // index. Sets are numbered from 1.
    Settings& s = session.settings;
    std::unique_ptr<PrintExportDialog> form;

    // Sets named after the list, each with "Liggande utskrift" ticked or not
    // by its place, the current one given.
    void install_sets(const QStringList& names, int current) {
        // Slot k + 1 holds names[k], so install_sets never writes slot 0. Sets at odd k get
        // landscape: in {"Vår", "Höst", "Lov"} only Höst is ticked.
        s.export_set_count = static_cast<int16_t>(names.size());
        s.current_export_set = static_cast<int16_t>(current);
        for (int k = 0; k < names.size(); ++k) {
            ExportDialogState state;
            state.set_name_combo = names[k];
            state.print_landscape_check = k % 2 == 1;
            s.export_sets[k + 1] = write_export_set(state, {}, false);
        }
    }
    // The dialog reads the sets when it is built, so install_sets must come first.
    void load() { form = std::make_unique<PrintExportDialog>(session); }
    QStringList listed_names() const {
        QStringList names;
        for (int k = 0; k < form->set_name_combo->count(); ++k) names << form->set_name_combo->itemText(k);
        return names;
    }
    // Sends one key press per character to the combo's line edit, so the dialog sees every prefix
    // as it is typed, as it would from a user. For "Höstlov" that includes the stored "Höst".
    void type_name(const QString& text) {
        form->set_name_combo->lineEdit()->clear();
        for (const QChar c : text) {
            QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QApplication::sendEvent(form->set_name_combo->lineEdit(), &press);
        }
    }
    // setCurrentIndex alone does not emit activated, the signal of a user's choice, so it is
    // emitted by hand to run the dialog's handler for a chosen name.
    void choose_name(int index) {
        form->set_name_combo->setCurrentIndex(index);
        emit form->set_name_combo->activated(index);
    }
};

TEST_F(ExportSetFrameTest, TheLoadShowsTheCurrentSetAndTheStepButtonsStopAtTheEnds) {
    install_sets({"Vår", "Höst", "Lov"}, 2);
    load();
    EXPECT_EQ(form->sets_frame->title(), "Spara inställningar 2 / 3");
    EXPECT_EQ(form->set_name_combo->currentText(), "Höst");
    EXPECT_EQ(listed_names(), (QStringList{"Vår", "Höst", "Lov"}));
    // Höst is the second name, so install_sets ticked its landscape box.
    EXPECT_TRUE(form->print_landscape_check->isChecked());
    form->previous_set_button->click();
    form->previous_set_button->click();
    EXPECT_EQ(s.current_export_set, 1);
    EXPECT_EQ(form->sets_frame->title(), "Spara inställningar 1 / 3");
    EXPECT_EQ(form->set_name_combo->currentText(), "Vår");
    EXPECT_FALSE(form->print_landscape_check->isChecked());
    // From set 1 the third click finds set 3 already current: it does nothing and shows no
    // message.
    for (int k = 0; k < 3; ++k) form->next_set_button->click();
    EXPECT_EQ(s.current_export_set, 3);
    EXPECT_EQ(form->set_name_combo->currentText(), "Lov");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(ExportSetFrameTest, AddingStoresTheDialogUnderANewNameOnly) {
    install_sets({"Vår", "Höst"}, 1);
    load();
    form->period_edit->setText(QStringLiteral("  Period A "));
    form->pdf_landscape_check->setChecked(true);
    form->set_name_combo->setEditText(QStringLiteral("Sommar"));
    form->add_set_button->click();
    EXPECT_EQ(s.export_set_count, 3);
    EXPECT_EQ(s.current_export_set, 3);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(form->sets_frame->title(), "Spara inställningar 3 / 3");
    EXPECT_EQ(listed_names(), (QStringList{"Vår", "Höst", "Sommar"}));
    // The period is stored trimmed. PDF landscape lands in sections[1], while print landscape (in
    // the change test) lands in sections[5].
    EXPECT_EQ(export_item_text(s.export_sets[3].sections[0], u"PERIOD:"), "Period A");
    EXPECT_EQ(export_item_number(s.export_sets[3].sections[1], u"LIGGANDE:"), 1);

    // Names that are blank or already stored, in any case and with blanks, are refused.
    session.modified = false;
    const ExportSettingsSets before = s.export_sets;
    // Case and surrounding blanks are ignored when names are compared, so "  hÖST " matches the
    // stored Höst, and the message names the stored spelling.
    for (const QString& name : {QStringLiteral("  "), QStringLiteral("  hÖST ")}) {
        // Cleared on each pass so each refusal is counted alone.
        dialogs.clear();
        form->set_name_combo->setEditText(name);
        form->add_set_button->click();
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].title, "Spara val för utskrift/export");
        EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
    }
    EXPECT_EQ(dialogs.messages()[0].text,
              "Skriv ett nytt namn för uppsättningen val om du vill lägga till dem som en ny uppsättning. Klicka i "
              "stället Ändra för att ändra uppsättningen Höst.");
    EXPECT_EQ(s.export_set_count, 3);
    // Neither refusal wrote a set or marked the session modified.
    EXPECT_EQ(s.export_sets, before);
    EXPECT_FALSE(session.modified);
}

TEST_F(ExportSetFrameTest, AFullTableRefusesTheFiftyFirstSet) {
    QStringList names;
    // Fills the table to max_export_sets, the 50 of the refusal message, with the last set
    // current.
    for (int k = 1; k <= max_export_sets; ++k) names << QStringLiteral("Set %1").arg(k);
    install_sets(names, 50);
    load();
    const ExportSettingsSets before = s.export_sets;
    form->set_name_combo->setEditText(QStringLiteral("Ett till"));
    form->add_set_button->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Högst 50 uppsättningar inställningar kan sparas.");
    EXPECT_EQ(dialogs.messages()[0].title, "Spara val för utskrift/export");
    EXPECT_EQ(s.export_set_count, 50);
    EXPECT_EQ(s.export_sets, before);
}

TEST_F(ExportSetFrameTest, ChangingKeepsTheNameOfTheCurrentSet) {
    // A fresh timetable's only set.
    s.export_sets[1] = new_timetable_export_set();
    load();
    form->print_landscape_check->setChecked(true);
    // The name is unchanged, so the change is stored without a question.
    form->change_set_button->click();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(export_set_name(s.export_sets[1]), "Förvalda inställningar");
    EXPECT_EQ(export_item_number(s.export_sets[1].sections[5], u"LIGGANDE:"), 1);
    EXPECT_EQ(s.export_set_count, 1);
    EXPECT_TRUE(session.modified);

    const ExportSettingsSet before = s.export_sets[1];
    // A new name in the combo blocks a change. The set stays as it was, while the dialog keeps its
    // unsaved tick.
    form->set_name_combo->setEditText(QStringLiteral("Förvalda inställningar 2"));
    form->print_cross_timetables_check->setChecked(true);
    form->change_set_button->click();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Vid ändring av aktuell uppsättning val ska denna behålla sitt namn. Klicka i stället Lägg till för att "
              "lägga till en ny uppsättning med nytt namn.");
    EXPECT_EQ(s.export_sets[1], before);
    EXPECT_TRUE(form->print_cross_timetables_check->isChecked());  // the dialog's choices stay
}

TEST_F(ExportSetFrameTest, DeletingAsksAndKeepsTheLastSet) {
    install_sets({"Ett"}, 1);
    load();
    form->delete_set_button->click();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Den sista uppsättningen inställningar kan ej tas bort.");
    EXPECT_EQ(dialogs.shown[0].title, "Inställningar för utskrift/export");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
    EXPECT_EQ(s.export_set_count, 1);

    // Refills the table under the open dialog. apply_option_set loads the current set into the
    // dialog state and show_state shows it.
    install_sets({"Ett", "Två", "Tre"}, 3);
    apply_option_set(session);
    form->show_state();
    dialogs.clear();
    // The No answer leaves all three sets and the modified flag untouched.
    dialogs.answers = {Answer::No};
    form->delete_set_button->click();
    EXPECT_EQ(s.export_set_count, 3);
    EXPECT_FALSE(session.modified);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du ta bort visad uppsättning inställningar?");
    EXPECT_EQ(dialogs.shown[0].title, "Inställningar för utskrift/export");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Question);

    // The current last set goes: the new last one becomes current, and the
    // deletion is saved with the timetable.
    dialogs.answers = {Answer::Yes};
    form->delete_set_button->click();
    EXPECT_EQ(s.export_set_count, 2);
    EXPECT_EQ(s.current_export_set, 2);
    EXPECT_TRUE(session.modified);
    EXPECT_EQ(form->set_name_combo->currentText(), "Två");
    EXPECT_EQ(listed_names(), (QStringList{"Ett", "Två"}));
    // The freed slot 3 is reset to an empty set, so nothing stale remains past the count.
    EXPECT_EQ(s.export_sets[3], ExportSettingsSet{});

    // A set before the end: the later ones move down.
    form->previous_set_button->click();
    dialogs.answers = {Answer::Yes};
    form->delete_set_button->click();
    EXPECT_EQ(s.export_set_count, 1);
    EXPECT_EQ(export_set_name(s.export_sets[1]), "Två");
}

TEST_F(ExportSetFrameTest, OnlyANameChosenFromTheListChangesTheSet) {
    install_sets({"Höst", "Vår"}, 2);
    load();
    form->print_cross_timetables_check->setChecked(true);  // an unsaved choice
    // Typing passes through the stored "Höst" on its way to a new name.
    type_name(QStringLiteral("Höstlov"));
    // Typing loads nothing, even while the text passes a stored name, so set 2 stays current and
    // the unsaved tick survives.
    EXPECT_EQ(s.current_export_set, 2);
    EXPECT_TRUE(form->print_cross_timetables_check->isChecked());
    EXPECT_EQ(form->set_name_combo->currentText(), "Höstlov");

    // Only a choice from the list loads set 1, which replaces the dialog's unsaved tick with the
    // set's values. The list keeps its two names with no duplicate.
    choose_name(0);
    EXPECT_EQ(s.current_export_set, 1);
    EXPECT_EQ(form->set_name_combo->currentText(), "Höst");
    EXPECT_FALSE(form->print_cross_timetables_check->isChecked());
    EXPECT_FALSE(form->print_landscape_check->isChecked());
    EXPECT_EQ(form->sets_frame->title(), "Spara inställningar 1 / 2");
    EXPECT_EQ(listed_names(), (QStringList{"Höst", "Vår"}));
}

TEST_F(ExportSetFrameTest, ASetRunsTheRulesOfTheControlsItChanges) {
    s.schoolsoft_mode = 1;
    ExportDialogState preset;
    preset.set_name_combo = QStringLiteral("Schoolsoft");
    preset.schoolsoft_check = true;
    preset.pdf_cross_timetables_check = true;
    preset.pdf_merge_options = {false, false, false, true};
    preset.list_pdf_option = false;
    preset.list_html_option = true;
    // Set 1 is left unwritten. A count of 2 makes the preset the second set, reached with the next
    // button.
    s.export_sets[2] = write_export_set(preset, {}, false);
    s.export_set_count = 2;
    load();
    // "Slå ihop pdf-filer" is offered for PDF, the lists' writer of the first
    // set, without a click on "PDF".
    EXPECT_TRUE(form->merge_pdf_files_check->isEnabled());

    form->next_set_button->click();
    // The preset's column set-up ran; "Tvärscheman" chose no merging, and the
    // set's own merge option came after it.
    EXPECT_EQ(session.export_dialog.column_labels[0], "subject");
    EXPECT_EQ(session.export_dialog.column_order_edits[12], "1");
    EXPECT_EQ(session.export_dialog.pdf_merge_options, (std::array{false, false, false, true}));
    // The preset's lists are written as HTML, so merging PDF files is no longer offered.
    EXPECT_FALSE(form->merge_pdf_files_check->isEnabled());
    // Applying it again changes nothing, so no rule runs again.
    session.export_dialog.column_labels[0] = QStringLiteral("egen");
    apply_option_set(session);
    EXPECT_EQ(session.export_dialog.column_labels[0], "egen");
    form->previous_set_button->click();
    // Back at set 1 the PDF writer offers merging again, and the preset's tick is cleared in the
    // session state.
    EXPECT_TRUE(form->merge_pdf_files_check->isEnabled());
    EXPECT_FALSE(session.export_dialog.schoolsoft_check);
}

// The automatic export after saving, on a copy of the example school.
struct AutomaticExportTest : ExportSetFrameTest {
    // Holds the copy of the example school. The timetable and its exports are written here and
    // removed with the fixture.
    QTemporaryDir folder;
    // One recorded export: the hook's kind, the set current when it ran, the dialog's link-page
    // tick at that moment, and the selected classes.
    struct Run {
        const char* kind;
        int set;
        bool html_link_page;
        QString classes;
    };
    QList<Run> runs;

    // Opening the example school may show messages, so they are cleared before any test counts
    // them. weekly_mode and the table hook's recorder are set for every test.
    AutomaticExportTest() {
        open_example_school(session, folder.path());
        dialogs.clear();
        s.weekly_mode = 1;
        record(session.exports.export_lesson_table, "table");
    }
    // Replaces the given hook with one that calls run_file_export with a writer that only appends
    // a Run. No file is written, and each test sees which set each export ran under.
    void record(std::function<void()>& hook, const char* kind) {
        hook = [this, kind] {
            run_file_export(session, [this, kind](const ExportSelection& selection) {
                runs.append(
                    {kind, s.current_export_set, session.export_dialog.html_link_page_check, selection.classes});
            });
        };
    }
    // Set 1 shown in the dialog, set 2 marked by the given sections.
    void install_marked_set(const std::function<void(ExportDialogState&)>& mark) {
        // Set 1 "Visad" is current and shown. Set 2 "Auto" selects ALLA for week 2640 with the
        // link page unticked, so a run under it can be told apart from the shown set by these
        // values.
        install_sets({"Visad", "Auto"}, 1);
        ExportDialogState automatic;
        automatic.set_name_combo = QStringLiteral("Auto");
        automatic.selection_edits[0] = QStringLiteral("ALLA");
        automatic.weeks_edit = QStringLiteral("2640");
        automatic.html_link_page_check = false;
        mark(automatic);
        s.export_sets[2] = write_export_set(automatic, {}, true);
        load();
    }
    void expect_first_set_shown() {
        // Refreshes the form from the session first, so the checks see what the dialog shows after
        // the run rather than before it.
        form->show_state();
        EXPECT_EQ(s.current_export_set, 1);
        EXPECT_EQ(form->set_name_combo->currentText(), "Visad");
        EXPECT_EQ(listed_names(), (QStringList{"Visad", "Auto"}));
        // autoexport_set 0 and no cancel flag mean the run left no automatic state behind.
        EXPECT_EQ(session.autoexport_set, 0);
        EXPECT_FALSE(session.cancel_flag);
    }
};

TEST_F(AutomaticExportTest, ASaveRunsTheMarkedExportsWithTheirSetAndShowsTheEarlierSetAgain) {
    install_marked_set([](ExportDialogState& st) {
        st.html_autoexport_check = true;
        st.table_autoexport_check = true;
    });
    // With no HTML folder the HTML export refuses with a message, while the table export still
    // runs.
    s.export_folder_html.clear();
    ASSERT_TRUE(save_timetable(session));
    // The HTML export ran first and stopped at its missing export folder.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Exportmapp ej vald i Planora.ini.");
    ASSERT_EQ(runs.size(), 1);
    EXPECT_STREQ(runs[0].kind, "table");
    // The table ran under set 2, with that set's unticked link page and its ALLA selection.
    EXPECT_EQ(runs[0].set, 2);
    EXPECT_FALSE(runs[0].html_link_page);
    EXPECT_EQ(runs[0].classes, "ALLA");
    expect_first_set_shown();
    // The shown set's link-page tick is back after the run.
    EXPECT_TRUE(form->html_link_page_check->isChecked());
}

TEST_F(AutomaticExportTest, TheEarlierSetComesBackAfterARefusedWeekEntryAndAfterAnError) {
    install_marked_set([](ExportDialogState& st) {
        // The weeks run backwards, so the entry is refused with one message before any export
        // runs.
        st.weeks_edit = QStringLiteral("2650-2640");
        st.pdf_autoexport_check = true;
    });
    ASSERT_TRUE(save_timetable(session));
    EXPECT_TRUE(runs.isEmpty());
    ASSERT_EQ(dialogs.messages().size(), 1);
    expect_first_set_shown();

    ExportDialogState valid;
    valid.set_name_combo = QStringLiteral("Auto");
    valid.weeks_edit = QStringLiteral("2640");
    s.export_sets[2] = write_export_set(valid, {}, true);
    // Sets by hand the automatic state that a save sets, so the test can check that a throw from
    // the second list writer still brings back the shown set. The test resets autoexport_set
    // itself after the throw.
    session.autoexport_set = 2;
    const ListWriters failing{{}, [](const ExportSelection&) { throw std::runtime_error("disk full"); }};
    EXPECT_THROW(export_lists(session, failing), std::runtime_error);
    session.autoexport_set = 0;
    expect_first_set_shown();
}

TEST_F(AutomaticExportTest, AListSetIsShownAgainAfterItsRefusedSuffixAndAfterTheHtmlRun) {
    install_marked_set([](ExportDialogState& st) {
        st.list_autoexport_check = true;
        st.list_pdf_option = false;
        st.list_html_option = true;
        st.list_staff_suffix_edit = QStringLiteral("v.2");
    });
    ASSERT_TRUE(save_timetable(session));
    ASSERT_EQ(dialogs.messages().size(), 1);
    // The point in the staff suffix refuses the set, and the dialog state returns to set 1's PDF
    // lists.
    EXPECT_EQ(dialogs.messages()[0].text, "Använd inte punkt i tilläggen.");
    expect_first_set_shown();
    EXPECT_TRUE(session.export_dialog.list_pdf_option);

    // Without the point the set's "HTML" runs the HTML lists, which ask
    // their question as in a run from the button.
    ExportDialogState html;
    html.set_name_combo = QStringLiteral("Auto");
    html.selection_edits[0] = QStringLiteral("ALLA");
    html.weeks_edit = QStringLiteral("2640");
    html.list_autoexport_check = true;
    html.list_pdf_option = false;
    html.list_html_option = true;
    s.export_sets[2] = write_export_set(html, {}, true);
    // The HTML lists need an existing export folder, so one is made inside the copy.
    s.export_folder_lists = folder.filePath(QStringLiteral("listor"));
    QDir().mkpath(s.export_folder_lists);
    dialogs.clear();
    ASSERT_TRUE(save_timetable(session));
    // The table is not marked here, so no run is recorded. The HTML lists write L-7A.htm into that
    // folder.
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera schemalistor som HTML");
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Vill du exportera valda schemalistor (Auto)\r\n"));
    EXPECT_TRUE(QFile::exists(folder.filePath(QStringLiteral("listor/L-7A.htm"))));
    expect_first_set_shown();
}

TEST_F(AutomaticExportTest, AMarkInsideATextValueRunsNothing) {
    install_marked_set([](ExportDialogState& st) {
        st.pdf_suffix_edits[0] = QStringLiteral("x UPPLADDNING:1 AUTOEXPORT:1");
        st.list_class_suffix_edit = QStringLiteral("AUTOEXPORT:1");
    });
    ASSERT_TRUE(save_timetable(session));
    // Marks that appear only inside text values are not read as marks: nothing runs and the upload
    // box stays unticked.
    EXPECT_TRUE(runs.isEmpty());
    EXPECT_FALSE(session.export_dialog.pdf_upload_check);
}

TEST_F(AutomaticExportTest, AButtonExportsTheDialogAsItStands) {
    install_marked_set([](ExportDialogState&) {});
    // The button exports set 1's dialog state as edited by hand, not a stored set, and the edit
    // keeps its text afterwards.
    form->selection_edits[0]->setText(QStringLiteral("7A"));
    form->weeks_edit->setText(QStringLiteral("2640"));
    form->table_export_button->click();
    ASSERT_EQ(runs.size(), 1);
    EXPECT_EQ(runs[0].set, 1);
    // Trimmed because the selection may carry blanks around the class, as the last test shows.
    EXPECT_EQ(runs[0].classes.trimmed(), "7A");
    EXPECT_EQ(form->selection_edits[0]->text(), "7A");
}

TEST_F(AutomaticExportTest, TheTableOfASetHoldsItsWeeksWhicheverTabTheDialogShows) {
    // Uses the real table export instead of the recorder, so the written file can be compared.
    session.exports.export_lesson_table = [this] { export_lesson_table(session, {}); };
    install_marked_set([](ExportDialogState& st) {
        st.selection_edits[0].clear();
        st.table_autoexport_check = true;
        for (int k = 0; k < 7; ++k) st.column_order_edits[k] = QString::number(k + 1);
    });
    // Reads the table written beside the timetable, or returns empty bytes when there is none.
    const auto table = [this] {
        QFile file(session.timetable_path + QStringLiteral(".txt"));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    };
    // The set's button on the "Tabell" tab: the lessons of week 2640 only.
    s.current_export_set = 2;
    // Exporting set 2 by hand on the table tab gives the reference file. It is then removed, so
    // the save must write it again.
    apply_option_set(session);
    session.export_dialog.current_tab = tab_table;
    export_lesson_table(session, {});
    const QByteArray by_button = table();
    ASSERT_FALSE(by_button.isEmpty());
    QFile::remove(session.timetable_path + QStringLiteral(".txt"));

    // Set 1 is shown on the print tab when saving, yet the automatic run must write the same bytes
    // for set 2 and leave the tab as it was.
    s.current_export_set = 1;
    apply_option_set(session);
    session.export_dialog.current_tab = tab_print;
    ASSERT_TRUE(save_timetable(session));
    EXPECT_EQ(table(), by_button);
    EXPECT_EQ(session.export_dialog.current_tab, tab_print);
}

TEST_F(AutomaticExportTest, TheAllaAndBlankettTicksLeftInTheDialogDoNotWidenASet) {
    // Starts true so that a run which clears it is seen. The hook records classes and staff joined
    // by '|', and the blank-form tick as each run found it.
    bool blank_form = true;
    session.exports.export_lesson_table = [this, &blank_form] {
        run_file_export(session, [this, &blank_form](const ExportSelection& selection) {
            runs.append({"table", s.current_export_set, false, selection.classes + u'|' + selection.staff});
            blank_form = session.export_dialog.checks[pdf_blank_form_check];
        });
    };
    install_marked_set([](ExportDialogState& st) {
        st.selection_edits[0] = QStringLiteral("7A");
        st.table_autoexport_check = true;
    });
    for (const int box : {all_classes_check, all_staff_check, pdf_blank_form_check})
        session.export_dialog.checks[box] = true;
    ASSERT_TRUE(save_timetable(session));
    ASSERT_EQ(runs.size(), 1);
    // The set's padded 7A and a blank staff field show the Alla ticks did not widen the selection.
    // The blank-form tick was also off during the run.
    EXPECT_EQ(runs[0].classes, " 7A |  ");
    EXPECT_FALSE(blank_form);
    // The dialog keeps the ticks it was left with.
    for (const int box : {all_classes_check, all_staff_check, pdf_blank_form_check})
        EXPECT_TRUE(session.export_dialog.checks[box]) << box;
    expect_first_set_shown();
}

}  // namespace
