#include "model/changed_items.h"

#include <gtest/gtest.h>

#include <array>
#include <vector>

namespace {

// Every changed item in the range is found once, in order, wherever it
// stands against the stretches and blocks that are compared whole: at their
// first and last items, either side of their edges, and at the range's ends.
TEST(ChangedItems, EveryChangedItemInTheRangeIsFoundOnceInOrder) {
    struct Case {
        int first, last;
        std::vector<int> changed;  // ascending
    };
    const std::vector<Case> cases = {
        {1, 1000, {}},
        {1, 1000, {1}},
        {1, 1000, {1000}},
        {1, 1000, {31, 32, 33}},
        {1, 1000, {255, 256, 257}},
        {1, 1000, {1, 256, 512, 513, 768, 1000}},
        {5, 700, {5, 36, 37, 260, 261, 292, 700}},
        {300, 300, {300}},
        {10, 900, {}},
    };
    for (const Case& c : cases) {
        std::vector<std::array<int16_t, 10>> kept(1001);
        for (std::size_t i = 0; i < kept.size(); ++i) kept[i][3] = static_cast<int16_t>(i);
        std::vector<std::array<int16_t, 10>> now = kept;
        for (const int i : c.changed) now[static_cast<std::size_t>(i)][9] = 1;
        // Changes outside the range are not reported.
        if (c.first > 1) now[static_cast<std::size_t>(c.first - 1)][0] = 7;
        if (c.last < 1000) now[static_cast<std::size_t>(c.last + 1)][0] = 7;
        std::vector<int> found;
        append_changed_items(now, kept, c.first, c.last, found);
        EXPECT_EQ(found, c.changed) << c.first << ".." << c.last;
    }
}

}  // namespace
