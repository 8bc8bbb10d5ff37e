// The movement commands that need no target: straight, along the ground with
// ledge turns, staying on screen, cancelling movement, turning and jumping;
// and the move application all moves end with.
#include "engine/CmdMove.h"

#include "engine/Chara.h"
#include "engine/Direction.h"
#include "engine/EngineScene.h"
#include "engine/Motion.h"
#include "engine/NpcChara.h"
#include "project/Stage.h"
#include "project/SystemData.h"
#include "records/EdCommand.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

// Any nonzero facing counts as right; ApplyMove stores 0 for a request of 1 and 1 for a request of
// 2.
bool FacesRight(const cChara& c) {
    return c.nFacing != 0;
}

// Only the definition's facing value 1 turns on the mirroring in ResolveMoveStart; every other
// value leaves the angle and offsets as authored.
bool MirrorsAuthor(const cChara& c) {
    return c.Def.Facing == 1;
}

// The author's direction code as one of the codes 2, 3 and 6 to 11; the
// input direction is the one the player held when the flow started.
int ResolveDir(const cChara& c, int code) {
    // Every code except the input direction is turned by FacingDirection against the current
    // facing. The input direction reads the held input from the current flow's snapshot, which
    // counts as 0 when no flow runs, and also passes whether the character flies.
    if (code != kDirInput) return FacingDirection(code, FacesRight(c));
    const cFlow* flow = Scene().pCurFlow;
    return InputDirection(flow ? flow->nInputSnapshot : 0, FacesRight(c), c.nFlying != 0);
}

// Diagonal pairs share an angle: 8 and 10 give 45, and 9 and 11 give 315. Codes 2 and any unknown
// code give 0.
double BaseAngleOf(int dir) {
    switch (dir) {
    case 3:
        return 180;
    case 6:
        return 90;
    case 7:
        return 270;
    case 8:
        return 45;
    case 9:
        return 315;
    case 10:
        return 45;
    case 11:
        return 315;
    default:
        return 0;
    }
}

// The motion of a resolved code at speed s, with its facing request.
void CodeMotion(int dir, double s, double& mx, double& my, std::int32_t& req) {
    // Diagonals scale both axes by kInvSqrt2 so the speed along the path stays s; for example, s 4
    // gives about 2.83 on each axis. The request is 1 whenever x falls, 2 whenever it rises, and 0
    // for vertical or unknown codes.
    mx = my = 0;
    req = 0;
    switch (dir) {
    case 2:
        mx = -s;
        req = 1;
        break;
    case 3:
        mx = s;
        req = 2;
        break;
    case 6:
        my = -s;
        break;
    case 7:
        my = s;
        break;
    case 8:
        mx = -kInvSqrt2 * s;
        my = -kInvSqrt2 * s;
        req = 1;
        break;
    case 9:
        mx = -kInvSqrt2 * s;
        my = kInvSqrt2 * s;
        req = 1;
        break;
    case 10:
        mx = kInvSqrt2 * s;
        my = -kInvSqrt2 * s;
        req = 2;
        break;
    case 11:
        mx = kInvSqrt2 * s;
        my = kInvSqrt2 * s;
        req = 2;
        break;
    default:
        break;
    }
}

} // namespace

// Each move command clears both run words before it works out new motion.
void ClearMovedFlags(cChara& c) {
    c.nRunWords[0] = c.nRunWords[1] = 0;
}

// With integer sizes the halving drops half a pixel on an odd width: left 100 and width 33 give
// 116.
double ScreenCentreX(const cChara& c) {
    return c.nScrLeft + c.nScrWidth / 2;
}

double ScreenCentreY(const cChara& c) {
    return c.nScrTop + c.nScrHeight / 2;
}

// A stage value of 0 or below acts as 1, so CmdTurn then acts on every call.
std::int32_t TurnInterval() {
    return std::max<std::int32_t>(Stage.nWords68[1], 1);
}

// The angle and target offsets of a move, mirrored for a character whose
// author drew it facing right.
void ResolveMoveStart(cChara& c, cFlowCommand& e, const cEdMove& m) {
    // The base angle plus the per-index addition: angle 30, addition 15 and index 2 give 60, or
    // 300 when mirrored. fmod can leave a negative value, which is shifted up: -30 becomes 330.
    double a = static_cast<double>(m.sAngle) + static_cast<double>(m.sAngleAdd) * c.sIndex;
    if (MirrorsAuthor(c) && m.bMirrorAngle) a = 360 - a;
    a = std::fmod(a, 360.0);
    if (a < 0) a += 360;
    e.dAngle = a;
    // Offsets are whole cells of 32 plus dots: 2 cells and 5 dots give 69.
    e.dTargetX = m.sTargetXBl * 32.0 + m.sTargetXDot;
    e.dTargetY = m.sTargetYBl * 32.0 + m.sTargetYDot;
    if (MirrorsAuthor(c) && m.bMirrorX) e.dTargetX = -e.dTargetX;
    if (MirrorsAuthor(c) && m.bMirrorY) e.dTargetY = -e.dTargetY;
}

// The motion of a move in a direction: by its angle when it has one.
void DirectionMotion(cChara& c, cFlowCommand& e) {
    const int dir = ResolveDir(c, e.cDir);
    const double s = e.dSpeed;
    CodeMotion(dir, s, e.dMoveX, e.dMoveY, e.nFacingReq);
    // A nonzero angle replaces the coded motion but keeps its facing request. The angle is
    // measured so that 0 points to negative x and 90 to negative y. For example, code 3 with angle
    // 10 gives 190 degrees, about +0.98s on x and +0.17s on y.
    if (e.dAngle != 0) {
        const double a = (BaseAngleOf(dir) + e.dAngle) * kDegree;
        e.dMoveX = -std::cos(a) * s;
        e.dMoveY = -std::sin(a) * s;
    }
    // Ground characters lose all vertical motion, and fixed-facing characters keep their facing.
    if (!c.nFlying) e.dMoveY = 0;
    if (c.Def.FixedFacing != 0) e.nFacingReq = 0;
}

void ApplyMove(cChara& c, double mx, double my, std::int32_t req, cFlowCommand& e, const cEdMove& m,
               int force) {
    // Fixed-facing characters turn here only when force is 1, as it is from the ground turn move.
    if (!m.bKeepFacing && (c.Def.FixedFacing == 0 || force == 1)) {
        if (req == 1) c.nFacing = 0;
        if (req == 2) c.nFacing = 1;
    }
    if (m.bInertia) {
        // Turning against the own speed goes by the turn factor and leaves
        // the brake on; any other acceleration lifts it for this run.
        auto accelerate = [&](double& own, std::int32_t& brake, double motion) {
            // Motion given per second is turned into per-frame acceleration on the own speed.
            double a = PerSecondToPerFrame(motion);
            if ((own < 0 && a > 0) || (own > 0 && a < 0))
                a *= m.dTurnFactor;
            else
                brake = 0;
            // Using the absolute maximum keeps the range valid even for a negative setting; a
            // maximum of 0 pins the own speed at 0.
            own = std::clamp(own + a, -std::abs(e.dMaxSpeed), std::abs(e.dMaxSpeed));
        };
        accelerate(c.dOwnVX, c.bBrake[0], mx);
        accelerate(c.dOwnVY, c.bBrake[1], my);
    } else {
        c.dVX += mx;
        c.dVY += my;
    }
    // Unless the move keeps its own animation, it marks the character moved and picks animation 3
    // when flying or 1 on the ground.
    if (!m.bOwnAnime) {
        c.bMoved = 1;
        c.ChangeAnime(c.nFlying ? 3 : 1, 0);
    }
}

// The first call works out the motion and stores it in the entry. Later calls of the same wait
// reuse it, flipping it only after a turn.
int CmdStraightMove(cChara& c, cFlowCommand& e) {
    if (!e.lpCmd->pMove) return 0;
    const cEdMove& m = *e.lpCmd->pMove;
    ClearMovedFlags(c);
    const cSceneState& s = Scene();
    if (!e.bStarted) {
        e.bStarted = 1;
        ResolveMoveStart(c, e, m);
        if (m.cMode == 0) {
            DirectionMotion(c, e);
        } else {
            // The screen centre is taken in stage coordinates, so each case below gives the vector
            // from the character to its goal.
            const double cx = ScreenCentreX(c) + s.ScrollX.dPos, cy = ScreenCentreY(c) + s.ScrollY.dPos;
            double dx = e.dTargetX, dy = e.dTargetY;
            // Case 0 aims relative to the character's place, case 2 from the view cell and case 3
            // from the scroll position; the +16 aims at a cell's middle. Any other mode uses the
            // offsets as the vector itself.
            switch (m.cCoordMode) {
            case 0:
                dx = e.dTargetX + c.dPlaceX - cx;
                dy = e.dTargetY + c.dPlaceY - cy;
                break;
            case 2:
                dx = s.nViewCol * 32.0 + e.dTargetX + 16 - cx;
                dy = s.nViewRow * 32.0 + e.dTargetY + 16 - cy;
                break;
            case 3:
                dx = s.ScrollX.dPos + e.dTargetX + 16 - cx;
                dy = s.ScrollY.dPos + e.dTargetY + 16 - cy;
                break;
            default:
                break;
            }
            // Normalising gives speed-sized steps: dx 30, dy 40 and speed 5 give 3 and 4. A zero
            // distance leaves no motion.
            const double r = std::sqrt(dx * dx + dy * dy);
            const double sp = e.dSpeed;
            e.dMoveX = e.dMoveY = 0;
            if (r != 0) {
                e.dMoveX = m.bNoMoveX ? 0 : dx / r * sp;
                e.dMoveY = m.bNoMoveY ? 0 : dy / r * sp;
            }
            e.nFacingReq = 0;
            // The 1e-8 margin keeps rounding leftovers from setting a facing request.
            if (c.Def.FixedFacing == 0) e.nFacingReq = e.dMoveX < -1e-8 ? 1 : e.dMoveX > 1e-8 ? 2 : 0;
            if (m.byOpt2 && sp != 0) {
                // The step count is distance over speed, truncated and capped at the int maximum:
                // a distance of 50 at speed 4 gives 12. With byOpt8, a goal nearer than one step
                // gives no motion.
                e.nCount = static_cast<std::int32_t>(std::min(r / std::abs(sp), 2147483647.0));
                if (m.byOpt8 && e.nCount < 1) e.dMoveX = e.dMoveY = 0;
            }
        }
        if (!c.nFlying) e.dMoveY = 0;
    } else {
        if (!c.nFlying) e.dMoveY = 0;
        const bool reverse = SystemData.bStraightMoveA != 0 || m.cMode == 0;
        // A fixed-facing character whose facing changed since the last call flips its motion; this
        // relies on nPrevFacing being saved at the end of every call.
        if (m.bReverseOnTurn && c.Def.FixedFacing == 1 && reverse && c.nFacing != e.nPrevFacing) {
            e.dMoveX = -e.dMoveX;
            e.dMoveY = -e.dMoveY;
        }
    }
    // Unless the system switch is set, the no-move axes are zeroed on every call, in direction
    // mode too.
    if (!SystemData.bStraightMoveB) {
        if (m.bNoMoveX) e.dMoveX = 0;
        if (m.bNoMoveY) e.dMoveY = 0;
    }
    ApplyMove(c, e.dMoveX, e.dMoveY, e.nFacingReq, e, m, 0);
    e.nPrevFacing = c.nFacing;
    return 0;
}

int CmdGroundTurnMove(cChara& c, cFlowCommand& e) {
    if (c.nFlying || !e.lpCmd->pMove) return 0;
    const cEdMove& m = *e.lpCmd->pMove;
    const double s = e.dSpeed;
    // -1 when facing left, +1 when facing right; the motion's sign follows the facing.
    const double f = c.nFacing == 0 ? -1 : 1;
    ClearMovedFlags(c);
    e.dMoveY = 0;
    e.nFacingReq = 0;
    e.dMoveX = f * s;
    // A character being knocked back only walks on; it does not turn.
    if (c.dKnockVX == 0 && c.dKnockVY == 0) {
        // After a bump it faces and walks the other way. When the character it rides is found, the
        // step also gets the offset between that character's x and the ridden rectangle's left,
        // doubled when the offset points the new way.
        if (c.bObjectBump) {
            e.nFacingReq = c.nFacing == 0 ? 2 : 1;
            e.dMoveX = -f * s;
            for (cNpcChara& o : Scene().CharaList) {
                if (o.nId != c.nRiddenId) continue;
                const double d = o.dX - c.RiddenRect.left;
                const bool newWay = c.nFacing == 1 ? d < 0 : d > 0;
                e.dMoveX = -f * s + (newWay ? 2 * d : d);
                break;
            }
            c.bObjectBump = 0;
        } else {
            // The row just below the feet: bottom 63.5 plus 1.1 truncates to 64, and shifting by 5
            // gives row 2.
            const std::int32_t row = static_cast<std::int32_t>(c.dBottom + 1.1) >> 5;
            const bool first = c.IsGroundCell(c.nBlockLeft, row);
            const bool last = c.IsGroundCell(c.nBlockRight, row);
            // Ground under only one edge means the other edge overhangs. The facing request then
            // points toward the grounded side, or the other way for a negative speed while the
            // system switch is off.
            const bool keepSense = SystemData.bGroundTurn == 0 && s < 0;
            if (first && !last) e.nFacingReq = keepSense ? 2 : 1;
            if (last && !first) e.nFacingReq = keepSense ? 1 : 2;
        }
    }
    // A force of 1 lets fixed-facing characters still turn at ledges and bumps.
    ApplyMove(c, e.dMoveX, e.dMoveY, e.nFacingReq, e, m, 1);
    return 0;
}

int CmdAvoidOffscreenMove(cChara& c, cFlowCommand& e) {
    if (!e.lpCmd->pMove) return 0;
    const cEdMove& m = *e.lpCmd->pMove;
    ClearMovedFlags(c);
    const bool right = FacesRight(c);
    const int dir = FacingDirection(e.cDir, right);
    // Each flag collects the three codes that include that side.
    const bool left = dir == kDirCodeLeft || dir == kDirUpLeft || dir == kDirDownLeft;
    const bool rightPart = dir == kDirCodeRight || dir == kDirUpRight || dir == kDirDownRight;
    const bool up = dir == kDirCodeUp || dir == kDirUpLeft || dir == kDirUpRight;
    const bool down = dir == kDirCodeDown || dir == kDirDownLeft || dir == kDirDownRight;
    const double s = e.dSpeed;
    const cSceneState& sc = Scene();
    c.UpdateScreenRect();
    e.dMoveX = e.dMoveY = 0;
    const double v = sc.ScrollX.dAutoSpeed;
    // Without a moving auto scroll, the character is pushed back only when it has passed the 640
    // by 480 screen's 32-pixel margins: past 608 or 448 on the far edges, or under 32 on the near
    // ones.
    if (!sc.ScrollX.bAuto || v == 0 || sc.ScrollX.bFixed) {
        if (left && c.nScrLeft > 608) e.dMoveX = -s;
        if (rightPart && c.nScrRight < 32) e.dMoveX = s;
        if (up && c.nScrTop > 448) e.dMoveY = -s;
        if (down && c.nScrBottom < 32) e.dMoveY = s;
    } else {
        const double u = sc.ScrollY.dAutoSpeed;
        const double p = sc.ScrollX.dPos, q = sc.ScrollY.dPos;
        const double w = sc.ScrollX.nExtent, h = sc.ScrollY.nExtent;
        // With auto scroll, the scroll speed is added so the character keeps pace, and the margin
        // widens by |v+1|. This happens only while the scroll position can still move within the
        // extent minus the screen size.
        if (left && c.nScrLeft > 608 - std::abs(v + 1) && p > 0 && p + v <= w - 640) e.dMoveX = v - s;
        if (rightPart && c.nScrRight < std::abs(v + 1) + 32 && p + v > 0 && p < w - 640) e.dMoveX = v + s;
        if (up && c.nScrTop > 448 - std::abs(u + 1) && q > 0 && q + u <= h - 480) e.dMoveY = u - s;
        if (down && c.nScrBottom < std::abs(u + 1) + 32 && q + u > 0 && q < h - 480) e.dMoveY = u + s;
    }
    if (!c.nFlying) e.dMoveY = 0;
    ApplyMove(c, e.dMoveX, e.dMoveY, 0, e, m, 0);
    // nPhase counts the calls of this wait.
    ++e.nPhase;
    return 0;
}

int CmdDisableMove(cChara& c, cFlowCommand&) {
    // Knockback, applied and own speeds all stop at once, so no inertia carries on.
    c.dKnockVX = c.dKnockVY = 0;
    c.dVX = c.dVY = 0;
    c.dOwnVX = c.dOwnVY = 0;
    ClearMovedFlags(c);
    c.bMoveCancelled = 1;
    return 0;
}

int CmdTurn(cChara& c, cFlowCommand& e) {
    // Only fixed-facing characters are turned by this command.
    if (!c.Def.FixedFacing) return 0;
    // The command acts on phase 0 and then waits until the phase wraps: with an interval of 3 it
    // acts on calls 1, 4 and 7.
    const bool now = e.nPhase == 0;
    if (++e.nPhase >= TurnInterval()) e.nPhase = 0;
    if (!now) return 0;
    const std::int32_t mode = e.lpCmd->vParam.empty() ? 0 : e.lpCmd->vParam[0];
    // Modes 0 and 1 set the facing directly. Modes 2 to 9 come in pairs per target slot (2 and 3
    // use slot 0): even modes face toward the target, odd modes face away. Equal centres count as
    // the target being on the left.
    if (mode == 0 || mode == 1) {
        c.nFacing = mode;
    } else if (mode >= 2 && mode <= 9) {
        const cChara* t = c.TargetAt((mode - 2) / 2);
        if (!t) return 0;
        const bool toward = (mode % 2) == 0;
        const bool targetLeft = ScreenCentreX(*t) <= ScreenCentreX(c);
        c.nFacing = (targetLeft == toward) ? 0 : 1;
    } else if (mode == 10 || mode == 11) {
        // Only a hit side of 0 or 1 is used: mode 10 takes it as the facing, mode 11 the opposite.
        if (c.nBlockHitSide != 0 && c.nBlockHitSide != 1) return 0;
        c.nFacing = mode == 10 ? c.nBlockHitSide : 1 - c.nBlockHitSide;
    }
    return 0;
}

int CmdJump(cChara& c, cFlowCommand& e) {
    ClearMovedFlags(c);
    c.Jump(e);
    // nPhase counts the calls of this wait.
    ++e.nPhase;
    return 0;
}
