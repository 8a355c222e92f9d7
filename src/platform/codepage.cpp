#include "platform/codepage.h"

#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace codepage {
namespace {

// Unicode values of bytes 0x80..0x9F; the rest of the code page equals Latin-1.
constexpr std::array<char16_t, 32> high_controls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// The character of a byte.
Q_ALWAYS_INLINE char16_t character_of(unsigned char b) {
    return (b >= 0x80 && b < 0xA0) ? high_controls[b - 0x80] : char16_t{b};
}

// The byte of a character, or -1 when the code page has none.
int byte_of(char16_t u) {
    if (u < 0x80 || (u >= 0xA0 && u <= 0xFF)) return u;
    for (int i = 0; i < 32; ++i)
        if (high_controls[i] == u) return 0x80 + i;
    return -1;
}

constexpr int narrow_block = 32;

// Writes the low byte of each character of a block of n, a TAB or line
// break as a blank when blank_breaks; whether the block holds a character
// that is not its own byte (0x80-0x9F, or above 0xFF). The pointers do not
// overlap and n is fixed, so the compiler can vectorise the loop.
template <int n, bool blank_breaks>
Q_ALWAYS_INLINE bool narrow_block_as_latin1(const char16_t* __restrict in, char* __restrict out) {
    char16_t other = 0;
    for (int k = 0; k < n; ++k) {
        const char16_t c = in[k];
        other |= static_cast<char16_t>((c & 0xFF00) | (static_cast<char16_t>(c - 0x80) < 0x20));
        if constexpr (blank_breaks)
            out[k] = (c == u'\t' || c == u'\r' || c == u'\n') ? ' ' : static_cast<char>(c);
        else
            out[k] = static_cast<char>(c);
    }
    return other != 0;
}

#if defined(__SSE2__)
// The same for 16, 8 or 4 characters, by vector instructions.
template <bool blank_breaks, int chars>
Q_ALWAYS_INLINE bool narrow_vector_as_latin1(const char16_t* in, char* out) {
    constexpr bool wide = chars == 16;
    // Four characters are loaded with zeros after them, which count as bytes of their own.
    const __m128i a = chars == 4 ? _mm_loadl_epi64(reinterpret_cast<const __m128i*>(in))
                                 : _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i b = wide ? _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + 8)) : a;
    // A character above 0xFF has a high byte; one of 0x80-0x9F is a byte
    // below 0xA0 as a signed byte.
    const __m128i high = _mm_or_si128(_mm_srli_epi16(a, 8), _mm_srli_epi16(b, 8));
    __m128i bytes = _mm_packus_epi16(a, b);
    const int controls = _mm_movemask_epi8(_mm_cmplt_epi8(bytes, _mm_set1_epi8(static_cast<char>(0xA0))));
    const int low = _mm_movemask_epi8(_mm_cmpeq_epi16(high, _mm_setzero_si128()));
    if constexpr (blank_breaks) {
        const __m128i tabs = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'));
        const __m128i returns = _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r'));
        const __m128i breaks = _mm_or_si128(_mm_or_si128(tabs, returns), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n')));
        bytes = _mm_or_si128(_mm_andnot_si128(breaks, bytes), _mm_and_si128(breaks, _mm_set1_epi8(' ')));
    }
    if constexpr (chars == 16) {
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out), bytes);
    } else if constexpr (chars == 8) {
        _mm_storel_epi64(reinterpret_cast<__m128i*>(out), bytes);
    } else {
        const int four = _mm_cvtsi128_si32(bytes);
        std::memcpy(out, &four, 4);
    }
    return ((controls & ((1 << chars) - 1)) | (low ^ 0xFFFF)) != 0;
}
#endif

// False when a character has no byte and is written as "?".
template <bool blank_breaks>
bool encode_one(const char16_t* in, char* out, qsizetype n) {
    bool whole = true;
    for (qsizetype k = 0; k < n; ++k) {
        const int b = byte_of(in[k]);
        whole = whole && b >= 0;
        out[k] = static_cast<char>(b < 0 ? '?' : b);
        if constexpr (blank_breaks)
            if (out[k] == '\t' || out[k] == '\r' || out[k] == '\n') out[k] = ' ';
    }
    return whole;
}

// Narrows a block of n as it stands and looks its characters up only when
// it holds another.
template <int n, bool blank_breaks>
Q_ALWAYS_INLINE bool encode_block(const char16_t* in, char* out) {
#if defined(__SSE2__)
    if constexpr (n == 32) {
        const bool first = encode_block<16, blank_breaks>(in, out);
        return encode_block<16, blank_breaks>(in + 16, out + 16) && first;
    } else if constexpr (n == 4 || n == 8 || n == 16) {
        return !narrow_vector_as_latin1<blank_breaks, n>(in, out) || encode_one<blank_breaks>(in, out, n);
    }
#endif
    return !narrow_block_as_latin1<n, blank_breaks>(in, out) || encode_one<blank_breaks>(in, out, n);
}

template <bool blank_breaks>
bool encode_text(char* out, QStringView text) {
    const char16_t* in = text.utf16();
    const qsizetype n = text.size();
    // Nearly every character of a text is its own byte (ASCII and the
    // Latin-1 letters). Texts of 16 or more go by whole blocks, the last
    // one overlapping the one before: writing a byte twice gives it twice.
    bool whole = true;
    if (n >= 16) {
        qsizetype i = 0;
        for (; i + narrow_block <= n; i += narrow_block)
            whole = encode_block<narrow_block, blank_breaks>(in + i, out + i) && whole;
        for (; i + 16 <= n; i += 16) whole = encode_block<16, blank_breaks>(in + i, out + i) && whole;
        if (i < n) whole = encode_block<16, blank_breaks>(in + n - 16, out + n - 16) && whole;
    } else if (n >= 8) {
        whole = encode_block<8, blank_breaks>(in, out);
        whole = encode_block<8, blank_breaks>(in + n - 8, out + n - 8) && whole;
    } else if (n >= 4) {
        whole = encode_block<4, blank_breaks>(in, out);
        whole = encode_block<4, blank_breaks>(in + n - 4, out + n - 4) && whole;
    } else {
        whole = encode_one<blank_breaks>(in, out, n);
    }
    return whole;
}

}  // namespace

QString decode(const QByteArray& bytes) {
    const qsizetype n = bytes.size();
    QString text(n, Qt::Uninitialized);
    auto* out = reinterpret_cast<char16_t*>(text.data());
    const auto* in = reinterpret_cast<const unsigned char*>(bytes.constData());
    qsizetype i = 0;
#if defined(__SSE2__)
    // Nearly every byte is its own character: 16 bytes are widened at a
    // time, and only a block holding one of 0x80-0x9F (below 0xA0 as a
    // signed byte) is looked up byte by byte.
    const __m128i zero = _mm_setzero_si128();
    const __m128i first_printable_high = _mm_set1_epi8(static_cast<char>(0xA0));
    for (; i + 16 <= n; i += 16) {
        const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in + i));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_unpacklo_epi8(block, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i + 8), _mm_unpackhi_epi8(block, zero));
        if (_mm_movemask_epi8(_mm_cmplt_epi8(block, first_printable_high)) != 0)
            for (qsizetype k = i; k < i + 16; ++k) out[k] = character_of(in[k]);
    }
#endif
    for (; i < n; ++i) out[i] = character_of(in[i]);
    return text;
}

QByteArray encode(const QString& text) {
    QByteArray bytes;
    encode_append(bytes, text);
    return bytes;
}

bool encode_append(QByteArray& bytes, QStringView text) {
    const qsizetype start = bytes.size();
    bytes.resize(start + text.size());
    return encode_text<false>(bytes.data() + start, text);
}

void encode_into(char* out, QStringView text) { encode_text<false>(out, text); }

void encode_field_into(char* out, QStringView text) { encode_text<true>(out, text); }

bool is_encodable(QChar c) { return byte_of(c.unicode()) >= 0; }

QStringList unencodable_characters(QStringView text) {
    QStringList characters;
    for (qsizetype k = 0; k < text.size(); ++k) {
        if (is_encodable(text[k])) continue;
        const bool pair = text[k].isHighSurrogate() && k + 1 < text.size() && text[k + 1].isLowSurrogate();
        const QString character = text.mid(k, pair ? 2 : 1).toString();
        if (!characters.contains(character)) characters << character;
        if (pair) ++k;
    }
    return characters;
}

bool is_encodable(const QString& text) {
    for (QChar c : text)
        if (!is_encodable(c)) return false;
    return true;
}

QStringList split_lines(const QByteArray& bytes) {
    QStringList lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        if (end < 0) {
            lines.append(decode(bytes.mid(start)));
            break;
        }
        qsizetype stop = end;
        if (stop > start && bytes[stop - 1] == '\r') --stop;
        lines.append(decode(bytes.mid(start, stop - start)));
        start = end + 1;
    }
    return lines;
}

QByteArray join_lines(const QStringList& lines) {
    QByteArray bytes;
    for (const QString& line : lines) {
        bytes += encode(line);
        bytes += "\r\n";
    }
    return bytes;
}

}  // namespace codepage
