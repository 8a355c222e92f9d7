#include "output/link_box.h"

#include "export_pages/link_files_fixture.h"

#include <QDir>
#include <QList>
#include <QStandardPaths>
#include <QUrl>

#include <algorithm>

namespace {

struct LinkBoxTest : LinkFilesTest {
    QJsonObject write(int kind, const char* title = "Scheman") {
        EXPECT_TRUE(write_link_box(source(), path("PDF.htm"), QString::fromUtf8(title), kind));
        return parsed_link_page(path("PDF.htm"));
    }
    // The page after a script of the test, appended to it, ran in a headless
    // browser: its DOM, or a failure when the browser did not finish.
    QString dom_after(const char* name, const char* script) {
        QFile page(path(name));
        EXPECT_TRUE(page.open(QIODevice::Append));
        page.write(script);
        page.close();
        QTemporaryDir profile;
        QProcess browser;
        browser.start(QStandardPaths::findExecutable(QStringLiteral("chromium")),
                      {"--headless", "--no-sandbox", "--disable-gpu", "--user-data-dir=" + profile.path(), "--dump-dom",
                       QUrl::fromLocalFile(path(name)).toString()});
        if (!browser.waitForFinished(30000)) {
            browser.kill();
            browser.waitForFinished(5000);
            ADD_FAILURE() << "chromium did not finish within 30 s";
        }
        return QString::fromUtf8(browser.readAllStandardOutput());
    }
    static bool has_browser() { return !QStandardPaths::findExecutable(QStringLiteral("chromium")).isEmpty(); }
    // A select list's options as "value=text".
    static QStringList options(const QJsonObject& page, const char* list) {
        QStringList result;
        for (const QJsonValue& option : page["selects"][QLatin1String(list)].toArray())
            result << option[0].toString() + u'=' + option[1].toString();
        return result;
    }
};

const char* const open_html =
    "window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=no,resizable=no,width = "
    "510,height=506;');";

// One week of 7A and 7B as HTML pages, on a coloured background.
TEST_F(LinkBoxTest, OneWeekHasNoWeekListAndOpensThePageInAWindow) {
    s.link_box_background = QStringLiteral("FFFFCC");
    one_week({"7A", "7B"});
    write(1, "Scheman v 34");
    QStringList expected{"<html><head>", "<title>Exempelskolan lå 18/19</title>", "<script>"};
    for (const char* list : {"kruta", "pruta", "sruta"})
        expected << QStringLiteral("function ok%1(){").arg(expected.size() / 5 + 1)
                 << QStringLiteral("var namn=document.form1.%1.value").arg(list) << "if(namn=='')return;" << open_html
                 << "}";
    expected << "</script>"
             << "</head>"
             << "<body bgcolor=#FFFFCC>"
             << "<font face=Arial>"
             << "<b>Scheman v 34</b><br>"
             << "<form name='form1'>"
             << "<table border='0'><tr>"
             << "<td><font size=-1>Klass</font></td>"
             << "<tr>"
             << "<td  valign='top'>"
             << "<select name='kruta' size='1'>"
             << "<option value='7A.htm'>7A</option>"
             << "<option value='7B.htm'>7B</option>"
             << "</select>"
             << "<input type='button' value='OK' OnClick='ok1()'>&nbsp;&nbsp;&nbsp;&nbsp;</td>"
             << "</tr></table>"
             << "</form>"
             << "</font></body></html>"
             << "";
    EXPECT_EQ(lines(path("PDF.htm")), expected);
}

// Weeks 1834 to 1836: the Mondays and datum(), the week put before the name,
// onLoad and the week list; the class names without weeks.
TEST_F(LinkBoxTest, SeveralWeeksAddTheWeekListAndItsScript) {
    several_weeks();
    s.link_lists = QStringLiteral("http://skolan.se/listor/");
    const QJsonObject page = write(1);
    const QStringList written = lines(path("PDF.htm"));
    const QStringList script{"<script>",
                             "var v=new Array( 20180820, 20180827, 20180903, 20190101);",
                             "function datum(){",
                             "nu=new Date();",
                             "v0=nu.getFullYear()*10000+(nu.getMonth()+1)*100+nu.getDate();",
                             "for(i=0;i<v.length-1;i=i+1){",
                             "  if(v0>=v[i]&&v0<v[i+1]){",
                             "    document.form1.vruta.selectedIndex=i;",
                             "    break;",
                             "  }",
                             "}",
                             "}",
                             "function ok1(){",
                             "var namn=document.form1.kruta.value",
                             "if(namn=='')return;",
                             "namn=document.form1.vruta.value+'-'+namn",
                             open_html};
    EXPECT_EQ(written.mid(2, script.size()), script);
    EXPECT_TRUE(written.contains("<body onLoad='datum()'>"));
    EXPECT_TRUE(written.contains("<td><font size=-1>Vecka&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;</font></td>"));
    EXPECT_TRUE(written.contains("<option value='1834'> 1834</option>"));
    EXPECT_TRUE(written.contains("<b><font size=-1><a href=\"http://skolan.se/listor/\">Schemalistor</a><br></font></b>"));
    EXPECT_EQ(options(page, "vruta"), QStringList({"1834= 1834", "1835= 1835", "1836= 1836"}));
    EXPECT_EQ(options(page, "kruta"), QStringList({"7A.htm=7A", "7B.htm=7B"}));
}

// Weeks 2652 to 2702 over the year end: the script's dates order the weeks
// across it, so a day chooses the week it lies in, and a day before the
// first week chooses none.
TEST_F(LinkBoxTest, TheWeekScriptChoosesTheWeekOfADateAcrossTheYearEnd) {
    start_kind("01Klasser");
    first_row = find_calendar_row(s, 2652);
    last_row = find_calendar_row(s, 2702);
    ASSERT_EQ(last_row - first_row, 3);  // 2652, 2653, 2701, 2702
    for (const int week : {2652, 2653, 2701, 2702})
        records.add_file(QStringLiteral("%1-7A.htm").arg(week), QStringLiteral("%1-7A").arg(week), 0);
    write(1);
    const QStringList written = lines(path("PDF.htm"));
    const QString prefix = QStringLiteral("var v=new Array(");
    const auto array_line = std::find_if(written.begin(), written.end(),
                                         [&](const QString& line) { return line.startsWith(prefix); });
    ASSERT_NE(array_line, written.end());
    QList<int> v;
    for (const QString& value : array_line->mid(prefix.size()).chopped(2).split(u',')) v << value.toInt();
    // The Mondays as whole dates, then the new year after the last week.
    EXPECT_EQ(v, (QList<int>{20261221, 20261228, 20270104, 20270111, 20280101}));
    if (!has_browser()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    // The week the script chooses on each day (month counted from 0), -1 for none.
    const QString dom =
        dom_after("PDF.htm", "<script>\r\n"
                             "var RealDate=Date, today=[2026,11,14];\r\n"
                             "Date=function(){return new RealDate(today[0],today[1],today[2],12);};\r\n"
                             "window.addEventListener('load',function(){\r\n"
                             "  var f=document.form1, chosen=[];\r\n"
                             "  [[2026,11,14],[2026,11,21],[2026,11,31],[2027,0,3],[2027,0,4],[2027,0,17],\r\n"
                             "   [2027,11,31],[2028,0,1]].forEach(function(day){\r\n"
                             "    today=day;f.vruta.selectedIndex=-1;datum();chosen.push(f.vruta.value||-1);});\r\n"
                             "  var p=document.createElement('pre');p.textContent='chosen='+chosen.join(' ');\r\n"
                             "  document.body.appendChild(p);\r\n"
                             "});\r\n"
                             "</script>\r\n");
    EXPECT_TRUE(dom.contains("chosen=-1 2652 2653 2653 2701 2702 2702 -1")) << dom.right(600).toStdString();
}

// Weeks 1834 and 1836 of the three: the week list and its script offer the
// weeks that were exported, so no choice opens a file that is not there.
TEST_F(LinkBoxTest, TheWeekListOffersOnlyTheWeeksExported) {
    start_kind("01Klasser");
    last_row = first_row + 2;
    for (const int week : {1834, 1836})
        records.add_file(QStringLiteral("%1-7A.htm").arg(week), QStringLiteral("%1-7A").arg(week), 0);
    const QJsonObject page = write(1);
    EXPECT_EQ(options(page, "vruta"), QStringList({"1834= 1834", "1836= 1836"}));
    EXPECT_TRUE(lines(path("PDF.htm")).contains("var v=new Array( 20180820, 20180903, 20190101);"));
}

// A lists export of several weeks: kind 2 never has the week list.
TEST_F(LinkBoxTest, ListsHaveNoWeekList) {
    one_week({"7A", "7B"});
    last_row = first_row + 2;
    const QJsonObject page = write(2);
    const QStringList written = lines(path("PDF.htm"));
    EXPECT_FALSE(page["selects"].toObject().contains("vruta"));
    EXPECT_FALSE(written.join(u'\n').contains("datum"));
    EXPECT_TRUE(written.contains("<body>"));
    EXPECT_TRUE(written.contains("window.open(namn,'','toolbar=no,location=no,status=no,menubar=no,scrollbars=yes,"
                                 "resizable=yes,width = 600,height=600;');"));
    EXPECT_EQ(options(page, "kruta"), QStringList({"7A.htm=7A", "7B.htm=7B"}));
}

// The three rules that give a kind's list a single option, tried file by file.
TEST_F(LinkBoxTest, CrossTimetableMergedFileAndSuffixNameGiveOneOption) {
    struct Case {
        QStringList titles;
        int kind_of_second;
        const char* option;
    };
    const QList<Case> cases{{{"7A", "K-Tvärscheman"}, 0, "K-Tva2rscheman.pdf=Tvärscheman"},
                            {{"7A", "Klasser"}, 0, "Klasser.pdf=Klasser"},
                            {{"7A", "Elevscheman"}, 1, "Elevscheman.pdf=Elevscheman"},
                            {{"K-Tvärscheman", "Klasser"}, 0, "K-Tva2rscheman.pdf=Tvärscheman"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option);
        records = LinkRecords{};
        start_kind("01Klasser");
        records.add_file(c.titles[0] + QStringLiteral(".pdf"), c.titles[0], 0);
        records.add_file(c.titles[1] + QStringLiteral(".pdf"), c.titles[1], c.kind_of_second);
        const QStringList found = options(write(4), "kruta");
        EXPECT_EQ(found, QStringList{QString::fromUtf8(c.option)}) << found.join(u' ').toStdString();
    }
}

// A list word anywhere in a title gives the whole-list option: the word at
// every place in titles of every length around it. A title that holds the
// word only in part leaves the list to the walk.
TEST_F(LinkBoxTest, AListWordAnywhereInATitleGivesTheWholeList) {
    const auto box_lines = [&](const QString& title) {
        records = LinkRecords{};
        start_kind("01Klasser");
        records.export_kinds_mask = 1 | 2 | 8;
        records.add_file(QStringLiteral("7A.pdf"), QStringLiteral("7A"), 0);
        records.add_file(QStringLiteral("hel.pdf"), title, 0);
        return codepage::decode(link_box_bytes(source(), QStringLiteral("Scheman"), 4)).split(QStringLiteral("\r\n"));
    };
    for (const char* word : {"Klasser", "Salar", "K-Tvärscheman"}) {
        const QString option = QStringLiteral("<option value='hel.pdf'>%1</option>")
                                   .arg(word[1] == '-' ? "Tvärscheman" : word);
        for (int before = 0; before <= 6; ++before)
            for (int after = 0; after <= 6; ++after) {
                const QString title = QString(before, u'1') + QString::fromUtf8(word) + QString(after, u'2');
                EXPECT_TRUE(box_lines(title).contains(option)) << title.toStdString();
            }
    }
    for (const char* title : {"Klasse", "lasser", "Klass-er", "K-Tvärschema", "12-Tvärscheman"})
        EXPECT_TRUE(box_lines(QString::fromUtf8(title)).contains("<option value='7A.pdf'>7A</option>")) << title;
}

// An entry finds the first file whose title is its name or begins with its
// name and "-"; a file can serve several entries.
TEST_F(LinkBoxTest, EntriesFindTheFirstFileByTheirNameBeforeADash) {
    t.room_count = 2;
    t.room_designations[1] = QStringLiteral("R1");
    t.room_designations[2] = QStringLiteral("R1-2");
    records.export_kinds_mask = 1 | 2 | 8;
    for (const char* title : {"7B-x-y", "7A-grupp", "7A", "7", "R1-2-3", "R1"})
        records.add_file(QString::fromUtf8(title) + QStringLiteral(".pdf"), QString::fromUtf8(title), 0);
    const QJsonObject page = write(4);
    EXPECT_EQ(options(page, "kruta"), QStringList({"7A-grupp.pdf=7A-grupp", "7B-x-y.pdf=7B-x-y"}));
    EXPECT_EQ(options(page, "sruta"), QStringList({"R1-2-3.pdf=R1-2-3", "R1-2-3.pdf=R1-2-3"}));
}

// Otherwise the list walks the classes, staff and rooms in list order: a
// class without a file has no option, staff show their names as typed.
TEST_F(LinkBoxTest, ListsWalkTheClassesStaffAndRooms) {
    t.staff_count = 2;
    t.staff_signatures[1] = QStringLiteral("AB");
    t.staff_names[1] = QStringLiteral("Anna <i>Berg</i>");
    t.staff_signatures[2] = QStringLiteral("CD");
    t.room_count = 1;
    t.room_designations[1] = QStringLiteral("R1");
    records.export_kinds_mask = 1 | 2 | 4 | 8;
    for (const char* name : {"7C", "7A", "7A", "CD", "AB", "R1"})
        records.add_file(QString::fromUtf8(name) + QStringLiteral(".pdf"), QString::fromUtf8(name), 0);
    const QJsonObject page = write(4);
    EXPECT_EQ(options(page, "kruta"), QStringList({"7A.pdf=7A", "7C.pdf=7C"}));
    EXPECT_EQ(options(page, "pruta"), QStringList({"AB.pdf=Anna Berg", "CD.pdf="}));
    EXPECT_EQ(options(page, "sruta"), QStringList({"R1.pdf=R1"}));
    const QStringList written = lines(path("PDF.htm"));
    EXPECT_TRUE(written.contains("<option value='R1.pdf'>R1</option>&nbsp;&nbsp;&nbsp;&nbsp;"));
    EXPECT_TRUE(written.contains("<option value='AB.pdf'>Anna <i>Berg</i></option>"));
    EXPECT_TRUE(written.contains("<input type='button' value='OK' OnClick='ok3()'></td>"));
    EXPECT_TRUE(written.contains("<td><font size=-1>Personal</font></td>"));
}

// One kind's whole-list file at the start leaves the other list to find its
// entries' files among all that follow.
TEST_F(LinkBoxTest, AWholeListFileFirstLeavesTheOtherListWalkingToTheEnd) {
    t.room_count = 1;
    t.room_designations[1] = QStringLiteral("R1");
    records.export_kinds_mask = 1 | 2 | 8;
    for (const char* name : {"Salar", "7A", "R1", "x", "7A", "7C"})
        records.add_file(QString::fromUtf8(name) + QStringLiteral(".pdf"), QString::fromUtf8(name), 0);
    const QJsonObject page = write(4);
    EXPECT_EQ(options(page, "kruta"), QStringList({"7A.pdf=7A", "7C.pdf=7C"}));
    EXPECT_EQ(options(page, "sruta"), QStringList({"Salar.pdf=Salar"}));
}

TEST_F(LinkBoxTest, NothingExportedOrAFailureWritesNothing) {
    EXPECT_FALSE(write_link_box(source(), path("PDF.htm"), QStringLiteral("Scheman"), 1));
    EXPECT_FALSE(QFile::exists(path("PDF.htm")));
    one_week({"7A"});
    ASSERT_TRUE(QDir(folder.path()).mkdir(QStringLiteral("PDF.htm")));
    EXPECT_FALSE(write_link_box(source(), path("PDF.htm"), QStringLiteral("Scheman"), 1));
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith(QStringLiteral("Fel vid skrivning av länkruta.\r\n")));
    EXPECT_EQ(dialogs.messages()[0].title, "Skapa länkruta");
    EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
}

// File names holding a quote, "&", "#" or "?" keep the list whole and reach
// their own files.
TEST_F(LinkBoxTest, FileNamesWithQuotesAndHashesReachTheirFiles) {
    t.class_designations[1] = QStringLiteral("7'A#1");
    t.class_designations[2] = QStringLiteral("O\"Neil&Co?");
    one_week({"7'A#1", "O\"Neil&Co?", "7C"});
    QStringList found;
    for (const QString& option : options(write(1), "kruta"))
        found << QUrl::fromPercentEncoding(option.section(u'=', 0, 0).toUtf8()) + u'=' + option.section(u'=', 1);
    EXPECT_EQ(found, QStringList({"7'A#1.htm=7'A#1", "O\"Neil&Co?.htm=O\"Neil&Co?", "7C.htm=7C"}));
}

// The box's own script in headless Chromium: with today fixed in week 1835
// the week list shows that week; choosing week 1836 and 7B and pressing
// "OK" opens 1836-7B.htm.
TEST_F(LinkBoxTest, ScriptInABrowserOpensTheChosenWeeksFile) {
    if (!has_browser()) GTEST_SKIP() << "chromium is not installed (scripts/setup installs it)";
    several_weeks();
    write(1);
    const QString dom =
        dom_after("PDF.htm", "<script>\r\n"
                             "var RealDate=Date;Date=function(){return new RealDate(2018,7,29,12,0,0);};\r\n"
                             "var opened=[];window.open=function(u){opened.push(u);};\r\n"
                             "window.addEventListener('load',function(){\r\n"
                             "  var f=document.form1, shown=f.vruta.value;\r\n"
                             "  f.vruta.value='1836';f.kruta.value='7B.htm';\r\n"
                             "  document.getElementsByTagName('input')[0].click();\r\n"
                             "  var p=document.createElement('pre');p.id='probe';\r\n"
                             "  p.textContent='shown='+shown+' opened='+opened.join(',');document.body.appendChild(p);\r\n"
                             "});\r\n"
                             "</script>\r\n");
    EXPECT_TRUE(dom.contains("shown=1835 opened=1836-7B.htm")) << dom.right(600).toStdString();
}

}  // namespace
