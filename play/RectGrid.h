// A uniform grid over a set of rectangles, so that the few that may meet a
// given rectangle are found without testing them all. The rectangles are
// numbered in the order given and a query answers in ascending order, so a
// caller that walks the answers meets them in the order it would have met
// them walking the whole set. A query never misses a rectangle that meets
// (inclusive edges, as cRectD::IsOverlap); it may answer a few that don't.
#pragma once

#include "foundation/Rect.h"

#include <cmath>
#include <cstdint>
#include <span>
#include <vector>

class cRectGrid {
public:
    void Build(std::span<const cRectD> rects);
    // Takes `rects` in place of those of the last build, as many of them:
    // the cells are kept when each rectangle lies in the cells it lay in
    // (the queries answer as a new build's would, less its spread), else
    // the grid is built anew.
    void Rebind(std::span<const cRectD> rects);
    // The numbers of the rectangles that may meet `r`, ascending, each once.
    void Query(const cRectD& r, std::vector<std::uint32_t>& out) const {
        const std::span<const std::uint32_t> found = Candidates(r, out);
        if (found.data() != out.data() || found.size() != out.size()) out.assign(found.begin(), found.end());
    }
    // The numbers Query answers, without the copy where one cell holds them
    // all: they lie in the grid or in `scratch`, until the next build or
    // query of either.
    std::span<const std::uint32_t> Candidates(const cRectD& r, std::vector<std::uint32_t>& scratch) const {
        // Beyond all of them, as most queries of a far group are: answered
        // here, without a call.
        if (loose_.empty() && Placeable(r) && (!anyPlaced_ || !bounds_.IsOverlap(r))) return {};
        return CandidateCells(r, scratch);
    }
    // A rectangle with edges that are numbers and in order.
    static bool Placeable(const cRectD& r) {
        return std::isfinite(r.left) && std::isfinite(r.top) && std::isfinite(r.right) &&
               std::isfinite(r.bottom) && r.left <= r.right && r.top <= r.bottom;
    }
    std::size_t Size() const { return count_; }

private:
    std::span<const std::uint32_t> CandidateCells(const cRectD& r, std::vector<std::uint32_t>& scratch) const;
    // The cell column (row) of a coordinate, clamped to the grid. Every query
    // asks for a few: they are inline.
    std::int32_t Column(double x) const { return Cell(x - left_, columns_); }
    std::int32_t Row(double y) const { return Cell(y - top_, rows_); }
    std::int32_t Cell(double offset, std::int32_t cells) const {
        // Below 0 (a negative zero and a product that is no number included)
        // is cell 0; from 0 on, truncation is the floor. Written as two
        // clamps, without branches: the cells of a query are hard to guess.
        const double c = offset * inverseCell_, last = static_cast<double>(cells - 1);
        const double above = c > 0 ? c : 0.0;
        return static_cast<std::int32_t>(above < last ? above : last);
    }

    // The cells a rectangle covers: first and last column and row, a byte
    // each; kLooseSpan for a rectangle no cell stands for.
    std::uint32_t Span(const cRectD& x) const {
        if (!Placeable(x)) return kLooseSpan;
        return static_cast<std::uint32_t>(Column(x.left)) | static_cast<std::uint32_t>(Column(x.right)) << 8 |
               static_cast<std::uint32_t>(Row(x.top)) << 16 | static_cast<std::uint32_t>(Row(x.bottom)) << 24;
    }
    static constexpr std::uint32_t kLooseSpan = 0xFFFFFFFFu;

    std::size_t count_ = 0;
    bool built_ = false;
    std::vector<std::uint32_t> spans_; // per rectangle its cells when placed
    double left_ = 0, top_ = 0, inverseCell_ = 0;
    // The rectangle around every placeable rectangle; none when there is none.
    cRectD bounds_;
    cRectD builtBounds_; // bounds_ when the cells were laid out
    bool anyPlaced_ = false;
    std::int32_t columns_ = 0, rows_ = 0;
    std::vector<std::uint32_t> cellStart_; // per cell its first entry in items_, then the end
    std::vector<std::uint32_t> items_;
    std::vector<std::uint32_t> fill_; // the next free entry of each cell while building
    // Rectangles with an edge that is not a number or out of order: no cell
    // can stand for them, so every query answers them.
    std::vector<std::uint32_t> loose_;
    // One bit per rectangle, all clear between queries: a query gathering
    // several cells marks their numbers here to answer them in order, once
    // each. Queries of one grid therefore don't run side by side.
    mutable std::vector<std::uint64_t> marks_;
};
