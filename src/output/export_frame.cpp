/*
 * Runs a file export in two halves around one question. confirm checks the export folder, the
 * export's own checks and whether the folder can be written to. For an upload it also checks the
 * FTP data and gets a password, then asks a yes/no question. After Yes, run_export_frame calls the
 * FileExportSteps callbacks prepare, write and finish_files, then upload. A single handler catches
 * an ExportFailure from any of them and turns it into a message by run.error_stage. Then the run
 * is wound down: running off, end called, and the files finished reported. session.cancel_flag is
 * cleared at the start and the end and read between the phases through cancelled().
 */
#include "output/export_frame.h"

#include "output/export_names.h"
#include "output/export_run.h"
#include "output/printout_progress.h"
#include "platform/atomic_file.h"
#include "platform/pdf_writer.h"
#include "session/session.h"

#include <QCoreApplication>

namespace {

// CR LF, the line break used in every message and question built here.
const QString line_end = QStringLiteral("\r\n");

// The message of a run that stopped, with the number of files it finished.
QString stopped_run_text(const QString& text, int files_written) {
    // Example: text "Exporten avbröts." and 3 files give that text, CR LF and "Filer som skrevs
    // färdigt: 3.".
    return text + line_end + QStringLiteral("Filer som skrevs färdigt: %1.").arg(files_written);
}

// False, after a message naming the folder and the cause, when no file can
// be written in the export folder.
bool export_folder_usable(UserDialogs& dialogs, const QString& folder, const QString& title) {
    // An empty text from folder_write_error means the folder is usable; any other text is shown as
    // the cause.
    const QString error = folder_write_error(folder);
    if (error.isEmpty()) return true;
    dialogs.message(error, title, MessageIcon::Exclamation);
    return false;
}

// Steps 4 to 8: the folder, the checks, the upload data and the question.
// False when the run stops there; nothing has been written then.
bool confirm(FileExportRun& run, const FileExportSteps& steps, QString& password) {
    Session& session = run.session;
    const FileExportValues& values = run.values;
    if (values.export_folder.isEmpty()) {
        // Without an export folder nothing else is checked; the export's own message and title are
        // used when given, else the generic ones.
        session.dialogs.message(values.folder_message.isEmpty()
                                    ? QStringLiteral("Ingen exportmapp är angiven i Planora.ini/Exportmappar.")
                                    : values.folder_message,
                                values.folder_title.isEmpty() ? values.title : values.folder_title,
                                MessageIcon::Exclamation);
        return false;
    }
    // run.folder is set before own_checks so that the export's checks can already use it. The
    // trailing "/" lets written_path join folder and name directly: "C:/ut" becomes "C:/ut/".
    run.folder = values.export_folder;
    if (!run.folder.endsWith(u'/')) run.folder += u'/';
    // An empty own_checks is skipped; when present, false ends the run before the folder is tested
    // for writing.
    if (steps.own_checks && !steps.own_checks(run)) return false;
    if (!export_folder_usable(session.dialogs, run.folder, values.title)) return false;

    // Example: question_start "Vill du exportera valda scheman (", the set name, ")", CR LF, then
    // question_format "som PDF i mappen " and the folder.
    QString question = values.question_start + session.export_dialog.set_name_combo + QStringLiteral(")") + line_end +
                       values.question_format + run.folder;
    if (values.upload) {
        const Settings& settings = session.settings;
        // Both the address and the user are required; a missing one stops the run before any
        // password is asked for.
        if (settings.upload_url.isEmpty() || settings.upload_user.isEmpty()) {
            session.dialogs.message(QStringLiteral("Uppladdningsdata saknas i Planora.ini."), values.upload_title,
                                    MessageIcon::Exclamation);
            return false;
        }
        // A password stored in the settings is used as it is; only when it is empty is the user
        // asked. An empty or all-blank answer stops the run without a message.
        password = settings.upload_password;
        if (password.isEmpty()) {
            password = session.dialogs.password(QStringLiteral("Skriv lösenord för ftp-uppladdning:"),
                                                values.password_title.isEmpty() ? values.upload_title
                                                                                : values.password_title)
                           .trimmed();
            if (password.isEmpty()) return false;
        }
        const QString& url = settings.upload_url;
        const QString& remote = values.remote_folder;
        question += line_end + QStringLiteral("och ladda upp dem till ") +
                    (values.keep_address_slashes
                         ? url + (url.endsWith(u'/') || remote.startsWith(u'/') ? QString() : QStringLiteral("/")) +
                               remote
                         : question_upload_address(url, remote));
    }
    // Only a Yes answer lets the run go on; password stays empty unless an upload was asked for.
    return session.dialogs.question(question + QStringLiteral("?"), values.question_title, QuestionButtons::YesNo,
                                    MessageIcon::Question) == Answer::Yes;
}

// Uploads every file that the records list, plus the link page when one is named. Nothing happens
// when there is no password, the upload is off or no file was recorded.
void upload(FileExportRun& run, const FileExportSteps& steps, const QString& password) {
    Session& session = run.session;
    if (password.isEmpty() || !run.values.upload || run.records.export_file_count == 0) return;
    QList<UploadFile> files;
    // export_file_names is read from index 1 to export_file_count. Each entry pairs the name with
    // its path on disk and its transliterated remote name.
    for (int i = 1; i <= run.records.export_file_count; ++i) {
        const QString& name = run.records.export_file_names[i];
        files.append({name, run.written_path(name), transliterate_file_name(name)});
    }
    if (steps.link_page_upload) {
        const UploadFile link_page = steps.link_page_upload(run);
        if (!link_page.name.isEmpty()) files.append(link_page);
    }
    // Stage 2 is ExportErrorStage::transfer, so any ExportFailure from here on is reported as an
    // FTP transfer error and may take transfer_error_title.
    run.error_stage = 2;
    const Settings& settings = session.settings;
    FtpUploadSequence sequence({settings.upload_url, settings.upload_user, password, run.values.remote_folder},
                               run.controls.ftp_limits, session.dialogs, run.values.upload_title);
    // The lambdas hold run by reference; sequence is local, so they never outlive the run.
    sequence.on_status = [&run](const QString& text) { run.set_status(text); };
    sequence.yield = [&run] { return run.yield_stops(); };
    const FtpUploadResult result = sequence.run(files);
    // Only a Failed outcome throws; any other outcome returns normally and the stage goes back to
    // 0.
    if (result.outcome == FtpUploadResult::Outcome::Failed) throw ExportFailure(result.error);
    run.error_stage = 0;
}

// Both turning the running state on and turning it off go through set_printout_running with the
// controls' set_running callback.
void set_running(FileExportRun& run, bool on) { set_printout_running(run.session, run.controls.set_running, on); }

}  // namespace

// Only yield is set: it lets pending events other than user input run and always returns false, so
// it never asks the run to stop. set_running and show_status stay empty.
ExportRunControls automatic_export_controls() {
    ExportRunControls controls;
    controls.yield = [] {
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        return false;
    };
    return controls;
}

// status_line is a pointer to a member of ExportDialogState. When set, the text goes into that
// field of session.export_dialog and also to show_status when that callback exists.
void FileExportRun::set_status(const QString& text) {
    if (values.status_line) session.export_dialog.*values.status_line = text;
    if (controls.show_status) controls.show_status(text);
}

bool FileExportRun::yield_stops() { return yield_to_cancel(session, controls.yield); }

// Reads the session's shared cancel_flag, which run_export_frame clears before the question and
// after the end.
bool FileExportRun::cancelled() const { return session.cancel_flag; }

// Example: folder "C:/ut/" and name "7A Vt" give "C:/ut/7A_Vt"; this matches the path the upload
// sends.
QString FileExportRun::written_path(const QString& name) const { return folder + transliterate_file_name(name); }

void check_pdf_writer(const PdfWriter& writer) {
    if (writer.failed()) throw ExportFailure(writer.error_text());
}

void run_export_frame(FileExportRun& run, const FileExportSteps& steps) {
    Session& session = run.session;
    // The stage and cancel flag are reset before the question, so a state left by an earlier run
    // does not affect this one.
    if (run.values.clear_status) run.set_status(QString());
    run.error_stage = 0;
    session.cancel_flag = false;
    QString password;
    // A run refused at the question returns here, without end and without any message from this
    // function.
    if (!confirm(run, steps, password)) return;

    bool failed = false;
    QString failure_text;
    QString failure_title;
    try {
        // Each step is optional. finish_files and the upload are skipped once the run is
        // cancelled, so a cancelled write uploads nothing.
        if (steps.prepare) steps.prepare(run);
        set_running(run, true);
        if (steps.write) steps.write(run);
        if (!run.cancelled() && steps.finish_files) steps.finish_files(run);
        if (!run.cancelled()) upload(run, steps, password);
    } catch (const ExportFailure& failure) {
        failed = true;
        // The export's own error_text wins; otherwise export_error_text builds the message, which
        // needs the logo file for the logo stage.
        failure_text = run.values.error_text
                           ? run.values.error_text(run.error_stage, failure.description)
                           : export_error_text(run.error_stage, session.settings.logo_file, failure.description);
        const bool transfer = run.error_stage == static_cast<int>(ExportErrorStage::transfer);
        // Title order: transfer_error_title for a transfer failure when it is given, else
        // error_title, else title.
        failure_title = transfer && !run.values.transfer_error_title.isEmpty() ? run.values.transfer_error_title
                        : run.values.error_title.isEmpty()                      ? run.values.title
                                                                                : run.values.error_title;
        // The stage goes back to 0 only after the text and title have been taken from it.
        run.error_stage = 0;
    }
    // Runs after success, failure and cancel alike. Only ExportFailure is caught, so any other
    // exception leaves before these lines.
    set_running(run, false);
    if (run.values.clear_status) run.set_status(QString());
    // cancelled is taken before end runs, so the message reflects the state the run ended in.
    const bool cancelled = run.cancelled();
    if (steps.end) steps.end(run, failed);
    // The user learns how far a run that stopped came: the files it
    // finished before an error, or before "Avbryt".
    if (failed && !failure_text.isEmpty())
        session.dialogs.message(run.files_written > 0 ? stopped_run_text(failure_text, run.files_written)
                                                      : failure_text,
                                failure_title, MessageIcon::Exclamation);
    else if (cancelled && !failed)
        session.dialogs.message(stopped_run_text(QStringLiteral("Exporten avbröts."), run.files_written),
                                run.values.title, MessageIcon::Information);
    // Cleared so that the next run or output does not see this run's cancel.
    session.cancel_flag = false;
}
