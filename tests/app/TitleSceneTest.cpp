// The title screen run headless with keys: its menu rows from the project's
// game-mode menu, the fresh play data of a new story, the story slot list,
// the challenge start without a save, the options and back, free play of a
// chosen file (one that fails to load leaves the title running), and a
// decide press that acts once.
#include "app/TitleScene.h"
#include "app/App.h"
#include "app/ScopedMainWindow.h"
#include "app/ScreenDriver.h"
#include "fixtures/SoundListGuard.h"
#include "fixtures/StageFile.h"
#include "fixtures/TempDir.h"
#include "foundation/Fault.h"
#include "foundation/MessageBox.h"
#include "platform/FileDialog.h"
#include "project/IniSetting.h"
#include "project/SaveSlots.h"
#include "project/Stage.h"
#include "project/SystemData.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

namespace {

// Looks the title scene up in the driver by its scene id; the tests check the result against
// nullptr before they rely on it.
cTitleScene* Title(ScreenDriver& d) {
    return d.Scene<cTitleScene>(SCENE_TITLE);
}

// Collects the mode of each row in row order, so a whole menu compares as one vector.
std::vector<int> Rows(cTitleScene* t) {
    std::vector<int> rows;
    for (int r = 0; r < t->RowCount(); ++r) rows.push_back(t->RowMode(r));
    return rows;
}

} // namespace

TEST(TitleScene, TheMenuShowsTheEnabledModesInOrderAndNoMoreThanItsSevenRows) {
    struct Case {
        const char* what;
        // One flag per stored menu item; the item's index is the mode its row starts, as the
        // expected rows show.
        std::vector<int> enabled; // per stored item
        std::vector<int> rows;
    } cases[] = {
        {"every mode", {1, 1, 1, 1, 1, 1, 1}, {0, 1, 2, 3, 4, 5, 6}},
        {"new story, challenge and options", {1, 0, 1, 0, 0, 1, 0}, {0, 2, 5}},
        {"none enabled shows one row for a new story", {0, 0, 0, 0, 0, 0, 0}, {0}},
        {"a stored menu of twelve items keeps the first seven rows",
         {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1},
         {0, 1, 2, 3, 4, 5, 6}},
    };
    // Each case gets a fresh driver, and the menu is rebuilt before the first frame, so a single
    // frame is enough for the rows to be built from it.
    for (const Case& c : cases) {
        ScreenDriver d;
        SystemData.TitleMenu.clear();
        for (int e : c.enabled) SystemData.TitleMenu.push_back(cCmd(e, "x"));
        d.Frames(1);
        ASSERT_NE(Title(d), nullptr) << c.what;
        EXPECT_EQ(Rows(Title(d)), c.rows) << c.what;
    }
}

TEST(TitleScene, ChoosingARowStartsItsModeAndChallengeIsTheSecondOfThreeRows) {
    TempDir dir;
    ScreenDriver d;
    for (std::size_t i = 0; i < SystemData.TitleMenu.size(); ++i)
        SystemData.TitleMenu[i].bEnabled = (i == 0 || i == 2 || i == 5);
    SystemData.nChallengeStages = 12;
    SystemData.RankingFlags[1].bSwitch = 1;
    PlayData.nLives = 77; // left over from an earlier play-through
    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    d.Tap({VK_DOWN});
    d.Tap({'Z'});
    EXPECT_EQ(Game.nPlayMode, 2);
    EXPECT_EQ(Game.nPlayStartA, 1) << "the challenge's game kind";
    EXPECT_EQ(Game.nPlayStartB, 1) << "the challenge's ranking switch";
    EXPECT_EQ(Game.nNextScene, SCENE_CHALLENGE);
    // With no Challenge.dat the challenge list takes its size from nChallengeStages, 12.
    EXPECT_EQ(PlayData.Challenges.size(), 12u) << "no Challenge.dat: a pair for every stage";
    EXPECT_EQ(PlayData.nOpenChallenges, 1);
    EXPECT_EQ(PlayData.strPlayerName, "aaa");
    // Four frames are enough for the title's fade-out to finish and hand over to the challenge
    // scene.
    d.Frames(4);
    EXPECT_EQ(Game.nCurrentScene, SCENE_CHALLENGE) << "the fade-out hands over";
    EXPECT_EQ(Game.nPrevScene, SCENE_TITLE);
}

TEST(TitleScene, ANewStoryStartsFreshAtTheMapStartWithTheStoryLives) {
    struct Case {
        const char* what;
        std::int32_t unlimited, start;
        // Lives as set up and as expected: with five starting lives and no unlimited flag, one
        // goes into play and four remain; with unlimited lives both counts read 999999.
        std::int32_t startLives, lives;
    } cases[] = {
        {"five lives: one in play", 0, 5, 5, 4},
        {"unlimited lives", 1, 5, 999999, 999999},
    };
    for (const Case& c : cases) {
        ScreenDriver d;
        SystemData.UnlimitedLives[0] = c.unlimited;
        SystemData.StartLives[0] = c.start;
        // The map start is copied into the play data, while the cleared flag, the common variable
        // and the name left over from before must all be reset by the new story.
        WorldMap.nStartX = 3;
        WorldMap.nStartY = 4;
        PlayData.ClearFlags[7] = 1;
        PlayData.CommonVars[3] = 9;
        PlayData.strPlayerName = "old";
        ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
        // The cursor starts on row 0, the new story, so one decide press starts it.
        d.Tap({'Z'});
        EXPECT_EQ(Game.nNextScene, SCENE_WORLD_MAP) << c.what;
        EXPECT_EQ(Game.nPlayStartA, 0) << c.what;
        EXPECT_EQ(PlayData.nMapX, 3) << c.what;
        EXPECT_EQ(PlayData.nMapY, 4) << c.what;
        EXPECT_EQ(PlayData.nStartLives, c.startLives) << c.what;
        EXPECT_EQ(PlayData.nLives, c.lives) << c.what;
        // A fresh story has 1000 clear flags with only entry 0 set, and 1001 common variables, all
        // zero.
        EXPECT_EQ(PlayData.ClearFlags.size(), 1000u) << c.what;
        EXPECT_EQ(PlayData.ClearFlags[0], 1) << c.what;
        EXPECT_EQ(PlayData.ClearFlags[7], 0) << c.what;
        EXPECT_EQ(PlayData.CommonVars.size(), 1001u) << c.what;
        EXPECT_EQ(PlayData.CommonVars[3], 0) << c.what;
        EXPECT_EQ(PlayData.nStorySlot, -1) << c.what;
        EXPECT_EQ(PlayData.strPlayerName, "aaa") << c.what;
    }
}

TEST(TitleScene, TheSlotListRefusesAnEmptySlotGoesBackOnCancelAndLoadsASavedOne) {
    TempDir dir;
    // The folder is made relative to the working directory, where the slot save and load look for
    // it.
    std::filesystem::create_directories("user_data/story");
    ScreenDriver d;
    cPlayData saved;
    saved.Init();
    saved.nMapX = 6;
    saved.nMapY = 2;
    saved.nTotalScore = 1234;
    // Index 1 is the second row of the list, the one called slot 2 below; row 0 stays empty.
    ASSERT_TRUE(SaveStorySlot(saved, 1));

    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    d.Tap({VK_DOWN});
    d.Tap({'Z'});
    ASSERT_EQ(Title(d)->State(), cTitleScene::STATE_LOAD_SLOT);
    // A frame lets the list set up its own cursor level before the depth is checked.
    d.Frames(1);
    EXPECT_EQ(WorldPos.Depth(), 2u) << "the list has a cursor level of its own";
    d.Tap({'Z'}); // slot 1 (row 0) holds nothing
    EXPECT_EQ(Title(d)->State(), cTitleScene::STATE_LOAD_SLOT) << "an empty slot is refused";
    d.Tap({'X'});
    EXPECT_EQ(Title(d)->State(), cTitleScene::STATE_MENU);
    EXPECT_EQ(WorldPos.Depth(), 1u);
    EXPECT_EQ(WorldPos.Current()->nRow, 1) << "back on the continue row";

    // Decide on the continue row opens the list again; a frame for it to settle, then one step
    // down to the saved slot.
    d.Tap({'Z'});
    d.Frames(1);
    d.Tap({VK_DOWN});
    d.Tap({'Z'}); // slot 2 (row 1)
    EXPECT_EQ(Game.nNextScene, SCENE_WORLD_MAP);
    EXPECT_EQ(PlayData.nMapX, 6);
    EXPECT_EQ(PlayData.nMapY, 2);
    EXPECT_EQ(PlayData.nTotalScore, 1234);
}

TEST(TitleScene, ComingBackFromTheOptionsPutsTheCursorOnTheOptionsRow) {
    TempDir dir;
    ScreenDriver d;
    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    // Five steps down from row 0 reach row 5, the options.
    d.Tap(VK_DOWN, 5);
    d.Tap({'Z'});
    EXPECT_EQ(Game.nNextScene, SCENE_OPTION);
    // Waits for the option scene to reach its state 1 before cancelling out of it.
    ASSERT_TRUE(d.RunUntil(SCENE_OPTION, 1));
    d.Tap({'X'});
    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    EXPECT_EQ(WorldPos.Current()->nRow, 5);
}

TEST(TitleScene, DecideAndCancelTogetherActOnceAndAHeldDecideDoesNotChooseAgain) {
    TempDir dir;
    ScreenDriver d;
    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    d.Tap({VK_DOWN});
    // Decide and cancel pressed together on the same frame: the decide acts, and the slot list
    // opens.
    d.Hold({'Z', 'X'}, 1); // continue: the slot list opens
    ASSERT_EQ(Title(d)->State(), cTitleScene::STATE_LOAD_SLOT);
    d.Hold({'Z', 'X'}, 5); // still held: neither decides nor cancels in the list
    EXPECT_EQ(Title(d)->State(), cTitleScene::STATE_LOAD_SLOT);
    // The next scene is still the title, so no mode was started by the held keys.
    EXPECT_EQ(Game.nNextScene, SCENE_TITLE);
}

TEST(TitleScene, FreePlayWithoutAWindowToAskStaysOnTheMenu) {
    ScreenDriver d;
    ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU));
    // Row 3 is free play; with no main window and no scripted file dialog there is nothing to ask,
    // so only the play mode changes.
    d.Tap(VK_DOWN, 3);
    d.Tap({'Z'});
    EXPECT_EQ(Game.nPlayMode, 3);
    EXPECT_EQ(Title(d)->State(), cTitleScene::STATE_MENU);
    EXPECT_EQ(Game.nNextScene, SCENE_TITLE);
}

TEST(TitleScene, FreePlayStartsAChosenStageAndAFileThatFailsToLoadClosesTheProgram) {
    TempDir dir;
    WriteStageFile("data/stg4/f.stg4_818", OneHeroStage());
    ClearScriptedFileDialogs();
    ClearScriptedMessageBoxAnswers();
    const cSoundListGuard sounds;
    // A main window whose queue can be read, so a close request shows up either in the counter or
    // as WM_CLOSE.
    const cScopedMainWindow main("TitleFreePlayTest");
    const HWND window = main.Handle();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* what;
        std::string file;
        bool starts;
    } cases[] = {
        {"a file that fails to load: the message, the menu stays and the program closes",
         "data\\stg4\\none.stg4_818", false},
        {"a stage: stage play follows", "data\\stg4\\f.stg4_818", true},
    };
    MSG msg;
    for (const Case& c : cases) {
        ScreenDriver d;
        SystemData.UnlimitedLives[2] = 0;
        SystemData.StartLives[2] = 3;
        ASSERT_TRUE(d.RunUntil(SCENE_TITLE, cTitleScene::STATE_MENU)) << c.what;
        // Taken per case, so only a close caused by that case's choice counts.
        const std::uint64_t closes = MainWindowCloseRequests();
        PushScriptedFileDialog(c.file);
        d.Tap(VK_DOWN, 3);
        d.Tap({'Z'});
        EXPECT_EQ(Game.nPlayStartA, 2) << c.what;
        EXPECT_EQ(Game.nNextScene, c.starts ? SCENE_PLAY : SCENE_TITLE) << c.what;
        EXPECT_EQ(Title(d)->State(), c.starts ? cTitleScene::STATE_LEAVE : cTitleScene::STATE_MENU) << c.what;
        bool closing = MainWindowCloseRequests() != closes;
        // Draining the queue also leaves it empty for the next case.
        while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE))
            if (msg.message == WM_CLOSE) closing = true;
        EXPECT_EQ(closing, !c.starts) << c.what;
        if (c.starts) {
            EXPECT_EQ(PlayData.nStartLives, 3) << c.what;
            // Free play of stage kind 2 starts with three lives and puts one into play.
            EXPECT_EQ(PlayData.nLives, 2) << c.what;
        }
    }
    IniSetting.FreeStage.clear();
}
