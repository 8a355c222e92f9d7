#include "model/changed_items.h"
#include "model/lesson_table.h"
#include "model/tracked_column.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <set>
#include <utility>

namespace {

std::vector<int> marked(const TrackedColumn<int>& column, const ColumnStand& since) {
    std::vector<int> rows;
    EXPECT_TRUE(column.marked_since(since, rows));
    sort_unique(rows);
    return rows;
}

// Const access marks nothing; non-const operator[] marks its item, seen from
// every stand taken before it and from none taken after.
TEST(TrackedColumn, OneItemIsMarkedForEachStandTakenBeforeItsAccess) {
    TrackedColumn<int> column(10);
    const ColumnStand first = column.stand();
    const TrackedColumn<int>& as_const = column;
    int sum = as_const[3] + *as_const.begin() + as_const.items()[4] + *as_const.data();
    const std::vector<int>& view = column;
    sum += view[5];
    EXPECT_EQ(sum, 0);
    EXPECT_EQ(marked(column, first), std::vector<int>{});

    column[3] = 1;
    (void)column[5];  // a non-const read counts: it could have written
    column[3] = 2;
    EXPECT_EQ(marked(column, first), (std::vector<int>{3, 5}));
    const ColumnStand second = column.stand();
    EXPECT_EQ(marked(column, second), std::vector<int>{});
    column[7] = 1;
    column[3] = 4;
    EXPECT_EQ(marked(column, second), (std::vector<int>{3, 7}));
    EXPECT_EQ(marked(column, first), (std::vector<int>{3, 5, 7}));
}

// Every other non-const access may reach every item: a stand taken before
// it no longer answers, one taken after does. Copies and moves give both
// columns identities no earlier stand knows.
TEST(TrackedColumn, WholeAccessAndNewIdentitiesAnswerForNoEarlierStand) {
    const std::vector<std::pair<const char*, std::function<void(TrackedColumn<int>&)>>> cases = {
        {"begin", [](TrackedColumn<int>& c) { *c.begin() = 1; }},
        {"end", [](TrackedColumn<int>& c) { (void)c.end(); }},
        {"data", [](TrackedColumn<int>& c) { c.data()[2] = 1; }},
        {"whole", [](TrackedColumn<int>& c) { c.whole()[2] = 1; }},
        {"resize", [](TrackedColumn<int>& c) { c.resize(12); }},
        {"assign", [](TrackedColumn<int>& c) { c.assign(10, 3); }},
        {"copy assigned", [](TrackedColumn<int>& c) { c = TrackedColumn<int>(c); }},
        {"move assigned", [](TrackedColumn<int>& c) { c = TrackedColumn<int>(10); }},
        {"swapped", [](TrackedColumn<int>& c) {
             TrackedColumn<int> other(10);
             swap(c, other);
         }},
    };
    for (const auto& [name, access] : cases) {
        TrackedColumn<int> column(10);
        const ColumnStand before = column.stand();
        access(column);
        std::vector<int> rows;
        EXPECT_FALSE(column.marked_since(before, rows)) << name;
        EXPECT_TRUE(rows.empty()) << name;
        const ColumnStand after = column.stand();
        column[1] = 5;
        EXPECT_EQ(marked(column, after), std::vector<int>{1}) << name;
    }
    TrackedColumn<int> original(4);
    const ColumnStand stand = original.stand();
    const TrackedColumn<int> copy = original;
    std::vector<int> rows;
    EXPECT_FALSE(copy.marked_since(stand, rows));
    EXPECT_TRUE(original.marked_since(stand, rows));
    EXPECT_TRUE(rows.empty());
    EXPECT_NE(copy.stand().identity, original.stand().identity);
    // A move leaves neither column answering for the stand.
    const TrackedColumn<int> taker = std::move(original);
    EXPECT_FALSE(taker.marked_since(stand, rows));
    EXPECT_FALSE(original.marked_since(stand, rows));
    EXPECT_TRUE(rows.empty());
}

// Against a plain record of the accesses, over many accesses, stands and
// whole marks, so that dropping repeated marks and the log's compaction
// lose no item.
TEST(TrackedColumn, MarkedItemsMatchARecordOfTheAccesses) {
    std::mt19937 random(17);
    TrackedColumn<int> column(50);
    struct Kept {
        ColumnStand stand;
        std::set<int> accessed;
        bool whole = false;
    };
    std::vector<Kept> kept;
    for (int step = 0; step < 20000; ++step) {
        const int what = static_cast<int>(random() % 1000);
        if (what < 10) {
            kept.push_back({column.stand(), {}, false});
            if (kept.size() > 6) kept.erase(kept.begin());
        } else if (what == 10) {
            (void)column.begin();
            for (Kept& k : kept) k.whole = true;
        } else {
            const int item = static_cast<int>(random() % (what < 500 ? 5 : 50));
            column[static_cast<std::size_t>(item)] += 1;
            for (Kept& k : kept) k.accessed.insert(item);
        }
        if (step % 97 != 0) continue;
        for (const Kept& k : kept) {
            std::vector<int> rows;
            ASSERT_EQ(column.marked_since(k.stand, rows), !k.whole) << step;
            if (k.whole) continue;
            sort_unique(rows);
            ASSERT_EQ(rows, std::vector<int>(k.accessed.begin(), k.accessed.end())) << step;
        }
    }
}

// Equality is the items' alone: marks and identities do not count.
TEST(TrackedColumn, StoresAreEqualByTheirItems) {
    LessonStore a;
    LessonStore b = a;
    (void)b.lesson_table[3];
    (void)b.lesson_staff.begin();
    EXPECT_TRUE(a == b);
    b.lesson_staff[2] = QStringLiteral("0001");
    EXPECT_FALSE(a == b);
}

}  // namespace
