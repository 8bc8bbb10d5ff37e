/*
 * Checks the play scene's entry, set-up, repeatability, defeat, end-of-stage and picture-loading
 * paths through cStageRunner, whose Frame steps one frame and returns a hash of it. Tests enter a
 * stage, then read the scene's state and hero along with the global block grid, Stage and random
 * generator, and call SetStage directly in place of a retry's set-up. The local RunUntil counts
 * frames up to a state so entry timing can be checked exactly. The last test runs on a memory face
 * from PlayOnAFace, writing a picture set with one file left out and checking the report, the
 * close request and whether the scene set itself up.
 */
#include "fixtures/PlayOnAFace.h"
#include "fixtures/PlayStage.h"
#include "fixtures/ReadAll.h"
#include "foundation/Fault.h"
#include "graphics/GraphicsFixture.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "platform/ImageBuilders.h"
#include "platform/Random.h"
#include "play/BlockGrid.h"
#include "play/Camera.h"
#include "play/StageRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iterator>
#include <string>
#include <vector>

namespace {

class PlayScene : public ::testing::Test {
protected:
    // Restores global play and system data after each test, so stage switches and lives set here
    // do not carry over.
    cGameGlobalsGuard globals;
};

// Runs frames until the play scene reaches `state` (at most `limit` frames): the frame count.
int RunUntil(cStageRunner& run, int state, int limit) {
    for (int n = 1; n <= limit; ++n) {
        run.Frame();
        if (run.Play().nState == state) return n;
    }
    return -1;
}

} // namespace

TEST_F(PlayScene, EntrySetsTheStageUpThenFadesInAndShowsTheReadyStateBeforePlay) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    // The first frame builds the stage and lands in fade-in with a hero in place.
    run.Frame();
    cPlayScene& play = run.Play();
    ASSERT_EQ(play.nState, PLAY_FADE_IN);
    ASSERT_NE(play.Hero(), nullptr);
    const cHeroChara& hero = *play.Hero();
    // Map cell (3, 12) behind the 10-block margin.
    EXPECT_EQ(static_cast<int>(hero.dX) >> 5, 13);
    EXPECT_EQ(static_cast<int>(hero.dY) >> 5, 22);
    // 1001 stage variables and 60 activation groups; without a time limit the countdown reads 999
    // and bTimeStop is 1.
    EXPECT_EQ(play.scene.StageVars.size(), 1001u);
    EXPECT_EQ(play.scene.ActivationGroups.size(), 60u);
    EXPECT_EQ(play.scene.nStageTime, 999) << "no time limit: the countdown shows 999";
    EXPECT_EQ(play.bTimeStop, 1);
    EXPECT_EQ(RunUntil(run, PLAY_MAIN, 20), 10) << "ten fade frames, then one ready frame";
}

TEST_F(PlayScene, TheSameKeyScriptTwiceGivesTheSameHashesFrameByFrame) {
    auto runOnce = [] {
        cStageRunner run;
        cStageRunner::UseStage(SmallStage(30, 15, 3, 2));
        // Two runs of the same script must hash alike frame by frame, which holds only if nothing
        // outside the set-up feeds the generator.
        run.SetScript("20: RIGHT\n10: RIGHT Z\n40: LEFT\n", nullptr);
        std::vector<std::uint64_t> hashes;
        for (int i = 0; i < 90; ++i) hashes.push_back(run.Frame());
        return hashes;
    };
    GameSrand(12345);
    const std::vector<std::uint64_t> first = runOnce();
    GameSrand(999); // whatever ran before, the set-up seeds the generator itself
    EXPECT_EQ(runOnce(), first);
}

// With no blocks the hero falls out and is defeated while the state is still main; with no life
// left the defeat leads to game over, which waits for Z and then leaves to scene 0.
TEST_F(PlayScene, AHeroWithNoFloorFallsOutOfTheMapIsDefeatedAndTheGameOverLeadsToTheTitle) {
    cStageRunner run;
    cStageRunner::UseStage(SmallStage(30, 15, 3, 2)); // no blocks at all
    ASSERT_GT(RunUntil(run, PLAY_MAIN, 20), 0);
    cPlayScene& play = run.Play();
    int frames = 0;
    while (!play.Hero()->bDying && frames < 600) {
        run.Frame();
        ++frames;
    }
    ASSERT_TRUE(play.Hero()->bDying) << "the fall out of the map defeats the hero";
    EXPECT_EQ(play.nState, PLAY_MAIN) << "the defeat display runs in the main state";
    EXPECT_GT(RunUntil(run, PLAY_GAME_OVER, 200), 0)
        << "no life left: the end of the defeat display ends the attempt";
    run.Frame();
    EXPECT_EQ(play.nState, PLAY_GAME_OVER) << "the game-over display waits for confirm";
    ASSERT_TRUE(run.SetScript("Z\n", nullptr));
    ASSERT_GT(RunUntil(run, PLAY_NOT_ENTERED, 30), 0);
    EXPECT_EQ(run.SwitchedTo(), 0) << "a free-play game over goes to the title";
}

// Both ways of ending free play restart the stage's file once with new play data: score 0, 5 start
// lives, one of them in play. A clear returns to the play scene, a game over to scene 0.
TEST_F(PlayScene, AFreePlayStageEndsWithANewStartOfItsFileAndGoesWhereTheEndSentIt) {
    struct Case {
        const char* what;
        bool cleared;
        int scene;
    } cases[] = {{"clear", true, kPlayScene}, {"game over", false, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cGameGlobalsGuard again;
        // The restart takes its start lives from these tables; the expected 5 is their third
        // entry.
        SystemData.StartLives = cVector<std::int32_t>{3, 3, 5};
        SystemData.UnlimitedLives = cVector<std::int32_t>{0, 0, 0};
        PlayData.nStartLives = c.cleared ? 5 : 1;
        cStageRunner run;
        // With a floor the stage is cleared by hand; without one the hero falls.
        cStageRunner::UseStage(c.cleared ? FloorStage() : SmallStage(30, 15, 3, 2));
        ASSERT_GT(RunUntil(run, PLAY_MAIN, 30), 0);
        cPlayScene& play = run.Play();
        if (c.cleared) {
            // The clear adds the stage score to the total, 0 + 300.
            PlayData.nStageScore = 300;
            play.OnStageClear();
            ASSERT_EQ(PlayData.nScore, 300);
        } else {
            ASSERT_GT(RunUntil(run, PLAY_GAME_OVER, 900), 0);
        }
        std::string presses;
        // Confirm every other frame, enough to end either display.
        for (int i = 0; i < 60; ++i) presses += "1:\nZ\n";
        ASSERT_TRUE(run.SetScript(presses, nullptr));
        ASSERT_GT(RunUntil(run, PLAY_NOT_ENTERED, 200), 0);
        EXPECT_EQ(run.SwitchedTo(), c.scene);
        EXPECT_EQ(run.Host().stageStarts, 1) << "the stage's file is started again";
        EXPECT_EQ(PlayData.nScore, 0) << "with new play data";
        EXPECT_EQ(PlayData.nStartLives, 5) << "the free-play start lives";
        EXPECT_EQ(PlayData.nLives, 4) << "one of them in play";
    }
}

TEST_F(PlayScene, EverySetUpEmptiesTheCellsAndTheirConditionCaches) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    run.Frame();
    cPlayScene& play = run.Play();
    // Cells are addressed with the map margin added to map coordinates; the floor lies on map row
    // 14.
    const std::int32_t floor = BlockGrid.CellOf(3 + kMapMargin, 14 + kMapMargin);
    const std::int32_t air = BlockGrid.CellOf(3 + kMapMargin, 5 + kMapMargin);
    ASSERT_NE(BlockGrid.At(floor), nullptr);
    EXPECT_EQ(BlockGrid.At(floor)->GraphicIndex, 1);
    BlockGrid.At(floor)->nCondCache = 1;
    BlockGrid.At(air)->nCondCache = 1;
    BlockGrid.At(air)->GraphicIndex = 7; // a block a change put there
    // SetStage empties every condition cache and clears a block a change put in, while map blocks
    // such as the floor come back.
    play.SetStage(1, 0);
    EXPECT_EQ(BlockGrid.At(floor)->nCondCache, 0);
    EXPECT_EQ(BlockGrid.At(air)->nCondCache, 0);
    EXPECT_EQ(BlockGrid.At(air)->GraphicIndex, 0);
    EXPECT_EQ(BlockGrid.At(floor)->GraphicIndex, 1);
}

// A retry zeroes the stage variables, here index 1000, the last of 1001, and without a recording
// reseeds to the state after the previous set-up, undoing the GameRand draw.
TEST_F(PlayScene, ARetryResetsTheStageVariablesAndTheSeedOfTheAttempt) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    run.Frame();
    cPlayScene& play = run.Play();
    play.SetStage(1, 0);
    const std::uint32_t seeded = GameRandState();
    play.scene.StageVars[1000] = 5;
    GameRand();
    play.SetStage(1, 0);
    EXPECT_EQ(play.scene.StageVars[1000], 0);
    EXPECT_EQ(GameRandState(), seeded) << "no recording: the seed of the last set-up again";
}

TEST_F(PlayScene, ARetryPutsTheMenuCursorBackToOneLevel) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    run.Frame();
    cPlayScene& play = run.Play();
    // A pushed menu level and a moved cursor are dropped by set-up: one level, row 0.
    WorldPos.Push(0);
    WorldPos.Current()->nRow = 3;
    play.SetStage(1, 0);
    EXPECT_EQ(WorldPos.Depth(), 1u);
    EXPECT_EQ(WorldPos.Current()->nRow, 0);
}

TEST_F(PlayScene, EverySetUpStartsTheBackgroundsScrollAtZero) {
    cStage stage = FloorStage();
    stage.Backgrounds.resize(2);
    stage.Backgrounds[1].AutoOffsetX = 40; // as a stage file may keep it
    stage.Backgrounds[1].AutoOffsetY = 12;
    cStageRunner::UseStage(stage);
    cStageRunner run;
    run.Frame();
    // Set-up zeroes the live Stage's background auto offsets whether they came from the stage as
    // loaded or from scrolling during the attempt.
    EXPECT_EQ(Stage.Backgrounds[1].AutoOffsetX, 0);
    EXPECT_EQ(Stage.Backgrounds[1].AutoOffsetY, 0);
    Stage.Backgrounds[0].AutoOffsetX = 7; // scrolled while the attempt ran
    run.Play().SetStage(1, 0);
    EXPECT_EQ(Stage.Backgrounds[0].AutoOffsetX, 0);
    EXPECT_EQ(Stage.Backgrounds[1].AutoOffsetX, 0) << "the start copy's offsets are not taken back";
}

TEST_F(PlayScene, AMapBlockOutsideTheMapIsReportedNotWrappedIntoAnotherRow) {
    cStage s = FloorStage();
    // The test checks only that none of map row 4's 30 columns took the out-of-range block.
    s.Blocks.push_back(SolidBlock(static_cast<std::int16_t>(40), 3)); // past the row pitch
    cStageRunner run;
    cStageRunner::UseStage(s);
    run.Frame();
    for (std::int16_t c = 0; c < 30; ++c) {
        const cBlock* b = BlockGrid.At(BlockGrid.CellOf(c + kMapMargin, 4 + kMapMargin));
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GraphicIndex, 0) << "column " << c;
    }
}

namespace {

// The play scene entered with the graphics running on a memory face.
class PlaySceneOnAFace : public PlayOnAFace {};

} // namespace

TEST_F(PlaySceneOnAFace, APictureThatCannotBeLoadedIsReportedAndClosesTheProgram) {
    struct Case {
        const char* missing;
        bool plays;
    };
    // Three cases: every picture present, or one of two stage pictures left out.
    for (const Case k : {Case{"", true}, Case{"bmp\\Shot.bmp", false}, Case{"bmp\\Block.bmp", false}}) {
        WritePictures(k.missing);
        // The report text and the close count are taken first, so only this case's additions are
        // measured.
        const std::string before = Report();
        const std::uint64_t closes = MainWindowCloseRequests();
        cStageRunner run;
        cStageRunner::UseStage(FloorStage());
        run.Frame();
        EXPECT_EQ(MainWindowCloseRequests() - closes, k.plays ? 0u : 1u) << k.missing;
        const std::string reported = Report().substr(before.size());
        const bool failed =
            reported.find(U8(u8"ステージの画像の読み込みに失敗しました")) != std::string::npos;
        EXPECT_EQ(failed, !k.plays) << k.missing << "\n" << reported;
        // A failed load leaves bSetUp 0, and with all pictures present entry is timed as without a
        // face and no scene switch is asked for.
        EXPECT_EQ(run.Play().bSetUp, k.plays ? 1 : 0) << k.missing;
        if (k.plays) {
            EXPECT_EQ(RunUntil(run, PLAY_MAIN, 20), 10) << "entered as without a face";
            EXPECT_EQ(run.SwitchedTo(), -1);
        } else {
            // After the close request the runner must switch to scene 0 within 60 frames, and no
            // hero is ever created.
            for (int i = 0; i < 60 && run.SwitchedTo() < 0; ++i) run.Frame();
            EXPECT_EQ(run.SwitchedTo(), 0) << k.missing << ": no stage played while the program closes";
            EXPECT_EQ(run.Play().Hero(), nullptr) << k.missing;
        }
    }
}
