/*
 * Tests what happens at a stage's end: a life paid per attempt, extra lives for each score step
 * passed, challenge records, the next file of a series, the clear's tallies into the play-through,
 * the bonus frames the pause thread draws, rank places, and the scene that follows a clear. The
 * rule tests call free functions on a bare cPlayData. The scene tests start a stage through
 * cStageRunner, run it to PLAY_MAIN, then set globals by hand and call the play scene's clear
 * methods directly. The fixture keeps the world map as it was and puts it back after each test.
 */
#include "play/StageEnd.h"
#include "fixtures/PlayStage.h"
#include "fixtures/StageFile.h"
#include "fixtures/TempDir.h"
#include "fixtures/WaitUntil.h"
#include "foundation/Fault.h"
#include "foundation/Thread.h"
#include "platform/Clock.h"
#include "platform/Thread.h"
#include "play/StageRunner.h"
#include "project/RankSet.h"
#include "project/WorldMap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace {

class StageEnd : public ::testing::Test {
protected:
    // Restores the world map, because the scene test below resizes it and replaces its events and
    // start point.
    void TearDown() override { WorldMap = map_; }
    cGameGlobalsGuard globals;

private:
    // Copied when the fixture is built, before the test body runs, so it holds the map as the test
    // found it.
    cWorldMap map_ = WorldMap;
};

// A stage file with a hero on a floor at <name>.stg4_818.
void WriteFloorStageFile(const std::string& name) {
    // The caller passes the name without the extension: "stg/w01-2" becomes "stg/w01-2.stg4_818".
    WriteStageFile(name + ".stg4_818", FloorStage());
}

} // namespace

// One life is paid and 1 returned while lives are positive (5 leaves 4). At zero or below, 0 is
// returned and the count is untouched. A test play and unlimited lives return 1 without paying.
TEST_F(StageEnd, ALifeIsPaidForEachAttemptUnlessLivesAreUnlimitedOrItIsATestPlay) {
    struct Case {
        std::int32_t lives;
        bool testPlay;
        int result;
        std::int32_t after;
    } cases[] = {
        {1, false, 1, 0},   {0, false, 0, 0}, {5, false, 1, 4},
        {-3, false, 0, -3}, {0, true, 1, 0},  {kUnlimitedLives, false, 1, kUnlimitedLives},
    };
    for (const Case& c : cases) {
        cPlayData data;
        data.nLives = c.lives;
        EXPECT_EQ(UseLife(data, c.testPlay), c.result) << c.lives << " test " << c.testPlay;
        EXPECT_EQ(data.nLives, c.after) << c.lives << " test " << c.testPlay;
    }
}

// Only multiples of the step that the score newly reaches count: 0 to 2500 passes 1000 and 2000,
// giving 2. 999 to 1000 reaches 1000, giving 1. 1000 to 1999 reaches no new multiple, giving 0. A
// zero or negative step, or a falling score, gives none. A gain from 0 to INT32_MAX is cut to
// kMaxExtraLifeSteps.
TEST_F(StageEnd, ExtraLivesCountTheStepsTheScorePassedAndAreBounded) {
    struct Case {
        std::int32_t before, after, step, lives;
    } cases[] = {
        {0, 2500, 1000, 2},
        {999, 1000, 1000, 1},
        {1000, 1999, 1000, 0},
        {0, 5000, 0, 0},
        {500, 400, 100, 0},
        {0, 5000, -100, 0},
        {0, INT32_MAX, 1, kMaxExtraLifeSteps}, // never a tally that holds the game for long
    };
    for (const Case& c : cases)
        EXPECT_EQ(ExtraLifeSteps(c.before, c.after, c.step), c.lives) << c.before << " -> " << c.after;
    // A gain raises lives by one up to 99, and a count already above 99 is left as it is.
    EXPECT_EQ(AddExtraLife(0), 1);
    EXPECT_EQ(AddExtraLife(98), 99);
    EXPECT_EQ(AddExtraLife(99), 99);
    EXPECT_EQ(AddExtraLife(150), 150) << "a gain never lowers the lives";
}

// With three challenges, stages 1 to 3 name entries 0 to 2, and any other stage records nothing.
// The best score is the larger of the old best and the new score, and the total grows by the rise:
// 500 to 800 adds 300, so 1000 becomes 1300. The open count becomes stage + 1, capped at 3, and is
// never lowered.
TEST_F(StageEnd, AChallengeClearKeepsTheBestScoreAndOpensTheNextStage) {
    struct Case {
        std::int32_t stage, best, score, open;
        bool recorded;
        std::int32_t bestAfter, totalAfter, openAfter;
    } cases[] = {
        {1, 500, 300, 1, true, 500, 1000, 2}, // below the best: cleared, nothing else
        {1, 500, 800, 1, true, 800, 1300, 2}, // the total grows by the difference
        {3, 0, 10, 1, true, 10, 1010, 3},     // opened up to the project's count
        {2, 0, 10, 3, true, 10, 1010, 3},     // an open stage further on stays open
        {0, 0, 10, 1, false, 0, 1000, 1},     // stage 0 names no pair
        {4, 0, 10, 1, false, 0, 1000, 1},
    };
    for (const Case& c : cases) {
        cPlayData data;
        data.Challenges.resize(3);
        for (cEdIntPair& e : data.Challenges) e.nSecond = c.best;
        data.nTotalScore = 1000;
        data.nOpenChallenges = c.open;
        EXPECT_EQ(RecordChallengeClear(data, c.stage, c.score, 3), c.recorded) << "stage " << c.stage;
        // Signed, so stage 0 gives -1; it is only used as an index when the clear was recorded.
        const std::int64_t i = c.stage - 1;
        if (c.recorded) {
            EXPECT_EQ(data.Challenges[static_cast<std::size_t>(i)].nFirst, 1);
            EXPECT_EQ(data.Challenges[static_cast<std::size_t>(i)].nSecond, c.bestAfter);
        }
        EXPECT_EQ(data.nTotalScore, c.totalAfter) << "stage " << c.stage;
        EXPECT_EQ(data.nOpenChallenges, c.openAfter) << "stage " << c.stage;
    }
}

// The name's trailing dot gives way to "-<number>" plus the extension. A number with no file gives
// an empty string. A name the stage gave wins over the number.
TEST_F(StageEnd, TheNextFileOfASeriesIsFoundByNumberOrByTheNameTheStageGave) {
    TempDir dir;
    std::filesystem::create_directories("stg");
    WriteFloorStageFile("stg/w01-2");
    WriteFloorStageFile("stg/bonus");
    EXPECT_EQ(FindNextStageFile("stg/w01.", "", 2), "stg/w01-2.stg4_818");
    EXPECT_EQ(FindNextStageFile("stg/w01.", "", 3), "");
    EXPECT_EQ(FindNextStageFile("stg/w01.", "stg/bonus.", 7), "stg/bonus.stg4_818");
}

// Starting lives 4, and entering play paid one, so 3. Score 900 plus stage score 1200 is 2100,
// which passes 1000 and 2000, so lives become 5. With the time not stopped, the 40 left on the
// stage clock add to the time total (5 to 45). Elapsed time, HP and SP go into their totals.
TEST_F(StageEnd, TheClearTalliesTheStageIntoThePlayThroughWithAMessagePerExtraLife) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    PlayData.nStartLives = 4;
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    EXPECT_EQ(PlayData.nLives, 3) << "entering play paid the first life";
    SystemData.bExtraLife = 1;
    SystemData.nExtraLifeStep = 1000;
    PlayData.nScore = 900;
    PlayData.nStageScore = 1200;
    PlayData.nTimeTotal = 5;
    play.bTimeStop = 0;
    play.scene.nStageTime = 40;
    play.nElapsedTime = 1234;
    play.Hero()->hp = 7;
    play.Hero()->sp = 2;
    play.OnStageClear();
    EXPECT_EQ(play.nState, PLAY_CLEAR);
    EXPECT_EQ(PlayData.nScore, 2100);
    EXPECT_EQ(PlayData.nLives, 5) << "900 -> 2100 passes 1000 and 2000";
    EXPECT_EQ(PlayData.nTimeTotal, 45);
    EXPECT_EQ(PlayData.nPlayTimeTotal, 1234);
    EXPECT_EQ(PlayData.nHpTotal, 7);
    EXPECT_EQ(PlayData.nSpTotal, 2);
    EXPECT_TRUE(play.Messages.empty()) << "each extra-life message is released after its 30 frames";

    // The stage score is 5000, which would pass several steps, but unlimited lives stay at
    // kUnlimitedLives.
    PlayData.nLives = kUnlimitedLives;
    PlayData.nStageScore = 5000;
    play.OnStageClear();
    EXPECT_EQ(PlayData.nLives, kUnlimitedLives) << "unlimited lives gain nothing";

    // Totals at the ends of their range (a saved play-through may hold any)
    // stay there instead of wrapping round.
    PlayData.nScore = INT32_MIN + 3;
    PlayData.nStageScore = -10;
    PlayData.nTimeTotal = INT32_MAX - 1;
    PlayData.nPlayTimeTotal = INT32_MAX;
    PlayData.nHpTotal = INT32_MAX - 2;
    PlayData.nSpTotal = INT32_MIN;
    play.Hero()->sp = -1;
    play.OnStageClear();
    EXPECT_EQ(PlayData.nScore, INT32_MIN);
    EXPECT_EQ(PlayData.nTimeTotal, INT32_MAX);
    EXPECT_EQ(PlayData.nPlayTimeTotal, INT32_MAX);
    EXPECT_EQ(PlayData.nHpTotal, INT32_MAX);
    EXPECT_EQ(PlayData.nSpTotal, INT32_MIN);
}

// A character's defeat that clears the stage runs the clear's bonus from
// inside the walk that found it; the frames the pause thread draws for an
// extra life meanwhile must leave that character where the walk holds it.
TEST_F(StageEnd, TheBonusFramesDrawnDuringAClearKeepTheCharacterWhoseDefeatClearedIt) {
    cStageRunner run;
    cStage stage = FloorStage();
    stage.Charas.push_back(Enemy(8, 13, 1, 0));
    cStageRunner::UseStage(stage);
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    ASSERT_EQ(play.scene.CharaList.size(), 1u);
    cNpcChara& defeated = play.scene.CharaList.front();
    defeated.bDying = 1; // its defeat display ends at its first drawing
    SystemData.bExtraLife = 1;
    SystemData.nExtraLifeStep = 100;
    PlayData.nScore = 0;
    PlayData.nStageScore = 100;
    const int presented = run.Host().presented;
    // Score 0 to 100 with step 100 earns one extra life, so the clear draws that life's message
    // frames before returning.
    play.OnStageClear();
    ASSERT_GT(run.Host().presented, presented) << "the extra life's frames were drawn";
    ASSERT_EQ(play.scene.CharaList.size(), 1u);
    EXPECT_EQ(&play.scene.CharaList.front(), &defeated);
    // The character is still in the list after the bonus frames. Only after its removal does a
    // drawing on the game thread drop it.
    play.RemoveChara(defeated); // what the walk does next
    play.DrawWorld(0, 1, 0, 1);
    EXPECT_TRUE(play.scene.CharaList.empty()) << "the game thread's own drawing lets it go";
}

// The program closes while an extra life's message holds the game and the
// player is elsewhere: the main window stops the pause thread first, and the
// game thread must follow the close instead of waiting for an activation.
TEST_F(StageEnd, AClosingProgramEndsTheClearsBonusAlsoWhileInactive) {
    // OnStageClear runs on a thread of its own with the host marked inactive, so this thread can
    // act as the main window: it waits until the message starts the pause thread, then stops that
    // thread.
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    SystemData.bExtraLife = 1;
    SystemData.nExtraLifeStep = 100;
    PlayData.nScore = 0;
    PlayData.nStageScore = 300;
    const std::int32_t lives = PlayData.nLives;
    const std::uint64_t closes = MainWindowCloseRequests();
    run.Host().active = 0;
    std::unique_ptr<PlatformThread> game = PlatformThread::Start([&play] {
        play.OnStageClear();
        return DWORD{0};
    });
    ASSERT_TRUE(game);
    EXPECT_TRUE(WaitUntil([] { return thPause.HasThread(); })) << "the message holds the game";
    thPause.Exit();
    // Waiting for an activation, it would wait for ever.
    const bool ended = game->WaitEnd(60000);
    run.Host().active = 1; // a game thread still waiting goes on: a failure does not hang
    game->WaitEnd(60000);
    EXPECT_TRUE(ended) << "the game thread waited for an activation";
    // Of the three steps from 0 to 300, only the life whose message was interrupted is kept, so
    // lives rise by one.
    EXPECT_EQ(PlayData.nLives, lives + 1) << "the lives after the interrupted one are dropped";
    EXPECT_GT(MainWindowCloseRequests(), closes);
    EXPECT_EQ(play.nState, PLAY_CLEAR);
}

// Rankings are switched on for ranking set 2 with five flags, flag 3 off. The table's existing
// entry of 1000000 puts any new score behind it, at place 1.
TEST_F(StageEnd, RankPlacesAreTakenOnlyAfterTheLastStageOfASeries) {
    TempDir dir;
    WriteFloorStageFile("s-2");
    cStageRunner run;
    run.Host().rankings = 1;
    cStageRunner::UseStage(FloorStage());
    SystemData.RankingFlags.At(2).bSwitch = 1;
    SystemData.RankingFlags.At(2).Flags.assign(5, 1);
    SystemData.RankingFlags.At(2).Flags[3] = 0; // the project ranks no HP
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    RankSet.Reset();
    RankSet.Tables[0].AddEntry("top", 1000000);
    PlayData.strStageName = "s.";
    PlayData.nStageScore = 50;

    // A next file exists, so the clear is not the series' last and every rank place stays -1.
    PlayData.bNextStage = 1;
    play.scene.nNextStage = 2; // s-2 exists: this is not the last stage
    play.OnStageClear();
    EXPECT_EQ(play.bNewRank, 0);
    for (int p : play.nRankPlaces) EXPECT_EQ(p, -1);

    play.scene.nNextStage = 3; // no s-3: the last one
    play.OnStageClear();
    EXPECT_EQ(play.bNewRank, 1);
    EXPECT_EQ(play.nRankPlaces[0], 1) << "behind the entry already there";
    EXPECT_EQ(play.nRankPlaces[1], 0);
    EXPECT_EQ(play.nRankPlaces[3], -1) << "a value the project does not rank";
    // Each clear adds its stage score of 50, so the ranked score is 100.
    EXPECT_EQ(play.nRankValues[0], 100) << "both clears' stage scores";
}

// Each case sets the play mode (gameKind is 0 for modes 0 and 1, otherwise mode - 1), whether a
// next stage is flagged and its number, and test play. A 4 x 4 world map has one event at (1,1),
// whose entry's nParam209 gives the end mode, and a start at (3,0). Only s-2 exists, so next
// number 2 finds a file and 3 does not. nAreaNumber reaches 2 only in the cases that move on to
// s-2.
TEST_F(StageEnd, TheSceneAfterAClearFollowsThePlayModeAndTheSeries) {
    struct Case {
        const char* what;
        int playMode;
        int nextFlag, nextNumber;
        int testPlay;
        std::int32_t endMode;
        int scene;
        std::int32_t area;
    } cases[] = {
        {"story, next file", 0, 1, 2, 0, 0, 4, 2},
        {"story, no next file, back to the map", 0, 1, 3, 0, 0, 1, 1},
        {"story, end mode 2", 1, 0, 0, 0, 2, 0, 1},
        {"story, end mode 1", 0, 0, 0, 0, 1, 1, 1},
        {"challenge, next file", 2, 1, 2, 0, 0, 4, 2},
        {"challenge, last", 2, 0, 0, 0, 0, 3, 1},
        {"free play, no series", 3, 0, 2, 0, 0, 4, 1},
        {"free play, series ended", 3, 1, 3, 0, 0, 0, 1},
        {"free play, test play", 3, 1, 2, 1, 0, 4, 1},
        {"replay", 4, 1, 2, 0, 0, 4, 1},
    };
    TempDir dir;
    WriteFloorStageFile("s-2");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh guard per case, so the globals one case changes do not carry into the next.
        cGameGlobalsGuard again;
        cStageRunner run;
        cStageRunner::UseStage(FloorStage());
        run.Host().playMode = c.playMode;
        run.Host().gameKind = c.playMode <= 1 ? 0 : c.playMode - 1;
        run.Host().testPlay = c.testPlay;
        ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 100));
        cPlayScene& play = run.Play();
        WorldMap.SetDefaults();
        WorldMap.SetSize(4, 4);
        cWorldEvent event;
        event.nX = 1;
        event.nY = 1;
        event.Entries.resize(1);
        event.Entries[0].nParam209 = c.endMode;
        WorldMap.Events.assign(1, event);
        WorldMap.nStartX = 3;
        WorldMap.nStartY = 0;
        PlayData.nMapX = 1;
        PlayData.nMapY = 1;
        PlayData.nMapEntry = 0;
        PlayData.strStageName = "s.";
        PlayData.strKeyName = "s.";
        PlayData.bNextStage = c.nextFlag;
        PlayData.nStageNumber = 1;
        PlayData.nAreaNumber = 1;
        PlayData.nScore = 70;
        PlayData.Challenges.resize(2);
        PlayData.bRestart = 1;
        play.scene.nNextStage = c.nextNumber;
        EXPECT_EQ(play.NextSceneAfterClear(), c.scene);
        EXPECT_EQ(PlayData.nAreaNumber, c.area);
        // In story modes, a clear that does not go on to the next file marks clear flags and
        // records the score 70 as one result. End mode 1 also starts a new round at the map's
        // start point.
        if (c.playMode <= 1 && c.scene != 4) {
            if (c.endMode == 1) {
                EXPECT_EQ(PlayData.ClearFlags[0], 1);
                EXPECT_EQ(PlayData.ClearFlags[1], 0) << "a new round clears every flag but 0";
                EXPECT_EQ(PlayData.nMapX, 3);
                EXPECT_EQ(PlayData.nRound, 1);
            } else {
                EXPECT_EQ(PlayData.ClearFlags[1], 1);
            }
            ASSERT_EQ(PlayData.Results.size(), 1u);
            EXPECT_EQ(PlayData.Results[0].nValue, 70);
        }
        // The last challenge clear records stage 1 with a best of 70, the score at the clear.
        if (c.playMode == 2 && c.scene == 3) {
            EXPECT_EQ(PlayData.Challenges[0].nFirst, 1);
            EXPECT_EQ(PlayData.Challenges[0].nSecond, 70);
        }
        // Free play that is not part of a series drops the restart flag.
        if (c.playMode == 3 && !c.nextFlag) {
            EXPECT_EQ(PlayData.bRestart, 0);
        }
    }
}
