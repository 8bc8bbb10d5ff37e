// Runs a stage built in code through the real play scene's main frame, for
// the stage benchmarks. A face without drawing runs the logic alone (no
// graphics device); a face with drawing starts the device full screen at its
// depth, so that the back buffer has the bits the face is named for, and
// draws to a memory presenter. Only the frame is timed: the refill that keeps
// the stage busy runs with the clock stopped.
#pragma once

#include "fixtures/PlayStage.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "platform/Presenter.h"
#include "play/StageRunner.h"
#include "project/SystemBmp.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <iterator>

struct StageFace {
    bool draw;
    bool d3d;
    int bpp;
};

inline constexpr StageFace kLogicOnly{false, false, 16};
inline constexpr StageFace kDirectDraw16{true, false, 16};
inline constexpr StageFace kDirect3D32{true, true, 32};

// `refill(play)` runs before every timed frame; `charas` is the count of
// computer characters the stage must have once play has started.
template <class Refill>
void RunStageBench(benchmark::State& state, StageFace face, const cStage& stage, std::size_t charas,
                   Refill refill) {
    cGameGlobalsGuard globals;
    const auto savedBmp = std::to_array(SystemBmp);
    cMemoryPresenter window;
    if (face.draw) {
        // Every play picture an empty 512 x 512 work surface, so that
        // nothing is read from files.
        for (BMPFILEDATA& b : SystemBmp) {
            std::snprintf(b.szFile, sizeof b.szFile, "E");
            b.nWorkWidth = b.nWorkHeight = 512;
            b.bOptional = 1;
        }
        window.Open("bench", 640, 480, true);
        if (!DDInit(face.d3d, &window, 640, 480, face.bpp, 0, 0, 1, 60, 0, SystemSD, SystemBmp,
                    kSystemBmpCount)) {
            state.SkipWithError("start-up failed");
            std::copy(savedBmp.begin(), savedBmp.end(), std::begin(SystemBmp));
            return;
        }
    }
    {
        cStageRunner::UseStage(stage);
        cStageRunner run;
        for (int i = 0; i < 60 && run.Play().nState != PLAY_MAIN; ++i) run.Frame();
        if (run.Play().nState != PLAY_MAIN || run.Play().scene.CharaList.size() != charas) {
            state.SkipWithError("the stage did not start");
        } else {
            for (auto _ : state) {
                state.PauseTiming();
                refill(run.Play());
                state.ResumeTiming();
                // The player never hashes its state: the frame alone is timed.
                run.Step();
            }
            state.counters["shots"] = static_cast<double>(run.Play().scene.LiveShots.size());
        }
    }
    if (face.draw) DDRelease();
    std::copy(savedBmp.begin(), savedBmp.end(), std::begin(SystemBmp));
}
