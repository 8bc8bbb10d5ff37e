// From the opening of the window to the first frame on the screen, on the
// demo game with its fonts and sound: InitProgram and one frame of the game
// object, as WinMain runs them. The shutdown after each start is not timed.
// Not a test; run build/brindle_bench --benchmark_filter=StartUp (headless);
// under X, with SDL_VIDEODRIVER=x11 and DISPLAY set (goal: under 150 ms and
// 64 MB resident either way).
#include "DemoStartBench.h"
#include "platform/Clock.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <string>

#ifdef BRINDLE_DEMO_DIR

namespace {

// The process's resident memory now, in kB (/proc/self/status).
double ResidentKb() {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind("VmRSS:", 0) == 0) return std::strtod(line.c_str() + 6, nullptr);
    return 0;
}

void StartUpToFirstFrame(benchmark::State& state) {
    cDemoStart demo;
    double initMs = 0, frameMs = 0, residentKb = 0;
    for (auto _ : state) {
        bool ok = demo.OpenWindow();
        const DWORD t0 = timeGetTime();
        ok = ok && InitProgram("", 1);
        const DWORD t1 = timeGetTime();
        ok = ok && Game.RunFrame();
        const DWORD t2 = timeGetTime();
        residentKb = std::max(residentKb, ResidentKb());
        initMs += t1 - t0;
        frameMs += t2 - t1;
        state.PauseTiming();
        demo.Stop();
        state.ResumeTiming();
        if (!ok) {
            state.SkipWithError("the demo did not start");
            break;
        }
    }
    // Where the time goes: the start-up steps, and the first frame (the title
    // screen's pictures and its music).
    const double n = static_cast<double>(state.iterations());
    state.counters["InitProgram ms"] = initMs / n;
    state.counters["first frame ms"] = frameMs / n;
    // The most memory resident at a first frame (the benchmark's own included).
    state.counters["resident MB"] = residentKb / 1024;
}

BENCHMARK(StartUpToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

#endif
