/*
 * Drives the play scene through its pause, continue, clear and game-over displays with key scripts
 * fed to a cStageRunner, frame by frame. Each test picks a stage with UseStage, sets play data and
 * system switches, runs until a play state, then plays keys and checks nState, the pause-menu
 * entries and the scene it leaves to. cGameGlobalsGuard, held by the fixture and again per case
 * inside loops, keeps global play and system data from carrying over between runs. The menu cursor
 * is read from the global WorldPos.
 */
#include "fixtures/PlayStage.h"
#include "gui/MenuCursor.h"
#include "play/StageRunner.h"
#include "project/Replay.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class PlayMenus : public ::testing::Test {
protected:
    // Puts global play and system data back when each test ends.
    cGameGlobalsGuard globals;
};

// Plays a key script to its end.
void Keys(cStageRunner& run, const std::string& script, int frames) {
    // A rejected script fails the test at once; the loop then steps exactly frames frames,
    // whatever the script's length.
    ASSERT_TRUE(run.SetScript(script, nullptr));
    for (int i = 0; i < frames; ++i) run.Frame();
}

// The hero falls out of a map without floor and its defeat display ends.
bool FallUntil(cStageRunner& run, int state) {
    // 900 frames bound the fall and the defeat display; false if the state never comes.
    return run.RunUntil(state, 900);
}

} // namespace

TEST_F(PlayMenus, SpacePausesCancelResumesAndQuitGoesToTheTitleNotToAStageAgain) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    // In free play the pause menu has four entries, three enabled, with the cursor on resume; X
    // returns to the main state.
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    Keys(run, "SPACE\n", 1);
    ASSERT_EQ(play.nState, PLAY_PAUSE);
    Keys(run, "1:\n", 1);
    EXPECT_EQ(WorldPos.Current()->nRow, 1) << "the cursor starts on resume";
    ASSERT_EQ(play.PauseMenu.size(), 4u);
    EXPECT_EQ(cCmd::CountEnabled(play.PauseMenu), 3) << "free play offers no give-up";
    Keys(run, "X\n", 1);
    EXPECT_EQ(play.nState, PLAY_MAIN) << "cancel returns to the state it paused";

    // Up from resume reaches the first row, which confirm takes as quit: the scene leaves to scene
    // 0 rather than replaying the stage.
    Keys(run, "SPACE\n1:\nUP\n1:\nZ\n", 5);
    EXPECT_EQ(play.nState, PLAY_LEAVE);
    EXPECT_EQ(play.nNextScene, 0);
    ASSERT_TRUE(run.RunUntil(PLAY_NOT_ENTERED, 30));
    EXPECT_EQ(run.SwitchedTo(), 0) << "quit leaves even a free-play stage";
}

// Space held in the frame that cancels reopens the menu on the next frame, since opening looks at
// Space being down, not at a fresh press.
TEST_F(PlayMenus, SpaceStillDownWhenTheMenuClosesOpensItAgain) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    Keys(run, "SPACE\n", 1);
    ASSERT_EQ(play.nState, PLAY_PAUSE);
    Keys(run, "SPACE X\n", 1);
    ASSERT_EQ(play.nState, PLAY_MAIN) << "cancel closes the menu";
    Keys(run, "SPACE\n", 1);
    EXPECT_EQ(play.nState, PLAY_PAUSE) << "Space is down: the menu opens";
}

TEST_F(PlayMenus, ARetryFromThePauseMenuBringsBackTheLivesScoreAndVariablesOfTheStageStart) {
    cStageRunner run;
    cStageRunner::UseStage(FloorStage());
    PlayData.nStartLives = 3;
    SystemData.bRestoreC = 0; // a lost life in free play would keep the variables
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    cPlayScene& play = run.Play();
    // Lives, score and common variable 7 are taken at stage start, then raised by 4, 500 and 9;
    // Down from resume and confirm picks retry, which must bring the start values back.
    const std::int32_t lives = PlayData.nLives, score = PlayData.nScore;
    ASSERT_GT(PlayData.CommonVars.size(), 7u);
    const std::int32_t variable = PlayData.CommonVars[7];
    // What the stage changed before the retry.
    PlayData.nLives = lives + 4;
    PlayData.nScore = score + 500;
    PlayData.CommonVars[7] = variable + 9;
    Keys(run, "SPACE\n1:\nDOWN\n1:\nZ\n", 5);
    ASSERT_EQ(play.nState, PLAY_READY) << "retry";
    EXPECT_EQ(PlayData.nLives, lives);
    EXPECT_EQ(PlayData.nScore, score);
    EXPECT_EQ(PlayData.CommonVars[7], variable);
}

// Rows 2 (retry) and 3 (give-up) depend on game kind, the pause-menu switches and the clear of
// stage 2; rows 0 and 1 are enabled in every case. For kind 0, retry needs switches A/B and a
// clear and give-up needs switch C and a clear; kind 1 never offers give-up; kinds 2 and 3 offer
// retry with every switch off.
TEST_F(PlayMenus, ThePauseMenuOffersRetryAndGiveUpByGameKindSwitchesAndClears) {
    struct Case {
        int kind;
        int retrySwitch, giveUpSwitch, cleared;
        int retry, giveUp;
    } cases[] = {
        {0, 1, 1, 1, 1, 1}, {0, 1, 1, 0, 0, 0}, {0, 0, 1, 1, 0, 1}, {0, 1, 0, 1, 1, 0},
        {1, 1, 1, 1, 1, 0}, {1, 1, 1, 0, 0, 0}, {2, 0, 0, 0, 1, 0}, {3, 0, 0, 0, 1, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("kind " + std::to_string(c.kind));
        cGameGlobalsGuard again;
        cStageRunner run;
        cStageRunner::UseStage(FloorStage());
        run.Host().gameKind = c.kind;
        // Kind 0 plays in mode 0; kinds 1 to 3 map to modes 2 to 4.
        run.Host().playMode = c.kind == 0 ? 0 : c.kind + 1;
        PlayData.nStageNumber = 2;
        PlayData.Challenges.resize(2);
        // The same clear value goes into stage 2's flag and challenge 1's first-clear field.
        PlayData.ClearFlags[2] = c.cleared;
        PlayData.Challenges[1].nFirst = c.cleared;
        SystemData.bPauseMenuA = SystemData.bPauseMenuB = c.retrySwitch;
        SystemData.bPauseMenuC = c.giveUpSwitch;
        ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 100));
        Keys(run, "SPACE\n1:\n", 2);
        ASSERT_EQ(run.Play().PauseMenu.size(), 4u);
        EXPECT_EQ(run.Play().PauseMenu[0].bEnabled, 1);
        EXPECT_EQ(run.Play().PauseMenu[1].bEnabled, 1);
        EXPECT_EQ(run.Play().PauseMenu[2].bEnabled, c.retry);
        EXPECT_EQ(run.Play().PauseMenu[3].bEnabled, c.giveUp);
    }
}

TEST_F(PlayMenus, TheClearDisplayTakesConfirmOnceItsCaptionHasCome) {
    // Runs with stage word 0 off and on, which turns the clear caption on, and counts frames until
    // the clear display ends.
    for (int caption = 0; caption <= 1; ++caption) {
        SCOPED_TRACE(caption ? "caption on" : "caption off");
        cGameGlobalsGuard again;
        cStage stage = FloorStage();
        stage.nWords34[0] = caption;
        cStageRunner run;
        cStageRunner::UseStage(stage);
        ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
        cPlayScene& play = run.Play();
        play.OnStageClear();
        ASSERT_EQ(play.nState, PLAY_CLEAR);
        // Confirm pressed anew every other frame.
        std::string presses;
        for (int i = 0; i < 60; ++i) presses += "1:\nZ\n";
        ASSERT_TRUE(run.SetScript(presses, nullptr));
        int frames = 0;
        // The 120-frame bound stops the loop if confirm is never taken.
        while (play.nState == PLAY_CLEAR && frames < 120) {
            run.Frame();
            ++frames;
        }
        EXPECT_EQ(play.nState, PLAY_LEAVE);
        // The caption comes in 4 steps a frame up to 200; without it the
        // first press after the first frame counts.
        if (caption)
            EXPECT_GE(frames, 50);
        else
            EXPECT_EQ(frames, 2);
        EXPECT_EQ(play.nNextScene, kPlayScene) << "a free-play stage without a series plays again";
    }
}

// With replays on and keys already recorded, an F1 save request during the clear display must not
// hold up the caption, which moves from 4 to 8 in that same frame.
TEST_F(PlayMenus, TheClearDisplayGoesOnInTheFrameOfAReplaySaveRequest) {
    cStage stage = FloorStage();
    stage.nWords34[0] = 1; // the clear caption
    cStageRunner run;
    cStageRunner::UseStage(stage);
    SystemData.bReplay = 1;
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    Keys(run, "3:\n", 3); // recorded: there is an attempt to save
    ASSERT_FALSE(Replay.IsEmpty());
    cPlayScene& play = run.Play();
    play.OnStageClear();
    ASSERT_EQ(play.nState, PLAY_CLEAR);
    Keys(run, "1:\n", 1);
    // One frame into the clear display the caption has taken its first step of 4.
    ASSERT_EQ(play.nCaption1, 4);
    Keys(run, "F1\n", 1);
    EXPECT_EQ(play.bReplayKeyHeld, 1) << "the save was asked for";
    EXPECT_EQ(play.nCaption1, 8) << "and the caption came on in the same frame";
}

// Story play (mode 0, kind 0) with the continue switch on: the fall opens the continue menu.
// Confirm on the first row retries into the ready state with a fresh hero; Down then confirm
// leaves to scene 1 with bBackToSafe set.
TEST_F(PlayMenus, ALostLifeInStoryPlayOffersTheContinueMenu) {
    for (int row = 0; row <= 1; ++row) {
        SCOPED_TRACE(row ? "back to the map" : "retry");
        cGameGlobalsGuard again;
        cStageRunner run;
        cStageRunner::UseStage(SmallStage(30, 15, 3, 2)); // no floor: the hero falls
        run.Host().playMode = 0;
        run.Host().gameKind = 0;
        SystemData.bContinue = 1;
        PlayData.nStartLives = 3;
        ASSERT_TRUE(FallUntil(run, PLAY_CONTINUE));
        EXPECT_EQ(PlayData.nLives, 1) << "one life paid on entry, one for the retry";
        cPlayScene& play = run.Play();
        Keys(run, row ? "1:\nDOWN\n1:\nZ\n" : "1:\nZ\n", row ? 4 : 2);
        if (row) {
            EXPECT_EQ(play.nState, PLAY_LEAVE);
            EXPECT_EQ(play.nNextScene, 1);
            EXPECT_EQ(PlayData.bBackToSafe, 1);
        } else {
            EXPECT_EQ(play.nState, PLAY_READY);
            EXPECT_FALSE(play.Hero()->bDying) << "the stage was set up again";
        }
    }
}

// Two start lives: entry takes one and the first fall's retry the other, leaving 0, so the second
// fall ends the game. The game-over display can be paused and resumed, and confirm then leaves to
// scene 0.
TEST_F(PlayMenus, WithoutTheContinueSwitchALostLifeRetriesAndTheLastOneEndsTheGame) {
    cStageRunner run;
    cStageRunner::UseStage(SmallStage(30, 15, 3, 2));
    run.Host().playMode = 0;
    run.Host().gameKind = 0;
    PlayData.nStartLives = 2;
    SystemData.bContinue = 0;
    ASSERT_TRUE(FallUntil(run, PLAY_MAIN));
    cPlayScene& play = run.Play();
    ASSERT_TRUE(run.RunUntil(PLAY_READY, 900)) << "the retry shows the ready state again";
    EXPECT_EQ(PlayData.nLives, 0);
    ASSERT_TRUE(FallUntil(run, PLAY_GAME_OVER));
    Keys(run, "1:\nSPACE\n", 2);
    EXPECT_EQ(play.nState, PLAY_PAUSE) << "the game-over display can be paused";
    Keys(run, "X\n", 1);
    EXPECT_EQ(play.nState, PLAY_GAME_OVER) << "and goes back to it";
    Keys(run, "1:\nZ\n", 2);
    EXPECT_EQ(play.nState, PLAY_LEAVE);
    ASSERT_TRUE(run.RunUntil(PLAY_NOT_ENTERED, 30));
    EXPECT_EQ(run.SwitchedTo(), 0) << "a story game over goes to the title";
}

TEST_F(PlayMenus, ACountdownRunsOutThroughItsWarningTimeAndTheLastLifeEndsTheGame) {
    cStage stage = FloorStage();
    stage.bTimeLimit = 1;
    stage.nTimeLimit = 3;
    stage.nTimeWarning = 20; // the whole countdown sounds its warning
    cStageRunner run;
    cStageRunner::UseStage(stage);
    run.Host().playMode = 0;
    run.Host().gameKind = 0;
    PlayData.nStartLives = 1;
    ASSERT_TRUE(run.RunUntil(PLAY_MAIN, 30));
    // 3 * 60 + 1 frames must bring nStageTime to 0 and defeat the hero.
    for (int i = 0; i < 3 * 60 + 1; ++i) run.Frame();
    EXPECT_EQ(run.Play().scene.nStageTime, 0);
    EXPECT_TRUE(run.Play().Hero()->bDying) << "time up defeats the hero";
    // One start life was taken on entry, so the defeat leads straight to game over.
    EXPECT_TRUE(run.RunUntil(PLAY_GAME_OVER, 600)) << "its only life was paid on entry";
}
