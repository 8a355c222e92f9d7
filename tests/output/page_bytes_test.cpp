#include "output/page_bytes.h"

#include "platform/codepage.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Visible ASCII of the given length, a different character at each place.
QString ascii_text(int size) {
    QString text;
    for (int i = 0; i < size; ++i) text += QChar(u'!' + (i * 7) % 90);
    return text;
}

// A text appended among others gives the bytes of encoding it alone: every
// length below, at and past one and two blocks of eight, with a Latin-1
// letter, a character of the code page's upper controls, a C1 control it
// keeps, one it has no byte for and one past Latin-1 at each place.
TEST(PageBytes, TextsGiveTheirCodePageBytes) {
    const QList<QChar> others{u'å', QChar(0x20AC), QChar(0x0081), QChar(0x0085), QChar(0x03A9)};
    for (int size = 0; size <= 20; ++size)
        for (int at = -1; at < size; ++at)
            for (const QChar other : others) {
                QString text = ascii_text(size);
                if (at >= 0) text[at] = other;
                PageBytes out;
                out << "<" << text << '>';
                EXPECT_EQ(out.take(), "<" + codepage::encode(text) + ">") << size << ' ' << at;
            }
}

// ASCII text goes in only when the test keeps every character; otherwise
// nothing of it is left.
TEST(PageBytes, AsciiGoesInOnlyWhenEveryCharacterIsKept) {
    using Chars = PageBytes::Chars;
    const auto not_blank = [](Chars c) { return Chars(c != quint16(' ')); };
    for (int size = 0; size <= 20; ++size)
        for (int at = -1; at < size; ++at) {
            QString text = ascii_text(size);
            if (at >= 0) text[at] = u' ';
            PageBytes out;
            out << "<";
            EXPECT_EQ(out.add_ascii_if(text, not_blank), at < 0);
            out << '>';
            EXPECT_EQ(out.take(), at < 0 ? "<" + text.toLatin1() + ">" : QByteArray("<>")) << size << ' ' << at;
        }
}

// Code-page bytes go in as they are, whatever their values, between texts;
// the bytes so far can be read and changed in place.
TEST(PageBytes, RawBytesGoInAsTheyAre) {
    const QByteArray raw("a\0\xe5\x80_\r", 6);
    PageBytes out;
    out << QStringView(u"å") << raw << QByteArrayView(raw).first(2) << 7;
    ASSERT_EQ(out.size(), 10);
    std::replace(out.data() + 1, out.data() + out.size(), '_', ' ');
    EXPECT_EQ(out.take(), QByteArray("\xe5" "a\0\xe5\x80 \r" "a\0" "7", 10));
}

}  // namespace
