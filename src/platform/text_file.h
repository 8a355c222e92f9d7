#pragma once

#include "platform/atomic_file.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <bit>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Line-by-line access to the program's own text files (code page text, CR LF).

// The text of a file that a user may have written in an editor: a file that
// begins with a byte order mark (UTF-8, UTF-16 or UTF-32) is read in that
// encoding, without the mark; any other file in the code page.
QString decode_file_text(const QByteArray& bytes);
// Whether the file's bytes begin with such a byte order mark.
bool has_byte_order_mark(const QByteArray& bytes);

// Where the line that begins at from ends: the place of its line feed, or
// size when the text ends first. The lines of the program's files are a few
// characters each, so the search is inline and looks at eight at a time.
inline qsizetype line_end(const QChar* text, qsizetype from, qsizetype size) {
#if defined(__SSE2__)
    const __m128i feed = _mm_set1_epi16(u'\n');
    for (; from + 8 <= size; from += 8) {
        const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + from));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(chars, feed)))
            return from + std::countr_zero(static_cast<unsigned>(found)) / 2;
    }
#endif
    while (from < size && text[from] != u'\n') ++from;
    return from;
}

// Reads a whole file at open and hands it out one line at a time.
// Lines may end in CR LF or LF alone. The text is read as decode_file_text reads it.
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
    // The next line as read_line_view gives it, without reading past it.
    QStringView peek_line_view();
    // Number of lines read so far.
    int line_number() const { return line_number_; }
    QString error() const { return error_; }

private:
    QString text_;
    qsizetype pos_ = 0;
    int line_number_ = 0;
    QString error_;
};

// Writes a file one line at a time, in the code page, through an AtomicFile:
// the target is replaced only by commit(), so a failed write never destroys
// the last good file.
class LineWriter {
public:
    explicit LineWriter(const QString& path) : file_(path) {}
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    // Opens the temporary file; false when that fails (error() says why).
    bool open();
    // Writes the text as one line followed by CR LF: a line break inside it
    // is written as a blank, so that the file keeps one line per field.
    void write_line(const QString& text);
    // Writes the text without a line end.
    void write(const QString& text);
    // Writes bytes already in the file's encoding.
    void write_bytes(const QByteArray& bytes);
    // Makes the file readable by its owner only (for files that hold secrets).
    void set_private() { file_.set_private(); }
    // Makes what was written whole on the disk, the target untouched; a set
    // of files then goes in place together (put_all_in_place).
    bool finish();
    // Replaces the target with what was written; false when anything failed.
    bool commit() { return finish() && file_.put_in_place(); }
    // Drops what was written; the target stays as it was.
    void cancel();
    // The Swedish message of a failure, naming the file.
    QString error() const { return file_.error(); }
    QString path() const { return file_.path(); }
    AtomicFile& file() { return file_; }
    // The characters written so far that the code page has no byte for,
    // each once: the file holds "?" in their place.
    const QStringList& unwritable_characters() const { return unwritable_; }

private:
    AtomicFile file_;
    QByteArray buffer_;
    QStringList unwritable_;
    bool opened_ = false;
    void flush();
    void note_unwritable(QStringView text);
};

// What saving says of characters that the code page has no byte for, saved
// as "?" in place (a file or the set's files):
// "Följande tecken kan inte sparas i PLACE och har ersatts med ?: Ł ź".
QString unwritable_characters_message(const QString& place, const QStringList& characters);

// Writes a whole export file (bytes already encoded) through an AtomicFile;
// false with error set (in Swedish, naming the file) when it fails. A file
// that already holds these bytes is not rewritten, so its time stamps stay:
// nothing goes by them (an upload sends every file the export made).
bool write_export_file(const QString& path, const QByteArray& bytes, QString& error);

// The path of an existing file of the same name in another letter case when
// the exact name is missing (a set saved as ".SCA"); the path itself otherwise.
QString resolve_path_case(const QString& path);
