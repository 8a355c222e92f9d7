/*
 * Checks the text helpers for designations and codes: the case and separator forms of designation
 * keys, fixed-width entity codes, and splitting a text into a first field and the rest. It also
 * covers finding words and four-character codes that two texts share, and a stable index sort over
 * 1-based key tables.
 */
#include "model/text_helpers.h"
#include "model/text_rules.h"

#include <gtest/gtest.h>

TEST(TextHelpers, DesignationForms) {
    // Lower-case letters, Swedish ones included, become capitals and the comma becomes a blank;
    // the trailing blank is kept.
    EXPECT_EQ(normalize_designation(QStringLiteral("7a,b åk ")), QStringLiteral("7A B ÅK "));
    EXPECT_EQ(replace_commas("a,b"), "a b");
    EXPECT_EQ(replace_blanks("a b"), "a,b");
    EXPECT_EQ(replace_underscores("a_b"), "a b");
    // Without a comma the text comes back untouched, blanks and all; with one, only the part
    // before it is kept, trimmed.
    EXPECT_EQ(cut_at_comma("  ord  "), "  ord  ");
    EXPECT_EQ(cut_at_comma("  ord  , mer"), "ord");
    // An empty text gets no line end, and a text already ending in CR LF does not get a second
    // one.
    EXPECT_EQ(ensure_line_end(""), "");
    EXPECT_EQ(ensure_line_end("a\r\n"), "a\r\n");
    EXPECT_EQ(ensure_line_end("a"), "a\r\n");
}

// The key form is upper_case with "," (and the extra character asked for) as
// blanks, whatever the characters: letters the code page has no capital of
// for stay, and texts already in the form come back equal.
TEST(TextHelpers, KeyFormIsUpperCaseWithCommasAsBlanks) {
    const QString texts[] = {"", "ABC 1", "abc", "a,b_c", "Åäö ÿ µ ß ı", "\u20AC\u00E9\u0153,\u00FF", "ZZ_,", "{|}~`@[",
                             QString(QChar(0xD83D)) + QChar(0xDE00) + "x"};
    for (const QString& text : texts) {
        SCOPED_TRACE(text.toStdString());
        const QString key = upper_case(text).replace(u',', u' ');
        EXPECT_EQ(normalize_designation(text), key);
        EXPECT_EQ(normalize_designation(text, u'_'), QString(key).replace(u'_', u' '));
    }
}

TEST(TextHelpers, EntityCodes) {
    // The number is padded to three digits and followed by X; entity_code_index reads the number
    // back out of such a code.
    EXPECT_EQ(make_entity_code(5), "005X");
    EXPECT_EQ(make_entity_code(0), "000X");
    EXPECT_EQ(make_entity_code(123), "123X");
    EXPECT_EQ(entity_code_index("012X"), 12);
}

TEST(TextHelpers, SplitFields) {
    const struct {
        const char* text;
        const char* first;
        const char* rest;
    } cases[] = {
        {"  7A,B  rest ", "7A", "B  rest"},
        {"7A,, , X", "7A", ", X"},
        {"7A, , X", "7A", "X"},
        {"", "", ""},
        {"  ENSAM  ", "ENSAM", ""},
        {"SV Svenska  lång", "SV", "Svenska  lång"},
        {"A\tB C", "A\tB", "C"},
    };
    // A tab is not a separator, so it stays inside the first field; the rows show how runs of
    // commas and blanks after the first field are consumed.
    for (const auto& c : cases) {
        const SplitResult r = split_fields(QString::fromUtf8(c.text));
        EXPECT_EQ(r.split_first, QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(r.split_rest, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(TextHelpers, SplitAtDash) {
    const struct {
        const char* text;
        const char* first;
        const char* rest;
    } cases[] = {
        {"3401-3405 3410", "3401", "-3405 3410"},
        {"-3405", "-3405", ""},
        {" 3401 -3405", "3401", "-3405"},
        {"3401", "3401", ""},
    };
    // The first field stops at a blank or a dash, and a dash starts the rest; a leading dash stays
    // with the first field.
    for (const auto& c : cases) {
        const SplitResult r = split_at_dash(QString::fromUtf8(c.text));
        EXPECT_EQ(r.split_first, QString::fromUtf8(c.first)) << c.text;
        EXPECT_EQ(r.split_rest, QString::fromUtf8(c.rest)) << c.text;
    }
}

TEST(TextHelpers, CommonWordsAndCodes) {
    // The words of the first text are tried in their order: 7A is not in the second text and 7B
    // is, so 7B wins over the later 8C.
    EXPECT_EQ(find_common_word("  7A   7B 8C", "8C 7B"), "7B");
    // Only whole words match, so neither 17A nor 7AB counts as 7A.
    EXPECT_EQ(find_common_word("7A", "17A 7AB"), "");
    EXPECT_EQ(find_common_word("", "7A"), "");
    EXPECT_EQ(find_common_word("7A", ""), "");
    EXPECT_TRUE(contains_word("7A 7B", "7B"));
    EXPECT_FALSE(contains_word("7A 7BC", "7B"));

    // The code 000X never counts as shared, even when both texts hold it.
    EXPECT_EQ(find_common_code("000X", "000X"), "");
    EXPECT_EQ(find_common_code("005X007X", "003X007X"), "007X");
    EXPECT_EQ(find_common_code("005X", "000X005X"), "005X");
    EXPECT_EQ(find_common_code("", "005X"), "");

    // Student keys are compared on 4-character boundaries only.
    EXPECT_EQ(find_common_item("BCDE", "ABCDEFGH"), "");
    EXPECT_EQ(find_common_item("WXYZEFGH", "ABCDEFGH"), "EFGH");
    EXPECT_EQ(contains_code_item("ABCDEFGH", "EFGH"), 1);
    EXPECT_EQ(contains_code_item("ABCDEFGH", "CDEF"), 0);
}

TEST(TextHelpers, IndexSortIsStable) {
    IndexSort sort;
    sort.sort_keys[1] = 2;
    sort.sort_keys[2] = 1;
    sort.sort_keys[3] = 2;
    // Keys 2, 1, 2 give the order 2, 1, 3: the two equal keys keep the order they had.
    sort_index_ascending(sort, 3);
    EXPECT_EQ(sort.sort_index[1], 2);
    EXPECT_EQ(sort.sort_index[2], 1);
    EXPECT_EQ(sort.sort_index[3], 3);

    // A full table in descending order comes out ascending, keys untouched.
    for (int k = 1; k <= IndexSort::capacity; ++k) sort.sort_keys[k] = static_cast<float>(IndexSort::capacity - k);
    sort_index_ascending(sort, IndexSort::capacity);
    for (int k = 1; k <= IndexSort::capacity; ++k) EXPECT_EQ(sort.sort_index[k], IndexSort::capacity + 1 - k);
    EXPECT_EQ(sort.sort_keys[1], IndexSort::capacity - 1);
}
