#pragma once

#include "platform/codepage.h"

#include <QByteArray>
#include <QStringView>
#include <algorithm>
#include <cstring>

// An export file's bytes, appended into a buffer that grows by doubling,
// with nothing per append beyond a copy: the files are made of many short
// texts (a lesson table has some 50,000 fields).
class ByteOut {
public:
    // Copies n bytes, short texts by two fixed-size copies that may overlap
    // rather than a call into the library.
    Q_ALWAYS_INLINE static void copy(char* to, const char* from, qsizetype n) {
        if (n >= 8 && n <= 16) {
            std::memcpy(to, from, 8);
            std::memcpy(to + n - 8, from + n - 8, 8);
        } else if (n >= 4 && n < 8) {
            std::memcpy(to, from, 4);
            std::memcpy(to + n - 4, from + n - 4, 4);
        } else if (n < 4) {
            for (qsizetype i = 0; i < n; ++i) to[i] = from[i];
        } else {
            std::memcpy(to, from, static_cast<std::size_t>(n));
        }
    }
    qsizetype size() const { return size_; }
    char* data() { return base_; }
    const char* data() const { return base_; }
    Q_ALWAYS_INLINE void append(const char* from, qsizetype n) {
        copy(room(n), from, n);
        size_ += n;
    }
    Q_ALWAYS_INLINE void append(const QByteArray& bytes) { append(bytes.constData(), bytes.size()); }
    Q_ALWAYS_INLINE void append(char c) {
        *room(1) = c;
        ++size_;
    }
    // Room for n more bytes at the end, counted in: the caller fills them.
    Q_ALWAYS_INLINE char* extend(qsizetype n) {
        char* to = room(n);
        size_ += n;
        return to;
    }
    // Room for at least this many bytes in all, taken at once.
    void reserve(qsizetype total) {
        if (total > capacity_) grow(total - size_);
    }
    // The text in the code page, a TAB or line break turned into a blank.
    void append_encoded(QStringView text) {
        codepage::encode_field_into(room(text.size()), text);
        size_ += text.size();
    }
    void remove(qsizetype at, qsizetype n) {
        std::memmove(base_ + at, base_ + at + n, static_cast<std::size_t>(size_ - at - n));
        size_ -= n;
    }
    void truncate(qsizetype n) { size_ = n; }
    // The end of the bytes, with room for at least n more after it up to
    // capacity_end(): a writer of many short pieces fills that room through
    // a pointer of its own and then counts it in with set_end.
    Q_ALWAYS_INLINE char* end_with_room(qsizetype n) { return room(n); }
    char* capacity_end() { return base_ + capacity_; }
    void set_end(const char* end) { size_ = end - base_; }
    // The bytes, leaving the buffer empty; it grows to their size at once
    // when it is filled again.
    QByteArray take() {
        bytes_.truncate(size_);
        last_size_ = std::max(last_size_, size_);
        base_ = nullptr;
        size_ = capacity_ = 0;
        return std::move(bytes_);
    }

private:
    Q_ALWAYS_INLINE char* room(qsizetype n) {
        if (size_ + n > capacity_) grow(n);
        return base_ + size_;
    }
    Q_NEVER_INLINE void grow(qsizetype n) {
        bytes_.resize(std::max({2 * capacity_, size_ + n + 4096, last_size_}));
        base_ = bytes_.data();
        capacity_ = bytes_.size();
    }
    QByteArray bytes_;
    char* base_ = nullptr;
    qsizetype size_ = 0, capacity_ = 0, last_size_ = 0;
};
