/*
 * Tests for run_export_frame, which takes a FileExportRun through the steps in FileExportSteps:
 * own checks, prepare, write, finish, the optional upload and end. The fixture replaces each step
 * with a lambda that appends a word to log, so a test reads which steps ran and in what order. It
 * also records every set_running and show_status call made through ExportRunControls. The scripted
 * dialogs from TestSession hand out queued password inputs and Yes/No answers in the order they
 * are asked, and keep everything shown for the checks.
 */
#include "output/export_frame.h"

#include "output/export_run.h"
#include "support/files.h"
#include "support/ftp_test_server.h"
#include "support/test_session.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// The shared run with an export of its own that logs its steps.
struct ExportFrameTest : TestSession, ::testing::Test {
    // The temporary folder serves as the export folder and is removed together with the fixture.
    QTemporaryDir folder;
    FileExportValues values;
    ExportRunControls controls;
    FileExportSteps steps;
    QStringList log;
    QStringList statuses;
    // Each set_running call appends its argument, so a run that starts and stops leaves {true,
    // false}, and a run stopped before writing leaves it empty.
    QList<bool> running;

    ExportFrameTest() {
        // The name of the settings set; the question quotes it inside the brackets that
        // question_start opens.
        session.export_dialog.set_name_combo = QStringLiteral("Förvalda inställningar");
        values.export_folder = folder.path();
        values.remote_folder = QStringLiteral("schema");
        // A pointer to a member of ExportDialogState that names the status label the run writes
        // to; the failure test expects that label to be empty after the run.
        values.status_line = &ExportDialogState::pdf_status_label;
        values.title = QStringLiteral("PDF-export");
        values.upload_title = QStringLiteral("Uppladdning av PDF-filer");
        values.question_title = QStringLiteral("Exportera scheman som PDF");
        values.question_start = QStringLiteral("Vill du exportera valda scheman (");
        values.question_format = QStringLiteral("som PDF i mappen ");
        // The controls only record what the run asks for, so the tests can compare the whole
        // sequence afterwards.
        controls.set_running = [this](bool on) { running << on; };
        controls.show_status = [this](const QString& text) { statuses << text; };
        controls.ftp_limits = {3000, 3, {}};
        steps.own_checks = [this](FileExportRun&) {
            log << "checks";
            return true;
        };
        steps.prepare = [this](FileExportRun&) { log << "prepare"; };
        steps.write = [this](FileExportRun&) { log << "write"; };
        steps.finish_files = [this](FileExportRun&) { log << "finish"; };
        // end gets the failure flag and logs it together with run.cancelled(), both as 0 or 1. For
        // example, "end 1 0" means a failure without a cancel.
        steps.end = [this](FileExportRun& run, bool failed) {
            log << QStringLiteral("end %1 %2").arg(failed).arg(run.cancelled());
        };
    }

    // Each call builds a fresh FileExportRun, so only what lives in the fixture carries over from
    // one run to the next.
    void run() {
        FileExportRun run(session, values, controls);
        run_export_frame(run, steps);
    }
};

// Every case stops the export before prepare, and the expected log shows whether own_checks had
// run by then. A missing folder or a failing own check stops with an empty log, while the upload,
// password and question stops come after "checks". No case may switch running on or leave the
// cancel flag set.
TEST_F(ExportFrameTest, EarlyStopsWriteNothing) {
    struct Case {
        const char* name;
        std::function<void()> set;
        const char* message;  // empty: none
        const char* title;
        const char* steps;
    };
    // A case's message text is compared only when it is non-empty, and its title only alongside
    // it.
    const Case cases[] = {
        {"no export folder", [this] { values.export_folder.clear(); },
         "Ingen exportmapp är angiven i Planora.ini/Exportmappar.", "PDF-export", ""},
        {"an own check", [this] { steps.own_checks = [](FileExportRun&) { return false; }; }, "", "", ""},
        {"no upload data",
         [this] {
             values.upload = true;
             // A user name without an upload address counts as missing upload data.
             session.settings.upload_user = QStringLiteral("skola");
         },
         "Uppladdningsdata saknas i Planora.ini.", "Uppladdning av PDF-filer", "checks"},
        {"password cancelled",
         [this] {
             values.upload = true;
             session.settings.upload_url = QStringLiteral("ftp.skolan.se");
             session.settings.upload_user = QStringLiteral("skola");
             // A password of nothing but spaces ends the run with no message, after the checks.
             dialogs.inputs.push_back(QStringLiteral("   "));
         },
         "", "", "checks"},
        {"question answered No", [this] { dialogs.answers.push_back(Answer::No); }, "", "", "checks"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The loop restores every field a case may change, so each case starts from the same
        // defaults whatever its place in the list.
        values.export_folder = folder.path();
        values.upload = false;
        session.settings.upload_url.clear();
        session.settings.upload_user.clear();
        steps.own_checks = [this](FileExportRun&) {
            log << "checks";
            return true;
        };
        log.clear();
        dialogs.clear();
        c.set();
        run();
        EXPECT_EQ(log.join(u' '), QString::fromLatin1(c.steps));
        const QString message = QString::fromUtf8(c.message);
        // Exactly one message appears when the case names one, and none otherwise.
        EXPECT_EQ(dialogs.messages().size(), message.isEmpty() ? 0 : 1);
        if (!message.isEmpty()) {
            EXPECT_EQ(dialogs.messages()[0].text, message);
            EXPECT_EQ(dialogs.messages()[0].title, QString::fromUtf8(c.title));
            EXPECT_EQ(dialogs.messages()[0].icon, MessageIcon::Exclamation);
        }
        EXPECT_TRUE(running.isEmpty());
        EXPECT_FALSE(session.cancel_flag);
    }
}

// The password prompt comes first, then the question. Answering No ends the run before anything is
// written. The address's trailing "/" and the remote folder's leading "/" meet as a single slash,
// the export folder is shown with a trailing "/", and the question's lines are joined with "\r\n".
TEST_F(ExportFrameTest, QuestionNamesTheSetTheFolderAndTheUploadAddress) {
    values.upload = true;
    session.settings.upload_url = QStringLiteral("ftp.skolan.se/");
    session.settings.upload_user = QStringLiteral("skola");
    values.remote_folder = QStringLiteral("/schema");
    // Spaces around a non-blank password do not make it blank, so the run goes on to the question.
    dialogs.inputs.push_back(QStringLiteral(" hemligt "));
    dialogs.answers.push_back(Answer::No);
    run();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Password);
    EXPECT_EQ(dialogs.shown[0].text, "Skriv lösenord för ftp-uppladdning:");
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av PDF-filer");
    EXPECT_EQ(dialogs.shown[1].text, "Vill du exportera valda scheman (Förvalda inställningar)\r\nsom PDF i mappen " +
                                         folder.path() + "/\r\noch ladda upp dem till ftp.skolan.se/schema?");
    EXPECT_EQ(dialogs.shown[1].title, "Exportera scheman som PDF");
    EXPECT_EQ(dialogs.shown[1].icon, MessageIcon::Question);
}

// For each stage from 0 to 4, write sets a status and then throws. The log shows that finish is
// skipped and end is called with failed set. running goes on and then off, the status label is
// emptied and the cancel button is disabled. A stage whose error text is empty, such as 4, shows
// no message.
TEST_F(ExportFrameTest, FailuresShowTheirStagesMessageAndFinish) {
    for (int stage = 0; stage <= 4; ++stage) {
        SCOPED_TRACE(stage);
        log.clear();
        dialogs.clear();
        running.clear();
        // The lambda captures stage by value, so each pass keeps its own number.
        steps.write = [stage](FileExportRun& run) {
            run.set_status(QStringLiteral("Skapar 7A.pdf"));
            run.error_stage = stage;
            throw ExportFailure(QStringLiteral("Disken är full."));
        };
        run();
        EXPECT_EQ(log.join(u' '), "checks prepare end 1 0");
        // The expected text comes from export_error_text with an empty logo path. The test
        // therefore checks that the frame shows the stage's text, not the wording itself.
        const QString text = export_error_text(stage, QString(), QStringLiteral("Disken är full."));
        EXPECT_EQ(dialogs.messages().size(), text.isEmpty() ? 0 : 1);
        if (!text.isEmpty()) {
            EXPECT_EQ(dialogs.messages()[0].text, text);
        }
        EXPECT_EQ(running, QList<bool>({true, false}));
        EXPECT_TRUE(session.export_dialog.pdf_status_label.isEmpty());
        EXPECT_FALSE(session.export_dialog.cancel_button_enabled);
    }
}

// yield always returns true, so run.yield_stops() reports 1 inside write, as when the user
// cancels. Finish and upload are then skipped, and end logs failed 0 and cancelled 1. The upload
// address is unreachable, so the single expected message shows that no transfer was tried.
TEST_F(ExportFrameTest, AvbrytWhileWritingSkipsTheFinishAndTheUpload) {
    values.upload = true;
    session.settings.upload_url = QStringLiteral("127.0.0.1:1");
    session.settings.upload_user = QStringLiteral("skola");
    // Because a password is stored in the settings, no password input is queued.
    session.settings.upload_password = QStringLiteral("x");
    controls.yield = [] { return true; };
    steps.write = [this](FileExportRun& run) {
        // The file is recorded, but the message counts 0 finished files because the finish step
        // never ran.
        run.records.add_file(QStringLiteral("7A.pdf"), QStringLiteral("7A"), 0);
        // The cancel button is enabled while writing is under way.
        EXPECT_TRUE(session.export_dialog.cancel_button_enabled);
        log << QStringLiteral("write %1").arg(run.yield_stops());
    };
    run();
    EXPECT_EQ(log.join(u' '), "checks prepare write 1 end 0 1");
    // The user is told how many files were finished.
    ASSERT_EQ(dialogs.messages().size(), 1);
    EXPECT_EQ(dialogs.messages()[0].text, "Exporten avbröts.\r\nFiler som skrevs färdigt: 0.");
    // The cancel flag is reset once the run has ended.
    EXPECT_FALSE(session.cancel_flag);
}

// The files arrive under the names they were written with, the link page
// under its own lower-case name; the password shows nowhere.
TEST_F(ExportFrameTest, UploadSendsTheWrittenFilesAndTheLinkPage) {
    // A local FTP server whose root is a temporary folder; a port above 0 means it started.
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    // The remote folder must already exist on the server for the files to land in it.
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    values.upload = true;
    session.settings.upload_url = server.address();
    session.settings.upload_user = FtpTestServer::user;
    dialogs.inputs.push_back(QString::fromLatin1(FtpTestServer::password));
    dialogs.answers = {Answer::Yes, Answer::Yes};  // the question, and the server's lack of TLS
    steps.write = [this](FileExportRun& run) {
        for (const QString& name : {QStringLiteral("8B Åsa Öberg.pdf"), QStringLiteral("7A.pdf")}) {
            run.records.add_file(name, name, 0);
            // Files are written at written_path(name) in the export folder. On the server the name
            // with a space, Å and Ö arrives transliterated, with spaces as "_", Å as "A1" and Ö as
            // "O1".
            write_file_bytes(run.written_path(name), "%PDF");
        }
        write_file_bytes(run.folder + "PDF.htm", "<html>");
    };
    // link_page_upload pairs the local "PDF.htm" with the remote name "pdf.htm", and the server
    // shows the remote name.
    steps.link_page_upload = [](FileExportRun& run) {
        return UploadFile{QStringLiteral("pdf.htm"), run.folder + QStringLiteral("PDF.htm"), QStringLiteral("pdf.htm")};
    };
    run();
    // No message means the transfer and both Yes answers, including the one about TLS, went
    // through without error.
    EXPECT_TRUE(dialogs.messages().isEmpty()) << dialogs.messages().value(0).text.toStdString();
    EXPECT_EQ(QDir(server.path("schema")).entryList(QDir::Files, QDir::Name),
              QStringList({"7A.pdf", "8B_A1sa_O1berg.pdf", "pdf.htm"}));
    EXPECT_TRUE(statuses.contains("Sänder 8B Åsa Öberg.pdf"));
    // The final status is empty, so the status line is cleared after the upload.
    EXPECT_EQ(statuses.last(), "");
    // The password must not appear in any dialog text or any status line.
    for (const ScriptedDialogs::Shown& shown : dialogs.shown)
        EXPECT_FALSE(shown.text.contains(FtpTestServer::password));
    for (const QString& status : statuses) EXPECT_FALSE(status.contains(FtpTestServer::password));
}

}  // namespace
