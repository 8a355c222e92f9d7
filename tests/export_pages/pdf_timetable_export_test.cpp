/*
 * Tests the run behind PDF timetable export: file naming and merging, the link grid, class
 * overviews, cancelling, early checks and failures, and automatic export sets. Each test sets up
 * the session and dialog state, calls run() and inspects what the recording writer and the
 * replaced page steps captured. These are the documents with their page counts and kept flags, the
 * drawn timetables, the link page call, and the run's records. The replaced steps skip real
 * drawing, so page counts show the run's pagination. One test uses the real writer and reads the
 * files back.
 */
#include "export_pages/pdf_timetable_export.h"

#include "grid/list_boxes.h"
#include "model/week_calendar.h"
#include "output/export_set_codec.h"
#include "output/export_set_commands.h"
#include "output/pdf_page_frame.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A weekly school with classes 7A 7B, staff AB CD and rooms R1 R2, exported
// into a folder of the test through a recording writer. The steps record the
// link page and every timetable drawn; the yield can press "Avbryt".
struct PdfExportTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    QTemporaryDir folder;
    RecordingPdfWriter writer;
    PdfPageSteps steps;
    // Holds one "week:name" entry per timetable the run asks to draw.
    QStringList drawn;
    // Holds one "path|title|kind" entry per link page, with the path taken relative to the folder.
    QStringList link_pages;
    // Holds a copy of the run's records from the latest of the link page, appended-list or
    // below-grid steps. These steps run when a file ends or a page is finished, so the records
    // reflect that moment.
    LinkRecords records;
    int yields = 0;
    // Holds the yield count at which "Avbryt" counts as pressed. The count is incremented before
    // the comparison and starts at 1, so the default 0 never cancels.
    int cancel_at_yield = 0;

    PdfExportTest() {
        s.weekly_mode = 1;
        s.export_folder_pdf = folder.path();
        set_lists("7A\r\n7B", "AB\r\nCD", "R1\r\nR2");
        state.weeks_edit = QStringLiteral("1306-1308");
        state.selection_edits[0] = QStringLiteral("7A 7B");
        // Replaces the drawing of lessons with a record of which week and timetable were drawn;
        // nothing is drawn on the page.
        steps.timetable_lessons = [this](PdfTimetableExport& pdf, const PdfTimetable& timetable) {
            drawn << QStringLiteral("%1:%2").arg(pdf.state.week).arg(timetable.name);
        };
        steps.link_page = [this](PdfTimetableExport& pdf, const QString& path, const QString& title, int kind) {
            // The mid call drops the folder and its separator, leaving names such as "PDF.htm".
            link_pages << QStringLiteral("%1|%2|%3").arg(path.mid(folder.path().size() + 1), title).arg(kind);
            records = pdf.run.records;
            // Returning true lets the run go on as if the link page had been written.
            return true;
        };
        // The records as they stand when a file ends or a page is finished.
        steps.appended_lists = [this](PdfTimetableExport& pdf) { records = pdf.run.records; };
        steps.below_grid = [this](PdfTimetableExport& pdf) { records = pdf.run.records; };
    }

    // The list texts are only read once parsed, so every change of a list goes through here.
    void set_lists(const char* classes, const char* staff, const char* rooms) {
        t.class_list_text = QString::fromUtf8(classes);
        t.staff_list_text = QString::fromUtf8(staff);
        t.room_list_text = QString::fromUtf8(rooms);
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
    }

    void run() {
        ExportRunControls controls;
        // Each call of yield advances the count; the run treats true as a press of "Avbryt".
        controls.yield = [this] { return ++yields == cancel_at_yield; };
        export_pdf_timetables(session, writer, steps, controls);
    }

    // The documents as "name:pages", names without the folder.
    QString files() const {
        QStringList list;
        for (const PdfDocumentRecord& document : writer.documents)
            list << QStringLiteral("%1:%2").arg(document.file_name.mid(folder.path().size() + 1)).arg(document.pages);
        return list.join(u' ');
    }

    QString recorded(const QStringList& table) const {
        // The records' tables start at index 1, so entry 0 is skipped and export_file_count
        // entries are taken.
        return QStringList(table.mid(1, records.export_file_count)).join(u' ');
    }
};

TEST_F(PdfExportTest, FilesFollowTheMergeOptionWeeksAndSuffix) {
    struct Case {
        const char* name;
        int merge;
        const char* weeks;
        const char* suffix;
        const char* files;
        const char* titles;
        int link_kind;
    };
    // The four merge options are, by index: no merging, per class, per week, and one file. With
    // one week, no merging names files by class with the suffix and gives link kind 4 instead of
    // 3. Titles join the name and suffix with "-", as in 7A-_x.
    const Case cases[] = {
        {"one file per class and week", 0, "1306-1308", "",
         "1306-7A.pdf:1 1306-7B.pdf:1 1307-7A.pdf:1 1307-7B.pdf:1 1308-7A.pdf:1 1308-7B.pdf:1",
         "1306-7A 1306-7B 1307-7A 1307-7B 1308-7A 1308-7B", 3},
        {"one file per class", 1, "1306-1308", "", "7A.pdf:3 7B.pdf:3", "7A 7B", 4},
        {"one file per week", 2, "1306-1308", "", "1306-Klasser.pdf:2 1307-Klasser.pdf:2 1308-Klasser.pdf:2",
         "1306-Klasser 1307-Klasser 1308-Klasser", 5},
        {"one file, named by the suffix", 3, "1306-1308", "_v", "_v.pdf:6", "_v", 4},
        {"one week with a suffix", 0, "1306", "_x", "7A_x.pdf:1 7B_x.pdf:1", "7A-_x 7B-_x", 4},
        {"one week, one file per week", 2, "1306", "", "1306-Klasser.pdf:2", "1306-Klasser", 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The writer and link pages are cleared for each case, while records is replaced by the
        // steps on every run.
        writer.documents.clear();
        link_pages.clear();
        state.pdf_merge_options = {c.merge == 0, c.merge == 1, c.merge == 2, c.merge == 3};
        state.weeks_edit = QString::fromLatin1(c.weeks);
        state.pdf_suffix_edits[0] = QString::fromLatin1(c.suffix);
        run();
        EXPECT_EQ(files(), QString::fromUtf8(c.files));
        EXPECT_EQ(recorded(records.export_file_titles), QString::fromUtf8(c.titles));
        ASSERT_EQ(link_pages.size(), 1);
        EXPECT_TRUE(link_pages[0].endsWith(QStringLiteral("|%1").arg(c.link_kind))) << link_pages[0].toStdString();
        EXPECT_TRUE(dialogs.messages().isEmpty());
        // Every file of a run that ends normally is kept.
        for (const PdfDocumentRecord& document : writer.documents) EXPECT_TRUE(document.kept);
    }
    // Files named by the suffix alone carry their page kind.
    EXPECT_EQ(records.export_file_kinds.value(1), 0);
    // A single file named only by "_v" records kind 1, whereas the per-week file of the last case
    // recorded 0.
    state.pdf_merge_options = {false, false, false, true};
    state.weeks_edit = QStringLiteral("1306");
    state.pdf_suffix_edits[0] = QStringLiteral("_v");
    run();
    EXPECT_EQ(records.export_file_kinds[1], 1);
}

TEST_F(PdfExportTest, NamesComeFromStudentsAndDesignationsWithoutColons) {
    set_lists("7A\r\n8B", "AB", "R1");
    // The colon is left out of the file name, so "7:A" is written as 7A.pdf.
    t.class_designations[1] = QStringLiteral("7:A");
    t.student_count = 1;
    t.student_table[1] = {QStringLiteral("Anna Berg"), QStringLiteral("0001"), QStringLiteral("8B")};
    // The selection is read as 4-character keys; 0001 finds Anna Berg, and XXXX adds no file.
    session.selected_students = QStringLiteral("0001XXXX");  // the second key is in no list
    state.selection_edits[0] = QStringLiteral("7:A");
    state.weeks_edit = QStringLiteral("1306");
    state.checks[pdf_blank_form_check] = true;  // the blank form comes first, in a file of its own
    run();
    // The student's file name puts underscores where the recorded name keeps spaces, and starts
    // with the student's class.
    EXPECT_EQ(files(), QStringLiteral("blankett.pdf:1 7A.pdf:1 8B_Anna_Berg.pdf:1"));
    EXPECT_EQ(recorded(records.export_file_names), QStringLiteral("blankett.pdf 7A.pdf 8B Anna Berg.pdf"));
    // The blank form takes row 0; the classes begin row 1.
    EXPECT_EQ(records.link_cell_value(1, 0, 1), 1);
    // In the same row, 7A is file 2 and the student's file is file 3.
    EXPECT_EQ(records.link_cell_value(1, 1, 1), 2);
    EXPECT_EQ(records.link_cell_value(1, 1, 2), 3);
}

TEST_F(PdfExportTest, CrossTimetablesFillFiveColumnsAPagePerDay) {
    // Seven classes fill two portrait pages per day, five columns then two. Five days make 10
    // pages per week file, and drawn gets 2 weeks × 5 days × 7 classes = 70 entries.
    set_lists("7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n7F\r\n7G", "AB", "R1");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.weeks_edit = QStringLiteral("1306-1307");
    state.pdf_cross_timetables_check = true;
    run();
    // The recorded title keeps "ä", which the file name writes as "a2".
    EXPECT_EQ(files(), QStringLiteral("1306-K-Tva2rscheman.pdf:10 1307-K-Tva2rscheman.pdf:10"));
    EXPECT_EQ(recorded(records.export_file_titles), QStringLiteral("1306-K-Tvärscheman 1307-K-Tvärscheman"));
    EXPECT_EQ(drawn.size(), 2 * 5 * 7);
    // Landscape pages take seven columns: one page a day.
    writer.documents.clear();
    state.pdf_landscape_check = true;
    run();
    EXPECT_EQ(files(), QStringLiteral("1306-K-Tva2rscheman.pdf:5 1307-K-Tva2rscheman.pdf:5"));
}


TEST_F(PdfExportTest, LinkGridOfSeveralWeeksAndTheKindsSections) {
    // The staff AB and CD join the classes, so the two kinds share the link page.
    state.selection_edits[1] = QStringLiteral("ALLA");
    run();
    // Rows are the weeks, the columns the classes named in the first row;
    // the staff begin the next section.
    EXPECT_EQ(records.link_cell_value(1, 0, 0), 3);
    EXPECT_EQ(records.link_column_name_value(1, 1), "7A");
    EXPECT_EQ(records.link_column_name_value(1, 2), "7B");
    EXPECT_EQ(records.link_cell_value(1, 3, 2), 6);
    EXPECT_EQ(records.link_cell_value(2, 1, 1), 7);
    EXPECT_EQ(records.link_cell_value(2, 3, 2), 12);
    EXPECT_EQ(records.link_section, 2);
    EXPECT_EQ(records.link_section_count, 2);
    EXPECT_EQ(records.link_section_titles.mid(1, 2), QStringList({"01Klasser", "02Personal"}));
    EXPECT_EQ(records.export_kinds_mask, 1 + 2 + 4);
    // With several weeks, the link page title gives the range by the week numbers 6 and 8.
    EXPECT_EQ(link_pages, QStringList("PDF.htm|Scheman PDF v 6 - v 8|3"));
}

TEST_F(PdfExportTest, FiveNamesWithOneInitialEndTheirRowInTheFirstSection) {
    set_lists("7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n7F\r\n8A\r\n8B", "AB", "R1");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.weeks_edit = QStringLiteral("1306");
    state.aspx_checks[2] = true;
    run();
    // The six classes starting with 7 fill row 1 up to column 6; 8A and 8B begin row 2 as files 7
    // and 8. Cell 0,0 then matches the two rows.
    EXPECT_EQ(records.link_cell_value(1, 1, 6), 6);
    EXPECT_EQ(records.link_cell_value(1, 2, 1), 7);
    EXPECT_EQ(records.link_cell_value(1, 2, 2), 8);
    EXPECT_EQ(records.link_cell_value(1, 0, 0), 2);
    // The link page takes the tab's extension; the files stay ".pdf".
    EXPECT_EQ(link_pages, QStringList("PDF.aspx|Scheman PDF vecka6|4"));
    EXPECT_EQ(recorded(records.export_file_names).split(u' ').first(), "7A.pdf");
}

TEST_F(PdfExportTest, ClassOverviewIsItsOwnRunWithoutLinkPage) {
    // Turns on the class overview. Selecting every class together with staff gets the two warnings
    // below, and only the overview is made.
    s.no_classes = 1;
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.selection_edits[1] = QStringLiteral("AB");
    int overview_pages = 0;
    steps.class_overview_lessons = [&](PdfTimetableExport&) { ++overview_pages; };
    run();
    // The overview's files are named by week only, one page for each of the three weeks; no class
    // or staff timetable is drawn.
    EXPECT_EQ(files(), QStringLiteral("1306-Oversikt.pdf:1 1307-Oversikt.pdf:1 1308-Oversikt.pdf:1"));
    EXPECT_EQ(overview_pages, 3);
    EXPECT_TRUE(drawn.isEmpty());
    EXPECT_TRUE(link_pages.isEmpty());
    QStringList texts;
    for (const ScriptedDialogs::Shown& shown : dialogs.messages()) {
        EXPECT_EQ(shown.title, "Pdf-export");
        EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
        texts << shown.text;
    }
    EXPECT_EQ(texts, QStringList({"Översikten kan inte skapas tillsammans med andra schematyper. Översikten skapas "
                                  "nu. Avmarkera sedan 'Alla Klasser' för att skapa övriga önskade scheman.",
                                  "Översikten medtas inte på länksida. Länk får skapas manuellt."}));
    // Any other merge option puts every week into one file named by the suffix.
    writer.documents.clear();
    dialogs.clear();
    // Clearing the staff selection and the link page leaves nothing to warn about in the second
    // run.
    state.selection_edits[1].clear();
    state.pdf_link_page_check = false;
    state.pdf_merge_options = {false, true, false, false};
    state.pdf_suffix_edits[0] = QStringLiteral("ov");
    run();
    EXPECT_EQ(files(), QStringLiteral("ov.pdf:3"));
    EXPECT_EQ(records.export_file_kinds.value(1), 4);
    EXPECT_TRUE(dialogs.messages().isEmpty());
}

// The file in progress is dropped, so that an earlier one of its name stays
// whole; the file finished before it stays, and the user is told so.
TEST_F(PdfExportTest, CancelDuringTheStaffDropsTheirFileAndKeepsTheOnesBefore) {
    state.selection_edits[1] = QStringLiteral("ALLA");
    state.pdf_merge_options = {false, false, false, true};
    // Six class pages (two classes, three weeks) come before the staff, so yield 8 falls right
    // after the second staff page.
    cancel_at_yield = 2 * 3 + 2;  // after the second staff page
    run();
    // Personal.pdf already has its two pages when the cancel comes, yet it is not kept.
    EXPECT_EQ(files(), QStringLiteral("Klasser.pdf:6 Personal.pdf:2"));
    ASSERT_EQ(writer.documents.size(), 2);
    EXPECT_TRUE(writer.documents[0].kept);
    EXPECT_FALSE(writer.documents[1].kept);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 1.");
    EXPECT_TRUE(link_pages.isEmpty());
    // After the cancel, the flag, the status label and the cancel button are all reset.
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_TRUE(state.pdf_status_label.isEmpty());
    EXPECT_FALSE(state.cancel_button_enabled);
}

TEST_F(PdfExportTest, OwnChecksStopTheRunBeforeTheQuestion) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* message;
    };
    const Case cases[] = {
        {"nothing chosen", [this] { state.selection_edits[0].clear(); }, "Inga val gjorda."},
        {"cross timetables merged",
         [this] {
             state.pdf_cross_timetables_check = true;
             state.pdf_merge_options = {false, false, true, false};
         },
         "Tvärscheman kan bara skapas med sammanslagningsvalet Ingen."},
        {"a school day without length", [this] { s.day_end = s.day_start; },
         "Fel vid skrivning av pdf-fil.\r\nSkoldagens sluttid måste ligga efter starttiden."},
        {"no export folder", [this] { s.export_folder_pdf.clear(); },
         "Ingen exportmapp är angiven i Planora.ini/Exportmappar."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Settings and dialog state are saved and restored around each case, so one case's change
        // does not reach the next.
        const Settings saved_settings = s;
        const ExportDialogState saved_state = state;
        dialogs.clear();
        c.set();
        run();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown[0].title, "PDF-export");
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
        // These checks stop the run before the writer opens any document.
        EXPECT_TRUE(writer.documents.isEmpty());
        s = saved_settings;
        state = saved_state;
    }
}

TEST_F(PdfExportTest, NameWithoutCharactersLeftEndsTheRunAtThatFile) {
    set_lists("7A\r\n7B", "AB", "R1");
    // Both characters are dropped from file names, leaving the second class's name empty. The run
    // stops there, after 7A, without a link page.
    t.class_designations[2] = QStringLiteral(":.");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.weeks_edit = QStringLiteral("1306");
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text,
              "Fel vid skrivning av pdf-fil.\r\nFilnamnet blir tomt för :.\r\nFiler som skrevs färdigt: 1.");
    EXPECT_EQ(files(), QStringLiteral("7A.pdf:1"));
    EXPECT_TRUE(writer.documents[0].kept);
    EXPECT_TRUE(link_pages.isEmpty());
}

// A room named as a class gets a file of its own; the link leads to it.
TEST_F(PdfExportTest, TimetablesOfOneFileNameGetFilesOfTheirOwn) {
    set_lists("7A\r\n7B", "AB", "7A");
    // The third selection edit picks the room 7A, whose file name clashes with the class 7A and so
    // becomes 7A_2.pdf.
    state.selection_edits[2] = QStringLiteral("7A");
    state.weeks_edit = QStringLiteral("1306");
    run();
    EXPECT_EQ(files(), QStringLiteral("7A.pdf:1 7B.pdf:1 7A_2.pdf:1"));
    EXPECT_EQ(recorded(records.export_file_names), QStringLiteral("7A.pdf 7B.pdf 7A_2.pdf"));
    // The titles keep the plain name; only the file name is made distinct.
    EXPECT_EQ(recorded(records.export_file_titles), QStringLiteral("7A 7B 7A"));
}

TEST_F(PdfExportTest, MissingLogoGivesUpTheFileInProgressAndKeepsTheOnesBefore) {
    state.weeks_edit = QStringLiteral("1306");
    const QString logo = folder.filePath(QStringLiteral("logo.jpg"));
    // The logo goes missing after the first page.
    steps.timetable_lessons = [&](PdfTimetableExport&, const PdfTimetable&) { s.logo_file = logo; };
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Hittar inte logotypen " + logo +
                                              " som angivits i Planora.ini/Utskrifter. Placera bildfilen på angiven "
                                              "plats eller ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen "
                                              "logotype önskas.\r\nFiler som skrevs färdigt: 1.");
    ASSERT_EQ(writer.documents.size(), 2);
    EXPECT_TRUE(writer.documents[0].kept);
    EXPECT_FALSE(writer.documents[1].kept);
    EXPECT_TRUE(link_pages.isEmpty());
    // The failing file is dropped and the writer is left with no document open.
    EXPECT_FALSE(writer.document_open());
}

// The files on disk, read back: two classes of two weeks, one file each,
// and one file of cross timetables in landscape.
TEST_F(PdfExportTest, RealFilesReadBack) {
    QtPdfWriter real;
    s.school_name = QStringLiteral("Exempelskolan");
    s.school_year = QStringLiteral("lå 26/27");
    s.print_date = 1;
    // The fixed clock gives the printed date that print_date adds to the page.
    session.clock.set_fixed(QDateTime(QDate(2026, 9, 22), QTime(10, 0)));
    state.weeks_edit = QStringLiteral("1306-1307");
    // The per-class merge puts both weeks of 7A into 7A.pdf, hence two pages.
    state.pdf_merge_options = {false, true, false, false};
    // Replaces the title step, so each page reads name and week text, as in "7A vecka 6", and
    // checks that this text reaches the file.
    steps.page_titles = [](PdfTimetableExport&, const PdfTimetable* timetable, const QString& week_text) {
        return PdfPageTitles{timetable->name + QStringLiteral(" ") + week_text, QStringLiteral("Klassföreståndare"),
                             QString()};
    };
    ExportRunControls controls;
    export_pdf_timetables(session, real, steps, controls);
    const QString file = folder.filePath(QStringLiteral("7A.pdf"));
    EXPECT_EQ(pdfinfo_field(file, "Pages"), "2");
    EXPECT_TRUE(pdfinfo_field(file, "Page size").startsWith("595 x 842")) << pdfinfo_field(file, "Page size").toStdString();
    const QString text = pdf_text(file);
    for (const char* part : {"Exempelskolan", "lå 26/27", "22-09-2026", "7A vecka 6", "7A vecka 7", "Klassföreståndare"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << text.toStdString();
    EXPECT_EQ(pdfinfo_field(folder.filePath(QStringLiteral("7B.pdf")), "Pages"), "2");

    state.pdf_cross_timetables_check = true;
    state.pdf_landscape_check = true;
    state.pdf_merge_options = {true, false, false, false};
    state.weeks_edit = QStringLiteral("1306");
    state.selection_edits[0] = QStringLiteral("ALLA");
    s.logo_file.clear();
    // An empty step makes the run use its own titles again.
    steps.page_titles = {};
    export_pdf_timetables(session, real, steps, controls);
    const QString cross = folder.filePath(QStringLiteral("K-Tva2rscheman.pdf"));
    // In landscape, seven columns hold all seven classes of a day, so five days make five pages of
    // 842 x 595.
    EXPECT_EQ(pdfinfo_field(cross, "Pages"), "5");
    EXPECT_TRUE(pdfinfo_field(cross, "Page size").startsWith("842 x 595")) << pdfinfo_field(cross, "Page size").toStdString();
    EXPECT_TRUE(pdf_text(cross).contains("Exempelskolan"));
    // The writer has its orientation back.
    EXPECT_EQ(real.orientation(), 0);
}

// Saving runs the export with the automatic set: its choices and its name in
// the question; the set shown before comes back, also after an early stop.
TEST_F(PdfExportTest, AutomaticRunUsesItsSetAndPutsTheShownOneBack) {
    ExportDialogState shown = state;
    shown.set_name_combo = QStringLiteral("Första");
    ExportDialogState automatic = state;
    automatic.set_name_combo = QStringLiteral("Tredje");
    automatic.selection_edits[0] = QStringLiteral("7B");
    automatic.weeks_edit = QStringLiteral("1306");
    // Sets 1 and 3 are stored as text in the settings; apply_option_set shows set 1 in the dialog
    // state.
    s.export_sets[1] = write_export_set(shown, QString(), true);
    s.export_sets[3] = write_export_set(automatic, QString(), true);
    s.export_set_count = 3;
    s.current_export_set = 1;
    apply_option_set(session);
    // The run takes its choices and its name from set 3 instead of the set shown.
    session.autoexport_set = 3;
    run();
    EXPECT_EQ(files(), QStringLiteral("7B.pdf:1"));
    ASSERT_FALSE(dialogs.shown.isEmpty());
    EXPECT_TRUE(dialogs.shown[0].text.startsWith("Vill du exportera valda scheman (Tredje)\r\n"));
    // After the run, the shown set 1 and its selection "7A 7B" are back.
    EXPECT_EQ(s.current_export_set, 1);
    EXPECT_EQ(state.set_name_combo, "Första");
    EXPECT_EQ(state.selection_edits[0], "7A 7B");

    // Set 3 with nothing selected stops at the early check, and the shown set still comes back.
    automatic.selection_edits[0].clear();
    s.export_sets[3] = write_export_set(automatic, QString(), true);
    dialogs.clear();
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Inga val gjorda.");
    EXPECT_EQ(s.current_export_set, 1);
    EXPECT_EQ(state.selection_edits[0], "7A 7B");
}

}  // namespace
