/*
 * Table tests for the export name helpers: stripping ":" and "." from names, transliterating text
 * into file names, choosing the file extension per tab, and finding a week's label in a list of
 * entries separated by ";".
 */
#include "output/export_names.h"

#include <gtest/gtest.h>

// Only ':' and '.' are removed; spaces and non-ASCII letters stay, and a name made only of those
// marks becomes empty.
TEST(ExportNames, StripColonsAndDotsRemovesColonsAndPoints) {
    const struct {
        const char* name;
        const char* result;
    } cases[] = {
        {"7A:1", "7A1"}, {"Sv.2", "Sv2"}, {"a:b.c:d.", "abcd"}, {":.::..", ""}, {"Lärare 7B", "Lärare 7B"}, {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(strip_colons_and_dots(QString::fromUtf8(c.name)), QString::fromUtf8(c.result)) << c.name;
}

// In these cases å, ä and ö (and their capitals) become a1, a2 and o1, é and É lose the accent,
// and other non-ASCII letters stay. '/', spaces, tabs and newlines become '_', so "../x" keeps its
// dots but cannot point into a parent folder.
TEST(ExportNames, TransliterationWritesPlainLettersAndNeverAFolder) {
    const struct {
        const char* text;
        const char* result;
    } cases[] = {
        {"åÅäÄöÖéÉ", "a1A1a2A2o1O1eE"},
        {"Lärare Öst", "La2rare_O1st"},
        {"Müller Ñ ø", "Müller_Ñ_ø"},
        {"7A/7B", "7A_7B"},
        {"../x", ".._x"},
        {"a\tb\nc", "a_b_c"},
        {"", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(transliterate_file_name(QString::fromUtf8(c.text)), QString::fromUtf8(c.result)) << c.text;
}

// k is the tab index 0 to 2, and boxes holds one tick per tab. The pdf flag gives ".pdf" whatever
// the boxes say; otherwise a ticked box for that tab gives ".aspx" and an unticked one ".htm".
TEST(ExportNames, ExportFileExtensionNamesPdfFilesPdfWhateverTheBoxSays) {
    for (int k = 0; k < 3; ++k) {
        std::array<bool, 3> boxes{};
        EXPECT_EQ(export_file_extension(k, boxes, false), ".htm") << k;
        EXPECT_EQ(export_file_extension(k, boxes, true), ".pdf") << k;
        // Only tab k's box is ticked, so the next tab, (k + 1) % 3, still gets ".htm".
        boxes[size_t(k)] = true;
        EXPECT_EQ(export_file_extension(k, boxes, false), ".aspx") << k;
        EXPECT_EQ(export_file_extension(k, boxes, true), ".pdf") << k;
        // Only the asked tab's box counts.
        EXPECT_EQ(export_file_extension((k + 1) % 3, boxes, false), ".htm") << k;
    }
}

// An entry names a week only if it begins with the week's code written with four digits, followed
// by a space or the end of the entry. For example, 806 matches "0806 Höst" and gives "Höst", while
// 130 does not match inside "1306". The first matching entry wins, and text without ";" names no
// week at all.
TEST(ExportNames, AWeekIsNamedOnlyByAnEntryThatBeginsWithItsCode) {
    const char* const labels = "1306 Vecka A; 1308  Vecka B ;0806 Höst;1310;1312 Ö 1314;1313";
    const struct {
        const char* labels;
        int week;
        // std::nullopt means no entry matched, while "" means an entry matched but carries no
        // text.
        std::optional<const char*> label;
    } cases[] = {
        {"1306 Vecka A", 1306, std::nullopt},  // no ";": no week is named
        {labels, 1306, "Vecka A"},
        {labels, 1308, "Vecka B"},
        {labels, 806, "Höst"},          // a code with a leading zero
        {labels, 1310, ""},             // a code alone before ";"
        {labels, 1313, ""},             // a code alone at the end
        {labels, 1307, std::nullopt},   // not in the list
        {labels, 130, std::nullopt},    // inside a longer number
        {labels, 1314, std::nullopt},   // inside another week's text
        {labels, 6, std::nullopt},
        {"1306 A;1306 B", 1306, "A"},  // the first entry decides
        {";", 1306, std::nullopt},
    };
    for (const auto& c : cases) {
        const QString labels_text = QString::fromUtf8(c.labels);
        const std::optional<QString> label = find_week_label(labels_text, c.week);
        ASSERT_EQ(label.has_value(), c.label.has_value()) << c.labels << " " << c.week;
        // week_label_heading returns the label or an empty string, so it reads as empty both when
        // no entry matches and when the entry has no text.
        const QString expected = c.label ? QString::fromUtf8(*c.label) : QString();
        if (label) {
            EXPECT_EQ(*label, expected) << c.labels << " " << c.week;
        }
        EXPECT_EQ(week_label_heading(labels_text, c.week), expected) << c.labels << " " << c.week;
    }
}
