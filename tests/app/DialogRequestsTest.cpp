// The main window's dialog work as a headless run does it, with the dialogs
// answered by script: the start-up choice and Boot.dat, and the ranking name
// entry requested through its program message.
#include "app/DialogRequests.h"
#include "app/App.h"
#include "app/Game.h"
#include "app/ScopedMainWindow.h"
#include "fixtures/GameGlobals.h"
#include "fixtures/StageFile.h"
#include "fixtures/TempDir.h"
#include "foundation/Fault.h"
#include "foundation/MessageBox.h"
#include "gui/DialogTemplates.h"
#include "platform/Dialog.h"
#include "platform/FileDialog.h"
#include "project/BootData.h"
#include "project/IniSetting.h"
#include "project/OptionData.h"
#include "project/Stage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {
using S = DialogStep;
}

// The boot dialog's script picks IDC_DDRAW and ticks IDC_DONT_ASK, so ChooseDrawingMode should set
// Direct3D to 0 and write user_data/Boot.dat; the second call then proves that the file answers
// instead of the dialog.
TEST(StartUpChoice, TheDialogStoresTheChoiceAndTheNextStartSkipsIt) {
    TempDir dir;
    std::filesystem::create_directory("user_data");
    ClearScriptedDialogs();
    PushScriptedDialog(IDD_BOOT, {{S::Click, IDC_DDRAW}, {S::Click, IDC_DONT_ASK}, {S::Click, IDC_OK}});
    // Direct3D starts at 2, so a 0 afterwards can only come from the choice just made.
    IniSetting.Direct3D = 2;
    ASSERT_TRUE(ChooseDrawingMode());
    EXPECT_EQ(IniSetting.Direct3D, 0);
    ASSERT_TRUE(std::filesystem::exists("user_data/Boot.dat"));

    // The next start: a script that would cancel is never used, the stored mode stands.
    PushScriptedDialog(IDD_BOOT, {{S::Click, IDC_CANCEL}});
    // Setting 2 again means the 0 read back must come from Boot.dat.
    IniSetting.Direct3D = 2;
    ASSERT_TRUE(ChooseDrawingMode());
    EXPECT_EQ(IniSetting.Direct3D, 0);
    // Removes the unused cancel script so it cannot answer a later test's boot dialog.
    ClearScriptedDialogs();
}

// A cancelled boot dialog makes ChooseDrawingMode return false, and no Boot.dat may appear.
TEST(StartUpChoice, CancelEndsTheStartUpAndStoresNothing) {
    TempDir dir;
    std::filesystem::create_directory("user_data");
    ClearScriptedDialogs();
    PushScriptedDialog(IDD_BOOT, {{S::Click, IDC_CANCEL}});
    IniSetting.Direct3D = 2;
    EXPECT_FALSE(ChooseDrawingMode());
    EXPECT_FALSE(std::filesystem::exists("user_data/Boot.dat"));
}

// The play mode picks where the name goes: mode 0 fills strEntryName and mode 5 fills
// OptionData.RankingName. "ABCD" is typed but "ABC" is expected, so the stored name is cut to
// three characters.
TEST(NameEntryRequest, TheProgramMessageRunsTheDialogAndSaysItIsDone) {
    ClearScriptedDialogs();
    const cScopedMainWindow main("NameEntryRequestTest");
    const HWND window = main.Handle();
    ASSERT_NE(window, nullptr);
    struct Case {
        int playMode;
        std::string* target;
    } cases[] = {{0, &strEntryName}, {5, &OptionData.RankingName}};
    for (const Case& c : cases) {
        Game.nPlayMode = c.playMode;
        *c.target = "old";
        // Cleared so that a 1 afterwards shows that the handler set it.
        bNameEntryDone = 0;
        PushScriptedDialog(IDD_NAME_ENTRY, {{S::Type, IDC_NAME, "ABCD"}, {S::Click, IDC_OK}});
        // SendMessageA to a window of this thread returns only after the handler and its dialog
        // have finished, so the checks below see the results.
        SendMessageA(window, WM_NAME_ENTRY, 0, 0);
        EXPECT_EQ(bNameEntryDone.load(), 1);
        EXPECT_EQ(*c.target, "ABC") << c.playMode;
    }
    // Puts back the play mode that the loop changed.
    Game.nPlayMode = 0;
}

// Each case sends WM_OPEN_STAGE_FILE and reads the done flag, the result, the next scene and any
// WM_CLOSE left queued.
TEST(StageFileRequest, AChosenStageStartsACancelStartsNothingAndAFailedLoadClosesTheProgram) {
    TempDir dir;
    cStage stage;
    stage.nMapWidth = 40;
    stage.Charas.resize(2); // the hero is the character placed under control 0
    stage.Charas[0].Control = 1;
    stage.Charas[1].Control = 0;
    stage.Charas[1].Column = 4;
    WriteStageFile("data/stg4/a.stg4_818", stage);
    ClearScriptedFileDialogs();
    ClearScriptedMessageBoxAnswers();
    // A WM_QUIT left by an earlier test's main window would end the load's message loop.
    MSG leftover;
    while (PeekMessageA(&leftover, nullptr, 0, 0, PM_REMOVE)) {
    }
    const cScopedMainWindow main("StageFileRequestTest");
    const HWND window = main.Handle();
    ASSERT_NE(window, nullptr);
    struct Case {
        const char* what;
        bool scripted;
        std::string answer;
        int result;
        bool starts, closes;
    } cases[] = {
        {"a chosen stage starts", true, "data\\stg4\\a.stg4_818", 1, true, false},
        {"a cancel starts nothing", false, "", 0, false, false},
        {"a file that fails to load is told as a failure and closes the program", true,
         "data\\stg4\\none.stg4_818", 0, false, true},
    };
    for (const Case& c : cases) {
        // The cancel case pushes no scripted answer, so its file dialog returns nothing chosen.
        if (c.scripted) PushScriptedFileDialog(c.answer);
        // Starting from SCENE_TITLE means that SCENE_PLAY afterwards can only come from a
        // successful load.
        Game.nNextScene = SCENE_TITLE;
        bDialogDone = 0;
        // 7 is none of the expected results, so the check proves that the handler wrote a result.
        bDialogResult = 7;
        SendMessageA(window, WM_OPEN_STAGE_FILE, 0, 0);
        EXPECT_EQ(bDialogDone.load(), 1) << c.what;
        EXPECT_EQ(bDialogResult.load(), c.result) << c.what;
        EXPECT_EQ(Game.nNextScene == SCENE_PLAY, c.starts) << c.what;
        if (c.starts) {
            // FreeStage keeps the path as chosen, with backslashes.
            EXPECT_EQ(IniSetting.FreeStage, c.answer) << c.what;
        }
        MSG msg;
        bool closes = false;
        // Drains only this window's queue; a failed load asks to close by posting WM_CLOSE, and
        // the draining also keeps one case's message out of the next.
        while (PeekMessageA(&msg, window, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_CLOSE) closes = true;
        }
        EXPECT_EQ(closes, c.closes) << c.what;
    }
    Game.nNextScene = 0;
    IniSetting.FreeStage.clear();
}

// StartStageFromFile reads the free-play lives from slot 2 of SystemData. A start of 3 gives
// nStartLives 3 and nLives 2, one life being spent on entering. Unlimited lives or a test play
// give 999999 for both.
TEST(StartStageFromFile, FreePlayStartsFreshWithTheFreePlayLivesAndTheStageName) {
    TempDir dir;
    cGameGlobalsGuard globals;
    WriteStageFile("data/stg4/b-1.stg4_818", OneHeroStage());
    const std::string absolute = (std::filesystem::current_path() / "data/stg4/b-1.stg4_818").string();
    // A WM_QUIT left by an earlier test's main window would end the load's message loop.
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    struct Case {
        const char* what;
        int testPlay, editor;
        std::int32_t unlimited, start;
        std::int32_t startLives, lives;
    } cases[] = {
        {"three lives: two left in play", 0, 0, 0, 3, 3, 2},
        {"unlimited free-play lives", 0, 0, 1, 3, 999999, 999999},
        {"a test play (a stage named at start-up)", 1, 0, 0, 3, 999999, 999999},
        {"an editor-started run is no test play by itself", 0, 1, 0, 3, 3, 2},
        {"a start of the smallest int does not overflow", 0, 0, 0, INT32_MIN, INT32_MIN, INT32_MIN},
    };
    for (const Case& c : cases) {
        SystemData.UnlimitedLives[2] = c.unlimited;
        SystemData.StartLives[2] = c.start;
        bTestPlay = c.testPlay;
        bEditorStarted = c.editor;
        // The clear flag and stage number are set first, so their reset to 0 and 1 shows a fresh
        // start.
        PlayData.ClearFlags[5] = 1;
        PlayData.nStageNumber = 9;
        ASSERT_TRUE(StartStageFromFile(absolute, 0)) << c.what;
        EXPECT_EQ(PlayData.nStartLives, c.startLives) << c.what;
        EXPECT_EQ(PlayData.nLives, c.lives) << c.what;
        EXPECT_EQ(PlayData.ClearFlags[5], 0) << c.what;
        EXPECT_EQ(PlayData.nStageNumber, 1) << c.what;
        EXPECT_EQ(PlayData.nAreaNumber, 1) << c.what;
        EXPECT_EQ(PlayData.strPlayerName, "aaa") << c.what;
        EXPECT_EQ(PlayData.strStageName, ".\\data\\stg4\\b.")
            << c.what << ": named relative to the game folder";
    }
    // Resets the globals that the loop and the load changed.
    bTestPlay = 0;
    bEditorStarted = 0;
    IniSetting.FreeStage.clear();
    Game.nNextScene = 0;
}
