#include "list_exports/html_list_export.h"

#include "list_exports/list_export_command.h"
#include "list_exports/list_fixture.h"
#include "platform/text_file.h"
#include "support/ftp_test_server.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

struct HtmlListExportTest : ListFixture, ::testing::Test {
    QTemporaryDir folder;
    ExportRunControls controls;
    int yields = 0;
    int cancel_at_yield = 0;
    struct LinkCall {
        LinkRecords records;
        QString path, title;
        int kind = 0;
    };
    QList<LinkCall> link_calls;
    HtmlListSteps steps;

    HtmlListExportTest() {
        session.view.todays_week = 1850;
        settings.export_folder_lists = folder.path();
        state.Option6 = false;
        state.Option5 = true;
        controls.yield = [this] { return ++yields == cancel_at_yield; };
        controls.ftp_limits = {3000, 3, {}};
        steps.link_page = [this](const LinkRecords& r, const QString& path, const QString& title, int kind) {
            link_calls.append({r, path, title, kind});
        };
    }
    void run() {
        export_lists(session, {[this](const ExportSelection& s) { write_html_lists(session, s, controls, steps); },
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
    state.Text7 = QStringLiteral(" _p ");
    dialogs.answers.push_back(Answer::Yes);
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].title, "Exportera schemalistor som HTML");
    EXPECT_EQ(dialogs.shown[0].text,
              "Vill du exportera valda schemalistor ()\r\nsom HTML i mappen " + folder.path() + "/?");
    EXPECT_EQ(files(), (QStringList{"CD_p.htm", "L-7A.htm", "L-7A_Eva_Ek.htm", "L-7B.htm"}));
    const QString list = file_text("L-7A.htm");
    EXPECT_TRUE(list.startsWith("<html><head><title>Ruvuzove lå 18/19</title></head>|")) << list.toStdString();
    EXPECT_TRUE(list.endsWith("|</font></blockquote></body></html>||"));

    ASSERT_EQ(link_calls.size(), 1);
    const LinkCall& call = link_calls[0];
    EXPECT_EQ(call.path, folder.path() + "/listor.htm");
    EXPECT_EQ(call.title, "Schemalistor v 34 - v 35");
    EXPECT_EQ(call.kind, 2);
    const LinkRecords& r = call.records;
    EXPECT_EQ(r.export_file_count, 4);
    EXPECT_EQ(r.export_file_names.mid(1), (QStringList{"L-7A.htm", "L-7B.htm", "L-7A Eva Ek.htm", "CD_p.htm"}));
    EXPECT_EQ(r.export_file_titles.mid(1), (QStringList{"7A", "7B", "7A Eva Ek", "CD"}));
    EXPECT_EQ(r.link_section_count, 2);
    EXPECT_EQ(r.link_section, 2);
    EXPECT_EQ(r.link_section_titles.mid(1, 2), (QStringList{"01Klasser", "02Personal"}));
    EXPECT_EQ(r.link_cell_value(1, 1, 3), 3);
    EXPECT_EQ(r.link_cell_value(2, 1, 1), 4);
    EXPECT_EQ(r.export_kinds_mask, 1 | 2 | 4);
    EXPECT_TRUE(state.Label9.isEmpty());
}

TEST_F(HtmlListExportTest, StudentsAloneAreTheirOwnSectionAndNothingChosenWritesNothing) {
    session.selected_students = QStringLiteral("k002");
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), QStringList{"L-7B_Olle_Ny.htm"});
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].records.link_section_titles.value(1), "01Elever");

    QDir(folder.path()).removeRecursively();
    QDir().mkpath(folder.path());
    link_calls.clear();
    session.selected_students.clear();
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_TRUE(files().isEmpty());
    ASSERT_EQ(link_calls.size(), 1);
    EXPECT_EQ(link_calls[0].records.export_file_count, 0);
    EXPECT_EQ(link_calls[0].records.link_section, 0);
}

TEST_F(HtmlListExportTest, ACancelDuringTheThirdListKeepsItAndWritesNoLinkPage) {
    choose("ALLA");
    // Two weeks per list: the fifth yield is in the third list.
    cancel_at_yield = 5;
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(files(), (QStringList{"L-7A.htm", "L-7B.htm", "L-8_C.htm"}));
    EXPECT_FALSE(file_text("L-8_C.htm").contains("vecka 35"));
    EXPECT_TRUE(link_calls.isEmpty());
    EXPECT_FALSE(session.cancel_flag);
}

TEST_F(HtmlListExportTest, StopsAndFailuresShowTheirMessages) {
    choose("7A");
    // Any answer but Yes: nothing written, no message.
    dialogs.answers.push_back(Answer::No);
    run();
    EXPECT_TRUE(files().isEmpty());
    EXPECT_EQ(dialogs.shown.size(), 1);

    dialogs.clear();
    settings.export_folder_lists.clear();
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Exportmapp ej vald i Planora.ini.");
    EXPECT_EQ(dialogs.shown[0].title, "Export av schemalistor");

    dialogs.clear();
    settings.export_folder_lists = folder.filePath("saknas");
    dialogs.answers.push_back(Answer::Yes);
    run();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].text.startsWith("Fel vid skapande av html-filer.\r\n"));
    EXPECT_EQ(dialogs.shown[1].title, "Exportera schemalistor som HTML");
    EXPECT_TRUE(link_calls.isEmpty());
}

TEST_F(HtmlListExportTest, TheListsAndTheLinkPageAreUploadedUnderTheirDiskNames) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(QDir(server.root.path()).mkpath("listor"));
    settings.upload_url = server.address();
    settings.upload_user = FtpTestServer::user;
    settings.upload_folder_lists = QStringLiteral("/listor");
    dialogs.inputs.push_back(QString::fromLatin1(FtpTestServer::password));
    state.Check6 = true;
    choose("7A");
    session.selected_students = QStringLiteral("k001");
    // The link page stands in for its writer, which is not part of this run.
    steps.link_page = [](const LinkRecords&, const QString& path, const QString&, int) {
        QFile page(path);
        ASSERT_TRUE(page.open(QIODevice::WriteOnly));
        page.write("<html></html>\r\n");
    };
    dialogs.answers.push_back(Answer::Yes);
    run();
    EXPECT_EQ(QDir(server.path("listor")).entryList(QDir::Files, QDir::Name),
              (QStringList{"L-7A.htm", "L-7A_Eva_Ek.htm", "listor.htm"}));
    const auto question = dialogs.shown.value(1).text;
    EXPECT_TRUE(question.endsWith("och ladda upp dem till " + server.address() + "/listor?"))
        << question.toStdString();
}

}  // namespace
