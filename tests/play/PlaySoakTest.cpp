// The play soak: random but valid stages (the stage generator's, made from
// the demo's stages) each played for a few hundred frames of random keys on
// the demo game, through the real play scene: none hangs the player, and none
// trips a sanitizer (the sanitizer build runs these too). The stages are
// shared among shards that ctest runs side by side, half of them drawing on
// the Direct3D face and half on the DirectDraw face.
//
// The suite plays kSoakStages stages; BRINDLE_SOAK_STAGES=n plays n (the
// long soak). tools/playsoak plays the same stages and prints their
// play-state hashes, to compare builds.
#include "fixtures/PlaySoak.h"
#include "demo/DemoProject.h"
#include "fixtures/GameGlobals.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr int kSoakShards = 4;
constexpr std::uint64_t kSoakStages = 60;
// A stage still playing after this long hangs: the watch ends the run and
// names its seed. Far beyond what a stage takes, even under the sanitizers.
constexpr int kHangSeconds = 120;

std::uint64_t SoakStages() {
    const char* n = std::getenv("BRINDLE_SOAK_STAGES");
    return n ? std::strtoull(n, nullptr, 10) : kSoakStages;
}

// Aborts the run with the seed of the stage that plays too long.
class cHangWatch {
public:
    cHangWatch() : thread_([this] { Watch(); }) {}
    ~cHangWatch() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            done_ = true;
        }
        wake_.notify_one();
        thread_.join();
    }
    cHangWatch(const cHangWatch&) = delete;
    cHangWatch& operator=(const cHangWatch&) = delete;

    void Start(std::uint64_t seed) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seed_ = seed;
            ++stage_;
        }
        wake_.notify_one();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            const std::uint64_t stage = stage_;
            if (wake_.wait_for(lock, std::chrono::seconds(kHangSeconds),
                               [&] { return done_ || stage_ != stage; }))
                continue;
            if (stage == 0) continue; // nothing playing yet
            std::fprintf(stderr, "play soak: the stage of seed %llu hangs (still playing after %d s)\n",
                         static_cast<unsigned long long>(seed_), kHangSeconds);
            std::abort();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::uint64_t stage_ = 0, seed_ = 0;
    std::thread thread_;
};

class PlaySoak : public ::testing::TestWithParam<int> {
protected:
    cGameGlobalsGuard globals;
    cKeptProject kept;
};

TEST_P(PlaySoak, GeneratedStagesPlayWithoutHangOrFinding) {
    const int shard = GetParam();
    cPlaySoak soak;
    std::string error;
    ASSERT_TRUE(soak.Open(DemoDir(), shard % 2 == 1, &error)) << error;
    cHangWatch watch;
    int played = 0;
    const std::uint64_t stages = SoakStages();
    for (std::uint64_t seed = 1 + static_cast<std::uint64_t>(shard); seed <= stages; seed += kSoakShards) {
        watch.Start(seed);
        std::vector<std::uint64_t> hashes;
        ASSERT_TRUE(soak.Play(seed, &hashes)) << "the reader refused the generated stage of seed " << seed;
        if (hashes.size() > 10) ++played; // set up and played beyond the fade-in
    }
    // Most stages set up and play; a few ask for more than play takes on.
    EXPECT_GT(played, static_cast<int>(stages / kSoakShards / 2));
}

INSTANTIATE_TEST_SUITE_P(Shards, PlaySoak, ::testing::Range(0, kSoakShards));

} // namespace
