#include "play/BlockContacts.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/Motion.h"
#include "foundation/Truncate.h"
#include "play/BlockGrid.h"
#include "play/PlaySettings.h"
#include "play/SolidChara.h"
#include "records/EdItem.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// 0 passes, 1 stops, 2 kills. A deadly block kills whoever is not
// computer-controlled and stops the others; in block-moving mode 2 any block kills.
int Verdict(const cChara& c, std::uint8_t solidity) {
    if (solidity == 0) return 0;
    if (c.nFlying != 0 && c.nBlockMode == 2) return 2;
    if (solidity == 2 && c.nControl != 1) return 2;
    return 1;
}

// Each point of a line, clamped to its end so that no point lies past it.
template <class Visit>
void SampleLine(std::int32_t from, std::int32_t to, std::uint8_t n, std::int32_t step, Visit visit) {
    std::int64_t p = from;
    for (int i = 0; i <= n; ++i) {
        visit(static_cast<std::int32_t>(std::min<std::int64_t>(p, std::max(from, to))));
        p += step - 1;
    }
}

// The solidity of the cells that a line's points fall in, looked up once
// for each run of points in one cell that answers alike at every asking (a
// look-up of such a cell changes nothing another one reads). A cell whose
// conditions run at every asking is asked at each of its points: they may
// draw random numbers.
class cCellSolidity {
public:
    explicit cCellSolidity(std::int32_t group) : group_(group) {}
    std::uint8_t operator()(std::int32_t cell) {
        if (!alike_ || cell != cell_) {
            cell_ = cell;
            solidity_ = BlockGrid.Solidity(cell, group_);
            alike_ = BlockGrid.AnswersAlike(cell);
        }
        return solidity_;
    }

private:
    std::int32_t group_;
    std::int32_t cell_ = 0;
    std::uint8_t solidity_ = 0;
    bool alike_ = false;
};

// The best of the points of a horizontal line: more solid wins, equally
// solid wins when strictly nearer the middle.
struct cBest {
    int solidity = -1;
    std::int32_t cell = 0;
    std::int32_t x = 0;
};

// In place in the line walks: a call for each point cost more than the offer.
[[gnu::always_inline]] inline void OfferHorizontal(cBest& best, cCellSolidity& solidityOf, std::int32_t x,
                                                   std::int32_t y, std::int32_t mid) {
    const std::int32_t cell = BlockGrid.CellAtPixel(x, y);
    const int s = solidityOf(cell);
    if (s > best.solidity || (s == best.solidity && std::llabs(static_cast<long long>(x) - mid) <
                                                        std::llabs(static_cast<long long>(best.x) - mid))) {
        best.solidity = s;
        best.cell = cell;
        best.x = x;
    }
}

cChara* SceneHero() {
    const cSceneState& s = Scene();
    return s.HeroList.empty() ? nullptr : s.HeroList[0];
}

void Land(cChara& c, std::int32_t cell) {
    c.nBlockUnder = cell;
    c.nLandingBlock = cell;
    c.nFallCount = 0;
    c.bOffGround = 0;
    c.OnBlockBelow();
}

} // namespace

bool PassesBlocks(const cStageObj& o) {
    return o.nFlying != 0 && o.nBlockMode == 0;
}

namespace {

// Taken for every side test in each sub-step: kept where the tests can have
// it in place.
inline cBlockSampling SamplingInPlace(const cStageObj& obj) {
    cBlockSampling s;
    const std::int64_t w = std::max(obj.nWidth, 1), h = std::max(obj.nHeight, 1);
    // A point every cell; the count is a byte, so an object longer than 255
    // cells is sampled at 256 points spread over its edge.
    const std::int64_t n = std::min<std::int64_t>((std::max(w, h) + 31) / 32, 255);
    s.n = static_cast<std::uint8_t>(n);
    if (n == 1) {
        // At most a cell long: a point at each end, a step the whole side.
        s.stepX = static_cast<std::int32_t>(w);
        s.stepY = static_cast<std::int32_t>(h);
        return s;
    }
    // Both sides are positive and below 2^32: the narrow division gives the
    // same quotient for less time (it is taken for every side test).
    const auto perPoint = [n](std::int64_t size) {
        return static_cast<std::int32_t>(
            static_cast<std::uint32_t>(size - 1 + n - 1) / static_cast<std::uint32_t>(n) + 1);
    };
    s.stepX = perPoint(w);
    s.stepY = perPoint(h);
    return s;
}

} // namespace

cBlockSampling SamplingOf(const cStageObj& obj) {
    return SamplingInPlace(obj);
}

namespace {

// The most solid cell along a line and its solidity for the character;
// `settled` when asking the cell again would answer the same with nothing
// run (a line neither across nor down asks no cell).
struct cLineBlock {
    std::int32_t cell;
    std::uint8_t solidity;
    bool settled;
};

// The solidity a side test's verdict takes: the cell is asked once more
// unless that answers the same with nothing run.
std::uint8_t VerdictSolidity(const cLineBlock& line, const cChara& c) {
    return line.settled ? line.solidity : BlockGrid.Solidity(line.cell, c.nGroup);
}

cLineBlock FindBlockAndSolidityOnLine(const cChara& chara, double x1, double y1, double x2, double y2) {
    const cBlockSampling s = SamplingInPlace(chara);
    cCellSolidity solidityOf(chara.nGroup);
    if (x1 == x2) {
        const std::int32_t x = Trunc32(x1);
        int bestSolidity = -1;
        std::int32_t best = 0;
        SampleLine(Trunc32(y1), Trunc32(y2), s.n, std::max(s.stepY, 2), [&](std::int32_t y) {
            const std::int32_t cell = BlockGrid.CellAtPixel(x, y);
            const int solidity = solidityOf(cell);
            if (solidity > bestSolidity) {
                bestSolidity = solidity;
                best = cell;
            }
        });
        return {best, static_cast<std::uint8_t>(bestSolidity), BlockGrid.AnswersAlike(best)};
    }
    if (y1 == y2) {
        const std::int32_t y = Trunc32(y1), a = Trunc32(x1), b = Trunc32(x2);
        const std::int32_t mid = static_cast<std::int32_t>((static_cast<std::int64_t>(a) + b) >> 1);
        cBest best;
        SampleLine(a, b, s.n, std::max(s.stepX, 2),
                   [&](std::int32_t x) { OfferHorizontal(best, solidityOf, x, y, mid); });
        return {best.cell, static_cast<std::uint8_t>(best.solidity), BlockGrid.AnswersAlike(best.cell)};
    }
    return {0, 0, false};
}

} // namespace

std::int32_t FindBlockOnLine(const cChara& chara, double x1, double y1, double x2, double y2) {
    return FindBlockAndSolidityOnLine(chara, x1, y1, x2, y2).cell;
}

std::int32_t FindFloorCell(const cChara& chara) {
    const std::int32_t n = SamplingOf(chara).n;
    // m points with the last one on the right edge; at least both ends.
    const std::int32_t m = std::max(n % 2 == 0 ? n + 1 : n + 2, 2);
    const std::int32_t left = Trunc32(chara.dX), right = Trunc32(chara.dRight), y = Trunc32(chara.dBottom);
    const std::int32_t step = std::max(chara.nWidth, 0) / (m - 1);
    const std::int32_t mid = static_cast<std::int32_t>((static_cast<std::int64_t>(left) + right) >> 1);
    cBest best;
    cCellSolidity solidityOf(chara.nGroup);
    std::int64_t x = left;
    for (std::int32_t i = 0; i < m; ++i, x += step)
        OfferHorizontal(best, solidityOf,
                        i == m - 1 ? right : static_cast<std::int32_t>(std::min<std::int64_t>(x, right)), y,
                        mid);
    return best.cell;
}

std::int32_t MostSolidCornerCell(std::int32_t col1, std::int32_t row1, std::int32_t col2, std::int32_t row2,
                                 std::int32_t group) {
    const std::int32_t cells[4] = {BlockGrid.CellOf(col1, row1), BlockGrid.CellOf(col2, row1),
                                   BlockGrid.CellOf(col1, row2), BlockGrid.CellOf(col2, row2)};
    int bestSolidity = -1;
    std::int32_t best = cells[0];
    for (std::int32_t cell : cells) {
        const int s = BlockGrid.Solidity(cell, group);
        if (s > bestSolidity) {
            bestSolidity = s;
            best = cell;
        }
    }
    return best;
}

int CheckBlockLeft(cChara& c) {
    if (PassesBlocks(c)) return 0;
    const int v = Verdict(c, VerdictSolidity(FindBlockAndSolidityOnLine(c, c.dX, c.dY, c.dX, c.dBottom), c));
    if (v != 1) return v;
    c.bContact[0] = 1;
    c.dOwnVX = 0;
    c.dX += 32 - (Trunc32(c.dX) & 31);
    c.RecomputeX();
    c.AfterMoveX();
    c.nBlockHitSide = 0;
    c.TriggerFlows(9);
    c.TriggerFlows(10);
    c.TriggerFlows(11);
    return 0;
}

int CheckBlockRight(cChara& c) {
    if (PassesBlocks(c)) return 0;
    const int v =
        Verdict(c, VerdictSolidity(FindBlockAndSolidityOnLine(c, c.dRight, c.dY, c.dRight, c.dBottom), c));
    if (v != 1) return v;
    c.bContact[1] = 1;
    c.dOwnVX = 0;
    c.dX -= (Trunc32(c.dRight) & 31) + 1;
    c.RecomputeX();
    c.AfterMoveX();
    c.nBlockHitSide = 1;
    c.TriggerFlows(9);
    c.TriggerFlows(10);
    c.TriggerFlows(12);
    return 0;
}

int CheckBlockAbove(cChara& c) {
    if (PassesBlocks(c)) return 0;
    const int v = Verdict(c, VerdictSolidity(FindBlockAndSolidityOnLine(c, c.dX, c.dY, c.dRight, c.dY), c));
    if (v != 1) return v;
    c.bContact[2] = 1;
    c.OnBlockAbove();
    return 0;
}

int CheckBlockBelow(cChara& c) {
    if (PassesBlocks(c)) return 0;
    const cLineBlock under = FindBlockAndSolidityOnLine(c, c.dX, c.dBottom, c.dRight, c.dBottom);
    std::int32_t cell = under.cell;
    c.nBlockUnder = cell;
    const std::uint8_t solidity = VerdictSolidity(under, c);
    if (solidity == 0) {
        c.nBlockUnder = -1;
        if (++c.nFallCount >= Stage.nFallAllowance) {
            if (c.nControl == 1) {
                c.bOffGround = 1;
            } else if (!c.bOnObject) {
                c.bOffGround = 1;
                // The marker is the hero's, whichever player-controlled character left the ground.
                if (cChara* hero = SceneHero()) hero->bOffGroundMarker = 1;
            }
        }
        return 0;
    }
    if (solidity == 2) c.nLandingBlock = cell;
    const int v = Verdict(c, solidity);
    if (v != 1) return v;
    // Rising characters pass up through floors unless the stage lets them land.
    if (!play_settings::LandWhileRising() && !c.nFlying && c.dVY < 0) return 0;
    if (c.nControl == 0) cell = FindFloorCell(c);
    c.bContact[3] = 1;
    Land(c, cell);
    return 0;
}

int CheckBlockSides(cChara& c) {
    if (PassesBlocks(c)) return 0;
    const bool rightFirst = (c.nFlying && c.nBlockMode == 1) || c.dVX > 0;
    int r = rightFirst ? CheckBlockRight(c) : CheckBlockLeft(c);
    if (r == 2) return 2;
    r = rightFirst ? CheckBlockLeft(c) : CheckBlockRight(c);
    return r == 2 ? 2 : 0;
}

int RecheckBlockSides(cChara& c) {
    if (PassesBlocks(c)) return 0;
    if (CheckBlockRight(c) == 2) return 2;
    return CheckBlockLeft(c) == 2 ? 2 : 0;
}

int CheckBlockVertical(cChara& c) {
    if (PassesBlocks(c)) return 0;
    c.nBlockUnder = -1;
    const bool floorFirst = (c.nFlying && c.nBlockMode == 1) || c.dVY > 0;
    int r = floorFirst ? CheckBlockBelow(c) : CheckBlockAbove(c);
    if (r == 2) return 2;
    r = floorFirst ? CheckBlockAbove(c) : CheckBlockBelow(c);
    return r == 2 ? 2 : 0;
}

int RecheckBlockVertical(cChara& c) {
    if (PassesBlocks(c)) return 0;
    // Landing leaves the bottom edge one pixel above the floor, so the floor line
    // of a recheck lies in the air: a character that landed in this step keeps
    // the floor it landed on instead of being counted as falling.
    const bool landed = c.bContact[3] != 0 && c.nBlockUnder >= 0;
    const std::int32_t under = c.nBlockUnder, fallCount = c.nFallCount;
    cChara* hero = SceneHero();
    const auto offGround = c.bOffGround, marker = hero ? hero->bOffGroundMarker : 0;
    if (CheckBlockBelow(c) == 2) return 2;
    if (landed && c.nBlockUnder < 0) {
        c.nBlockUnder = under;
        c.nFallCount = fallCount;
        c.bOffGround = offGround;
        if (hero) hero->bOffGroundMarker = marker;
    }
    return CheckBlockAbove(c) == 2 ? 2 : 0;
}

int ClampToAutoScrollX(cHeroChara& hero) {
    const cScroll& s = Scene().ScrollX;
    if (!s.bAuto && !hero.nFlying) return 0;
    hero.UpdateScreenRect();
    // A stage's hit size near the int's end gives offsets near it too, and
    // a screen rectangle at the screen's reach while the hit box stands in
    // view: the edges are taken as the position gives them, and compared
    // exactly.
    const std::int64_t left = hero.WideScreenLeft(true), right = left + hero.nScrWidth - 1;
    if (left + hero.nOffsetX < 0) {
        hero.bContact[0] = 1;
        hero.dX = s.dPos;
    } else if (right - hero.nOffsetX + 1 >= 640) {
        hero.bContact[1] = 1;
        hero.dX = s.dPos + 640 - hero.nWidth - 1;
    }
    hero.RecomputeX();
    hero.AfterMoveX();
    return 0;
}

int ClampToAutoScrollY(cHeroChara& hero) {
    const cScroll& s = Scene().ScrollY;
    if (!s.bAuto && !hero.nFlying) return 0;
    hero.UpdateScreenRect();
    int result = 0;
    const std::int64_t top = hero.WideScreenTop(true), bottom = top + hero.nScrHeight - 1;
    if (top + hero.nOffsetY < 0) {
        hero.bContact[2] = 1;
        hero.dY = s.dPos;
    } else if (bottom - hero.nOffsetY + 1 >= 480) {
        hero.bContact[3] = 1;
        hero.dY = s.dPos + 480 - hero.nHeight - 1;
        // The view leaves a walking hero behind.
        if (!hero.nFlying) result = 2;
    }
    hero.RecomputeY();
    hero.AfterMoveY();
    return result;
}

int ApplyFloorBlock(cChara& c) {
    if (c.nFlying) return 0;
    const double subSteps = play_settings::SubStepsDivisor();
    const cBlock* floor = c.nBlockUnder >= 0 ? BlockGrid.Look(c.nBlockUnder) : nullptr;
    if (floor && c.nFloorEffectLeft <= 0 && BlockGrid.Solidity(*floor, c.nGroup) != 0) {
        const std::uint8_t kind = floor->FloorKind;
        if (kind != 2) c.bMarkerFloor = 0;
        switch (kind) {
        case 1: {
            EngineScene().PlaySe(10);
            c.dVY = c.JumpSpeedFromHbl(static_cast<std::int8_t>(floor->FloorValue));
            c.bJumping = c.bAirborne = 1;
            // The marker is the hero's, whichever character the spring throws.
            if (cChara* hero = SceneHero()) hero->bOffGroundMarker = 0;
            c.nJumpFrames = JumpFramesFromSpeed(c.dVY);
            break;
        }
        case 2:
            c.bMarkerFloor = 1;
            break;
        case 3:
        case 4:
        case 5:
            c.nFloorEffect = kind;
            c.dFloorEffect = kind == 3 ? floor->FloorValue * 0.01 : floor->FloorValue * 0.1 / subSteps;
            c.nFloorEffectLeft = std::max(Stage.nSubSteps, 1);
            break;
        default:
            break;
        }
    }
    if (c.nFloorEffectLeft > 0) {
        switch (c.nFloorEffect) {
        case 3:
            c.dVX *= c.dFloorEffect;
            break;
        case 4:
            c.dVX -= c.dFloorEffect;
            if (c.dOwnVX > 0) c.dOwnVX = 0;
            break;
        case 5:
            c.dVX += c.dFloorEffect;
            if (c.dOwnVX < 0) c.dOwnVX = 0;
            break;
        default:
            break;
        }
        if (--c.nFloorEffectLeft <= 0) {
            c.nFloorEffectLeft = 0;
            c.nFloorEffect = 0;
            SnapToFloor(c);
        }
    }
    return 0;
}

void SnapToFloor(cChara& c) {
    if (play_settings::SnapToFloorVariant()) {
        if (c.dVY >= 0) c.dVY += 1.0;
        return;
    }
    const double subSteps = play_settings::SubStepsDivisor();
    if (c.dVY < 0 || c.dVY > 1.0 / subSteps || c.bOnObject || c.bOffGround) return;
    const double y = c.dBottom + 4;
    if (VerdictSolidity(FindBlockAndSolidityOnLine(c, c.dX + c.dVX, y, c.dRight + c.dVX, y), c) != 0)
        c.dVY = 7.0 / subSteps;
}

int TouchBlockItem(cHeroChara& hero) {
    if (hero.nFlying) return 0;
    if (hero.bOffGround) hero.nBlockItemPause = 0;
    bool given = false;
    const cBlock* floor = hero.nBlockUnder >= 0 ? BlockGrid.Look(hero.nBlockUnder) : nullptr;
    // The item is a palette reference: a block without a palette gives none,
    // while item 0 of a palette is an item like any other.
    if (floor && hero.nBlockItemPause == 0 && floor->ItemSource != 0 &&
        BlockGrid.Solidity(*floor, hero.nGroup) != 0) {
        if (const cEdItem* def = GetPaletteItem(floor->ItemSource, floor->ItemIndex)) {
            cItemObj item;
            item.Def = *def;
            item.bActive = 1;
            if (const int r = EngineScene().ApplyItem(&item, hero)) return r;
            hero.nBlockItemPause = std::max(Stage.nSubSteps, 1) * 60;
            given = true;
        }
    } else if (hero.nBlockItemPause > 0 && !hero.bOffGround) {
        --hero.nBlockItemPause;
    }
    // Stepping onto another block lets that block give its item at once.
    if (hero.nLandingBlock != hero.nPrevLandingBlock && !given) {
        hero.nBlockItemPause = 0;
        SnapToFloor(hero);
    }
    hero.nPrevLandingBlock = hero.nLandingBlock;
    return 0;
}

int IsPlaceBlocked(cChara& chara) {
    if (PassesBlocks(chara)) return 0;
    const std::int32_t cell = MostSolidCornerCell(chara.nBlockLeft, chara.nBlockTop, chara.nBlockRight,
                                                  chara.nBlockBottom, chara.nGroup);
    if (BlockGrid.Solidity(cell, chara.nGroup) != 0) return 1;
    return IsTouchingSolidChara(chara) ? 1 : 0;
}
