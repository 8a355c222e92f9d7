#include "output/html_link.h"

#include <gtest/gtest.h>

// Each case gives a note and its four expected parts. A web address opens with target="blank", and
// a mail address goes through mailto:.
TEST(HtmlLink, CutsANoteAroundItsFirstAddress) {
    const struct {
        const char* text;
        const char* first;
        const char* link_text;
        const char* rest;
        const char* anchor;
    } cases[] = {
        {"Frågor till kalle@skolan.se.", "Frågor till ", "kalle@skolan.se", ".",
         R"x(<a href="mailto:kalle@skolan.se">kalle@skolan.se</a>)x"},
        {"Se http://skolan.se/schema, tack", "Se ", "skolan.se/schema", ", tack",
         R"x(<a href="http://skolan.se/schema" target="blank">skolan.se/schema</a>)x"},
        // Both: the earlier one is linked.
        {"http://skolan.se eller kalle@skolan.se", "", "skolan.se", " eller kalle@skolan.se",
         R"x(<a href="http://skolan.se" target="blank">skolan.se</a>)x"},
        {"kalle@skolan.se,http://skolan.se", "", "kalle@skolan.se", ",http://skolan.se",
         R"x(<a href="mailto:kalle@skolan.se">kalle@skolan.se</a>)x"},
        // An address in a web address's path is part of it.
        {"Se http://x.se/kalle@skolan", "Se ", "x.se/kalle@skolan", "",
         R"x(<a href="http://x.se/kalle@skolan" target="blank">x.se/kalle@skolan</a>)x"},
        // A web address begins at its scheme; punctuation closing a sentence
        // goes to the rest, a ")" only without its "(".
        {"(se:http://a.se/b).", "(se:", "a.se/b", ").", R"x(<a href="http://a.se/b" target="blank">a.se/b</a>)x"},
        {"Läs http://a.se/Ord_(tal)!", "Läs ", "a.se/Ord_(tal)", "!",
         R"x(<a href="http://a.se/Ord_(tal)" target="blank">a.se/Ord_(tal)</a>)x"},
        {"Mejla (kalle@skolan.se);", "Mejla (", "kalle@skolan.se", ");",
         R"x(<a href="mailto:kalle@skolan.se">kalle@skolan.se</a>)x"},
        {"Vem? kalle@x.se?:", "Vem? ", "kalle@x.se", "?:", R"x(<a href="mailto:kalle@x.se">kalle@x.se</a>)x"},
        // Markup in the address is escaped in the anchor only.
        {R"x(http://a.se/?a=1&b="<i>")x", "", R"x(a.se/?a=1&b="<i>")x", "",
         R"x(<a href="http://a.se/?a=1&amp;b=&quot;&lt;i&gt;&quot;" target="blank">a.se/?a=1&amp;b=&quot;&lt;i&gt;&quot;</a>)x"},
        {"<b>@x.se", "", "<b>@x.se", "", R"x(<a href="mailto:&lt;b&gt;@x.se">&lt;b&gt;@x.se</a>)x"},
    };
    // Punctuation that ends a sentence, such as ".", "!", ";" or "?:", goes to split_rest. A ")"
    // stays in the address only when its "(" is inside it too.
    for (const auto& c : cases) {
        const HtmlLink link = make_html_link(QString::fromUtf8(c.text));
        EXPECT_EQ(link.split_first, QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(link.link_text, QString::fromUtf8(c.link_text)) << c.text;
        EXPECT_EQ(link.split_rest, QString::fromUtf8(c.rest)) << c.text;
        EXPECT_EQ(link.link_anchor, QString::fromUtf8(c.anchor)) << c.text;
    }
}

TEST(HtmlLink, ATextWithoutAnAddressIsLeftWhole) {
    for (const char* text : {"", "Inga länkar här.", "https://skolan.se", "HTTP://skolan.se", "ftp://skolan.se"}) {
        const HtmlLink link = make_html_link(QString::fromUtf8(text));
        EXPECT_EQ(link.split_first, QString::fromUtf8(text));
        EXPECT_TRUE(link.split_rest.isEmpty()) << text;
        EXPECT_TRUE(link.link_text.isEmpty()) << text;
        EXPECT_TRUE(link.link_anchor.isEmpty()) << text;
    }
}
