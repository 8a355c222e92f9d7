#pragma once

#include <QString>
#include <functional>
#include <memory>

// Where an upload goes: the server address ("ftp.skolan.se", "ftp://host:2121",
// "ftps://..."; "ftp://" is taken when it names no scheme), the login and the
// folder on the server. The password is only ever handed to libcurl as such,
// never put into an address or a text.
struct FtpServer {
    QString address;
    QString user;
    QString password;
    QString folder;
};

// The bounds of every wait, and the certificates a server's is checked
// against (empty: the system's store).
struct FtpLimits {
    int connect_timeout_ms = 30000;
    // A reply or data that does not come within this many seconds ends the transfer.
    int stall_timeout_s = 60;
    QString ca_file;
};

// A small FTP client on libcurl. One connection serves every file. Its work
// is polled on the calling (user-interface) thread: while it waits it calls
// yield, which processes events and returns true when the user cancelled.
// Remote names are percent-encoded into the address; a file is sent under a
// temporary name and renamed when it is complete.
class FtpClient {
public:
    enum class Status { Done, Cancelled, Failed, NoTls };
    struct Result {
        Status status = Status::Done;
        // A Swedish description of a failure, with the server's reply line where there is one.
        QString error;
    };

    FtpClient(FtpServer server, FtpLimits limits, std::function<bool()> yield);
    ~FtpClient();
    FtpClient(const FtpClient&) = delete;
    FtpClient& operator=(const FtpClient&) = delete;

    // Logs in and checks that the folder exists. With tls, the server must
    // offer TLS (NoTls when it does not); without, the transfer is plain.
    Result open(bool tls);
    // Sends a local file to the folder under remote_name; shown_name names
    // it in descriptions.
    Result send(const QString& local_path, const QString& remote_name, const QString& shown_name);
    // Ends the connection.
    void close();

    // The address of a file in the folder, its path percent-encoded.
    QString file_address(const QString& remote_name) const;

private:
    struct Curl;
    enum class Request { Login, Upload, Remove };
    Result run(Request request, const QString& remote_name, const QString& local_path, const QString& rename_to,
               const QString& shown_name, bool cancellable);
    Result upload(const QString& local_path, const QString& remote_name, const QString& rename_to,
                  const QString& shown_name);
    void remove(const QString& remote_name);

    FtpServer server_;
    FtpLimits limits_;
    std::function<bool()> yield_;
    bool tls_ = true;
    std::unique_ptr<Curl> curl_;
};

// The address and the folder joined with exactly one "/", the folder's
// segments percent-encoded; the address takes "ftp://" when it has no scheme.
QString ftp_folder_address(const QString& address, const QString& folder);
