#pragma once

#include "platform/codepage.h"

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <algorithm>
#include <cstring>

// A text built from many short pieces, as the list outputs build theirs.
// QString's append checks sharing and room on each call; here the room is
// taken ahead in large steps and each piece is a plain copy.
class ListTextBuffer {
public:
    void append(QStringView piece) {
        const qsizetype n = piece.size();
        if (capacity_ - size_ < n) grow(n);
        if (n > 0) std::memcpy(data_ + size_, piece.utf16(), n * sizeof(char16_t));
        size_ += n;
    }
    void append(char16_t c) {
        if (capacity_ == size_) grow(1);
        data_[size_++] = c;
    }
    // Appends a copy of the text's own characters [start, start + length).
    void append_own(qsizetype start, qsizetype length) {
        if (length <= 0) return;
        if (capacity_ - size_ < length) grow(length);
        std::memcpy(data_ + size_, data_ + start, length * sizeof(char16_t));
        size_ += length;
    }
    ListTextBuffer& operator+=(QStringView piece) {
        append(piece);
        return *this;
    }
    ListTextBuffer& operator+=(char16_t c) {
        append(c);
        return *this;
    }

    qsizetype size() const { return size_; }
    // Drops the characters from n on.
    void truncate(qsizetype n) { size_ = std::min(size_, n); }
    QStringView view(qsizetype start, qsizetype length) const {
        return QStringView(data_ + start, length);
    }
    // The stretch [start, size()) as a text of its own, and such a text
    // appended again.
    QString stretch(qsizetype start) const { return view(start, size_ - start).toString(); }
    void append_stretch(const QString& stretch) { append(QStringView(stretch)); }
    // Room for at least this many characters in all.
    void reserve(qsizetype total) {
        if (total > capacity_) grow(total - size_);
    }
    // The text; the buffer is empty afterwards.
    QString take() {
        if (text_.isNull()) return {};
        text_.resize(size_);
        QString text = std::move(text_);
        text_ = QString();
        data_ = nullptr;
        size_ = capacity_ = 0;
        return text;
    }

private:
    void grow(qsizetype needed) {
        capacity_ = std::max({2 * capacity_, size_ + needed, qsizetype(1024)});
        text_.resize(capacity_);
        data_ = reinterpret_cast<char16_t*>(text_.data());
    }

    QString text_;
    char16_t* data_ = nullptr;
    qsizetype size_ = 0;
    qsizetype capacity_ = 0;
};

// The same pieces written straight in the code page: a file's bytes built
// without its text. A stretch is kept as bytes, and copied as they stand.
class ListByteBuffer {
public:
    void append(QStringView piece) { codepage::encode_append(bytes_, piece); }
    void append(char16_t c) { append(QStringView(&c, 1)); }
    ListByteBuffer& operator+=(QStringView piece) {
        append(piece);
        return *this;
    }
    ListByteBuffer& operator+=(char16_t c) {
        append(c);
        return *this;
    }

    qsizetype size() const { return bytes_.size(); }
    QByteArray stretch(qsizetype start) const { return bytes_.mid(start); }
    void append_stretch(const QByteArray& stretch) { bytes_.append(stretch); }
    void reserve(qsizetype total) { bytes_.reserve(total); }
    QByteArray take() { return std::move(bytes_); }

private:
    QByteArray bytes_;
};
