// What is drawn over characters besides their picture: the hint of the item
// an NPC carries, and the darkness of the hero's limited sight.
#include "engine/GraphicSource.h"
#include "engine/HeroChara.h"
#include "engine/NpcChara.h"
#include "foundation/ScreenPlace.h"
#include "graphics/Graphics.h"

#include <algorithm>

namespace {

constexpr int kHintCycle = 96;
constexpr int kHintShownFrom = 64;

} // namespace

bool cNpcChara::StepCarriedItemHint() {
    if (!bHasItem || !bOnScreen || Def.Transparent || DrawState.bHidden) return false;
    const bool shows = nHintCounter % kHintCycle >= kHintShownFrom;
    nHintCounter = (nHintCounter + 1) % kHintCycle;
    return shows;
}

void cNpcChara::DrawCarriedItemHint(DDSURFACEDATA* target) {
    if (!StepCarriedItemHint()) return;
    const int x = nScrLeft + nScrWidth / 2 - 8;
    const int y = nScrTop - 16;
    DrawGraphicSmall(target, x, y, Item.Def.GraphicKind, Item.Def.GraphicIndex, 0);
}

void cHeroChara::DrawSightMask(DDSURFACEDATA* target, DDSURFACEDATA* darkness) {
    const int kind = Def.SightShape;
    if (kind < 1 || kind > 4 || !darkness || darkness->nWidth < 640 || darkness->nHeight < 480) return;
    // The clear circle stands at the darkness surface's centre.
    int ox = darkness->nWidth / 2 - (nScrLeft + nScrWidth / 2);
    const int oy = std::clamp(darkness->nHeight / 2 - (nScrTop + nScrHeight / 2), 0, darkness->nHeight - 480);
    if (kind == 2 || kind == 4) {
        const int facing = nFacing == 1 ? 1 : -1;
        ox += facing * (nScrWidth / 2) - facing * nSightPixels;
    }
    ox = std::clamp(ox, 0, darkness->nWidth - 640);
    DDBltFast(target, 0, 0, 640, 480, darkness, ox, oy, 1);
}

// Where display entry `rect` stands on the screen: 0 the position rectangle,
// 1 to 3 the sub-rectangles (x, y, width, height in view pixels).
void cHeroChara::DisplayRect(std::int32_t rect, std::int32_t& x, std::int32_t& y, std::int32_t& w,
                             std::int32_t& h) const {
    // A stage's hit size can put the offsets at the int's ends: the sums are
    // wide, and the place stands within the screen's reach.
    x = ScreenBound(std::int64_t{nScrLeft} + nOffsetX);
    y = ScreenBound(std::int64_t{nScrTop} + nOffsetY);
    if (rect <= 0 || rect > kDisplayRects - 1) {
        w = nWidth;
        h = nHeight;
        return;
    }
    const cSubRect& r = SubRect[rect - 1];
    x = ScreenBound(std::int64_t{x} + r.nX);
    y = ScreenBound(std::int64_t{y} + r.nY);
    w = r.nW;
    h = r.nH;
}

// One entry for each of the hero's rectangles: the position rectangle and its
// three sub-rectangles. The two order fields are the rectangle's width and
// height, so the larger rectangles are drawn first and the smaller ones stay
// visible over them. The stage settings that give an entry its value and its
// colour index, and the colour table, are not known: both stay 0, and an
// entry without a value is not drawn.
void cHeroChara::BuildDisplays() {
    Displays.clear();
    for (std::int32_t rect = 0; rect < kDisplayRects; ++rect) {
        cDisplayEntry e;
        e.nRect = rect;
        std::int32_t x = 0, y = 0;
        DisplayRect(rect, x, y, e.nOrderA, e.nOrderB);
        Displays.push_back(e);
    }
    std::stable_sort(Displays.begin(), Displays.end(), [](const cDisplayEntry& a, const cDisplayEntry& b) {
        return static_cast<std::int64_t>(a.nOrderA) * a.nOrderB >
               static_cast<std::int64_t>(b.nOrderA) * b.nOrderB;
    });
}

void cHeroChara::DrawDisplays(DDSURFACEDATA* target) const {
    for (const cDisplayEntry& e : Displays) {
        if (e.nValue == 0) continue;
        std::int32_t x = 0, y = 0, w = 0, h = 0;
        DisplayRect(e.nRect, x, y, w, h);
        if (w > 0 && h > 0) DDFillRectColor(target, x, y, w, h, e.dwColour);
    }
}

// The hero's picture, then its display entries in their order.
int cHeroChara::Draw(DDSURFACEDATA* target, int frozen) {
    const int result = cChara::Draw(target, frozen);
    DrawDisplays(target);
    return result;
}
