// Entering the largest stage of the demo game: from the stage file to the
// first frame of the play scene (its set-up, the picture surfaces it makes
// and fills, the first frame drawn). The player is started on the demo
// first, headless, as for the start-up benchmark; only the entry is timed.
// Not a test; run build/brindle_bench --benchmark_filter=StageEntry (goal:
// under 30 ms).
// StageEntryCold/<frames>/<ahead> is the first entry after start-up, as a
// player meets it after the title: one entry a process (run the binary once
// per figure, with a filter that picks one variant), wall time. The title's
// fade of <frames> frames between the stage's load and the play scene is not
// timed: what runs meanwhile on other threads counts only where the entry
// waits for it. <ahead> 0 leaves the stage's pictures to the entry alone
// (no decoding ahead).
#include "DemoStartBench.h"
#include "platform/DecodedPictures.h"
#include "play/StageRunner.h"
#include "project/StagePreparation.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>
#include <thread>

#ifdef BRINDLE_DEMO_DIR

namespace {

// The demo's stage file with the most bytes.
std::filesystem::path LargestStage(const std::filesystem::path& folder) {
    std::filesystem::path best;
    std::uintmax_t most = 0;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        if (e.is_regular_file() && e.file_size() > most) {
            most = e.file_size();
            best = e.path();
        }
    return best;
}

// Loads the largest demo stage and enters it, once an iteration. The fade of
// `fadeFrames` frames between the load and the entry is not timed, nor is
// the play scene's end (its surfaces released). Without `ahead` the stage's
// pictures are not decoded ahead.
void EnterLargestStage(benchmark::State& state, std::int64_t fadeFrames, bool ahead) {
    namespace fs = std::filesystem;
    cDemoStart demo;
    const bool ok = demo.Start();
    const fs::path stage = LargestStage(demo.Folder() / "data" / "stg4");
    if (!ok || stage.empty()) state.SkipWithError("the demo did not start");
    cNullStagePreparation none;
    std::optional<cScopedStagePreparation> noneAhead;
    if (!ahead) noneAhead.emplace(none);
    for (auto _ : state) {
        if (!ok) break;
        if (!cStageRunner::LoadStage(stage.string())) {
            state.SkipWithError("the stage did not load");
            break;
        }
        if (fadeFrames > 0) {
            state.PauseTiming();
            std::this_thread::sleep_for(std::chrono::microseconds(1000000 * fadeFrames / 60));
            state.ResumeTiming();
        }
        std::optional<cStageRunner> run;
        run.emplace();
        run->Step();
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["stage bytes"] = static_cast<double>(stage.empty() ? 0 : fs::file_size(stage));
    state.counters["kept pictures MB"] =
        static_cast<double>(decoded_pictures::KeptBytes()) / (1024.0 * 1024.0);
}

void StageEntry(benchmark::State& state) {
    EnterLargestStage(state, 0, true);
}

BENCHMARK(StageEntry)->Unit(benchmark::kMillisecond)->Iterations(10);

void StageEntryCold(benchmark::State& state) {
    EnterLargestStage(state, state.range(0), state.range(1) != 0);
}

// 10 frames: the title's fade at the player's fade length; 0: none at all.
BENCHMARK(StageEntryCold)
    ->ArgsProduct({{0, 10}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->UseRealTime();

} // namespace

#endif
