#include "foundation/Timing.h"

#include "foundation/ErrorLog.h"
#include "foundation/PresentationTiming.h"
#include "platform/Clock.h"

#include <cmath>
#include <cstdint>

namespace {

// The frame wait's pacing: each frame sets the next one a whole number of
// milliseconds (1000 / fps, rounded down) after the moment it was let through.
struct FrameStep {
    bool started = false;
    DWORD next = 0; // the next frame's time

    bool Due(DWORD now, DWORD fps) {
        if (!started) {
            started = true;
            next = now;
        }
        if (fps == 0) return true;
        if (static_cast<std::int32_t>(now - next) < 0) return false;
        next = now + 1000 / fps;
        return true;
    }

    // Milliseconds from now until the next frame is due (0: due now).
    DWORD MsUntilDue(DWORD now) const {
        const std::int32_t wait = static_cast<std::int32_t>(next - now);
        return started && wait > 0 ? static_cast<DWORD>(wait) : 0;
    }
};

// The presentation's pacing: frame n of a grid is due at start + n x 1000 / fps
// (in floating point); after fps frames the grid starts again from that moment.
// Frames the grid has passed are let through one after the other.
struct FrameGrid {
    bool started = false;
    DWORD start = 0;
    DWORD frame = 0; // the next frame's number

    double DueTime(DWORD fps) const { return start + 1000.0 / fps * frame; }

    bool Due(DWORD now, DWORD fps) {
        if (!started) {
            started = true;
            start = now;
            frame = 0;
        }
        if (DueTime(fps) > now) return false;
        if (++frame >= fps) {
            frame = 0;
            start = now;
        }
        return true;
    }

    DWORD MsUntilDue(DWORD now, DWORD fps) const {
        if (!started || fps == 0) return 0;
        const double wait = std::ceil(DueTime(fps)) - now;
        return wait > 0 ? static_cast<DWORD>(wait) : 0;
    }
};

struct TimingState {
    DWORD stopwatchStart = 0;
    DWORD stopwatchResult = 0;
    int callCounter = 0;
    bool fpsStarted = false;
    DWORD fpsSecondStart = 0;
    DWORD fpsCount = 0;
    DWORD fpsResult = 0;
    FrameStep limitStep;
    FrameGrid presentGrid;
    cFpsRing stopwatchRing;
    cFpsRing fpsRing;
    bool shown = true;
};

TimingState& Timings() {
    static TimingState s;
    return s;
}

} // namespace

void cFpsRing::Add(DWORD time) {
    dwTimes[nIndex++] = time;
    if (nIndex < 16) return;
    nIndex = 0;
    std::uint64_t sum = 0;
    for (DWORD t : dwTimes) sum += t;
    dwAverage = static_cast<DWORD>(sum >> 4);
}

DWORD StartStopwatch() {
    Timings().stopwatchStart = timeGetTime();
    return Timings().stopwatchStart;
}

DWORD GetStopwatchTime(int measure) {
    TimingState& s = Timings();
    if (measure) s.stopwatchResult = timeGetTime() - s.stopwatchStart;
    return s.stopwatchResult;
}

int EveryNthCall(int mode, int n) {
    int& counter = Timings().callCounter;
    if (mode == 0) {
        counter = 0;
        return 0;
    }
    if (mode == 2) return counter == 0 ? 1 : 0;
    if (++counter >= n) {
        counter = 0;
        return 1;
    }
    return 0;
}

DWORD CountFPS(int count) {
    TimingState& s = Timings();
    DWORD now = timeGetTime();
    if (!s.fpsStarted) {
        s.fpsStarted = true;
        s.fpsSecondStart = now;
    }
    if (count) {
        if (now - s.fpsSecondStart >= 1000) {
            s.fpsResult = s.fpsCount;
            s.fpsSecondStart = now;
            s.fpsCount = 0;
        } else {
            ++s.fpsCount;
        }
    }
    return s.fpsResult;
}

bool LimitFrameRate(DWORD fps) {
    return Timings().limitStep.Due(timeGetTime(), fps);
}

void WaitNextFrame(DWORD fps) {
    // One sleep to the due time; the clock only counts whole milliseconds, so
    // a wake-up a moment early sleeps the last one again.
    while (!LimitFrameRate(fps)) {
        DWORD wait = Timings().limitStep.MsUntilDue(timeGetTime());
        Sleep(wait > 0 ? wait : 1);
    }
}

bool IsNextFrameDue(DWORD fps, bool show, const void* font) {
    TimingState& s = Timings();
    if (!PresentationTiming().PacedByGrid() || fps == 0) return true;
    bool drawText = show && font;
    if (drawText && s.shown) {
        // Samples are taken only after a frame that showed the text.
        s.shown = false;
        s.stopwatchRing.Add(GetStopwatchTime(0));
        s.fpsRing.Add(CountFPS(0));
    }
    if (!s.presentGrid.Due(timeGetTime(), fps)) return false;
    if (drawText) {
        std::string text =
            FormatString(1024, "FPS-Ave %u(%u)\ndwTime_OneSec %u\nnFrameCt_OneSec %u", s.fpsRing.Average(),
                         s.stopwatchRing.Average(), s.presentGrid.start, s.presentGrid.frame);
        PresentationTiming().DrawTimingText(font, 0, 16, text);
        s.shown = true;
    }
    return true;
}

void WaitUntilNextFrameDue(DWORD fps, bool show, const void* font) {
    while (!IsNextFrameDue(fps, show, font)) {
        DWORD wait = Timings().presentGrid.MsUntilDue(timeGetTime(), fps);
        Sleep(wait > 0 ? wait : 1);
    }
}

void ResetTimingState() {
    Timings() = TimingState{};
}
