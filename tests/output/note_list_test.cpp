#include "output/note_list.h"

#include "platform/text_measurer.h"

#include <gtest/gtest.h>

namespace {

// Characters 10 units wide; counts how often it measures.
struct CountingMeasurer : TextMeasurer {
    mutable int calls = 0;
    int text_width(const QString& text) const override {
        ++calls;
        return 10 * static_cast<int>(text.size());
    }
    int line_height() const override { return 10; }
    int page_width() const override { return 10000; }
};

}  // namespace

// A note as long as a text box holds is measured a few times a line, not once
// for each of its characters, so that a page with it is not held up for
// minutes; its lines break after the last word that fits, as a short note's do.
TEST(NoteLines, ALongNoteIsWrappedWithAFewMeasurementsALine) {
    QString note;
    while (note.size() < 30000) note += QStringLiteral("Prov i kapitel sju ");
    note += QStringLiteral("slut//efter");
    const CountingMeasurer measurer;
    const std::vector<QString> lines = wrap_note_lines(measurer, note, 1000);
    ASSERT_GT(lines.size(), 300u);
    EXPECT_LT(measurer.calls, 40 * static_cast<int>(lines.size()));
    EXPECT_EQ(lines[0], QStringLiteral("Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju Prov i kapitel sju Prov i "
                                       "kapitel sju Prov"));
    for (const QString& line : lines) EXPECT_LE(line.size(), 100);
    EXPECT_EQ(lines.back(), QStringLiteral("efter"));
}
