// Entering the largest stage of the demo game: from the stage file to the
// first frame of the play scene (its set-up, the picture surfaces it makes
// and fills, the first frame drawn). The player is started on the demo
// first, headless, as for the start-up benchmark; only the entry is timed.
// Not a test; run build/brindle_bench --benchmark_filter=StageEntry (goal:
// under 30 ms).
#include "DemoStartBench.h"
#include "platform/DecodedPictures.h"
#include "play/StageRunner.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <optional>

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

void StageEntry(benchmark::State& state) {
    namespace fs = std::filesystem;
    cDemoStart demo;
    const bool ok = demo.Start();
    const fs::path stage = LargestStage(demo.Folder() / "data" / "stg4");
    if (!ok || stage.empty()) state.SkipWithError("the demo did not start");
    for (auto _ : state) {
        if (!ok) break;
        if (!cStageRunner::LoadStage(stage.string())) {
            state.SkipWithError("the stage did not load");
            break;
        }
        std::optional<cStageRunner> run;
        run.emplace();
        run->Step();
        // The play scene's end (its surfaces released) is not the entry's.
        state.PauseTiming();
        run.reset();
        state.ResumeTiming();
    }
    state.counters["stage bytes"] = static_cast<double>(stage.empty() ? 0 : fs::file_size(stage));
    state.counters["kept pictures MB"] =
        static_cast<double>(decoded_pictures::KeptBytes()) / (1024.0 * 1024.0);
}

BENCHMARK(StageEntry)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

#endif
