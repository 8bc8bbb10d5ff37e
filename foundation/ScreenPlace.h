// Places and sizes on the screen that are worked out from stored values (a
// position less the scroll position and a hit box's offset, a cell number
// times the cell size, a command's offsets, a scaled picture's size) are kept
// within kScreenReach pixels of the view's corner where they are worked out.
//
// The reach is far beyond anything that shows: the widest map is some 2^20
// pixels, and nothing is drawn larger than the reach, so a place beyond it
// shows nothing whether it stands there or at the reach. And it is small
// enough that the sums the drawing and the tests of play make of these
// values (a place, a size, half of each, another object's place and the
// view's size: a handful of terms) stay inside the int, so they are written
// as plain int sums.
#pragma once

#include "foundation/Truncate.h"

#include <algorithm>
#include <cstdint>

constexpr std::int32_t kScreenReach = std::int32_t{1} << 28;

// `v` brought within the reach on its side.
constexpr std::int32_t ScreenBound(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, -kScreenReach, kScreenReach));
}

// `v` truncated toward zero and brought within the reach; not-a-number gives 0.
inline std::int32_t ScreenBoundTrunc(double v) {
    return ScreenBound(Trunc64(v));
}
