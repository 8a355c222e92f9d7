/*
 * Tests FTP uploading: ftp_folder_address first, then FtpUploadSequence run against a local
 * FtpTestServer, whose flags make it refuse renaming, fill up, drop the connection, take data
 * slowly or offer TLS. The fixture's upload helper gives the sequence a status callback, recorded
 * in statuses, and a yield callback that runs the event loop and reports a cancel once cancel_when
 * holds. ScriptedDialogs answers the question asked when the server offers no TLS, from a queue
 * the test fills before the run. Each run also checks that no status, error or shown dialog text
 * contains the password.
 */
#include "platform/ftp_upload.h"
#include "platform/scripted_dialogs.h"
#include "support/files.h"
#include "support/ftp_test_server.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

using Outcome = FtpUploadResult::Outcome;

TEST(FtpAddress, JoinsAddressAndFolderWithOneSlashAndEncodesTheFolder) {
    const struct {
        const char* address;
        const char* folder;
        const char* joined;
    } cases[] = {
        {"ftp.skolan.se", "schema/", "ftp://ftp.skolan.se/schema/"},
        {"ftp.skolan.se/", "/schema/", "ftp://ftp.skolan.se/schema/"},
        {"ftps://ftp.skolan.se:990", "", "ftps://ftp.skolan.se:990/"},
        {"ftp://h", "/vt 2026/år 7/", "ftp://h/vt%202026/%C3%A5r%207/"},
        {"h", "a;b/%", "ftp://h/a%3Bb/%25/"},
    };
    for (const auto& c : cases) EXPECT_EQ(ftp_folder_address(c.address, c.folder), c.joined) << c.address;
}

// A port on 127.0.0.1 that takes connections and never answers.
class SilentPort {
public:
    // Binding to port 0 lets the system pick a free port. The socket listens but nothing ever
    // accepts or writes, so a client connects and then waits for a greeting that never comes.
    SilentPort() : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        ::bind(socket_, reinterpret_cast<sockaddr*>(&address), length);
        ::listen(socket_, 4);
        ::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
    }
    ~SilentPort() { ::close(socket_); }
    int port() const { return port_; }

private:
    int socket_;
    int port_ = 0;
};

// Each test gets its own local folder, limits, dialogs and recorded statuses. A test that calls
// upload twice shares them across both runs, so queued answers are taken in order and
// dialogs.shown keeps growing.
class FtpUploadTest : public ::testing::Test {
protected:
    // Writes a local file of the given size and returns its upload entry.
    UploadFile local_file(const QString& name, const QString& written, int size = 1000) {
        // The file lies under its written name. The entry holds the shown name, the local path and
        // the written name, and the server stores the file under that third field.
        const QString path = local.filePath(written);
        EXPECT_TRUE(write_file_bytes(path, QByteArray(size, 'x')));
        return {name, path, written};
    }

    FtpUploadResult upload(const FtpTestServer& server, const QList<UploadFile>& files,
                           const QString& password = FtpTestServer::password, const QString& folder = "schema/") {
        FtpUploadSequence sequence({server.address(), FtpTestServer::user, password, folder}, limits, dialogs,
                                   "Uppladdning av PDF-filer");
        sequence.on_status = [this](const QString& text) { statuses.append(text); };
        // Runs while the sequence waits. Processing events lets the sockets progress. Once
        // cancel_when holds, cancelled stays true, so every later call also tells the sequence to
        // stop.
        sequence.yield = [this] {
            QCoreApplication::processEvents();
            ++yields;
            if (cancel_when && cancel_when()) cancelled = true;
            return cancelled;
        };
        const FtpUploadResult result = sequence.run(files);
        // Nothing the user could see holds the password.
        for (const QString& text : statuses + QStringList{result.error})
            EXPECT_FALSE(text.contains(FtpTestServer::password)) << text.toStdString();
        for (const ScriptedDialogs::Shown& shown : dialogs.shown)
            EXPECT_FALSE(shown.text.contains(FtpTestServer::password));
        return result;
    }

    static QStringList server_files(const FtpTestServer& server, const QString& folder = "schema") {
        return QDir(server.path(folder)).entryList(QDir::Files, QDir::Name);
    }

    static QString make_certificate(const QTemporaryDir& dir) {
        QProcess openssl;
        openssl.start("openssl", {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "1", "-subj",
                                  "/CN=127.0.0.1", "-addext", "subjectAltName=IP:127.0.0.1", "-keyout",
                                  dir.filePath("key.pem"), "-out", dir.filePath("cert.pem")});
        openssl.waitForFinished(30000);
        return dir.filePath("cert.pem");
    }

    QTemporaryDir local;
    // ca_file starts empty, so server certificates are checked against the system's store until a
    // test sets it.
    FtpLimits limits{3000, 3, {}};
    ScriptedDialogs dialogs;
    QStringList statuses;
    int yields = 0;
    bool cancelled = false;
    // Asked on each yield. It decides when a simulated "Avbryt" happens.
    std::function<bool()> cancel_when;
};

// Names with Swedish letters and blanks, whether transliterated or not,
// arrive under the names they were written with; an earlier file is replaced
// and no temporary file stays.
TEST_F(FtpUploadTest, FilesArriveUnderTheirWrittenNames) {
    FtpTestServer server;
    ASSERT_GT(server.port(), 0);
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    ASSERT_TRUE(write_file_bytes(server.path("schema/7A.pdf"), "old"));
    // The last entry's local file is PDF.htm, but it arrives as pdf.htm, so the server name comes
    // from the third field, not the local file.
    const QList<UploadFile> files = {local_file("Åsa Öberg.pdf", "A1sa_O1berg.pdf", 5000),
                                     local_file("7A.pdf", "7A.pdf", 3000),
                                     local_file("vecka 1 ö.htm", "vecka 1 ö.htm"),
                                     {"PDF.htm", local_file("PDF.htm", "PDF.htm").local_path, "pdf.htm"}};
    dialogs.answers.push_back(Answer::Yes);  // the test server offers no TLS
    const FtpUploadResult result = upload(server, files);
    EXPECT_EQ(result.outcome, Outcome::Done) << result.error.toStdString();
    EXPECT_EQ(result.files_sent, 4);
    // Sorted by name, as server_files lists them. The old 3-byte 7A.pdf is replaced by the
    // 3000-byte one.
    EXPECT_EQ(server_files(server), (QStringList{"7A.pdf", "A1sa_O1berg.pdf", "pdf.htm", "vecka 1 ö.htm"}));
    EXPECT_EQ(QFileInfo(server.path("schema/A1sa_O1berg.pdf")).size(), 5000);
    EXPECT_EQ(QFileInfo(server.path("schema/7A.pdf")).size(), 3000);
    // The status line is emptied while the server's lack of TLS is asked about.
    EXPECT_EQ(statuses, (QStringList{"Sänder Åsa Öberg.pdf", "", "Sänder Åsa Öberg.pdf", "", "Sänder 7A.pdf", "", "Sänder vecka 1 ö.htm", "",
                                     "Sänder PDF.htm", "", "", "Stänger", ""}));
}

// A server that allows no renaming still gets every file under its own name.
TEST_F(FtpUploadTest, WithoutRenamingFilesAreSentUnderTheirOwnNames) {
    FtpTestServer server({"--no-rename"});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    const FtpUploadResult result = upload(server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Done) << result.error.toStdString();
    EXPECT_EQ(server_files(server), (QStringList{"a.pdf", "b.pdf"}));
}

// On such a server "Avbryt" in the middle of a file leaves no cut file under
// its name, nor a temporary one.
TEST_F(FtpUploadTest, CancelWithoutRenamingLeavesNoCutFile) {
    FtpTestServer server({"--no-rename"});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    dialogs.answers.push_back(Answer::Yes);
    const QString arriving = server.path("schema/b.pdf");
    // Cancels as soon as any byte of b.pdf stands under its own name. At 24 MB the transfer is
    // still running then.
    cancel_when = [&] { return QFileInfo(arriving).size() > 0; };
    const FtpUploadResult result = upload(
        server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf", 24'000'000), local_file("c.pdf", "c.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Cancelled) << result.error.toStdString();
    EXPECT_EQ(result.files_sent, 1);
    EXPECT_EQ(server_files(server), QStringList{"a.pdf"});
}

TEST_F(FtpUploadTest, ServerWithoutTlsIsUsedOnlyWhenTheUserSaysYes) {
    FtpTestServer server;
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    // The first run is declined, so nothing reaches the server and exactly one question is shown.
    dialogs.answers.push_back(Answer::No);
    FtpUploadResult result = upload(server, {local_file("a.pdf", "a.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Declined);
    EXPECT_TRUE(server_files(server).isEmpty());
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0].kind, ScriptedDialogs::Shown::Kind::Question);
    EXPECT_EQ(dialogs.shown[0].text, "Servern erbjuder inte krypterad överföring. Lösenord och filer skickas då "
                                     "okrypterade. Vill du ladda upp ändå?");
    EXPECT_EQ(dialogs.shown[0].title, "Uppladdning av PDF-filer");
    EXPECT_EQ(dialogs.shown[0].icon, MessageIcon::Exclamation);

    dialogs.answers.push_back(Answer::Yes);
    result = upload(server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Done);
    EXPECT_EQ(server_files(server), (QStringList{"a.pdf", "b.pdf"}));
    // The second run adds only one question for two files.
    EXPECT_EQ(dialogs.shown.size(), 2);  // asked once for the whole list
}

// With TLS the certificate is checked: the test's own is accepted when the
// client is given it, and refused against the system's store.
TEST_F(FtpUploadTest, TlsServerWithTheTestCertificate) {
    QTemporaryDir keys;
    const QString certificate = make_certificate(keys);
    FtpTestServer server({"--cert", certificate, "--key", keys.filePath("key.pem")});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    // The self-signed certificate fails against the system's store, so the run fails before any
    // file arrives.
    FtpUploadResult result = upload(server, {local_file("a.pdf", "a.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.error.startsWith("Serverns certifikat godtogs inte.")) << result.error.toStdString();
    EXPECT_TRUE(server_files(server).isEmpty());

    // Giving the client the test's certificate makes the same server accepted. No dialog appears,
    // since TLS is offered.
    limits.ca_file = certificate;
    result = upload(server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Done) << result.error.toStdString();
    EXPECT_EQ(server_files(server), (QStringList{"a.pdf", "b.pdf"}));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(FtpUploadTest, RefusedLoginAndMissingFolderAreReported) {
    FtpTestServer server;
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    const SilentPort silent;
    const struct {
        QString address;
        const char* password;
        const char* folder;
        const char* error;
    } cases[] = {
        {server.address(), "fel", "schema/", "Servern godtog inte inloggningen. Kontrollera användarnamn och lösenord.\r\nServerns svar (kod 530): inloggningen godtogs inte."},
        {server.address(), FtpTestServer::password, "saknas/", "Mappen saknas/ finns inte på servern.\r\nServerns svar (kod 550): filen eller mappen finns inte, eller du har inte behörighet."},
        {QStringLiteral("127.0.0.1:%1").arg(silent.port()), FtpTestServer::password, "schema/", "Servern svarar inte."},
    };
    // Each case builds its own sequence, without the fixture's callbacks. An error pairs a Swedish
    // explanation with the server's coded reply, joined by CRLF. The silent port gives only
    // "Servern svarar inte.".
    for (const auto& c : cases) {
        SCOPED_TRACE(c.error);
        dialogs.answers.push_back(Answer::Yes);
        FtpUploadSequence sequence({c.address, FtpTestServer::user, c.password, c.folder}, limits, dialogs,
                                   "Uppladdning av PDF-filer");
        const FtpUploadResult result = sequence.run({local_file("a.pdf", "a.pdf")});
        EXPECT_EQ(result.outcome, Outcome::Failed);
        EXPECT_EQ(result.error, QString::fromUtf8(c.error));
        EXPECT_FALSE(result.error.contains(FtpTestServer::password));
        EXPECT_EQ(result.files_sent, 0);
    }
    EXPECT_TRUE(server_files(server).isEmpty());
}

// A server whose disk is full refuses the second file: the user reads why in
// Swedish, and the first file stays.
TEST_F(FtpUploadTest, AServerWithAFullDiskIsReportedInSwedish) {
    // The server refuses only b.pdf for lack of space, after a.pdf has arrived.
    FtpTestServer server({"--full", "b.pdf"});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    dialogs.answers.push_back(Answer::Yes);
    const FtpUploadResult result = upload(server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Failed);
    // The first sentence follows how the transfer library names the refusal.
    const QString reply = "\r\nServerns svar (kod 552): servern har inte plats för filen.";
    // The second sentence is fixed; the first may take either wording.
    EXPECT_TRUE(result.error == "Servern har inte plats för filen b.pdf." + reply ||
                result.error == "Servern tog inte emot filen b.pdf." + reply)
        << result.error.toStdString();
    EXPECT_EQ(result.files_sent, 1);
}

// The connection drops in the middle of the second of three files: the first
// stays, nothing stands under the second's name, the third is not sent.
TEST_F(FtpUploadTest, DroppedConnectionStopsTheUpload) {
    // The server drops the connection during b.pdf. At 2 MB, b.pdf is still mid-transfer when it
    // drops.
    FtpTestServer server({"--drop", "b.pdf"});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    dialogs.answers.push_back(Answer::Yes);
    const FtpUploadResult result = upload(
        server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf", 2'000'000), local_file("c.pdf", "c.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Failed);
    EXPECT_TRUE(result.error.startsWith("Förbindelsen med servern bröts när filen b.pdf sändes."))
        << result.error.toStdString();
    EXPECT_EQ(result.files_sent, 1);
    const QStringList arrived = server_files(server);
    EXPECT_TRUE(arrived.contains("a.pdf"));
    EXPECT_FALSE(arrived.contains("b.pdf"));
    EXPECT_FALSE(arrived.contains("c.pdf"));
    // After the failure, the status line is left empty.
    EXPECT_EQ(statuses.last(), "");
}

// "Avbryt" during the second transfer: nothing more is sent, the temporary
// file goes, and the connection still closes in sight. The slow server takes
// the file in over many polls: more than the sockets' buffers hold.
TEST_F(FtpUploadTest, CancelDuringATransfer) {
    FtpTestServer server({"--slow", "50000"});
    ASSERT_TRUE(QDir(server.root.path()).mkpath("schema"));
    dialogs.answers.push_back(Answer::Yes);
    int polls_on_b = 0;
    // Thanks to the && the counter rises only while b.pdf is announced, so the cancel comes on the
    // 20th yield during b's transfer.
    cancel_when = [&] { return statuses.last() == "Sänder b.pdf" && ++polls_on_b == 20; };
    const FtpUploadResult result = upload(
        server, {local_file("a.pdf", "a.pdf"), local_file("b.pdf", "b.pdf", 24'000'000), local_file("c.pdf", "c.pdf")});
    EXPECT_EQ(result.outcome, Outcome::Cancelled) << result.error.toStdString();
    EXPECT_EQ(result.files_sent, 1);
    EXPECT_EQ(server_files(server), QStringList{"a.pdf"});
    // Emptied, then "Stänger" while the connection closes, then emptied again.
    EXPECT_EQ(statuses.mid(statuses.size() - 3), (QStringList{"", "Stänger", ""}));
    EXPECT_FALSE(statuses.contains("Sänder c.pdf"));
}
