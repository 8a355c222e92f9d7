#pragma once

#include "platform/byte_out.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QtGlobal>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cstring>

// An export page built straight into its file's bytes: texts encoded into the
// code page as they are appended, numbers written without a QString, lines
// ended by CR LF. The bytes are the same as encoding the whole text at once.
// The bytes go into the builder's own ByteOut, cut to the written size by
// take(), or onto the end of one the caller keeps.
class PageBytes {
public:
    PageBytes() : out_(own_) {}
    explicit PageBytes(ByteOut& bytes) : out_(bytes) {}
    PageBytes(const PageBytes&) = delete;
    PageBytes& operator=(const PageBytes&) = delete;

    // Makes room for size more bytes at once.
    void reserve(qsizetype size) { out_.reserve(out_.size() + size); }

    // ASCII text (literals); other characters must come as QStringView.
    Q_ALWAYS_INLINE PageBytes& operator<<(const char* ascii) {
        const size_t size = std::strlen(ascii);
        std::memcpy(room(qsizetype(size)), ascii, size);
        return *this;
    }
    PageBytes& operator<<(char ascii) {
        *room(1) = ascii;
        return *this;
    }
    PageBytes& operator<<(QStringView text) {
        // Texts are nearly always ASCII and Latin-1 letters, which are their
        // own bytes: copied as they stand, through the encoder otherwise.
        if (!copy_if(text, [](Chars c) { return is_own_byte(c); }))
            codepage::encode_into(out_.data() + out_.size() - text.size(), text);
        return *this;
    }
    PageBytes& operator<<(const QString& text) { return *this << QStringView(text); }
    // Bytes already in the code page, copied as they are.
    PageBytes& operator<<(QByteArrayView bytes) {
        append(bytes.data(), bytes.size());
        return *this;
    }
    PageBytes& operator<<(const QByteArray& bytes) { return *this << QByteArrayView(bytes); }
    Q_ALWAYS_INLINE void append(const char* bytes, qsizetype size) { out_.append(bytes, size); }
    // A number as QString::number writes it; a page's numbers are nearly all
    // below 1000.
    PageBytes& operator<<(int value) {
        if (value >= 0 && value < 1000) {
            char* at = room(value < 10 ? 1 : value < 100 ? 2 : 3);
            if (value >= 100) *at++ = char('0' + value / 100);
            if (value >= 10) *at++ = char('0' + value / 10 % 10);
            *at = char('0' + value % 10);
            return *this;
        }
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        std::memcpy(room(end - digits), digits, size_t(end - digits));
        return *this;
    }
    // Eight characters, tested together: a test gives all ones in each lane
    // whose character it accepts.
    using Chars = quint16 __attribute__((vector_size(16)));

    // Appends the text as it stands when keep accepts each of its characters
    // (ASCII ones only, which are their own bytes); false, with nothing
    // appended, otherwise.
    template <typename Keep>
    bool add_ascii_if(QStringView text, Keep keep) {
        const qsizetype size = out_.size();
        if (copy_if(text, keep)) return true;
        out_.truncate(size);
        return false;
    }
    // A character, then size characters that are all ASCII.
    void add_ascii(char first, const char16_t* ascii, qsizetype size) {
        char* at = room(size + 1);
        at[0] = first;
        for (qsizetype i = 0; i < size; ++i) at[i + 1] = char(ascii[i]);
    }
    // Ends the line with CR LF.
    PageBytes& end_line() {
        std::memcpy(room(2), "\r\n", 2);
        return *this;
    }
    // A whole line: the text, then CR LF.
    Q_ALWAYS_INLINE PageBytes& line(const char* ascii) {
        const size_t size = std::strlen(ascii);
        char* at = room(qsizetype(size) + 2);
        std::memcpy(at, ascii, size);
        std::memcpy(at + size, "\r\n", 2);
        return *this;
    }
    template <typename T>
    PageBytes& line(const T& text) {
        return (*this << text).end_line();
    }

    // A writer of many short pieces: room for at most size bytes at the
    // end, filled through the pointer, then counted in up to end by end_at.
    Q_ALWAYS_INLINE char* room_at_end(qsizetype size) { return out_.end_with_room(size); }
    void end_at(const char* end) { out_.set_end(end); }

    // Writes the low byte of each character of the text at to; whether keep
    // accepts all of them. The text goes in blocks of eight characters, the
    // last block overlapping the one before; a shorter text is gathered into
    // one block filled up with zeros, whose eight bytes are all written: to
    // needs room for eight bytes or the text's size, whichever is more.
    template <typename Keep>
    Q_ALWAYS_INLINE static bool put_if(QStringView text, char* to, Keep keep) {
        const qsizetype size = text.size();
        const char16_t* in = text.utf16();
        if (size >= 8) {
            Chars kept = ~Chars{};
            for (qsizetype i = 0;; i += 8) {
                if (i > size - 8) i = size - 8;
                Chars c;
                std::memcpy(&c, in + i, sizeof c);
                kept &= keep(c);
                narrow(c, to + i);
                if (i == size - 8) break;
            }
            return every_lane(kept);
        }
        Chars c{};
        if (size > 0) std::memcpy(&c, in, size_t(size) * 2);  // an empty view may have no data
        narrow(c, to);
        constexpr Chars lanes = {0, 1, 2, 3, 4, 5, 6, 7};
        return every_lane(Chars(keep(c) | Chars(lanes >= quint16(size))));
    }
    // The characters that are their own byte in the code page: ASCII and
    // the Latin-1 letters and signs.
    Q_ALWAYS_INLINE static Chars is_own_byte(Chars c) { return Chars((c < 0x80) | (Chars(c - 0xA0) < 0x60)); }

    // The bytes written so far, valid until the next append; a writer may
    // change them in place.
    char* data() { return out_.data(); }
    qsizetype size() const { return out_.size(); }

    // The bytes written; the builder is empty afterwards.
    QByteArray take() { return out_.take(); }

private:

    // Appends the low byte of each character of the text; whether keep
    // accepts all of them.
    template <typename Keep>
    Q_ALWAYS_INLINE bool copy_if(QStringView text, Keep keep) {
        char* at = out_.end_with_room(std::max<qsizetype>(text.size(), 8));
        const bool kept = put_if(text, at, keep);
        out_.set_end(at + text.size());
        return kept;
    }
    Q_ALWAYS_INLINE static void narrow(Chars c, char* to) {
        using Bytes = quint8 __attribute__((vector_size(8)));
        const Bytes low = __builtin_convertvector(c, Bytes);
        std::memcpy(to, &low, 8);
    }
    Q_ALWAYS_INLINE static bool every_lane(Chars lanes) {
        quint64 half[2];
        std::memcpy(half, &lanes, sizeof half);
        return (half[0] & half[1]) == ~quint64(0);
    }

    // Makes room for size more bytes and returns where they go.
    Q_ALWAYS_INLINE char* room(qsizetype size) { return out_.extend(size); }

    ByteOut own_;
    ByteOut& out_;
};
