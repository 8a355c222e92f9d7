/*
 * Checks read_rtf on byte strings. Each good input must load and give the expected plain text, and
 * some rows then check character formats through format_at. Each broken input must fail and leave
 * the document empty, even one that held text before. Each row runs under SCOPED_TRACE, so a
 * failure names its row.
 */
#include "platform/rtf_reader.h"

#include <QColor>
#include <QTextCursor>
#include <QTextDocument>
#include <gtest/gtest.h>
#include <functional>

namespace {

// The format of the character at the position.
QTextCharFormat format_at(QTextDocument& document, int position) {
    QTextCursor cursor(&document);
    // A cursor's char format is that of the character before it, so the cursor goes one past the
    // position: for position 0 it sits at 1 and reports the first character.
    cursor.setPosition(position + 1);
    return cursor.charFormat();
}

// One row: a name for the trace, the input bytes, the whole plain text expected, and an optional
// format check. An empty function means only the text is compared.
struct ReadCase {
    const char* name;
    QByteArray rtf;
    QString plain;
    std::function<void(QTextDocument&)> formats;
};

// What a file holds comes through as text and formats; what it only
// describes or embeds does not.
TEST(RtfReader, ReadsTextAndFormatsAndSkipsTheRest) {
    const ReadCase cases[] = {
        {"paragraphs", "{\\rtf1 a\\par b\\par\r\n}", QStringLiteral("a\nb\n"), {}},
        {"line break and tab", "{\\rtf1 a\\line b\\tab c}", QStringLiteral("a\nb\tc"), {}},
        {"raw line ends are no text", "{\\rtf1 a\r\nb}", QStringLiteral("ab"), {}},
        {"bold and size in a group", "{\\rtf1\\fs20 a{\\b\\fs40 B}c}", QStringLiteral("aBc"),
         [](QTextDocument& d) {
             EXPECT_EQ(format_at(d, 0).fontWeight(), QFont::Normal);
             // \fs counts half points, so \fs20 reads as 10 points and \fs40 inside the group as
             // 20. After the group closes, c returns to 10.
             EXPECT_EQ(format_at(d, 0).fontPointSize(), 10.0);
             EXPECT_EQ(format_at(d, 1).fontWeight(), QFont::Bold);
             EXPECT_EQ(format_at(d, 1).fontPointSize(), 20.0);
             EXPECT_EQ(format_at(d, 2).fontPointSize(), 10.0);
         }},
        {"nested groups", "{\\rtf1 a{\\b b{\\i c}d}e}", QStringLiteral("abcde"),
         [](QTextDocument& d) {
             EXPECT_TRUE(format_at(d, 2).fontItalic());
             EXPECT_EQ(format_at(d, 2).fontWeight(), QFont::Bold);
             // Closing the \i group drops the italic but keeps the bold of the enclosing group for
             // d.
             EXPECT_FALSE(format_at(d, 3).fontItalic());
             EXPECT_EQ(format_at(d, 3).fontWeight(), QFont::Bold);
             EXPECT_EQ(format_at(d, 4).fontWeight(), QFont::Normal);
         }},
        {"italic, underline and plain", "{\\rtf1\\i\\ul x\\ulnone y\\i0 z\\ul\\b w\\plain v}", QStringLiteral("xyzwv"),
         [](QTextDocument& d) {
             EXPECT_TRUE(format_at(d, 0).fontItalic() && format_at(d, 0).fontUnderline());
             EXPECT_TRUE(format_at(d, 1).fontItalic() && !format_at(d, 1).fontUnderline());
             EXPECT_FALSE(format_at(d, 2).fontItalic());
             EXPECT_TRUE(format_at(d, 3).fontUnderline());
             EXPECT_FALSE(format_at(d, 4).fontUnderline());
             EXPECT_EQ(format_at(d, 4).fontWeight(), QFont::Normal);
             // \plain resets every attribute, down to the 12-point size these checks expect.
             EXPECT_EQ(format_at(d, 4).fontPointSize(), 12.0);
         }},
        {"colours", "{\\rtf1{\\colortbl;\\red255\\green0\\blue0;}\\cf1 r\\cf0 n\\cf7 o}", QStringLiteral("rno"),
         [](QTextDocument& d) {
             EXPECT_EQ(format_at(d, 0).foreground().color(), QColor(255, 0, 0));
             // \cf0 and \cf7 name no colour of the one-entry table (index 0 is empty and 7 is past
             // its end), so no foreground is set at all.
             EXPECT_FALSE(format_at(d, 1).hasProperty(QTextFormat::ForegroundBrush));
             EXPECT_FALSE(format_at(d, 2).hasProperty(QTextFormat::ForegroundBrush));
         }},
        {"code-page escapes", "{\\rtf1 \\'d6versikt \\'e5\\'80}", QStringLiteral("Översikt å€"), {}},
        {"unicode escapes and their stand-ins", "{\\rtf1 \\u246?\\uc2\\u8364\\'80x y\\uc0\\u-1280 z}",
         QStringLiteral("ö€ yﬀz"), {}},
        {"a stand-in never outlives its group", "{\\rtf1{\\uc3\\u246 a}bc}", QStringLiteral("öbc"), {}},
        {"literal braces and backslash", "{\\rtf1 \\{\\}\\\\\\~x}", QStringLiteral("{}\\ x"), {}},
        {"symbol words", "{\\rtf1 a\\emdash b\\lquote c\\rquote}", QStringLiteral("a—b‘c’"), {}},
        {"tables, information and {\\*} groups",
         "{\\rtf1{\\fonttbl{\\f0\\fnil Arial;}}{\\stylesheet{\\s0 Normal;}}{\\info{\\title T}}"
         "{\\*\\generator G;}x{\\*\\unknown y}\\unknownword z}",
         QStringLiteral("xz"), {}},
        {"picture, object and field", "{\\rtf1 a{\\pict\\pngblip 89504e47}b{\\object{\\objdata 0102}}c"
         "{\\field{\\*\\fldinst HYPERLINK \"http://example.invalid\"}{\\fldrslt link}}d}",
         QStringLiteral("abcd"), {}},
        {"binary data", "{\\rtf1 a{\\pict\\bin3 }}}}b}", QStringLiteral("ab"), {}},
        {"what a document cannot hold as text", "{\\rtf1 a\\u-560?\\u55357?b\\u1?}", QStringLiteral("a\uFFFD\uFFFDb"), {}},
        {"blanks and NULs after the end", QByteArray("{\\rtf1 a}\r\n\0", 12), QStringLiteral("a"), {}},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(c.name);
        QTextDocument document;
        ASSERT_TRUE(read_rtf(c.rtf, document));
        EXPECT_EQ(document.toPlainText(), c.plain);
        if (c.formats) c.formats(document);
    }
}

TEST(RtfReader, BrokenFilesAreNotLoadableAndLeaveNothing) {
    // Each row fails for a different reason. The deep row is balanced (its 5000 opens plus the
    // header's one against 5001 closes), so only its depth refuses it. The binary row asks for 99
    // bytes where fewer follow.
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty", ""},
        {"not rich text", "Planora manual"},
        {"rich text after blanks", " {\\rtf1 a}"},
        {"breaks off in a group", "{\\rtf1 a{\\b b}"},
        {"breaks off in an escape", "{\\rtf1 a\\'e"},
        {"breaks off after a backslash", "{\\rtf1 a\\"},
        {"binary data past the end", "{\\rtf1 {\\pict\\bin99 abc}}"},
        {"a group closed too often", "{\\rtf1 a}}"},
        {"text after the end", "{\\rtf1 a} b"},
        {"absurdly deep", "{\\rtf1 " + QByteArray(5000, '{') + QByteArray(5001, '}')},
    };
    for (const auto& [name, rtf] : cases) {
        SCOPED_TRACE(name);
        QTextDocument document;
        // Text placed here first shows that a failed read clears the document rather than keeping
        // what it held.
        document.setPlainText(QStringLiteral("before"));
        EXPECT_FALSE(read_rtf(rtf, document));
        EXPECT_TRUE(document.isEmpty());
    }
    QTextDocument document;
    EXPECT_FALSE(read_rtf_file(QStringLiteral("/nonexistent/planora.rtf"), document));
}

}  // namespace
