#pragma once

#include <QStringView>
#include <QtGlobal>
#include <algorithm>
#include <cstring>

// put_plain_file_address (link_files.h) inlined, for the writers that put
// many addresses in a row.

#if defined(__SSE2__)
#include <emmintrin.h>

namespace address_bytes {

// Sixteen characters at once as bytes: each above 0xFF becomes 0xFF and each
// from 0x8000 becomes 0, which are neither of them plain, so the bytes tell
// whether the characters are; then the same tests as plain_in_address, on
// bytes, with a byte taken as signed so that 0x80 to 0xFF fail the first.
Q_ALWAYS_INLINE __m128i plain_bytes(__m128i bytes) {
    const __m128i odd = _mm_or_si128(bytes, _mm_set1_epi8(1));
    const __m128i in_range = _mm_andnot_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(0x7F)),
                                              _mm_cmpgt_epi8(bytes, _mm_set1_epi8(0x20)));
    const __m128i left_out = _mm_or_si128(
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(odd, _mm_set1_epi8('#')), _mm_cmpeq_epi8(odd, _mm_set1_epi8('\''))),
                     _mm_or_si128(_mm_cmpeq_epi8(odd, _mm_set1_epi8('?')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('%')))),
        _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('<'))),
                     _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\'))));
    return _mm_andnot_si128(left_out, in_range);
}

Q_ALWAYS_INLINE __m128i load_chars(const char16_t* at) {
    return _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
}

}  // namespace address_bytes

Q_ALWAYS_INLINE bool put_plain_address(QStringView name, char* to) {
    using address_bytes::load_chars;
    using address_bytes::plain_bytes;
    const qsizetype size = name.size();
    const char16_t* in = name.utf16();
    if (size < 8) {
        // Gathered into one block filled up with zeros, which are not plain.
        alignas(16) char16_t block[8] = {};
        if (size > 0) std::memcpy(block, in, size_t(size) * 2);  // an empty view may have no data
        const __m128i bytes = _mm_packus_epi16(load_chars(block), _mm_setzero_si128());
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to), bytes);
        const int wanted = (1 << size) - 1;
        return (_mm_movemask_epi8(plain_bytes(bytes)) & wanted) == wanted;
    }
    // Blocks of sixteen as their first and last eight: a name of eight to
    // sixteen in one, a longer one in blocks of sixteen, the last ending at
    // the name's end.
    const auto block = [&](qsizetype first, qsizetype second) {
        const __m128i bytes = _mm_packus_epi16(load_chars(in + first), load_chars(in + second));
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + first), bytes);
        _mm_storel_epi64(reinterpret_cast<__m128i*>(to + second), _mm_unpackhi_epi64(bytes, bytes));
        return _mm_movemask_epi8(plain_bytes(bytes));
    };
    if (size <= 16) return block(0, size - 8) == 0xFFFF;
    int plain = 0xFFFF;
    for (qsizetype at = 0; at < size - 16; at += 16) plain &= block(at, at + 8);
    return (plain & block(size - 16, size - 8)) == 0xFFFF;
}
#else
#include "output/link_files.h"

inline bool put_plain_address(QStringView name, char* to) { return put_plain_file_address(name, to); }
#endif
