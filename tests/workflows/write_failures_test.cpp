#include "allocation/allocation_printouts.h"
#include "compressed/overview_commands.h"
#include "export_pages/html_timetable_export.h"
#include "export_pages/pdf_timetable_export.h"
#include "list_exports/calendar_csv_export.h"
#include "list_exports/lesson_table_export.h"
#include "list_exports/list_export_command.h"
#include "model/lesson_table.h"
#include "model/students.h"
#include "platform/atomic_file.h"
#include "printing/timetable_print_job.h"
#include "settings/printer_choice_dialog.h"
#include "settings/settings_file.h"
#include "support/files.h"
#include "support/test_session.h"
#include "workflows/file_set.h"
#include "workflows/shared_use_log.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>
#include <functional>

namespace {

// A copy of the example school (weekly scheduling), opened, with its export
// folders beside it and class 7A in week 2635 chosen in the print/export
// dialog's state.
struct ExampleSchool : TestSession {
    QTemporaryDir dir;
    QString base = dir.filePath(QStringLiteral("exempelskolan"));

    ExampleSchool() {
        session.clock.set_fixed(QDateTime(QDate(2026, 8, 24), QTime(8, 0)));
        const QDir examples(QStringLiteral(PLANORA_TESTS "/../examples"));
        for (const QString& name : examples.entryList({"exempelskolan.*"}, QDir::Files))
            QFile::copy(examples.filePath(name), dir.filePath(name));
        session.config_folder = dir.filePath(QStringLiteral("config"));
        session.working_folder = dir.path();
        session.command_line_file = base + QStringLiteral(".sca");
        open_timetable(session);
        for (const char* folder : {"pdf", "html", "lists"}) QDir(dir.path()).mkdir(QString::fromLatin1(folder));
        session.settings.export_folder_pdf = dir.filePath(QStringLiteral("pdf"));
        session.settings.export_folder_html = dir.filePath(QStringLiteral("html"));
        session.settings.export_folder_lists = dir.filePath(QStringLiteral("lists"));
        session.export_dialog.selection_edits[0] = QStringLiteral("7A");
        session.export_dialog.weeks_edit = QStringLiteral("2635");
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // Every lesson five minutes later and another school name: whatever
    // the program writes next differs from what it wrote before.
    void change_timetable() {
        Timetable& t = session.timetable;
        for (int lesson = 1; lesson <= t.lesson_count; ++lesson) ++t.lesson_table[lesson][col_start];
        session.settings.school_name += QStringLiteral(" Norra");
        session.modified = true;
    }

    // The names of every file below the folder, relative to it.
    QStringList file_names() const {
        QStringList names;
        QDirIterator files(dir.path(), QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (files.hasNext()) names << files.next().mid(dir.path().size() + 1);
        names.sort();
        return names;
    }
};

// A writer of the program: how the test makes it write, which file the fault
// hits, which files must then stay as they were, and what the user is told
// (%1 the failing file's path, %2 the cause).
struct WriterCase {
    QString name = {};
    QString target = {};  // relative to the school's folder
    std::function<void(ExampleSchool&)> set_up = {};
    std::function<void(ExampleSchool&)> write = {};
    QString text = {};
    QString title = {};
    QStringList kept = {};  // the files that must stay; the target alone when empty
    // Writes the earlier version; write itself when empty.
    std::function<void(ExampleSchool&)> earlier = {};
    // The byte partway through the new bytes; half the earlier file when 0.
    qint64 partway = 0;
};

void use_pdf_printout(ExampleSchool& school) {
    school.windows.on_open_printer = [&school](const QString& printer, const QString& document) {
        return open_printer_document(school.session, printer, document, false);
    };
}

void read_students(ExampleSchool& school) {
    Session& session = school.session;
    read_student_list(session.timetable, session.settings, session.dialogs, session.windows, session.clock,
                      session.clipboard, session.config_folder);
}

void export_pdf(ExampleSchool& school) { export_pdf_timetables(school.session, ExportRunControls{}); }
void export_html(ExampleSchool& school) { export_html_timetables(school.session, ExportRunControls{}); }
void export_list_files(ExampleSchool& school) { export_lists(school.session, ExportRunControls{}); }

QList<WriterCase> writer_cases() {
    QList<WriterCase> cases;
    // The timetable's file set, one file failing at a time; a group list
    // makes the set hold every kind of file.
    QStringList set;
    for (const char* extension : {".sca", ".amn", ".kla", ".sig", ".sal", ".elv", ".ini", ".tja", ".tim"})
        set << QStringLiteral("exempelskolan") + QLatin1String(extension);
    for (const QString& file : set)
        cases.append({.name = QStringLiteral("the timetable set, ") + file,
                      .target = file,
                      .set_up = [](ExampleSchool& school) {
                          school.session.timetable.class_group_lists[1] = QStringLiteral("GRP1//ABCD");
                      },
                      .write = [](ExampleSchool& school) { save_timetable(school.session); },
                      .text = QStringLiteral("Fel vid skrivning av fil.\r\nKan inte skriva filen %1. %2"),
                      .title = QStringLiteral("Spara"),
                      .kept = set});
    cases.append({.name = QStringLiteral("the global settings"),
                  .target = QStringLiteral("config/Planora.ini"),
                  .write = [](ExampleSchool& school) {
                      write_settings_file(school.session, global_settings_path(school.session),
                                          SettingsFileKind::Global);
                  },
                  .text = QStringLiteral("Fel vid skrivning av %1\r\n%2"),
                  .title = QStringLiteral("Skriv %1")});
    // Another program opens the timetable after this one: its line is appended.
    cases.append({.name = QStringLiteral("the shared-use log, a line appended at opening"),
                  .target = QStringLiteral("Planora.log"),
                  .set_up = [](ExampleSchool& school) { school.session.settings.shared_use_log = 1; },
                  .write = [](ExampleSchool& school) {
                      school.session.own_log_time_mark = 0;
                      log_timetable_opening(school.session, school.dir.path());
                  },
                  .text = QStringLiteral("Kan inte skriva loggfilen planora.log.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Logga öppning av schema"),
                  .partway = 20});
    // Two other programs have timetables open; this one's line is taken out.
    cases.append({.name = QStringLiteral("the shared-use log, the own line taken out"),
                  .target = QStringLiteral("Planora.log"),
                  .write = [](ExampleSchool& school) {
                      school.session.own_log_time_mark = float(school.session.clock.seconds_since_midnight());
                      remove_own_log_entry(school.session);
                  },
                  .text = QStringLiteral("Kan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Skrivning av Planora.log"),
                  .earlier = [](ExampleSchool& school) {
                      const QByteArray today = school.session.clock.today_yymmdd().toLatin1();
                      ASSERT_TRUE(write_file_bytes(school.path("Planora.log"),
                                                   today + " /SKOLOR/ANNAN /// 100\r\n" + today +
                                                       " /SKOLOR/TREDJE /// 200\r\n"));
                      school.session.settings.shared_use_log = 1;
                      log_timetable_opening(school.session, school.dir.path());
                  },
                  .partway = 20});
    // Two students of the student list share a key: the clash is logged.
    cases.append({.name = QStringLiteral("the student list's error log"),
                  .target = QStringLiteral("Elevlistan.log"),
                  .set_up = [](ExampleSchool& school) {
                      ASSERT_TRUE(write_file_bytes(school.path("elever.txt"),
                                                   "Anna Berg\t0101011234\t7A\r\nBo Ek\t0101011234\t7B\r\n"));
                      school.session.settings.student_list_file = school.path("elever.txt");
                  },
                  .write = read_students,
                  .text = QStringLiteral("Kan inte skriva Elevlistan.log.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Inläsning av elever"),
                  .partway = 20});
    cases.append({.name = QStringLiteral("the PDF timetables"),
                  .target = QStringLiteral("pdf/7A.pdf"),
                  .write = export_pdf,
                  .text = QStringLiteral("Fel vid skrivning av pdf-fil.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("PDF-export")});
    cases.append({.name = QStringLiteral("the HTML timetables"),
                  .target = QStringLiteral("html/2635-7A.htm"),
                  .write = export_html,
                  .text = QStringLiteral("Fel vid skapande av html-filer.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("HTML-export")});
    cases.append({.name = QStringLiteral("the HTML timetables' link page"),
                  .target = QStringLiteral("html/scheman.htm"),
                  .write = export_html,
                  .text = QStringLiteral("Fel vid skrivning av länkruta.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Skapa länkruta")});
    cases.append({.name = QStringLiteral("the PDF lists"),
                  .target = QStringLiteral("lists/L-7A.pdf"),
                  .write = export_list_files,
                  .text = QStringLiteral("Fel vid export.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Exportera schemalistor som PDF")});
    cases.append({.name = QStringLiteral("the HTML lists"),
                  .target = QStringLiteral("lists/L-7A.htm"),
                  .set_up = [](ExampleSchool& school) {
                      school.session.export_dialog.list_pdf_option = false;
                      school.session.export_dialog.list_html_option = true;
                  },
                  .write = export_list_files,
                  .text = QStringLiteral("Fel vid skapande av html-filer.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Exportera schemalistor som HTML")});
    // The subject and the start time.
    cases.append({.name = QStringLiteral("the lesson table"),
                  .target = QStringLiteral("exempelskolan.txt"),
                  .set_up = [](ExampleSchool& school) {
                      school.session.export_dialog.column_order_edits[0] = QStringLiteral("1");
                      school.session.export_dialog.column_order_edits[2] = QStringLiteral("2");
                  },
                  .write = [](ExampleSchool& school) { export_lesson_table(school.session, {}); },
                  .text = QStringLiteral("Kan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Exportera till kalkylprogram")});
    cases.append({.name = QStringLiteral("the calendar"),
                  .target = QStringLiteral("lists/Kalender-v2635.csv"),
                  .set_up = [](ExampleSchool& school) { school.session.export_dialog.current_tab = tab_calendar; },
                  .write = [](ExampleSchool& school) { export_calendar(school.session); },
                  .text = QStringLiteral("Kan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Exportera csv-fil")});
    cases.append({.name = QStringLiteral("the compressed overview"),
                  .target = QStringLiteral("pdf/Klassöversikt-2635.pdf"),
                  .set_up = [](ExampleSchool& school) {
                      school.session.export_dialog.current_tab = tab_overviews;
                      school.session.export_dialog.per_entity_option = true;
                  },
                  .write = [](ExampleSchool& school) { export_overviews_pdf(school.session); },
                  .text = QStringLiteral("Fel vid skrivning av pdf-fil.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("PDF-export")});
    // Without a printer "Skriv ut" asks for a PDF file: the earlier one is
    // replaced after a Yes.
    cases.append({.name = QStringLiteral("a printout without a printer"),
                  .target = QStringLiteral("Scheman.pdf"),
                  .set_up = use_pdf_printout,
                  .write = [](ExampleSchool& school) {
                      school.dialogs.file_names.push_back(school.path(QStringLiteral("Scheman.pdf")));
                      print_timetables(school.session, {});
                  },
                  .text = QStringLiteral("Fel vid utskrift.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Skriv ut")});
    cases.append({.name = QStringLiteral("the staff allocation printout without a printer"),
                  .target = QStringLiteral("Tjänstefördelning.pdf"),
                  .set_up = use_pdf_printout,
                  .write = [](ExampleSchool& school) {
                      school.dialogs.file_names.push_back(school.path(QStringLiteral("Tjänstefördelning.pdf")));
                      print_allocation_by_staff(school.session);
                  },
                  .text = QStringLiteral("Fel vid utskrift.\r\nKan inte skriva filen %1. %2"),
                  .title = QStringLiteral("Utskrift av tjänstefördelning, personal")});
    return cases;
}

// An earlier version is written; the timetable changes; then a write at the
// file's first byte, a write partway through and the sync at its end fail
// in turn. Each time the earlier files stay byte for byte, no temporary file
// is left, and the user is told once, in Swedish, which file failed and why.
// Without a fault the writer then does replace the file, so the run under
// the fault did have something new to write.
void check_writer(const WriterCase& c) {
    ExampleSchool school;
    if (c.set_up) c.set_up(school);
    (c.earlier ? c.earlier : c.write)(school);
    const QStringList kept = c.kept.isEmpty() ? QStringList{c.target} : c.kept;
    QMap<QString, QByteArray> earlier;
    for (const QString& name : kept) {
        earlier[name] = file_bytes(school.path(name));
        ASSERT_FALSE(earlier[name].isEmpty()) << name.toStdString();
    }
    const QStringList names = school.file_names();
    school.change_timetable();
    const QString target = school.path(c.target);
    const qint64 partway = c.partway > 0 ? c.partway : earlier[c.target].size() / 2;
    const struct {
        const char* name;
        WriteFault fault;
    } faults[] = {
        {"write at the first byte", {WriteFault::Where::write, 0, ENOSPC, target}},
        {"write partway", {WriteFault::Where::write, partway, ENOSPC, target}},
        {"sync", {WriteFault::Where::sync, 0, EIO, target}},
    };
    for (const auto& f : faults) {
        SCOPED_TRACE(f.name);
        school.dialogs.clear();
        {
            ScopedWriteFault fault(f.fault);
            c.write(school);
        }
        for (const QString& name : kept) EXPECT_EQ(file_bytes(school.path(name)), earlier[name]) << name.toStdString();
        EXPECT_EQ(school.file_names(), names);
        const QString cause = file_error_cause(f.fault.error_number);
        ASSERT_FALSE(school.dialogs.messages().isEmpty());
        const auto& told = school.dialogs.messages().last();
        EXPECT_EQ(told.text, c.text.arg(target, cause));
        EXPECT_EQ(told.title, c.title.contains(u'%') ? c.title.arg(target) : c.title);
        int told_cause = 0;
        for (const auto& message : school.dialogs.messages()) told_cause += message.text.contains(cause);
        EXPECT_EQ(told_cause, 1);
    }
    EXPECT_TRUE(school.session.modified);
    school.dialogs.clear();
    c.write(school);
    QMap<QString, QByteArray> later;
    for (const QString& name : kept) later[name] = file_bytes(school.path(name));
    EXPECT_NE(later, earlier);
}

TEST(WriteFailures, EveryWriterKeepsTheEarlierFileAndNamesItsFailure) {
    for (const WriterCase& c : writer_cases()) {
        SCOPED_TRACE(c.name.toStdString());
        check_writer(c);
    }
}

// "Avbryt" in the middle of a PDF file that merges every timetable: the
// file in progress is dropped, so the earlier whole file stays.
TEST(WriteFailures, ACancelledMergedPdfExportKeepsTheEarlierFile) {
    ExampleSchool school;
    ExportDialogState& state = school.session.export_dialog;
    state.selection_edits[0] = QStringLiteral("7A 7B 7C");
    state.pdf_merge_options = {false, false, false, true};  // "Alla"
    export_pdf(school);
    ASSERT_TRUE(school.dialogs.messages().isEmpty());
    const QStringList pdfs = QDir(school.path("pdf")).entryList({"*.pdf"}, QDir::Files);
    ASSERT_EQ(pdfs.size(), 1);
    const QString merged = school.path("pdf/" + pdfs[0]);
    const QByteArray earlier = file_bytes(merged);
    const QStringList names = school.file_names();

    school.change_timetable();
    // At the second yield the new file is being written beside the old one.
    int yields = 0;
    bool written_beside = false;
    ExportRunControls controls;
    controls.yield = [&] {
        if (++yields != 2) return false;
        written_beside = school.file_names().size() > names.size();
        return true;
    };
    export_pdf_timetables(school.session, controls);
    EXPECT_TRUE(written_beside);
    EXPECT_EQ(file_bytes(merged), earlier);
    EXPECT_EQ(school.file_names(), names);
    ASSERT_EQ(school.dialogs.messages().size(), 1);
    EXPECT_EQ(school.dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 0.");
    EXPECT_EQ(school.dialogs.messages()[0].title, "PDF-export");
}

// The save box of a printout without a printer asks before it replaces a
// file: No asks for another name, Yes replaces the file.
TEST(WriteFailures, APrintoutAsksBeforeReplacingAFile) {
    ExampleSchool school;
    use_pdf_printout(school);
    const QString path = school.path("Scheman.pdf");
    const QString other = school.path("Scheman 2.pdf");
    ASSERT_TRUE(write_file_bytes(path, "earlier"));
    const QString question = QStringLiteral("Filen %1 finns redan.\r\nVill du ersätta den?").arg(path);
    using Kind = ScriptedDialogs::Shown::Kind;

    school.dialogs.file_names = {path, other};
    school.dialogs.answers = {Answer::No};
    print_timetables(school.session, {});
    ASSERT_EQ(school.dialogs.shown.size(), 3);
    EXPECT_EQ(school.dialogs.shown[0].kind, Kind::SaveFile);
    EXPECT_EQ(school.dialogs.shown[1].kind, Kind::Question);
    EXPECT_EQ(school.dialogs.shown[1].text, question);
    EXPECT_EQ(school.dialogs.shown[1].title, "Spara utskrift som PDF");
    EXPECT_EQ(school.dialogs.shown[2].kind, Kind::SaveFile);
    EXPECT_EQ(file_bytes(path), "earlier");
    EXPECT_TRUE(file_bytes(other).startsWith("%PDF"));

    school.dialogs.clear();
    school.dialogs.file_names = {path};
    school.dialogs.answers = {Answer::Yes};
    print_timetables(school.session, {});
    ASSERT_EQ(school.dialogs.shown.size(), 2);
    EXPECT_EQ(school.dialogs.shown[1].text, question);
    EXPECT_TRUE(file_bytes(path).startsWith("%PDF"));
}

}  // namespace
