#include "foundation/Timing.h"

#include "foundation/PresentationTiming.h"
#include "platform/Clock.h"

#include <functional>

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

// Every test runs on a virtual clock that Sleep moves on.
struct VirtualTime : ::testing::Test {
    VirtualTime() {
        UseVirtualClock(5000, true);
        ResetTimingState();
    }
    ~VirtualTime() override {
        ResetTimingState();
        UseRealClock();
    }
};

using FramePacing = VirtualTime;

// A presentation that records the timing texts it is given.
class cRecordingTiming : public cPresentationTiming {
public:
    bool pacedByGrid = true;
    std::function<void(const void*, int, int, const std::string&)> draw;
    bool PacedByGrid() override { return pacedByGrid; }
    void DrawTimingText(const void* font, int x, int y, const std::string& text) override {
        draw(font, x, y, text);
    }
};

TEST_F(FramePacing, EachFrameWaitsAWholeNumberOfMillisecondsAfterTheLast) {
    for (DWORD fps : {30u, 50u, 60u, 75u, 144u}) {
        ResetTimingState();
        DWORD start = timeGetTime();
        int sleepsBefore = VirtualClockSleeps();
        std::vector<DWORD> times;
        for (DWORD i = 0; i <= fps * 3; ++i) {
            WaitNextFrame(fps);
            times.push_back(timeGetTime());
        }
        EXPECT_EQ(times.front(), start) << fps; // the first frame is due at once
        // One sleep to each frame's due time, not one per millisecond.
        EXPECT_EQ(VirtualClockSleeps() - sleepsBefore, static_cast<int>(fps * 3)) << fps;
        for (std::size_t i = 1; i < times.size(); ++i)
            EXPECT_EQ(times[i] - times[i - 1], 1000 / fps) << fps << " frame " << i;
    }
}

TEST_F(FramePacing, SixtyFramesASecondComeEverySixteenMillisecondsAndFpsZeroNeverWaits) {
    EXPECT_TRUE(LimitFrameRate(60)); // the first call
    AdvanceVirtualClock(15);
    EXPECT_FALSE(LimitFrameRate(60));
    AdvanceVirtualClock(1);
    EXPECT_TRUE(LimitFrameRate(60)); // 16 ms later

    ResetTimingState();
    DWORD start = timeGetTime();
    int frames = 0;
    while (timeGetTime() - start < 1000) {
        WaitNextFrame(60);
        if (timeGetTime() - start < 1000) ++frames;
    }
    EXPECT_EQ(frames, 63); // at 0, 16, ..., 992 ms
    DWORD now = timeGetTime();
    EXPECT_TRUE(LimitFrameRate(0));
    EXPECT_TRUE(LimitFrameRate(0));
    EXPECT_EQ(timeGetTime(), now);
}

TEST_F(FramePacing, ALateFrameIsFollowedAWholeStepLaterNotByABurst) {
    EXPECT_TRUE(LimitFrameRate(60));
    AdvanceVirtualClock(100); // a long frame
    EXPECT_TRUE(LimitFrameRate(60));
    EXPECT_FALSE(LimitFrameRate(60)); // no catching up
    AdvanceVirtualClock(15);
    EXPECT_FALSE(LimitFrameRate(60));
    AdvanceVirtualClock(1);
    EXPECT_TRUE(LimitFrameRate(60));
}

TEST_F(FramePacing, PresentationGridDrawsTheTimingTextAfterShownFrames) {
    std::vector<std::string> texts;
    int font = 0;
    cRecordingTiming timing;
    timing.draw = [&](const void* f, int x, int y, const std::string& text) {
        EXPECT_EQ(f, &font);
        EXPECT_EQ(x, 0);
        EXPECT_EQ(y, 16);
        texts.push_back(text);
    };
    cScopedPresentationTiming guard(timing);
    int due = 0;
    for (int ms = 0; ms < 1000; ++ms) {
        if (IsNextFrameDue(60, true, &font)) ++due;
        Sleep(1);
    }
    // Frames 1 to 59 at 5017, 5034, ..., 5984 ms (5000 + n x 16.67, the first
    // whole millisecond on or after it); the 60th starts the grid again from
    // that moment, so its frame 0 comes at once, at 5985.
    EXPECT_EQ(due, 61);
    ASSERT_EQ(texts.size(), 61u);
    EXPECT_EQ(texts.front(), "FPS-Ave 0(0)\ndwTime_OneSec 5000\nnFrameCt_OneSec 1");
    EXPECT_EQ(texts[1], "FPS-Ave 0(0)\ndwTime_OneSec 5000\nnFrameCt_OneSec 2");
    EXPECT_EQ(texts[59], "FPS-Ave 0(0)\ndwTime_OneSec 5984\nnFrameCt_OneSec 0");
    EXPECT_EQ(texts.back(), "FPS-Ave 0(0)\ndwTime_OneSec 5984\nnFrameCt_OneSec 1");
    // Frames 1 to 3 of the new grid were due at 6000.7, 6017.3 and 6034:
    // frames the grid has passed come one after the other.
    SetVirtualClock(6040);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(IsNextFrameDue(60, false, nullptr)) << i;
    EXPECT_FALSE(IsNextFrameDue(60, false, nullptr));
    // Without show no text; when the presentation does not pace by the grid, or
    // at fps 0, every frame is due.
    timing.pacedByGrid = false;
    EXPECT_TRUE(IsNextFrameDue(60, false, nullptr));
    EXPECT_TRUE(IsNextFrameDue(0, false, nullptr));
    EXPECT_EQ(texts.size(), 61u);
}

TEST_F(FramePacing, PresentationWaitSleepsOnceToEachFrameOfItsGrid) {
    cRecordingTiming timing;
    int drawn = 0;
    timing.draw = [&](const void*, int, int, const std::string&) { ++drawn; };
    cScopedPresentationTiming guard(timing);
    int font = 0;
    DWORD start = timeGetTime();
    int sleepsBefore = VirtualClockSleeps();
    std::vector<DWORD> times;
    for (int i = 0; i <= 120; ++i) {
        WaitUntilNextFrameDue(60, true, &font);
        times.push_back(timeGetTime() - start);
    }
    // Frame 0 of each grid is due at its start: no sleep for it.
    EXPECT_EQ(VirtualClockSleeps() - sleepsBefore, 118);
    EXPECT_EQ(drawn, 121);
    EXPECT_EQ(times[1], 17u);
    EXPECT_EQ(times[59], 984u); // the 60th frame starts the next grid
    EXPECT_EQ(times[60], 984u);
    EXPECT_EQ(times[61], 1001u);
    EXPECT_EQ(times[120], 1968u);
    // Not paced by the grid: no wait at all.
    timing.pacedByGrid = false;
    sleepsBefore = VirtualClockSleeps();
    WaitUntilNextFrameDue(60, false, nullptr);
    EXPECT_EQ(VirtualClockSleeps(), sleepsBefore);
}

TEST_F(VirtualTime, CountFpsGivesTheFramesOfTheLastFullSecond) {
    for (int i = 0; i < 60; ++i) {
        EXPECT_EQ(CountFPS(1), 0u);
        Sleep(16);
    }
    EXPECT_EQ(timeGetTime(), 5960u);
    Sleep(40);
    EXPECT_EQ(CountFPS(1), 60u); // this call is not counted
    EXPECT_EQ(CountFPS(0), 60u);
    EXPECT_EQ(CountFPS(1), 60u);
}

TEST_F(VirtualTime, StopwatchKeepsItsLastMeasure) {
    EXPECT_EQ(StartStopwatch(), 5000u);
    Sleep(7);
    EXPECT_EQ(GetStopwatchTime(0), 0u);
    EXPECT_EQ(GetStopwatchTime(1), 7u);
    Sleep(5);
    EXPECT_EQ(GetStopwatchTime(0), 7u);
    EXPECT_EQ(GetStopwatchTime(1), 12u);
}

TEST_F(VirtualTime, EveryNthCallModes) {
    struct Step {
        int mode, n, result;
    } steps[] = {
        {1, 3, 0},
        {1, 3, 0},
        {1, 3, 1},
        {2, 0, 1},
        {1, 3, 0},
        {2, 0, 0},
        {1, 3, 0},
        {1, 3, 1},
        {1, 60, 0},
        {0, 0, 0},
        {2, 0, 1},
        // A counter already past a smaller n fires at once.
        {1, 5, 0},
        {1, 5, 0},
        {1, 5, 0},
        {1, 2, 1},
    };
    int i = 0;
    for (const Step& s : steps) EXPECT_EQ(EveryNthCall(s.mode, s.n), s.result) << "step " << i++;
}

} // namespace
