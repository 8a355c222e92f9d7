#include "platform/atomic_file.h"

#include <QFile>
#include <QIODevice>
#include <QRandomGenerator>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

QString file_error_cause(int error_number) {
    switch (error_number) {
    case ENOSPC: return QStringLiteral("Disken är full.");
    case EDQUOT: return QStringLiteral("Ditt utrymme på disken är slut.");
    case EACCES:
    case EPERM: return QStringLiteral("Du har inte behörighet att skriva i mappen.");
    case EROFS: return QStringLiteral("Disken är skrivskyddad.");
    case ENOENT: return QStringLiteral("Mappen finns inte.");
    case ENOTDIR: return QStringLiteral("En del av sökvägen är en fil och inte en mapp.");
    case EISDIR: return QStringLiteral("Det finns en mapp med samma namn.");
    case ENAMETOOLONG: return QStringLiteral("Namnet är för långt.");
    case ELOOP: return QStringLiteral("Sökvägen har för många symboliska länkar.");
    case EIO: return QStringLiteral("Disken kunde inte skrivas (in- eller utmatningsfel).");
    case EFBIG: return QStringLiteral("Filen blir för stor.");
    case EMFILE:
    case ENFILE: return QStringLiteral("För många filer är öppna.");
    case EBUSY:
    case ETXTBSY: return QStringLiteral("Filen används av ett annat program.");
    case EINVAL: return QStringLiteral("Namnet kan inte användas på disken.");
    case ENOMEM: return QStringLiteral("Minnet räcker inte.");
    default: return QStringLiteral("Okänt fel (felnummer %1).").arg(error_number);
    }
}

QString file_read_cause(int error_number) {
    switch (error_number) {
    case ENOENT: return QStringLiteral("Filen finns inte.");
    case EACCES:
    case EPERM: return QStringLiteral("Du har inte behörighet att läsa filen.");
    case EISDIR: return QStringLiteral("Det är en mapp och inte en fil.");
    case ENOTDIR: return QStringLiteral("En del av sökvägen är en fil och inte en mapp.");
    case EIO: return QStringLiteral("Disken kunde inte läsas (in- eller utmatningsfel).");
    default: return file_error_cause(error_number);
    }
}

QString file_write_error(const QString& path, int error_number) {
    return QStringLiteral("Kan inte skriva filen %1. %2").arg(path, file_error_cause(error_number));
}

QString folder_write_error(const QString& folder) {
    const QByteArray name = QFile::encodeName(folder.isEmpty() ? QStringLiteral(".") : folder);
    struct stat status;
    int error_number = 0;
    if (::stat(name.constData(), &status) != 0)
        error_number = errno;
    else if (!S_ISDIR(status.st_mode))
        error_number = ENOTDIR;
    else if (::access(name.constData(), W_OK | X_OK) != 0)
        error_number = errno;
    if (error_number == 0) return {};
    const QString cause = error_number == ENOTDIR && ::stat(name.constData(), &status) == 0
                              ? QStringLiteral("Det är en fil och inte en mapp.")
                              : file_error_cause(error_number);
    QString shown = folder;
    if (shown.size() > 1 && shown.endsWith(u'/')) shown.chop(1);
    return QStringLiteral("Kan inte skriva i mappen %1. %2").arg(shown, cause);
}

namespace {

// The planned fault of the test seam. Only tests set it; a write looks at
// the flag alone.
struct FaultPlan {
    std::atomic<bool> active{false};
    std::mutex mutex;
    WriteFault fault;
};

FaultPlan& fault_plan() {
    static FaultPlan plan;
    return plan;
}

std::optional<WriteFault> fault_for(const QByteArray& name, WriteFault::Where where) {
    FaultPlan& plan = fault_plan();
    if (!plan.active.load(std::memory_order_acquire)) return std::nullopt;
    std::lock_guard lock(plan.mutex);
    if (plan.fault.where != where) return std::nullopt;
    if (!QFile::decodeName(name).endsWith(plan.fault.name_suffix)) return std::nullopt;
    return plan.fault;
}

// Writes every byte, counting them in written; 0, or the error number.
int write_all(int fd, const QByteArray& name, const char* data, qsizetype size, qint64& written) {
    int planned_error = 0;
    if (const auto fault = fault_for(name, WriteFault::Where::write); fault && written + size > fault->at_byte) {
        size = std::max<qint64>(0, fault->at_byte - written);
        planned_error = fault->error_number;
    }
    while (size > 0) {
        const ssize_t n = ::write(fd, data, size_t(size));
        if (n < 0 && errno == EINTR) continue;
        // A write that takes nothing has found no room.
        if (n <= 0) return n < 0 ? errno : ENOSPC;
        data += n;
        size -= n;
        written += n;
    }
    return planned_error;
}

// Forces the file's bytes to the disk; 0, or the error number.
int sync_file(int fd, const QByteArray& name) {
    if (const auto fault = fault_for(name, WriteFault::Where::sync)) return fault->error_number;
    return ::fdatasync(fd) == 0 ? 0 : errno;
}

QByteArray folder_of(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0) return QByteArrayLiteral(".");
    return slash == 0 ? QByteArrayLiteral("/") : path.left(slash);
}

// Makes a rename in the folder last; 0, or the error number. A file system
// that cannot sync a folder has nothing to force.
int sync_folder(const QByteArray& folder) {
    const int fd = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return 0;
    int error_number = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    if (error_number == EINVAL || error_number == ENOTSUP || error_number == EROFS) error_number = 0;
    return error_number;
}

// A name beside the path that nobody else uses.
QByteArray unused_name_beside(const QByteArray& path, const char* ending) {
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".~%x%s", unsigned(QRandomGenerator::global()->generate()), ending);
    return path + suffix;
}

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
        if (!next.startsWith('/')) next.prepend(path.left(path.lastIndexOf('/') + 1));
        path = std::move(next);
        lstat_errno = ::lstat(path.constData(), &status) == 0 ? 0 : errno;
        if (lstat_errno != 0 || !S_ISLNK(status.st_mode)) return true;
    }
    errno = ELOOP;
    return false;
}

}  // namespace

// The buffered device over an open file: bytes are gathered and written in
// large pieces; a failure stays with the file.
class AtomicFileDevice : public QIODevice {
public:
    explicit AtomicFileDevice(AtomicFile& file) : file_(file) {
        buffer_.reserve(capacity);
        open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    bool isSequential() const override { return true; }
    bool flush_buffer() {
        const bool ok = buffer_.isEmpty() || file_.write(buffer_);
        buffer_.clear();
        return ok;
    }

protected:
    qint64 readData(char*, qint64) override { return -1; }
    qint64 writeData(const char* data, qint64 size) override {
        if (file_.failed()) return -1;
        if (buffer_.size() + size > capacity && !flush_buffer()) return -1;
        if (size >= capacity) return file_.write(data, size) ? size : -1;
        buffer_.append(data, size);
        return size;
    }

private:
    static constexpr qsizetype capacity = qsizetype(1) << 16;
    AtomicFile& file_;
    QByteArray buffer_;
};

AtomicFile::AtomicFile(const QString& path) : path_(path) {}

AtomicFile::~AtomicFile() { cancel(); }

void AtomicFile::fail(int error_number, const QString& cause) {
    if (failed()) return;
    error_number_ = error_number != 0 ? error_number : EIO;
    cause_ = cause.isEmpty() ? file_error_cause(error_number_) : cause;
    error_ = QStringLiteral("Kan inte skriva filen %1. %2").arg(path_, cause_);
}

bool AtomicFile::open() { return find_target() && create_temp(); }

bool AtomicFile::find_target() {
    cancel();
    error_.clear();
    cause_.clear();
    error_number_ = 0;
    written_ = 0;
    finished_ = false;
    target_ = QFile::encodeName(path_);
    struct stat status;
    int lstat_errno = ::lstat(target_.constData(), &status) == 0 ? 0 : errno;
    if (lstat_errno == 0 && S_ISLNK(status.st_mode) && !follow_links(target_, status, lstat_errno)) {
        fail(errno);
        return false;
    }
    // A missing file is made; a path through a plain file or a missing
    // folder fails here rather than at the temporary file.
    if (lstat_errno != 0 && lstat_errno != ENOENT) {
        fail(lstat_errno);
        return false;
    }
    target_exists_ = lstat_errno == 0;
    target_mode_ = target_exists_ ? status.st_mode : 0;
    target_group_ = target_exists_ ? status.st_gid : 0;
    if (target_exists_ && S_ISDIR(status.st_mode)) {
        fail(EISDIR);
        return false;
    }
    if (target_exists_ && ::access(target_.constData(), W_OK) != 0 && errno != ENOENT) {
        fail(EACCES, QStringLiteral("Filen är skrivskyddad och kan inte ersättas."));
        return false;
    }
    target_size_ = target_exists_ ? qint64(status.st_size) : -1;
    return true;
}

bool AtomicFile::create_temp() {
    // In the target's folder, so that the rename stays on one file system.
    // A private file is never readable by others, not even before it is
    // put in place.
    const mode_t mode = private_ ? 0600 : 0666;
    int error_number = 0;
    for (int attempt = 0; attempt < 16; ++attempt) {
        QByteArray temp = unused_name_beside(target_, ".tmp");
        const int fd = ::open(temp.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode);
        if (fd >= 0) {
            fd_ = fd;
            temp_ = std::move(temp);
            return true;
        }
        error_number = errno;
        if (error_number != EEXIST && error_number != EINTR) break;
    }
    fail(error_number);
    return false;
}

bool AtomicFile::write_through(const char* data, qsizetype size) {
    if (failed()) return false;
    if (fd_ < 0 || finished_) {
        fail(EBADF);
        return false;
    }
    const int error_number = write_all(fd_, target_, data, size, written_);
    if (error_number != 0) fail(error_number);
    return error_number == 0;
}

bool AtomicFile::write(const char* data, qsizetype size) { return write_through(data, size); }

QIODevice* AtomicFile::device() {
    if (!device_ && fd_ >= 0) device_ = std::make_unique<AtomicFileDevice>(*this);
    return device_.get();
}

void AtomicFile::set_private() {
    private_ = true;
    if (fd_ >= 0 && ::fchmod(fd_, 0600) != 0) fail(errno);
}

bool AtomicFile::finish() {
    if (finished_) return !failed();
    if (fd_ < 0) {
        if (!failed()) fail(EBADF);
        return false;
    }
    if (device_) static_cast<AtomicFileDevice&>(*device_).flush_buffer();
    // A file that is replaced keeps its group, so that the others sharing a
    // folder can still write it, and its permissions unless it is to be
    // private. A group the user is not in, or a folder that keeps no
    // permissions (a shared drive), does not stop the write, so the results
    // are not checked.
    if (!failed() && !private_ && target_exists_) {
        struct stat temp;
        const mode_t kept = target_mode_ & 0777;
        if (::fstat(fd_, &temp) == 0) {
            if (temp.st_gid != target_group_) (void)::fchown(fd_, static_cast<uid_t>(-1), target_group_);
            if ((temp.st_mode & 07777) != kept) (void)::fchmod(fd_, kept);
        }
    }
    if (!failed())
        if (const int error_number = sync_file(fd_, target_)) fail(error_number);
    if (::close(fd_) != 0 && errno != EINTR) fail(errno);
    fd_ = -1;
    if (device_) device_->close();
    if (failed()) {
        cancel();
        return false;
    }
    finished_ = true;
    return true;
}

bool AtomicFile::rename_into_place() {
    if (!finished_) {
        if (!failed()) fail(EBADF);
        cancel();
        return false;
    }
    if (::rename(temp_.constData(), target_.constData()) != 0) {
        fail(errno);
        cancel();
        return false;
    }
    temp_.clear();
    finished_ = false;
    return true;
}

bool AtomicFile::put_in_place() {
    if (!rename_into_place()) return false;
    if (const int error_number = sync_folder(folder_of(target_))) {
        fail(error_number);
        return false;
    }
    return true;
}

bool AtomicFile::holds(const char* data, qsizetype size) const {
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

bool AtomicFile::replace_with(const char* data, qsizetype size) {
    if (!find_target()) return false;
    if (holds(data, size)) return true;
    return create_temp() && write_through(data, size) && commit();
}

void AtomicFile::cancel() {
    if (device_) {
        device_->close();
        device_.reset();
    }
    if (fd_ >= 0) {
        ::close(fd_);
        fd_ = -1;
    }
    if (!temp_.isEmpty()) {
        ::unlink(temp_.constData());
        temp_.clear();
    }
    finished_ = false;
}

bool put_all_in_place(std::vector<AtomicFile*>& files, QString& error) {
    auto give_up = [&](const QString& why) {
        error = why;
        for (AtomicFile* file : files) file->cancel();
        return false;
    };
    for (AtomicFile* file : files)
        if (!file->finished_) return give_up(file->error().isEmpty() ? file_write_error(file->path(), EBADF)
                                                                      : file->error());
    // Each earlier version is kept under a second name until every file is in
    // place, so that a failed rename can bring them all back. A file system
    // without links keeps no second name and cannot bring that one back.
    std::vector<QByteArray> kept(files.size());
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (!files[i]->target_exists_) continue;
        QByteArray name = unused_name_beside(files[i]->target_, ".bak");
        if (::link(files[i]->target_.constData(), name.constData()) == 0) kept[i] = std::move(name);
    }
    auto drop_kept = [&] {
        for (const QByteArray& name : kept)
            if (!name.isEmpty()) ::unlink(name.constData());
    };
    for (std::size_t i = 0; i < files.size(); ++i) {
        AtomicFile& file = *files[i];
        if (::rename(file.temp_.constData(), file.target_.constData()) == 0) {
            file.temp_.clear();
            file.finished_ = false;
            continue;
        }
        const int error_number = errno;
        for (std::size_t j = 0; j < i; ++j) {
            if (!kept[j].isEmpty()) {
                if (::rename(kept[j].constData(), files[j]->target_.constData()) == 0) kept[j].clear();
            } else if (!files[j]->target_exists_) {
                ::unlink(files[j]->target_.constData());
            }
        }
        drop_kept();
        return give_up(file_write_error(file.path(), error_number));
    }
    drop_kept();
    return sync_folders(files, error);
}

bool sync_folders(const std::vector<AtomicFile*>& files, QString& error) {
    std::vector<QByteArray> folders;
    for (AtomicFile* file : files) {
        const QByteArray folder = folder_of(file->target_);
        if (std::find(folders.begin(), folders.end(), folder) != folders.end()) continue;
        folders.push_back(folder);
        if (const int error_number = sync_folder(folder)) {
            error = file_write_error(file->path(), error_number);
            return false;
        }
    }
    return true;
}

bool append_to_file(const QString& path, const QByteArray& bytes, QString& error) {
    const QByteArray name = QFile::encodeName(path);
    struct stat before;
    const bool existed = ::stat(name.constData(), &before) == 0;
    const int fd = ::open(name.constData(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0666);
    if (fd < 0) {
        error = file_write_error(path, errno);
        return false;
    }
    struct stat status;
    int error_number = ::fstat(fd, &status) == 0 ? 0 : errno;
    const off_t old_size = error_number == 0 ? status.st_size : 0;
    qint64 written = 0;
    if (error_number == 0) error_number = write_all(fd, name, bytes.constData(), bytes.size(), written);
    if (error_number == 0) error_number = sync_file(fd, name);
    if (error_number != 0) {
        // The file goes back to what it held before.
        if (existed)
            (void)::ftruncate(fd, old_size);
        else
            ::unlink(name.constData());
    }
    if (::close(fd) != 0 && errno != EINTR && error_number == 0) error_number = errno;
    if (error_number == 0) return true;
    error = file_write_error(path, error_number);
    return false;
}

ScopedWriteFault::ScopedWriteFault(const WriteFault& fault) {
    FaultPlan& plan = fault_plan();
    std::lock_guard lock(plan.mutex);
    plan.fault = fault;
    plan.active.store(true, std::memory_order_release);
}

ScopedWriteFault::~ScopedWriteFault() {
    FaultPlan& plan = fault_plan();
    std::lock_guard lock(plan.mutex);
    plan.active.store(false, std::memory_order_release);
}
