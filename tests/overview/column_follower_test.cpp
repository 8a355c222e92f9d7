#include "overview/column_follower.h"

#include <QString>
#include <functional>
#include <gtest/gtest.h>
#include <utility>

namespace {

// A column of six texts and a copy of items 0..5 kept in step through a follower.
struct Followed {
    TrackedColumn<QString> column = TrackedColumn<QString>(6);
    std::vector<QString> kept;
    ColumnFollower follower;

    Followed() {
        for (std::size_t i = 1; i < 6; ++i) column[i] = QStringLiteral("K%1").arg(i);
        take();
    }
    void take() {
        follower.copying(column);
        kept = column.items();
    }
    // The items a look gives, brought in step in the copy.
    std::vector<int> look() {
        std::vector<int> found;
        follower.look(column, kept, 5, found);
        for (const int i : found) kept[static_cast<std::size_t>(i)] = column[static_cast<std::size_t>(i)];
        return found;
    }
};

// A change is found however it was made: through an item accessed after
// the last look, through a reference taken before a look and written after
// it (also one taken before the copy), or through access to the whole
// column or another column put in its place.
TEST(ColumnFollower, EveryWayOfWritingIsFound) {
    using Take = std::function<std::function<void()>(Followed&)>;
    const std::vector<std::pair<const char*, Take>> cases = {
        {"item", [](Followed& f) -> std::function<void()> {
             return [&f] { f.column[3] = QStringLiteral("new"); };
         }},
        {"kept reference", [](Followed& f) -> std::function<void()> {
             QString& item = f.column[3];
             return [&item] { item = QStringLiteral("new"); };
         }},
        {"edited in place", [](Followed& f) -> std::function<void()> {
             QString& item = f.column[3];
             return [&item] { item += u'x'; };
         }},
        {"whole", [](Followed& f) -> std::function<void()> {
             return [&f] { f.column.whole()[3] = QStringLiteral("new"); };
         }},
        {"iterated", [](Followed& f) -> std::function<void()> {
             return [&f] { *(f.column.begin() + 3) = QStringLiteral("new"); };
         }},
        {"assigned", [](Followed& f) -> std::function<void()> {
             return [&f] {
                 TrackedColumn<QString> other(f.column);
                 other[3] = QStringLiteral("new");
                 f.column = other;
             };
         }},
    };
    for (const auto& [name, take] : cases) {
        // Taken between two looks, written after the second.
        Followed f;
        EXPECT_TRUE(f.look().empty()) << name;
        std::function<void()> write = take(f);
        EXPECT_TRUE(f.look().empty()) << name;
        write();
        EXPECT_EQ(f.look(), std::vector<int>{3}) << name;
        EXPECT_TRUE(f.look().empty()) << name;

        // Taken before the copy and written after it: the first look compares everything.
        Followed g;
        write = take(g);
        g.take();
        write();
        EXPECT_EQ(g.look(), std::vector<int>{3}) << name << " before the copy";
    }
}

// After the first look only marked items are compared: a difference no
// mark announced (a reference kept over two looks) is missed, and the
// check of the whole column names it.
TEST(ColumnFollower, OnlyMarkedItemsAreComparedAndTheCheckFindsWhatTheyMissed) {
    Followed f;
    f.column[4] = QStringLiteral("marked");
    EXPECT_EQ(f.look(), std::vector<int>{4});
    QString& item = f.column[2];
    EXPECT_TRUE(f.look().empty());
    EXPECT_TRUE(f.look().empty());
    item = QStringLiteral("unmarked");
    EXPECT_TRUE(f.look().empty());
    EXPECT_EQ(ColumnFollower::first_unequal(f.column, f.kept, 5), 2);
    // Marked again, it is taken.
    (void)f.column[2];
    EXPECT_EQ(f.look(), std::vector<int>{2});
    EXPECT_EQ(ColumnFollower::first_unequal(f.column, f.kept, 5), std::nullopt);
}

}  // namespace
