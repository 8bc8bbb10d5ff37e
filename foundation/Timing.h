// Stopwatch, call counter, frames-per-second counter and frame pacing, on the
// millisecond clock. The frame wait lets a frame through 1000 / fps whole
// milliseconds after the last one (16 ms at 60 fps); the presentation paces
// against a grid of frame times that starts again after every fps frames.
// The state is the game thread's.
#pragma once

#include "platform/Types.h"

#include <string>

DWORD StartStopwatch();
// With a non-zero flag: measures the time since the start and keeps it.
// Returns the kept value in either case.
DWORD GetStopwatchTime(int measure);
// Mode 0 resets the counter (0); mode 2 tells whether the counter stands at 0;
// any other mode counts and gives 1 (restarting) when the count reaches n or more.
int EveryNthCall(int mode, int n);
// With a non-zero flag, counts one frame; each full second the count becomes
// the result. Returns the frames of the last full second.
DWORD CountFPS(int count);
// True when the next frame is due (fps 0: always); then the next one is due
// 1000 / fps ms (rounded down) from now.
bool LimitFrameRate(DWORD fps);
// Sleeps until LimitFrameRate gives true: once, to the frame's due time, not
// a millisecond at a time.
void WaitNextFrame(DWORD fps);
// The pacing test of the Direct3D-like presentation: true when frame n of the
// grid (due n x 1000 / fps ms after its start) has come; after fps frames the
// grid starts again from now. With show and a font picture it also draws the
// timing text (PresentationTiming()).
bool IsNextFrameDue(DWORD fps, bool show, const void* font);
// Sleeps until IsNextFrameDue gives true, in the same way.
void WaitUntilNextFrameDue(DWORD fps, bool show, const void* font);

// The last 16 samples of a frame measure (frame times, frame rates) and their
// average, recomputed only when the ring wraps.
struct cFpsRing {
    DWORD dwTimes[16] = {};
    int nIndex = 0;
    DWORD dwAverage = 0;

    void Add(DWORD time);
    DWORD Average() const { return dwAverage; }
};

// Back to the state of a fresh run (tests).
void ResetTimingState();
