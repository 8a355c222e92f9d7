#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

class QIODevice;

// Every file the program writes goes through here. A new version is written
// under a temporary name beside its target, every write, the flush, the sync
// to the disk and the close checked; only a whole file is renamed over the
// target, and the folder synced after it. On any failure the temporary goes
// and the target stays byte for byte. A failure is told in Swedish, naming
// the file and the cause.

// The cause of a failed file operation in Swedish, from the system's error
// number: "Disken är full." No system text in English reaches a user.
QString file_error_cause(int error_number);

// "Kan inte skriva filen PATH. CAUSE"
QString file_write_error(const QString& path, int error_number);

// The cause of a failed read in Swedish: "Filen finns inte."
QString file_read_cause(int error_number);

// Why no file can be written in the folder: "Kan inte skriva i mappen
// FOLDER. CAUSE"; empty when files can be made there.
QString folder_write_error(const QString& folder);

// A file written whole or not at all. A symbolic link is written through
// (the file it names is replaced and the link stays); a target that exists
// but may not be written, or is a folder, is refused by open(). The target's
// permissions are kept unless the file is made private.
class AtomicFile {
public:
    explicit AtomicFile(const QString& path);
    ~AtomicFile();
    AtomicFile(const AtomicFile&) = delete;
    AtomicFile& operator=(const AtomicFile&) = delete;

    // Creates the temporary file; false when that fails (error() says why).
    bool open();
    // Writes bytes to the temporary file; false when that fails, and every
    // later step fails too.
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // The open temporary file as a buffered device, for writers that need
    // one (a PDF writer); its failures land here. Null before open().
    QIODevice* device();
    // Makes the file readable by its owner only (it holds a secret).
    void set_private();

    // Makes the temporary file whole on the disk (flushed, synced, closed)
    // without touching the target; false when anything failed so far.
    bool finish();
    // Renames the finished file over its target and syncs the folder.
    bool put_in_place();
    // Renames the finished file over its target without syncing the folder,
    // for a caller that puts several files in place and then syncs their
    // folders once (sync_folders).
    bool rename_into_place();
    // Both: the usual end of a write.
    bool commit() { return finish() && put_in_place(); }
    // Drops what was written; the target stays as it was.
    void cancel();

    // The whole write of bytes known at once, open() to commit(); a target
    // that already holds exactly these bytes is left as it is.
    bool replace_with(const char* data, qsizetype size);

    QString path() const { return path_; }
    // The Swedish message of the failure, naming the file; empty when none.
    QString error() const { return error_; }
    // The cause alone, in Swedish: "Filen är skrivskyddad och kan inte ersättas."
    QString cause() const { return cause_; }

private:
    friend class AtomicFileDevice;
    friend bool put_all_in_place(std::vector<AtomicFile*>& files, QString& error);
    friend bool sync_folders(const std::vector<AtomicFile*>& files, QString& error);

    QString path_;
    // The target's and the temporary file's names in the file system's encoding.
    QByteArray target_;
    QByteArray temp_;
    bool target_exists_ = false;
    unsigned target_mode_ = 0;
    unsigned target_group_ = 0;
    qint64 target_size_ = -1;
    int fd_ = -1;
    qint64 written_ = 0;
    bool finished_ = false;
    std::unique_ptr<QIODevice> device_;
    bool private_ = false;
    QString error_;
    QString cause_;
    int error_number_ = 0;

    void fail(int error_number, const QString& cause = {});
    bool failed() const { return error_number_ != 0; }
    bool find_target();
    bool create_temp();
    bool holds(const char* data, qsizetype size) const;
    bool write_through(const char* data, qsizetype size);
};

// Puts finished files in place together: each target is replaced, or, when
// one rename fails, the targets already replaced get their earlier versions
// back and every temporary goes. False with error set on a failure.
bool put_all_in_place(std::vector<AtomicFile*>& files, QString& error);

// Syncs the folders of files renamed into place, each folder once, so that
// the renames last. False with error naming the first file of a folder that
// could not be synced.
bool sync_folders(const std::vector<AtomicFile*>& files, QString& error);

// Appends bytes to a file, creating it when missing, and syncs it; on a
// failure the file is cut back to what it held (or removed when this made
// it), and error says why in Swedish.
bool append_to_file(const QString& path, const QByteArray& bytes, QString& error);

// A test seam: the files written while it lives fail as a disk that fills
// up does. The write that would pass byte `at_byte` of a file writes up to it
// and fails, or the sync at the end fails; only files whose name ends with
// `name_suffix` fail (every file when empty).
struct WriteFault {
    enum class Where { write, sync };
    Where where = Where::write;
    qint64 at_byte = 0;
    int error_number = 0;
    QString name_suffix;
};
class ScopedWriteFault {
public:
    explicit ScopedWriteFault(const WriteFault& fault);
    ~ScopedWriteFault();
    ScopedWriteFault(const ScopedWriteFault&) = delete;
    ScopedWriteFault& operator=(const ScopedWriteFault&) = delete;
};
