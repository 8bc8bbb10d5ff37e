#include "fixtures/PlayWorld.h"

#include "engine/CondFields.h"
#include "platform/Random.h"
#include "play/BlockContacts.h"
#include "play/BlockGrid.h"
#include "project/PaletteContext.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <type_traits>
#include <utility>
#include <vector>

namespace {

using BlockContactsTest = PlayTest;

TEST_F(BlockContactsTest, WalkingIntoAWallStopsAtTheCellEdge) {
    cHeroChara& h = Walker(16, 13);
    h.dOwnVX = 3;
    ASSERT_EQ(RunFrames(20), 0);
    EXPECT_EQ(static_cast<int>(h.dRight), 19 * 32 - 1); // against the right wall column
    EXPECT_EQ(h.dOwnVX, 0);
    EXPECT_EQ(h.nBlockHitSide, 1);

    cHeroChara& back = h;
    back.dOwnVX = -3;
    ASSERT_EQ(RunFrames(120), 0);
    EXPECT_EQ(static_cast<int>(back.dX), 32); // against the left wall
    EXPECT_EQ(back.nBlockHitSide, 0);
}

TEST_F(BlockContactsTest, AFallingCharacterLandsOnTheFloorRowAndStaysOnIt) {
    Stage.nFallAllowance = 8;
    cHeroChara& h = Walker(5, 3);
    int frames = 0;
    while (h.nLandingBlock < 0 && frames < 200) {
        ASSERT_EQ(Frame(), 0);
        ++frames;
    }
    EXPECT_GT(frames, 5);
    EXPECT_EQ(h.nLandingBlock, BlockGrid.CellOf(5, 14));
    // Resting on the floor: gravity lets it sink within the last pixel row
    // above the floor, and each time it reaches the floor it is put back.
    for (int i = 0; i < 30; ++i) {
        ASSERT_EQ(Frame(), 0);
        EXPECT_GE(h.dBottom, 14 * 32 - 1);
        EXPECT_LT(h.dBottom, 14 * 32 + 1);
        EXPECT_EQ(h.bJumping, 0);
        EXPECT_EQ(h.bOffGround, 0);
    }
}

TEST_F(BlockContactsTest, DeadlyBlocksKillPlayersAndStopComputerCharacters) {
    SetBlock(5, 14, 2);
    cHeroChara& h = Walker(5, 12);
    EXPECT_EQ(RunFrames(60), 2);
    EXPECT_LT(h.dBottom, 14 * 32 + 31);

    cEdChara npcDef = Def();
    npcDef.Control = 1;
    cNpcChara& npc = AddNpc(npcDef, 5, 12);
    int result = 0;
    for (int i = 0; i < 120 && result == 0; ++i) result = MoveChara(npc);
    EXPECT_EQ(result, 0);
    EXPECT_EQ(static_cast<int>(npc.dBottom), 14 * 32 - 1);
}

TEST_F(BlockContactsTest, ABlockLetsItsExemptGroupAndFailedConditionsThrough) {
    cHeroChara& h = Walker(5, 11);
    cBlock& exempt = SetBlock(5, 12);
    exempt.PassSide = static_cast<std::uint8_t>(h.nGroup);
    EXPECT_EQ(BlockGrid.Solidity(BlockGrid.CellOf(5, 12), h.nGroup), 0);
    EXPECT_EQ(BlockGrid.Solidity(BlockGrid.CellOf(5, 12), h.nGroup + 1), 1);
    ASSERT_EQ(RunFrames(120), 0);
    EXPECT_EQ(static_cast<int>(h.dBottom), 14 * 32 - 1); // fell through to the floor
}

TEST_F(BlockContactsTest, CellsNeverWrapIntoTheNextRow) {
    Build(20, 15); // pitch 32 columns
    EXPECT_EQ(BlockGrid.CellOf(31, 2), (2 << 5) + 31);
    EXPECT_EQ(BlockGrid.CellOf(32, 2), -1);
    EXPECT_EQ(BlockGrid.CellOf(-1, 2), -1);
    EXPECT_EQ(BlockGrid.CellAt(32 * 32 + 5, 64), -1);
    EXPECT_EQ(BlockGrid.CellAt(-0.5, 64), 2 << 5); // truncated toward zero
    EXPECT_EQ(BlockGrid.Solidity(-1, 0), 0);
    EXPECT_EQ(BlockGrid.Solidity(1 << 20, 0), 0);
}

TEST_F(BlockContactsTest, TheFloorCellOfAPlayerIsTheOneNearerItsMiddle) {
    cHeroChara& h = Walker(5, 13);
    SetBlock(6, 14, 1);
    h.dY += 1; // the feet reach into the floor row
    h.RecomputeY();
    // Straddle cells 5 and 6 with the middle in cell 6.
    h.dX = 6 * 32 - 4;
    h.RecomputeX();
    EXPECT_EQ(FindFloorCell(h), BlockGrid.CellOf(6, 14));
    h.dX = 6 * 32 - 12;
    h.RecomputeX();
    EXPECT_EQ(FindFloorCell(h), BlockGrid.CellOf(5, 14));
    // A more solid cell wins over a nearer one.
    SetBlock(5, 14, 2);
    h.dX = 6 * 32 - 4;
    h.RecomputeX();
    EXPECT_EQ(FindFloorCell(h), BlockGrid.CellOf(5, 14));
}

TEST_F(BlockContactsTest, SamplingOfEmptyObjectsDividesByNothing) {
    cHeroChara& h = Walker(5, 13);
    for (std::int32_t size : {0, 1, 16, 100}) {
        h.nWidth = h.nHeight = size;
        const cBlockSampling s = SamplingOf(h);
        EXPECT_GE(s.n, 1) << size;
        EXPECT_GE(s.stepX, 1) << size;
        h.RecomputeX();
        h.RecomputeY();
        (void)FindFloorCell(h);
        (void)FindBlockOnLine(h, h.dX, h.dY, h.dX, h.dBottom);
    }
}

// The block sample count is a byte (n + 1 points an edge): a point a cell up
// to 255 cells, then 256 points spread over the edge, however large the hit
// size a stage gives the hero.
TEST_F(BlockContactsTest, TheBlockSampleCountIsAByteWhateverTheHitSize) {
    static_assert(std::is_same_v<decltype(cBlockSampling::n), std::uint8_t>);
    cHeroChara& h = Walker(5, 13);
    struct Case {
        std::int32_t size;
        int n;
        std::int32_t step;
    };
    for (const Case& c : {Case{16, 1, 16}, Case{100, 4, 26}, Case{8160, 255, 33}, Case{8192, 255, 34},
                          Case{1 << 30, 255, 4210754}, Case{INT32_MAX, 255, 8421506}}) {
        h.nWidth = h.nHeight = c.size;
        const cBlockSampling s = SamplingOf(h);
        EXPECT_EQ(s.n, c.n) << c.size;
        EXPECT_EQ(s.stepX, c.step) << c.size;
        EXPECT_EQ(s.stepY, c.step) << c.size;
    }
}

struct cLine {
    double x1, y1, x2, y2;
};

// A character's side lines as the side tests draw them: left, right, top, bottom.
std::vector<cLine> SideLines(const cChara& c) {
    return {{c.dX, c.dY, c.dX, c.dBottom},
            {c.dRight, c.dY, c.dRight, c.dBottom},
            {c.dX, c.dY, c.dRight, c.dY},
            {c.dX, c.dBottom, c.dRight, c.dBottom}};
}

// The block lines as first defined: every point of the line looked up on its
// own (n + 1 points spaced by step - 1, clamped to the line's end; the first
// most solid wins, on a horizontal line an equally solid point strictly
// nearer the middle too).
std::int32_t PerPointBlockOnLine(const cChara& c, double x1, double y1, double x2, double y2) {
    const cBlockSampling s = SamplingOf(c);
    const bool vertical = x1 == x2;
    if (!vertical && y1 != y2) return 0;
    const auto from = static_cast<std::int32_t>(vertical ? y1 : x1);
    const auto to = static_cast<std::int32_t>(vertical ? y2 : x2);
    const std::int32_t step = std::max(vertical ? s.stepY : s.stepX, 2);
    const std::int64_t mid = (std::int64_t{from} + to) >> 1;
    int best = -1;
    std::int32_t bestCell = 0;
    std::int64_t bestAt = 0;
    std::int64_t p = from;
    for (int i = 0; i <= s.n; ++i, p += step - 1) {
        const std::int64_t at = std::min<std::int64_t>(p, std::max(from, to));
        const std::int32_t cell = vertical ? BlockGrid.CellAt(x1, static_cast<double>(at))
                                           : BlockGrid.CellAt(static_cast<double>(at), y1);
        const int solidity = BlockGrid.Solidity(cell, c.nGroup);
        if (solidity > best ||
            (!vertical && solidity == best && std::llabs(at - mid) < std::llabs(bestAt - mid))) {
            best = solidity;
            bestCell = cell;
            bestAt = at;
        }
    }
    return bestCell;
}

// Points that fall in one cell share one look-up: the answer is the one of
// looking every point up, for edges of every length, over cells of each
// kind (empty, solid, deadly, passable by the character's group, with
// conditions that hold or fail), lines outside the map and past its pitch.
TEST_F(BlockContactsTest, ABlockLineLooksUpEachCellOnceWithThePerPointAnswer) {
    cHeroChara& h = Walker(5, 13);
    const auto condition = [](std::int32_t value) {
        cCond c;
        c.cKind = COND_STAGE_VAR;
        c.sValue = 4;
        c.cSel2 = 0; // equal
        c.nValue1 = value;
        return c;
    };
    scene().StageVars[4] = 1;
    struct Layout {
        const char* name;
        void (*put)(cPlayWorld&, std::int32_t group, cCond holds, cCond fails);
    };
    const Layout layouts[] = {
        {"floor and walls only", [](cPlayWorld&, std::int32_t, cCond, cCond) {}},
        {"solid and deadly neighbours",
         [](cPlayWorld& w, std::int32_t, cCond, cCond) {
             w.SetBlock(6, 12, 1);
             w.SetBlock(7, 12, 2);
             w.SetBlock(6, 11, 2);
             w.SetBlock(8, 13, 1);
         }},
        {"passable and conditional cells",
         [](cPlayWorld& w, std::int32_t group, cCond holds, cCond fails) {
             w.SetBlock(6, 12, 2).PassSide = static_cast<std::uint8_t>(group);
             w.SetBlock(7, 12, 1).Conds = {holds};
             w.SetBlock(6, 11, 2).Conds = {fails};
             w.SetBlock(7, 11, 2).Conds = {holds};
             w.SetBlock(8, 12, 1).PassSide = static_cast<std::uint8_t>(group + 1);
         }},
        {"a checkerboard",
         [](cPlayWorld& w, std::int32_t, cCond, cCond) {
             for (std::int32_t col = 1; col < 19; ++col)
                 for (std::int32_t row = 0; row < 14; ++row)
                     if ((col + row) % 2 == 0)
                         w.SetBlock(col, row, static_cast<std::uint8_t>(1 + (col % 3 == 0)));
         }},
    };
    struct Size {
        std::int32_t w, h;
    };
    const Size sizes[] = {{0, 0}, {1, 1}, {16, 40}, {32, 32}, {33, 31}, {64, 64}, {100, 70}, {8192, 8192}};
    // Places around the layouts' cells, left of and above the map, and past its 32-cell pitch.
    const double xs[] = {-45, -1, 0, 150, 163, 175, 191, 192, 200, 223, 230, 255, 1020, 1050};
    const double ys[] = {-70, -1, 0, 310, 330, 345, 351, 352, 380, 400, 415, 447, 449, 480};
    for (const Layout& layout : layouts) {
        Build(20, 15);
        layout.put(*this, h.nGroup, condition(1), condition(2));
        for (const Size& size : sizes) {
            h.nWidth = size.w;
            h.nHeight = size.h;
            for (double x : xs) {
                for (double y : ys) {
                    h.dX = x + 0.5;
                    h.dY = y + 0.25;
                    h.RecomputeX();
                    h.RecomputeY();
                    std::vector<cLine> lines = SideLines(h);
                    lines.push_back({h.dX, h.dBottom, h.dX, h.dY}); // drawn upward: one point
                    for (const auto& l : lines) {
                        ASSERT_EQ(FindBlockOnLine(h, l.x1, l.y1, l.x2, l.y2),
                                  PerPointBlockOnLine(h, l.x1, l.y1, l.x2, l.y2))
                            << layout.name << " size " << size.w << "x" << size.h << " at " << x << "," << y
                            << " line " << l.x1 << "," << l.y1 << " to " << l.x2 << "," << l.y2;
                    }
                }
            }
        }
    }
}

// Cells whose conditions draw random numbers around (5, 12), one held once
// (returned), among plain solid cells; the wall cell 0 draws too.
cBlock& PutDrawingCells(cPlayWorld& w) {
    w.SetBlock(5, 12).Conds = {DrawnCondition(9)};
    w.SetBlock(6, 12, 2).Conds = {DrawnCondition(9)};
    w.SetBlock(4, 11).Conds = {DrawnCondition(9)};
    cBlock& once = w.SetBlock(6, 11);
    once.Conds = {DrawnCondition(9)};
    once.CondOnce = 1;
    w.SetBlock(7, 13);
    w.SetBlock(5, 10).Conds = {DrawnCondition(9)};
    BlockGrid.At(0)->Conds = {DrawnCondition(9)};
    return once;
}

// Conditions run at every asking and may draw a random number: a line asks
// a cell with conditions at each of its points, as looking every point up
// does, and a line neither across nor down asks no cell at all.
TEST_F(BlockContactsTest, ALineAsksACellWithConditionsAtEachOfItsPoints) {
    cHeroChara& h = Walker(5, 13);
    scene().StageVars[9] = 0;
    cBlock& once = PutDrawingCells(*this);
    const std::pair<std::int32_t, std::int32_t> sizes[] = {{16, 40}, {32, 32}, {64, 64}, {100, 70}, {8, 8}};
    std::uint32_t seed = 1;
    for (const auto& [w, hh] : sizes) {
        h.nWidth = w;
        h.nHeight = hh;
        for (double x : {120.0, 130.5, 150.0, 170.25, 190.0, 200.0})
            for (double y : {300.0, 320.5, 335.0, 350.0, 370.0, 390.5}) {
                h.dX = x;
                h.dY = y;
                h.RecomputeX();
                h.RecomputeY();
                std::vector<cLine> lines = SideLines(h);
                lines.push_back({h.dX, h.dY, h.dRight, h.dBottom}); // neither across nor down
                for (const auto& l : lines) {
                    // The cell held once has held already on every other line.
                    const auto start = [&] {
                        GameSrand(seed);
                        once.nCondCache = static_cast<std::int32_t>(seed % 2);
                    };
                    ++seed;
                    start();
                    const std::int32_t want = PerPointBlockOnLine(h, l.x1, l.y1, l.x2, l.y2);
                    const std::uint32_t drawn = GameRandState();
                    start();
                    ASSERT_EQ(FindBlockOnLine(h, l.x1, l.y1, l.x2, l.y2), want);
                    ASSERT_EQ(GameRandState(), drawn)
                        << "size " << w << "x" << hh << " at " << x << "," << y << " line " << l.x1 << ","
                        << l.y1 << " to " << l.x2 << "," << l.y2;
                }
            }
    }
}

// A side test takes its verdict from asking the line's most solid cell once
// more: a cell with conditions draws again there, and the verdict is that
// asking's answer.
TEST_F(BlockContactsTest, ASideTestAsksTheLinesCellAgainForItsVerdict) {
    cHeroChara& h = Walker(5, 13);
    h.nControl = 1; // computer-controlled: deadly cells block it, and it lands on the line's cell
    scene().StageVars[9] = 0;
    cBlock& once = PutDrawingCells(*this);
    struct Side {
        const char* name;
        int (*check)(cChara&);
        int contact; // also its line among the side lines
    };
    const Side sides[] = {{"left", CheckBlockLeft, 0},
                          {"right", CheckBlockRight, 1},
                          {"above", CheckBlockAbove, 2},
                          {"below", CheckBlockBelow, 3}};
    std::uint32_t seed = 100;
    int contacts = 0;
    for (const Side& side : sides) {
        for (double x : {130.5, 150.0, 170.25, 185.0})
            for (double y : {300.0, 320.5, 335.0, 350.0}) {
                for (int round = 0; round < 4; ++round) {
                    ++seed;
                    h.nWidth = 32;
                    h.nHeight = 40;
                    h.dX = x;
                    h.dY = y;
                    h.dVY = 0;
                    h.RecomputeX();
                    h.RecomputeY();
                    for (int& c : h.bContact) c = 0;
                    const cLine l = SideLines(h)[static_cast<std::size_t>(side.contact)];
                    // The cell held once has held already in every other round.
                    const auto start = [&] {
                        GameSrand(seed);
                        once.nCondCache = round % 2;
                    };
                    start();
                    const std::int32_t cell = PerPointBlockOnLine(h, l.x1, l.y1, l.x2, l.y2);
                    const std::uint8_t solidity = BlockGrid.Solidity(cell, h.nGroup);
                    const std::uint32_t drawn = GameRandState();
                    const bool blocked = solidity != 0;
                    start();
                    ASSERT_EQ(side.check(h), 0) << side.name << " at " << x << "," << y;
                    ASSERT_EQ(GameRandState(), drawn) << side.name << " at " << x << "," << y;
                    ASSERT_EQ(h.bContact[side.contact] != 0, blocked) << side.name << " at " << x << "," << y;
                    contacts += blocked;
                }
            }
    }
    EXPECT_GT(contacts, 0);
}

TEST_F(BlockContactsTest, AConveyorMovesOnePixelPerFrameWhateverTheSubSteps) {
    for (std::int32_t level : {1, 2, 5}) {
        Stage.SetLevel(level);
        for (std::uint8_t kind : {4, 5}) {
            cBlock& floor = SetBlock(5, 14);
            floor.FloorKind = kind;
            floor.FloorValue = 10;
            cHeroChara& h = Walker(5, 13);
            h.nBlockUnder = BlockGrid.CellOf(5, 14);
            double moved = 0;
            for (std::int32_t i = 0; i < Stage.nSubSteps; ++i) {
                h.dVX = 0;
                ApplyFloorBlock(h);
                moved += h.dVX;
            }
            EXPECT_NEAR(moved, kind == 4 ? -1.0 : 1.0, 1e-9) << "sub-steps " << Stage.nSubSteps;
            EXPECT_EQ(h.nFloorEffectLeft, 0);
        }
    }
}

TEST_F(BlockContactsTest, ASpringThrowsTheCharacterUp) {
    for (const auto& [col, value] : {std::pair{5, 6}, std::pair{8, 4}}) {
        cBlock& floor = SetBlock(col, 14);
        floor.FloorKind = 1;
        floor.FloorValue = value;
    }
    cHeroChara& h = Walker(5, 13);
    cNpcChara& other = AddNpc(Def(), 8, 13);
    other.bOffGroundMarker = 1;
    // The marker is the hero's, whichever character the spring throws.
    for (cChara* c : {static_cast<cChara*>(&h), static_cast<cChara*>(&other)}) {
        c->nBlockUnder = BlockGrid.CellOf(c == &h ? 5 : 8, 14);
        h.bOffGroundMarker = 1;
        ApplyFloorBlock(*c);
        EXPECT_LT(c->dVY, 0);
        EXPECT_EQ(c->bJumping, 1);
        EXPECT_GT(c->nJumpFrames, 0);
        EXPECT_EQ(h.bOffGroundMarker, 0);
    }
    EXPECT_EQ(other.bOffGroundMarker, 1);
    EXPECT_EQ(test.sounds, (std::vector<std::int32_t>{10, 10}));
}

TEST_F(BlockContactsTest, AnItemBlockGivesItsItemOncePerPause) {
    cVector<cEdItem> items(3);
    items[2].GraphicIndex = 77;
    cPaletteScope scope;
    scope.SetTables(ePalette::Stage, {nullptr, nullptr, &items});
    cBlock& floor = SetBlock(5, 14);
    floor.ItemSource = 2;
    floor.ItemIndex = 2;
    cHeroChara& h = Walker(5, 13);
    h.nBlockUnder = h.nLandingBlock = h.nPrevLandingBlock = BlockGrid.CellOf(5, 14);
    for (int i = 0; i < 10; ++i) EXPECT_EQ(TouchBlockItem(h), 0);
    EXPECT_EQ(test.appliedItems, std::vector<std::int32_t>{77});
    EXPECT_EQ(h.nBlockItemPause, Stage.nSubSteps * 60 - 9);

    // Landing on another item block gives at once.
    SetBlock(6, 14) = floor;
    h.nBlockUnder = h.nLandingBlock = BlockGrid.CellOf(6, 14);
    EXPECT_EQ(TouchBlockItem(h), 0); // the pause ends on the change
    EXPECT_EQ(TouchBlockItem(h), 0);
    EXPECT_EQ(test.appliedItems.size(), 2u);

    // A result that ends play is handed back.
    test.itemResult = 1;
    h.nBlockItemPause = 0;
    EXPECT_EQ(TouchBlockItem(h), 1);
}

TEST_F(BlockContactsTest, AnItemBlockRefersToItsItemByPaletteItemZeroIncluded) {
    cVector<cEdItem> items(1);
    items[0].GraphicIndex = 66;
    cPaletteScope scope;
    scope.SetTables(ePalette::Stage, {nullptr, nullptr, &items});
    cHeroChara& h = Walker(5, 13);
    // Item 0 of the stage palette is given; an index without a palette is no item.
    const struct {
        std::uint8_t source;
        std::size_t given;
    } cases[] = {{2, 1}, {0, 0}};
    for (const auto& k : cases) {
        test.appliedItems.clear();
        cBlock& floor = SetBlock(5, 14);
        floor.ItemSource = k.source;
        floor.ItemIndex = 0;
        h.nBlockItemPause = 0;
        h.nBlockUnder = h.nLandingBlock = h.nPrevLandingBlock = BlockGrid.CellOf(5, 14);
        EXPECT_EQ(TouchBlockItem(h), 0);
        EXPECT_EQ(test.appliedItems.size(), k.given) << int(k.source);
    }
}

TEST_F(BlockContactsTest, APlayerControlledCharacterLeavingTheGroundSetsTheHerosMarker) {
    Stage.nFallAllowance = 1;
    cHeroChara& h = Walker(3, 13);
    cEdChara d = Def();
    d.Control = 0;
    cNpcChara& other = AddNpc(d, 8, 5); // in the air
    EXPECT_EQ(CheckBlockBelow(other), 0);
    EXPECT_EQ(other.bOffGround, 1);
    EXPECT_EQ(h.bOffGroundMarker, 1);
    EXPECT_EQ(other.bOffGroundMarker, 0);
}

TEST_F(BlockContactsTest, APlaceIsBlockedBySolidCellsOnly) {
    cEdChara d = Def();
    d.Control = 1;
    cNpcChara& c = AddNpc(d, 5, 10);
    EXPECT_EQ(IsPlaceBlocked(c), 0);
    SetBlock(5, 10);
    EXPECT_EQ(IsPlaceBlocked(c), 1);
    c.SetMoveMode(1); // passes through blocks
    EXPECT_EQ(IsPlaceBlocked(c), 0);
}

TEST_F(BlockContactsTest, TheAutoScrollViewHoldsTheHeroAndLeavesItBehindAtTheBottom) {
    cHeroChara& h = Walker(1, 13);
    scene().ScrollX.bAuto = 1;
    scene().ScrollX.dPos = 50; // the view's left edge passes the hero
    EXPECT_EQ(ClampToAutoScrollX(h), 0);
    EXPECT_EQ(h.bContact[0], 1);
    EXPECT_DOUBLE_EQ(h.dX, 50);
    // Held against a wall by the view: both sides touch, which the frame takes as a squeeze.
    SetBlock(2, 13);
    EXPECT_EQ(CheckBlockSides(h), 0);
    EXPECT_EQ(h.bContact[1], 1);

    scene().ScrollY.bAuto = 1;
    scene().ScrollY.dPos = -100; // the hero sits below the view's bottom edge
    EXPECT_EQ(ClampToAutoScrollY(h), 2);
    EXPECT_EQ(h.bContact[3], 1);
}

// A walking hero as tall as an int holds (the stage's hit height) reaches far
// below the view's bottom edge: under a vertical auto-scroll the view leaves
// it behind, its edges and offset compared without wrapping round.
TEST_F(BlockContactsTest, AHeroTallerThanTheViewUnderAVerticalAutoScrollIsLeftBehind) {
    Stage.nHeroHitSize[1] = INT32_MAX;
    Stage.bHeroHitBottom[0] = 1;
    cHeroChara& h = Walker(5, 5);
    h.SetMoveMode(0);
    ASSERT_EQ(h.nHeight, INT32_MAX);
    h.dY = 0;
    h.RecomputeY();
    scene().ScrollY.bAuto = 1;
    scene().ScrollY.dPos = 0;
    EXPECT_EQ(ClampToAutoScrollY(h), 2);
    EXPECT_EQ(h.bContact[3], 1);
    EXPECT_EQ(h.dY, 480.0 - INT32_MAX - 1);
}

// A flying hero as tall as an int holds and enlarged (its draw offset at the
// int's lower end) whose hit box stands in the view under a vertical
// auto-scroll: its picture's rectangle lies beyond the int (and stands at the
// screen's reach), but the view tests the hit box where it stands, exactly:
// its top is inside the view, and the box reaches far below the bottom edge,
// which pushes it up.
TEST_F(BlockContactsTest, AnEnlargedHeroAsTallAsAnIntIsTestedWhereItsHitBoxStands) {
    Stage.nHeroHitSize[3] = INT32_MAX;
    cHeroChara& h = Walker(5, 5);
    h.SetMoveMode(1);
    h.SetUnitScale(3, 1);
    ASSERT_EQ(h.nOffsetY, INT32_MIN);
    scene().ScrollY.bAuto = 1;
    scene().ScrollY.dPos = 320;
    h.dY = 352; // 32 pixels below the view's top edge
    h.RecomputeY();
    EXPECT_EQ(ClampToAutoScrollY(h), 0); // a flying hero is not left behind
    EXPECT_EQ(h.bContact[2], 0);
    EXPECT_EQ(h.bContact[3], 1);
    EXPECT_EQ(h.dY, 320.0 + 480 - h.nHeight - 1);
}

} // namespace
