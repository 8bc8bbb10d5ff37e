// The real player started headless on a small game folder: it starts, runs
// frames, closes in order and leaves its report; a second copy asks the first
// to close in order; a folder without a project ends the start-up cleanly.
#include "app/PlayerRun.h"
#include "app/GameFolder.h"
#include "fixtures/ReadAll.h"
#include "fixtures/TempDir.h"
#include "fixtures/Xvfb.h"
#include "platform/Clock.h"
#include "platform/Cp932.h"
#include "project/WindowData.h"

#include <gtest/gtest.h>

#include <fstream>

#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Each test gets its own temporary folder and, inside it, a runtime folder the player is given as
// XDG_RUNTIME_DIR, where its single-instance lock and socket live; game folders are made beside it
// per test.
class PlayerRunTest : public ::testing::Test {
protected:
    // Without the player binary next to this test binary every test stops here, with the path it
    // looked for.
    void SetUp() override {
        ASSERT_TRUE(fs::exists(PlayerPath())) << "build the player first: " << PlayerPath();
        runtime = MakeFolder(dir.path(), "runtime", 0700);
    }
    TempDir dir;
    fs::path runtime;
};

// Headless run of 90 frames: the report's lines, the folders made at start and the removed socket
// are checked after an ordered close.
TEST_F(PlayerRunTest, HeadlessRunStartsRunsFramesAndClosesInOrder) {
    fs::path game = MakeFolder(dir.path(), "game");
    ASSERT_TRUE(WriteGameFolder(game));
    PlayerRun run;
    run.Start(game, runtime, 90);
    ASSERT_TRUE(run.Wait(60)) << "the player did not close";
    EXPECT_TRUE(run.EndedNormallyWith(0)) << run.status;
    // Seconds() counts from just before the fork, so start-up time is included; only a lower bound
    // is checked, a little under the 1.5 s that 90 frames at 60 a second need.
    EXPECT_GE(run.Seconds(), 1.4) << "90 frames at 60 a second take a second and a half";

    std::string report = ReadAll(game / "Report_Game.txt");
    // rfind with position 0 only matches at the start, so the report must begin with this line.
    EXPECT_EQ(report.rfind("App : ver 818\n", 0), 0u) << report;
    for (const char* line : {"\nOS : ", "\nVSync : 0\n", "\nMode : Window\n",
                             "\nScripted close after 90 frames\n", "\nScripted close done: threads ended, "})
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    // The frame count follows "threads ended, ", which is 15 characters long; stoi reads the
    // number that starts right after it.
    std::size_t at = report.find("threads ended, ");
    ASSERT_NE(at, std::string::npos);
    EXPECT_GE(std::stoi(report.substr(at + 15)), 90) << "every frame was presented";
    EXPECT_FALSE(fs::exists(game / "EC_Game.txt")) << "the error log stays off";
    // Folders the player makes at start inside a game folder that lacks them.
    for (const char* folder : {"user_data/rpl4", "data/plt4", "bmp/hbt", "bgm"})
        EXPECT_TRUE(fs::is_directory(game / folder)) << folder;
    EXPECT_FALSE(fs::exists(runtime / (Cp932ToUtf8("ゲーム") + ".sock"))) << "the lock's socket is removed";
}

// Fills only the place and client size of the record, leaving its other fields as constructed;
// returns whether the file was saved.
bool WriteWindowRecord(const fs::path& path, int x, int y, int width, int height) {
    cWindowData record;
    record.nX = x;
    record.nY = y;
    record.nClientWidth = width;
    record.nClientHeight = height;
    return record.SaveToFile(path.string());
}

TEST_F(PlayerRunTest, TheWindowRecordIsWrittenOnCloseAndADamagedOneIsClampedAtStart) {
    fs::path game = MakeFolder(dir.path(), "game");
    ASSERT_TRUE(WriteGameFolder(game));
    {
        PlayerRun run;
        run.Start(game, runtime, 5);
        ASSERT_TRUE(run.Wait(60));
        EXPECT_TRUE(run.EndedNormallyWith(0));
    }
    const fs::path record = game / "user_data" / "Window.dat";
    ASSERT_TRUE(fs::exists(record)) << "closing a window writes its record";
    // The record written on close is 32 bytes long.
    EXPECT_EQ(fs::file_size(record), 32u);

    // Off every screen, with a size no window has.
    cWindowData damaged;
    // Far off any screen, with a zero width and a negative height, so the player's clamping at
    // start is what puts sane values back for the close to write.
    damaged.nX = -50000;
    damaged.nY = 90000;
    damaged.nClientWidth = 0;
    damaged.nClientHeight = -1;
    ASSERT_TRUE(damaged.SaveToFile(record.string()));
    {
        PlayerRun run;
        run.Start(game, runtime, 5);
        ASSERT_TRUE(run.Wait(60));
        EXPECT_TRUE(run.EndedNormallyWith(0));
    }
    cWindowData stored;
    ASSERT_TRUE(stored.LoadFromFile(record.string()));
    EXPECT_GE(stored.nX, 0);
    EXPECT_GE(stored.nY, 0);
    EXPECT_LT(stored.nY, 90000) << "the window was put back on the screen";
    // A damaged size is replaced by 640x480, the size every non-sizable window keeps.
    EXPECT_EQ(stored.nClientWidth, 640);
    EXPECT_EQ(stored.nClientHeight, 480);

    // A record on the screen is read at start, the window stands there, and
    // closing writes the same place back: no drift from one start to the next.
    ASSERT_TRUE(WriteWindowRecord(record, 37, 23, 640, 480));
    // Two starts in a row: each reads 37,23, stands there and writes 37,23 back, so a drift of
    // even one pixel per start would show on the second.
    for (int start = 0; start < 2; ++start) {
        PlayerRun run;
        run.Start(game, runtime, 5);
        ASSERT_TRUE(run.Wait(60));
        EXPECT_TRUE(run.EndedNormallyWith(0));
        ASSERT_TRUE(stored.LoadFromFile(record.string()));
        EXPECT_EQ(stored.nX, 37) << "start " << start;
        EXPECT_EQ(stored.nY, 23) << "start " << start;
    }
}

// A Direct3D window with WindowMode 2 has a sizing frame: it is given the
// client size its record keeps and writes its size back on close. Every other
// window keeps its own size, whatever the record says.
TEST_F(PlayerRunTest, ADirect3DWindowOfMode2TakesAndKeepsTheStoredClientSize) {
    // One System.ini head per case, with the client size the record must hold after a close.
    struct Case {
        const char* ini;
        int width, height;
    } cases[] = {
        {"Direct3D=1\r\nWindowMode=2\r\n", 800, 600},
        {"Direct3D=1\r\nWindowMode=1\r\n", 640, 480},
        {"Direct3D=0\r\nWindowMode=2\r\n", 640, 480},
    };
    // Every case reuses the same folder name and removes it at the end, so no record or ini leaks
    // into the next case.
    for (const Case& c : cases) {
        fs::path game = MakeFolder(dir.path(), "game");
        ASSERT_TRUE(WriteGameFolder(game));
        {
            // Opened in binary mode so the CRLF line ends reach the file unchanged; the common
            // tail ends with the Exit line.
            std::ofstream ini(game / "System.ini", std::ios::binary);
            ini << c.ini << "Bpp=0\r\nVSync=2\r\nExit\r\n";
        }
        // Direct3D takes its palette from the project's first picture.
        fs::create_directories(game / "bmp" / "plt");
        // A 1x1 8-bit picture whose 256 palette entries are all the same grey, enough for Direct3D
        // to take a palette from.
        WriteFile((game / "bmp" / "plt" / "Palette.bmp").string(),
                  MakeBmp(1, 1, 8, {0}, std::vector<std::uint32_t>(256, 0x808080u)));
        fs::create_directories(game / "user_data");
        const fs::path record = game / "user_data" / "Window.dat";
        // Every case starts from a record asking for 800x600; only Direct3D=1 with WindowMode=2
        // keeps that size, the others write 640x480 back.
        ASSERT_TRUE(WriteWindowRecord(record, 37, 23, 800, 600));
        {
            PlayerRun run;
            run.Start(game, runtime, 5);
            ASSERT_TRUE(run.Wait(60)) << c.ini;
            EXPECT_TRUE(run.EndedNormallyWith(0))
                << c.ini << run.Stderr() << ReadAll(game / "Report_Game.txt");
        }
        cWindowData stored;
        ASSERT_TRUE(stored.LoadFromFile(record.string())) << c.ini;
        EXPECT_EQ(stored.nClientWidth, c.width) << c.ini;
        EXPECT_EQ(stored.nClientHeight, c.height) << c.ini;
        EXPECT_EQ(stored.nX, 37) << c.ini;
        fs::remove_all(game);
    }
}

// An SDL audio driver name that does not exist: opening audio fails, and the run must still reach
// its scripted close with sound off.
TEST_F(PlayerRunTest, WithoutAnAudioDeviceThePlayerRunsSilentAndSaysSo) {
    fs::path game = MakeFolder(dir.path(), "game");
    ASSERT_TRUE(WriteGameFolder(game));
    PlayerRun run;
    run.Start(game, runtime, 10, "no-such-driver");
    ASSERT_TRUE(run.Wait(60)) << "the player did not close";
    EXPECT_TRUE(run.EndedNormallyWith(0)) << run.status;
    std::string report = ReadAll(game / "Report_Game.txt");
    EXPECT_NE(report.find("Sound : no audio device, sound off"), std::string::npos) << report;
    EXPECT_NE(report.find("Scripted close done: threads ended"), std::string::npos) << report;
}

#ifdef BRINDLE_DEMO_DIR
TEST_F(PlayerRunTest, OnADisplayWithoutAnAudioDriverTheDemoStartsSilentAndCloses) {
    fs::path game = dir.path() / "demo";
    fs::copy(BRINDLE_DEMO_DIR, game, fs::copy_options::recursive);
    // On a display the first-start question would wait for a user: data\ is there already.
    fs::copy(game / "default", game / "data", fs::copy_options::recursive);
    XvfbServer display;
    ASSERT_TRUE(display.Start()) << "Xvfb (package xvfb) starts";
    PlayerRun run;
    // The title screen asks for its music: it is read and played with nowhere to go.
    run.Start(game, runtime, 60, "no-such-driver", display.Display());
    ASSERT_TRUE(run.Wait(120)) << "the player hung";
    EXPECT_TRUE(run.EndedNormallyWith(0)) << run.status;
    const std::string report = ReadAll(game / "Report_Game.txt");
    EXPECT_NE(report.find("Sound : no audio device, sound off"), std::string::npos) << report;
    EXPECT_NE(report.find("Scripted close done: threads ended"), std::string::npos) << report;
}
#endif

TEST_F(PlayerRunTest, TheDataFolderIsMadeFromDefault) {
    fs::path game = MakeFolder(dir.path(), "game");
    ASSERT_TRUE(WriteGameFolder(game, "default"));
    PlayerRun run;
    run.Start(game, runtime, 5);
    ASSERT_TRUE(run.Wait(60));
    EXPECT_TRUE(run.EndedNormallyWith(0));
    EXPECT_TRUE(fs::exists(game / "data" / "System.dat"));
}

#ifdef BRINDLE_DEMO_DIR
// The demo run headless with the dummy audio driver: no "Sound : " line is written, since that
// line only reports a missing audio device.
TEST_F(PlayerRunTest, TheDemoGameStartsAndClosesInOrder) {
    fs::path game = dir.path() / "demo";
    fs::copy(BRINDLE_DEMO_DIR, game, fs::copy_options::recursive);
    PlayerRun run;
    run.Start(game, runtime, 30);
    ASSERT_TRUE(run.Wait(60));
    EXPECT_TRUE(run.EndedNormallyWith(0));
    std::string report = ReadAll(game / "Report_Game.txt");
    EXPECT_NE(report.find("Scripted close done: threads ended"), std::string::npos) << report;
    EXPECT_EQ(report.find("Sound : "), std::string::npos) << "the dummy audio device opens";
}
#endif

TEST_F(PlayerRunTest, AFolderWithoutAProjectEndsTheStartUpWithItsMessage) {
    fs::path game = MakeFolder(dir.path(), "empty");
    PlayerRun run;
    run.Start(game, runtime, 5);
    ASSERT_TRUE(run.Wait(30));
    EXPECT_TRUE(run.EndedNormallyWith(1)) << "a failed start is not a success: " << run.status;
    EXPECT_NE(run.Stderr().find("brindle4: the start-up failed"), std::string::npos) << run.Stderr();
    std::string report = ReadAll(game / "Report_Game.txt");
    EXPECT_NE(report.find(Cp932ToUtf8("「data」フォルダの作成に失敗…")), std::string::npos) << report;
    EXPECT_EQ(report.find("Scripted close"), std::string::npos) << "no frame ever ran";
}

// Copy a runs with no frame limit; b, started while a listens, must make a close in order and exit
// 0 before b itself runs.
TEST_F(PlayerRunTest, ASecondCopyAsksTheFirstToCloseInOrderAndThenRuns) {
#if defined(__SANITIZE_THREAD__)
    // The first copy must close within a real-time limit that a player under
    // ThreadSanitizer on a busy machine can miss; InstanceLockTest covers the
    // lock's threads there.
    GTEST_SKIP() << "real-time limit";
#endif
    fs::path first = MakeFolder(dir.path(), "first");
    fs::path second = MakeFolder(dir.path(), "second");
    ASSERT_TRUE(WriteGameFolder(first));
    ASSERT_TRUE(WriteGameFolder(second));
    PlayerRun a;
    // A closeAfter of 0 unsets BRINDLE4_CLOSE_AFTER_FRAMES, so this copy runs until something asks
    // it to close.
    a.Start(first, runtime, 0); // runs until it is asked to close
    fs::path socket = runtime / (Cp932ToUtf8("ゲーム") + ".sock");
    // Waits until the socket accepts connections, not just until its file exists: a second copy
    // started between bind and listen could not ask the first to close.
    ASSERT_TRUE(ListensWithin(socket, 30)) << "the first copy listens";

    PlayerRun b;
    b.Start(second, runtime, 30);
    ASSERT_TRUE(a.Wait(30)) << "the first copy closed when asked";
    EXPECT_TRUE(a.EndedNormallyWith(0)) << "it closed in order, not by a signal: " << a.status;
    ASSERT_TRUE(b.Wait(60));
    EXPECT_TRUE(b.EndedNormallyWith(0));
    std::string report = ReadAll(second / "Report_Game.txt");
    // The second copy's report must hold the double-start marker, showing its question was
    // answered Yes with nobody there.
    EXPECT_NE(report.find(Cp932ToUtf8("[二重起動]")), std::string::npos)
        << "the box was answered Yes unattended";
    EXPECT_NE(report.find("Scripted close done: threads ended"), std::string::npos) << report;
}

} // namespace
