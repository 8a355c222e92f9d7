#include "output/link_files.h"

#include <QString>
#include <gtest/gtest.h>

namespace {

// Whether the character goes into an address as it stands.
bool plain_character(char16_t c) {
    return c > 0x20 && c < 0x7F && c != u'/' && link_address_file_name(QString(QChar(c))).size() == 1;
}

// Every character up to U+017F and a few whose low byte is a plain one, at
// every place of names of each length up to 40: a name is plain exactly when
// each of its characters is, and a plain name's bytes are its characters.
TEST(LinkFiles, PlainAddressesAreTestedAtEveryPlace) {
    QList<char16_t> characters;
    for (char16_t c = 0; c < 0x180; ++c) characters << c;
    characters << 0x0141 << 0x2041 << 0x7F41 << 0x8041 << 0xFF21 << 0xFFFF;
    for (int size = 0; size <= 40; ++size) {
        for (int place = 0; place < std::max(size, 1); ++place) {
            for (const char16_t c : characters) {
                QString name(size, u'a');
                for (int i = 0; i < size; ++i) name[i] = QChar(u'A' + i % 26);
                if (size > 0) name[place] = QChar(c);
                char written[64];
                std::fill(std::begin(written), std::end(written), '\x01');
                const bool plain = put_plain_file_address(name, written);
                ASSERT_EQ(plain, size == 0 || plain_character(c)) << size << ' ' << place << ' ' << int(c);
                if (plain) {
                    ASSERT_EQ(QByteArray(written, size), name.toLatin1()) << size << ' ' << place;
                }
            }
        }
    }
}

}  // namespace
