#pragma once

#include <QString>
#include <array>
#include <cstddef>
#include <cstdlib>

// Texts of a few characters made once a process, into a table that is never
// freed (each user makes one with new and keeps it): a text taken from here
// refers to its characters without a count of holds, so copying and freeing
// it costs no atomic operation.
template <std::size_t Count, std::size_t Characters>
class LastingTexts {
public:
    // make(i, out) writes text i from out on and returns its end.
    template <class Make>
    explicit LastingTexts(const Make& make) {
        std::size_t used = 0;
        for (std::size_t i = 0; i < Count; ++i) {
            char16_t* const begin = chars_.data() + used;
            const char16_t* const end = make(i, begin);
            used += static_cast<std::size_t>(end - begin);
            if (used > Characters) std::abort();
            texts_[i] = QString::fromRawData(reinterpret_cast<const QChar*>(begin), end - begin);
        }
    }
    const QString& operator[](std::size_t i) const { return texts_[i]; }

private:
    std::array<char16_t, Characters> chars_{};
    std::array<QString, Count> texts_;
};
