#pragma once

#include <QString>

// Whole numbers written as decimal digits straight into a buffer, for texts
// built row by row where the general number conversion shows in the time.

// Writes the value's digits, after "-" when negative, as number_text gives
// them; returns the end. Room for 20 characters is enough for any value.
inline char16_t* put_whole_number(char16_t* out, long long value) {
    unsigned long long magnitude = static_cast<unsigned long long>(value);
    if (value < 0) {
        *out++ = u'-';
        magnitude = 0 - magnitude;
    }
    char16_t digits[20];
    int count = 0;
    do {
        digits[count++] = static_cast<char16_t>(u'0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    while (count > 0) *out++ = digits[--count];
    return out;
}

// number_text of a whole number.
inline QString whole_number_text(long long value) {
    char16_t text[20];
    return QString(reinterpret_cast<const QChar*>(text), put_whole_number(text, value) - text);
}
