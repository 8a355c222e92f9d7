#include "platform/text_file.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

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

LineWriter::LineWriter(const QString& path) : path_(path) {}

LineWriter::~LineWriter() { cancel(); }

bool LineWriter::open() {
    file_ = std::make_unique<QSaveFile>(path_);
    failed_ = !file_->open(QIODevice::WriteOnly);
    if (failed_) error_ = file_->errorString();
    return !failed_;
}

void LineWriter::write(const QString& text) {
    codepage::encode_append(buffer_, text);
    if (buffer_.size() > (1 << 16)) flush();
}

void LineWriter::write_line(const QString& text) {
    write(text);
    buffer_ += "\r\n";
}

void LineWriter::set_private() {
    if (file_) file_->setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

void LineWriter::flush() {
    if (!file_ || failed_ || buffer_.isEmpty()) return;
    if (file_->write(buffer_) != buffer_.size()) {
        failed_ = true;
        error_ = file_->errorString();
    }
    buffer_.clear();
}

bool LineWriter::commit() {
    if (!file_) return false;
    flush();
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
    if (!file_) return;
    file_->cancelWriting();
    file_->commit();
    file_.reset();
    buffer_.clear();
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
