// The demo played as a new player plays it, headless and in one process: the
// screen scenes and stage play run frame by frame through the game object,
// keys held as a player holds them. A new story from the title; every stage
// of the world map played to its goal by a key script; the story saved to a
// slot after the second stage, left for the title and continued; the boss
// stage's ending back to the title; then one challenge stage. Each stage's
// attempt is recorded, saved as a replay file and played back afterwards:
// every frame of play is the one the attempt had.
#include "app/App.h"
#include "app/ChallengeScene.h"
#include "app/DialogRequests.h"
#include "app/GameRecordContext.h"
#include "app/SaveScene.h"
#include "app/ScreenDriver.h"
#include "app/Seams.h"
#include "app/TitleScene.h"
#include "app/WorldMapScene.h"
#include "demo/DemoProject.h"
#include "fixtures/ReplayFrames.h"
#include "fixtures/TempDir.h"
#include "play/CurrentPlayScene.h"
#include "play/MessageWindow.h"
#include "play/PlayHost.h"
#include "play/PlayStateHash.h"
#include "project/PlayData.h"
#include "project/Replay.h"
#include "project/SaveSlots.h"
#include "project/Stage.h"
#include "project/SystemData.h"
#include "project/WorldMap.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The player as the active application for the scope.
class cScopedActive {
public:
    cScopedActive() : was_(bActive.exchange(1)) {}
    ~cScopedActive() { bActive = was_; }
    cScopedActive(const cScopedActive&) = delete;
    cScopedActive& operator=(const cScopedActive&) = delete;

private:
    int was_;
};

// One step of a key script: the keys held for a number of frames.
struct HeldKeys {
    int frames;
    std::vector<int> keys;
};

// RIGHT held all the way and Z held for full jumps, let go and pressed again.
std::vector<HeldKeys> HopsThenWalk(int hops, int walk = 600) {
    std::vector<HeldKeys> s = {{30, {}}};
    for (int i = 0; i < hops; ++i) {
        s.push_back({30, {VK_RIGHT, 'Z'}});
        s.push_back({15, {VK_RIGHT}});
        s.push_back({12, {}});
    }
    s.push_back({walk, {VK_RIGHT}});
    return s;
}

struct Attempt {
    std::string stage;                 // the stage file played
    std::vector<std::uint64_t> hashes; // the play-state hash of each frame of play
    std::string replay;                // the attempt's replay file
};

class DemoStory : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(OpenDemoProject(dir.path(), error)) << error;
        ASSERT_TRUE(WorldMap.LoadFromFile("data\\WorldMap.dat"));
        // The folders the player makes at its start.
        std::filesystem::create_directories("user_data/story");
        std::filesystem::create_directories("user_data/challenge");
        SystemData.bReplay = 1; // every attempt recorded
    }

    cPlayScene* Play() { return Game.nCurrentScene == SCENE_PLAY ? lpPlayScene : nullptr; }
    int PlayState() { return Play() ? Play()->nState : PLAY_NOT_ENTERED; }

    // One frame of the game with the keys held; the play-state hash of a frame of play kept.
    void Frame(std::initializer_list<int> keys, Attempt* attempt) {
        const int before = PlayState();
        d.Hold(keys);
        if (attempt && before >= PLAY_MAIN && Play() && !cleared_) {
            attempt->hashes.push_back(PlayStateHash(*Play()));
            cleared_ = PlayState() == PLAY_CLEAR;
            // A taken item's icon stands at the hero for half a second: a
            // frame with none shown comes soon after every pickup.
            bool icon = false;
            for (const cMessageWindow& w : Play()->Messages) icon = icon || w.nKind == MSG_GRAPHIC;
            iconFrames_ = icon ? iconFrames_ + 1 : 0;
            longestIcon = std::max(longestIcon, iconFrames_);
        }
    }
    void Tap(int key) { d.Tap({key}); }
    bool Until(int scene, int state, int limit = 120) { return d.RunUntil(scene, state, limit); }

    // Plays the stage that the scene has started: the ready captions, the
    // script, and the clear display confirmed. The attempt is saved as a
    // replay file; false when the goal was not reached.
    bool PlayStage(const std::vector<HeldKeys>& script, const char* name) {
        Attempt a;
        cleared_ = false;
        for (int i = 0; i < 600 && PlayState() != PLAY_MAIN; ++i) d.Frames(1);
        if (PlayState() != PLAY_MAIN) {
            ADD_FAILURE() << name << ": play did not begin";
            return false;
        }
        a.stage = Stage.strPath;
        for (const HeldKeys& step : script)
            for (int f = 0; f < step.frames && !cleared_; ++f) {
                if (PlayState() == PLAY_GAME_OVER || PlayState() == PLAY_CONTINUE) {
                    ADD_FAILURE() << name << ": the hero was lost at frame " << a.hashes.size();
                    return false;
                }
                if (step.keys.empty())
                    Frame({}, &a);
                else if (step.keys.size() == 1)
                    Frame({step.keys[0]}, &a);
                else
                    Frame({step.keys[0], step.keys[1]}, &a);
            }
        if (!cleared_) {
            const cHeroChara* hero = Play() ? Play()->Hero() : nullptr;
            ADD_FAILURE() << name << ": the goal was not reached; the hero is at " << (hero ? hero->dX : -1)
                          << ", " << (hero ? hero->dY : -1);
            return false;
        }
        a.replay = std::string(name) + ".rpl4_818";
        EXPECT_EQ(Replay.SaveFile(a.replay, Stage, ReplayStage, ReplayPlayData), 1) << name;
        attempts.push_back(a);
        // The clear display: its captions, then the confirmation.
        for (int i = 0; i < 200 && Play() && PlayState() == PLAY_CLEAR; ++i) d.Tap({'Z'});
        return true;
    }

    // From the world map: walk `steps` cells in `key`'s direction onto a
    // stage, whose start menu opens by itself, and start it.
    void WalkToStage(int key, int steps) {
        ASSERT_TRUE(Until(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP)) << "the world map";
        for (int i = 0; i < steps; ++i) Tap(key);
        ASSERT_EQ(d.Scene<cWorldMapScene>(SCENE_WORLD_MAP)->State(), cWorldMapScene::STATE_STAGE_MENU)
            << "the stage's start menu at " << PlayData.nMapX << ", " << PlayData.nMapY;
        d.Frames(1);
        Tap(VK_UP); // "play the stage"
        Tap('Z');
        ASSERT_TRUE(d.RunUntil(SCENE_PLAY, PLAY_READY, 60) || Game.nCurrentScene == SCENE_PLAY)
            << "stage play";
    }

    TempDir dir;
    cKeptProject kept;
    cScopedRecordContext context_{GameRecordContext()};
    ScreenDriver d;
    // Stage play and the scenes as the player has them; the player is the
    // active application, so that the pause and ranking workers run.
    cScopedPlayHost hostGuard_{GamePlayHost()};
    cScopedSceneMaker makerGuard_{PlayerSceneMaker()};
    cScopedActive active_;
    cScopedEngineScene sceneGuard_{CurrentPlayScene()};
    std::vector<Attempt> attempts;
    int longestIcon = 0; // the most frames in a row with an item's icon shown

private:
    bool cleared_ = false;
    int iconFrames_ = 0;
};

// The story's stages in order: where each stands from the one before, and
// the key script that takes the hero to its goal.
struct StoryStage {
    const char* name;
    int key, steps;
    int x, y;
    std::vector<HeldKeys> script;
};

} // namespace

TEST_F(DemoStory, ANewStoryIsPlayedToItsEndSavedAndContinuedOnTheWay) {
    const StoryStage stages[] = {
        {"w01-1", VK_RIGHT, 4, 9, 7, HopsThenWalk(5)},  {"w02-1", VK_RIGHT, 5, 14, 7, HopsThenWalk(5)},
        {"w03-1", VK_RIGHT, 5, 19, 7, HopsThenWalk(8)}, {"w04-1", VK_UP, 4, 19, 3, HopsThenWalk(8)},
        {"w05-1", VK_RIGHT, 6, 25, 3, HopsThenWalk(7)},
    };
    ASSERT_TRUE(Until(SCENE_TITLE, cTitleScene::STATE_MENU)) << "the title";
    Tap('Z'); // a new story
    ASSERT_TRUE(Until(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP)) << "the world map";
    EXPECT_EQ(PlayData.nMapX, 5);
    EXPECT_EQ(PlayData.nMapY, 7);

    for (std::size_t i = 0; i < std::size(stages); ++i) {
        const StoryStage& s = stages[i];
        SCOPED_TRACE(s.name);
        WalkToStage(s.key, s.steps);
        ASSERT_EQ(PlayData.nMapX, s.x);
        ASSERT_EQ(PlayData.nMapY, s.y);
        ASSERT_TRUE(PlayStage(s.script, s.name));
        const int flag = static_cast<int>(i) + 1;
        if (flag < static_cast<int>(std::size(stages))) {
            ASSERT_TRUE(Until(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP, 300)) << "back on the world map";
            ASSERT_TRUE(PlayData.ClearFlags.InRange(flag));
            EXPECT_EQ(PlayData.ClearFlags[static_cast<std::size_t>(flag)], 1) << "cleared";
            EXPECT_EQ(PlayData.Results.size(), static_cast<std::size_t>(flag)) << "its result is kept";
        }
        if (i == 1) {
            // Saved to slot 1, left for the title, continued from slot 1.
            Tap('X');
            ASSERT_TRUE(Until(SCENE_SAVE, cSaveScene::STATE_MENU)) << "the save screen";
            Tap('Z'); // save: the slot list
            d.Frames(1);
            Tap('Z'); // slot 1: the confirmation, on its second row
            Tap(VK_UP);
            Tap('Z');
            cPlayData saved;
            ASSERT_TRUE(LoadStorySlot(saved, 0)) << "slot 1 saved";
            EXPECT_EQ(saved.nMapX, 14);
            EXPECT_EQ(saved.ClearFlags[2], 1);
            Tap('X');
            d.Tap(VK_DOWN, 3); // "to the title"
            Tap('Z');
            Tap(VK_UP);
            Tap('Z');
            ASSERT_TRUE(Until(SCENE_TITLE, cTitleScene::STATE_MENU)) << "the title again";
            PlayData.Init(); // nothing of the story is left in memory
            Tap(VK_DOWN);    // continue
            Tap('Z');
            Tap('Z'); // slot 1
            ASSERT_TRUE(Until(SCENE_WORLD_MAP, cWorldMapScene::STATE_MAP)) << "the story continued";
            EXPECT_EQ(PlayData.nMapX, 14) << "where it was saved";
            EXPECT_EQ(PlayData.ClearFlags[2], 1);
        }
    }
    // The boss stage ends the story: its clear leads to the title.
    ASSERT_TRUE(Until(SCENE_TITLE, cTitleScene::STATE_MENU, 300)) << "the ending leads to the title";
    EXPECT_GT(longestIcon, 0) << "items were taken";
    EXPECT_LE(longestIcon, 90) << "an item's icon stayed at the hero";

    // One challenge run: the second challenge stage, the effects gallery. The
    // title's cursor stands on the mode chosen last (continue).
    EXPECT_EQ(Game.nPlayMode, 1);
    d.Tap(VK_DOWN, 1);
    Tap('Z');
    ASSERT_TRUE(Until(SCENE_CHALLENGE, cChallengeScene::STATE_SELECT)) << "the challenge list";
    Tap(VK_DOWN);
    Tap('Z');
    ASSERT_TRUE(PlayStage(HopsThenWalk(0, 1200), "c02-1"));
    ASSERT_TRUE(Until(SCENE_CHALLENGE, cChallengeScene::STATE_SELECT, 300)) << "back to the challenge list";
    ASSERT_GE(PlayData.Challenges.size(), 2u);
    EXPECT_EQ(PlayData.Challenges[1].nFirst, 1) << "stage 2 is cleared";

    // Each attempt again from its replay file, frame by frame.
    for (const Attempt& a : attempts) {
        SCOPED_TRACE(a.replay);
        Replay.Reset();
        Stage.Init();
        ReplayStage.Init();
        ASSERT_EQ(Replay.LoadFile(a.replay, Stage, ReplayStage, PlayData), 1);
        ReplayPlayData = PlayData;
        cStageRunner view;
        view.Host().playMode = 4;
        std::size_t n = 0;
        for (int guard = 0; n < a.hashes.size() && guard < 5000; ++guard) {
            const int before = view.Play().nState;
            const std::uint64_t hash = view.Frame();
            if (before < PLAY_MAIN) continue;
            ASSERT_EQ(hash, a.hashes[n]) << "frame " << n << " of " << a.hashes.size();
            ++n;
        }
        EXPECT_EQ(n, a.hashes.size());
        EXPECT_EQ(view.Play().nState, PLAY_CLEAR);
    }
}
