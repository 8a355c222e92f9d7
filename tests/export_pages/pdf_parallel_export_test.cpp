#include "export_pages/pdf_page_contents.h"
#include "export_pages/pdf_timetable_export.h"
#include "output/export_names.h"
#include "platform/atomic_file.h"
#include "platform/parallel_pdf_writer.h"
#include "platform/qt_pdf_writer.h"
#include "support/example_school.h"
#include "support/files.h"
#include "support/pdf_tools.h"
#include "support/test_session.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <cerrno>

namespace {

// The example school exported whole, classes, staff and rooms, one file
// each, with the duty times and the appended lists: written one file at a
// time, or several side by side as the program writes them.
struct ParallelPdfExportTest : TestSession, ::testing::Test {
    QTemporaryDir school;
    QTemporaryDir folder;
    ExportDialogState& state = session.export_dialog;
    // The files of the run in the order it began them, named as on disk, from its status line.
    QStringList run_order;
    // Those of a whole run.
    QStringList whole_run;

    ParallelPdfExportTest() {
        open_example_school(session, school.path());
        session.settings.export_folder_pdf = folder.path();
        state.selection_edits = {QStringLiteral("ALLA"), QStringLiteral("ALLA"), QStringLiteral("ALLA")};
        state.weeks_edit = QStringLiteral("2636");
        state.pdf_duty_times_check = true;
        state.append_subject_list_check = true;
        state.append_staff_list_check = true;
        state.pdf_link_page_check = true;
        state.pdf_merge_options = {true, false, false, false};
        dialogs.clear();
    }

    ExportRunControls controls(const std::function<bool()>& yield = {}) {
        ExportRunControls controls;
        controls.show_status = [this](const QString& text) {
            if (text.startsWith(QLatin1String("Skapar "))) run_order << transliterate_file_name(text.mid(7));
        };
        controls.yield = yield;
        return controls;
    }

    // The files of the folder by name, PDF files without their moment of making.
    QMap<QString, QByteArray> files() const {
        QMap<QString, QByteArray> files;
        const QDir dir(folder.path());
        for (const QString& name : dir.entryList(QDir::Files))
            files[name] = pdf_bytes_without_date(file_bytes(dir.filePath(name)));
        return files;
    }

    // Every file of a whole run, replaced by a text naming it.
    void put_earlier_files() {
        run_order.clear();
        export_pdf_timetables(session, controls());
        whole_run = run_order;
        run_order.clear();
        for (const QString& name : QDir(folder.path()).entryList(QDir::Files))
            ASSERT_TRUE(write_file_bytes(folder.filePath(name), "earlier " + name.toUtf8()));
        dialogs.clear();
    }

    // How many files, in run order, hold what the run wrote, and checks that
    // they come first, that every other file is as it was and that no
    // other file was left in the folder.
    int new_files_first() const {
        int written = 0;
        for (qsizetype k = 0; k < whole_run.size(); ++k) {
            const QString& name = whole_run[k];
            if (file_bytes(folder.filePath(name)) != "earlier " + name.toUtf8()) {
                EXPECT_EQ(written, k) << name.toStdString();
                ++written;
            }
        }
        EXPECT_EQ(file_bytes(folder.filePath("PDF.htm")), "earlier PDF.htm");
        EXPECT_EQ(QDir(folder.path()).entryList(QDir::Files).size(), whole_run.size() + 1);
        return written;
    }
};

TEST_F(ParallelPdfExportTest, WritesTheFilesOneAtATimeWouldWrite) {
    // What a reader sees of a class, a staff member and a room: the pages and the text.
    const auto read = [this](const QString& name) {
        const QString file = folder.filePath(name);
        return pdfinfo_field(file, "Pages") + u'|' + pdf_text(file);
    };
    QtPdfWriter one_at_a_time;
    export_pdf_timetables(session, one_at_a_time, pdf_page_steps(), controls());
    const QList<ScriptedDialogs::Shown> shown_before = dialogs.shown;
    const QStringList order_before = run_order;
    ASSERT_GT(order_before.size(), 50);
    const QStringList samples = {order_before.first(), order_before[11], order_before.last()};
    QStringList read_before;
    for (const QString& name : samples) read_before << read(name);
    EXPECT_TRUE(read_before[1].contains(QStringLiteral("Schema för"))) << read_before[1].toStdString();
    const QMap<QString, QByteArray> before = files();
    for (const QString& name : before.keys()) QFile::remove(folder.filePath(name));
    dialogs.clear();
    run_order.clear();

    export_pdf_timetables(session, controls());
    EXPECT_EQ(run_order, order_before);
    ASSERT_EQ(dialogs.shown.size(), shown_before.size());
    for (qsizetype k = 0; k < shown_before.size(); ++k) EXPECT_EQ(dialogs.shown[k].text, shown_before[k].text);
    const QMap<QString, QByteArray> after = files();
    EXPECT_EQ(after.keys(), before.keys());
    EXPECT_EQ(after.size(), order_before.size() + 1);
    for (const QString& name : before.keys()) EXPECT_TRUE(after[name] == before[name]) << name.toStdString();
    for (qsizetype k = 0; k < samples.size(); ++k) EXPECT_EQ(read(samples[k]), read_before[k]);
}

// "Avbryt" stops every writer: the files put in place stay, the rest keep
// their earlier versions, and the user hears how many were finished.
TEST_F(ParallelPdfExportTest, CancelKeepsTheFinishedFilesAndDropsTheOthers) {
    put_earlier_files();
    ParallelPdfWriter writer;
    int yields = 0;
    // "Avbryt" is pressed after the fourteenth timetable, once two files are in place.
    export_pdf_timetables(session, writer, pdf_page_steps(), controls([&] {
                              if (++yields < 14) return false;
                              while (writer.documents_written() < 2) writer.busy();
                              return true;
                          }));
    ASSERT_EQ(dialogs.messages().size(), 1);
    const int written = new_files_first();
    EXPECT_GE(written, 2);
    EXPECT_LT(written, 14);
    EXPECT_EQ(dialogs.messages()[0].text,
              QStringLiteral("Exporten avbröts.\r\nFiler som skrevs färdigt: %1.").arg(written));
}

// A file that cannot be written stops the run there, as when files are
// written one at a time: its message, once, with the files before it, and
// none of the files after it; also when the run has gone on meanwhile and
// fails again further on.
TEST_F(ParallelPdfExportTest, AFailureIsReportedOnceForTheFirstFailingFile) {
    const struct {
        const char* name;
        WriteFault::Where where;
        bool later_failure;
    } cases[] = {
        {"the sync fails", WriteFault::Where::sync, false},
        {"a write fails and a later name is empty", WriteFault::Where::write, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        put_earlier_files();
        const QString third = whole_run[2];
        Timetable& t = session.timetable;
        const QString tenth = t.class_designations[10];
        if (c.later_failure) t.class_designations[10] = QStringLiteral(":.");
        {
            const ScopedWriteFault fault({c.where, 2000, ENOSPC, third});
            export_pdf_timetables(session, controls());
        }
        t.class_designations[10] = tenth;
        ASSERT_EQ(dialogs.messages().size(), 1);
        EXPECT_EQ(dialogs.messages()[0].text, "Fel vid skrivning av pdf-fil.\r\nKan inte skriva filen " +
                                                  folder.filePath(third) +
                                                  ". Disken är full.\r\nFiler som skrevs färdigt: 2.");
        EXPECT_EQ(new_files_first(), 2);
    }
}

}  // namespace
