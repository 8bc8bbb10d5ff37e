/*
 * Carries out the warp command: it moves a character a distance in a resolved direction, either
 * from itself or from one of its first four targets, or it places it by coordinates that are
 * relative, in blocks or on the screen. Each axis that should move is written through WriteX or
 * WriteY. After that, a stage and block test either keeps the result or puts back every saved
 * edge. A screen warp then records the screen corner it ended on.
 */
#include "engine/Chara.h"
#include "engine/CmdClear.h"
#include "engine/Direction.h"
#include "engine/EngineScene.h"
#include "engine/Motion.h"
#include "foundation/RecordFile.h"
#include "project/SystemData.h"
#include "records/EdCommand.h"
#include "records/EdMove.h"

#include <cmath>

namespace {

// Mode 0 steps from the character itself, modes 1 to 4 from targets 0 to 3, and mode 5 goes to
// coordinates, read by one of the three coordinate modes below.
enum : std::int32_t { WARP_FROM_SELF = 0, WARP_TO_COORDS = 5 };
enum : std::int32_t { COORD_RELATIVE = 0, COORD_BLOCKS = 1, COORD_SCREEN = 2 };

// The warp's direction for the reference character: forward and backward by
// its facing, the input direction by the player's input (diagonals become
// horizontal when the warp keeps to the ground).
std::int32_t ResolveDirection(std::int32_t code, const cChara& ref, const cChara& self) {
    const bool right = ref.nFacing != 0;
    if (code != kDirInput) return FacingDirection(code, right);
    // Diagonals survive when SystemData.bWarp is 0 or the reference character flies. The input
    // comes from the warping character, but the facing comes from the reference.
    return InputDirection(self.InputSnapshot(), right, SystemData.bWarp == 0 || ref.nFlying != 0);
}

// The point `dist` pixels from (x, y) in direction `dir`; false for a
// direction that moves nowhere.
bool Step(std::int32_t dir, double dist, double& x, double& y) {
    // A diagonal moves each axis by dist times kInvSqrt2 instead of the full dist.
    const double dd = kInvSqrt2 * dist;
    switch (dir) {
    case kDirCodeLeft:
        x -= dist;
        return true;
    case kDirCodeRight:
        x += dist;
        return true;
    case kDirCodeUp:
        y -= dist;
        return true;
    case kDirCodeDown:
        y += dist;
        return true;
    case kDirUpLeft:
        x -= dd, y -= dd;
        return true;
    case kDirDownLeft:
        x -= dd, y += dd;
        return true;
    case kDirUpRight:
        x += dd, y -= dd;
        return true;
    case kDirDownRight:
        x += dd, y += dd;
        return true;
    // The facing codes (0, 1, 4, 5) and the input code reach here only unresolved; then x and y
    // stay as they were.
    default:
        return false;
    }
}

// The position is written before the recomputation so that the derived values follow the new dX.
void WriteX(cChara& c, double x) {
    c.dX = x;
    c.RecomputeX();
    c.AfterMoveX();
}

void WriteY(cChara& c, double y) {
    c.dY = y;
    c.RecomputeY();
    c.AfterMoveY();
}

} // namespace

int CmdWarp(cChara& chara, cFlowCommand& entry) {
    const cEdCommand& cmd = *entry.lpCmd;
    if (!cmd.pMove) return 0;
    const cEdMove& m = *cmd.pMove;
    cSceneState& s = Scene();
    // The flags are cleared first and set again only by a screen warp at the end.
    chara.bScreenWarp[0] = chara.bScreenWarp[1] = 0;
    // Right and bottom are saved too, so a refused warp restores the rectangle exactly.
    const double saved[4] = {chara.dX, chara.dY, chara.dRight, chara.dBottom};
    // The warp counts half-blocks whatever the move's unit says.
    const double dist = (static_cast<double>(m.sDistAdd) * chara.sIndex + m.sDist) * 16;

    bool moveX = false, moveY = false;
    double x = chara.dX, y = chara.dY;
    if (m.cMode == WARP_FROM_SELF) {
        const std::int32_t dir = ResolveDirection(m.cMode2, chara, chara);
        if (Step(dir, dist, x, y)) {
            // Up and down write only y, left and right only x, and diagonals write both.
            moveX = dir != kDirCodeUp && dir != kDirCodeDown;
            moveY = dir != kDirCodeLeft && dir != kDirCodeRight;
        }
    } else if (m.cMode >= 1 && m.cMode <= 4) {
        const cChara* t = chara.TargetAt(m.cMode - 1);
        // Without that target nothing moves, and the screen-warp flags stay cleared.
        if (!t) return 0;
        // This puts the character's centre on the target's centre, which is its position less its
        // offset plus half its screen size.
        x = t->dX - t->nOffsetX + t->nScrWidth / 2 + chara.nOffsetX - chara.nScrWidth / 2;
        y = t->dY - t->nOffsetY + t->nScrHeight / 2 + chara.nOffsetY - chara.nScrHeight / 2;
        const std::int32_t dir = ResolveDirection(m.cMode2, *t, chara);
        // Both axes are written, so a horizontal step also takes on the target's centred y.
        moveX = moveY = Step(dir, dist, x, y);
    } else if (m.cMode == WARP_TO_COORDS) {
        // Blocks count 32 pixels: block 2 and dot 5 give 69.
        double tx = m.sTargetXBl * 32 + m.sTargetXDot;
        double ty = m.sTargetYBl * 32 + m.sTargetYDot;
        // Mirroring happens only while nFacing is non-zero.
        if (chara.nFacing != 0) {
            if (m.bMirrorX) tx = -tx;
            if (m.bMirrorY) ty = -ty;
        }
        switch (m.cCoordMode) {
        case COORD_RELATIVE:
            x += tx, y += ty;
            moveX = moveY = true;
            break;
        case COORD_BLOCKS:
            // This mode reads the block and dot fields directly, so the mirroring above does not
            // touch it.
            chara.SetBlockX(m.sTargetXBl);
            chara.SetBlockY(m.sTargetYBl);
            x = chara.dX + m.sTargetXDot;
            y = chara.dY + m.sTargetYDot;
            moveX = moveY = true;
            break;
        case COORD_SCREEN:
            // The screen position is taken from the current scroll of each axis.
            x = chara.nOffsetX + s.ScrollX.dPos + tx;
            y = chara.nOffsetY + s.ScrollY.dPos + ty;
            moveX = moveY = true;
            break;
        // An unknown coordinate mode moves nothing.
        default:
            break;
        }
    }
    if (moveX) WriteX(chara, x);
    if (moveY) WriteY(chara, y);

    // The stage and block tests below run on the refreshed screen rectangle.
    chara.UpdateScreenRect();
    if (!chara.IsInStage(0) || EngineScene().IsPlaceBlocked(chara)) {
        chara.dX = saved[0], chara.dY = saved[1], chara.dRight = saved[2], chara.dBottom = saved[3];
        // Each axis is recomputed after the restore, and the rectangle is refreshed again.
        chara.RecomputeY();
        chara.AfterMoveY();
        chara.RecomputeX();
        chara.AfterMoveX();
        chara.UpdateScreenRect();
    } else if (!chara.nFlying) {
        // A successful warp stops the vertical speed of a character that isn't flying.
        chara.dVY = 0;
    }
    // This runs even after a refused warp, so the corner recorded is the restored one.
    if (m.cMode == WARP_TO_COORDS && m.cCoordMode == COORD_SCREEN) {
        chara.bScreenWarp[0] = chara.bScreenWarp[1] = 1;
        chara.nScreenWarpLeft = chara.nScrLeft;
        chara.nScreenWarpTop = chara.nScrTop;
    }
    return 0;
}
