/*
 * Sets up and moves the stage view's two scroll axes. SetUpScrollAxes derives each axis from the
 * map size and stage settings: pixel extent with margins, out-of-map bounds, auto-scroll speed and
 * area limits, with the view starting at the area's first edge. StepScroll and CentreScrollOn move
 * a position, and ClampScroll pulls it back inside the area.
 */
#include "play/Camera.h"

#include "engine/Chara.h"
#include "engine/EngineScene.h"
#include "foundation/Saturate.h"
#include "project/Stage.h"

#include <algorithm>

int ClampScroll(cScroll& axis) {
    if (axis.dPos < axis.nAreaFirst) {
        axis.dPos = axis.nAreaFirst;
        return 1;
    }
    // A view ending exactly at nAreaLast also answers 1, though its position stays the same.
    if (axis.dPos + axis.nViewSize < axis.nAreaLast) return 0;
    axis.dPos = static_cast<double>(axis.nAreaLast) - axis.nViewSize;
    // An area narrower than the view keeps its first edge: first 64, last 400 and view 640 give
    // -240, then 64.
    if (axis.dPos < axis.nAreaFirst) axis.dPos = axis.nAreaFirst;
    return 1;
}

void StepScroll(cScroll& axis) {
    axis.dPos += axis.dAutoSpeed;
    ClampScroll(axis);
}

void SetAutoScroll(cScroll& axis, std::int32_t on, std::int32_t speedValue) {
    if (on) {
        const double factor = Stage.dSubSteps > 0 ? Stage.dSubSteps : 1.0;
        // The speed value is in tenths of a pixel, shared over the sub-steps: value 30 with
        // dSubSteps 2 moves dPos 1.5 pixels per StepScroll.
        axis.dAutoSpeed = speedValue * 0.1 / factor;
        axis.bAuto = 1;
    } else {
        axis.dAutoSpeed = 0;
        axis.bAuto = 0;
    }
}

namespace {

// The playable end of an axis of `blocks` map blocks, in stage pixels.
double MarginEnd(std::int32_t blocks) {
    // Equals (blocks + kMapMargin) * 32, worked in 64 bits so a large block count cannot overflow.
    const std::int64_t end = (static_cast<std::int64_t>(blocks) + 2 * kMapMargin - kMapMargin) * 32;
    return end < 0 ? 0.0 : static_cast<double>(end);
}

} // namespace

void SetScrollLimits(cScroll& axis, std::int32_t first, std::int32_t last, std::int32_t useFirst,
                     std::int32_t useLast) {
    // The limits are ints: a block number far beyond the map gives a limit at
    // the int's end. nExtent is the map with its margins (set up before the limits).
    const std::int32_t end = std::max(axis.nExtent - kMarginPixels, 0);
    // With first 2 the area starts 64 pixels past the near margin; with last 9 it ends after block
    // 9, 320 pixels past it.
    axis.nAreaFirst = useFirst ? Saturate32(std::int64_t{first} * 32 + kMarginPixels) : kMarginPixels;
    axis.nAreaLast = useLast ? Saturate32(kMarginPixels + (std::int64_t{last} + 1) * 32) : end;
    if (axis.nAreaLast < axis.nAreaFirst) axis.nAreaLast = axis.nAreaFirst;
}

std::int32_t BitLength(std::int32_t value) {
    std::int32_t n = 0;
    // Shifts the value as unsigned, so a negative value gives 32.
    for (std::uint32_t v = static_cast<std::uint32_t>(value); v != 0; v >>= 1) ++n;
    return n;
}

void SetUpScrollAxes(cSceneState& scene, const cStage& stage) {
    const std::int32_t cols = std::max(stage.nMapWidth, 0);
    const std::int32_t rows = std::max(stage.nMapHeight, 0);
    scene.nMapCols = cols + 2 * kMapMargin;
    scene.nMapRows = rows + 2 * kMapMargin;
    // The row shift of the grid: 100 columns give BitLength(119) = 7, a pitch of 128 cells.
    scene.nGridPitch = BitLength(cols + 19);
    scene.nViewCol = kMapMargin;
    scene.nViewRow = kMapMargin;

    struct Axis {
        cScroll& scroll;
        std::int32_t blocks, view, autoOn, autoSpeed, first, last, useFirst, useLast;
    };
    const Axis axes[2] = {
        {scene.ScrollX, cols, 640, stage.bAutoScrollX, stage.nAutoScrollSpeedX, stage.nScrollMinX,
         stage.nScrollMaxX, stage.bScrollMinX, stage.bScrollMaxX},
        {scene.ScrollY, rows, 480, stage.bAutoScrollY, stage.nAutoScrollSpeedY, stage.nScrollMinY,
         stage.nScrollMaxY, stage.bScrollMinY, stage.bScrollMaxY},
    };
    for (const Axis& a : axes) {
        cScroll& s = a.scroll;
        s = cScroll{};
        s.nViewSize = a.view;
        s.nExtent = (a.blocks + 2 * kMapMargin) * 32;
        // Objects count as out of the map two blocks beyond its playable area.
        s.dOuterFirst = kMarginPixels - 64.0;
        s.dOuterLast = MarginEnd(a.blocks) + 64.0;
        SetAutoScroll(s, a.autoOn, a.autoSpeed);
        SetScrollLimits(s, a.first, a.last, a.useFirst, a.useLast);
        s.dPos = s.nAreaFirst;
    }
    const double w = scene.ScrollX.nExtent, h = scene.ScrollY.nExtent;
    scene.StageBounds = {cRectD{kMarginPixels, kMarginPixels, MarginEnd(cols) - 1, MarginEnd(rows) - 1},
                         cRectD{0, 0, w - 1, h - 1}};
}

void CentreScrollOn(cSceneState& scene, const cChara& hero) {
    scene.ScrollX.dPos = hero.dX - 320 + hero.nWidth / 2;
    ClampScroll(scene.ScrollX);
    scene.ScrollY.dPos = hero.dY - 240 + hero.nHeight / 2;
    ClampScroll(scene.ScrollY);
}
