// The play menus and end displays of the real player on a real (virtual) X
// display, reached by key scripts on the demo game: the pause menu over the
// first stage, the clear display after the hero reached the goal, and the
// game-over display after the last life ran out with the time. Each display
// waits for the player, so the run stands still on it once its key script is
// played out: its screenshot is taken then, once two looks a moment apart
// agree, and left in <build>/screenshots/. Each run has a display and a copy
// of the game of its own, so that two runs can go at once.
#include "app/PlayerRun.h"
#include "fixtures/TempDir.h"
#include "fixtures/XWindows.h"
#include "fixtures/Xvfb.h"
#include "project/Stage.h"
#include "project/SystemData.h"

#include <gtest/gtest.h>

#include <fstream>

#ifdef BRINDLE_DEMO_DIR

namespace {

namespace fs = std::filesystem;

// The title's new story, the world map walked to the first stage and its
// start menu answered: the stage fades in and shows its ready captions (two
// of 79 frames) before play starts. The script counts the player's frames:
// the title's menu is up 10 frames into the run, the map 20 frames after
// the title's choice, and play 180 frames after the stage's; each wait leaves
// 10 to 30 frames over and no more, as every frame is a sixtieth of a second
// of the test.
std::string ToFirstStage() {
    std::string s = "20:\nZ\n40:\n";
    for (int i = 0; i < 4; ++i) s += "RIGHT\n3:\n";
    return s + "30:\nUP\n3:\nZ\n210:\n";
}

// Z held for full jumps with RIGHT held: over the walker.
std::string HopOverTheWalker() {
    std::string s = "30:\n";
    for (int i = 0; i < 5; ++i) s += "30: RIGHT Z\n15: RIGHT\n12:\n";
    return s;
}

// Then RIGHT held all the way to the goal.
constexpr const char* kRunToGoal = "600: RIGHT\n";

// One player on a display of its own, with its own copy of the demo game.
struct Seat {
    XvfbServer x;
    fs::path game, runtime;
    PlayerRun run;
};

class PlayDisplaysShot : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PlayerPath())) << "build the player first";
        shots = PlayerPath().parent_path() / "screenshots";
        fs::create_directories(shots);
    }

    // A display and a game folder, as a first start makes its data, so that
    // no question is asked.
    void Prepare(Seat& seat, const std::string& name) {
        ASSERT_TRUE(seat.x.Start()) << "no Xvfb could be started (tools/setup.sh installs it)";
        seat.runtime = MakeFolder(dir.path(), name + "-runtime", 0700);
        seat.game = dir.path() / name;
        fs::copy(BRINDLE_DEMO_DIR, seat.game, fs::copy_options::recursive);
        fs::copy(seat.game / "default", seat.game / "data", fs::copy_options::recursive);
        // The demo shows no frame counter in the corner: a display that waits stands still.
        ASSERT_NE(ReadAll(seat.game / "System.ini").find("ShowFps=0"), std::string::npos);
    }

    // Starts the seat's player on its display with the script.
    void Start(Seat& seat, const std::string& script, const std::string& name) {
        const fs::path path = dir.path() / (name + ".txt");
        std::ofstream(path) << script;
        PlayerRun& run = seat.run;
        run.keyScript = path.string();
        run.env = {{"WAYLAND_DISPLAY", std::nullopt}, {"NO_AT_BRIDGE", "1"}};
        const char* asan = std::getenv("ASAN_OPTIONS");
        run.env["ASAN_OPTIONS"] = std::string(asan ? asan : "") + ":detect_leaks=0";
        run.Start(seat.game, seat.runtime, 0, "dummy", seat.x.Display());
        // With no window manager nobody gives the window the focus, and a
        // player without it holds its game.
        for (int i = 0; i < 300; ++i) {
            int status = -1;
            seat.x.Run("xdotool search --onlyvisible --class brindle4 windowfocus 2>/dev/null", &status);
            if (status == 0) return;
            ::usleep(100000);
        }
        ADD_FAILURE() << "the player's window did not appear\n" << run.Stderr();
    }

    // The screen's pixels.
    std::string Look(const Seat& seat) {
        const fs::path raw = dir.path() / "look.rgb";
        int status = -1;
        seat.x.Run("import -window root -depth 8 rgb:" + raw.string(), &status);
        return status == 0 ? ReadAll(raw) : std::string();
    }

    // Waits until the seat's key script is played out (the player says so in
    // its report, in its own frames, however slowly it runs), then until the
    // run stands still (two looks a second apart agree); then the
    // screenshot. On its way a run passes pictures that stand still for a
    // while (the ready captions, the stage's opening message), longer the
    // slower the player; once the script is out it waits on the display the
    // script led to. False when it never does.
    bool ShotWhenStill(const Seat& seat, const char* png) {
        const fs::path report = seat.game / "Report_Game.txt";
        bool playedOut = false;
        for (int i = 0; i < 3000 && !playedOut; ++i) {
            playedOut = ReadAll(report).find("\nKey script played out after ") != std::string::npos;
            if (!playedOut) ::usleep(100000);
        }
        if (!playedOut) {
            ADD_FAILURE() << "the key script was never played out\n" << seat.run.Stderr();
            return false;
        }
        // The looks begin a second apart: the time a look takes is not waited again.
        DWORD looked = timeGetTime();
        std::string before = Look(seat);
        for (int i = 0; i < 90; ++i) {
            const std::int32_t left = static_cast<std::int32_t>(looked + 1000 - timeGetTime());
            if (left > 0) ::usleep(static_cast<useconds_t>(left) * 1000);
            looked = timeGetTime();
            std::string look = Look(seat);
            if (!look.empty() && look == before) {
                int status = -1;
                seat.x.Run("import -window root " + (shots / png).string(), &status);
                return status == 0;
            }
            before = std::move(look);
        }
        return false;
    }

    // Ends the run as a lost display ends it.
    static void End(Seat& seat) {
        seat.x.Stop();
        EXPECT_TRUE(seat.run.Wait(60)) << "the player did not end";
    }

    TempDir dir;
    fs::path shots;
};

} // namespace

TEST_F(PlayDisplaysShot, ThePauseMenuAndTheClearDisplayStandOverTheFirstStage) {
    // Two runs at once: one stays in the pause menu; the other pauses,
    // cancels, and goes on to the goal and the clear display.
    Seat pause, clear;
    Prepare(pause, "pause");
    Prepare(clear, "clear");
    const std::string toPause = ToFirstStage() + "SPACE\n";
    const std::string toRun = toPause + "10:\nX\n5:\n" + HopOverTheWalker();
    Start(pause, toPause, "pause");
    Start(clear, toRun + kRunToGoal, "clear");
    EXPECT_TRUE(ShotWhenStill(pause, "pause-menu.png")) << "the pause menu does not stand still";
    End(pause); // its player would only draw the menu again, slowing the other
    EXPECT_TRUE(ShotWhenStill(clear, "stage-clear.png")) << "the clear display does not stand still";
    End(clear);
    EXPECT_NE(ReadAll(shots / "pause-menu.png"), ReadAll(shots / "stage-clear.png"));
}

TEST_F(PlayDisplaysShot, TheGameOverDisplayEndsALastLifeThatRanOutOfTime) {
    Seat seat;
    Prepare(seat, "demo");
    // A story of one life, whose first stage gives two seconds.
    cSystemData system;
    ASSERT_TRUE(system.LoadFromFile((seat.game / "data/System.dat").string()));
    system.UnlimitedLives.At(0) = 0;
    system.StartLives.At(0) = 1;
    ASSERT_TRUE(system.SaveToFile((seat.game / "data/System.dat").string()));
    const std::string stagePath = (seat.game / "data/stg4/w01-1.stg4_818").string();
    cStage stage;
    ASSERT_TRUE(stage.LoadFromFile(stagePath));
    stage.bTimeLimit = 1;
    stage.nTimeLimit = 2;
    ASSERT_TRUE(stage.SaveToFile(stagePath));

    const std::string script = ToFirstStage() + "300:\n";
    Start(seat, script, "gameover");
    EXPECT_TRUE(ShotWhenStill(seat, "game-over.png")) << "the game-over display does not stand still";
    End(seat);
}

#endif
