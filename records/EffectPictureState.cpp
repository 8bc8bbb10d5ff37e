/*
 * Holds the state of one picture shown by a command and draws it each frame. Setup stores the
 * placement, the scaled and bounded size, the timer and the caller values, and clears the latch.
 * Draw first counts the timer down, then asks Position for the top-left on screen. When the
 * picture's anchoring differs from its placement, Draw latches the first position and reuses it in
 * later frames. Finally it blits the picture plainly or stretched, depending on whether it is
 * scaled.
 */
#include "records/EffectPictureState.h"

#include "foundation/Saturate.h"
#include "foundation/ScreenPlace.h"
#include "foundation/Truncate.h"
#include "records/PictureDraw.h"

#include <cmath>
#include <cstdint>

namespace {

void Scroll(double& x, double& y) {
    // Both values start at 0, so they are set whatever GetScroll writes.
    x = y = 0;
    PictureDraw().GetScroll(x, y);
}

} // namespace

std::int32_t ScaleSize(std::int32_t size, std::int32_t scale) {
    // This is a percent scale, rounded half away from zero. Size 33 at scale 150 gives 4950 × 0.01
    // = 49.5, which rounds to 50, and -33 gives -50. The product is taken in 64 bits so that it
    // cannot overflow.
    double v = static_cast<double>(static_cast<std::int64_t>(size) * scale) * 0.01;
    return Trunc32(v < 0 ? v - 0.5 : v + 0.5);
}

void cPictureState::Setup(std::uint16_t pictureId, std::int32_t place, std::int32_t cellX, std::int32_t cellY,
                          std::int32_t offsetX, std::int32_t offsetY, std::int32_t width, std::int32_t height,
                          std::int32_t fixedOnScreen, std::int32_t layer, std::int32_t scale,
                          std::int32_t timeMode, std::int32_t timer, std::int32_t countWhileHeld,
                          std::int32_t charaId, std::int32_t callerA, std::int32_t callerB) {
    wPictureId = pictureId;
    nPlace = place;
    nCellX = cellX;
    nCellY = cellY;
    nOffsetX = offsetX;
    nOffsetY = offsetY;
    // A scale is a whole 32-bit value: the drawn size stands within the
    // screen's reach.
    nWidth = ScreenBound(ScaleSize(width, scale));
    nHeight = ScreenBound(ScaleSize(height, scale));
    // Only a scale of exactly 100 draws with BltFast; any other scale stretches the whole picture
    // into nWidth by nHeight.
    bScaled = scale != 100;
    bFixedOnScreen = fixedOnScreen;
    nLayer = layer;
    nTimeMode = timeMode;
    nTimer = timer;
    bCountWhileHeld = countWhileHeld;
    nCharaId = charaId;
    nCallerValue[0] = callerA;
    nCallerValue[1] = callerB;
    // Clearing the latch makes the next Draw take a fresh position.
    bLatched = 0;
}

// The position of the picture's top-left on the screen before anchoring; false
// for a placement mode that has none (such a picture is not drawn). A
// command's cells and offsets are whole 32-bit values: the sums are wide, and
// the place stands within the screen's reach.
bool cPictureState::Position(std::int32_t& x, std::int32_t& y) {
    double sx, sy;
    switch (nPlace) {
    case PICTURE_SCREEN_CENTRE:
        // x is the offset minus half the width plus 320. A width of 100 with offset 0 gives 270,
        // and an odd width loses its last pixel in the shift.
        x = ScreenBound(std::int64_t{nOffsetX} - (nWidth >> 1) + 320);
        y = ScreenBound(std::int64_t{nOffsetY} - (nHeight >> 1) + 240);
        return true;
    case PICTURE_CHARA_CENTRE:
    case PICTURE_HERO_CENTRE: {
        double cx, cy;
        // When the character is not found, the last known centre stored in dCharaX and dCharaY is
        // used again.
        if (PictureDraw().FindCharaCentre(nCharaId, cx, cy)) {
            dCharaX = cx;
            dCharaY = cy;
        }
        Scroll(sx, sy);
        // The scroll is truncated toward zero before it is subtracted, and the offset is added in
        // 64 bits.
        x = ScreenBound(Trunc64(dCharaX - (nWidth >> 1) - std::trunc(sx)) + nOffsetX);
        y = ScreenBound(Trunc64(dCharaY - (nHeight >> 1) - std::trunc(sy)) + nOffsetY);
        return true;
    }
    case PICTURE_SCREEN_POS:
        // Cells are 32 pixels wide: cell (3, 2) with offset (5, 0) gives (101, 64).
        x = ScreenBound(std::int64_t{nCellX} * 32 + nOffsetX);
        y = ScreenBound(std::int64_t{nCellY} * 32 + nOffsetY);
        return true;
    case PICTURE_STAGE_POS: {
        std::int32_t ox = 0, oy = 0;
        PictureDraw().GetMapOrigin(ox, oy);
        Scroll(sx, sy);
        // The sum is formed in double, so the origin, cell and offset cannot overflow before
        // bounding, and the scroll is subtracted unrounded.
        x = ScreenBoundTrunc((static_cast<double>(ox) + nCellX) * 32 + nOffsetX - sx);
        y = ScreenBoundTrunc((static_cast<double>(oy) + nCellY) * 32 + nOffsetY - sy);
        return true;
    }
    default:
        return false;
    }
}

int cPictureState::Draw(DDSURFACEDATA* target, DDSURFACEDATA* picture, std::int32_t hold) {
    // The timer counts while nothing holds it, or always when bCountWhileHeld is set. Once
    // CountDownPast reports it past, Draw returns 1 without drawing.
    if (nTimeMode == PICTURE_TIMED && (bCountWhileHeld || hold == 0)) {
        if (CountDownPast(nTimer)) return 1;
    }
    std::int32_t x = 0, y = 0;
    // A placement mode with no position returns 0 without drawing.
    if (!Position(x, y)) return 0;

    bool screenAnchored = nPlace == PICTURE_SCREEN_CENTRE || nPlace == PICTURE_SCREEN_POS;
    if (screenAnchored && !bFixedOnScreen) {
        // Stays where it first appeared in the world.
        double sx, sy;
        Scroll(sx, sy);
        if (!bLatched) {
            // The first frame stores the world position, the screen position plus the scroll with
            // 0.5 added. Later frames subtract the current scroll from it. For example, x 50 at
            // scroll 100.2 latches 150, and a later scroll of 110 gives 150 - 109.5 = 40.5 before
            // bounding.
            nLatchX = Trunc32(sx + 0.5 + x);
            nLatchY = Trunc32(sy + 0.5 + y);
            bLatched = 1;
        } else {
            x = ScreenBoundTrunc(nLatchX - (sx - 0.5));
            y = ScreenBoundTrunc(nLatchY - (sy - 0.5));
        }
    } else if (!screenAnchored && bFixedOnScreen) {
        // Stays where it first appeared on the screen.
        if (!bLatched) {
            // The first screen position is kept for every later frame, whatever the world or the
            // character does.
            nLatchX = x;
            nLatchY = y;
            bLatched = 1;
        } else {
            x = nLatchX;
            y = nLatchY;
        }
    }

    if (!bScaled) {
        PictureDraw().BltFast(target, x, y, nWidth, nHeight, picture, 0, 0);
    } else {
        std::int32_t pw = 0, ph = 0;
        // The source rectangle is the picture's whole surface, so the stretch maps all of it onto
        // the scaled size.
        PictureDraw().GetSurfaceSize(picture, pw, ph);
        PictureDraw().BltStretch(target, x, y, nWidth, nHeight, picture, 0, 0, pw, ph);
    }
    // 0 is returned both after drawing and when there is no position; only the timer returns 1.
    return 0;
}
