// A fight played twice with the same keys: once drawn into a memory window,
// once with no drawing face at all (a headless run). Drawing only shows the
// world, so both runs must reach the same play state on every frame.
#include "demo/DemoProject.h"
#include "fixtures/PlayStage.h"
#include "fixtures/TempDir.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "platform/Presenter.h"
#include "play/PlayStateHash.h"
#include "project/CommonPalette.h"
#include "project/SystemBmp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <iterator>
#include <vector>

namespace {

// The demo palette's hero on a 40-block floor with `count` of its other
// characters (turrets, walkers, hoppers, flyers, summoners, lifts) above it:
// they aim, shoot, swing, summon and pick their targets among one another.
cStage FightStage(int count) {
    cStage s = SmallStage(40, 15, 2, 12);
    for (std::int16_t c = 0; c < 40; ++c) s.Blocks.push_back(SolidBlock(c, 14));
    auto placed = [](std::size_t kind, int column, int row) {
        cEdChara c = CommonPalette.Charas.At(static_cast<std::int64_t>(kind));
        c.Column = static_cast<std::int16_t>(column);
        c.Row = static_cast<std::int16_t>(row);
        c.Placed = 1;
        c.CarriedItem = -1;
        return c;
    };
    s.Charas[0] = placed(1, 2, 12);
    const std::size_t kinds[] = {5, 2, 3, 4, 6, 7};
    for (int i = 0; i < count; ++i) s.Charas.push_back(placed(kinds[i % 6], 4 + i % 34, 2 + i / 34 % 10));
    s.Normalize();
    return s;
}

// The hash of every frame of main play, and the frames it took to get there.
struct cFightRun {
    int framesToPlay = 0;
    std::vector<std::uint64_t> hashes;
};

cFightRun PlayFight(const cStage& stage, int frames) {
    cFightRun out;
    cStageRunner::UseStage(stage);
    cStageRunner run;
    while (run.Play().nState != PLAY_MAIN && out.framesToPlay < 100) {
        run.Frame();
        ++out.framesToPlay;
    }
    run.SetScript("60:\n200: RIGHT X\n100: LEFT Z X\n200: RIGHT X\n30: Z\n", nullptr);
    for (int i = 0; i < frames && run.Play().nState == PLAY_MAIN; ++i) out.hashes.push_back(run.Frame());
    return out;
}

// The same run drawn by DirectDraw at 16 bits into a memory window, every
// fixed picture an empty work surface so that no file is read.
cFightRun PlayFightDrawn(const cStage& stage, int frames) {
    const auto saved = std::to_array(SystemBmp);
    for (BMPFILEDATA& b : SystemBmp) {
        std::snprintf(b.szFile, sizeof b.szFile, "E");
        b.nWorkWidth = b.nWorkHeight = 512;
        b.bOptional = 1;
    }
    cMemoryPresenter window;
    window.Open("undrawn", 640, 480, false);
    cFightRun out;
    if (DDInit(false, &window, 640, 480, 16, 0, 1, 1, 60, 0, SystemSD, SystemBmp, kSystemBmpCount)) {
        out = PlayFight(stage, frames);
        DDRelease();
    }
    std::copy(saved.begin(), saved.end(), std::begin(SystemBmp));
    return out;
}

} // namespace

TEST(UndrawnPlay, AFightPlaysTheSameDrawnOrNot) {
    cGameGlobalsGuard globals;
    cKeptProject kept;
    TempDir dir;
    std::string error;
    ASSERT_TRUE(OpenDemoProject(dir.path(), error)) << error;
    const cStage stage = FightStage(150);
    constexpr int kFrames = 600;
    const cFightRun drawn = PlayFightDrawn(stage, kFrames);
    const cFightRun undrawn = PlayFight(stage, kFrames);
    ASSERT_FALSE(undrawn.hashes.empty());
    EXPECT_EQ(drawn.framesToPlay, undrawn.framesToPlay);
    ASSERT_EQ(drawn.hashes.size(), undrawn.hashes.size());
    for (std::size_t i = 0; i < drawn.hashes.size(); ++i)
        ASSERT_EQ(drawn.hashes[i], undrawn.hashes[i]) << "the runs part at frame " << i << " of play";
}
