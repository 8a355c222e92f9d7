/*
 * Tests of write_link_page, which writes an HTML page of links to exported files and reports
 * through a scripted dialog when it cannot. Each test fills the fixture's records (one_week,
 * several_weeks, add_file, link_cell) and settings, writes "PDF.htm" with a title and a link kind,
 * then checks the raw lines or the structure that parsed_link_page reads back: a list of headings
 * and tables of rows of cells. The link kind chooses between popup cells and plain links and
 * between week labels and file labels.
 */
#include "output/link_page.h"

#include "export_pages/link_files_fixture.h"

#include <QDir>
#include <QUrl>

namespace {

// Writes the page, expecting success, and returns it parsed; callers that need the failure path
// call write_link_page themselves.
struct LinkPageTest : LinkFilesTest {
    QJsonObject write(const QString& title, int kind) {
        EXPECT_TRUE(write_link_page(source(), path("PDF.htm"), title, kind));
        return parsed_link_page(path("PDF.htm"));
    }
};

// Over the link kinds, with one week and with several: the section heading
// (kind 5 only, as there is one kind), the green heading row (several weeks,
// kinds 1 and 3) and the form of a cell, each cell one line.
TEST_F(LinkPageTest, CellsAndHeadingsFollowTheLinkKindAndTheWeeks) {
    // One link kind with one week or several, and the format of its cell: %1 is the address, %2
    // the text shown.
    struct Case {
        int kind;
        bool several;
        const char* cell;
    };
    // Kind 1 links open the file in a popup window through onClick, with "#" as the href.
    const char* popup = "<td bgcolor=\"#FFFFFF\"><b><a href=\"#\" onClick=\"window.open('%1','popup', 'width=510, "
                        "height=506');\">%2</a></b></td>";
    const char* plain = "<td bgcolor=\"#FFFFFF\"><b><a href=\"%1\">%2</a></b></td>";
    // Kinds 4 and 5 are checked with several weeks only.
    const QList<Case> cases{{1, false, popup}, {1, true, popup}, {2, false, plain}, {2, true, plain},
                            {3, false, plain}, {3, true, plain}, {4, true, plain},  {5, true, plain}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "kind " << c.kind << (c.several ? " several weeks" : " one week"));
        // Records and last_row are reset so that no case sees the cells of the one before it.
        records = LinkRecords{};
        last_row = first_row;
        if (c.several)
            several_weeks();
        else
            one_week({"7A", "7B", "7C"});
        const QJsonObject page = write(QStringLiteral("Scheman"), c.kind);
        ASSERT_FALSE(page.isEmpty());
        // Kinds 3 and 5, and kind 1 with several weeks, show "v" and the week; the rest show the
        // file name. With several weeks, kind 3 shows "v1834"; with one week, kind 2 shows "7A",
        // the file "7A.htm" less its four-character ending.
        const bool week_text = c.kind == 3 || c.kind == 5 || (c.kind == 1 && c.several);
        const QString file = c.several ? QStringLiteral("1834-7A.htm") : QStringLiteral("7A.htm");
        const QString shown = week_text ? (c.several ? QStringLiteral("v1834") : QStringLiteral("v7"))
                                        : file.chopped(4);
        EXPECT_TRUE(lines(path("PDF.htm")).contains(QString::fromUtf8(c.cell).arg(file, shown)));

        const QJsonArray headings = page["headings"].toArray();
        EXPECT_EQ(headings.contains(QJsonArray{"h4", "Klasser"}), c.kind == 5);
        EXPECT_TRUE(headings.contains(QJsonArray{"h2", "Scheman"}));
        const QJsonArray rows = page["tables"].toArray()[0].toArray();
        // Only kinds 1 and 3 with several weeks get the green row naming the class, so several
        // weeks give three rows, or four with that heading row.
        const bool heading_row = c.several && (c.kind == 1 || c.kind == 3);
        ASSERT_EQ(rows.size(), (c.several ? 3 : 1) + (heading_row ? 1 : 0));
        const QJsonArray first = rows[0].toArray();
        // Each row has ten cells; the tenth is empty here.
        ASSERT_EQ(first.size(), 10);
        EXPECT_EQ(first[0].toObject()["bgcolor"], heading_row ? "#B0FFB0" : "#FFFFFF");
        EXPECT_EQ(first[0].toObject()["text"], heading_row ? "7A" : shown);
        EXPECT_EQ(first[9].toObject()["text"], "");
        // With several weeks the last row's second cell links "1836-7B.htm"; with one week the
        // third cell of the only row links "7C.htm".
        const QJsonObject last_cell = rows.last().toArray()[c.several ? 1 : 2].toObject();
        if (c.kind == 1) {
            EXPECT_EQ(last_cell["href"], "#");
            EXPECT_TRUE(last_cell["onclick"].toString().startsWith(
                QStringLiteral("window.open('%1'").arg(c.several ? "1836-7B.htm" : "7C.htm")));
        } else {
            EXPECT_EQ(last_cell["href"], c.several ? "1836-7B.htm" : "7C.htm");
        }
    }
}

// A cell's week is the number its label begins with, as the number is
// written: no leading zero, a sign kept, at most ten digits.
TEST_F(LinkPageTest, WeekCellsShowTheNumberTheLabelBeginsWith) {
    // Traced: "0834-7A" gives v834, " 12" gives v12, "Ab" has no digits and gives v0,
    // "12345678901" is cut to ten digits, and "999999999-x" and "12345x" stop at the first
    // non-digit.
    one_week({"0834-7A", "-5", " 12", "Ab", "12345678901", "999999999-x", "1834-7A", "12345x", "1834"});
    write(QStringLiteral("Scheman"), 3);
    const QJsonArray cells = parsed_link_page(path("PDF.htm"))["tables"].toArray()[0].toArray()[0].toArray();
    QStringList shown;
    for (int c = 0; c < 9; ++c) shown << cells[c].toObject()["text"].toString();
    EXPECT_EQ(shown, QStringList({"v834", "v-5", "v12", "v0", "v1234567890", "v999999999", "v1834", "v12345", "v1834"}));
}

// The lines before the tables, with the logo and the links of the lists
// export; the labels of long titles, cross timetables and students.
TEST_F(LinkPageTest, HeadLogoLinksAndLabels) {
    s.link_page_logo = QStringLiteral("bilder/logo.gif");
    s.link_page_font = QStringLiteral("Verdana");
    s.link_html = QStringLiteral("http://skolan.se/webb/");
    s.link_pdf = QStringLiteral("http://skolan.se/pdf/PDF.htm");
    s.link_lists = QStringLiteral("http://skolan.se/listor/");
    one_week({"7A", "Naturvetenskap", "K-Tvärscheman"});
    // A student's file, passed true as the last argument, whose title holds markup; it is placed
    // in a cell of section 1.
    const int student = records.add_file(QStringLiteral("7A_Bo.htm"), QStringLiteral("7A <b>Bo</b>"), 0, true);
    records.link_cell(1, 1, 4) = student;
    write(QStringLiteral("Listor v 34"), 2);
    const QStringList written = lines(path("PDF.htm"));
    const QStringList head{"<html>",
                           "<head>",
                           "<title>Exempelskolan lå 18/19</title>",
                           "</head>",
                           "<body bgcolor=#FFFFFF>",
                           "<blockquote>",
                           "&nbsp;<br>",
                           "<img SRC=\"bilder/logo.gif\" vspace=8>",
                           "<font face=\"Verdana\" color=#000000>",
                           "<h4>Exempelskolan lå 18/19</h4>",
                           "<h4><b>",
                           "<a href=\"http://skolan.se/webb/\">Scheman webbvisning</a><br><a "
                           "href=\"http://skolan.se/pdf/PDF.htm\">Scheman PDF</a></b></h4>",
                           "<h2>Listor v 34</h2>",
                           "<table BORDER=0 CELLSPACING=0 CELLPADDING=4 COLS=10 >",
                           "<tr>"};
    // Title and h4 come from the school name and year; the logo line, the font line and the links
    // of the lists export come from the settings set above.
    EXPECT_EQ(written.mid(0, head.size()), head);
    EXPECT_EQ(written.mid(written.size() - 4),
              QStringList({"</tr>", "</table><br>&nbsp;<br>", "</font></blockquote></body></html>", ""}));
    const QJsonArray cells = parsed_link_page(path("PDF.htm"))["tables"].toArray()[0].toArray()[0].toArray();
    QStringList labels;
    for (int c = 0; c < 4; ++c) labels << cells[c].toObject()["text"].toString();
    // Here each label shown is at most eleven characters: "Naturvetenskap" is cut, "K-" is dropped
    // from "K-Tvärscheman", and the student's title loses its last character, breaking its closing
    // tag.
    EXPECT_EQ(labels, QStringList({"7A", "Naturvetens", "Tvärscheman", "7A <b>Bo</b"}));

    // Without a logo the img line is left out, so the font line moves up to the eighth line.
    s.link_page_logo.clear();
    write(QStringLiteral("Listor v 34"), 2);
    EXPECT_EQ(lines(path("PDF.htm"))[7], "<font face=\"Verdana\" color=#000000>");
}

// Several kinds give a heading per kind at the section where it begins.
TEST_F(LinkPageTest, SeveralKindsHeadTheirSections) {
    one_week({"7A"});
    // A second section with its own title; the heading shows "Personal", without the title's first
    // two characters.
    records.link_section = 2;
    records.link_section_count = 2;
    records.link_section_title(2) = QStringLiteral("02Personal");
    records.link_cell(2, 0, 0) = 1;
    records.link_cell(2, 1, 1) = records.add_file(QStringLiteral("AB.htm"), QStringLiteral("AB"), 0);
    const QJsonArray headings = write(QStringLiteral("Scheman"), 1)["headings"].toArray();
    // Headings come in page order: school, page title, then one h4 per section.
    EXPECT_EQ(headings, (QJsonArray{QJsonArray{"h4", "Exempelskolan lå 18/19"}, QJsonArray{"h2", "Scheman"},
                                    QJsonArray{"h4", "Klasser"}, QJsonArray{"h4", "Personal"}}));
}

// With no exported files, nothing is written and no message is shown.
TEST_F(LinkPageTest, NothingExportedWritesNothing) {
    EXPECT_FALSE(write_link_page(source(), path("PDF.htm"), QStringLiteral("Scheman"), 1));
    EXPECT_FALSE(QFile::exists(path("PDF.htm")));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

// A page that cannot be written: the message, and nothing in its place.
TEST_F(LinkPageTest, FailureShowsTheMessageAndWritesNothing) {
    one_week({"7A"});
    // A folder with the page's name makes writing fail, and it is still there afterwards.
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("PDF.htm")));
    EXPECT_FALSE(write_link_page(source(), path("PDF.htm"), QStringLiteral("Scheman"), 1));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const ScriptedDialogs::Shown& shown = dialogs.messages().front();
    EXPECT_TRUE(shown.text.startsWith(QStringLiteral("Fel vid skrivning av länksida.\r\n"))) << shown.text.toStdString();
    // The message has the fixed first line and more text after it.
    EXPECT_GT(shown.text.size(), QStringLiteral("Fel vid skrivning av länksida.\r\n").size());
    EXPECT_EQ(shown.title, "Skriv länksida");
    EXPECT_EQ(shown.icon, MessageIcon::Exclamation);
    EXPECT_TRUE(QFileInfo(path("PDF.htm")).isDir());
}

// File names holding a quote, "&", "#" or "?" reach their own files; a
// plain name is written as it stands.
TEST_F(LinkPageTest, FileNamesWithQuotesAndHashesReachTheirFiles) {
    // Names holding a quote, "&", "#", "?" and a double quote, and one plain name.
    one_week({"7'A#1", "O\"Neil&Co?", "7C"});
    for (const int kind : {1, 2}) {
        SCOPED_TRACE(kind);
        const QJsonArray cells = write(QStringLiteral("Scheman"), kind)["tables"].toArray()[0].toArray()[0].toArray();
        ASSERT_EQ(cells.size(), 10);
        for (int c = 0; c < 3; ++c) {
            const QString name = records.export_file_names[c + 1];
            const QJsonObject cell = cells[c].toObject();
            EXPECT_EQ(cell["text"], records.export_file_titles[c + 1]);
            QString address = cell["href"].toString();
            if (kind == 1) {
                const QString onclick = cell["onclick"].toString();
                const QString start = QStringLiteral("window.open('");
                ASSERT_TRUE(onclick.startsWith(start)) << onclick.toStdString();
                // For kind 1, the address is read from the onclick text between "window.open('"
                // and the next quote, so a quote left in it would cut it short.
                address = onclick.mid(start.size(), onclick.indexOf(u'\'', start.size()) - start.size());
            }
            // Decoding the percent escapes gives back the file name; only the plain "7C" is
            // written unchanged.
            EXPECT_EQ(QUrl::fromPercentEncoding(address.toUtf8()), name);
            EXPECT_EQ(address == name, c == 2);
        }
    }
}

}  // namespace
