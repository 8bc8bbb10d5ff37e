// The real player on a real (virtual) X display: the first-start question is
// a GTK box whose Japanese title and text reach the display intact and whose
// answer the start-up follows; a display that goes away, the window
// destroyed by another program, or a termination signal (a box open or not)
// closes the player in order. A screenshot of the box is left in
// <build>/screenshots/.
#include "app/GameFolder.h"
#include "app/PlayerRun.h"
#include "fixtures/ScopedEnv.h"
#include "fixtures/TempDir.h"
#include "fixtures/XWindows.h"
#include "fixtures/Xvfb.h"
#include "platform/Cp932.h"
#include "platform/InstanceLock.h"

#include <gtest/gtest.h>

#include <csignal>

namespace fs = std::filesystem;

namespace {

class PlayerWindowTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PlayerPath())) << "build the player first: " << PlayerPath();
        ASSERT_TRUE(x.Start()) << "no Xvfb could be started (tools/setup.sh installs it)";
        runtime = MakeFolder(dir.path(), "runtime", 0700);
        game = MakeFolder(dir.path(), "game");
    }
    void Prepare(PlayerRun& run) { run.OnDisplay(x.Display()); }
    // Starts a player that runs until something ends it; true once its window and graphics are up.
    bool StartUntilEnded(PlayerRun& run) {
        Prepare(run);
        run.Start(game, runtime, 1000000);
        // The display mode is reported once the window and its graphics are up.
        for (int i = 0; i < 600; ++i) {
            if (ReadAll(game / "Report_Game.txt").find("Mode : Window") != std::string::npos) return true;
            ::usleep(100000);
        }
        return false;
    }
    bool LockReleased() {
        const cScopedEnv runtimeFolder("XDG_RUNTIME_DIR", runtime.string());
        cInstanceLock lock(Cp932ToUtf8("ゲーム"));
        return lock.TryAcquire();
    }
    TempDir dir;
    XvfbServer x;
    fs::path runtime;
    fs::path game;
};

TEST_F(PlayerWindowTest, TheFirstStartQuestionIsAGtkBoxAndItsAnswerIsFollowed) {
    const std::string title = Cp932ToUtf8("デフォルトデータ作成の確認");
    struct Case {
        const char* key;
        int status;
        bool dataMade;
    } cases[] = {
        {"Return", 0, true},  // the default button, Yes
        {"Escape", 1, false}, // closing a Yes/No box answers No
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        fs::remove_all(game);
        game = MakeFolder(dir.path(), "game");
        ASSERT_TRUE(WriteGameFolder(game, "default"));
        PlayerRun run;
        Prepare(run);
        run.Start(game, runtime, 5);
        std::string box = FindWindowTitled(x, title, 60);
        ASSERT_FALSE(box.empty()) << "no box titled " << title << "\n" << run.Stderr();
        if (c.dataMade) {
            EXPECT_TRUE(Screenshot(x, "first-start-box.png"));
        }
        int status = -1;
        x.Run("xdotool windowfocus --sync " + box + " key " + c.key, &status);
        EXPECT_EQ(status, 0);
        if (c.dataMade) {
            // Nobody gives the game's window the focus back here (no window
            // manager): the player takes it back itself and goes on.
            EXPECT_TRUE(WindowGone(x, box, 30)) << "the box went";
        } else {
            // The start-up ends with its error box, answered in turn.
            std::string error = FindWindowTitled(x, Cp932ToUtf8("エラー"), 60);
            ASSERT_FALSE(error.empty()) << run.Stderr();
            x.Run("xdotool windowfocus --sync " + error + " key Return", &status);
            EXPECT_EQ(status, 0);
        }
        ASSERT_TRUE(run.Wait(60)) << "the player did not end";
        EXPECT_TRUE(run.EndedNormallyWith(c.status)) << run.status << "\n" << run.Stderr();
        EXPECT_EQ(fs::exists(game / "data" / "System.dat"), c.dataMade);
        for (const auto& e : fs::directory_iterator(game))
            EXPECT_NE(e.path().filename().string().rfind("data.copy-", 0), 0u) << "a part-made copy was left";
    }
}

TEST_F(PlayerWindowTest, LosingTheDisplayClosesThePlayerInOrder) {
    ASSERT_TRUE(WriteGameFolder(game));
    PlayerRun run;
    ASSERT_TRUE(StartUntilEnded(run)) << run.Stderr();
    x.Stop();
    ASSERT_TRUE(run.Wait(60)) << "the player hangs after losing its display";
    EXPECT_TRUE(run.EndedNormallyWith(1)) << run.status;
    std::string err = run.Stderr();
    EXPECT_NE(err.find("lost the connection to the display"), std::string::npos) << err;
    EXPECT_NE(err.find("closed in order after losing the display"), std::string::npos) << err;
    std::string report = ReadAll(game / "Report_Game.txt");
    EXPECT_NE(report.find("Scripted close done: threads ended"), std::string::npos) << report;
    EXPECT_TRUE(LockReleased());
}

TEST_F(PlayerWindowTest, AWindowDestroyedByAnotherProgramClosesThePlayerAsItsCloseBoxWould) {
    ASSERT_TRUE(WriteGameFolder(game));
    const fs::path record = game / "user_data" / "Window.dat";
    PlayerRun run;
    ASSERT_TRUE(StartUntilEnded(run)) << run.Stderr();
    ASSERT_FALSE(fs::exists(record));
    std::string window = x.Run("xdotool search --onlyvisible --class brindle4 2>/dev/null");
    window = window.substr(0, window.find('\n'));
    ASSERT_FALSE(window.empty()) << run.Stderr();
    int status = -1;
    x.Run("xdotool windowclose " + window, &status); // XDestroyWindow, as another client may
    EXPECT_EQ(status, 0);
    ASSERT_TRUE(run.Wait(60)) << "the player hangs after losing its window\n" << run.Stderr();
    EXPECT_TRUE(run.EndedNormallyWith(0)) << run.status << "\n" << run.Stderr();
    const std::string err = run.Stderr();
    EXPECT_EQ(err.find("X Error"), std::string::npos) << err;
    EXPECT_NE(err.find("the window was destroyed from outside"), std::string::npos) << err;
    EXPECT_NE(ReadAll(game / "Report_Game.txt").find("Scripted close done: threads ended"),
              std::string::npos);
    EXPECT_TRUE(fs::exists(record)) << "the window record is written as on any close";
    EXPECT_TRUE(LockReleased());
}

TEST_F(PlayerWindowTest, ATerminationSignalEndsAStartUpErrorBoxAndTheRunningGameInOrder) {
    {
        // A folder without a project: the start-up stops with its error box.
        PlayerRun run;
        Prepare(run);
        run.Start(game, runtime, 5);
        const std::string box = FindWindowTitled(x, Cp932ToUtf8("エラー"), 60);
        ASSERT_FALSE(box.empty()) << run.Stderr();
        ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
        EXPECT_TRUE(WindowGone(x, box, 60)) << "the box went without an answer";
        ASSERT_TRUE(run.Wait(60)) << "the signal was ignored while the box was open\n" << run.Stderr();
        EXPECT_TRUE(run.EndedNormallyWith(1)) << run.status << "\n" << run.Stderr();
        EXPECT_NE(run.Stderr().find("brindle4: the start-up failed"), std::string::npos) << run.Stderr();
        EXPECT_TRUE(LockReleased());
    }
    {
        ASSERT_TRUE(WriteGameFolder(game));
        PlayerRun run;
        ASSERT_TRUE(StartUntilEnded(run)) << run.Stderr();
        ASSERT_EQ(::kill(run.pid, SIGTERM), 0);
        ASSERT_TRUE(run.Wait(60)) << "the signal was ignored\n" << run.Stderr();
        EXPECT_TRUE(run.EndedNormallyWith(0)) << run.status << "\n" << run.Stderr();
        EXPECT_NE(ReadAll(game / "Report_Game.txt").find("Scripted close done: threads ended"),
                  std::string::npos);
        EXPECT_TRUE(fs::exists(game / "user_data" / "Window.dat"));
        EXPECT_TRUE(LockReleased());
    }
}

} // namespace
