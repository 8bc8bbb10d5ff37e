// The play soak: random but valid stages (the stage generator's, made from
// the demo's stages) each played for a few hundred frames of random keys on
// the demo game, through the real play scene: none hangs the player, and none
// trips a sanitizer (the sanitizer build runs these too). The stages are
// shared among shards that ctest runs side by side, a third of them drawing
// on the DirectDraw face, a third on the Direct3D face and a third with no
// drawing.
//
// The suite plays kSoakStages stages; BRINDLE_SOAK_STAGES=n plays n (the
// long soak). tools/playsoak plays the same stages and prints their
// play-state hashes, to compare builds.
#include "fixtures/PlaySoak.h"
#include "demo/DemoProject.h"
#include "fixtures/GameGlobals.h"
#include "foundation/ScreenPlace.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <thread>

namespace {

constexpr int kSoakShards = 6;
constexpr ePlayFace kShardFaces[] = {ePlayFace::DirectDraw, ePlayFace::Direct3D, ePlayFace::None};
constexpr std::uint64_t kSoakStages = 60;
// A frame still running after this long hangs: the watch ends the run and
// names the seed of its stage. Far beyond what a frame takes, even under the
// sanitizers. (A stage that is slow to play, a picture read from its file at
// every sub-step of a lasting command, say, is no hang: its frames go on.)
constexpr int kHangSeconds = 120;

std::uint64_t SoakStages() {
    const char* n = std::getenv("BRINDLE_SOAK_STAGES");
    return n ? std::strtoull(n, nullptr, 10) : kSoakStages;
}

// Aborts the run with the seed of the stage whose frame runs too long.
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

    // A stage begins, and each of its frames ends.
    void Start(std::uint64_t seed) {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            seed_ = seed;
            ++steps_;
        }
        wake_.notify_one();
    }
    void FrameDone() {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            ++steps_;
        }
        wake_.notify_one();
    }

private:
    void Watch() {
        std::unique_lock<std::mutex> lock(mutex_);
        while (!done_) {
            const std::uint64_t steps = steps_;
            if (wake_.wait_for(lock, std::chrono::seconds(kHangSeconds),
                               [&] { return done_ || steps_ != steps; }))
                continue;
            if (steps == 0) continue; // nothing playing yet
            std::fprintf(stderr,
                         "play soak: the stage of seed %llu hangs (a frame still running after %d s)\n",
                         static_cast<unsigned long long>(seed_), kHangSeconds);
            std::abort();
        }
    }

    std::mutex mutex_;
    std::condition_variable wake_;
    bool done_ = false;
    std::uint64_t steps_ = 0, seed_ = 0;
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
    ASSERT_TRUE(soak.Open(DemoDir(), kShardFaces[shard % std::size(kShardFaces)], &error)) << error;
    cHangWatch watch;
    int played = 0;
    const std::uint64_t stages = SoakStages();
    for (std::uint64_t seed = 1 + static_cast<std::uint64_t>(shard); seed <= stages; seed += kSoakShards) {
        watch.Start(seed);
        std::vector<std::uint64_t> hashes;
        ASSERT_TRUE(soak.Play(seed, &hashes, [&watch] { watch.FrameDone(); }))
            << "the reader refused the generated stage of seed " << seed;
        if (hashes.size() > 10) ++played; // set up and played beyond the fade-in
    }
    // Most stages set up and play; a few ask for more than play takes on.
    EXPECT_GT(played, static_cast<int>(stages / kSoakShards / 2));
}

INSTANTIATE_TEST_SUITE_P(Shards, PlaySoak, ::testing::Range(0, kSoakShards));

// A size or an offset that puts a place beyond the screen's reach; a cell
// number that times the cell size lies beyond the int.
bool Huge(std::int32_t v) {
    return v >= kScreenReach || v <= -kScreenReach;
}
bool FarCell(std::int32_t v) {
    return v > (1 << 26) || v < -(1 << 26);
}

// Which of the settings that put a drawn place at the screen's far ends a
// stage holds.
struct cFarSettings {
    bool sightWithHugeHitSize = false;        // limited sight on a hero whose hit size is huge
    bool messageOnAFarCell = false;           // a window pinned to a cell far past the map (screen or map)
    bool messageOnACharaFarOff = false;       // a window on a character, offsets at the int's ends
    bool pictureOnAFarCell = false;           // a picture on a far cell (screen or map)
    bool pictureScaledHuge = false;           // a picture scaled far beyond the reach
    bool effectOnAFarCell = false;            // an effect on a far cell
    bool screenEffectWithHugeHitSize = false; // a screen effect about a hero whose hit size is huge
    bool charaEffectWithHugeHitSize = false;  // a character effect where characters' hit sizes are huge
    bool viewFarOffTheMap = false;            // scroll limits that hold the view far off the map

    void Note(const cStage& stage) {
        bool heroHuge = false, charaHuge = false;
        for (std::int32_t v : stage.nHeroHitSize) heroHuge = heroHuge || Huge(v);
        for (std::int32_t v : stage.nCharaHitSize) charaHuge = charaHuge || Huge(v);
        const std::int32_t hero = stage.FindHero();
        for (std::size_t i = 0; i < stage.Charas.size(); ++i) {
            const cEdChara& c = stage.Charas[i];
            const bool isHero = static_cast<std::int32_t>(i) == hero;
            if (isHero && heroHuge && c.SightShape >= 1 && c.SightShape <= 4 && c.sight > 0)
                sightWithHugeHitSize = true;
            for (const cEdFlow& f : c.Flows)
                for (const cEdCommand& cmd : f.vCmd) Note(cmd, isHero && heroHuge, charaHuge || heroHuge);
        }
        viewFarOffTheMap = viewFarOffTheMap ||
                           (stage.bScrollMinX && stage.bScrollMaxX &&
                            std::max(stage.nScrollMinX, stage.nScrollMaxX) <= -(1 << 20)) ||
                           (stage.bScrollMinY && stage.bScrollMaxY &&
                            std::max(stage.nScrollMinY, stage.nScrollMaxY) <= -(1 << 20));
    }
    void Note(const cEdCommand& cmd, bool heroHuge, bool anyHuge) {
        const cVector<std::int32_t>& p = cmd.vParam;
        const bool farCell = FarCell(p.At(2)) || FarCell(p.At(3));
        switch (cmd.CharaKind()) {
        case 19: // message: place, cell x, y, offset x, y
            if ((p.At(0) == 7 || p.At(0) == 8) && (FarCell(p.At(1)) || FarCell(p.At(2))))
                messageOnAFarCell = true;
            if (p.At(0) >= 1 && p.At(0) <= 6 && (Huge(p.At(3)) || Huge(p.At(4))))
                messageOnACharaFarOff = true;
            break;
        case 29: // effect: number, place, cell x, y
            if (p.At(0) > 0 && (p.At(1) == 3 || p.At(1) == 4) && farCell) effectOnAFarCell = true;
            break;
        case 30:
            if (p.At(0) > 0 && anyHuge) charaEffectWithHugeHitSize = true;
            break;
        case 31:
            if (p.At(0) > 0 && heroHuge) screenEffectWithHugeHitSize = true;
            break;
        case 32: // picture: number, place, cell x, y, offsets, layer, scale
            if (p.At(0) > 0 && (p.At(1) == 3 || p.At(1) == 4) && farCell) pictureOnAFarCell = true;
            if (p.At(0) > 0 && p.At(7) >= kScreenReach) pictureScaledHuge = true; // percent
            break;
        default:
            break;
        }
    }
};

// The stages the suite plays (its shards together) reach the screen's far
// ends in every way the drawing reads a place: each of these settings is in
// at least one of them.
TEST(PlaySoakStages, TheSuitesStagesPutDrawnPlacesAtTheScreensFarEnds) {
    cGameGlobalsGuard globals;
    cKeptProject kept;
    cPlaySoak soak;
    std::string error;
    ASSERT_TRUE(soak.Open(DemoDir(), ePlayFace::None, &error)) << error;
    cFarSettings seen;
    for (std::uint64_t seed = 1; seed <= kSoakStages; ++seed) {
        cStage stage;
        ASSERT_TRUE(stage.LoadFromBytes(soak.Stage(seed))) << seed;
        seen.Note(stage);
    }
    EXPECT_TRUE(seen.sightWithHugeHitSize);
    EXPECT_TRUE(seen.messageOnAFarCell);
    EXPECT_TRUE(seen.messageOnACharaFarOff);
    EXPECT_TRUE(seen.pictureOnAFarCell);
    EXPECT_TRUE(seen.pictureScaledHuge);
    EXPECT_TRUE(seen.effectOnAFarCell);
    EXPECT_TRUE(seen.screenEffectWithHugeHitSize);
    EXPECT_TRUE(seen.charaEffectWithHugeHitSize);
    EXPECT_TRUE(seen.viewFarOffTheMap);
}

} // namespace
