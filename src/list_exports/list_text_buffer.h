#pragma once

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
    QStringView view(qsizetype start, qsizetype length) const {
        return QStringView(data_ + start, length);
    }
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
