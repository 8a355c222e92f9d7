/*
 * Tests the HTML list export by running export_lists with a hook that calls export_html_lists into
 * a temporary folder. The fixture swaps both link-page steps for recorders that store the
 * LinkRecords, path, title and kind they receive and always report success. A yield counter lets a
 * test cancel at a chosen step. List files are read back line by line and joined with "|", so line
 * starts and ends can be checked. Further tests cover file naming and clashes, dialog messages,
 * cancellation, upload to a local FTP test server, and one list parsed by html5lib in a Python
 * subprocess.
 */
#include "list_exports/html_list_export.h"

#include "list_exports/list_export_command.h"
#include "list_exports/list_fixture.h"
#include "platform/text_file.h"
#include "support/files.h"
#include "support/ftp_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HtmlListExportTest : ListFixture, ::testing::Test {
    QTemporaryDir folder;
    ExportRunControls controls;
    // Counts calls to the yield hook; when the count reaches cancel_at_yield, the hook returns
    // true to ask for a cancel, and the default 0 is never reached because counting starts at 1.
    int yields = 0;
    int cancel_at_yield = 0;
    // One recorded call to a link step, with box telling whether it was the link box step or the
    // link page step.
    struct LinkCall {
        LinkRecords records;
        QString path, title;
        int kind = 0;
        bool box = false;
    };
    QList<LinkCall> link_calls;
    ListLinkSteps steps;

    HtmlListExportTest() {
        session.view.todays_week = 1850;
        settings.export_folder_lists = folder.path();
        state.list_pdf_option = false;
        state.list_html_option = true;
        controls.yield = [this] { return ++yields == cancel_at_yield; };
        controls.ftp_limits = {3000, 3, {}};
        // Both link steps write to link_calls, so a test sees which step the run chose through the
        // recorded box flag.
        for (const bool box : {true, false})
            (box ? steps.link_box : steps.link_page) = [this, box](const LinkRecords& r, const QString& path,
                                                                  const QString& title, int kind) {
                link_calls.append({r, path, title, kind, box});
                return true;
            };
    }
    void run() {
        // Passes a selection handler that runs the HTML export with this fixture's controls and
        // recorders; the second member is left empty.
        export_lists(session, {[this](const ExportSelection& s) { export_html_lists(session, s, controls, steps); },
                               {}});
    }
    QStringList files() const { return QDir(folder.path()).entryList(QDir::Files, QDir::Name); }
    QString file_text(const QString& name) const {
        LineReader reader;
        if (!reader.open(folder.filePath(name))) return {};
        QString text;
        while (!reader.at_end()) text += reader.read_line() + QStringLiteral("|");
        return text;
    }
};

// Without a suffix, names get "L-"; with a suffix they do not; ":" and "." are dropped ("B:12.3"
// gives "L-B123"); spaces and "Å" are kept here, though files on disk show underscores for blanks.
TEST_F(HtmlListExportTest, FileNamesWithAndWithoutSuffix) {
    const struct {
        const char *title, *suffix, *extension, *name;
    } cases[] = {
        {"7A", "", ".htm", "L-7A.htm"},
        {"7A", "_v12", ".htm", "7A_v12.htm"},
        {"B:12.3", "", ".aspx", "L-B123.aspx"},
        {"Å 1", "", ".htm", "L-Å 1.htm"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(html_list_file_name(QString::fromUtf8(c.title), QString::fromUtf8(c.suffix),
                                      QString::fromUtf8(c.extension)),
                  QString::fromUtf8(c.name));
}

TEST_F(HtmlListExportTest, ClassesStudentsAndStaffInTheirSectionsWithTheLinkPage) {
    choose("7A 7B", "CD");
    session.selected_students = QStringLiteral("k001k999");
    // The suffix is trimmed of blanks and replaces the "L-" prefix, giving "CD_p.htm".
    state.list_staff_suffix_edit = QStringLiteral(" _p ");
    dialogs.answers.push_back(Answer::Yes);
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera schemalistor som HTML");
    EXPECT_EQ(dialogs.shown[0].text,
              "Vill du exportera valda schemalistor ()\r\nsom HTML i mappen " + folder.path() + "/?");
    // The unknown key k999 gives no file; the student's file name on disk has underscores where
    // the records below keep blanks.
    EXPECT_EQ(files(), (QStringList{"CD_p.htm", "L-7A.htm", "L-7A_Eva_Ek.htm", "L-7B.htm"}));
    const QString list = file_text("L-7A.htm");
    EXPECT_TRUE(list.startsWith("<html><head><title>Ruvuzove lå 18/19</title></head>|")) << list.toStdString();
    EXPECT_TRUE(list.endsWith("|</font></blockquote></body></html>|")) << list.toStdString();

    ASSERT_EQ(link_calls.size(), 1);
    const LinkCall& call = link_calls[0];
    EXPECT_EQ(call.path, folder.path() + "/listor.htm");
    EXPECT_EQ(call.title, "Schemalistor v 34 - v 35");
    EXPECT_EQ(call.kind, 2);
    // The settings' default asks for the link box.
    EXPECT_TRUE(call.box);
    const LinkRecords& r = call.records;
    EXPECT_EQ(r.export_file_count, 4);
    // The records are read from index 1, so index 0 is not compared; the order is classes, then
    // the student, then staff.
    EXPECT_EQ(r.export_file_names.mid(1), (QStringList{"L-7A.htm", "L-7B.htm", "L-7A Eva Ek.htm", "CD_p.htm"}));
    EXPECT_EQ(r.export_file_titles.mid(1), (QStringList{"7A", "7B", "7A Eva Ek", "CD"}));
    // The student's name is from the student list: the link box and page escape it.
    EXPECT_EQ(r.export_file_outside.mid(1), (QList<bool>{false, false, true, false}));
    // The student is listed with the classes, so two sections are left; cell (1, 1, 3) holds file
    // 3, the student, and cell (2, 1, 1) holds file 4, the staff list.
    EXPECT_EQ(r.link_section_count, 2);
    EXPECT_EQ(r.link_section, 2);
    EXPECT_EQ(r.link_section_titles.mid(1, 2), (QStringList{"01Klasser", "02Personal"}));
    EXPECT_EQ(r.link_cell_value(1, 1, 3), 3);
    EXPECT_EQ(r.link_cell_value(2, 1, 1), 4);
    EXPECT_EQ(r.export_kinds_mask, 1 | 2 | 4);
    EXPECT_TRUE(state.list_status_label.isEmpty());
}

TEST_F(HtmlListExportTest, StudentsAloneAreTheirOwnSectionAndNothingChosenWritesNothing) {
    session.selected_students = QStringLiteral("k002");
    settings.link_box = 0;
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), QStringList{"L-7B_Olle_Ny.htm"});
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_FALSE(link_calls[0].box);
    EXPECT_EQ(link_calls[0].records.link_section_titles.value(1), "01Elever");

    // Empties the folder and resets the recorders so the second run's results stand alone: with
    // nothing chosen, nothing is written and no link step is called.
    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    link_calls.clear();
    session.selected_students.clear();
    dialogs.clear();
    run();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_TRUE(link_calls.isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Inga val gjorda.");
    EXPECT_EQ(dialogs.shown[0].title, "Export av schemalistor");
}

// Two chosen students of one class and name get files of their own.
TEST_F(HtmlListExportTest, StudentsOfOneNameGetFilesOfTheirOwn) {
    t.student_table[2] = {QStringLiteral("Eva Ek"), QStringLiteral("k002"), QStringLiteral("7A")};
    session.selected_students = QStringLiteral("k001k002");
    settings.link_box = 0;
    dialogs.answers.push_back(Answer::Yes);
    run();
    // The second file with the same name is numbered "_2", while the heading inside it still names
    // the student without a number.
    EXPECT_EQ(files(), (QStringList{"L-7A_Eva_Ek.htm", "L-7A_Eva_Ek_2.htm"}));
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].records.export_file_names.mid(1), (QStringList{"L-7A Eva Ek.htm", "L-7A Eva Ek 2.htm"}));
    // The count tells the files apart; the heading names the student.
    EXPECT_TRUE(file_text("L-7A_Eva_Ek_2.htm").contains("<h3>Schema för 7A Eva Ek, v 34 - v 35</h3>"));
}

// A class and a room of one designation, and a class whose designation
// loses its colon to the file name, get files of their own.
TEST_F(HtmlListExportTest, TimetablesOfOneFileNameGetFilesOfTheirOwn) {
    // "7A:" loses its colon and the room "7A" gets the same name, so the files are numbered in
    // order: class, class, room.
    t.class_designations[2] = QStringLiteral("7A:");
    t.room_designations[1] = QStringLiteral("7A");
    choose("7A 7A:", "", "7A");
    settings.link_box = 0;
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), (QStringList{"L-7A.htm", "L-7A_2.htm", "L-7A_3.htm"}));
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].records.export_file_names.mid(1), (QStringList{"L-7A.htm", "L-7A_2.htm", "L-7A_3.htm"}));
    EXPECT_NE(file_text("L-7A.htm"), file_text("L-7A_3.htm"));
}

// A list whose file would take the link page's name, in any case, gets a
// name of its own, so that the link page does not write over it.
TEST_F(HtmlListExportTest, AListNamedLikeTheLinkPageGetsAFileOfItsOwn) {
    // Signature "LIST" plus suffix "or" gives "LISTor", which matches the link page "listor" when
    // case is ignored, so the list takes "_2".
    t.staff_signatures[1] = QStringLiteral("LIST");
    choose("", "LIST");
    state.list_staff_suffix_edit = QStringLiteral("or");
    settings.link_box = 0;
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), (QStringList{"LISTor_2.htm"}));
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].path, folder.path() + "/listor.htm");
    EXPECT_EQ(link_calls[0].records.export_file_names.mid(1), (QStringList{"LISTor_2.htm"}));
}

TEST_F(HtmlListExportTest, TheFirstSectionStartsARowAfterFiveNamesWithOneInitial) {
    // Ten classes in two runs of five with shared first characters; the test expects them in two
    // rows.
    t.class_list_text = QStringLiteral("7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n8A\r\n8B\r\n8C\r\n8D\r\n8E");
    parse_class_list(session);
    choose("ALLA", "AB CD");
    dialogs.answers.push_back(Answer::Yes);
    run();
    ASSERT_EQ(link_calls.size(), 1);
    const LinkRecords& r = link_calls[0].records;
    EXPECT_EQ(r.link_section_titles.value(1), "01Klasser");
    // Cell (s, 0, 0) gives section s's row count: two rows of five here, holding files 1–5 and
    // 6–10.
    EXPECT_EQ(r.link_cell_value(1, 0, 0), 2);
    for (int k = 1; k <= 5; ++k) {
        EXPECT_EQ(r.link_cell_value(1, 1, k), k);
        EXPECT_EQ(r.link_cell_value(1, 2, k), k + 5);
    }
    // Later sections are not grouped: AB and CD share row 1.
    EXPECT_EQ(r.link_cell_value(2, 0, 0), 1);
    EXPECT_EQ(r.link_cell_value(2, 1, 1), 11);
    EXPECT_EQ(r.link_cell_value(2, 1, 2), 12);
}

TEST_F(HtmlListExportTest, ACancelDuringTheThirdListDropsItKeepsItsEarlierFileAndWritesNoLinkPage) {
    choose("ALLA");
    const QByteArray earlier = "tidigare hel lista";
    ASSERT_TRUE(write_file_bytes(folder.filePath("L-8_C.htm"), earlier));
    // Two weeks per list: the fifth yield is in the third list.
    cancel_at_yield = 5;
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), (QStringList{"L-7A.htm", "L-7B.htm", "L-8_C.htm"}));
    EXPECT_EQ(file_bytes(folder.filePath("L-8_C.htm")), earlier);
    // Only the two lists that were finished are counted, no link page is written, and the cancel
    // flag is cleared again.
    EXPECT_EQ(dialogs.messages().last().text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 2.");
    EXPECT_TRUE(link_calls.isEmpty());
    EXPECT_FALSE(session.cancel_flag);
}

// A designation's "_" stands for a blank: the heading shows "8 C", but the
// link box looks the file up by "8_C", in the HTML lists as in the PDF lists.
TEST_F(HtmlListExportTest, TheLinkBoxOffersAClassWhoseDesignationHoldsAnUnderscore) {
    choose("7A 8_C");
    state.list_link_page_check = true;
    for (const bool html : {true, false}) {
        SCOPED_TRACE(html ? "HTML" : "PDF");
        const QString extension = html ? QStringLiteral(".htm") : QStringLiteral(".pdf");
        QDir(folder.path()).removeRecursively();
        QDir().mkpath(folder.path());
        state.list_html_option = html;
        state.list_pdf_option = !html;
        dialogs.answers.push_back(Answer::Yes);
        // Default controls leave the real link step in place, so listor.htm is written and its
        // option values can be checked for both formats.
        export_lists(session, ExportRunControls{});
        EXPECT_EQ(files(), (QStringList{"L-7A" + extension, "L-8_C" + extension, "listor.htm"}));
        const QString box = QString::fromLatin1(file_bytes(folder.filePath("listor.htm")));
        for (const QString& name : {QStringLiteral("L-7A"), QStringLiteral("L-8_C")})
            EXPECT_TRUE(box.contains("value='" + name + extension + "'")) << box.toStdString();
        if (html) {
            EXPECT_TRUE(file_text("L-8_C.htm").contains("<h3>Schema för 8 C, v 34 - v 35</h3>"));
        }
    }
}

TEST_F(HtmlListExportTest, StopsAndFailuresShowTheirMessages) {
    choose("7A");
    // Any answer but Yes: nothing written, no message.
    dialogs.answers.push_back(Answer::No);
    run();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1);

    dialogs.clear();
    // Each stop below shows exactly one dialog: a missing folder setting, upload data missing with
    // upload ticked, then a folder that does not exist, found before the question.
    settings.export_folder_lists.clear();
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Exportmapp ej vald i Planora.ini.");
    EXPECT_EQ(dialogs.shown[0].title, "Export av schemalistor");

    dialogs.clear();
    settings.export_folder_lists = folder.path();
    state.list_upload_check = true;
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Uppladdningsdata saknas i Planora.ini.");
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av schemalistor");
    EXPECT_TRUE(files().isEmpty());
    state.list_upload_check = false;

    // A folder that is missing is found before the question.
    dialogs.clear();
    settings.export_folder_lists = folder.filePath("saknas");
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Kan inte skriva i mappen " + folder.filePath("saknas") + ". Mappen finns inte.");
    EXPECT_EQ(dialogs.shown[0].title, "Export av schemalistor");
    EXPECT_TRUE(link_calls.isEmpty());
}

TEST_F(HtmlListExportTest, TheListsAndTheLinkPageAreUploadedUnderTheirDiskNames) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(QDir(server.root.path()).mkpath("listor"));
    settings.upload_url = server.address();
    settings.upload_user = FtpTestServer::user;
    settings.upload_folder_lists = QStringLiteral("/listor");
    // The queued input answers the password prompt for the upload.
    dialogs.inputs.push_back(QString::fromLatin1(FtpTestServer::password));
    state.list_upload_check = true;
    choose("7A");
    session.selected_students = QStringLiteral("k001");
    // The link page stands in for its writer, which is not part of this run.
    steps.link_box = [](const LinkRecords&, const QString& path, const QString&, int) {
        QFile page(path);
        return page.open(QIODevice::WriteOnly) && page.write("<html></html>\r\n") > 0;
    };
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(QDir(server.path("listor")).entryList(QDir::Files, QDir::Name),
              (QStringList{"L-7A.htm", "L-7A_Eva_Ek.htm", "listor.htm"}));
    // The second dialog shown is the question, which names the upload target after the folder.
    const auto question = dialogs.shown.value(1).text;
    EXPECT_TRUE(question.endsWith("och ladda upp dem till " + server.address() + "/listor?"))
        << question.toStdString();
}

// What html5lib reads in a list file decoded from the code page: the
// headings, the anchors and the text of the body.
QJsonObject parsed_list(const QString& path) {
    // Decodes the raw bytes as cp1252, parses them with html5lib, and prints the title, headings,
    // font face, links with their text, the body text, and whether the file ends in "</html>" plus
    // CRLF.
    static const char* const script = R"(
import html5lib, json, sys
with open(sys.argv[1], 'rb') as f:
    raw = f.read()
doc = html5lib.parse(raw.decode('cp1252'), namespaceHTMLElements=False)
text = lambda e: ''.join(e.itertext())
print(json.dumps({
    'title': text(doc.find('.//title')),
    'h4': text(doc.find('.//h4')),
    'h3': text(doc.find('.//h3')),
    'face': doc.find('.//font').get('face'),
    'links': [[a.get('href'), text(a)] for a in doc.iter('a')],
    'body': text(doc.find('.//body')),
    'crlf_end': raw.endswith(b'</html>\r\n'),
}))
)";
    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), QString::fromLatin1(script), path});
    // A timeout of 30 seconds or a failing exit gives an empty object, which the test reports as
    // unreadable.
    if (!python.waitForFinished(30000) || python.exitCode() != 0) return {};
    return QJsonDocument::fromJson(python.readAllStandardOutput()).object();
}

TEST_F(HtmlListExportTest, AListReadsBackAsHtml) {
    choose("7A");
    state.general_note_edit = QStringLiteral("Prov på fredag");
    settings.html_font = QStringLiteral("Times New Roman");
    state.append_staff_list_check = true;
    // The note holds an e-mail address and a web address; both become anchors, once in each of the
    // two weeks.
    t.lesson_notes[2] = QStringLiteral("Fråga ola@skolan.se, se http://skolan.se/prov.");
    t.staff_list_text = QStringLiteral("AB Anna Berg\r\nCD Carl Dahl cd@skolan.se\r\nEF\r\nGH Gun Holm");
    parse_staff_list(session);
    dialogs.answers.push_back(Answer::Yes);
    run();
    const QJsonObject list = parsed_list(folder.filePath("L-7A.htm"));
    ASSERT_FALSE(list.isEmpty()) << "html5lib could not read the list";
    EXPECT_EQ(list["title"].toString(), "Ruvuzove lå 18/19");
    EXPECT_EQ(list["h4"].toString(), "Ruvuzove lå 18/19");
    EXPECT_EQ(list["h3"].toString(), "Schema för 7A, v 34 - v 35");
    EXPECT_EQ(list["face"].toString(), "Times New Roman");
    const QJsonArray links = list["links"].toArray();
    // Five anchors: two from the note in each of the two weeks, then one from the staff list's
    // address.
    ASSERT_EQ(links.size(), 5);
    // The note's two addresses in both weeks, then the staff list's address.
    for (int k = 0; k < 4; k += 2) {
        EXPECT_EQ(links[k].toArray(), (QJsonArray{"mailto:ola@skolan.se", "ola@skolan.se"}));
        EXPECT_EQ(links[k + 1].toArray(), (QJsonArray{"http://skolan.se/prov", "skolan.se/prov"}));
    }
    EXPECT_EQ(links[4].toArray(), (QJsonArray{"mailto:cd@skolan.se", "cd@skolan.se"}));
    const QString body = list["body"].toString();
    for (const char* part : {"----------------- vecka 34 -----------------", "Måndag 20 aug", "Onsdag 22 aug",
                             "Studiedag", " 8.00 -  8.40  SV (delad)", "Fråga ola@skolan.se, se skolan.se/prov.",
                             "Not för detta schema: Prov på fredag", "Signaturer", "CD Carl Dahl cd@skolan.se"})
        EXPECT_TRUE(body.contains(QString::fromUtf8(part))) << part;
    EXPECT_TRUE(list["crlf_end"].toBool());
}

}  // namespace
