/*
 * Defines the stage grid and cBlockGrid's out-of-line parts: clearing the cells, handing out a
 * writable cell that is marked as possibly holding a block, and the solidity of blocks with
 * conditions.
 */
#include "play/BlockGrid.h"

#include "engine/Conditions.h"

cBlockGrid BlockGrid;

void cBlockGrid::Reset(std::int32_t cols, std::int32_t rows, std::int32_t shift) {
    nShift = shift;
    cBlock empty;
    empty.Solid = 0;
    Cells.assign(rows > 0 && cols > 0 ? static_cast<std::size_t>(rows) << shift : 0, empty);
    mayHold_.assign(Cells.size(), 0);
    ToggledCells.clear();
}

cBlock* cBlockGrid::At(std::int64_t cell) {
    if (!InGrid(cell)) return nullptr;
    // Marked even when nothing is then written, so Solidity's empty-cell shortcut never skips a
    // changed cell.
    mayHold_[static_cast<std::size_t>(cell)] = 1;
    return &Cells[static_cast<std::size_t>(cell)];
}

bool cBlockGrid::CondsHold(const cBlock& block) const {
    return CondsHoldForBlock(block, block.nCondCache);
}

std::uint8_t cBlockGrid::Solidity(const cBlock& block, std::int32_t group) const {
    if (block.GraphicIndex == 0) return 0; // no block in the cell
    const bool hold = block.Conds.empty() || CondsHold(block);
    return block.IsSolid(group, hold);
}
