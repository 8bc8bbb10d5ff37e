/*
 * Checks that Trunc32 and Trunc64 drop a double's fraction toward zero, clamp values beyond the
 * integer type's range to its minimum or maximum, and turn NaN into zero. The 32-bit cases run
 * from a table, and each failure prints its input. The 64-bit cases are written out one by one.
 */
#include "foundation/Truncate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

TEST(Truncate, TowardZeroAndSaturatingAtBothEndsOfTheType) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    constexpr std::int32_t lo = std::numeric_limits<std::int32_t>::min(),
                           hi = std::numeric_limits<std::int32_t>::max();
    // Values next to each end show where truncation stops and clamping starts. 2147483647.5
    // truncates to exactly hi, while 2147483648.0 is one past hi and clamps.
    const struct {
        double v;
        std::int32_t want;
    } cases32[] = {{0.0, 0},
                   {-0.0, 0},
                   {0.99, 0},
                   {-0.99, 0},
                   {7.5, 7},
                   {-7.5, -7},
                   {2147483646.75, 2147483646},
                   {2147483647.5, hi},
                   {2147483648.0, hi},
                   {1e300, hi},
                   {inf, hi},
                   {-2147483647.5, -2147483647},
                   {-2147483648.0, lo},
                   {-2147483648.5, lo},
                   {-1e300, lo},
                   {-inf, lo},
                   {std::nan(""), 0}};
    for (const auto& c : cases32) EXPECT_EQ(Trunc32(c.v), c.want) << c.v;

    constexpr std::int64_t lo64 = std::numeric_limits<std::int64_t>::min();
    constexpr std::int64_t hi64 = std::numeric_limits<std::int64_t>::max();
    EXPECT_EQ(Trunc64(-3.9), -3);
    EXPECT_EQ(Trunc64(4294967296.5), 4294967296);
    EXPECT_EQ(Trunc64(9223372036854775808.0), hi64);                // 2^63
    // 2^63 - 1024 is exactly representable and fits, so it comes back unchanged. 2^63 itself does
    // not fit and clamps to hi64.
    EXPECT_EQ(Trunc64(9223372036854774784.0), 9223372036854774784); // the largest double below 2^63
    EXPECT_EQ(Trunc64(-9223372036854775808.0), lo64);
    EXPECT_EQ(Trunc64(-inf), lo64);
    EXPECT_EQ(Trunc64(std::nan("")), 0);
}
