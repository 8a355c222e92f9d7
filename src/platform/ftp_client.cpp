/*
 * Sends files to an FTP or FTPS server through libcurl's multi interface, so the calling thread
 * keeps processing events while it waits. open() creates the Curl state and logs in. That state
 * holds one easy handle, which every later request reuses. send() uploads under a temporary name,
 * renames the file afterwards and removes what was left behind. Every request goes through run(),
 * which resets the handle, sets its options and polls until the transfer is done or cancelled.
 * run() then turns the libcurl code and the server's last reply line into a Swedish message. The
 * last CURLcode is kept in Curl, and open() and send() choose their next step by it.
 */
#include "platform/ftp_client.h"

#include "platform/curl_library.h"

#include <QByteArray>
#include <QFile>
#include <QUrl>

namespace {

// Names go into FTP commands of their own line; one holding a line break or
// a folder separator could name something else.
bool plain_name(const QString& name) {
    // An empty name is refused as well, since file_address() would then give the folder's own
    // address.
    return !name.isEmpty() && !name.contains(u'/') && !name.contains(u'\r') && !name.contains(u'\n') &&
           !name.contains(QChar(0));
}

// Each segment is encoded on its own and the slashes between segments are kept. Empty segments
// disappear, so "/web//a b/" becomes "web/a%20b".
QString encoded_segments(const QString& path) {
    QStringList segments;
    for (const QString& segment : path.split(u'/', Qt::SkipEmptyParts))
        segments.append(QString::fromLatin1(QUrl::toPercentEncoding(segment)));
    return segments.join(u'/');
}

// libcurl asks for at most size*count bytes. A read of 0 at the end of the file ends the upload,
// and a read error (-1) aborts the transfer with CURLE_READFUNC_ABORT.
size_t read_source(char* buffer, size_t size, size_t count, void* user) {
    const qint64 n = static_cast<QFile*>(user)->read(buffer, static_cast<qint64>(size * count));
    return n < 0 ? CURL_READFUNC_ABORT : static_cast<size_t>(n);
}

// Only what the server says is kept: its last reply line. What the client
// sends (the password among it) is never looked at.
int keep_reply(CURL*, curl_infotype type, char* data, size_t size, void* user) {
    // Each non-empty incoming header line overwrites the one before, so after a transfer the
    // string holds the final reply, e.g. "550 Permission denied". The callback must return 0.
    if (type != CURLINFO_HEADER_IN) return 0;
    const QString line = QString::fromUtf8(data, static_cast<qsizetype>(size)).trimmed();
    if (!line.isEmpty()) *static_cast<QString*>(user) = line;
    return 0;
}

// After one of these codes the server is taken as unreachable, and send() does not try to delete a
// partial file.
bool connection_lost(CURLcode code) {
    switch (code) {
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
    case CURLE_OPERATION_TIMEDOUT:
    case CURLE_COULDNT_CONNECT:
    case CURLE_COULDNT_RESOLVE_HOST:
        return true;
    default:
        return false;
    }
}

}  // namespace

QString ftp_folder_address(const QString& address, const QString& folder) {
    QString base = address.trimmed();
    if (!base.contains(QLatin1String("://"))) base.prepend(QLatin1String("ftp://"));
    while (base.endsWith(u'/')) base.chop(1);
    const QString path = encoded_segments(folder);
    return base + u'/' + (path.isEmpty() ? QString() : path + u'/');
}

// Members are initialised in declaration order, so api is bound before multi and easy are created
// through it. The destructor frees the command list, then the easy handle, then the multi handle.
struct FtpClient::Curl {
    explicit Curl(const CurlLibrary& library) : api(library) {}
    const CurlLibrary& api;
    CURLM* multi = api.multi_init();
    CURL* easy = api.easy_init();
    QString reply;
    QFile source;
    // Whether the last upload read any of its file: the server had then begun to receive it.
    bool source_begun = false;
    // Post-transfer FTP commands of the current request. libcurl reads the list during the
    // transfer, so it is freed only at the start of the next run() or in the destructor.
    curl_slist* commands = nullptr;
    // The result of the last run(). open() and send() read it to tell a missing TLS offer, a
    // refused rename or a lost connection apart from other failures.
    CURLcode code = CURLE_OK;

    ~Curl() {
        api.slist_free_all(commands);
        api.easy_cleanup(easy);
        api.multi_cleanup(multi);
    }
};

FtpClient::FtpClient(FtpServer server, FtpLimits limits, std::function<bool()> yield)
    : server_(std::move(server)), limits_(std::move(limits)), yield_(std::move(yield)) {}

FtpClient::~FtpClient() = default;

// Unlike the folder, remote_name is encoded as one segment, so a '/' in it becomes %2F.
QString FtpClient::file_address(const QString& remote_name) const {
    return ftp_folder_address(server_.address, server_.folder) + QUrl::toPercentEncoding(remote_name);
}

FtpClient::Result FtpClient::open(bool tls) {
    tls_ = tls;
    const CurlLibrary* library = curl_library();
    if (!library)
        return {Status::Failed, QStringLiteral("Biblioteket för FTP-överföring (libcurl) saknas eller kan inte läsas in.")};
    // A fresh Curl is made on each open(), which drops the handles of any earlier connection.
    // curl_ exists from here until close(), even when the login fails.
    curl_ = std::make_unique<Curl>(*library);
    Result result = run(Request::Login, QString(), QString(), QString(), QString(), true);
    // With tls, a server that will not start TLS fails the login with CURLE_USE_SSL_FAILED. That
    // case becomes NoTls, so the caller can ask the user and call open(false).
    if (result.status == Status::Failed && curl_->code == CURLE_USE_SSL_FAILED) result = {Status::NoTls, {}};
    return result;
}

FtpClient::Result FtpClient::send(const QString& local_path, const QString& remote_name,
                                  const QString& shown_name) {
    if (!curl_) return {Status::Failed, QStringLiteral("Förbindelsen med servern är inte öppen.")};
    if (!plain_name(remote_name))
        return {Status::Failed, QStringLiteral("Filnamnet %1 kan inte användas på servern.").arg(remote_name)};
    // Example: "index.htm" is sent as "index.htm.part" and renamed by RNFR/RNTO once its data has
    // arrived, so the real name only ever shows a complete file.
    const QString temporary = remote_name + QStringLiteral(".part");
    // A file that did not arrive whole is taken off the server again, unless
    // the connection was lost, when the server cannot be reached for it.
    const auto cut_short = [this](const Result& result) {
        return result.status == Status::Cancelled ||
               (result.status == Status::Failed && !connection_lost(curl_->code));
    };
    Result result = upload(local_path, temporary, remote_name, shown_name);
    // A refused rename alone fails with CURLE_QUOTE_ERROR. By then the data arrived under the
    // temporary name.
    if (result.status == Status::Failed && curl_->code == CURLE_QUOTE_ERROR) {
        // The server allows no renaming: the file goes once more under its own
        // name. Cut short there, it would stand incomplete under that name; a
        // file the server never began to receive leaves the earlier one as it was.
        result = upload(local_path, remote_name, QString(), shown_name);
        // This is evaluated before remove(), because remove() runs another request and overwrites
        // curl_->code, which cut_short reads.
        const bool cut_under_own_name = cut_short(result) && curl_->source_begun;
        // The temporary copy from the first attempt is removed in any case, and any failure of
        // that removal goes unreported.
        remove(temporary);
        if (cut_under_own_name) remove(remote_name);
    } else if (cut_short(result)) {
        remove(temporary);
    }
    return result;
}

FtpClient::Result FtpClient::upload(const QString& local_path, const QString& remote_name,
                                    const QString& rename_to, const QString& shown_name) {
    // The file is closed and reopened for each attempt, so the second upload after a refused
    // rename starts again from the first byte.
    curl_->source.close();
    curl_->source_begun = false;
    curl_->source.setFileName(local_path);
    // exists() separates the two causes: a file that is there but cannot be opened is reported as
    // lacking permission.
    if (!curl_->source.open(QIODevice::ReadOnly))
        return {Status::Failed, QStringLiteral("Kan inte läsa filen %1. %2")
                                    .arg(local_path, curl_->source.exists()
                                                         ? QStringLiteral("Du har inte behörighet att läsa den.")
                                                         : QStringLiteral("Filen finns inte."))};
    Result result = run(Request::Upload, remote_name, local_path, rename_to, shown_name, true);
    // This is read before close(), which discards the position. A position above 0 means the read
    // callback handed libcurl at least one block.
    curl_->source_begun = curl_->source.pos() > 0;
    curl_->source.close();
    return result;
}

// Removing a temporary file is tidying up: a failure is not reported, and
// the user cannot cut it short.
void FtpClient::remove(const QString& remote_name) {
    // Not cancellable: send() also removes after a cancel, and a cancel still pending from the
    // user must not stop that removal.
    run(Request::Remove, remote_name, QString(), QString(), QString(), false);
}

// Destroying Curl frees the handles and ends the connection. A send() after this reports that the
// connection is not open.
void FtpClient::close() { curl_.reset(); }

namespace {

// login selects folder wording over file wording, since a login request names no file, only the
// folder. Codes without a case of their own fall to a generic text that shows the number.
QString description(CURLcode code, bool login, const QString& shown_name, const QString& folder,
                    const QString& address) {
    switch (code) {
    case CURLE_LOGIN_DENIED:
        return QStringLiteral("Servern godtog inte inloggningen. Kontrollera användarnamn och lösenord.");
    case CURLE_REMOTE_ACCESS_DENIED:
    case CURLE_REMOTE_FILE_NOT_FOUND:
    case CURLE_UPLOAD_FAILED:
        return login ? QStringLiteral("Mappen %1 finns inte på servern.").arg(folder)
                     : QStringLiteral("Servern tog inte emot filen %1.").arg(shown_name);
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_CONNECT:
        return QStringLiteral("Kan inte ansluta till servern %1.").arg(address);
    case CURLE_OPERATION_TIMEDOUT:
        return QStringLiteral("Servern svarar inte.");
    case CURLE_SEND_ERROR:
    case CURLE_RECV_ERROR:
    case CURLE_PARTIAL_FILE:
    case CURLE_GOT_NOTHING:
        return login ? QStringLiteral("Förbindelsen med servern bröts.")
                     : QStringLiteral("Förbindelsen med servern bröts när filen %1 sändes.").arg(shown_name);
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
        return QStringLiteral("Serverns certifikat godtogs inte.");
    case CURLE_SSL_CONNECT_ERROR:
        return QStringLiteral("Den krypterade förbindelsen med servern kunde inte upprättas.");
    case CURLE_USE_SSL_FAILED:
        return QStringLiteral("Servern erbjuder inte krypterad överföring.");
    case CURLE_UNSUPPORTED_PROTOCOL:
    case CURLE_URL_MALFORMAT:
        return QStringLiteral("Serveradressen %1 kan inte användas.").arg(address);
    case CURLE_READ_ERROR:
        return QStringLiteral("Kan inte läsa filen %1.").arg(shown_name);
    case CURLE_REMOTE_DISK_FULL:
        return QStringLiteral("Servern har inte plats för filen %1.").arg(shown_name);
    case CURLE_QUOTE_ERROR:
        return QStringLiteral("Servern kunde inte byta namn på filen %1.").arg(shown_name);
    case CURLE_FTP_COULDNT_USE_REST:
    case CURLE_FTP_PORT_FAILED:
    case CURLE_FTP_ACCEPT_FAILED:
    case CURLE_FTP_ACCEPT_TIMEOUT:
    case CURLE_FTP_WEIRD_PASV_REPLY:
    case CURLE_FTP_WEIRD_227_FORMAT:
    case CURLE_FTP_CANT_GET_HOST:
        return QStringLiteral("Dataförbindelsen med servern kunde inte öppnas.");
    default:
        return QStringLiteral("Överföringen misslyckades (felkod %1).").arg(int(code));
    }
}

// What a failure reply of the server (codes 400 and up) says, in Swedish;
// empty for another reply. The server's own words are not shown: they are
// in its language.
QString failure_reply_text(const QString& reply) {
    // Example: "550 Permission denied" gives code 550 and its Swedish meaning. "226 Transfer
    // complete" or a line that does not start with a number gives an empty string.
    bool number = false;
    const int code = reply.left(3).toInt(&number);
    if (!number || code < 400) return {};
    QString meaning;
    switch (code) {
    case 421: meaning = QStringLiteral("servern stänger förbindelsen"); break;
    case 425:
    case 426: meaning = QStringLiteral("dataförbindelsen kunde inte öppnas eller bröts"); break;
    case 430:
    case 530: meaning = QStringLiteral("inloggningen godtogs inte"); break;
    case 450: meaning = QStringLiteral("filen är inte tillgänglig just nu"); break;
    case 451: meaning = QStringLiteral("ett fel hos servern avbröt överföringen"); break;
    case 452:
    case 552: meaning = QStringLiteral("servern har inte plats för filen"); break;
    case 500:
    case 501:
    case 502:
    case 503:
    case 504: meaning = QStringLiteral("servern godtog inte kommandot"); break;
    case 532: meaning = QStringLiteral("servern kräver ett konto för att spara filer"); break;
    case 550: meaning = QStringLiteral("filen eller mappen finns inte, eller du har inte behörighet"); break;
    case 551: meaning = QStringLiteral("servern kan inte ta emot filen"); break;
    case 553: meaning = QStringLiteral("servern tillåter inte filnamnet"); break;
    // Any other code of 400 or more gets a general wording.
    default: meaning = QStringLiteral("servern rapporterade ett fel"); break;
    }
    return QStringLiteral("Serverns svar (kod %1): %2.").arg(code).arg(meaning);
}

}  // namespace

// Each request starts from a reset handle, so the upload, NOBODY and post-quote options of the
// previous request do not carry over. The old command list is freed first.
FtpClient::Result FtpClient::run(Request request, const QString& remote_name, const QString& local_path,
                                 const QString& rename_to, const QString& shown_name, bool cancellable) {
    (void)local_path;
    const CurlLibrary& curl = curl_->api;
    CURL* easy = curl_->easy;
    curl.easy_reset(easy);
    curl.slist_free_all(curl_->commands);
    curl_->commands = nullptr;
    curl_->reply.clear();

    // Login and Remove address the folder: the login fails if the folder cannot be reached, and
    // DELE is then run as a post-quote command in that folder.
    const QByteArray url =
        (request == Request::Upload ? file_address(remote_name) : ftp_folder_address(server_.address, server_.folder))
            .toUtf8();
    const QByteArray user = server_.user.toUtf8();
    const QByteArray password = server_.password.toUtf8();
    const QByteArray ca_file = limits_.ca_file.toUtf8();
    curl.easy_setopt(easy, CURLOPT_URL, url.constData());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "ftp,ftps");
    curl.easy_setopt(easy, CURLOPT_USERNAME, user.constData());
    curl.easy_setopt(easy, CURLOPT_PASSWORD, password.constData());
    // With tls, CURLUSESSL_ALL makes the request fail rather than fall back to plain FTP, and
    // CURLFTPAUTH_TLS tries AUTH TLS first.
    curl.easy_setopt(easy, CURLOPT_USE_SSL, static_cast<long>(tls_ ? CURLUSESSL_ALL : CURLUSESSL_NONE));
    curl.easy_setopt(easy, CURLOPT_FTPSSLAUTH, static_cast<long>(CURLFTPAUTH_TLS));
    if (!ca_file.isEmpty()) curl.easy_setopt(easy, CURLOPT_CAINFO, ca_file.constData());
    curl.easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connect_timeout_ms));
    // Two stall guards apply. A command reply must come within stall_timeout_s. A transfer that
    // stays below 1 byte per second for as many seconds ends with CURLE_OPERATION_TIMEDOUT.
    curl.easy_setopt(easy, CURLOPT_SERVER_RESPONSE_TIMEOUT, static_cast<long>(limits_.stall_timeout_s));
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, 1L);
    curl.easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.stall_timeout_s));
    // Keeps libcurl from using signals, which it would otherwise use for timeouts.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    // Verbose mode is needed for the debug callback to be called at all. keep_reply drops
    // everything except incoming header lines.
    curl.easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    curl.easy_setopt(easy, CURLOPT_DEBUGFUNCTION, keep_reply);
    curl.easy_setopt(easy, CURLOPT_DEBUGDATA, &curl_->reply);

    if (request == Request::Upload) {
        curl.easy_setopt(easy, CURLOPT_UPLOAD, 1L);
        curl.easy_setopt(easy, CURLOPT_READFUNCTION, read_source);
        curl.easy_setopt(easy, CURLOPT_READDATA, &curl_->source);
        curl.easy_setopt(easy, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(curl_->source.size()));
        // RNFR and RNTO go out after the data as post-quote commands. A refusal of either fails
        // the transfer with CURLE_QUOTE_ERROR, which send() checks for.
        if (!rename_to.isEmpty()) {
            curl_->commands = curl.slist_append(curl_->commands, ("RNFR " + remote_name).toUtf8().constData());
            curl_->commands = curl.slist_append(curl_->commands, ("RNTO " + rename_to).toUtf8().constData());
        }
    } else {
        // Login and Remove transfer no data: they only log in, change into the folder and, for
        // Remove, delete the file afterwards.
        curl.easy_setopt(easy, CURLOPT_NOBODY, 1L);
        if (request == Request::Remove)
            curl_->commands = curl.slist_append(curl_->commands, ("DELE " + remote_name).toUtf8().constData());
    }
    if (curl_->commands) curl.easy_setopt(easy, CURLOPT_POSTQUOTE, curl_->commands);

    curl.multi_add_handle(curl_->multi, easy);
    bool cancelled = false;
    // Each round does the work that is ready, then waits at most 20 ms for socket activity before
    // calling yield_. Events are therefore processed about 50 times a second even on a quiet
    // connection.
    for (int running = 1;;) {
        if (curl.multi_perform(curl_->multi, &running) != CURLM_OK || running == 0) break;
        curl.multi_poll(curl_->multi, nullptr, 0, 20, nullptr);
        // When cancellable is false, yield_ is still called so the window stays responsive, but
        // its answer is ignored.
        if (yield_ && yield_() && cancellable) {
            cancelled = true;
            break;
        }
    }
    // Reset so that a transfer cut short by a cancel, which may report no DONE message, does not
    // keep the previous request's code.
    curl_->code = CURLE_OK;
    int left = 0;
    while (CURLMsg* message = curl.multi_info_read(curl_->multi, &left))
        if (message->msg == CURLMSG_DONE) curl_->code = message->data.result;
    // Removing the handle ends an unfinished transfer and lets the next run() add the same handle
    // again.
    curl.multi_remove_handle(curl_->multi, easy);

    if (cancelled) return {Status::Cancelled, {}};
    if (curl_->code == CURLE_OK) return {Status::Done, {}};
    QString error = description(curl_->code, request == Request::Login, shown_name, server_.folder, server_.address);
    const QString reply = failure_reply_text(curl_->reply);
    // The server's reply goes on its own line after the description.
    if (!reply.isEmpty()) error += QStringLiteral("\r\n") + reply;
    return {Status::Failed, error};
}
