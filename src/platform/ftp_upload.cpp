/*
 * Uploads a list of files over one FtpClient connection, showing progress through on_status and
 * checking for cancels through yield. run() opens the connection with the first file. When the
 * server offers no TLS, it asks the user through dialogs_ whether to go on unencrypted. It then
 * sends the files in order and stops at the first cancel or failure. The client is closed on every
 * path before the result is returned.
 */
#include "platform/ftp_upload.h"

FtpUploadSequence::FtpUploadSequence(FtpServer server, FtpLimits limits, UserDialogs& dialogs,
                                     QString question_title)
    : server_(std::move(server)), limits_(std::move(limits)), dialogs_(dialogs),
      question_title_(std::move(question_title)) {}

void FtpUploadSequence::status(const QString& text) const {
    if (on_status) on_status(text);
}

bool FtpUploadSequence::open(FtpClient& client, FtpUploadResult& result, const QString& first_name) {
    // TLS is tried first. Only a NoTls answer leads to the question, and open(false) then logs in
    // again on new connection state.
    FtpClient::Result opened = client.open(true);
    if (opened.status == FtpClient::Status::NoTls) {
        // The status line is cleared while the question is shown, then set back to the first file
        // before the plain login.
        status(QString());
        const Answer answer = dialogs_.question(
            QStringLiteral("Servern erbjuder inte krypterad överföring. Lösenord och filer skickas då okrypterade. "
                           "Vill du ladda upp ändå?"),
            question_title_, QuestionButtons::YesNo, MessageIcon::Exclamation);
        if (answer != Answer::Yes) {
            result.outcome = FtpUploadResult::Outcome::Declined;
            return false;
        }
        status(QStringLiteral("Sänder ") + first_name);
        opened = client.open(false);
    }
    if (opened.status == FtpClient::Status::Cancelled) result.outcome = FtpUploadResult::Outcome::Cancelled;
    if (opened.status == FtpClient::Status::Failed) {
        result.outcome = FtpUploadResult::Outcome::Failed;
        result.error = opened.error;
    }
    return opened.status == FtpClient::Status::Done;
}

FtpUploadResult FtpUploadSequence::run(const QList<UploadFile>& files) {
    FtpUploadResult result;
    FtpClient client(server_, limits_, yield);
    bool connected = false;
    for (const UploadFile& file : files) {
        status(QStringLiteral("Sänder ") + file.name);
        if (!connected) {
            // Opening inside the loop means an empty list makes no connection at all.
            connected = open(client, result, file.name);
            if (!connected) break;
        }
        const FtpClient::Result sent = client.send(file.local_path, file.remote_name, file.name);
        status(QString());
        if (sent.status == FtpClient::Status::Cancelled) {
            result.outcome = FtpUploadResult::Outcome::Cancelled;
            break;
        }
        if (sent.status == FtpClient::Status::Failed) {
            result.outcome = FtpUploadResult::Outcome::Failed;
            result.error = sent.error;
            break;
        }
        // Only files that send() reported as Done are counted, so after a failure this is the
        // number that arrived before it.
        ++result.files_sent;
    }
    status(QString());
    // A failure goes straight to the error message; a finished or cancelled
    // upload closes in sight of the user.
    if (result.outcome != FtpUploadResult::Outcome::Failed) status(QStringLiteral("Stänger"));
    client.close();
    status(QString());
    return result;
}
