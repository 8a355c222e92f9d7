#include "mainwindow/menu_mnemonics.h"

#include <gtest/gtest.h>

TEST(MenuMnemonics, EachCaptionTakesItsFirstFreeLetter) {
    EXPECT_EQ(with_mnemonics({"Arkiv", "Listor", "Tjänstefördelning", "Lektioner", "Ångra", "Hjälp"}),
              (QStringList{"&Arkiv", "&Listor", "&Tjänstefördelning", "L&ektioner", "&Ångra", "&Hjälp"}));
    // Case is no matter, a literal ampersand stays one, and a caption without a free letter gets none.
    EXPECT_EQ(with_mnemonics({"ab", "BA", "A & B", "a-b"}), (QStringList{"&ab", "&BA", "A && B", "a-b"}));
    EXPECT_EQ(without_mnemonic("L&ektioner"), "Lektioner");
    EXPECT_EQ(without_mnemonic("A && B"), "A & B");
}
