#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>

// The FTP test server (support/ftp_server.py, Debian's python3 with
// pyftpdlib) on 127.0.0.1 with a folder of its own; stopped when the object
// goes, and by itself after a minute.
class FtpTestServer {
public:
    static constexpr const char* user = "skola";
    static constexpr const char* password = "Hemligt-17";

    // Starts the server with extra options (--cert, --drop NAME, --slow, --no-rename).
    explicit FtpTestServer(const QStringList& options = {}) {
        // The server logs every command to its error output; unread, a full
        // pipe would stop it.
        process_.setStandardErrorFile(QProcess::nullDevice());
        process_.start(QStringLiteral("/usr/bin/python3"),
                       QStringList{QStringLiteral(PLANORA_TESTS "/support/ftp_server.py"), "--root", root.path(),
                                   "--user", user, "--password", password, "--time-limit", "60"} +
                           options);
        if (!process_.waitForStarted(10000)) return;
        while (process_.canReadLine() || process_.waitForReadyRead(10000)) {
            port_ = process_.readLine().trimmed().toInt();
            break;
        }
    }
    ~FtpTestServer() {
        process_.kill();
        process_.waitForFinished(5000);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int port() const { return port_; }
    QString address() const { return QStringLiteral("127.0.0.1:%1").arg(port_); }
    // A file in the server's folder.
    QString path(const QString& name) const { return root.filePath(name); }

    QTemporaryDir root;

private:
    QProcess process_;
    int port_ = 0;
};
