#include "play/RectGrid.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <iterator>

namespace {

// Cells are at least two blocks wide, and a grid has at most this many per side.
constexpr double kMinCell = 64.0;
constexpr double kMaxCellsPerSide = 128.0;

} // namespace

void cRectGrid::Build(std::span<const cRectD> rects) {
    count_ = rects.size();
    loose_.clear();
    items_.clear();
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const cRectD& x : rects) {
        if (!Placeable(x)) continue;
        l = any ? std::min(l, x.left) : x.left;
        t = any ? std::min(t, x.top) : x.top;
        r = any ? std::max(r, x.right) : x.right;
        b = any ? std::max(b, x.bottom) : x.bottom;
        any = true;
    }
    left_ = l;
    top_ = t;
    bounds_ = builtBounds_ = {l, t, r, b};
    anyPlaced_ = any;
    const double cell = std::max({kMinCell, (r - l) / kMaxCellsPerSide, (b - t) / kMaxCellsPerSide});
    inverseCell_ = 1.0 / cell;
    columns_ = rows_ = 1;
    // A spread too wide for a double keeps one cell: correct, only slow.
    if (any && std::isfinite(cell)) {
        const double most = kMaxCellsPerSide + 1;
        columns_ = static_cast<std::int32_t>(std::min(most, std::floor((r - l) * inverseCell_) + 1));
        rows_ = static_cast<std::int32_t>(std::min(most, std::floor((b - t) * inverseCell_) + 1));
    }

    // Counted first, then filled in the rectangles' order: each cell's
    // entries come out ascending.
    const std::size_t cells = static_cast<std::size_t>(columns_) * static_cast<std::size_t>(rows_);
    cellStart_.assign(cells + 1, 0);
    const auto eachCell = [&](const cRectD& x, auto visit) {
        const std::int32_t c0 = Column(x.left), c1 = Column(x.right);
        const std::int32_t r0 = Row(x.top), r1 = Row(x.bottom);
        for (std::int32_t row = r0; row <= r1; ++row)
            for (std::int32_t col = c0; col <= c1; ++col)
                visit(static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
                      static_cast<std::size_t>(col));
    };
    for (const cRectD& x : rects)
        if (Placeable(x)) eachCell(x, [&](std::size_t cell) { ++cellStart_[cell + 1]; });
    for (std::size_t i = 1; i <= cells; ++i) cellStart_[i] += cellStart_[i - 1];
    items_.resize(cellStart_[cells]);
    fill_.assign(cellStart_.begin(), cellStart_.end() - 1);
    marks_.assign((count_ + 63) / 64, 0);
    spans_.resize(count_);
    for (std::size_t i = 0; i < rects.size(); ++i) {
        spans_[i] = Span(rects[i]);
        if (spans_[i] == kLooseSpan) {
            loose_.push_back(static_cast<std::uint32_t>(i));
            continue;
        }
        eachCell(rects[i], [&](std::size_t cell) { items_[fill_[cell]++] = static_cast<std::uint32_t>(i); });
    }
    built_ = true;
}

void cRectGrid::Rebind(std::span<const cRectD> rects) {
    if (!built_ || rects.size() != count_) {
        Build(rects);
        return;
    }
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
        const cRectD& x = rects[i];
        if (Span(x) != spans_[i]) {
            Build(rects);
            return;
        }
        if (spans_[i] == kLooseSpan) continue;
        l = any ? std::min(l, x.left) : x.left;
        t = any ? std::min(t, x.top) : x.top;
        r = any ? std::max(r, x.right) : x.right;
        b = any ? std::max(b, x.bottom) : x.bottom;
        any = true;
    }
    // Rectangles that drifted far past the edge cells would all crowd into
    // them: then the grid is spread anew.
    const double cell = 1.0 / inverseCell_;
    if (any && (l < builtBounds_.left - cell || t < builtBounds_.top - cell ||
                r > builtBounds_.right + cell || b > builtBounds_.bottom + cell)) {
        Build(rects);
        return;
    }
    // The cells stand; only the rectangle around them all moves with them.
    bounds_ = {l, t, r, b};
    anyPlaced_ = any;
}

std::span<const std::uint32_t> cRectGrid::CandidateCells(const cRectD& r,
                                                         std::vector<std::uint32_t>& out) const {
    out.clear();
    if (!Placeable(r)) {
        // No cell range stands for it: every rectangle is a candidate.
        for (std::size_t i = 0; i < count_; ++i) out.push_back(static_cast<std::uint32_t>(i));
        return out;
    }
    const std::int32_t c0 = Column(r.left), c1 = Column(r.right);
    const std::int32_t r0 = Row(r.top), r1 = Row(r.bottom);
    const auto cell = [&](std::int32_t row, std::int32_t col) {
        return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
               static_cast<std::size_t>(col);
    };
    if (r0 == r1 && c0 == c1 && loose_.empty()) {
        // One cell's entries are ascending already.
        const std::size_t at = cell(r0, c0);
        return {items_.data() + cellStart_[at], items_.data() + cellStart_[at + 1]};
    }
    if (loose_.empty() && ((r0 == r1 && c1 == c0 + 1) || (c0 == c1 && r1 == r0 + 1))) {
        // Two cells, as a small query across a cell edge has: their entries,
        // each ascending, merged, a rectangle in both taken once.
        const std::size_t a = cell(r0, c0), b = cell(r1, c1);
        const std::uint32_t* items = items_.data();
        std::set_union(items + cellStart_[a], items + cellStart_[a + 1], items + cellStart_[b],
                       items + cellStart_[b + 1], std::back_inserter(out));
        return out;
    }
    // Several cells may repeat a rectangle: the numbers are marked in a bit
    // set and read back ascending, each once, which leaves the set empty.
    std::size_t lowWord = marks_.size(), highWord = 0;
    const auto mark = [&](std::uint32_t i) {
        const std::size_t w = i >> 6;
        marks_[w] |= std::uint64_t{1} << (i & 63);
        lowWord = std::min(lowWord, w);
        highWord = std::max(highWord, w);
    };
    for (std::int32_t row = r0; row <= r1; ++row) {
        const std::uint32_t* first = items_.data() + cellStart_[cell(row, c0)];
        const std::uint32_t* last = items_.data() + cellStart_[cell(row, c1) + 1];
        for (const std::uint32_t* p = first; p != last; ++p) mark(*p);
    }
    for (const std::uint32_t i : loose_) mark(i);
    for (std::size_t w = lowWord; w <= highWord && w < marks_.size(); ++w) {
        for (std::uint64_t bits = marks_[w]; bits != 0; bits &= bits - 1)
            out.push_back(
                static_cast<std::uint32_t>(w * 64 + static_cast<std::size_t>(std::countr_zero(bits))));
        marks_[w] = 0;
    }
    return out;
}
