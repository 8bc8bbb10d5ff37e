// The map cells of the playing stage: 32 x 32 pixels each, in rows whose
// pitch is a power of two (the scene state's row shift), so that the cell of
// a pixel is ((y >> 5) << shift) + (x >> 5).
#pragma once

#include "foundation/Containers.h"
#include "records/EdBlock.h"

#include <cmath>
#include <cstdint>

// One map cell: a placed block with the cache of its hold-once conditions.
struct cBlock : public cEdBlock {
    // Cleared whenever the cell changes; kept by whoever tests the conditions.
    mutable std::int32_t nCondCache = 0;
};

class cBlockGrid {
public:
    // Every cell empty: cols x rows with a row pitch of 2^shift cells.
    void Reset(std::int32_t cols, std::int32_t rows, std::int32_t shift);

    // The cell index of a stage pixel (coordinates truncated toward zero);
    // -1 for a pixel left of or above the map. Asked for every sample the
    // characters take along their sides, so it is answered in place.
    std::int32_t CellAt(double x, double y) const {
        const double tx = std::trunc(x), ty = std::trunc(y);
        if (tx < 0 || ty < 0 || tx > 2147483647.0 || ty > 2147483647.0) return -1;
        return CellOf(static_cast<std::int32_t>(tx) >> 5, static_cast<std::int32_t>(ty) >> 5);
    }
    // CellAt for a pixel already whole: the same cell.
    std::int32_t CellAtPixel(std::int32_t x, std::int32_t y) const {
        if (x < 0 || y < 0) return -1;
        return CellOf(x >> 5, y >> 5);
    }
    // -1 for a column or row outside the pitch (never a cell of another row).
    std::int32_t CellOf(std::int32_t column, std::int32_t row) const {
        // A column past the row pitch would name a cell of the next row.
        if (column < 0 || row < 0 || nShift < 0 || nShift > 30 || column >= (std::int64_t{1} << nShift))
            return -1;
        const std::int64_t cell = (static_cast<std::int64_t>(row) << nShift) + column;
        return cell < 0 || cell > 2147483647 ? -1 : static_cast<std::int32_t>(cell);
    }
    bool InGrid(std::int64_t cell) const {
        return cell >= 0 && cell < static_cast<std::int64_t>(Cells.size());
    }
    // The cell to change, or none outside the grid. Cells are changed only
    // through here (or by Reset): the cell is taken to hold a block from now
    // on, whatever is put in it.
    cBlock* At(std::int64_t cell);
    // The cell to read, or none outside the grid.
    const cBlock* Look(std::int64_t cell) const {
        return InGrid(cell) ? &Cells[static_cast<std::size_t>(cell)] : nullptr;
    }

    // Whether the cell's conditions hold (hold-once cached).
    bool CondsHold(const cBlock& block) const;
    // Solidity of the block for an object of `group`: 0 passable, 1 solid,
    // 2 deadly. Outside the grid: 0. Asked for every corner of every moving
    // object, so a cell without conditions is answered here, in place.
    std::uint8_t Solidity(std::int64_t cell, std::int32_t group) const {
        if (!InGrid(cell)) return 0;
        // Most cells a moving object asks about are empty: a byte each says
        // so without reading the cell.
        if (!mayHold_[static_cast<std::size_t>(cell)]) return 0;
        const cBlock& b = Cells[static_cast<std::size_t>(cell)];
        if (b.GraphicIndex == 0) return 0; // no block in the cell
        if (!b.Conds.empty()) return Solidity(b, group);
        return b.IsSolid(group, true);
    }
    std::uint8_t Solidity(const cBlock& block, std::int32_t group) const;
    // Whether asking the cell's solidity again answers as the last asking
    // did with nothing run: a block's conditions run at every asking until
    // they held for good, and a condition may draw a random number.
    bool AnswersAlike(std::int64_t cell) const {
        if (!InGrid(cell) || !mayHold_[static_cast<std::size_t>(cell)]) return true;
        const cBlock& b = Cells[static_cast<std::size_t>(cell)];
        return b.GraphicIndex == 0 || b.Conds.empty() || (b.CondOnce && b.nCondCache);
    }

    cVector<cBlock> Cells;
    std::int32_t nShift = 0;
    cVector<std::int32_t> ToggledCells; // cells a toggling block change already changed

private:
    // Per cell: 0 while it has been empty since Reset (no block put in it
    // through At), else 1.
    cVector<std::uint8_t> mayHold_;
};

// The block grid of the playing stage.
extern cBlockGrid BlockGrid;
