#include "platform/text_file.h"

#include "platform/codepage.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

#include <cerrno>

bool has_byte_order_mark(const QByteArray& bytes) {
    return QStringConverter::encodingForData(bytes).has_value();
}

QString decode_file_text(const QByteArray& bytes) {
    // The decoder leaves the mark itself out.
    if (const auto encoding = QStringConverter::encodingForData(bytes)) return QStringDecoder(*encoding)(bytes);
    return codepage::decode(bytes);
}

bool LineReader::open(const QString& path) {
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        error_ = file_read_cause(errno != 0 ? errno : (QFileInfo::exists(path) ? EACCES : ENOENT));
        text_.clear();
        pos_ = 0;
        return false;
    }
    open_bytes(file.readAll());
    return true;
}

void LineReader::open_bytes(const QByteArray& bytes) {
    // The whole file is decoded at once and lines are found in the text.
    text_ = decode_file_text(bytes);
    pos_ = 0;
    line_number_ = 0;
    error_.clear();
}

QStringView LineReader::read_line_view() {
    if (at_end()) return {};
    const qsizetype end = line_end(text_.constData(), pos_, text_.size());
    const qsizetype next = end < text_.size() ? end + 1 : end;
    qsizetype stop = end;
    if (stop > pos_ && text_[stop - 1] == u'\r') --stop;
    const QStringView line = QStringView(text_).mid(pos_, stop - pos_);
    pos_ = next;
    ++line_number_;
    return line;
}

QString LineReader::read_line() { return read_line_view().toString(); }

QStringView LineReader::peek_line_view() {
    const qsizetype pos = pos_;
    const int line_number = line_number_;
    const QStringView line = read_line_view();
    pos_ = pos;
    line_number_ = line_number;
    return line;
}

bool LineWriter::open() {
    buffer_.clear();
    opened_ = file_.open();
    return opened_;
}

void LineWriter::write(const QString& text) {
    // A character without a byte is written as "?": only then is the text looked at again.
    if (!codepage::encode_append(buffer_, text)) note_unwritable(text);
    if (buffer_.size() > (1 << 16)) flush();
}

void LineWriter::note_unwritable(QStringView text) {
    for (const QString& character : codepage::unencodable_characters(text))
        if (!unwritable_.contains(character)) unwritable_ << character;
}

QString unwritable_characters_message(const QString& place, const QStringList& characters) {
    return QStringLiteral("Följande tecken kan inte sparas i ") + place + QStringLiteral(" och har ersatts med ?: ") +
           characters.join(u' ');
}

void LineWriter::write_bytes(const QByteArray& bytes) {
    buffer_ += bytes;
    if (buffer_.size() > (1 << 16)) flush();
}

void LineWriter::write_line(const QString& text) {
    // A line break inside the text (a note pasted from several lines) would
    // end its line early and move every line after it: it is written as a
    // blank. Lines end at LF, so a lone CR stays as it stands.
    if (text.contains(u'\n')) {
        QString one_line = text;
        one_line.replace(QLatin1String("\r\n"), QLatin1String(" "));
        one_line.replace(u'\n', u' ');
        write(one_line);
    } else {
        write(text);
    }
    buffer_ += "\r\n";
}

void LineWriter::flush() {
    if (opened_ && !buffer_.isEmpty()) file_.write(buffer_);
    buffer_.clear();
}

bool LineWriter::finish() {
    flush();
    return opened_ && file_.finish();
}

void LineWriter::cancel() {
    buffer_.clear();
    file_.cancel();
}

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
    AtomicFile file(path);
    if (file.replace_with(bytes.constData(), bytes.size())) return true;
    error = file.error();
    return false;
}
