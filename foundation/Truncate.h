// Truncation of a double toward zero into a fixed-width integer, saturating
// at the type's ends instead of overflowing; not-a-number gives 0.
#pragma once

#include <cmath>
#include <cstdint>
#include <limits>

template <class Int> inline Int TruncSaturated(double v) {
    if (std::isnan(v)) return 0;
    // The type's range end: 2^31 or 2^63 itself is out. A value truncates to
    // it or past it exactly when the value itself is there, and the
    // conversion of any value strictly inside truncates toward zero by itself.
    constexpr double kTop = -static_cast<double>(std::numeric_limits<Int>::min());
    if (v >= kTop) return std::numeric_limits<Int>::max();
    if (v <= -kTop) return std::numeric_limits<Int>::min();
    return static_cast<Int>(v);
}

inline std::int32_t Trunc32(double v) {
    return TruncSaturated<std::int32_t>(v);
}
inline std::int64_t Trunc64(double v) {
    return TruncSaturated<std::int64_t>(v);
}
