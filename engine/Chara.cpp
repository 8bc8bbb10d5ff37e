/*
 * Constructs, copies and destroys characters so that references between characters stay
 * consistent, and places a character by the centre of its screen rectangle. A copy first copies
 * both bases member by member, then RelinkAsCopy registers it with its own targets and parent.
 * Assignment and destruction first drop the old links through UnlinkTargets and ReleaseShots. The
 * centre setters shift dX or dY and then call the AfterMove hooks; the MoveTo variants also zero
 * the sub-step speeds.
 */
#include "engine/Chara.h"

#include "engine/EngineScene.h"
#include "project/SystemData.h"

cChara::cChara() {
    // Sized here, so that indexing by variable number, target slot or key group stays inside the
    // vectors.
    Vars.resize(kCharaVars);
    Targets.resize(kTargetSlots);
    for (auto& groups : KeyGroups) groups.resize(kKeyGroups);
}

cChara::cChara(const cChara& other) : cStageObj(other), cCharaData(other) {
    RelinkAsCopy();
}

cChara& cChara::operator=(const cChara& other) {
    if (this == &other) return *this;
    // The old targets and shots must forget this character before the base assignments overwrite
    // Targets and ShotLinks; otherwise they would keep links to it.
    UnlinkTargets();
    ReleaseShots();
    cStageObj::operator=(other);
    cCharaData::operator=(other);
    RelinkAsCopy();
    return *this;
}

void cChara::RelinkAsCopy() {
    // These came from the source character and describe links to it, not to the copy.
    BackLinks.clear();
    ShotLinks.clear();
    bUnlinked = 0;
    for (std::int32_t slot = 0; slot <= kParentSlot; ++slot)
        if (cChara* target = TargetAt(slot)) target->AddBackLink(*this, slot);
}

void cChara::ReleaseShots() {
    for (const SHOTLINK& link : ShotLinks) {
        auto* shot = dynamic_cast<cShotObj*>(link.lpObject);
        if (!shot) continue;
        // Only an owner field that names this character is cleared.
        if (shot->lpTargetOwner == this) shot->lpTargetOwner = nullptr;
        if (shot->lpUserOwner == this) shot->lpUserOwner = nullptr;
    }
    ShotLinks.clear();
}

cChara::~cChara() {
    UnlinkTargets();
    ReleaseShots();
}

void cChara::CopyFrom(const cChara& other) {
    if (this != &other) *this = other;
}

void cChara::SetPosition(double x, double y) {
    SetCenterX(x);
    SetCenterY(y);
}

void cChara::MoveTo(double x, double y) {
    SetPosition(x, y);
    dVX = dVY = 0;
}

void cChara::SetCenterX(double x) {
    // Shift by the difference from the current centre: with nScrLeft 100 and nScrWidth 32 the
    // centre is 116, so x = 200 adds 84 to dX.
    dX += x - (nScrLeft + nScrWidth / 2);
    AfterMoveX();
}

void cChara::MoveToX(double x) {
    SetCenterX(x);
    dVX = dVY = 0;
}

void cChara::SetCenterY(double y) {
    dY += y - (nScrTop + nScrHeight / 2);
    AfterMoveY();
}

void cChara::MoveToY(double y) {
    SetCenterY(y);
    dVX = dVY = 0;
}

void cChara::RescaleOffsets(std::int32_t newScale, std::int32_t oldScale) {
    // Equal scales return early, so AfterMoveY is not called.
    if (newScale == oldScale) return;
    // Older projects moved the character by its offset; newer ones keep its
    // bottom edge where it stood.
    const double offsets =
        SystemData.bRescaleOffsets ? nBaseOffsetY : static_cast<double>(nBaseOffsetY) + nBaseHeight;
    // With the flag clear, offset 4 and height 28 give 32; going from scale 1 to 2 then lowers dY
    // by 32.
    dY -= offsets * (static_cast<double>(newScale) - oldScale);
    AfterMoveY();
}
