#include "model/allocation_model.h"

#include <gtest/gtest.h>

namespace {

QStringList cells_of(const TextGrid& grid, int row) { return grid.row_texts(row); }

// A grid emptied keeps its rows' storage: rows added next come back with
// null cells whatever the rows held before, whether added empty, given
// whole or grown by set_row_count, and the kept rows count for nothing when
// grids are compared.
TEST(TextGrid, RowsTakenAwayComeBackEmpty) {
    TextGrid grid(3, {"", "A", "B"});
    grid.add_row(QStringList{"1", "x", "y"});
    grid.add_row(QStringList{"2", "", "z"});
    grid.add_row(QStringList{"3", "u", "v"});
    grid.clear_posts();
    EXPECT_EQ(grid.row_count(), 1);
    EXPECT_EQ(grid, TextGrid(3, {"", "A", "B"}));

    QString* cells = grid.add_empty_row();
    for (int c = 0; c < 3; ++c) EXPECT_TRUE(cells[c].isNull()) << c;
    cells[1] = QStringLiteral("w");
    grid.add_row(QStringList{"5"});
    grid.set_row_count(5);
    EXPECT_EQ(cells_of(grid, 1), (QStringList{QString(), "w", QString()}));
    EXPECT_EQ(cells_of(grid, 2), (QStringList{"5", QString(), QString()}));
    for (const int row : {3, 4})
        for (int c = 0; c < 3; ++c) EXPECT_TRUE(grid.cell(row, c).isNull()) << row << c;

    TextGrid fresh(3, {"", "A", "B"});
    fresh.add_row(QStringList{QString(), "w", QString()});
    fresh.add_row(QStringList{"5"});
    fresh.set_row_count(5);
    EXPECT_EQ(grid, fresh);
    grid.set_row_count(3);
    EXPECT_NE(grid, fresh);
}

// A row removed from the middle moves the rows below it up, and the row
// added next in the place the last row left comes back empty.
TEST(TextGrid, RemovedRowsMoveTheRestUp) {
    TextGrid grid(2, {"", "A"});
    for (const char* text : {"x", "y", "z"}) grid.add_row(QStringList{text, text});
    grid.remove_row(1);
    ASSERT_EQ(grid.row_count(), 3);
    EXPECT_EQ(cells_of(grid, 1), (QStringList{"y", "y"}));
    EXPECT_EQ(cells_of(grid, 2), (QStringList{"z", "z"}));
    QString* cells = grid.add_empty_row();
    EXPECT_TRUE(cells[0].isNull() && cells[1].isNull());
    grid.reorder_rows(1, {2, 0, 1});
    EXPECT_EQ(cells_of(grid, 1), (QStringList{QString(), QString()}));
    EXPECT_EQ(cells_of(grid, 2), (QStringList{"y", "y"}));
    EXPECT_EQ(cells_of(grid, 3), (QStringList{"z", "z"}));
    EXPECT_EQ(cells_of(grid, 0), (QStringList{"", "A"}));
}

// A copy of a grid keeps its cells when the original is emptied, refilled
// or reordered, and the other way round.
TEST(TextGrid, CopiesAreIndependent) {
    TextGrid grid(2, {"", "A"});
    grid.add_row(QStringList{"1", "x"});
    grid.add_row(QStringList{"2", "y"});
    const TextGrid copy = grid;
    grid.clear_posts();
    grid.add_empty_row()[1] = QStringLiteral("z");
    EXPECT_EQ(copy.row_count(), 3);
    EXPECT_EQ(cells_of(copy, 1), (QStringList{"1", "x"}));
    EXPECT_EQ(cells_of(copy, 2), (QStringList{"2", "y"}));

    TextGrid second = copy;
    second.reorder_rows(1, {1, 0});
    second.remove_row(2);
    EXPECT_EQ(second.row_count(), 2);
    EXPECT_EQ(cells_of(second, 1), (QStringList{"2", "y"}));
    EXPECT_EQ(cells_of(copy, 1), (QStringList{"1", "x"}));
}

// Setting a cell to the text it already holds, or to another text of the
// same characters, leaves the same characters; null and empty stay apart.
TEST(TextGrid, SetCellKeepsNullAndEmptyApart) {
    TextGrid grid(2);
    grid.add_row(QStringList{"a", QString()});
    grid.set_cell(0, 0, grid.row(0)[0]);
    grid.set_cell(0, 1, QStringLiteral(""));
    EXPECT_EQ(grid.cell(0, 0), "a");
    EXPECT_FALSE(grid.cell(0, 1).isNull());
    grid.set_cell(0, 1, QString());
    EXPECT_TRUE(grid.cell(0, 1).isNull());
}

// Emptying an allocation lets go of every cell's and detail's text: a text
// kept elsewhere is left its storage's only holder, and the grids equal
// those of a new allocation.
TEST(StaffAllocationModel, ClearingLetsGoOfEveryText) {
    StaffAllocation a;
    const QString text = QStringLiteral("Text %1").arg(7);
    for (int i = 0; i < 30; ++i) {
        a.staff_posts.add_row(QStringList{text, text, QString(), text});
        a.subject_posts.add_row(QStringList{QString(), text});
        a.staff_sums.add_row(QStringList{text});
        a.planned_sums.add_row(QStringList{text, text});
    }
    a.staff_details[3] = {text, text, text, text};
    a.staff_detail_count = 3;
    a.totals_line = text;
    EXPECT_FALSE(text.isDetached());
    clear_staff_allocation(a);
    EXPECT_TRUE(text.isDetached());
    EXPECT_EQ(a, StaffAllocation{});
}

}  // namespace
