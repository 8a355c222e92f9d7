/*
 * Tests export_pdf_lists run through export_lists with the PDF option: file names and link-page
 * records for each choice, merged files, messages before and during writing, cancelling at a
 * yield, and a very long day. The same run is then checked through QtPdfWriter on disk, with an
 * upload to a local FTP test server, and from the dialog's Exportera button. PdfListRunFixture
 * keeps documents on RecordingPdfWriter and counts yields, cancelling at a chosen one. It records
 * the link steps' calls instead of writing a link page.
 */
#include "list_exports/pdf_list_export.h"

#include "list_exports/list_export_command.h"
#include "list_exports/list_fixture.h"
#include "platform/qt_pdf_writer.h"
#include "platform/recording_pdf_writer.h"
#include "support/example_print_dialog.h"
#include "support/ftp_test_server.h"
#include "support/pdf_tools.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// The small school's lists written on the recording writer, the link
// writers recorded.
struct PdfListRunFixture : ListFixture {
    // The temporary folder is the export folder for lists, so every document's name starts with
    // its path.
    QTemporaryDir folder;
    RecordingPdfWriter writer;
    ExportRunControls controls;
    int yields = 0;
    int cancel_at_yield = 0;
    struct LinkCall {
        LinkRecords records;
        QString path, title;
        int kind = 0;
    };
    QList<LinkCall> link_calls;
    ListLinkSteps steps;

    PdfListRunFixture() {
        session.view.todays_week = 1850;
        settings.export_folder_lists = folder.path();
        // A yield asks to cancel when its count reaches cancel_at_yield; with 0 the count,
        // starting at 1, never matches, so no run is cancelled.
        controls.yield = [this] { return ++yields == cancel_at_yield; };
        controls.ftp_limits = {3000, 3, {}};
        // Both link steps only record their call and report success.
        steps.link_box = steps.link_page = [this](const LinkRecords& r, const QString& path, const QString& title,
                                                  int kind) {
            link_calls.append({r, path, title, kind});
            return true;
        };
    }
    // "Exportera" with "PDF" chosen, answered Yes.
    void run() {
        // The queued Yes answers the confirmation question; the HTML writer is left empty, as only
        // PDF is run.
        dialogs.answers.push_back(Answer::Yes);
        export_lists(session, {{}, [this](const ExportSelection& s) { export_pdf_lists(session, writer, s, controls, steps); }});
    }
    // The documents' files, without the folder.
    QStringList documents() const {
        QStringList names;
        for (const PdfDocumentRecord& d : writer.documents)
            names << d.file_name.mid(folder.path().size() + 1) + (d.kept ? "" : " (given up)");
        return names;
    }
    static QString texts(const PdfDocumentRecord& document) {
        QStringList list;
        for (const PdfOperation& op : document.operations) list << op.text;
        return list.join(u'|');
    }
    // The link records of the first link call; the tests that read them expect exactly one call.
    const LinkRecords& records() const { return link_calls.at(0).records; }
};

struct PdfListExportTest : PdfListRunFixture, ::testing::Test {};

TEST_F(PdfListExportTest, FilesSectionsAndLinkRecordsByChoice) {
    const struct {
        const char* name;
        std::function<void(PdfListRunFixture&)> set_up;
        QStringList documents, file_names, titles, sections;
    } cases[] = {
        {"classes without an addition; a class with an underscore",
         [](PdfListRunFixture& f) { f.choose("7A 8_C"); },
         {"L-7A.pdf", "L-8_C.pdf"}, {"L-7A.pdf", "L-8_C.pdf"}, {"7A", "8_C"}, {"01Klasser"}},
        {"classes with an addition",
         [](PdfListRunFixture& f) {
             f.choose("7A 8_C");
             f.state.list_class_suffix_edit = QStringLiteral(" _v ");
         },
         {"7A_v.pdf", "8_C_v.pdf"}, {"7A_v.pdf", "8_C_v.pdf"}, {"7A", "8_C"}, {"01Klasser"}},
        {"staff with their addition; a room with a Swedish letter and a blank",
         [](PdfListRunFixture& f) {
             f.t.room_designations[2] = QStringLiteral("Å 1");
             f.choose("", "CD", "Å 1");
             f.state.list_staff_suffix_edit = QStringLiteral("_p");
         },
         {"CD_p.pdf", "L-A1_1.pdf"}, {"CD_p.pdf", "L-Å 1.pdf"}, {"CD", "Å 1"}, {"01Personal", "02Salar"}},
        {"only students: their own first section",
         [](PdfListRunFixture& f) { f.session.selected_students = QStringLiteral("k002"); },
         {"L-7B_Olle_Ny.pdf"}, {"L-7B Olle Ny.pdf"}, {"7B Olle Ny"}, {"01Elever"}},
        {"students follow the classes in their section, with the class addition; staff are section 2",
         [](PdfListRunFixture& f) {
             f.choose("7B", "AB");
             f.session.selected_students = QStringLiteral("k001k999");
             f.state.list_class_suffix_edit = QStringLiteral("_k");
         },
         {"7B_k.pdf", "7A_Eva_Ek_k.pdf", "L-AB.pdf"}, {"7B_k.pdf", "7A Eva Ek_k.pdf", "L-AB.pdf"},
         {"7B", "7A Eva Ek", "AB"}, {"01Klasser", "02Personal"}},
        {"two students of one class and name: the second's file takes its count",
         [](PdfListRunFixture& f) {
             f.t.student_table[2] = {QStringLiteral("Eva Ek"), QStringLiteral("k002"), QStringLiteral("7A")};
             f.session.selected_students = QStringLiteral("k001k002");
         },
         {"L-7A_Eva_Ek.pdf", "L-7A_Eva_Ek_2.pdf"}, {"L-7A Eva Ek.pdf", "L-7A Eva Ek 2.pdf"},
         {"7A Eva Ek", "7A Eva Ek 2"}, {"01Elever"}},
        {"a class and a room of one designation: the room's file takes a count",
         [](PdfListRunFixture& f) {
             f.t.room_designations[1] = QStringLiteral("7A");
             f.choose("7A", "", "7A");
         },
         {"L-7A.pdf", "L-7A_2.pdf"}, {"L-7A.pdf", "L-7A_2.pdf"}, {"7A", "7A"}, {"01Klasser", "02Salar"}},
    };
    for (const auto& c : cases) {
        PdfListRunFixture f;
        c.set_up(f);
        f.run();
        SCOPED_TRACE(c.name);
        EXPECT_EQ(f.documents(), c.documents);
        ASSERT_EQ(f.link_calls.size(), 1);
        const LinkRecords& r = f.records();
        // Index 0 of the name and title lists is not compared; the entries start at index 1.
        EXPECT_EQ(r.export_file_names.mid(1), c.file_names);
        EXPECT_EQ(r.export_file_titles.mid(1), c.titles);
        EXPECT_EQ(r.link_section_titles.mid(1, r.link_section_count), c.sections);
        // The link step gets the link page's path in the export folder and kind 2.
        EXPECT_EQ(f.link_calls[0].path, f.folder.path() + "/listor.htm");
        EXPECT_EQ(f.link_calls[0].kind, 2);
    }
}

// Two classes and one staff member give three files, each ending with the general note once and
// the appended subject list on a page of its own.
TEST_F(PdfListExportTest, EachFileEndsWithTheGeneralNoteAndItsOwnAppendedLists) {
    choose("7A 7B", "CD");
    state.general_note_edit = QStringLiteral("Prov");
    state.append_subject_list_check = true;
    settings.link_box = 0;
    run();
    ASSERT_EQ(writer.documents.size(), 3);
    for (const PdfDocumentRecord& d : writer.documents) {
        const QString text = texts(d);
        EXPECT_TRUE(d.kept);
        EXPECT_EQ(text.count("Not för detta schema: Prov"), 1) << d.file_name.toStdString();
        EXPECT_EQ(text.count("Ämnen"), 1);
        // The appended list has a page of its own without the timetable's heading.
        EXPECT_EQ(d.pages, 2);
        EXPECT_EQ(d.operations.back().page, 2);
    }
    EXPECT_TRUE(texts(writer.documents[2]).contains("Carl Dahl"));
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].title, "Schemalistor v 34 - v 35");
    // Cells: classes in row 1 of section 1, the staff member in section 2.
    EXPECT_EQ(records().link_cell_value(1, 1, 2), 2);
    EXPECT_EQ(records().link_cell_value(2, 1, 1), 3);
    // The kinds mask joins the kinds written, here 1 | 2 | 4.
    EXPECT_EQ(records().export_kinds_mask, 1 | 2 | 4);
    EXPECT_FALSE(state.cancel_button_enabled);
}

// The count of a second student of one class and name tells the files
// apart; the heading names the student.
TEST_F(PdfListExportTest, StudentsOfOneNameAreHeadedByTheirName) {
    t.student_table[2] = {QStringLiteral("Eva Ek"), QStringLiteral("k002"), QStringLiteral("7A")};
    session.selected_students = QStringLiteral("k001k002");
    run();
    ASSERT_EQ(writer.documents.size(), 2);
    for (const PdfDocumentRecord& d : writer.documents) {
        EXPECT_TRUE(texts(d).contains("Schema för 7A Eva Ek")) << d.file_name.toStdString();
        EXPECT_FALSE(texts(d).contains("Eva Ek 2")) << d.file_name.toStdString();
    }
}

TEST_F(PdfListExportTest, TheFirstSectionStartsARowAfterFiveNamesWithOneInitial) {
    // Seven classes, five of them starting with 7, are parsed; "ALLA" then chooses all of them.
    t.class_list_text = QStringLiteral("7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n8A\r\n8B");
    parse_class_list(session);
    choose("ALLA", "AB CD");
    run();
    const LinkRecords& r = records();
    EXPECT_EQ(r.link_cell_value(1, 0, 0), 2);
    EXPECT_EQ(r.link_cell_value(1, 1, 5), 5);
    EXPECT_EQ(r.link_cell_value(1, 1, 6), 0);
    EXPECT_EQ(r.link_cell_value(1, 2, 1), 6);
    EXPECT_EQ(r.link_cell_value(1, 2, 2), 7);
    EXPECT_EQ(r.link_cell_value(2, 1, 2), 9);
}

TEST_F(PdfListExportTest, AMergedFileHoldsEveryTimetableOnPagesOfItsOwn) {
    choose("7A 7B 8_C");
    state.merge_pdf_files_check = true;
    state.list_link_page_check = false;
    state.general_note_edit = QStringLiteral("Prov");
    state.append_subject_list_check = true;
    settings.print_date = 1;
    run();
    // Merged, only listor.pdf is written, and the link page is off, so no link step runs.
    ASSERT_EQ(documents(), QStringList{"listor.pdf"});
    const PdfDocumentRecord& d = writer.documents[0];
    const QString text = texts(d);
    // Three timetables and the appended list's page.
    EXPECT_EQ(d.pages, 4);
    for (const char* page : {"sida 2", "sida 3", "sida 4"}) EXPECT_TRUE(text.contains(page)) << page;
    // Page numbers are printed from page 2 on; page 1 carries none.
    EXPECT_FALSE(text.contains("sida 1"));
    EXPECT_EQ(text.count("Not för detta schema: Prov"), 1);
    EXPECT_EQ(text.count("Ämnen"), 1);
    // Each class begins a page.
    const auto heading_page = [&d](const QString& heading) {
        for (const PdfOperation& op : d.operations)
            if (op.text.startsWith(heading)) return op.page;
        return 0;
    };
    EXPECT_EQ(heading_page("Schema för 7A"), 1);
    EXPECT_EQ(heading_page("Schema för 7B"), 2);
    // The class 8_C is headed with a blank in place of its underscore.
    EXPECT_EQ(heading_page("Schema för 8 C"), 3);
    EXPECT_TRUE(link_calls.isEmpty());
    EXPECT_FALSE(writer.document_open());
}

// Nothing chosen is said before the question: no file, no link page, no upload.
TEST_F(PdfListExportTest, NothingChosenIsSaidBeforeTheQuestion) {
    // Both plain and merged runs must stop at "Inga val gjorda." before any file, link page or
    // upload, even with upload data set.
    for (const bool merged : {false, true}) {
        PdfListRunFixture f;
        f.state.merge_pdf_files_check = merged;
        f.state.list_upload_check = true;
        f.settings.upload_url = QStringLiteral("127.0.0.1:1");
        f.settings.upload_user = QStringLiteral("skola");
        f.settings.upload_password = QStringLiteral("x");
        f.run();
        EXPECT_TRUE(f.writer.documents.isEmpty()) << merged;
        EXPECT_TRUE(f.link_calls.isEmpty());
        ASSERT_EQ(f.dialogs.shown.size(), 1);
        EXPECT_EQ(f.dialogs.shown[0].text, "Inga val gjorda.");
        EXPECT_EQ(f.dialogs.shown[0].title, "Exportera schemalistor som PDF");
    }
}

TEST_F(PdfListExportTest, StopsBeforeWritingAndFailuresShowTheirMessages) {
    const struct {
        const char* name;
        std::function<void(PdfListRunFixture&)> set_up;
        QString text, title;
        QStringList documents;
    } cases[] = {
        {"no export folder", [](PdfListRunFixture& f) { f.settings.export_folder_lists.clear(); },
         "Exportmapp ej vald i Planora.ini.", "Exportera schemalistor som PDF", {}},
        {"no upload data", [](PdfListRunFixture& f) { f.state.list_upload_check = true; },
         "Uppladdningsdata saknas i Planora.ini.", "Uppladdning av PDF-filer", {}},
        {"a GIF logo", [](PdfListRunFixture& f) { f.settings.logo_file = QStringLiteral("/tmp/logo.gif"); },
         "Logotypen måste vara i jpg- eller bmp-format vid pdf-export.", "Exportera schemalistor som PDF",
         {"L-7A.pdf (given up)"}},
        {"a missing JPG logo", [](PdfListRunFixture& f) { f.settings.logo_file = QStringLiteral("/saknas/logo.jpg"); },
         "Hittar inte logotypen /saknas/logo.jpg som angivits i Planora.ini/Utskrifter. Placera bildfilen på angiven "
         "plats eller ändra sökvägen. Töm rutan 'Filnamn på logo' om ingen logotype önskas.",
         "Exportera schemalistor som PDF", {"L-7A.pdf (given up)"}},
        {"a write failure in the second file: the first stays",
         [](PdfListRunFixture& f) {
             // A separate run of 7A alone counts its operations; failing 3 operations past that
             // count lands inside the second file, so the first stays whole. value(0) gives an
             // empty record if that run wrote nothing.
             PdfListRunFixture first;
             first.choose("7A");
             first.run();
             f.writer.fail_at_operation = int(first.writer.documents.value(0).operations.size()) + 3;
         },
         "Fel vid export.\r\nDisken är full.\r\nFiler som skrevs färdigt: 1.", "Exportera schemalistor som PDF",
         {"L-7A.pdf", "L-7B.pdf (given up)"}},
    };
    for (const auto& c : cases) {
        PdfListRunFixture f;
        f.choose("7A 7B");
        c.set_up(f);
        f.run();
        SCOPED_TRACE(c.name);
        // Every case ends with one exclamation message, no link step, the writer closed, Avbryt
        // disabled and the cancel flag cleared.
        ASSERT_EQ(f.dialogs.messages().size(), 1);
        EXPECT_EQ(f.dialogs.messages()[0].text, c.text);
        EXPECT_EQ(f.dialogs.messages()[0].title, c.title);
        EXPECT_EQ(f.dialogs.messages()[0].icon, MessageIcon::Exclamation);
        EXPECT_EQ(f.documents(), c.documents);
        EXPECT_TRUE(f.link_calls.isEmpty());
        EXPECT_FALSE(f.writer.document_open());
        EXPECT_FALSE(f.state.cancel_button_enabled);
        EXPECT_FALSE(f.session.cancel_flag);
    }
}

TEST_F(PdfListExportTest, TheQuestionJoinsTheAddressAndFolderAsTheyStand) {
    choose("7A");
    state.list_upload_check = true;
    settings.upload_url = QStringLiteral("ftp.skolan.se/");
    settings.upload_user = QStringLiteral("skola");
    settings.upload_folder_lists = QStringLiteral("/listor");
    state.set_name_combo = QStringLiteral("Vår");
    // The empty password answer ends the run with the upload dialog as the only one shown.
    dialogs.inputs.push_back(QString());
    export_lists(session, {{}, [this](const ExportSelection& s) { export_pdf_lists(session, writer, s, controls, steps); }});
    // An empty password ends the run silently, before the question.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av PDF-filer");

    dialogs.clear();
    dialogs.inputs.push_back(QStringLiteral("hemligt"));
    dialogs.answers.push_back(Answer::No);
    export_lists(session, {{}, [this](const ExportSelection& s) { export_pdf_lists(session, writer, s, controls, steps); }});
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[1].title, "Exportera schemalistor som PDF");
    // The question joins the upload address and folder just as typed, so the slash is doubled.
    EXPECT_EQ(dialogs.shown[1].text, "Vill du exportera valda schemalistor (Vår)\r\nsom PDF i mappen " + folder.path() +
                                         "/\r\noch ladda upp dem till ftp.skolan.se//listor?");
    EXPECT_TRUE(writer.documents.isEmpty());
}

TEST_F(PdfListExportTest, AvbrytDuringTheStaffPassKeepsTheFilesEndedSoFar) {
    choose("7A", "AB CD GH");
    // The run cancels at the second yield, after the class file and the first staff file have
    // ended.
    cancel_at_yield = 2;
    run();
    EXPECT_EQ(documents(), (QStringList{"L-7A.pdf", "L-AB.pdf"}));
    EXPECT_TRUE(link_calls.isEmpty());
    EXPECT_FALSE(session.cancel_flag);
    EXPECT_FALSE(state.cancel_button_enabled);

    ASSERT_EQ(dialogs.messages().size(), 1);
    // The message counts the finished files; no link step runs after a cancel.
    EXPECT_EQ(dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 2.");

    // Merged, the file in progress is dropped, so that an earlier merged
    // file stays whole.
    PdfListRunFixture f;
    f.choose("7A 7B 8_C");
    f.state.merge_pdf_files_check = true;
    f.state.general_note_edit = QStringLiteral("Prov");
    f.cancel_at_yield = 2;
    f.run();
    // Merged, the one file in progress is given up, so no file is counted as finished.
    ASSERT_EQ(f.documents(), QStringList{"listor.pdf (given up)"});
    ASSERT_EQ(f.dialogs.messages().size(), 1);
    EXPECT_EQ(f.dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 0.");
}

TEST_F(PdfListExportTest, ADayOfMoreThanTwoHundredLessonsIsWrittenWhole) {
    choose("7A");
    state.weeks_edit = QStringLiteral("1834");
    // 240 five-minute English lessons are added on Tuesday, all at 8.00, for 7A.
    for (int k = 0; k < 240; ++k) add(EN, 5, 2, 97, 0, "001X", "", "", "", "");
    run();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    ASSERT_EQ(documents(), QStringList{"L-7A.pdf"});
    const PdfDocumentRecord& d = writer.documents[0];
    // Every one of the 240 lines is written, over more than one page, with no message.
    EXPECT_EQ(texts(d).count(" 8.00 -  8.05  EN"), 240);
    EXPECT_GT(d.pages, 1);
}

// The files on disk through the Qt writer.
struct PdfListFilesTest : PdfListExportTest {
    // The Qt writer writes real files, and list_link_steps writes the real link page.
    QtPdfWriter qt_writer;
    void run_on_disk() {
        dialogs.answers.push_back(Answer::Yes);
        export_lists(session, {{}, [this](const ExportSelection& s) {
                                   export_pdf_lists(session, qt_writer, s, controls,
                                                    list_link_steps(t, settings, dialogs, s));
                               }});
    }
};

TEST_F(PdfListFilesTest, AMergedFileOfThreeClassesReadsBack) {
    choose("7A 7B 8_C");
    state.merge_pdf_files_check = true;
    state.list_link_page_check = false;
    state.general_note_edit = QStringLiteral("Prov på fredag");
    state.append_staff_list_check = true;
    settings.print_date = 1;
    session.clock.set_fixed(QDateTime(QDate(2026, 12, 13), QTime(9, 0)));
    // The lesson note carries a mail address and a web link, which must come out as links in the
    // file.
    t.lesson_notes[2] = QStringLiteral("Fråga ola@skolan.se, se http://skolan.se/prov.");
    run_on_disk();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    const QString path = folder.filePath("listor.pdf");
    EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files), QStringList{"listor.pdf"});
    EXPECT_EQ(pdfinfo_field(path, "Pages"), "4");
    EXPECT_TRUE(pdfinfo_field(path, "Page size").contains("(A4)"));
    const QString text = pdf_text(path);
    for (const char* part : {"Schema för 7A", "Schema för 7B", "Schema för 8 C", "13-12-2026", "sida 2", "sida 4",
                             "Måndag", "20 aug", "Studiedag", "Fråga", "ola@skolan.se",
                             "Not för detta schema: Prov på fredag", "Personal", "Anna Berg"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(part))) << part << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("8\\.00 +- +9\\.00 +MA"))));
    EXPECT_FALSE(text.contains("sida 1"));
    // The XML output of pdftohtml shows the links' targets.
    const QString xml = poppler_output("pdftohtml", {"-xml", "-stdout", "-i", path});
    EXPECT_TRUE(xml.contains("href=\"mailto:ola@skolan.se\"")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("href=\"http://skolan.se/prov\""));
}

TEST_F(PdfListFilesTest, TheMergedFileAndTheLinkPageAreUploaded) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    // The server's root gets the "listor" folder, which the upload folder names.
    ASSERT_TRUE(QDir(server.root.path()).mkpath("listor"));
    settings.upload_url = server.address();
    settings.upload_user = FtpTestServer::user;
    settings.upload_folder_lists = QStringLiteral("/listor");
    // The queued input answers the password question with the test server's password.
    dialogs.inputs.push_back(QString::fromLatin1(FtpTestServer::password));
    state.list_upload_check = true;
    state.merge_pdf_files_check = true;
    state.list_link_page_check = true;
    choose("7A 7B");
    run_on_disk();
    EXPECT_TRUE(dialogs.messages().isEmpty());
    EXPECT_EQ(QDir(server.path("listor")).entryList(QDir::Files, QDir::Name),
              (QStringList{"listor.htm", "listor.pdf"}));
    QFile sent(server.path("listor/listor.pdf"));
    ASSERT_TRUE(sent.open(QIODevice::ReadOnly));
    // The uploaded file starts with the PDF header.
    EXPECT_TRUE(sent.read(5) == "%PDF-");
}

// "Exportera" of "Listor export" offscreen on the example school.
struct PdfListDialogTest : ExamplePrintDialog, ::testing::Test {};

TEST_F(PdfListDialogTest, ExporteraWritesOneMergedFile) {
    QTemporaryDir lists;
    session.settings.export_folder_lists = lists.path();
    dialogs.answers.push_back(Answer::Yes);
    open_from_menu([this] {
        // Tab 4 is the list export tab; the PDF option is clicked to choose it.
        form->tabs->setCurrentIndex(4);
        form->list_pdf_option->click();
        // The checks are clicked only when needed, so merging ends on and upload off whatever they
        // were before.
        if (!form->merge_pdf_files_check->isChecked()) form->merge_pdf_files_check->click();
        if (form->list_upload_check->isChecked()) form->list_upload_check->click();
        form->selection_edits[0]->setText(QStringLiteral("7A 7B"));
        form->weeks_edit->setText(QString::number(session.settings.start_week).rightJustified(4, u'0'));
        form->list_export_button->click();
        form->close_button->click();
    });
    EXPECT_TRUE(dialogs.messages().isEmpty());
    // Merged, the export folder holds only listor.pdf.
    EXPECT_EQ(QDir(lists.path()).entryList(QDir::Files), QStringList{"listor.pdf"});
    const QString path = QDir(lists.path()).filePath("listor.pdf");
    EXPECT_GE(pdfinfo_field(path, "Pages").toInt(), 2);
    const QString text = pdf_text(path);
    EXPECT_TRUE(text.contains(session.settings.timetable_heading + " 7A")) << text.toStdString();
    EXPECT_TRUE(text.contains(session.settings.timetable_heading + " 7B"));
    if (qEnvironmentVariableIsSet("PLANORA_KEEP_PDF")) QFile::copy(path, qEnvironmentVariable("PLANORA_KEEP_PDF"));
}

}  // namespace
