#include "platform/text_file.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>

#include <cerrno>
#include <cstdio>
#include <cstring>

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

QFileDevice* LineWriter::device() const {
    if (file_) return file_.get();
    return export_file_ ? export_file_->device() : nullptr;
}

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
    if (QFileDevice* file = device()) file->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void LineWriter::flush() {
    QFileDevice* file = device();
    if (!file || failed_ || buffer_.isEmpty()) return;
    if (file->write(buffer_) != buffer_.size()) {
        failed_ = true;
        error_ = file->errorString();
    }
    buffer_.clear();
}

bool LineWriter::commit() {
    if (!device()) return false;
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

bool ExportFile::open() {
    cancel();
    error_.clear();
    // A new file of a name nobody else uses, in the target's folder so the
    // rename stays on one file system.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const QString temp = path_ + QStringLiteral(".~") +
                             QString::number(QRandomGenerator::global()->generate(), 16) + QStringLiteral(".tmp");
        auto file = std::make_unique<QFile>(temp);
        if (file->open(QIODevice::WriteOnly | QIODevice::NewOnly)) {
            file_ = std::move(file);
            return true;
        }
        error_ = file->errorString();
        if (!QFileInfo::exists(temp)) break;
    }
    return false;
}

bool ExportFile::commit() {
    if (!file_) return false;
    bool ok = file_->flush();
    file_->close();
    ok = ok && file_->error() == QFileDevice::NoError;
    if (!ok) {
        error_ = file_->errorString();
        cancel();
        return false;
    }
    // A file that is replaced keeps its permissions, as with the durable
    // write, unless it is to be private.
    if (!private_ && QFileInfo::exists(path_)) file_->setPermissions(QFile::permissions(path_));
    const QByteArray from = QFile::encodeName(file_->fileName());
    const QByteArray to = QFile::encodeName(path_);
    if (std::rename(from.constData(), to.constData()) != 0) {
        error_ = QString::fromLocal8Bit(std::strerror(errno));
        cancel();
        return false;
    }
    file_.reset();
    return true;
}

void ExportFile::cancel() {
    if (!file_) return;
    file_->close();
    file_->remove();
    file_.reset();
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
    if (!file.open()) {
        error = file.error();
        return false;
    }
    if (file.device()->write(bytes) != bytes.size()) {
        error = file.device()->errorString();
        return false;
    }
    if (!file.commit()) {
        error = file.error();
        return false;
    }
    return true;
}
