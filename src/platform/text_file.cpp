#include "platform/text_file.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

bool LineReader::open(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file.errorString();
        text_.clear();
        pos_ = 0;
        return false;
    }
    open_bytes(file.readAll());
    return true;
}

void LineReader::open_bytes(const QByteArray& bytes) {
    // The code page gives one character per byte, so the whole file is decoded
    // at once and lines are found in the text.
    text_ = codepage::decode(bytes);
    pos_ = 0;
    line_number_ = 0;
    error_.clear();
}

QStringView LineReader::read_line_view() {
    if (at_end()) return {};
    qsizetype end = text_.indexOf(u'\n', pos_);
    qsizetype next = end + 1;
    if (end < 0) {
        end = text_.size();
        next = end;
    }
    qsizetype stop = end;
    if (stop > pos_ && text_[stop - 1] == u'\r') --stop;
    const QStringView line = QStringView(text_).mid(pos_, stop - pos_);
    pos_ = next;
    ++line_number_;
    return line;
}

QString LineReader::read_line() { return read_line_view().toString(); }

LineWriter::LineWriter(const QString& path, WriteMode mode) : path_(path), mode_(mode) {}

LineWriter::~LineWriter() { cancel(); }

bool LineWriter::open() {
    cancel();
    failed_ = false;
    error_.clear();
    if (mode_ == WriteMode::durable) {
        file_ = std::make_unique<QSaveFile>(path_);
        failed_ = !file_->open(QIODevice::WriteOnly);
        if (failed_) error_ = file_->errorString();
        return !failed_;
    }
    export_file_ = std::make_unique<ExportFile>(path_);
    if (export_file_->open()) return true;
    error_ = export_file_->error();
    export_file_.reset();
    failed_ = true;
    return false;
}

void LineWriter::write(const QString& text) {
    codepage::encode_append(buffer_, text);
    if (buffer_.size() > (1 << 16)) flush();
}

void LineWriter::write_bytes(const QByteArray& bytes) {
    buffer_ += bytes;
    if (buffer_.size() > (1 << 16)) flush();
}

void LineWriter::write_line(const QString& text) {
    write(text);
    buffer_ += "\r\n";
}

void LineWriter::set_private() {
    if (export_file_) export_file_->set_private();
    if (file_) file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void LineWriter::flush() {
    if (failed_ || buffer_.isEmpty()) return;
    if (export_file_) {
        if (!export_file_->write(buffer_)) {
            failed_ = true;
            error_ = export_file_->error();
        }
    } else if (file_ && file_->write(buffer_) != buffer_.size()) {
        failed_ = true;
        error_ = file_->errorString();
    }
    buffer_.clear();
}

bool LineWriter::commit() {
    if (!file_ && !export_file_) return false;
    flush();
    if (export_file_) {
        bool ok = !failed_ && export_file_->commit();
        if (!failed_ && !ok) error_ = export_file_->error();
        export_file_.reset();
        return ok;
    }
    if (failed_) {
        file_->cancelWriting();
        file_->commit();
        file_.reset();
        return false;
    }
    const bool ok = file_->commit();
    if (!ok) error_ = file_->errorString();
    file_.reset();
    return ok;
}

void LineWriter::cancel() {
    buffer_.clear();
    export_file_.reset();
    if (!file_) return;
    file_->cancelWriting();
    file_->commit();
    file_.reset();
}

namespace {

// The file a symbolic link finally names, each link's relative target read
// from the link's own folder, with its lstat (errno ENOENT when it does not
// exist yet); false with errno set when the links go round or cannot be read.
bool follow_links(QByteArray& path, struct stat& status, int& lstat_errno) {
    for (int hops = 0; hops < 40; ++hops) {
        char target[4096];
        const ssize_t n = ::readlink(path.constData(), target, sizeof target);
        if (n < 0) return false;
        if (n == qsizetype(sizeof target)) {
            errno = ENAMETOOLONG;
            return false;
        }
        QByteArray next(target, n);
        if (!next.startsWith('/')) {
            const qsizetype slash = path.lastIndexOf('/');
            if (slash >= 0) next.prepend(path.left(slash + 1));
        }
        path = std::move(next);
        lstat_errno = ::lstat(path.constData(), &status) == 0 ? 0 : errno;
        if (lstat_errno != 0 || !S_ISLNK(status.st_mode)) return true;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

bool ExportFile::open() { return find_target() && create_temp(); }

bool ExportFile::find_target() {
    cancel();
    error_.clear();
    failed_ = false;
    target_ = QFile::encodeName(path_);
    // As with the program's own files, a symbolic link is written through:
    // the file it names is replaced and the link stays. A file that exists
    // but may not be written is refused rather than replaced.
    struct stat status;
    int lstat_errno = ::lstat(target_.constData(), &status) == 0 ? 0 : errno;
    if (lstat_errno == 0 && S_ISLNK(status.st_mode) && !follow_links(target_, status, lstat_errno)) {
        error_ = qt_error_string(errno);
        return false;
    }
    target_exists_ = lstat_errno == 0;
    target_mode_ = target_exists_ ? status.st_mode : 0;
    if (target_exists_ && ::access(target_.constData(), W_OK) != 0 && errno != ENOENT) {
        error_ = QSaveFile::tr("Existing file %1 is not writable").arg(path_);
        return false;
    }
    target_size_ = target_exists_ ? qint64(status.st_size) : -1;
    return true;
}

bool ExportFile::create_temp() {
    // A new file of a name nobody else uses, in the target's folder so the
    // rename stays on one file system. A private file is never readable by
    // others, not even before commit.
    const mode_t mode = private_ ? 0600 : 0666;
    for (int attempt = 0; attempt < 16; ++attempt) {
        char suffix[24];
        std::snprintf(suffix, sizeof suffix, ".~%x.tmp", unsigned(QRandomGenerator::global()->generate()));
        QByteArray temp = target_ + suffix;
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(temp);
            return true;
        }
        const int error_number = errno;
        error_ = qt_error_string(error_number);
        if (error_number != EEXIST && error_number != EINTR) break;
    }
    return false;
}

void ExportFile::fail(int error_number) {
    failed_ = true;
    error_ = qt_error_string(error_number);
}

bool ExportFile::write(const char* data, qsizetype size) {
    if (failed_) return false;
    if (file_) {
        if (file_->write(data, size) == size) return true;
        failed_ = true;
        error_ = file_->errorString();
        return false;
    }
    if (fd_ < 0) return false;
    while (size > 0) {
        const ssize_t written = ::write(fd_, data, size_t(size));
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) {
            fail(written < 0 ? errno : EIO);
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

QFile* ExportFile::device() {
    if (!file_ && fd_ >= 0) {
        // Buffered writes through Qt on the same descriptor; commit() flushes
        // them and closes the descriptor itself.
        file_ = std::make_unique<QFile>();
        if (!file_->open(fd_, QIODevice::WriteOnly, QFileDevice::DontCloseHandle)) fail(EBADF);
    }
    return file_.get();
}

void ExportFile::set_private() {
    private_ = true;
    if (fd_ >= 0 && ::fchmod(fd_, 0600) != 0) fail(errno);
}

bool ExportFile::commit() {
    if (fd_ < 0) return false;
    if (file_) {
        if (!failed_ && (!file_->flush() || file_->error() != QFileDevice::NoError)) {
            failed_ = true;
            error_ = file_->errorString();
        }
        file_->close();
        file_.reset();
    }
    // A file that is replaced keeps its permissions, as with the durable
    // write, unless it is to be private.
    if (!failed_ && !private_ && target_exists_) {
        struct stat temp;
        const mode_t kept = target_mode_ & 0777;
        // As before, a folder that keeps no permissions (a shared drive)
        // does not stop the export: the result is not checked.
        if (::fstat(fd_, &temp) == 0 && (temp.st_mode & 07777) != kept) ::fchmod(fd_, kept);
    }
    const int fd = fd_;
    fd_ = -1;
    if (::close(fd) != 0 && errno != EINTR && !failed_) fail(errno);
    if (!failed_ && ::rename(temp_.constData(), target_.constData()) != 0) fail(errno);
    if (failed_) {
        cancel();
        return false;
    }
    temp_.clear();
    return true;
}

bool ExportFile::holds(const char* data, qsizetype size) const {
    if (!target_exists_ || !S_ISREG(target_mode_) || target_size_ != size) return false;
    // A private file is rewritten when others may read the old one.
    if (private_ && (target_mode_ & 077) != 0) return false;
    // The name may have been replaced since it was looked at: a link is not
    // followed and a pipe does not block; the opened file itself must be the
    // regular file of that size.
    const int fd = ::open(target_.constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode) || qint64(opened.st_size) != size) {
        ::close(fd);
        return false;
    }
    // One byte more than the rest is asked for, so that a longer file shows
    // at once; the file is the same only when a read then finds its end.
    const qsizetype room = std::min(size, qsizetype(1) << 16) + 1;
    std::unique_ptr<char[]> buffer(new char[size_t(room)]);
    bool same = false;
    qsizetype done = 0;
    for (;;) {
        // The first read takes a few kilobytes only: a page that changed
        // mostly differs near its start.
        const qsizetype wanted = done == 0 ? std::min(room, qsizetype(4096)) : room;
        const ssize_t n = ::read(fd, buffer.get(), size_t(wanted));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            same = n == 0 && done == size;
            break;
        }
        if (n > size - done || std::memcmp(buffer.get(), data + done, size_t(n)) != 0) break;
        done += n;
    }
    ::close(fd);
    return same;
}

bool ExportFile::replace_with(const char* data, qsizetype size) {
    if (!find_target()) return false;
    if (holds(data, size)) return true;
    return create_temp() && write(data, size) && commit();
}

void ExportFile::cancel() {
    if (file_) {
        file_->close();
        file_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(temp_.constData());
        temp_.clear();
    }
}

QString LineWriter::error() const { return error_; }

QString resolve_path_case(const QString& path) {
    if (path.isEmpty() || QFileInfo::exists(path)) return path;
    const QFileInfo info(path);
    const QDir dir = info.dir();
    const QString wanted = info.fileName();
    const QStringList entries = dir.entryList(QDir::Files | QDir::Hidden | QDir::System);
    for (const QString& entry : entries)
        if (entry.compare(wanted, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
    return path;
}

bool write_export_file(const QString& path, const QByteArray& bytes, QString& error) {
    ExportFile file(path);
    if (file.replace_with(bytes.constData(), bytes.size())) return true;
    error = file.error();
    return false;
}
