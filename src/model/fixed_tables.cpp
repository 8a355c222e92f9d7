/*
 * Builds, once, the constant tables that callers share: month and day names, group part names with
 * their widths and offsets, condition phrases and 500 default subject colours. fixed_tables builds
 * them on its first call into a function-local static and hands every caller that same object.
 */
#include "model/fixed_tables.h"

namespace {

FixedTables build_fixed_tables() {
    FixedTables t;
    const char* months[] = {"jan", "feb", "mar", "apr", "maj", "jun",
                            "jul", "aug", "sep", "okt", "nov", "dec"};
    // Months fill indices 1 to 12; index 0 is not written here, nor is day index 0 below.
    for (int m = 1; m <= 12; ++m) t.month_names[m] = QString::fromLatin1(months[m - 1]);

    const QString abbreviations[] = {QStringLiteral("MÅN"), QStringLiteral("TIS"), QStringLiteral("ONS"), QStringLiteral("TOR"),
                                     QStringLiteral("FRE"), QStringLiteral("LÖR"), QStringLiteral("SÖN")};
    const QString names[] = {QStringLiteral("Måndag"), QStringLiteral("Tisdag"), QStringLiteral("Onsdag"), QStringLiteral("Torsdag"),
                             QStringLiteral("Fredag"), QStringLiteral("Lördag"), QStringLiteral("Söndag")};
    for (int d = 1; d <= 7; ++d) {
        t.day_abbreviations[d] = abbreviations[d - 1];
        t.day_names[d] = names[d - 1];
        t.day_names_upper[d] = names[d - 1].toUpper();
    }

    // Part k of n for n = 1..4, each part as wide as 1/n, offset by (k-1)/n.
    int index = 0;
    for (int n = 1; n <= 4; ++n) {
        // index runs from 0 to 9: n = 3, k = 2 lands at index 4 as "2 AV 3", with width 1/3 and
        // offset 1/3.
        for (int k = 1; k <= n; ++k, ++index) {
            t.group_part_names[index] = QStringLiteral("%1 AV %2").arg(k).arg(n);
            t.group_part_widths[index] = 1.0f / static_cast<float>(n);
            t.group_part_offsets[index] = static_cast<float>(k - 1) / static_cast<float>(n);
        }
    }

    t.condition_phrases[0] = QStringLiteral("OBS");
    int phrase = 0;
    // Each day gets three phrases from index 1: "EJ MÅN", "EJ MÅN FM" and "EJ MÅN EM" take 1 to 3,
    // up to 21 for Sunday. The six fixed phrases take 22 to 27, so the count is 27, which is also
    // the last index.
    for (int d = 1; d <= 7; ++d) {
        const QString base = QStringLiteral("EJ ") + t.day_abbreviations[d];
        t.condition_phrases[++phrase] = base;
        t.condition_phrases[++phrase] = base + QStringLiteral(" FM");
        t.condition_phrases[++phrase] = base + QStringLiteral(" EM");
    }
    for (const char* fixed : {"EJ FM", "EJ EM", "1 DAG", "2 DAGAR", "3 DAGAR", "4 DAGAR"})
        t.condition_phrases[++phrase] = QString::fromLatin1(fixed);
    t.condition_phrase_count = static_cast<int16_t>(phrase);

    // Passes of ever darker colours; within a pass neither too dark nor too light.
    int entry = 0;
    for (int pass = 0; entry < 500; ++pass) {
        for (int b = 0; b <= 3 && entry < 500; ++b)
            for (int g = 0; g <= 3 && entry < 500; ++g)
                for (int r = 0; r <= 3 && entry < 500; ++r) {
                    const int sum = b + g + r;
                    // 43 of the 64 level triples have a sum of 4 to 8, so passes 0 to 10 fill 473
                    // entries and pass 11 fills the last 27. The shade drops by 3 each pass, from
                    // 115 to 82, so channels stay within 82 to 250.
                    if (sum < 4 || sum > 8) continue;
                    const int shade = 115 - 3 * pass;
                    // The first entry comes from pass 0, b = 0, g = 1, r = 3, which gives the
                    // channels 250, 160, 115.
                    t.default_subject_colours[entry++] =
                        colour_value(shade + 45 * r, shade + 45 * g, shade + 45 * b);
                }
    }
    return t;
}

}  // namespace

const FixedTables& fixed_tables() {
    // Built on the first call; every later call returns the same object.
    static const FixedTables tables = build_fixed_tables();
    return tables;
}
