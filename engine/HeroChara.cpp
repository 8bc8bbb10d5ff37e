/*
 * Moves the hero, sizes its hit box by movement mode, and runs its flows and immediate command
 * lists. StepX and StepY add speed and then call AfterMoveX or AfterMoveY, which lets the view
 * follow. RunFlows walks the flows first. Only after that does it replay the flow changes that
 * FlowChange deferred while the hero's own flows ran. RunCommandsAtOnce dispatches each command of
 * a list with its queued arrangements.
 */
#include "engine/HeroChara.h"

#include "engine/Arrangements.h"
#include "engine/CharaSettings.h"
#include "engine/Dispatch.h"
#include "engine/EngineScene.h"
#include "engine/FlowChange.h"
#include "engine/Motion.h"
#include "project/Stage.h"
#include "project/SystemData.h"

#include <algorithm>
#include <cmath>

namespace {

// Clamps to plus or minus Stage.dSpeedStep; with a step of 8, 12 becomes 8 and -12 becomes -8.
double LimitSpeed(double v) {
    return std::clamp(v, -Stage.dSpeedStep, Stage.dSpeedStep);
}

// Shrinks the magnitude without crossing zero: v=3, by=5 gives 0; v=-7, by=2 gives -5.
void MoveToward0(double& v, double by) {
    if (by <= 0 || v == 0) return;
    if (std::abs(v) <= by)
        v = 0;
    else
        v -= v > 0 ? by : -by;
}

} // namespace

int cHeroChara::RescaleParts(std::int32_t scale) {
    for (cSubRect& r : SubRect) r.Rescale(scale);
    return 0;
}

void cHeroChara::UpdatePartsX() {
    for (cSubRect& r : SubRect) {
        // The fraction of dX is dropped and the right edge is inclusive: dX 10.7, nX 4, nW 16 give
        // left 14, right 29.
        r.dLeft = std::trunc(dX) + r.nX;
        r.dRight = r.dLeft + r.nW - 1;
    }
}

void cHeroChara::UpdatePartsY() {
    for (cSubRect& r : SubRect) {
        r.dTop = std::trunc(dY) + r.nY;
        r.dBottom = r.dTop + r.nH - 1;
    }
}

// Walking or flying, the hero keeps step with the scenery under auto-scroll.
void cHeroChara::UpdateScreenRect() {
    SetScreenRect(true);
}

// The view follows the hero unless it is fixed or scrolls by itself.
void cHeroChara::AfterMoveX() {
    RecomputeX();
    cScroll& s = Scene().ScrollX;
    // Puts the hero's centre 320 pixels from the view's edge: dX 1000, nWidth 32 asks for 696
    // before ClampPos.
    if (!s.bViewFixed && !s.bAuto) s.dPos = s.ClampPos(dX - (320 - nWidth / 2));
}

void cHeroChara::AfterMoveY() {
    RecomputeY();
    cScroll& s = Scene().ScrollY;
    if (!s.bViewFixed && !s.bAuto) s.dPos = s.ClampPos(dY - (240 - nHeight / 2));
}

int cHeroChara::StepX() {
    // On floor kind 3 with no forced speed, the own speed wears toward zero; a factor of 1 or
    // below gives no wear.
    if (dForcedVX == 0 && dOwnVX != 0 && nFloorKind == 3)
        MoveToward0(dOwnVX, PerSecondToPerFrame(dFloorSpeed) * (dFloorFactor - 1));
    AddOwnSpeedX();
    dVX = LimitSpeed(dVX);
    dX += dVX;
    AfterMoveX();
    return 0;
}

int cHeroChara::StepY() {
    AddOwnSpeedY();
    const int code = FallStep(nFlying ? 0 : 2);
    AfterMoveY();
    if (nFlying) return code;
    // When walking, FallStep codes 5 and 6 are both reported as 7; when flying, the code passes
    // unchanged.
    return code == 5 || code == 6 ? 7 : code;
}

int cHeroChara::RunFlows(int dying) {
    BeginFlowRun();
    CarryScroll(true);
    bJumpHandled = 0;
    nFrameWords[0] = nFrameWords[1] = 0;
    const bool ends = WalkFlows(dying, false);
    EndFlowRun();
    // A flow that took the hero's last hit point ends the run there: the flow
    // changes its flows asked for wait for the end of a whole run (the run of
    // its defeat flows), and so does the rest of what closes one.
    if (ends) return 1;
    // Flow changes the hero's own flows asked for take effect now, in order.
    cVector<cEdCommand> queued = std::move(DeferredFlowChanges);
    // Leaves the moved-from vector defined and empty; the replay passes immediate, so nothing is
    // queued again.
    DeferredFlowChanges.clear();
    for (cEdCommand& c : queued) FlowChange(*this, c, 1);
    FinishFlowRun();
    ++nStepCounter;
    // A run without a jump resets the hold count and arms the next jump.
    if (!bJumpHandled) {
        nJumpHold = 0;
        bJumpArmed = 1;
        bJumpBlock = 0;
    }
    return hp < 1 ? 1 : 0;
}

void cHeroChara::Setup(const cEdChara& def, std::int32_t id, const cInput* input) {
    InitPlacement(def, id, 0);
    nControl = 0;
    const std::int32_t scale = Def.CharaScale;
    cStageObj::Setup(id, 0, 0, CharaFaction(Def), Def.GraphicIndex, nullptr, 0, 0, 0, 32, 32, 32, 32,
                     Def.Facing, 0, 0, 0);
    SetBaseAnimeSet(Def.AnimeSet, 1);
    // With no input given, the definition's input record is used.
    lpInput = input ? input : InputRecord();
    SetMoveMode(Def.Flying);
    SetUnitScale(scale, 1);
    nStepCounter = 0;
    nJumpHold = 0;
    bJumpArmed = bJumpHandled = bJumpBlock = bSecondChance = 0;
    bOnObject = bObjectBump = 0;
    BuildDisplays();
    Pending.clear();
    // Stop clears each flow's pending arrangements and marks its key group stopped, but only for
    // flows that are running.
    for (auto& f : Flows.Runs) f->Stop(*this);
}

// The hero's hit size for walking or flying comes from the stage.
void cHeroChara::SetMoveMode(std::int32_t selector) {
    const std::int32_t wasFlying = nFlying;
    cStageObj::SetMoveMode(selector);
    const int flying = nFlying ? 1 : 0;
    // The size table holds width-height pairs: indices 0 and 1 for walking, 2 and 3 for flying.
    const std::int32_t w = Stage.nHeroHitSize[flying * 2];
    const std::int32_t h = Stage.nHeroHitSize[flying * 2 + 1];
    nWidth = nBaseWidth = w;
    nHeight = nBaseHeight = h;
    nOffsetX = nBaseOffsetX = HitBoxOffset(w, false);
    nOffsetY = nBaseOffsetY = HitBoxOffset(h, Stage.bHeroHitBottom[flying] != 0);
    SetHitBox(Stage.bHeroHitBottom[flying] != 0, w, h);
    // The hit size is always refreshed; the animation and speed changes follow only when the mode
    // actually changed.
    if (wasFlying == nFlying) return;
    Anime.SetAnime(2, 1);
    if (nFlying) {
        if (!SystemData.bHeroSwitch) {
            nKeepRunning2 = 1;
            nCountdown = Stage.nJumpSteps;
        }
    } else {
        dVX = dVY = 0;
        dOwnVX = dOwnVY = 0;
    }
}

bool cHeroChara::IsNewItemTouch(std::int32_t itemId) const {
    return std::find(TouchedItems.begin(), TouchedItems.end(), itemId) == TouchedItems.end();
}

void cHeroChara::EndItemTouch(std::int32_t itemId) {
    // Removes every copy of the id.
    std::erase(TouchedItems, itemId);
}

void cHeroChara::ShowItemMessage(const cEdItem& item, std::int32_t messageNumber) {
    EngineScene().ShowItemMessage(item, messageNumber);
}

int cHeroChara::RunFlowCommands(cVector<cEdCommand>& commands) {
    return RunCommandsAtOnce(*this, commands, Pending);
}

int RunCommandsAtOnce(cChara& chara, cVector<cEdCommand>& commands, cList<Arrangement>& pending) {
    cSceneState& s = Scene();
    s.nMessageInList = 0;
    for (cEdCommand& c : commands) {
        // Kind 38 is skipped here, just as in cFlowCommand::Prepare, so the arrangements it queues
        // in `pending` are kept for the commands after it.
        if (c.CharaKind() != 38) {
            ApplyCharaArrangements(c, chara, pending);
            pending.clear();
        }
        cFlowCommand entry;
        entry.lpCmd = &c;
        // Saved and restored so that nested lists leave the caller's command current; the entry
        // lives only during the dispatch.
        cFlowCommand* outer = s.pCurCommand;
        s.pCurCommand = &entry;
        const int result = DispatchFlowCommand(chara, entry);
        s.pCurCommand = outer;
        // Hp is checked before the handler result, so a defeat returns 2 even when the handler
        // returned something else.
        if (chara.hp < 1) return 2;
        if (result != 0) return result;
    }
    return chara.hp > 0 ? 0 : 2;
}
