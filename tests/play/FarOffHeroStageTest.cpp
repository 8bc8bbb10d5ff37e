// A stage that once overflowed a screen place (data/far-off-hero.stg4_818,
// with the keys it was played with): a 2,434-column map whose enlarged flying
// hero, of limited sight and as tall as an int holds, has its draw offset at
// the int's end.
// Played on the demo game through the real play scene for 400 frames on each
// face, as the player plays a stage named on its command line (a lost life
// starts it again), the hero's screen rectangle stays within the screen's
// reach and nothing sums a place beyond the int (the sanitizer build runs
// this too).
#include "demo/DemoProject.h"
#include "engine/HeroChara.h"
#include "fixtures/GameGlobals.h"
#include "fixtures/ReadAll.h"
#include "fixtures/StagePlay.h"
#include "foundation/ScreenPlace.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr int kFrames = 400;

std::string FarOffHeroFile(const std::string& extension) {
    return ReadAll(std::filesystem::path(BRINDLE_TESTS_DIR) / "play" / "data" / ("far-off-hero" + extension));
}

TEST(FarOffHeroStage, PlaysItsFramesOnEveryFace) {
    const std::string bytes = FarOffHeroFile(".stg4_818");
    const std::string keys = FarOffHeroFile(".ks");
    cStage stage;
    ASSERT_TRUE(stage.LoadFromBytes(std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    ASSERT_FALSE(keys.empty());
    struct Face {
        const char* name;
        ePlayFace face;
    };
    for (const Face f : {Face{"DirectDraw", ePlayFace::DirectDraw}, Face{"Direct3D", ePlayFace::Direct3D},
                         Face{"no drawing", ePlayFace::None}}) {
        cGameGlobalsGuard globals;
        cKeptProject kept;
        cDemoPlayFolder folder;
        std::string error;
        ASSERT_TRUE(folder.Open(DemoDir(), f.face, &error)) << f.name << ": " << error;
        folder.ResetGlobals();
        cStageRunner::UseStage(stage);
        cStageRunner run;
        run.Host().testPlay = 1;
        ASSERT_TRUE(run.SetScript(keys, &error)) << error;
        int frames = 0;
        for (; frames < kFrames && run.SwitchedTo() < 0; ++frames) {
            run.Frame();
            const cHeroChara* hero = run.Play().Hero();
            ASSERT_NE(hero, nullptr) << f.name << ", frame " << frames;
            for (const std::int32_t edge : {hero->nScrLeft, hero->nScrTop}) {
                ASSERT_LE(edge, kScreenReach) << f.name << ", frame " << frames;
                ASSERT_GE(edge, -kScreenReach) << f.name << ", frame " << frames;
            }
        }
        EXPECT_EQ(frames, kFrames) << f.name;
    }
}

} // namespace
