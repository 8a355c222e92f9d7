#pragma once

#include "output/link_records.h"
#include "platform/ftp_client.h"
#include "platform/ftp_upload.h"
#include "session/export_dialog_state.h"

#include <QString>
#include <functional>
#include <stdexcept>

class PdfWriter;
struct Session;

// The run that the file exports share: the checks and the question, the
// wait cursor and "Avbryt", the writing with its status line, the upload and
// the finish, with the error messages by stage. Each export gives its own
// values and steps.

// A failure while an export writes; the description follows the stage's message.
class ExportFailure : public std::runtime_error {
public:
    explicit ExportFailure(const QString& description)
        : std::runtime_error(description.toStdString()), description(description) {}
    QString description;
};

// How a run reaches the window that started it: the dialog locks its
// commands while running is on, the status line shows its text, and yield
// lets pending events run and tells whether "Avbryt" was pressed. An
// automatic run leaves them empty or lets no user input through.
struct ExportRunControls {
    std::function<void(bool running)> set_running;
    std::function<void(const QString& text)> show_status;
    std::function<bool()> yield;
    FtpLimits ftp_limits;
};

// The controls of a run that saving starts: no dialog shows it, so nothing
// can cancel it, and its yields let no user input through, so that the
// timetable cannot change under it.
ExportRunControls automatic_export_controls();

// An export's own values for the shared run.
struct FileExportValues {
    QString export_folder;
    QString remote_folder;
    bool upload = false;
    // The status line of the export's tab in the dialog's model.
    QString ExportDialogState::*status_line = nullptr;
    QString title;           // of the checks and errors: "PDF-export"
    QString upload_title;    // of the upload data message and the password prompt
    QString question_title;  // of the question
    QString question_start;  // "Vill du exportera valda scheman ("
    QString question_format; // "som PDF i mappen "
    // The message for an empty export folder and its title; the PDF export's when empty.
    QString folder_message;
    QString folder_title;
    // The title of the password prompt; upload_title when empty.
    QString password_title;
    // The question joins the address and the remote folder as they stand
    // (a "/" added only when neither side has one), rather than with exactly one "/".
    bool keep_address_slashes = false;
    // The status line is emptied when the run starts and when it ends, not only by the upload.
    bool clear_status = true;
    // The title of the error messages; title when empty. The upload's
    // errors may carry a title of their own.
    QString error_title;
    QString transfer_error_title;
    // The error message of a stage and the description; export_error_text when empty.
    std::function<QString(int stage, const QString& description)> error_text;
};

// The state of one run, handed to the export's steps.
class FileExportRun {
public:
    FileExportRun(Session& session, const FileExportValues& values, const ExportRunControls& controls)
        : session(session), values(values), controls(controls) {}

    Session& session;
    const FileExportValues& values;
    const ExportRunControls& controls;
    ExportSelection selection;
    // The export folder, ending with "/".
    QString folder;
    LinkRecords records;
    // The stage a failure now is reported under.
    int error_stage = 0;
    // The files of the run that were put in place whole, told to the user
    // when the run is cancelled or fails.
    int files_written = 0;

    void set_status(const QString& text);
    // Lets pending events run; true when the run must stop ("Avbryt").
    bool yield_stops();
    bool cancelled() const;
    // The file of an upload entry as written to disk.
    QString written_path(const QString& name) const;
};

// An export's own steps. Each may throw ExportFailure; what they leave
// undone after a failure or a cancel is up to end.
struct FileExportSteps {
    // The export's checks before the question: false stops the run (after its message).
    std::function<bool(FileExportRun&)> own_checks;
    // After the question, before the wait cursor.
    std::function<void(FileExportRun&)> prepare;
    std::function<void(FileExportRun&)> write;
    // After writing that was not cancelled: the last file ended, the link page.
    std::function<void(FileExportRun&)> finish_files;
    // The link page as one more upload entry; none when it has no name.
    std::function<UploadFile(FileExportRun&)> link_page_upload;
    // The end of every run that got past the question: failed tells that an
    // error stopped it. After an error or a cancel the file in progress is
    // given up, so that an earlier file of its name stays as it was.
    std::function<void(FileExportRun&, bool failed)> end;
};

// Runs a file export from its selection to its finish. The export settings
// set and the selection are read by the caller (run_file_export), which
// also puts the set back.
void run_export_frame(FileExportRun& run, const FileExportSteps& steps);

// Throws the writer's failure, if it has one.
void check_pdf_writer(const PdfWriter& writer);
