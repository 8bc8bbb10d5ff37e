// The player's start-up in this process on a small game folder: the seams it
// installs connect the records to what it loads, so the references in the
// common palette are checked against the loaded databases.
#include "app/App.h"
#include "app/DialogRequests.h"
#include "app/Game.h"
#include "app/GameFolder.h"
#include "app/PlayerStartGuard.h"
#include "fixtures/PlayStage.h"
#include "fixtures/TempDir.h"
#include "graphics/Graphics.h"
#include "graphics/GraphicsGlobals.h"
#include "platform/SdlPresenter.h"
#include "project/BoxCapture.h"
#include "project/CommonPalette.h"
#include "project/Stage.h"
#include "records/EdItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(StartUp, PaletteReferencesAreCheckedAgainstTheDatabasesLoadedAtStartUp) {
    const cPlayerStartGuard player; // what WinMain does first
    TempDir dir;
    ASSERT_TRUE(WriteGameFolder(dir.path()));
    cDatabase db;
    db.Sound.resize(5);
    ASSERT_TRUE(WriteDatabaseFile(dir.path() / "data" / "database" / "Sound.dat", db.Sound));
    cCommonPalette palette;
    palette.Items.resize(3);
    palette.Items[1].Sound = 3; // the last but one of five sounds
    palette.Items[2].Sound = 5; // one past the last
    {
        // Saving clamps too: the file is written as a project of five sounds has it.
        cDefaultRecordContext writing;
        writing.SetDatabaseSize(eDatabase::Sound, 6);
        cScopedRecordContext guard(writing);
        ASSERT_TRUE(palette.SaveToFile((dir.path() / "data" / "CommonPalette.cplt4").string()));
    }

    cSdlPresenter presenter;
    ASSERT_TRUE(presenter.Open("", 640, 480, false));
    lpMainPresenter = &presenter;
    const bool started = InitProgram("", 1);
    if (started) {
        ASSERT_GE(CommonPalette.Items.size(), 3u);
        EXPECT_EQ(CommonPalette.Items[1].Sound, 3) << "a sound the database has stays";
        EXPECT_EQ(CommonPalette.Items[2].Sound, 0) << "a sound past the database is dropped";
    }
    ShutdownProgram();
    lpMainPresenter = nullptr;
    EXPECT_TRUE(started);
}

// A stage named on the command line is read at start-up and played at once;
// in a DirectDraw window the first picture's palette and key colour apply at
// every colour depth, so keyed pictures and text backgrounds come out clear.
TEST(StartUp, AStageOnTheCommandLineIsLoadedAndTheKeyColourComesFromTheFirstPicture) {
    const cPlayerStartGuard player;
    TempDir dir;
    ASSERT_TRUE(WriteGameFolder(dir.path()));
    std::filesystem::create_directories(dir.path() / "bmp" / "plt");
    std::vector<std::uint32_t> colours(256, 0);
    colours[0] = 0xFF00FF; // the key colour, in the top-left pixel
    colours[1] = 0x336699;
    // The top-left pixel is the key colour; the 16 x 16 block at (0, 8) holds
    // colour i at (i mod 16, 8 + i div 16), where the true-colour modes read
    // their palette, so every mode ends with the same palette.
    std::vector<std::uint32_t> pixels(16 * 24, 1);
    pixels[0] = 0;
    for (std::uint32_t i = 0; i < 256; ++i) pixels[16 * 8 + i] = i;
    WriteFile((dir.path() / "bmp" / "plt" / "Palette.bmp").string(), MakeBmp(16, 24, 8, pixels, colours));
    std::filesystem::create_directories(dir.path() / "data" / "stg4");
    cStage stage = SmallStage(23, 17, 1, 1); // a stage needs its hero to be played
    ASSERT_TRUE(stage.SaveToFile((dir.path() / "data" / "stg4" / "t.stg4_818").string()));
    Stage.Init();

    cSdlPresenter presenter;
    ASSERT_TRUE(presenter.Open("", 640, 480, false));
    lpMainPresenter = &presenter;
    const bool started = InitProgram("data/stg4/t.stg4_818", 1);
    if (started) {
        EXPECT_EQ(Stage.nMapWidth, 23) << "read before the play scene starts";
        EXPECT_EQ(Stage.nMapHeight, 17);
        EXPECT_EQ(Game.nCurrentScene, SCENE_PLAY);
        EXPECT_EQ(bTestPlay, 1) << "a stage tried out";
        EXPECT_EQ(Palette[0].peRed, 0xFF);
        EXPECT_EQ(Palette[0].peGreen, 0x00);
        EXPECT_EQ(Palette[0].peBlue, 0xFF);
        if (DDIsDirectDraw() && DDScreenBpp() == 32) {
            EXPECT_EQ(dwTransmit, 0xFF00FFu);
        }
        if (DDIsDirectDraw() && DDScreenBpp() == 16) {
            EXPECT_EQ(dwTransmit, 0xF81Fu);
        }
    }
    ShutdownProgram();
    EXPECT_TRUE(started);

    // Test play was that start's own: the next start, given no stage, plays
    // a stage chosen later by the free-play rules (three lives, one in play).
    ASSERT_TRUE(InitProgram("", 1));
    EXPECT_EQ(bTestPlay, 0);
    SystemData.UnlimitedLives[2] = 0;
    SystemData.StartLives[2] = 3;
    EXPECT_TRUE(StartStageFromFile("data\\stg4\\t.stg4_818", 0));
    EXPECT_EQ(PlayData.nLives, 2);
    ShutdownProgram();
    lpMainPresenter = nullptr;
}

// What an editor window hears from the player: the kind and value of each notice,
// and whether the graphics were still running when it came.
struct EditorNotice {
    std::uintptr_t kind;
    std::uint32_t value;
    bool graphicsRunning;
};
std::vector<EditorNotice> editorNotices;

LRESULT EditorProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != WM_COPYDATA) return DefWindowProcA(hwnd, message, wParam, lParam);
    const auto* data = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
    std::uint32_t value = 0;
    std::memcpy(&value, data->lpData, sizeof value);
    editorNotices.push_back({data->dwData, value, DDIsRunning()});
    return 1;
}

// A start that fails once the graphics run (the world map is missing) lets go
// of what it made before an editor that started the run is told, and the
// editor is told once, with 0: the window's end sends no "ended" after it.
TEST(StartUp, AFailedStartIsLetGoBeforeTheEditorHearsOfItOnce) {
    const cPlayerStartGuard player;
    ASSERT_TRUE(RegisterWindowClass("Brindlecraft4_Editor", EditorProc));
    HWND editor = CreateWindowA("Brindlecraft4_Editor", "ブリンドルクラフト4");
    ASSERT_NE(editor, nullptr);
    for (int editorStarted : {1, 0}) {
        TempDir dir;
        ASSERT_TRUE(WriteGameFolder(dir.path()));
        std::filesystem::remove(dir.path() / "data" / "WorldMap.dat");
        cSdlPresenter presenter;
        ASSERT_TRUE(presenter.Open("", 640, 480, false));
        lpMainPresenter = &presenter;
        ASSERT_TRUE(RegisterWindowClass("Brindlecraft4", MainWndProc));
        HWND window = CreateWindowA("Brindlecraft4", "");
        ASSERT_NE(window, nullptr);
        bEditorStarted = editorStarted;
        editorNotices.clear();
        {
            BoxCapture boxes;
            EXPECT_FALSE(InitProgram("", 1));
            ASSERT_EQ(boxes.boxes.size(), 1u);
            EXPECT_NE(boxes.boxes[0].text.find("WorldMap.dat"), std::string::npos)
                << "failed after the graphics";
        }
        EndFailedStart(window);
        EXPECT_FALSE(IsWindow(window));
        if (editorStarted) {
            ASSERT_EQ(editorNotices.size(), 1u);
            EXPECT_EQ(editorNotices[0].kind, 0u);
            EXPECT_EQ(editorNotices[0].value, 0u);
            EXPECT_FALSE(editorNotices[0].graphicsRunning) << "the shutdown comes first";
        } else {
            EXPECT_TRUE(editorNotices.empty()) << "a run the editor did not start tells it nothing";
        }
        UnregisterWindowClass("Brindlecraft4");
        lpMainPresenter = nullptr;
    }
    bEditorStarted = 0;
    DestroyWindow(editor);
    UnregisterWindowClass("Brindlecraft4_Editor");
}

} // namespace
