#pragma once

#include <QByteArray>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <memory>

// Line-by-line access to the program's own text files (code page text, CR LF).

// Reads a whole file at open and hands it out one line at a time.
// Lines may end in CR LF or LF alone.
class LineReader {
public:
    // Opens the file; false when it is missing or unreadable (error() says why).
    bool open(const QString& path);
    // Reads the lines of text already in memory.
    void open_bytes(const QByteArray& bytes);

    bool at_end() const { return pos_ >= text_.size(); }
    // The next line without its line end; an empty text at the end of the file.
    QString read_line();
    // The same as a view into the reader's text, valid until the next open.
    QStringView read_line_view();
    // Number of lines read so far.
    int line_number() const { return line_number_; }
    QString error() const { return error_; }

private:
    QString text_;
    qsizetype pos_ = 0;
    int line_number_ = 0;
    QString error_;
};

// How a written file reaches the disk.
enum class WriteMode {
    // The program's own files (timetable, settings, log): forced to disk
    // before they replace the old file.
    durable,
    // Export files (pages, lists, tables): the next export makes them again,
    // so they replace the old file by a rename without waiting for the disk.
    export_file,
};

// An export file written through a temporary file beside the target: commit()
// renames it over the target without waiting for the disk, cancel() or the
// destructor removes it, so a failed export never leaves half a file. The
// bytes go straight to the file descriptor, so a file costs little more than
// its create, write, close and rename. As with the durable write, a symbolic
// link is written through (the file it names is replaced) and a target that
// exists but may not be written is refused by open().
class ExportFile {
public:
    explicit ExportFile(const QString& path) : path_(path) {}
    ~ExportFile() { cancel(); }
    ExportFile(const ExportFile&) = delete;
    ExportFile& operator=(const ExportFile&) = delete;

    // Creates the temporary file; false when that fails (error() says why).
    bool open();
    // Writes bytes to the temporary file; false when that fails (error() says
    // why, and commit() then fails too).
    bool write(const char* data, qsizetype size);
    bool write(const QByteArray& bytes) { return write(bytes.constData(), bytes.size()); }
    // The open temporary file as a device, for writers that need one; null
    // before open().
    QFile* device();
    // Makes the file readable by its owner only and keeps the target's
    // permissions from being copied to it.
    void set_private();
    bool commit();
    void cancel();
    // The whole write of bytes known at once, open() to commit(); a target
    // that already holds exactly these bytes is left as it is.
    bool replace_with(const char* data, qsizetype size);
    QString error() const { return error_; }

private:
    QString path_;
    // The target's and the temporary file's names in the file system's encoding.
    QByteArray target_;
    QByteArray temp_;
    // Whether the target existed at open(), and its mode then.
    bool target_exists_ = false;
    unsigned target_mode_ = 0;
    qint64 target_size_ = -1;
    int fd_ = -1;
    std::unique_ptr<QFile> file_;
    bool private_ = false;
    bool failed_ = false;
    QString error_;
    void fail(int error_number);
    // open() in two steps: the target's name and state, then the temporary file.
    bool find_target();
    bool create_temp();
    bool holds(const char* data, qsizetype size) const;
};

// Writes a file one line at a time through a temporary file beside the target;
// the target is replaced only by commit(), so a failed write never destroys
// the last good file.
class LineWriter {
public:
    explicit LineWriter(const QString& path, WriteMode mode = WriteMode::durable);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Opens the temporary file; false when that fails (error() says why).
    bool open();
    // Writes the text followed by CR LF.
    void write_line(const QString& text);
    // Writes the text without a line end.
    void write(const QString& text);
    // Writes bytes already in the file's encoding.
    void write_bytes(const QByteArray& bytes);
    // Makes the file readable by its owner only (for files that hold secrets).
    void set_private();
    // Replaces the target with what was written; false when anything failed.
    bool commit();
    // Drops what was written; the target stays as it was.
    void cancel();
    QString error() const;
    QString path() const { return path_; }

private:
    QString path_;
    WriteMode mode_;
    std::unique_ptr<QSaveFile> file_;
    std::unique_ptr<ExportFile> export_file_;
    QByteArray buffer_;
    bool failed_ = false;
    QString error_;
    void flush();
};

// Writes a whole export file (bytes already encoded) the way LineWriter's
// export mode does; false with error set when it fails. A file that already
// holds these bytes is not rewritten, so its time stamps stay: nothing goes by
// them (an upload sends every file the export made).
bool write_export_file(const QString& path, const QByteArray& bytes, QString& error);

// The path of an existing file of the same name in another letter case when
// the exact name is missing (a set saved as ".SCA"); the path itself otherwise.
QString resolve_path_case(const QString& path);
