#include "play/RectGrid.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <span>
#include <utility>
#include <vector>

namespace {

// Every rectangle that meets `r`, in order: what a walk of the whole set finds.
std::vector<std::uint32_t> Meeting(const std::vector<cRectD>& rects, const cRectD& r) {
    std::vector<std::uint32_t> out;
    for (std::size_t i = 0; i < rects.size(); ++i)
        if (rects[i].IsOverlap(r)) out.push_back(static_cast<std::uint32_t>(i));
    return out;
}

// The query's answer, ascending and without repeats, holds every meeting rectangle.
void ExpectCovers(const cRectGrid& grid, const std::vector<cRectD>& rects, const cRectD& r) {
    std::vector<std::uint32_t> got;
    grid.Query(r, got);
    for (std::size_t i = 1; i < got.size(); ++i) ASSERT_LT(got[i - 1], got[i]) << "ascending, each once";
    std::size_t j = 0;
    for (std::uint32_t want : Meeting(rects, r)) {
        while (j < got.size() && got[j] < want) ++j;
        ASSERT_TRUE(j < got.size() && got[j] == want)
            << "misses rectangle " << want << " for the query " << r.left << "," << r.top << "," << r.right
            << "," << r.bottom;
    }
}

TEST(RectGrid, AnswersEveryMeetingRectangleInOrderAndFewOthers) {
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> pos(-300.0, 1600.0), size(0.0, 90.0);
    std::vector<cRectD> rects;
    for (int i = 0; i < 400; ++i) {
        const double x = pos(rng), y = pos(rng);
        rects.push_back({x, y, x + size(rng), y + size(rng)});
    }
    cRectGrid grid;
    grid.Build(rects);
    std::size_t answered = 0;
    for (int i = 0; i < 2000; ++i) {
        const double x = pos(rng), y = pos(rng);
        const cRectD q{x, y, x + size(rng) / 4, y + size(rng) / 4};
        ExpectCovers(grid, rects, q);
        std::vector<std::uint32_t> got;
        grid.Query(q, got);
        answered += got.size();
    }
    EXPECT_LT(answered, 2000u * 20) << "a small query answers a handful, not the whole set";
}

TEST(RectGrid, AGridQueriedOftenAndBuiltAgainAnswersAsAFreshOne) {
    // A crowded row (many rectangles per cell) and a few loose ones: queries
    // of one cell, of several cells and of everything, one after another.
    std::vector<cRectD> rects;
    for (int i = 0; i < 300; ++i) {
        const double x = 96.0 + 32.0 * (i % 16);
        rects.push_back({x, 416, x + 31, 447});
    }
    rects.push_back({std::numeric_limits<double>::quiet_NaN(), 0, 1, 1});
    const std::vector<cRectD> queries = {
        {0, 0, 2000, 2000}, {100, 420, 104, 424}, {120, 400, 200, 430}, {300, 440, 301, 441}, {0, 0, 1, 1},
    };
    std::vector<cRectD> smaller(rects.begin(), rects.begin() + 70);
    cRectGrid reused;
    for (const std::vector<cRectD>* set : {&rects, &smaller, &rects}) {
        reused.Build(*set);
        for (int round = 0; round < 2; ++round) {
            for (const cRectD& q : queries) {
                cRectGrid fresh;
                fresh.Build(*set);
                std::vector<std::uint32_t> want, got;
                fresh.Query(q, want);
                reused.Query(q, got);
                EXPECT_EQ(got, want) << "query " << q.left << "," << q.top << " of " << set->size();
                ExpectCovers(reused, *set, q);
            }
        }
    }
}

// A grid kept for rectangles that moved answers every meeting rectangle in
// order, whatever the move: within a cell, across cell edges, far past the
// set's edge, to and from a place no cell stands for, or none at all.
TEST(RectGrid, AGridKeptForMovedRectanglesNeverMissesOne) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<cRectD> start;
    for (int i = 0; i < 120; ++i) {
        const double x = 96.0 + 32.0 * (i % 16), y = 64.0 + 40.0 * (i / 16);
        start.push_back({x, y, x + 31, y + 31});
    }
    start.push_back({nan, 0, 1, 1});
    struct Move {
        const char* name;
        void (*apply)(std::vector<cRectD>&, int round);
    };
    const Move moves[] = {
        {"none", [](std::vector<cRectD>&, int) {}},
        {"a fraction down",
         [](std::vector<cRectD>& r, int) {
             for (cRectD& x : r) x.top += 0.1, x.bottom += 0.1;
         }},
        {"one across a cell edge",
         [](std::vector<cRectD>& r, int round) {
             cRectD& x = r[static_cast<std::size_t>(round * 7 % 120)];
             x.left += 70, x.right += 70;
         }},
        {"one far past the edge",
         [](std::vector<cRectD>& r, int round) {
             cRectD& x = r[static_cast<std::size_t>(round * 11 % 120)];
             x.left += 5000, x.right += 5000, x.top -= 3000, x.bottom -= 3000;
         }},
        {"all sliding right",
         [](std::vector<cRectD>& r, int) {
             for (cRectD& x : r) x.left += 9, x.right += 9;
         }},
        {"loose and placed swapping",
         [](std::vector<cRectD>& r, int round) {
             std::swap(r[120], r[static_cast<std::size_t>(round * 5 % 120)]);
         }},
        {"one turned inside out",
         [](std::vector<cRectD>& r, int round) {
             cRectD& x = r[static_cast<std::size_t>(round * 3 % 120)];
             std::swap(x.left, x.right);
         }},
    };
    const std::vector<cRectD> queries = {
        {0, 0, 2000, 2000},         {100, 70, 104, 74}, {120, 60, 200, 130}, {300, 300, 301, 301},
        {5000, -3000, 6000, -2000}, {-10, -10, -5, -5}, {600, 0, 700, 400},
    };
    for (const Move& move : moves) {
        std::vector<cRectD> rects = start;
        cRectGrid grid;
        grid.Build(rects);
        for (int round = 1; round <= 12; ++round) {
            move.apply(rects, round);
            grid.Rebind(rects);
            for (const cRectD& q : queries) {
                SCOPED_TRACE(testing::Message() << move.name << ", round " << round);
                ExpectCovers(grid, rects, q);
            }
        }
    }
}

// The candidates handed out in place are the query's answer, whether one
// cell holds them (they stay in the grid) or several cells, loose
// rectangles or an odd query gather them.
TEST(RectGrid, CandidatesInPlaceAreTheQuerysAnswer) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    std::vector<cRectD> row;
    for (int i = 0; i < 300; ++i) {
        const double x = 96.0 + 32.0 * (i % 16);
        row.push_back({x, 416, x + 31, 447});
    }
    std::vector<cRectD> withLoose = row;
    withLoose.push_back({nan, 0, 1, 1});
    const std::vector<cRectD> queries = {
        {100, 420, 104, 424}, {120, 400, 200, 430}, {0, 0, 2000, 2000},
        {0, 0, 1, 1},         {nan, 0, 5, 5},       {5, 5, 1, 1},
    };
    for (const std::vector<cRectD>* set : {&row, &withLoose}) {
        cRectGrid grid;
        grid.Build(*set);
        for (const cRectD& q : queries) {
            std::vector<std::uint32_t> want, scratch;
            grid.Query(q, want);
            const std::span<const std::uint32_t> got = grid.Candidates(q, scratch);
            EXPECT_EQ(std::vector<std::uint32_t>(got.begin(), got.end()), want)
                << "query " << q.left << "," << q.top << " of " << set->size();
        }
    }
}

TEST(RectGrid, EdgesThatOnlyTouchAndOddRectanglesAreNeverMissed) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<cRectD> rects = {
        {0, 0, 63.999, 63.999},         {64, 64, 127, 127},       {128, 0, 128, 0}, // a point on a cell edge
        {500, 500, 400, 600},           {nan, 0, 10, 10},         {0, -inf, 10, inf},
        {-1e300, -1e300, 1e300, 1e300}, {2000, 2000, 2032, 2032},
    };
    cRectGrid grid;
    grid.Build(rects);
    const cRectD queries[] = {
        {63.999, 63.999, 64, 64}, // touches the first two at their corners
        {128, 0, 128, 0},         {127, -5, 127, -1},           {450, 550, 460, 560},
        {2032, 2032, 3000, 3000}, {-5000, -5000, -4000, -4000}, {nan, nan, nan, nan},
        {10, 10, 5, 5},           {-inf, -inf, inf, inf},
    };
    for (const cRectD& q : queries) ExpectCovers(grid, rects, q);
}

TEST(RectGrid, AQueryOutsideEveryRectangleIsAnsweredEmptyUnlessItTouchesTheOuterEdge) {
    // No loose rectangle: a query beyond the set's outer edges is answered
    // at once, and one touching them must still find what it touches.
    const std::vector<cRectD> rects = {{100, 200, 130, 230}, {300, 50, 340, 90}, {-40, 400, -10, 420}};
    cRectGrid grid;
    grid.Build(rects);
    const struct {
        cRectD query;
        std::vector<std::uint32_t> meets;
    } cases[] = {
        {{340, 60, 400, 70}, {1}},        // touches the right edge
        {{-80, 420, -40, 500}, {2}},      // touches the bottom left corner
        {{110, 0, 120, 50}, {}},          // above, within the columns
        {{340.001, 0, 900, 900}, {}},     // just beyond the right edge
        {{-100, 420.5, 500, 600}, {}},    // just below
        {{-100, 0, 500, 600}, {0, 1, 2}}, // around all of them
    };
    for (const auto& c : cases) {
        std::vector<std::uint32_t> got{99};
        grid.Query(c.query, got);
        std::erase_if(got,
                      [&](std::uint32_t i) { return i >= rects.size() || !rects[i].IsOverlap(c.query); });
        EXPECT_EQ(got, c.meets) << c.query.left << "," << c.query.top;
    }
}

TEST(RectGrid, AnEmptySetAndASetTooWideForCellsStillAnswer) {
    cRectGrid grid;
    grid.Build({});
    std::vector<std::uint32_t> got{9};
    grid.Query({0, 0, 10, 10}, got);
    EXPECT_TRUE(got.empty());

    const double big = std::numeric_limits<double>::max();
    const std::vector<cRectD> wide = {{-big, -big, -big, -big}, {big, big, big, big}, {0, 0, 1, 1}};
    grid.Build(wide);
    ExpectCovers(grid, wide, {0, 0, 0, 0});
    ExpectCovers(grid, wide, {big, big, big, big});
}

} // namespace
