/*
 * Tests the scroll helpers on a bare cScroll: ClampScroll pulls dPos into the area limits and
 * reports whether a limit was met, SetScrollLimits derives the limits in pixels, SetAutoScroll and
 * StepScroll move the position, and BitLength counts bits.
 */
#include "play/Camera.h"
#include "engine/EngineScene.h"
#include "fixtures/PlayStage.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <type_traits>

TEST(Camera, ClampKeepsThePositionInsideTheLimits) {
    struct Case {
        const char* what;
        std::int32_t first, last;
        double pos;
        double expected;
        int atLimit;
    };
    // With a 640 view, 1500 stops at 1600 - 640 = 960; in the narrow map 640 - 640 = 0 lies below
    // the lower limit 320, and the lower limit wins.
    const Case cases[] = {
        {"below the lower limit", 320, 1600, 100, 320, 1},
        {"at the lower limit with room", 320, 1600, 320, 320, 0},
        {"past the far end", 320, 1600, 1500, 960, 1},
        {"a map narrower than the view", 320, 640, 400, 320, 1},
    };
    for (const Case& c : cases) {
        cScroll s;
        s.nViewSize = 640;
        s.nAreaFirst = c.first;
        s.nAreaLast = c.last;
        s.dPos = c.pos;
        EXPECT_EQ(ClampScroll(s), c.atLimit) << c.what;
        EXPECT_DOUBLE_EQ(s.dPos, c.expected) << c.what;
    }
}

TEST(Camera, LimitsComeFromTheStageSettingsOrTheMap) {
    cScroll s;
    s.nExtent = (50 + 20) * 32;
    // Both flags set: first is 5 x 32 + 320 = 480 and last is 320 + (20 + 1) x 32 = 992.
    SetScrollLimits(s, 5, 20, 1, 1);
    EXPECT_EQ(s.nAreaFirst, 5 * 32 + 320);
    EXPECT_EQ(s.nAreaLast, 320 + 21 * 32);
    // Flags clear: the lower limit is 320 and the upper one is nExtent - 320 = 2240 - 320 = 1920.
    SetScrollLimits(s, 5, 20, 0, 0);
    EXPECT_EQ(s.nAreaFirst, 320);
    EXPECT_EQ(s.nAreaLast, (50 + 10) * 32);
    SetScrollLimits(s, 20, 5, 1, 1);
    EXPECT_EQ(s.nAreaLast, s.nAreaFirst) << "last before first: no room";
}

// The lower and upper limits are ints: block numbers whose limit lies beyond
// the int range give a limit at its end, and the view's position stays within
// them (a screen position computed from it then fits an int).
TEST(Camera, ScrollLimitsAreIntsAndStayAtTheIntsEnds) {
    static_assert(std::is_same_v<decltype(cScroll::nAreaFirst), std::int32_t>);
    static_assert(std::is_same_v<decltype(cScroll::nAreaLast), std::int32_t>);
    cScroll s;
    s.nViewSize = 640;
    s.nExtent = (50 + 20) * 32;
    SetScrollLimits(s, INT32_MIN, INT32_MAX, 1, 1);
    EXPECT_EQ(s.nAreaFirst, INT32_MIN);
    EXPECT_EQ(s.nAreaLast, INT32_MAX);
    SetScrollLimits(s, INT32_MAX / 32 - 9, INT32_MIN / 32, 1, 1);
    EXPECT_EQ(s.nAreaFirst, INT32_MAX) << "(first x 32 + 320) just past the end";
    EXPECT_EQ(s.nAreaLast, INT32_MAX) << "last before first: no room";
    // -67108864 x 32 is exactly INT32_MIN, so adding 320 stays in range; last -1 gives 320 + 0 x
    // 32 = 320.
    SetScrollLimits(s, -67108864, -1, 1, 1);
    EXPECT_EQ(s.nAreaFirst, INT32_MIN + 320) << "the lowest that fits is kept as it is";
    EXPECT_EQ(s.nAreaLast, 320);
    s.dPos = -1e300;
    EXPECT_EQ(ClampScroll(s), 1);
    EXPECT_EQ(s.dPos, INT32_MIN + 320);
    s.dPos = 1e300;
    EXPECT_EQ(ClampScroll(s), 1);
    // The far end is the upper limit minus the view size, 320 - 640 = -320.
    EXPECT_EQ(s.dPos, 320 - 640);
}

TEST(Camera, AutoScrollMovesSpeedTimesATenthPerSubStep) {
    cGameGlobalsGuard globals;
    Stage.SetLevel(2);
    cScroll s;
    s.nViewSize = 640;
    s.nAreaFirst = 320;
    s.nAreaLast = 4000;
    s.dPos = 320;
    // The speed for 30 is 30 x 0.1 divided by the stage's sub-step count, and one StepScroll adds
    // it once.
    SetAutoScroll(s, 1, 30);
    EXPECT_DOUBLE_EQ(s.dAutoSpeed, 30 * 0.1 / Stage.dSubSteps);
    StepScroll(s);
    EXPECT_DOUBLE_EQ(s.dPos, 320 + 30 * 0.1 / Stage.dSubSteps);
    SetAutoScroll(s, 0, 30);
    EXPECT_EQ(s.bAuto, 0);
    EXPECT_DOUBLE_EQ(s.dAutoSpeed, 0);
}

TEST(Camera, TheRowShiftIsTheBitLengthOfTheWidthPlus19) {
    // 39 is binary 100111, six bits; 64 needs seven.
    EXPECT_EQ(BitLength(0), 0);
    EXPECT_EQ(BitLength(20 + 19), 6);
    EXPECT_EQ(BitLength(45 + 19), 7);
}
