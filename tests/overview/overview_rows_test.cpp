/*
 * Checks OverviewRows against a plain std::vector<OverviewRow> over 3000 seeded random steps. Each
 * step records changes(), applies the same operation to both lists, and then requires two things.
 * First, the counter must have moved unless the step was release_spare or a replace on an empty
 * list. Second, rows == plain must hold.
 */
#include "session/overview_state.h"

#include <gtest/gtest.h>
#include <random>
#include <vector>

namespace {

// Builds a repeatable row from n. Every third n is a subject header, the lesson field is n, and
// text 0 is n. Even n also sets text 3 from n % 7, so n = 10 gives "m3". Multiples of 5 assign
// text 5.
OverviewRow row_of(int n) {
    OverviewRow row{n % 3 == 0 ? OverviewRowKind::subject_header : OverviewRowKind::lesson, {}, static_cast<int16_t>(n)};
    row.texts[0] = QString::number(n);
    if (n % 2 == 0) row.texts[3] = QStringLiteral("m") + QString::number(n % 7);
    if (n % 5 == 0) row.texts[5] = QStringLiteral("");
    return row;
}

// The rows against a plain vector through random runs of every change,
// with lists emptied while keeping their storage and made again over it:
// no earlier row or text shows through, and every change is counted.
TEST(OverviewRowStore, RowsMadeOverKeptStorageEqualAPlainList) {
    // The fixed seed makes the run repeatable, so the step number printed with a failure leads
    // back to the same sequence.
    std::mt19937 random(7);
    // Yields 0 to count - 1. Every call site passes a count of at least 1, which avoids a modulo
    // by zero.
    auto pick = [&](int count) { return static_cast<int>(random() % static_cast<unsigned>(count)); };
    OverviewRows rows;
    std::vector<OverviewRow> plain;
    int next = 1;
    for (int step = 0; step < 3000; ++step) {
        const uint64_t changes = rows.changes();
        bool changed = true;
        // Values 2 and 3 both append, so plain appends come up twice as often; 8 falls through to
        // the move case.
        switch (pick(9)) {
        case 0: {
            rows.clear_keeping_storage();
            plain.clear();
            break;
        }
        case 1: {
            // Written over whatever the place held, as a rebuild does.
            const OverviewRow made = row_of(next++);
            // The lambda must assign every field, since the place may still hold a row left by
            // clear_keeping_storage; the equality check catches any leftover text.
            rows.push_back_made([&](OverviewRow& row) {
                row.kind = made.kind;
                row.lesson = made.lesson;
                row.texts = made.texts;
            });
            plain.push_back(made);
            break;
        }
        case 2:
        case 3: {
            const OverviewRow made = row_of(next++);
            rows.push_back(made);
            plain.push_back(made);
            break;
        }
        case 4: {
            rows.release_spare();
            changed = false;
            break;
        }
        case 5: {
            // Count runs from 0 to size + 2, so this shrinks, keeps or grows by up to two default
            // rows. Even an unchanged size must still advance changes().
            const std::size_t count = static_cast<std::size_t>(pick(static_cast<int>(plain.size()) + 3));
            rows.resize(count);
            plain.resize(count);
            break;
        }
        case 6: {
            if (plain.empty()) {
                changed = false;
                break;
            }
            const auto first = static_cast<std::size_t>(pick(static_cast<int>(plain.size())));
            // Last lies between first and size, so the stretch may be empty. For example, size 4
            // with first 3 gives last 3 or 4.
            const auto last = first + static_cast<std::size_t>(pick(static_cast<int>(plain.size() - first) + 1));
            // Some rows of the stretch kept, in their order, and new ones put among them.
            std::vector<int> from;
            for (std::size_t r = first; r < last; ++r)
                if (pick(2) == 0) from.push_back(static_cast<int>(r));
            // Adds up to three -1 entries at random places. A -1 takes the next row of made in
            // order; any other value indexes a row as it stood before the replace.
            for (int k = pick(4); k > 0; --k) from.insert(from.begin() + pick(static_cast<int>(from.size()) + 1), -1);
            std::vector<OverviewRow> made;
            std::vector<OverviewRow> stretch;
            for (const int f : from) {
                if (f < 0) made.push_back(row_of(next++));
                stretch.push_back(f < 0 ? made.back() : plain[static_cast<std::size_t>(f)]);
            }
            // The expected stretch was copied from plain before the erase, so its indexes still
            // refer to the old rows.
            rows.replace(first, last, from, made);
            plain.erase(plain.begin() + static_cast<std::ptrdiff_t>(first), plain.begin() + static_cast<std::ptrdiff_t>(last));
            plain.insert(plain.begin() + static_cast<std::ptrdiff_t>(first), stretch.begin(), stretch.end());
            break;
        }
        case 7: {
            OverviewRows copy = rows;
            // Changed stays true, so assigning an equal copy back must still advance the counter.
            rows = std::move(copy);
            break;
        }
        default: {
            OverviewRows moved(std::move(rows));
            EXPECT_TRUE(rows.empty());
            rows = moved;
            break;
        }
        }
        if (changed) {
            EXPECT_NE(rows.changes(), changes) << step;
        }
        // ASSERT ends the run at the first divergence, because every later step builds on this
        // state.
        ASSERT_TRUE(rows == plain) << step;
    }
}

}  // namespace
