// Status-flag, state and distance conditions of a character.
#include "engine/Chara.h"

#include "engine/CondFields.h"
#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/Motion.h"
#include "engine/StatusFields.h"
#include "foundation/CompareOp.h"
#include "project/Stage.h"

#include <cmath>

// Subject 5 compares the stage's auto-scroll speeds. Any other subject is resolved to a character,
// and one of its definition flags or nUnitScale is compared.
bool cChara::TestStatusCond(const cCond& cond) const {
    const std::int32_t subject = CondSubject(cond);
    const std::int32_t op = CondOperator(cond);
    // An operator outside 0..6 fails before any value is read.
    if (op < 0 || op > 6) return false;
    const std::int32_t value = CondFlagValue(cond);
    std::int32_t left = 0;
    // Subject 5 names no character: what 0 is the x speed, 1 the y speed.
    if (subject == 5) {
        switch (CondWhat(cond)) {
        case 0:
            left = Stage.nAutoScrollSpeedX;
            break;
        case 1:
            left = Stage.nAutoScrollSpeedY;
            break;
        default:
            return false;
        }
        return CompareByOp(left, value, op) != 0;
    }
    const cChara* c = SubjectOf(*this, subject);
    // A missing subject fails whatever the operator.
    if (!c) return false;
    switch (CondWhat(cond)) {
    case 1:
        left = c->Def.Transparent;
        break;
    case 2:
        left = c->Def.FixedFacing;
        break;
    case 3:
        left = c->Def.Flying;
        break;
    case 4:
        left = c->Def.Invincible;
        break;
    case 5:
        left = c->nUnitScale;
        break;
    case 6:
        left = c->Def.ScrollSync;
        break;
    default:
        return false;
    }
    return CompareByOp(left, value, op) != 0;
}

bool cChara::TestStateCond(const cCond& cond) const {
    const std::int32_t state = CondWhat(cond);
    const bool negate = CondNegate(cond);
    const cChara* c = SubjectOf(*this, CondSubject(cond));
    // With no subject, state 4 yields the negate flag, so a negated presence test holds. Every
    // other state fails, even when negated.
    if (!c) return state == 4 ? negate : false;
    bool result = false;
    switch (state) {
    case 0:
        result = c->nFacing == 0;
        break;
    case 1:
        result = c->nFacing == 1;
        break;
    case 2:
        // On the ground: not flying, and either standing on an object or neither jumping nor
        // airborne.
        result = !c->nFlying && (c->bOnObject || !(c->bJumping || c->bAirborne));
        break;
    case 3:
        // The hero's on-screen state is computed by IsOnScreen; any other character reads its
        // stored flag.
        result = dynamic_cast<const cHeroChara*>(c) ? c->IsOnScreen() : c->bOnScreen != 0;
        break;
    case 4:
        // A defeated character counts as absent.
        result = c->bPresent && !c->bDying;
        break;
    default:
        return false;
    }
    return negate ? !result : result;
}

bool cChara::TestDistanceCond(const cCond& cond, cStageObj* other) {
    const std::int32_t subject = CondSubject(cond);
    cStageObj* o = nullptr;
    // Subject 0 is the first hero, 1..4 are targets 1..4 in slots 0..3, and any other value uses
    // the passed object, which may be null.
    if (subject == 0) {
        const cSceneState& s = Scene();
        o = s.HeroList.empty() ? nullptr : s.HeroList[0];
    } else if (subject >= 1 && subject <= 4) {
        o = TargetAt(subject - 1);
    } else {
        o = other;
    }
    if (!o) return false;
    // Measured on the screen rectangles, brought up to date here: the reach
    // the indicators draw from the same rectangle is the reach tested.
    UpdateScreenRect();
    o->UpdateScreenRect();
    // Reach in pixels: 2 blocks and 5 dots give 2 * 16 + 5 = 37.
    const double r = static_cast<double>(CondRangeHbl(cond)) * 16 + CondRangeDots(cond);
    const bool right = nFacing == 1;
    double lo = 0, hi = 0;
    bool result = false;
    // Inclusive overlap of the other object's screen span with [lo, hi].
    const auto overlapsX = [&] { return o->nScrRight >= lo && o->nScrLeft <= hi; };
    const auto overlapsY = [&] { return o->nScrBottom >= lo && o->nScrTop <= hi; };
    switch (CondRangeMode(cond)) {
    case 0:
        // The reach r is passed for both the low and the high side of this character's span.
        ExtentInterval(nScrLeft, nScrWidth, r, r, true, lo, hi);
        result = overlapsX();
        break;
    case 1: // in front
        // Facing right (nFacing 1) puts the whole reach on the high side; facing left puts it on
        // the low side.
        ExtentInterval(nScrLeft, nScrWidth, right ? 0 : r, right ? r : 0, true, lo, hi);
        result = overlapsX();
        break;
    case 2: // behind
        ExtentInterval(nScrLeft, nScrWidth, right ? r : 0, right ? 0 : r, true, lo, hi);
        result = overlapsX();
        break;
    case 3:
        ExtentInterval(nScrTop, nScrHeight, r, r, true, lo, hi);
        result = overlapsY();
        break;
    case 4: // in front, vertically: above while facing left, below while facing right
        ExtentInterval(nScrTop, nScrHeight, right ? 0 : r, right ? r : 0, true, lo, hi);
        result = overlapsY();
        break;
    case 5: // behind, vertically: the other way
        ExtentInterval(nScrTop, nScrHeight, right ? r : 0, right ? 0 : r, true, lo, hi);
        result = overlapsY();
        break;
    case 6: {
        // Distance between the centres: dx 30 and dy 40 give 50, which holds for any r of 50 or
        // more.
        const double dx = (o->nScrLeft + o->nScrWidth / 2) - (nScrLeft + nScrWidth / 2);
        const double dy = (o->nScrTop + o->nScrHeight / 2) - (nScrTop + nScrHeight / 2);
        result = std::sqrt(dx * dx + dy * dy) <= r;
        break;
    }
    default:
        return false;
    }
    // Negation applies to every mode, but not when no object was found, since that case returned
    // false earlier.
    return CondNegate(cond) ? !result : result;
}
