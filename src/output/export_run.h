#pragma once

#include <QString>

// Pieces of the run that the file exports share.

// Where a run was when an error came: writing the files, loading the logo
// picture, the FTP transfer, drawing a lesson of the class overview page.
enum class ExportErrorStage : int { writing = 0, logo = 1, transfer = 2, overview = 3 };

// The message of an error in a stage (title "PDF-export", exclamation icon):
// a fixed sentence, CR LF and the error's description; for the logo the
// sentence alone, chosen by whether logo_file names a JPG or BMP file at
// all. Empty for any other stage, which shows no message.
QString export_error_text(int stage, const QString& logo_file, const QString& description);

// The upload address and the remote folder as the confirmation question
// shows them, joined with exactly one "/" (when exactly one side has it they
// are joined as they stand).
QString question_upload_address(const QString& url, const QString& folder);
