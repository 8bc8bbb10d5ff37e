#include "play/BlockGrid.h"

#include <gtest/gtest.h>

namespace {

// A cell handed out to be changed answers whatever is put in it, however
// long after it was handed out; a cell only read, and every cell after a
// reset, is empty.
TEST(BlockGridTest, ACellHandedOutToChangeAnswersWhatIsPutInItLater) {
    cBlockGrid grid;
    grid.Reset(4, 3, 2);
    const std::int32_t cell = grid.CellOf(2, 1), other = grid.CellOf(3, 1);
    cBlock* changed = grid.At(cell);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(grid.Solidity(cell, 0), 0); // still empty
    ASSERT_NE(grid.Look(other), nullptr);
    changed->GraphicIndex = 1;
    changed->Solid = 2;
    EXPECT_EQ(grid.Solidity(cell, 0), 2);
    changed->PassSide = 0;
    EXPECT_EQ(grid.Solidity(cell, 0), 0);
    EXPECT_EQ(grid.Solidity(cell, 1), 2);
    EXPECT_EQ(grid.Solidity(other, 0), 0);
    EXPECT_EQ(grid.At(grid.CellOf(9, 9)), nullptr);

    const cBlockGrid copy = grid;
    EXPECT_EQ(copy.Solidity(cell, 1), 2);
    grid.Reset(4, 3, 2);
    EXPECT_EQ(grid.Solidity(cell, 1), 0);
    EXPECT_EQ(grid.Look(cell)->GraphicIndex, 0);
}

} // namespace
