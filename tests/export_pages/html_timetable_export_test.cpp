#include "export_pages/html_timetable_export.h"

#include "grid/list_boxes.h"
#include "model/text_helpers.h"
#include "model/week_calendar.h"
#include "output/pdf_file_names.h"
#include "platform/codepage.h"
#include "support/ftp_test_server.h"
#include "support/lesson_rows.h"
#include "support/link_pages.h"
#include "support/test_session.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

// The output of the page reader of the tests (html5lib, headless Chromium).
QByteArray read_pages(const QStringList& arguments) {
    QProcess process;
    process.start(QStringLiteral("/usr/bin/python3"),
                  QStringList{QStringLiteral(PLANORA_TESTS "/support/html_pages.py")} + arguments);
    if (!process.waitForFinished(60000)) return {};
    return process.readAllStandardOutput().trimmed();
}

// A weekly school with classes 7A 7B, staff AB CD and rooms R1 R2, one
// lesson of 7A with AB in R1 on Monday at 8.00, exported into a folder of the
// test. The link step records its calls and the records; the yield can press
// "Avbryt".
struct HtmlExportTest : TestSession, ::testing::Test {
    Timetable& t = session.timetable;
    Settings& s = session.settings;
    ExportDialogState& state = session.export_dialog;
    QTemporaryDir folder;
    QStringList link_pages;
    LinkRecords records;
    int yields = 0;
    int cancel_at_yield = 0;

    HtmlExportTest() {
        s.weekly_mode = 1;
        s.export_folder_html = folder.path();
        set_lists("7A\r\n7B", "AB\r\nCD", "R1\r\nR2");
        t.subject_designations[1] = QStringLiteral("MA");
        t.subject_full_names[1] = QStringLiteral("Matematik");
        add_lesson(1, 1, 97, 60, entity_codes({1}), entity_codes({1}), entity_codes({1}));
        state.weeks_edit = QStringLiteral("1306");
        state.selection_edits[0] = QStringLiteral("7A 7B");
    }

    void set_lists(const char* classes, const char* staff, const char* rooms) {
        t.class_list_text = QString::fromUtf8(classes);
        t.staff_list_text = QString::fromUtf8(staff);
        t.room_list_text = QString::fromUtf8(rooms);
        parse_class_list(session);
        parse_staff_list(session);
        parse_room_list(session);
    }

    int add_lesson(int subject, int day, int start, int length, const QString& classes, const QString& staff,
                   const QString& rooms) {
        const int l = ++t.lesson_count;
        auto& row = t.lesson_table[size_t(l)];
        row[col_subject] = int16_t(subject);
        row[col_day] = int16_t(day);
        row[col_start] = int16_t(start);
        row[col_length] = int16_t(length);
        t.lesson_classes[size_t(l)] = classes;
        t.lesson_staff[size_t(l)] = staff;
        t.lesson_rooms[size_t(l)] = rooms;
        return l;
    }

    void run() {
        link_pages.clear();
        records = LinkRecords{};
        ExportRunControls controls;
        controls.yield = [this] { return ++yields == cancel_at_yield; };
        export_html_timetables(
            session,
            [this](const ExportPageInputs&, FileExportRun& run, const QString& path, const QString& title, int kind) {
                link_pages << QStringLiteral("%1|%2|%3").arg(path.mid(folder.path().size() + 1), title).arg(kind);
                records = run.records;
                QFile page(path);
                return page.open(QIODevice::WriteOnly) && page.write("<html>") == 6;
            },
            controls);
    }

    // The files of the folder, by name, without the link page.
    QStringList files() const {
        QStringList names = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
        names.removeIf([](const QString& name) { return name.startsWith(QLatin1String("scheman")); });
        return names;
    }
    void clear_folder() {
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files)) QDir(folder.path()).remove(name);
    }

    QString recorded(const QStringList& table) const {
        return QStringList(table.mid(1, records.export_file_count)).join(u' ');
    }

    QString page(const QString& name) const {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::ReadOnly)) return {};
        return codepage::decode(file.readAll());
    }
};

TEST_F(HtmlExportTest, FileNamesTitlesAndLinkTitleFollowTheWeeks) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* files;
        const char* titles;
        const char* link_page;
    };
    const Case cases[] = {
        {"one week", [] {}, "1306-7A.htm 1306-7B.htm", "7A 7B", "scheman.htm|Scheman - webbvisning vecka 6|1"},
        {"several weeks", [this] { state.weeks_edit = QStringLiteral("1306-1307"); },
         "1306-7A.htm 1306-7B.htm 1307-7A.htm 1307-7B.htm", "1306-7A 1306-7B 1307-7A 1307-7B",
         "scheman.htm|Scheman - webbvisning v 6 - v 7|1"},
        {"a period designation", [this] { state.period_edit = QStringLiteral("Höstterminen"); },
         "1306-7A.htm 1306-7B.htm", "7A 7B", "scheman.htm|Scheman - webbvisning Höstterminen|1"},
        {".aspx", [this] { state.aspx_checks[0] = true; }, "1306-7A.aspx 1306-7B.aspx", "7A 7B",
         "scheman.aspx|Scheman - webbvisning vecka 6|1"},
        {"outside weekly scheduling",
         [this] {
             s.weekly_mode = 0;
             state.weeks_edit.clear();
             t.class_designations[1] = QStringLiteral("7.A");
             t.room_designations[2] = QStringLiteral("SLÖJD 2");
             state.selection_edits[0] = QStringLiteral("7.A");
             state.selection_edits[2] = QStringLiteral("SLÖJD 2");
         },
         "7A.htm SLO1JD_2.htm", "7.A SLÖJD 2", "scheman.htm|Scheman - webbvisning|1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings saved_settings = s;
        const Timetable saved_timetable = t;
        const ExportDialogState saved_state = state;
        clear_folder();
        c.set();
        run();
        EXPECT_EQ(files().join(u' '), QString::fromUtf8(c.files));
        EXPECT_EQ(recorded(records.export_file_titles), QString::fromUtf8(c.titles));
        EXPECT_EQ(link_pages.join(u','), QString::fromUtf8(c.link_page));
        EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().value(0).text.toStdString();
        s = saved_settings;
        t = saved_timetable;
        state = saved_state;
    }
}

TEST_F(HtmlExportTest, TodaysWeekMovesTheFirstWeekOnlyInsideTheRange) {
    state.selection_edits[0] = QStringLiteral("7A");
    state.weeks_edit = QStringLiteral("1306-1310");
    const struct {
        int today;
        const char* files;
    } cases[] = {
        {1308, "1308-7A.htm 1309-7A.htm 1310-7A.htm"},
        {1310, "1306-7A.htm 1307-7A.htm 1308-7A.htm 1309-7A.htm 1310-7A.htm"},
        {1306, "1306-7A.htm 1307-7A.htm 1308-7A.htm 1309-7A.htm 1310-7A.htm"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.today);
        clear_folder();
        session.view.todays_week = int16_t(c.today);
        run();
        EXPECT_EQ(files().join(u' '), QString::fromUtf8(c.files));
    }
    // Shown passed weeks keep the range as chosen.
    clear_folder();
    s.show_passed_weeks = 1;
    session.view.todays_week = 1308;
    run();
    EXPECT_EQ(files().size(), 5);
}

TEST_F(HtmlExportTest, RefusalsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* message;
        const char* title;
    };
    const Case cases[] = {
        {"seven days", [this] { s.days_per_week = 7; }, "HTML-export är inte tillgänglig för 7-dagarsscheman.",
         "Exportera scheman som HTML"},
        {"classes with students",
         [this] {
             state.selection_edits[0] = QStringLiteral("ALLA");
             session.selected_students = QStringLiteral("0001");
         },
         "Klass- och elevscheman kan inte exporteras tillsammans.", "Exportera scheman som HTML"},
        {"a school day without length", [this] { s.day_end = s.day_start; },
         "Fel vid skapande av html-filer.\r\nSkoldagens sluttid måste ligga efter starttiden.", "HTML-export"},
        {"no export folder", [this] { s.export_folder_html.clear(); }, "Exportmapp ej vald i Planora.ini.",
         "Export av schemalistor"},
        {"no upload data", [this] { state.html_upload_check = true; }, "Uppladdningsdata saknas i Planora.ini.",
         "Uppladdning av schemalistor"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Settings saved_settings = s;
        const ExportDialogState saved_state = state;
        dialogs.clear();
        c.set();
        run();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_EQ(dialogs.shown[0].text, QString::fromUtf8(c.message));
        EXPECT_EQ(dialogs.shown[0].title, QString::fromUtf8(c.title));
        EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);
        EXPECT_TRUE(files().isEmpty());
        s = saved_settings;
        state = saved_state;
        session.selected_students.clear();
    }
    // Without lessons the run ends at once, without a message.
    dialogs.clear();
    t.lesson_count = 0;
    run();
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(HtmlExportTest, QuestionJoinsAddressAndFolderAsTheyStandAndAsksForThePassword) {
    state.html_upload_check = true;
    s.upload_url = QStringLiteral("ftp.skolan.se/");
    s.upload_user = QStringLiteral("skola");
    s.upload_folder_html = QStringLiteral("/scheman");
    dialogs.inputs = {QStringLiteral("  ")};
    run();
    // A blank password ends the run without a question.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Password);
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av PDF-filer");
    EXPECT_TRUE(files().isEmpty());

    dialogs.clear();
    s.upload_password = QStringLiteral("lagrat");
    dialogs.answers = {Answer::No};
    state.set_name_combo = QStringLiteral("Vecka");
    run();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Vill du exportera valda scheman (Vecka)\r\nsom HTML i mappen " + folder.path() +
                                         "/\r\noch ladda upp dem till ftp.skolan.se//scheman?");
    EXPECT_EQ(dialogs.shown[0].title, "Exportera scheman som HTML");
    EXPECT_TRUE(files().isEmpty());
}

TEST_F(HtmlExportTest, LessonsOfAPage) {
    set_lists("7A\r\n7B", "AB", "R1");
    state.selection_edits[1] = QStringLiteral("AB");
    t.subject_designations[2] = QStringLiteral("ARB");
    t.subject_kinds[2] = -1;
    t.subject_designations[3] = QStringLiteral("MÖ");
    t.subject_no_collision_check[3] = 1;
    // After the 8.00 lesson: a working-time block at the same time, an
    // unchecked subject, a lesson running past the day's end and one before its start.
    add_lesson(2, 1, 97, 60, QString(), entity_codes({1}), QString());
    add_lesson(3, 2, 97, 60, entity_codes({1}), entity_codes({1}), QString());
    add_lesson(1, 3, s.day_end - 6, 60, entity_codes({1}), entity_codes({1}), QString());
    add_lesson(1, 4, s.day_start - 1, 60, entity_codes({1}), entity_codes({1}), QString());
    run();
    const auto box_count = [this](const QString& name) { return int(page(name).count(QStringLiteral("id=ruta"))); };
    EXPECT_EQ(box_count("1306-7A.htm"), 2);
    // 7B has no lesson: with the link box it still gets a page.
    EXPECT_EQ(box_count("1306-7B.htm"), 0);
    EXPECT_TRUE(QFile::exists(folder.filePath("1306-7B.htm")));
    // Working time first, under the lesson at the same time.
    const QString staff_page = page("1306-AB.htm");
    EXPECT_EQ(box_count("1306-AB.htm"), 3);
    EXPECT_LT(staff_page.indexOf(QStringLiteral(">ARB&nbsp;")), staff_page.indexOf(QStringLiteral(">MÖ&nbsp;")));
    EXPECT_LT(staff_page.indexOf(QStringLiteral(">MÖ&nbsp;")), staff_page.indexOf(QStringLiteral(">MA&nbsp;")));
    EXPECT_EQ(records.export_kinds_mask, 1 + 2 + 4);

    // The menu item hides the unchecked subjects; with the link page a class
    // without lessons gets no page and an empty cell.
    clear_folder();
    session.view.hide_unchecked_subjects = true;
    s.link_box = 0;
    run();
    EXPECT_EQ(files().join(u' '), "1306-7A.htm 1306-AB.htm");
    EXPECT_EQ(box_count("1306-7A.htm"), 1);
    EXPECT_EQ(box_count("1306-AB.htm"), 2);
    EXPECT_EQ(records.link_cell_value(1, 1, 1), 1);
    EXPECT_EQ(records.link_cell_value(1, 1, 2), 0);
    EXPECT_EQ(records.link_cell_value(2, 1, 1), 2);
}

TEST_F(HtmlExportTest, StudentsInTheirOrderWithEscapedNames) {
    set_lists("7A\r\n8B", "AB", "R1");
    state.selection_edits[0].clear();
    t.student_count = 3;
    t.student_table[1] = {QStringLiteral("Bo <Berg>"), QStringLiteral("0001"), QStringLiteral("8B")};
    t.student_table[2] = {QStringLiteral("Åsa Ek"), QStringLiteral("0002"), QStringLiteral("7A")};
    t.student_table[3] = {QStringLiteral("Ulf Ny"), QStringLiteral("0003"), QStringLiteral("9C")};
    // Added to a lesson of 8B, removed from the lesson of her own class; the
    // student of a class not listed sees the lesson he is added to, not the
    // lessons without classes.
    const int added = add_lesson(1, 2, 97, 60, entity_codes({2}), entity_codes({1}), QString());
    t.lesson_added_students[size_t(added)] = QStringLiteral("00020003");
    t.lesson_removed_students[1] = QStringLiteral("0002");
    add_lesson(1, 3, 97, 60, QStringLiteral("000X"), entity_codes({1}), QString());
    session.selected_students = QStringLiteral("00020009000100030004");
    s.link_box = 0;
    run();
    EXPECT_EQ(recorded(records.export_file_names), "1306-7A Åsa Ek.htm 1306-8B Bo <Berg>.htm 1306-9C Ulf Ny.htm");
    EXPECT_EQ(files().join(u' '), "1306-7A_A1sa_Ek.htm 1306-8B_Bo_<Berg>.htm 1306-9C_Ulf_Ny.htm");
    EXPECT_EQ(records.link_section_titles.value(1), "01Elever");
    const QString asa = page("1306-7A_A1sa_Ek.htm");
    EXPECT_EQ(asa.count(QStringLiteral("id=ruta")), 1);
    EXPECT_TRUE(asa.contains(QStringLiteral("left:  110px")));
    EXPECT_TRUE(page("1306-8B_Bo_<Berg>.htm").contains(QStringLiteral("Schema för 8B Bo &lt;Berg&gt;</title>")));
    EXPECT_EQ(page("1306-9C_Ulf_Ny.htm").count(QStringLiteral("id=ruta")), 1);
    // Every entry of the list yields, found or not.
    EXPECT_EQ(yields, 5 + 1 + 1);

    // A class page shows its students' other lessons with the menu item.
    session.selected_students.clear();
    state.selection_edits[0] = QStringLiteral("7A");
    run();
    EXPECT_EQ(page("1306-7A.htm").count(QStringLiteral("id=ruta")), 1);
    session.view.added_students_ticked = true;
    run();
    EXPECT_EQ(page("1306-7A.htm").count(QStringLiteral("id=ruta")), 2);
}

// Student names come from the student list: the link page shows them as
// text, in its cells with one week and in its column headings with several.
TEST_F(HtmlExportTest, TheLinkPageShowsStudentNamesAsText) {
    set_lists("7A", "AB", "R1");
    state.selection_edits[0].clear();
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Bo <Berg>"), QStringLiteral("0001"), QStringLiteral("7A")};
    t.student_table[2] = {QStringLiteral("Ek & \"Al\""), QStringLiteral("0002"), QStringLiteral("7A")};
    session.selected_students = QStringLiteral("00010002");
    s.link_box = 0;
    const auto row_texts = [](const QJsonArray& row) {
        QStringList texts;
        for (const QJsonValue& cell : row) texts << cell.toObject()["text"].toString();
        return texts.mid(0, 2);
    };
    export_html_timetables(session, ExportRunControls{});
    QJsonArray rows = parsed_link_page(folder.filePath("scheman.htm"))["tables"].toArray()[0].toArray();
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(row_texts(rows[0].toArray()), QStringList({"7A Bo <Berg", "7A Ek & \"Al"}));

    state.weeks_edit = QStringLiteral("1306-1307");
    export_html_timetables(session, ExportRunControls{});
    rows = parsed_link_page(folder.filePath("scheman.htm"))["tables"].toArray()[0].toArray();
    ASSERT_EQ(rows.size(), 3);
    EXPECT_EQ(row_texts(rows[0].toArray()), QStringList({"7A Bo <Berg>", "7A Ek & \"Al\""}));
    EXPECT_EQ(row_texts(rows[1].toArray()), QStringList({"v1306", "v1306"}));
}

// Two chosen students of one class and name get files of their own.
TEST_F(HtmlExportTest, StudentsOfOneNameGetPagesOfTheirOwn) {
    set_lists("7A\r\n8B", "AB", "R1");
    state.selection_edits[0].clear();
    t.student_count = 2;
    t.student_table[1] = {QStringLiteral("Erik Ek"), QStringLiteral("0001"), QStringLiteral("7A")};
    t.student_table[2] = {QStringLiteral("Erik Ek"), QStringLiteral("0002"), QStringLiteral("7A")};
    session.selected_students = QStringLiteral("00010002");
    s.link_box = 0;
    run();
    EXPECT_EQ(files().join(u' '), "1306-7A_Erik_Ek.htm 1306-7A_Erik_Ek_2.htm");
}

// A room named as a class gets a page of its own, and the link leads to it.
TEST_F(HtmlExportTest, TimetablesOfOneFileNameGetPagesOfTheirOwn) {
    set_lists("7A\r\n7B", "AB", "7A");
    state.selection_edits[0] = QStringLiteral("7A");
    state.selection_edits[2] = QStringLiteral("7A");
    run();
    EXPECT_EQ(files().join(u' '), "1306-7A.htm 1306-7A_2.htm");
    EXPECT_EQ(recorded(records.export_file_names), "1306-7A.htm 1306-7A_2.htm");
    EXPECT_NE(page("1306-7A.htm"), page("1306-7A_2.htm"));
}

// Outside weekly scheduling a timetable named like the link page, in any
// case, gets a page of its own, so that the link page does not write over it.
TEST_F(HtmlExportTest, ATimetableNamedLikeTheLinkPageGetsAPageOfItsOwn) {
    set_lists("7A\r\n7B", "AB", "SCHEMAN");
    s.weekly_mode = 0;
    state.weeks_edit.clear();
    state.selection_edits[0].clear();
    state.selection_edits[2] = QStringLiteral("SCHEMAN");
    run();
    EXPECT_EQ(recorded(records.export_file_names), "SCHEMAN_2.htm");
    EXPECT_EQ(link_pages.join(u','), "scheman.htm|Scheman - webbvisning|1");
}

// In the link box each list leads to the pages of its own kind: the room
// list's 7A to the room's page, not to the class of that name.
TEST_F(HtmlExportTest, TheLinkBoxListsLeadToTheirOwnKindsPages) {
    set_lists("7A\r\n7B", "7A", "7A");
    s.link_box = -1;
    state.selection_edits[0] = QStringLiteral("7A");
    state.selection_edits[1] = QStringLiteral("7A");
    state.selection_edits[2] = QStringLiteral("7A");
    for (const char* weeks : {"1306", "1306-1307"}) {
        SCOPED_TRACE(weeks);
        state.weeks_edit = QString::fromUtf8(weeks);
        clear_folder();
        export_html_timetables(session, ExportRunControls{});
        const QJsonObject box = parsed_link_page(folder.filePath("scheman.htm"));
        const auto first_value = [&](const char* list) {
            return box["selects"][QLatin1String(list)].toArray()[0].toArray()[0].toString();
        };
        // With several weeks the list's values leave the week out.
        const QString week = weeks[4] ? QString() : QStringLiteral("1306-");
        EXPECT_EQ(first_value("kruta"), week + "7A.htm");
        EXPECT_EQ(first_value("pruta"), week + "7A_2.htm");
        EXPECT_EQ(first_value("sruta"), week + "7A_3.htm");
    }
}

TEST_F(HtmlExportTest, CancelWriteErrorAndUploadError) {
    state.selection_edits[1] = QStringLiteral("ALLA");
    cancel_at_yield = 3;  // after the first staff member
    run();
    EXPECT_EQ(files().join(u' '), "1306-7A.htm 1306-7B.htm 1306-AB.htm");
    EXPECT_TRUE(link_pages.isEmpty());
    EXPECT_FALSE(session.cancel_flag);
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 3.");

    // A page that cannot be written ends the run; the pages before stay,
    // and the message names the page with its folder and the cause.
    clear_folder();
    dialogs.clear();
    cancel_at_yield = 0;
    ASSERT_TRUE(QDir(folder.path()).mkdir("1306-7B.htm"));
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Fel vid skapande av html-filer.\r\nKan inte skriva filen " +
                                              folder.filePath("1306-7B.htm") +
                                              ". Det finns en mapp med samma namn.\r\nFiler som skrevs färdigt: 1.");
    EXPECT_EQ(dialogs.messages()[0].title, "HTML-export");
    EXPECT_EQ(files().join(u' '), "1306-7A.htm");
    EXPECT_TRUE(link_pages.isEmpty());
    QDir(folder.path()).rmdir("1306-7B.htm");

    // No server: the pages and the link page stay.
    dialogs.clear();
    state.html_upload_check = true;
    s.upload_url = QStringLiteral("127.0.0.1:1");
    s.upload_user = QStringLiteral("skola");
    s.upload_password = QStringLiteral("x");
    run();
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_TRUE(dialogs.messages()[0].text.startsWith("Fel vid ftp-överföring.\r\n"));
    EXPECT_EQ(dialogs.messages()[0].title, "HTML-export");
    EXPECT_EQ(files().size(), 4);
    EXPECT_TRUE(QFile::exists(folder.filePath("scheman.htm")));
    EXPECT_TRUE(state.html_status_label.isEmpty());
}

// The pages and the link page arrive under their written names.
TEST_F(HtmlExportTest, UploadSendsThePagesAndTheLinkPage) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(QDir(server.root.path()).mkpath("webb"));
    t.class_designations[2] = QStringLiteral("7Ö");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.html_upload_check = true;
    s.upload_url = server.address();
    s.upload_user = FtpTestServer::user;
    s.upload_folder_html = QStringLiteral("webb");
    dialogs.inputs.push_back(QString::fromLatin1(FtpTestServer::password));
    dialogs.answers = {Answer::Yes, Answer::Yes};  // the question, and the server's lack of TLS
    run();
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().value(0).text.toStdString();
    EXPECT_EQ(QDir(server.path("webb")).entryList(QDir::Files, QDir::Name),
              QStringList({"1306-7A.htm", "1306-7O1.htm", "scheman.htm"}));
    EXPECT_TRUE(state.html_status_label.isEmpty());
}

// A name with a character the code page lacks: the link page and the link
// box lead to the page under its name on disk, not to a name cut at a "?".
TEST_F(HtmlExportTest, LinksReachPagesNamedOutsideTheCodePage) {
    t.class_designations[2] = QStringLiteral("7Ł");
    t.lesson_classes[1] = entity_codes({1, 2});
    state.selection_edits[0] = QStringLiteral("ALLA");
    for (const int link_box : {0, 1}) {
        SCOPED_TRACE(link_box);
        s.link_box = int16_t(link_box);
        clear_folder();
        export_html_timetables(session, ExportRunControls{});
        ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().value(0).text.toStdString();
        const QString link_page = page("scheman.htm");
        const QRegularExpression address(QStringLiteral("(1306-7[^'\"]*\\.htm)"));
        QStringList reached;
        for (auto m = address.globalMatch(link_page); m.hasNext();) {
            const QString name = QUrl::fromPercentEncoding(m.next().captured(1).toLatin1());
            if (QFile::exists(folder.filePath(name)) && !reached.contains(name)) reached << name;
        }
        EXPECT_EQ(reached, QStringList({"1306-7A.htm", "1306-7Ł.htm"})) << link_page.toStdString();
    }
}

// The link grid of the pages: one week in rows of ten, a run of one initial
// ending its row in the first section, several weeks in sections of ten.
TEST_F(HtmlExportTest, LinkRecords) {
    const auto names = [](const char* prefix, int count, int first = 0) {
        QStringList list;
        for (int i = 0; i < count; ++i) list << QStringLiteral("%1%2").arg(QString::fromLatin1(prefix)).arg(first + i);
        return list.join(QStringLiteral("\r\n")).toUtf8();
    };
    s.link_box = 0;

    // Eight classes in one row, the staff in the next section.
    set_lists("7A\r\n7B\r\n7C\r\n8A\r\n8B\r\n8C\r\n8D\r\n9A", "AB", "R1");
    state.selection_edits[0] = QStringLiteral("ALLA");
    state.selection_edits[1] = QStringLiteral("ALLA");
    for (int c = 1; c <= 8; ++c) t.lesson_classes[1] += make_entity_code(c);
    run();
    EXPECT_EQ(records.link_cell_value(1, 0, 0), 1);
    EXPECT_EQ(records.link_cell_value(1, 1, 8), 8);
    EXPECT_EQ(records.link_cell_value(2, 1, 1), 9);
    EXPECT_EQ(records.link_section_titles.mid(1, 2), QStringList({"01Klasser", "02Personal"}));
    EXPECT_EQ(records.link_section, 2);

    // Twelve classes: the sixth 7-class, then 8A opens row 2.
    set_lists("7A\r\n7B\r\n7C\r\n7D\r\n7E\r\n7F\r\n8A\r\n8B\r\n8C\r\n8D\r\n8E\r\n8F", "AB", "R1");
    t.lesson_classes[1].clear();
    for (int c = 1; c <= 12; ++c) t.lesson_classes[1] += make_entity_code(c);
    run();
    EXPECT_EQ(records.link_cell_value(1, 1, 6), 6);
    EXPECT_EQ(records.link_cell_value(1, 2, 1), 7);
    EXPECT_EQ(records.link_cell_value(1, 0, 0), 2);

    // 25 staff, three without lessons: rows of ten in their own section, no
    // grouping by initial; the three cells stay empty.
    {
        const QByteArray staff = names("A", 25, 10);
        t.staff_list_text = QString::fromUtf8(staff);
        parse_staff_list(session);
        t.lesson_staff[1].clear();
        for (int p = 1; p <= 25; ++p)
            if (p != 3 && p != 14 && p != 25) t.lesson_staff[1] += make_entity_code(p);
    }
    run();
    EXPECT_EQ(records.link_cell_value(2, 0, 0), 3);
    EXPECT_EQ(records.link_cell_value(2, 1, 3), 0);
    EXPECT_EQ(records.link_cell_value(2, 2, 4), 0);
    EXPECT_EQ(records.link_cell_value(2, 3, 5), 0);
    EXPECT_EQ(records.link_cell_value(2, 3, 4), 12 + 22);
    EXPECT_EQ(records.export_file_count, 12 + 22);

    // Twelve classes over three weeks: sections of ten, a row per week,
    // columns named from the first week; no staff chosen, so the rooms
    // begin where the staff would have.
    state.selection_edits[1].clear();
    state.selection_edits[2] = QStringLiteral("R1");
    t.lesson_rooms[1] = entity_codes({1});
    state.weeks_edit = QStringLiteral("1306-1308");
    run();
    EXPECT_EQ(records.link_cell_value(1, 0, 0), 3);
    EXPECT_EQ(records.link_column_name_value(1, 10), "8D");
    EXPECT_EQ(records.link_column_name_value(2, 2), "8F");
    EXPECT_EQ(records.link_cell_value(2, 3, 2), 36);
    EXPECT_EQ(records.link_section_titles.mid(1, 2), QStringList({"01Klasser", "03Salar"}));
    EXPECT_EQ(records.link_cell_value(3, 3, 1), 39);
    EXPECT_EQ(records.link_section, 3);

    // No class chosen either: the staff take section 1 and group by initial.
    state.selection_edits[0].clear();
    state.selection_edits[2].clear();
    state.weeks_edit = QStringLiteral("1306");
    set_lists("7A", "AA\r\nAB\r\nAC\r\nAD\r\nAE\r\nBA", "R1");
    t.lesson_staff[1] = entity_codes({1, 2, 3, 4, 5, 6});
    state.selection_edits[1] = QStringLiteral("ALLA");
    run();
    EXPECT_EQ(records.link_section_titles.value(1), "01Personal");
    EXPECT_EQ(records.link_cell_value(1, 2, 1), 6);
}

// A chosen class without lessons gives no page and no section; nothing
// chosen at all is said before the question, and no link page is made.
TEST_F(HtmlExportTest, NothingExportedLeavesNoSectionAndNoLinkPage) {
    s.link_box = 0;
    state.selection_edits[0] = QStringLiteral("7B");
    t.lesson_classes[1] = entity_codes({1});
    LinkRecords seen;
    ExportRunControls controls;
    export_html_timetables(
        session, [&](const ExportPageInputs&, FileExportRun& run, const QString&, const QString&, int) {
            seen = run.records;
            return false;
        }, controls);
    EXPECT_EQ(seen.export_file_count, 0);
    EXPECT_EQ(seen.link_section, 1);  // the class kind had a timetable, without a page
    state.selection_edits[0].clear();
    dialogs.clear();
    bool link_page_asked = false;
    export_html_timetables(
        session, [&](const ExportPageInputs&, FileExportRun&, const QString&, const QString&, int) {
            link_page_asked = true;
            return false;
        }, controls);
    EXPECT_FALSE(link_page_asked);
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].text, "Inga val gjorda.");
    EXPECT_TRUE(files().isEmpty());
}

// Pages read back by an HTML parser: the boxes, their positions and their
// hidden details; one of them rendered in a browser, whose mouse-over shows
// the details through the page's own handler.
TEST_F(HtmlExportTest, PagesReadBackAndRendered) {
    t.subject_designations[2] = QStringLiteral("EN");
    s.special_day_count = 1;
    s.special_days[1] = QStringLiteral("130205 Studiedag för personalen");
    state.selection_edits[0] = QStringLiteral("7A");
    state.selection_edits[1] = QStringLiteral("AB");
    state.weeks_edit = QStringLiteral("1306-1307");
    const int half = add_lesson(2, 2, 97, 60, entity_codes({1}), entity_codes({1}), QString());
    t.lesson_table[size_t(half)][col_group_code] = 12;
    const int quarter = add_lesson(2, 3, 97, 60, entity_codes({1}), entity_codes({1}), QString());
    t.lesson_table[size_t(quarter)][col_group_code] = 17;
    const int late = add_lesson(1, 4, 127, 40, entity_codes({1}), entity_codes({1}), QString());
    t.lesson_notes[size_t(late)] = QStringLiteral("<b>prov</b>");
    run();
    ASSERT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().value(0).text.toStdString();

    const QJsonObject parsed =
        QJsonDocument::fromJson(read_pages({QStringLiteral("parse"), folder.filePath("1306-7A.htm"),
                                            folder.filePath("1307-AB.htm")}))
            .object();
    const QJsonObject week6 = parsed.value("1306-7A.htm").toObject();
    EXPECT_EQ(week6.value("boxes").toArray(), QJsonArray({"ruta1", "ruta2", "ruta3", "ruta4"}));
    const QJsonObject positions = week6.value("positions").toObject();
    EXPECT_EQ(positions.value("ruta1").toArray(), QJsonArray({10, 26}));
    EXPECT_EQ(positions.value("ruta2").toArray(), QJsonArray({157, 26}));
    EXPECT_EQ(positions.value("ruta3").toArray(), QJsonArray({234, 26}));
    EXPECT_EQ(positions.value("ruta4").toArray(), QJsonArray({310, 134}));
    const QJsonObject details = week6.value("details").toObject();
    EXPECT_EQ(details.size(), 5);  // the hint text0 and one a box
    for (const char* id : {"text1", "text2", "text3", "text4"}) EXPECT_EQ(details.value(id).toString(), "display: none");
    EXPECT_EQ(parsed.value("1307-AB.htm").toObject().value("boxes").toArray().size(), 4);

    const QString rendered = QString::fromUtf8(read_pages({QStringLiteral("probe"), folder.filePath("1306-7A.htm")}));
    EXPECT_EQ(rendered, "ruta1@10,26 ruta2@157,26 ruta3@234,26 ruta4@310,134 text1:none/block/none");
}

}  // namespace
