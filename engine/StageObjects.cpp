/*
 * Implements the stage objects' construction, copying and destruction, and how they rescale and
 * place their hit rectangles. Every shot that is made, copied, assigned or destroyed bumps the
 * shot change count. A shot's links live in the link vectors of the characters that hold it.
 * UnlinkOwners erases those links and clears both owner pointers, and it runs before an assignment
 * overwrites the shot and when the shot is destroyed. Hit rectangles are built from nParts, which
 * RescaleParts derives from nBaseParts, so the parts are rescaled before UpdatePartsX and
 * UpdatePartsY place them.
 */
#include "engine/StageObjects.h"

#include "engine/Chara.h"
#include "foundation/Saturate.h"

#include <algorithm>
#include <cmath>

cItemObj::cItemObj() {
    // An item object's definition starts with the defaults of a new item.
    Def.Init();
}

void cItemObj::RescaleOffsets(std::int32_t newScale, std::int32_t oldScale) {
    if (newScale == oldScale) return;
    // The item's full height plus its offset moves it up for each step of scale. For example,
    // height 32, offset 0 and scale 1 to 2 gives dY -= 32.
    dY -= static_cast<double>(nHeight + nOffsetY) * (newScale - oldScale);
    RecomputeY();
}

cShotObj::cShotObj() {
    Shot.Reset();
    NoteShotChange();
}

cShotObj::cShotObj(const cShotObj& other) : cStageObj(other) {
    std::copy(std::begin(other.nParts), std::end(other.nParts), nParts);
    std::copy(std::begin(other.nBaseParts), std::end(other.nBaseParts), nBaseParts);
    dPartLeft = other.dPartLeft, dPartTop = other.dPartTop;
    dPartRight = other.dPartRight, dPartBottom = other.dPartBottom;
    HitList = other.HitList;
    Shot = other.Shot;
    nMarkRemove = other.nMarkRemove;
    // Taken from the record's flag rather than the other shot's field, and normalised to 0 or 1.
    bVersusShots = other.Shot.byOpt20 != 0 ? 1 : 0;
    bMoving = other.bMoving;
    nHitEffect = other.nHitEffect;
    Motion = other.Motion;
    NoteShotChange();
    // The links name the original object; a copy starts unlinked.
}

cShotObj& cShotObj::operator=(const cShotObj& other) {
    if (this == &other) return *this;
    // This shot's existing links name it, so they are erased before its fields are replaced.
    UnlinkOwners();
    // The temporary's own destructor runs at return, counting one more change and unlinking
    // nothing, since its owner pointers start null.
    cShotObj copy(other);
    cStageObj::operator=(copy);
    std::copy(std::begin(copy.nParts), std::end(copy.nParts), nParts);
    std::copy(std::begin(copy.nBaseParts), std::end(copy.nBaseParts), nBaseParts);
    dPartLeft = copy.dPartLeft, dPartTop = copy.dPartTop;
    dPartRight = copy.dPartRight, dPartBottom = copy.dPartBottom;
    HitList = std::move(copy.HitList);
    Shot = copy.Shot;
    nMarkRemove = copy.nMarkRemove;
    bVersusShots = copy.bVersusShots;
    bMoving = copy.bMoving;
    nHitEffect = copy.nHitEffect;
    Motion = copy.Motion;
    NoteShotChange();
    return *this;
}

cShotObj::~cShotObj() {
    NoteShotChange();
    UnlinkOwners();
}

int cShotObj::RescaleParts(std::int32_t scale) {
    // A stage's shot hit size may be any 32-bit value: scaled, it stays at
    // the int's end, as the object's own sizes do.
    for (int i = 0; i < 4; ++i) nParts[i] = MulSat32(nBaseParts[i], scale);
    // Always 0.
    return 0;
}

void cShotObj::RescaleOffsets(std::int32_t newScale, std::int32_t oldScale) {
    if (newScale == oldScale) return;
    // Half the height, in integer division, moves the shot. For example, height 15 and scale 1 to
    // 3 gives dY -= 7 * 2 = 14.
    dY -= static_cast<double>(nHeight / 2) * (newScale - oldScale);
    RecomputeY();
}

void cShotObj::UpdatePartsX() {
    // std::trunc cuts toward zero. For example, dX -3.7, inset 4 and width 10 give left 1 and
    // right 10.
    dPartLeft = std::trunc(dX) + nParts[0];
    dPartRight = dPartLeft + nParts[2] - 1;
    NoteShotChange();
}

void cShotObj::UpdatePartsY() {
    dPartTop = std::trunc(dY) + nParts[1];
    dPartBottom = dPartTop + nParts[3] - 1;
    NoteShotChange();
}

void cShotObj::UnlinkOwners() {
    // std::erase drops every entry equal to {this, tag}, so duplicate links all go. A null owner
    // is skipped.
    auto unlink = [this](cChara* owner, std::int32_t tag) {
        if (!owner) return;
        const SHOTLINK link{this, tag};
        std::erase(owner->ShotLinks, link);
    };
    unlink(lpTargetOwner, 0);
    unlink(lpUserOwner, 4);
    lpTargetOwner = nullptr;
    lpUserOwner = nullptr;
}
