/*
 * Sets up a non-player character from its definition, keeps its two part rectangles in step with
 * its position, runs its motion steps and flows, and decides when it becomes active. Setup takes
 * hit sizes from the stage unless the character is a block character (32 x 32), then scales
 * through SetUnitScale, which calls RescaleParts. Each motion step clamps with mode 2 and turns
 * the clamp codes into the character's own codes. CheckActive reads the group marks that
 * UpdateInRange writes into the same vector, so a member counts for its group only after its
 * UpdateInRange has run.
 */
#include "engine/NpcChara.h"

#include "engine/CharaSettings.h"
#include "engine/EngineScene.h"
#include "foundation/Saturate.h"
#include "project/Stage.h"

#include <cmath>

namespace {

// Each part is placed at the truncated position plus its own offset: x 10.7, nX 4, nW 8 gives left
// 14, right 21.
void PartsX(cSubRect* rects, int n, double x) {
    for (int i = 0; i < n; ++i) {
        rects[i].dLeft = std::trunc(x) + rects[i].nX;
        rects[i].dRight = rects[i].dLeft + rects[i].nW - 1;
    }
}

void PartsY(cSubRect* rects, int n, double y) {
    for (int i = 0; i < n; ++i) {
        rects[i].dTop = std::trunc(y) + rects[i].nY;
        rects[i].dBottom = rects[i].dTop + rects[i].nH - 1;
    }
}

} // namespace

// A block character's parts always cover its whole scaled body instead of being rescaled.
int cNpcChara::RescaleParts(std::int32_t scale) {
    for (int i = 0; i < 2; ++i) {
        if (Def.BlockChara)
            SubRect[i].Set(0, 0, nWidth, nHeight);
        else
            SubRect[i].Rescale(scale);
    }
    return 0;
}

void cNpcChara::UpdatePartsX() {
    PartsX(SubRect, 2, dX);
}
void cNpcChara::UpdatePartsY() {
    PartsY(SubRect, 2, dY);
}
void cNpcChara::AfterMoveX() {
    ClampX(2);
}
void cNpcChara::AfterMoveY() {
    ClampY(2);
}

int cNpcChara::StepX() {
    AddOwnSpeedX();
    const int code = MoveStepX(2);
    AfterMoveX();
    // Code 3 (pushed back inside the stage) is reported as 4; codes 1 and 2 pass through
    // unchanged.
    return code == 3 ? 4 : code;
}

int cNpcChara::StepY() {
    AddOwnSpeedY();
    const int code = FallStep(2);
    AfterMoveY();
    // While walking, leaving at the bottom past the outer area or the stage (5, 6) becomes 7.
    // While flying, reaching the stage's top or bottom (3, 6) becomes 8.
    if (!nFlying) return code == 5 || code == 6 ? 7 : code;
    return code == 3 || code == 6 ? 8 : code;
}

int cNpcChara::RunFlows(int dying) {
    BeginFlowRun();
    CarryScroll(false);
    const bool ends = WalkFlows(dying, true);
    EndFlowRun();
    // A flow that made the character vanish or took its last hit point ends
    // the run there: what closes a whole run waits for the next one.
    if (ends) return 1;
    FinishFlowRun();
    return hp < 1 ? 1 : 0;
}

void cNpcChara::Setup(const cEdChara& def, std::int32_t id, const cItemObj* carried,
                      std::int16_t summonIndex) {
    InitPlacement(def, id, summonIndex);
    // This index picks the walking pair (entries 0, 1) or the flying pair (2, 3) of the stage's
    // hit sizes.
    const int flying = Def.Flying != 0 ? 1 : 0;
    std::int32_t w = 32, h = 32, ox = 0, oy = 0;
    if (!Def.BlockChara) {
        w = Stage.nCharaHitSize[flying * 2];
        h = Stage.nCharaHitSize[flying * 2 + 1];
        ox = HitBoxOffset(w, false);
        oy = HitBoxOffset(h, Stage.bCharaHitBottom[flying] != 0);
    }
    const std::int32_t scale = Def.CharaScale;
    cStageObj::Setup(id, Def.Control, 0, CharaFaction(Def), Def.GraphicIndex, nullptr, 0, ox, oy, w, h, 32,
                     32, Def.Facing, Def.Flying, summonIndex, 0);
    SetBaseAnimeSet(Def.AnimeSet, 1);
    if (Def.BlockChara) {
        SubRect[0].Set(0, 0, 32, 32);
        SubRect[1].Set(0, 0, 32, 32);
    } else {
        SetHitBox(Stage.bCharaHitBottom[flying] != 0, w, h);
        const std::int32_t w2 = Stage.nCharaSizeQ2[0], h2 = Stage.nCharaSizeQ2[1];
        // Centres the second part in the 32-pixel cell, less the hit-box offset: w2 16, ox 0 gives
        // 16 - 8 = 8.
        SubRect[1].Set(Saturate32(16 - std::int64_t{w2 / 2} - ox), Saturate32(16 - std::int64_t{h2 / 2} - oy),
                       w2, h2);
    }
    // This runs after the parts are set, so RescaleParts scales them from scale 1.
    SetUnitScale(scale, 1);
    nHintCounter = nHintWord = 0;
    bInGroup = Def.InActivationGroup;
    sActivationGroup = Def.ActivationGroup;
    nActivationKind = Def.ActivationKind;
    // ActiveArea 1 tests only x, 2 only y, and any other value except 0 tests neither axis.
    bActiveX = Def.ActiveArea == 0 || Def.ActiveArea == 1;
    bActiveY = Def.ActiveArea == 0 || Def.ActiveArea == 2;
    bHasItem = carried ? 1 : 0;
    if (carried) Item = *carried;
}

void cNpcChara::SetBlockPosition(std::int32_t column, std::int32_t row) {
    const cSceneState& s = Scene();
    dX = (static_cast<double>(s.nViewCol) + column) * 32 + nBaseOffsetX + 0.5;
    dY = (static_cast<double>(s.nViewRow) + row) * 32 + nBaseOffsetY;
    RecomputeX();
    RecomputeY();
    if (nUnitScale != 1) {
        // Re-centre for the enlargement as SetUnitScale does.
        dX -= static_cast<double>(nBaseWidth / 2) * (nUnitScale - 1);
        RescaleOffsets(nUnitScale, 1);
    }
    AfterMoveX();
    AfterMoveY();
}

std::int32_t cNpcChara::UpdateInRange(cVector<std::uint8_t>& groups) {
    bInRange = IsOnScreenAxes(!bActiveX, !bActiveY) ? 1 : 0;
    if (bInRange && bInGroup && groups.InRange(sActivationGroup)) groups[sActivationGroup] = 1;
    return bInRange;
}

std::int32_t cNpcChara::CheckActive(const cVector<std::uint8_t>& groups) {
    bool active = bInRange != 0;
    if (!active && bInGroup && groups.InRange(sActivationGroup) && groups[sActivationGroup]) active = true;
    if (!active && !nFlying) active = nKeepRunning1 != 0 || (bActivated && nKeepRunning2 != 0);
    if (!active) return 0;
    bActivated = 1;
    // With both flags clear, UpdateInRange tests no axis, so the character stays in range from
    // then on.
    if (nActivationKind == 1) bActiveX = bActiveY = 0;
    UpdateScreenRect();
    return 1;
}
