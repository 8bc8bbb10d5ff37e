// 32-bit arithmetic on values read from files, done wide and brought back to
// 32 bits at the type's ends: a result that would wrap round (undefined for
// signed integers) stays at the nearer end instead. Stored values are never
// changed by it, only what is computed from them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

inline std::int32_t Saturate32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max()));
}

inline std::int32_t MulSat32(std::int32_t a, std::int32_t b) {
    return Saturate32(static_cast<std::int64_t>(a) * b);
}

// Counts a time (frames from a stored value) down by one, staying at the int's
// lower end: true once it has run out (below 0).
inline bool CountDownPast(std::int32_t& frames) {
    if (frames > std::numeric_limits<std::int32_t>::min()) --frames;
    return frames < 0;
}
