#pragma once

#include "platform/ftp_client.h"
#include "platform/user_dialogs.h"

#include <QList>
#include <QString>
#include <functional>

// One file of an upload: the name the export gave it (shown in the status
// line and in descriptions), the file as written to disk, and its name on the
// server. The two names may differ in more than the folder (the PDF link
// page is written "PDF.htm" and sent as "pdf.htm").
struct UploadFile {
    QString name;
    QString local_path;
    QString remote_name;
};

struct FtpUploadResult {
    enum class Outcome { Done, Cancelled, Declined, Failed };
    Outcome outcome = Outcome::Done;
    // The description shown after "Fel vid ftp-överföring." when it failed.
    QString error;
    // The files that arrived whole, from the first on.
    int files_sent = 0;
};

// The upload of an export's files over one connection: the files in list
// order, then the close. The status line shows "Sänder " + the name while a
// file is sent and "Stänger" while the connection closes, empty after each.
// A cancel (yield returning true) sends no further file and still closes;
// a failure sends nothing more. When the server offers no TLS the user is
// asked once, with question_title, whether to upload unencrypted.
class FtpUploadSequence {
public:
    FtpUploadSequence(FtpServer server, FtpLimits limits, UserDialogs& dialogs, QString question_title);

    std::function<void(const QString& text)> on_status;
    // Processes events; true when the user has cancelled.
    std::function<bool()> yield;

    FtpUploadResult run(const QList<UploadFile>& files);

private:
    void status(const QString& text) const;
    // Opens the connection while the first file is shown as being sent;
    // false with the result filled when the upload ends there.
    bool open(FtpClient& client, FtpUploadResult& result, const QString& first_name);

    FtpServer server_;
    FtpLimits limits_;
    UserDialogs& dialogs_;
    QString question_title_;
};
