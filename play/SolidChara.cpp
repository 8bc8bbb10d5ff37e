/*
 * Resolves a character's collisions against other characters whose definition marks them as
 * blocks, and answers queries about touching, standing on and being squeezed by them.
 * SolidCharaContacts is the main entry: each overlapping solid offers a push target for one side,
 * the nearest target per side wins, and then a ceiling bump, a landing or side pushes are applied
 * in a fixed order. After that it fires flows, nudges the character out of map blocks and keeps or
 * drops its ride. Flying characters go through BlockMoverContacts instead. The ride state
 * (nRiddenId, RiddenRect) is written here and read by RideSolidChara, which carries a rider along
 * with the character it stands on. While a cSolidCharaIndex lives for a list, every lookup on that
 * thread walks its cached solid pointers; indexes form a stack and must be destroyed in reverse
 * order of creation.
 */
#include "play/SolidChara.h"

#include "engine/EngineScene.h"
#include "engine/HeroChara.h"
#include "engine/NpcChara.h"
#include "foundation/ErrorLog.h"
#include "play/BlockContacts.h"
#include "play/BlockGrid.h"
#include "play/PlaySettings.h"

#include <algorithm>
#include <optional>

namespace {

// A character counts as a solid other only while its definition has the block flag, it is present
// and not dying, and its id differs from the given serial, so a character never collides with
// itself.
bool IsSolidOther(const cNpcChara& s, std::int32_t ownSerial) {
    return s.Def.BlockChara != 0 && s.bPresent && !s.bDying && s.nId != ownSerial;
}

bool Meets(const cRectD& a, const cRectD& b) {
    return a.IsOverlap(b);
}

// Overlap depth on x with inclusive edges, or zero when the rectangles do not meet. When s starts
// inside a from the right, the depth runs from s.left to a.right; otherwise it runs from a.left to
// s.right. For example, a spanning 0..15 and s spanning 10..25 give 15 - 10 + 1 = 6.
double DepthX(const cRectD& a, const cRectD& s) {
    if (!Meets(a, s)) return 0;
    return a.right >= s.left && s.left > a.left ? a.right - s.left + 1.0 : s.right - a.left + 1.0;
}

// This is the vertical twin of DepthX. Comparing the two depths decides whether a contact is a
// side hit or a top or bottom hit.
double DepthY(const cRectD& a, const cRectD& s) {
    if (!Meets(a, s)) return 0;
    return a.bottom >= s.top && s.top > a.top ? a.bottom - s.top + 1.0 : s.bottom - a.top + 1.0;
}

// A corner cell of the block rectangle, as last computed, is solid for the object's group.
bool CornersSolid(const cStageObj& o) {
    // Only the four corner cells are tested, not the cells between them.
    for (std::int32_t row : {o.nBlockTop, o.nBlockBottom})
        for (std::int32_t col : {o.nBlockLeft, o.nBlockRight})
            if (BlockGrid.Solidity(BlockGrid.CellOf(col, row), o.nGroup) != 0) return true;
    return false;
}

// A linear search by id over the whole list, solid or not. It returns null when no entry has the
// id.
cNpcChara* FindBySerial(cList<cNpcChara>& list, std::int32_t serial) {
    for (cNpcChara& s : list)
        if (s.nId == serial) return &s;
    return nullptr;
}

// The solid characters of `list` in list order, through the index when one
// lives for it; the first for which `visit` answers true, or none.
template <class Visit> cNpcChara* FindSolid(cList<cNpcChara>& list, Visit visit) {
    // While a cSolidCharaIndex is alive for this very list, only its cached pointers are walked.
    // Otherwise every entry is walked and filtered by the block flag, so both paths yield block
    // characters in list order.
    if (const cVector<cNpcChara*>* solids = cSolidCharaIndex::SolidsOf(list)) {
        // By place: a visit never adds to the index, but a walk must not
        // trust an iterator across a call it does not control.
        for (std::size_t i = 0; i < solids->size(); ++i)
            if (visit(*(*solids)[i])) return (*solids)[i];
        return nullptr;
    }
    for (cNpcChara& s : list)
        if (s.Def.BlockChara != 0 && visit(s)) return &s;
    return nullptr;
}

// This visits every solid other character: the inner lambda always answers false, so FindSolid
// never stops early.
template <class Visit> void ForEachSolid(cList<cNpcChara>& list, std::int32_t ownSerial, Visit visit) {
    FindSolid(list, [&](cNpcChara& s) {
        if (IsSolidOther(s, ownSerial)) visit(s);
        return false;
    });
}

// The first solid character meeting `rect`.
cNpcChara* FirstSolidMeeting(cList<cNpcChara>& list, std::int32_t ownSerial, const cRectD& rect) {
    return FindSolid(list,
                     [&](cNpcChara& s) { return IsSolidOther(s, ownSerial) && Meets(rect, PositionOf(s)); });
}

// Every direct position change keeps this order: set the coordinate, then RecomputeX, then
// AfterMoveX. Setting dX alone would skip both follow-up calls.
void PutX(cChara& c, double x) {
    c.dX = x;
    c.RecomputeX();
    c.AfterMoveX();
}

void PutY(cChara& c, double y) {
    c.dY = y;
    c.RecomputeY();
    c.AfterMoveY();
}

// Turns a ceiling hit into a fall. Knock-back speed is cleared, the character is marked jumping
// and airborne with its jump stopped, it takes the ceiling's vertical speed, and it is put at top.
// Its own vertical speed survives only when KeepOwnVerticalSpeed is on.
void HeadBump(cChara& c, double ceilingMove, double top) {
    c.dKnockVY = 0;
    c.bJumping = c.bAirborne = 1;
    c.bJumpStop = 1;
    if (!play_settings::KeepOwnVerticalSpeed()) c.dOwnVY = 0;
    c.dVY = ceilingMove;
    PutY(c, top);
}

// The head bump goes ahead only when the place is free: the character with
// only its top edge put at `top` (its bottom where it is) meets no other
// solid character but the ceiling, and the corner cells it was last found in
// are not solid for it.
bool HeadBumpPlaceFree(cChara& c, double top, std::int32_t ceilingSerial, cList<cNpcChara>& list) {
    // The corner test uses the block rectangle from before the move, so it checks where the
    // character already is, not the pushed place.
    if (CornersSolid(c)) return false;
    const cRectD pushed{c.dX, top, c.dRight, c.dBottom};
    return !FindSolid(list, [&](cNpcChara& s) {
        return IsSolidOther(s, c.nId) && s.nId != ceilingSerial && Meets(pushed, PositionOf(s));
    });
}

// A player-controlled character standing on a solid character clears the
// hero's marker-floor flag (the hero's jump reads it), whoever it is.
void ClearHeroMarkerFloor(const cChara& c) {
    if (c.nControl != 0) return;
    cSceneState& scene = Scene();
    if (!scene.HeroList.empty() && scene.HeroList[0]) scene.HeroList[0]->bMarkerFloor = 0;
}

// Keeps a rider attached: the fall count and knock-back are reset and the ridden id and rectangle
// are stored. RideSolidChara later measures the ridden character's move from this rectangle.
void KeepSupport(cChara& c, const cNpcChara& s) {
    c.nFallCount = 0;
    c.bKnockedBack = 0;
    c.nRiddenId = s.nId;
    c.RiddenRect = PositionOf(s);
}

// A band from the bottom edge to 5 pixels below it. A solid meeting it counts as being under the
// feet.
cRectD FootBand(const cChara& c) {
    return {c.dX, c.dBottom, c.dRight, c.dBottom + 5};
}

// Holds one best push target per side: the position to move to, the pushing character's speed on
// that axis and its id. An empty value means no contact on that side.
struct cCandidate {
    std::optional<double> value;
    double move = 0;
    std::int32_t serial = 0;
    // Held when none is held yet or it is nearer by `better`.
    template <class Better> void Offer(double v, double m, std::int32_t s, Better better) {
        if (!value || better(v, *value)) {
            value = v;
            move = m;
            serial = s;
        }
    }
};

// Comparators for Offer. Greater keeps the largest target, since pushes from the left or from
// above go farthest right or down. Less keeps the smallest, for pushes from the right or from
// below.
const auto Greater = [](double a, double b) { return a > b; };
const auto Less = [](double a, double b) { return a < b; };

// A character that moves as a block (mode 1 or 2) against the solid characters.
int BlockMoverContacts(cChara& c, cList<cNpcChara>& list) {
    const cRectD p = PositionOf(c);
    const double w = c.nWidth, h = c.nHeight;
    cCandidate side[4]; // left, right, top, bottom
    bool touched = false;
    ForEachSolid(list, c.nId, [&](cNpcChara& s) {
        const cRectD r = PositionOf(s);
        if (!Meets(p, r)) return;
        touched = true;
        // The shallower overlap decides the kind of contact: an x depth not above the y depth
        // means the solid is beside the character. The edge probes leave out the corner pixels, so
        // a solid touching only a corner sets no flag.
        if (DepthX(p, r) <= DepthY(p, r)) {
            if (Meets({p.left, p.top + 1, p.left, p.bottom - 1}, r)) {
                c.bContact[0] = 1;
                // Pushed from the left, the character's x becomes one past the solid's right edge.
                // Pushed from the right, it becomes r.left - w; for example, 100 - 16 = 84 for a
                // 16-wide character.
                side[0].Offer(r.right + 1.0, s.dVX, s.nId, Greater);
            }
            if (Meets({p.right, p.top + 1, p.right, p.bottom - 1}, r)) {
                c.bContact[1] = 1;
                side[1].Offer(r.left - w, s.dVX, s.nId, Less);
            }
        } else {
            if (Meets({p.left + 1, p.top, p.right - 1, p.top}, r)) {
                c.bContact[2] = 1;
                side[2].Offer(r.bottom + 1.0, s.dVY, s.nId, Greater);
            }
            if (Meets({p.left + 1, p.bottom, p.right - 1, p.bottom}, r)) {
                c.bContact[3] = 1;
                side[3].Offer(r.top - h, s.dVY, s.nId, Less);
            }
        }
    });
    if (touched) c.TriggerFlows(5);
    const bool any = side[0].value || side[1].value || side[2].value || side[3].value;
    // Mode 2 only reports: it returns 2 when any side is held, and the character is never moved.
    if (c.nBlockMode == 2) return any ? 2 : 0;
    for (int i = 0; i < 4; ++i) {
        if (!side[i].value) continue;
        const bool horizontal = i < 2;
        (horizontal ? c.dKnockVX : c.dKnockVY) = 0;
        const double own = horizontal ? c.dVX : c.dVY;
        // The solid character moves away from this side and the character does not follow it.
        const bool away = (i % 2 == 0) ? side[i].move < 0 : side[i].move > 0;
        const bool follows = (i % 2 == 0) ? own < 0 : own > 0;
        if (away && !follows) {
            c.bContact[i] = 0;
            ResolveSolidCharaAxis(c, horizontal ? 1 : 0);
        } else if (horizontal) {
            c.bObjectBump = 1;
            PutX(c, *side[i].value);
        } else {
            PutY(c, *side[i].value);
        }
    }
    // Mode 1 returns 0 even after being pushed.
    return 0;
}

} // namespace

cRectD PositionOf(const cStageObj& obj) {
    return {obj.dX, obj.dY, obj.dRight, obj.dBottom};
}

int SolidCharaContacts(cChara& c, cList<cNpcChara>& list) {
    // Characters that pass blocks take no part at all. Flying ones are treated as rigid blocks by
    // BlockMoverContacts.
    if (PassesBlocks(c)) return 0;
    if (c.nFlying) return BlockMoverContacts(c, list);

    const cRectD p = PositionOf(c);
    const cRectD q = c.PrevPos;
    const std::int32_t h = c.nHeight, w = c.nWidth;
    // Probe rectangles: upper is the top half, and foot is the bottom third inset by one pixel on
    // each side. Swept spans the previous x extent at the current height and is tested against
    // each solid's previous position.
    const cRectD upper{p.left, p.top, p.right, p.top + h / 2};
    const cRectD foot{p.left + 1, p.bottom - h / 3, p.right - 1, p.bottom};
    const cRectD swept{q.left, p.top, q.right, p.bottom};
    const double subSteps = play_settings::SubStepsDivisor();
    // The thresholds shrink with the sub-step divisor. With a divisor of 2, a fall faster than 1.0
    // counts as fast and the side-versus-ceiling margin is 0.2.
    const double a = 2.0 / subSteps, b = 0.4 / subSteps;
    cCandidate land, ceiling, left, right;
    cNpcChara* support = nullptr;
    bool touched = false, landed = false;

    // Landing keeps the highest platform, meaning the smallest resulting y, and records that same
    // solid as ridden and as support. It does not use Offer because the ride fields must change
    // only with the winner. A rising solid (negative dVY) also sets the bottom contact.
    const auto offerLanding = [&](cNpcChara& s, const cRectD& r) {
        if (s.dVY < 0) c.bContact[3] = 1;
        const double top = r.top - h;
        if (!land.value || top < *land.value) {
            land.value = top;
            land.move = s.dVY;
            land.serial = s.nId;
            c.nRiddenId = s.nId;
            c.RiddenRect = r;
            support = &s;
        }
    };
    // Side targets leave half a pixel more room than in BlockMoverContacts: r.right + 1.5 on the
    // left and r.left - w - 0.5 on the right.
    const auto offerLeft = [&](cNpcChara& s, const cRectD& r) {
        c.bContact[0] = 1;
        left.Offer(r.right + 1.5, s.dVX, s.nId, Greater);
    };
    const auto offerRight = [&](cNpcChara& s, const cRectD& r) {
        c.bContact[1] = 1;
        right.Offer(r.left - w - 0.5, s.dVX, s.nId, Less);
    };

    ForEachSolid(list, c.nId, [&](cNpcChara& s) {
        const cRectD r = PositionOf(s);
        if (!Meets(p, r)) return;
        touched = true;
        const cRectD& sPrev = s.PrevPos;
        if (Meets(upper, r)) {
            // A hit in the upper half has three readings. A fast fall from above a solid's
            // previous top is still a landing. A hit wider than it is deep with the bottom below
            // the solid, or an approach from below without a previous overlap, is a ceiling.
            // Anything else is a side hit.
            if (c.dVY > a && Meets(swept, sPrev) && q.top < sPrev.top) {
                // Fell so fast that its upper half already reaches the platform.
                ErrorLogPrintf("D Hit");
                offerLanding(s, r);
            } else if ((DepthX(upper, r) - DepthY(upper, r) > b && p.bottom > r.bottom) ||
                       (Meets(swept, sPrev) && q.top > sPrev.top && !Meets(q, r))) {
                if (s.dVY > 0) c.bContact[2] = 1;
                ceiling.Offer(r.bottom + 1.0, s.dVY, s.nId, Greater);
                // Riding upward while something presses from above also marks the bottom, so the
                // result can report being squeezed.
                if (c.bOnObject && c.dVY < 0) c.bContact[3] = 1;
            } else {
                const cRectD leftEdge{p.left, p.top, p.left, upper.bottom};
                const cRectD rightEdge{p.right, p.top, p.right, upper.bottom};
                // The edge facing the motion is tried first, so a solid meeting both edges counts
                // only on the leading side.
                if (c.dVX < 0) {
                    if (Meets(leftEdge, r))
                        offerLeft(s, r);
                    else if (Meets(rightEdge, r))
                        offerRight(s, r);
                } else {
                    if (Meets(rightEdge, r))
                        offerRight(s, r);
                    else if (Meets(leftEdge, r))
                        offerLeft(s, r);
                }
            }
        } else if (DepthY(p, r) > DepthX(p, r)) {
            if (Meets({p.right, p.top, p.right, p.bottom}, r)) offerRight(s, r);
            if (Meets({p.left, p.top, p.left, p.bottom}, r)) offerLeft(s, r);
        } else if (Meets(foot, r)) {
            offerLanding(s, r);
        }
    });

    bool sidesDone = false;
    // Resolution order: a ceiling without a landing comes first, then two sides without a landing,
    // then a landing. When both sides and a landing are held, this chain applies no landing, and
    // only the side pushes below act.
    if (ceiling.value && !land.value) {
        // A rising ceiling pushes the character down only into a free place.
        const bool go = ceiling.move >= 0 || HeadBumpPlaceFree(c, *ceiling.value, ceiling.serial, list);
        if (go) {
            HeadBump(c, ceiling.move, *ceiling.value);
            RecheckBlockVertical(c);
        }
    } else if (left.value && right.value) {
        if (!land.value) {
            // Wedged between two solids in midair, the character is bumped under whatever meets
            // its upper half. Both sides are then dropped so it is not pushed sideways.
            if (cNpcChara* s = FirstSolidMeeting(list, c.nId, upper)) HeadBump(c, s->dVY, s->dBottom + 1.0);
            c.bContact[0] = c.bContact[1] = 0;
            left.value.reset();
            right.value.reset();
            sidesDone = true;
        }
    } else if (land.value) {
        if (land.move > 0 && CornersSolid(c)) {
            // Sinking would pull the rider into the map.
            c.bOnObject = 0;
        } else {
            c.dKnockVY = 0;
            landed = true;
            // On first contact with the support, flow 16 fires for control-0 characters and flow
            // 17 for all. While bOnObject stays set, later landings fire neither here.
            if (!c.bOnObject) {
                c.bOnObject = 1;
                if (support) {
                    if (c.nControl == 0) support->TriggerFlowsFrom(16, &c, 0);
                    support->TriggerFlowsFrom(17, &c, 0);
                }
            }
            PutY(c, *land.value);
            c.dVY = 0;
            c.nFallCount = 0;
            c.bJumping = c.bAirborne = 0;
            c.bOffGround = 0;
            c.bKnockedBack = 0;
            // Only control 1 resets bJumpStop. Others call ClearHeroMarkerFloor, which acts only
            // for control 0.
            if (c.nControl == 1)
                c.bJumpStop = 0;
            else
                ClearHeroMarkerFloor(c);
        }
    }

    if (!sidesDone) {
        for (cCandidate* side : {&left, &right}) {
            if (!side->value) continue;
            c.dKnockVX = 0;
            // Being pushed by the very solid it rides sets no object bump. When both sides hold,
            // the right target is put last and wins.
            if (side->serial != c.nRiddenId || !c.bOnObject) c.bObjectBump = 1;
            PutX(c, *side->value);
        }
        // Reached only when a ceiling was handled above while both sides were held. X goes back to
        // its starting value and the character is bumped under the solid meeting its upper half.
        if (left.value && right.value && !land.value) {
            PutX(c, p.left);
            if (cNpcChara* s = FirstSolidMeeting(list, c.nId, upper)) {
                if (s->dVY > 0) c.bContact[2] = 1;
                HeadBump(c, s->dVY, s->dBottom + 1.0);
                c.bContact[0] = c.bContact[1] = 0;
            }
        }
    }

    // Flows of touching and standing on solid characters.
    if (touched) {
        c.TriggerFlows(5);
        if (c.bOnObject) {
            ClearHeroMarkerFloor(c);
            c.TriggerFlows(6);
        }
    } else if (c.bOnObject) {
        ClearHeroMarkerFloor(c);
        c.TriggerFlows(5);
        c.TriggerFlows(6);
    }

    // 2 means squeezed: contacts on both opposite sides of one axis, or any solid still
    // overlapping after the moves above, with the bottom row left out.
    const int result = (c.bContact[0] && c.bContact[1]) || (c.bContact[2] && c.bContact[3]) ||
                               IsSqueezedBySolidChara(c, PositionOf(c))
                           ? 2
                           : 0;

    // Out of map blocks, at most 1.5 pixels per side, toward the solid character of that side.
    const bool byFlags = play_settings::PushOutByContactFlags();
    // PushOutByContactFlags chooses the sides either from the contact flags, which include hits
    // that pushed nothing, or from the held targets.
    const bool sides[4] = {byFlags ? c.bContact[0] != 0 : left.value.has_value(),
                           byFlags ? c.bContact[1] != 0 : right.value.has_value(),
                           byFlags ? c.bContact[2] != 0 : ceiling.value.has_value(),
                           byFlags ? c.bContact[3] != 0 : land.value.has_value()};
    for (int i = 0; i < 4; ++i) {
        if (!sides[i]) continue;
        // The loop stops as soon as the corner test fails. After the fifteenth step it stops
        // whether or not the corners are free.
        for (int k = 0; k < 15 && CornersSolid(c); ++k) {
            if (i < 2)
                PutX(c, c.dX + (i == 0 ? -0.1 : 0.1));
            else
                PutY(c, c.dY + (i == 2 ? -0.1 : 0.1));
        }
    }

    // A character still on an object that did not land this frame stays only if it is not rising
    // on its own and a solid lies in its foot band. It prefers the solid it already rides;
    // otherwise it leaves.
    if (c.bOnObject && !landed) {
        if (c.dOwnVY < 0) {
            c.LeaveObject(1);
        } else if (IsOnSolidChara(c)) {
            if (cNpcChara* s = FindBySerial(list, c.nRiddenId)) KeepSupport(c, *s);
        } else if (cNpcChara* s = FindSupportingChara(c)) {
            KeepSupport(c, *s);
        } else {
            c.LeaveObject(1);
        }
    }
    return result;
}

// Carries a rider by the ridden character's move since RiddenRect was stored. The x shift is added
// to dVX, while dVY is replaced by the y shift only when the ridden character flies or is off
// ground.
void RideSolidChara(cChara& c, cList<cNpcChara>& list) {
    if (c.nFlying) return;
    cNpcChara* s = FindBySerial(list, c.nRiddenId);
    // Nothing happens when the ridden id is no longer in the list.
    if (!s) return;
    c.dVX += s->dX - c.RiddenRect.left;
    if (s->nFlying || s->bOffGround) c.dVY = s->dY - c.RiddenRect.top;
    if (c.nControl == 0) s->TriggerFlowsFrom(16, &c, 0);
    s->TriggerFlowsFrom(17, &c, 0);
}

bool IsTouchingSolidChara(const cStageObj& obj) {
    // IsSolidOther already skips obj's own id, so this reports any overlap with another solid.
    return IsOverlapSolidChara(obj, obj.nId);
}

bool IsOverlapSolidChara(const cStageObj& obj, std::int32_t excludedSerial) {
    if (PassesBlocks(obj)) return false;
    const cRectD r = PositionOf(obj);
    return FindSolid(Scene().CharaList, [&](cNpcChara& s) {
        return IsSolidOther(s, obj.nId) && s.nId != excludedSerial && Meets(r, PositionOf(s));
    });
}

bool IsOnSolidChara(const cChara& c) {
    if (PassesBlocks(c)) return false;
    const cRectD band = FootBand(c);
    return FindSolid(Scene().CharaList, [&](cNpcChara& s) {
        // Only the recorded ridden character counts, and only within the 5-pixel foot band.
        return IsSolidOther(s, c.nId) && s.nId == c.nRiddenId && Meets(band, PositionOf(s));
    });
}

bool IsSqueezedBySolidChara(const cChara& c, const cRectD& rect) {
    if (PassesBlocks(c)) return false;
    cRectD own = PositionOf(c), given = rect;
    // Both rectangles lose their bottom row, so a solid met only at the feet does not count as
    // squeezing.
    own.bottom -= 1;
    given.bottom -= 1;
    return FindSolid(Scene().CharaList, [&](cNpcChara& s) {
        if (!IsSolidOther(s, c.nId)) return false;
        const cRectD r = PositionOf(s);
        return Meets(own, r) || Meets(given, r);
    });
}

cNpcChara* FindSupportingChara(const cChara& c) {
    if (PassesBlocks(c)) return nullptr;
    return FirstSolidMeeting(Scene().CharaList, c.nId, FootBand(c));
}

// Axis 0 resolves x; any other value resolves y. Per side the farthest push is kept: the largest
// r.bottom + 1 from above and the smallest r.top - height from below. When both sides hold, the
// second put wins.
void ResolveSolidCharaAxis(cChara& c, int axis) {
    if (PassesBlocks(c)) return;
    const cRectD p = PositionOf(c);
    std::optional<double> first, second; // top (left), bottom (right)
    std::int32_t firstSerial = 0, secondSerial = 0;
    ForEachSolid(Scene().CharaList, c.nId, [&](cNpcChara& s) {
        const cRectD r = PositionOf(s);
        if (!Meets(p, r)) return;
        if (axis != 0) {
            if (DepthY(p, r) == 0) return;
            if (Meets({p.left + 1, p.top, p.right - 1, p.top}, r)) {
                c.bContact[2] = 1;
                if (!first || r.bottom + 1 > *first) first = r.bottom + 1;
            }
            if (Meets({p.left + 1, p.bottom, p.right - 1, p.bottom}, r)) {
                c.bContact[3] = 1;
                if (!second || r.top - c.nHeight < *second) second = r.top - c.nHeight;
            }
        } else {
            if (DepthX(p, r) == 0) return;
            if (Meets({p.left, p.top + 1, p.left, p.bottom - 1}, r)) {
                c.bContact[0] = 1;
                // The serial of the winning push is kept so that a push by the solid being ridden
                // sets no object bump.
                if (!first || r.right + 1.0 > *first) first = r.right + 1.0, firstSerial = s.nId;
            }
            if (Meets({p.right, p.top + 1, p.right, p.bottom - 1}, r)) {
                c.bContact[1] = 1;
                if (!second || r.left - c.nWidth < *second) second = r.left - c.nWidth, secondSerial = s.nId;
            }
        }
    });
    if (axis != 0) {
        if (first) PutY(c, *first);
        if (second) PutY(c, *second);
        return;
    }
    if (first) {
        if (!(firstSerial == c.nRiddenId && c.bOnObject)) c.bObjectBump = 1;
        PutX(c, *first);
    }
    if (second) {
        if (!(secondSerial == c.nRiddenId && c.bOnObject)) c.bObjectBump = 1;
        PutX(c, *second);
    }
}

namespace {
// The innermost live index on this thread. Each index links to the one before it, forming a stack.
thread_local cSolidCharaIndex* activeIndex = nullptr;
} // namespace

// Registering makes this index the innermost. The destructor restores the previous one, which is
// why indexes must end in reverse order of creation.
cSolidCharaIndex::cSolidCharaIndex(cList<cNpcChara>& list) : list_(list), previous_(activeIndex) {
    Update();
    activeIndex = this;
}

cSolidCharaIndex::~cSolidCharaIndex() {
    activeIndex = previous_;
}

void cSolidCharaIndex::Update() {
    const cNpcChara* last = list_.empty() ? nullptr : &list_.back();
    // Rebuilds only when the list size or the address of its last element changed since the last
    // build. A change that keeps both, such as a block flag flipped on an entry, leaves the cache
    // as it was.
    if (list_.size() == seen_ && last == lastSeen_) return;
    solids_.clear();
    for (cNpcChara& c : list_)
        if (c.Def.BlockChara != 0) solids_.push_back(&c);
    seen_ = list_.size();
    lastSeen_ = last;
}

const cVector<cNpcChara*>* cSolidCharaIndex::SolidsOf(const cList<cNpcChara>& list) {
    // Searches innermost first; the matching index is refreshed before its pointers are handed
    // out.
    for (cSolidCharaIndex* i = activeIndex; i; i = i->previous_) {
        if (&i->list_ != &list) continue;
        i->Update();
        return &i->solids_;
    }
    return nullptr;
}
