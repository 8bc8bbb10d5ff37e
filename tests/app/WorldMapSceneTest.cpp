// The world map run headless with keys on a small map: walking, what blocks
// the marker, the stage-start menu that opens by itself on a stage to be
// played, a cleared stage that may not be replayed, the way back to the safe
// cell, auto-save after stage play, a stage that cannot be read, and the way
// to the save screen.
#include "app/WorldMapScene.h"
#include "app/ScreenDriver.h"
#include "fixtures/StageFile.h"
#include "fixtures/TempDir.h"
#include "foundation/Fault.h"
#include "project/SaveSlots.h"
#include "project/Stage.h"
#include "project/SystemBmp.h"
#include "project/WorldMapRules.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// A stage file with a hero at data/stg4/<name>.stg4_818.
void WriteStage(const std::string& name) {
    WriteStageFile("data/stg4/" + name + ".stg4_818", OneHeroStage());
}

// Slot 1 is the clear flag: the start test expects it back as PlayData.nStageNumber, and the
// replay test marks it cleared through PlayData.ClearFlags[7]. Slot 3 lets a cleared stage reopen
// on the decide key. Every test passes 0 for slot 2, and with that value, declining the menu sends
// the marker back.
cWorldEntry StageEntry(const char* file, std::int32_t clearFlag, std::int32_t freePass, std::int32_t replay) {
    cWorldEntry e;
    e.nKind = kEntryStage;
    e.nParams[1] = clearFlag;
    e.nParams[2] = freePass;
    e.nParams[3] = replay;
    e.strCaption = "stage";
    e.strFile = file;
    return e;
}

// Each event holds exactly one entry and is appended to the global WorldMap, so the tests add
// their events before EnterMap lets the scene run.
void AddEvent(std::int32_t x, std::int32_t y, const cWorldEntry& entry) {
    cWorldEvent event;
    event.nX = x;
    event.nY = y;
    event.Entries.assign(1, entry);
    WorldMap.Events.push_back(event);
}

// A 12 x 6 map of open chips with the marker at (2, 2); chip 1 is blocked.
void SmallMap() {
    WorldMap.SetDefaults();
    WorldMap.SetSize(12, 6);
    WorldMap.Chips.clear();
    // bBlocked takes the loop index, so chip 0 is open and chip 1 is blocked; the first test
    // blocks a cell by setting it to chip 1.
    for (int i = 0; i < 2; ++i) {
        cWorldChip chip;
        chip.bBlocked = i;
        WorldMap.Chips.push_back(chip);
    }
    WorldMap.nStartX = 2;
    WorldMap.nStartY = 2;
    // Init runs before the position is set, so it cannot overwrite the (2, 2) the tests start
    // from.
    PlayData.Init();
    PlayData.nMapX = 2;
    PlayData.nMapY = 2;
}

cWorldMapScene* Map(ScreenDriver& d) {
    return d.Scene<cWorldMapScene>(SCENE_WORLD_MAP);
}

// The previous scene decides what the first frame does: from SCENE_PLAY the map saves and returns
// to the safe cell, and from the title it does neither. The one frame lets the scene run before
// the test looks at it.
void EnterMap(ScreenDriver& d, int previous = SCENE_TITLE) {
    Game.nCurrentScene = SCENE_WORLD_MAP;
    Game.nPrevScene = previous;
    Game.nPlayStartA = 0;
    d.Frames(1);
}

// Column first, then row, so it compares directly with make_pair(x, y).
std::pair<int, int> Cell(ScreenDriver& d) {
    return {Map(d)->Marker().nColumn, Map(d)->Marker().nRow};
}

} // namespace

TEST(WorldMapScene, TheMarkerWalksOneCellAFrameAndStopsAtWallsBlockedChipsAndTheEdge) {
    TempDir dir;
    ScreenDriver d;
    SmallMap();
    WorldMap.Cells.At(WorldMap.CellIndex(2, 1)) = 1; // a blocked chip above
    cWorldEntry wall;
    wall.nKind = kEntryWall;
    AddEvent(3, 2, wall); // a wall to the right
    cWorldEntry inactive;
    inactive.nKind = kEntryWall;
    inactive.nParams[4] = 50; // counts only once stage flag 50 is set
    AddEvent(1, 2, inactive);
    EnterMap(d);
    ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
    // The view keeps the marker 9 columns and 7 rows from its top-left corner: at (2, 2) the
    // scroll is (-7, -5), and at column 0 below it is -9, so the scroll is not held at the map's
    // edge.
    EXPECT_EQ(Map(d)->ScrollX(), 2 - 9);
    EXPECT_EQ(Map(d)->ScrollY(), 2 - 7);

    d.Tap({VK_RIGHT});
    EXPECT_EQ(Cell(d), std::make_pair(2, 2)) << "a wall event blocks";
    // The marker turns even when the step is refused; facing right is 3, and the last check shows
    // facing left as 2 in PlayData.nMapFacing.
    EXPECT_EQ(Map(d)->Facing(), 3);
    d.Tap({VK_UP});
    EXPECT_EQ(Cell(d), std::make_pair(2, 2)) << "a blocked chip blocks";
    d.Tap({VK_LEFT});
    // The wall at (1, 2) has parameter 4 set to stage flag 50, which is never set, so the cell is
    // open.
    EXPECT_EQ(Cell(d), std::make_pair(1, 2)) << "an event without an active entry is passed over";
    d.Tap({VK_LEFT, VK_DOWN});
    EXPECT_EQ(Cell(d), std::make_pair(0, 2)) << "two directions: only the first of left, right, up, down";
    d.Tap({VK_LEFT});
    EXPECT_EQ(Cell(d), std::make_pair(0, 2)) << "the edge holds";
    EXPECT_EQ(Map(d)->ScrollX(), -9);
    EXPECT_EQ(PlayData.nMapFacing, 2);
}

TEST(WorldMapScene, AStageToBePlayedOpensItsMenuByItselfAndRowZeroStartsIt) {
    TempDir dir;
    WriteStage("s");
    ScreenDriver d;
    SmallMap();
    SystemData.bWorldMapSwitchA = 0; // lives not kept: the story's start lives
    SystemData.StartLives[0] = 4;
    AddEvent(4, 2, StageEntry("data\\stg4\\s.stg4", 7, 0, 0));
    EnterMap(d);
    ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
    // The first step lands on (3, 2), which has no event; the stage sits one step further on.
    d.Tap({VK_RIGHT});
    EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_MAP);
    d.Tap({VK_RIGHT});
    EXPECT_EQ(Cell(d), std::make_pair(4, 2));
    EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_STAGE_MENU) << "no key needed";
    EXPECT_EQ(PlayData.nMapX, 4);

    // The frame lets the menu settle before its row is read.
    d.Frames(1);
    EXPECT_EQ(WorldPos.Current()->nRow, 1) << "the menu opens on its second row";
    d.Tap({VK_UP});
    d.Tap({'Z'});
    EXPECT_EQ(Game.nNextScene, SCENE_PLAY);
    EXPECT_EQ(PlayData.nStageNumber, 7) << "the entry's clear flag";
    // The area number is 1 here, since the entry carries no area of its own.
    EXPECT_EQ(PlayData.nAreaNumber, 1);
    EXPECT_EQ(PlayData.nStartLives, 4);
    // The stored name is the entry's path up to and including its last dot: "data\\stg4\\s.stg4"
    // gives "data\\stg4\\s.".
    EXPECT_EQ(PlayData.strStageName, "data\\stg4\\s.");
    // The switch to play takes more than one frame, so the scene is checked only after four.
    d.Frames(4);
    EXPECT_EQ(Game.nCurrentScene, SCENE_PLAY);
    EXPECT_EQ(Game.nPrevScene, SCENE_WORLD_MAP);
}

TEST(WorldMapScene, DecliningAStageThatMayNotBeLeftSendsTheMarkerBack) {
    TempDir dir;
    WriteStage("s");
    ScreenDriver d;
    SmallMap();
    AddEvent(3, 2, StageEntry("data\\stg4\\s.stg4", 7, 0, 0));
    EnterMap(d);
    ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
    d.Tap({VK_RIGHT});
    ASSERT_EQ(Map(d)->State(), cWorldMapScene::STATE_STAGE_MENU);
    d.Frames(1);
    d.Tap({'X'});
    EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_MAP);
    // Declining a stage with slot 2 at 0 puts the marker back on (2, 2), the cell it stepped from.
    EXPECT_EQ(Cell(d), std::make_pair(2, 2));
    // Cancel closes the menu, leaving one level on WorldPos.
    EXPECT_EQ(WorldPos.Depth(), 1u);
}

TEST(WorldMapScene, ACleardStageThatMayNotBeReplayedIgnoresDecideAndAReplayableOneOpens) {
    TempDir dir;
    WriteStage("s");
    for (int replayable : {0, 1}) {
        ScreenDriver d;
        SmallMap();
        PlayData.ClearFlags[7] = 1;
        // The marker starts on the cleared stage's own cell, so only the decide key can open its
        // menu.
        AddEvent(2, 2, StageEntry("data\\stg4\\s.stg4", 7, 0, replayable));
        EnterMap(d);
        ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
        EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_MAP) << "a cleared stage does not open by itself";
        d.Tap({'Z'});
        EXPECT_EQ(Map(d)->State(), replayable ? cWorldMapScene::STATE_STAGE_MENU : cWorldMapScene::STATE_MAP)
            << replayable;
    }
}

TEST(WorldMapScene, BackFromAFailedStageTheMarkerStandsOnTheCellItWasEnteredFrom) {
    TempDir dir;
    WriteStage("s");
    ScreenDriver d;
    SmallMap();
    AddEvent(4, 2, StageEntry("data\\stg4\\s.stg4", 7, 0, 0));
    // PlayData names the stage cell, but with bBackToSafe set, the safe cell (3, 2) wins and the
    // flag is cleared.
    PlayData.nMapX = 4;
    PlayData.nSafeX = 3;
    PlayData.nSafeY = 2;
    PlayData.bBackToSafe = 1;
    EnterMap(d, SCENE_PLAY);
    ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
    EXPECT_EQ(Cell(d), std::make_pair(3, 2));
    EXPECT_EQ(PlayData.bBackToSafe, 0);
    EXPECT_EQ(Game.nNextScene, SCENE_TITLE) << "no stage started by itself";
}

TEST(WorldMapScene, StandingOnAStageToBePlayedStartsItAfterTheFadeUnlessItCannotBeRead) {
    TempDir dir;
    WriteStage("s");
    for (const char* file : {"data\\stg4\\s.stg4", "data\\stg4\\missing.stg4"}) {
        const bool readable = std::string(file).find("missing") == std::string::npos;
        ScreenDriver d;
        SmallMap();
        AddEvent(2, 2, StageEntry(file, 7, 0, 0));
        // The close-request count before entry; an unreadable stage must leave it unchanged and
        // show a message instead of closing the window.
        const std::uint64_t closes = MainWindowCloseRequests();
        EnterMap(d, SCENE_PLAY);
        d.Frames(3);
        if (readable) {
            EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_LEAVE) << file;
            EXPECT_EQ(Game.nNextScene, SCENE_PLAY) << file;
            // The cell the stage starts from is kept as the safe cell.
            EXPECT_EQ(PlayData.nSafeX, 2) << file;
        } else {
            // The message, and the map idle instead of the program closing.
            EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_MAP) << file;
            EXPECT_EQ(MainWindowCloseRequests(), closes) << file;
            d.Frames(5);
            EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_MAP) << "the menu does not reopen by itself";
            // Stepping off and back on is what reopens the menu for the stage that could not be
            // read.
            d.Tap({VK_RIGHT});
            d.Tap({VK_LEFT});
            EXPECT_EQ(Map(d)->State(), cWorldMapScene::STATE_STAGE_MENU) << "stepping on it again asks again";
        }
    }
}

TEST(WorldMapScene, WithAutoSaveOnComingBackFromPlaySavesTheSlotInUse) {
    TempDir dir;
    std::filesystem::create_directories("user_data/story");
    ScreenDriver d;
    SmallMap();
    PlayData.bAutoSave = 1;
    PlayData.nStorySlot = 2;
    PlayData.nTotalScore = 55;
    EnterMap(d, SCENE_TITLE);
    cPlayData probe;
    // Entering from the title must not write the slot.
    EXPECT_FALSE(LoadStorySlot(probe, 2)) << "not from the title";
    // Dropping the scenes lets the second EnterMap enter the map again from SCENE_PLAY, the case
    // that writes slot 2.
    Game.DeleteScenes();
    EnterMap(d, SCENE_PLAY);
    cPlayData saved;
    ASSERT_TRUE(LoadStorySlot(saved, 2));
    EXPECT_EQ(saved.nMapX, 2);
}

TEST(WorldMapScene, CancelLeavesForTheSaveScreenWithThePositionKept) {
    TempDir dir;
    ScreenDriver d;
    SmallMap();
    EnterMap(d);
    ASSERT_TRUE(d.RunUntil(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP));
    d.Tap({VK_DOWN});
    d.Tap({'X'});
    EXPECT_EQ(Game.nNextScene, SCENE_SAVE);
    // One step down set nMapY to 3, and leaving for the save screen keeps it.
    EXPECT_EQ(PlayData.nMapY, 3);
    d.Frames(4);
    EXPECT_EQ(Game.nCurrentScene, SCENE_SAVE);
}

TEST(WorldMapScene, TheBackgroundPictureIsTheOneTheMapNamesAndNoneWithoutAName) {
    TempDir dir;
    // SystemBmp is global; entry 54 is kept here and put back at the end so later tests see it
    // unchanged.
    const std::string kept = SystemBmp[54].szFile;
    for (const char* name : {"bmp\\Sky.bmp", ""}) {
        ScreenDriver d;
        SmallMap();
        WorldMap.strText2 = name;
        // Entry 54 is set to another picture before each entry, so the check shows that the scene
        // overwrote it, even with the empty name.
        std::snprintf(SystemBmp[54].szFile, sizeof SystemBmp[54].szFile, "%s", "bmp\\WorldBack.bmp");
        EnterMap(d);
        EXPECT_STREQ(SystemBmp[54].szFile, name);
    }
    std::snprintf(SystemBmp[54].szFile, sizeof SystemBmp[54].szFile, "%s", kept.c_str());
}
