#pragma once

#include "platform/byte_out.h"
#include "platform/codepage.h"

#include <QByteArray>
#include <QtGlobal>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <charconv>
#include <cstring>

// An export page built straight into its file's bytes: texts encoded into the
// code page as they are appended, numbers written without a QString, lines
// ended by CR LF. The bytes are the same as encoding the whole text at once.
// The bytes go into a ByteOut, cut to the written size by take().
class PageBytes {
public:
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
        codepage::encode_into(room(text.size()), text);
        return *this;
    }
    PageBytes& operator<<(const QString& text) { return *this << QStringView(text); }
    // A number as QString::number writes it.
    PageBytes& operator<<(int value) {
        char digits[16];
        const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
        std::memcpy(room(end - digits), digits, size_t(end - digits));
        return *this;
    }
    // Appends the text as it stands when keep accepts each of its characters
    // (ASCII ones only, which are their own bytes); false, with nothing
    // appended, otherwise.
    template <typename Keep>
    bool add_ascii_if(QStringView text, Keep keep) {
        const qsizetype size = text.size();
        const char16_t* in = text.utf16();
        char* at = room(size);
        for (qsizetype i = 0; i < size; ++i) {
            if (!keep(in[i])) {
                out_.truncate(out_.size() - size);
                return false;
            }
            at[i] = char(in[i]);
        }
        return true;
    }
    // Ends the line with CR LF.
    PageBytes& end_line() {
        std::memcpy(room(2), "\r\n", 2);
        return *this;
    }
    // A whole line: the text, then CR LF.
    template <typename T>
    PageBytes& line(const T& text) {
        return (*this << text).end_line();
    }

    // The bytes written; the builder is empty afterwards.
    QByteArray take() { return out_.take(); }

private:
    // Makes room for size more bytes and returns where they go.
    Q_ALWAYS_INLINE char* room(qsizetype size) { return out_.extend(size); }

    ByteOut out_;
};
