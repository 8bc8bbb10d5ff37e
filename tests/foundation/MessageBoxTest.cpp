/*
 * Tests how message boxes are answered. Scripted answers are used first, in the order they were
 * pushed. On a headless display a box takes its default button and writes a line to the report
 * file; with a display, the installed presenter answers and nothing is reported. The fixture names
 * the report file, empties the script, and puts the display variables and the error log back after
 * each test. The out-of-memory path and the default button of each box kind are checked too.
 */
#include "foundation/MessageBox.h"

#include "fixtures/ReadAll.h"
#include "fixtures/ScopedEnv.h"
#include "fixtures/TempDir.h"
#include "foundation/ErrorLog.h"
#include "foundation/Fault.h"

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

namespace {

// Stands in for the user: answers every box it is shown and keeps the last caption.
struct FixedAnswer : cMessageBoxPresenter {
    explicit FixedAnswer(int a) : answer(a) {}
    bool Show(HWND, const std::string&, const std::string& caption, UINT, int& out) override {
        ++calls;
        seenCaption = caption;
        out = answer;
        return true;
    }
    int answer;
    int calls = 0;
    std::string seenCaption;
};

// A report file, the display setting of the test, and no leftovers.
struct BoxFixture : ::testing::Test {
    TempDir dir;
    // The tests choose the display setting: both variables are put back afterwards.
    const cScopedEnv video{"SDL_VIDEODRIVER", "dummy"};
    const cScopedEnv display{"DISPLAY"};
    BoxFixture() {
        SetReportFile("Report_Game.txt");
        ClearScriptedMessageBoxAnswers();
    }
    ~BoxFixture() override {
        ClearScriptedMessageBoxAnswers();
        // The debug-box test turns the error log on; this turns it off again for the next test.
        SetErrorLog(false, "");
    }
};

using MessageBoxes = BoxFixture;

TEST_F(MessageBoxes, HeadlessBoxTakesItsDefaultButtonAndGoesToTheReport) {
    FixedAnswer user(IDCANCEL);
    cScopedMessageBoxPresenter installed(user);
    EXPECT_TRUE(IsHeadlessDisplay());
    // MB_DEFBUTTON2 picks No, which is reported as 7, the value of IDNO. The presenter is never
    // asked.
    EXPECT_EQ(MesBox("既に起動しています。", "二重起動", MB_YESNO | MB_DEFBUTTON2), IDNO);
    EXPECT_EQ(ErrorBox("ウインドウが生成出来ません！"), IDOK);
    EXPECT_EQ(user.calls, 0);
    EXPECT_EQ(ReadAll("Report_Game.txt"), U8(u8"MessageBox [二重起動] 既に起動しています。 -> 7\n"
                                             u8"MessageBox [エラー] ウインドウが生成出来ません！ -> 1\n"));
}

TEST_F(MessageBoxes, ScriptedAnswersComeFirstInOrder) {
    PushScriptedMessageBoxAnswer(IDNO);
    PushScriptedMessageBoxAnswer(IDCANCEL);
    EXPECT_EQ(MesBox("a", "c", MB_YESNO), IDNO);
    EXPECT_EQ(MesBox("b", "c", MB_OKCANCEL), IDCANCEL);
    EXPECT_EQ(MesBox("c", "c", MB_OKCANCEL), IDOK); // script used up: the default
}

TEST_F(MessageBoxes, WithADisplayThePresenterAnswersAndNothingIsReported) {
    // Changed directly here; the fixture's guards put both variables back afterwards.
    unsetenv("SDL_VIDEODRIVER");
    setenv("DISPLAY", ":99", 1);
    FixedAnswer user(IDRETRY);
    cScopedMessageBoxPresenter installed(user);
    EXPECT_EQ(ErrorBoxPrintf("oggの初期化に失敗！%d", 2), IDRETRY);
    EXPECT_EQ(user.seenCaption, "エラー");
    EXPECT_EQ(ReadAll("Report_Game.txt"), "");
}

TEST_F(MessageBoxes, DebugBoxOnlyWhileTheLogIsOn) {
    // With the log off, nothing is shown or reported and the call returns 0.
    EXPECT_EQ(DebugErrorBoxPrintf("dllがないテスト"), 0);
    EXPECT_EQ(ReadAll("Report_Game.txt"), "");
    SetErrorLog(true, "EC_Game.txt");
    EXPECT_EQ(DebugErrorBoxPrintf("Err %s", "ImmGetContext"), IDOK);
    EXPECT_EQ(ReadAll("Report_Game.txt"), U8(u8"MessageBox [エラー] Err ImmGetContext -> 1\n"));
}

TEST_F(MessageBoxes, OutOfMemoryTellsAndClosesInOrder) {
    RegisterWindowClass("OomMain", DefWindowProcA);
    HWND w = CreateWindowA("OomMain", "");
    hMainWnd = w;
    OutOfMemoryQuit();
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, w, 0, 0, PM_REMOVE));
    EXPECT_EQ(msg.message, WM_CLOSE);
    EXPECT_NE(ReadAll("Report_Game.txt").find(U8(u8"メモリが不足しています！")), std::string::npos);
    // Cleared before the window is destroyed, so hMainWnd never names a destroyed window.
    hMainWnd = nullptr;
    DestroyWindow(w);
}

TEST(MessageBoxDefaults, DefaultButtonOfEachKind) {
    struct Case {
        UINT type;
        int answer;
    } cases[] = {
        {MB_OK, IDOK},
        {MB_OKCANCEL, IDOK},
        {MB_OKCANCEL | MB_DEFBUTTON2, IDCANCEL},
        {MB_YESNO | MB_ICONQUESTION, IDYES},
        {MB_YESNO | MB_DEFBUTTON2, IDNO},
        {MB_YESNOCANCEL | MB_DEFBUTTON3, IDCANCEL},
        {MB_ABORTRETRYIGNORE | MB_DEFBUTTON2, IDRETRY},
        {MB_RETRYCANCEL, IDRETRY},
        {MB_OK | MB_DEFBUTTON3, IDOK},
    };
    // The last case shows that a default button past the box's buttons still gives IDOK; on a
    // failure the type is printed in hex.
    for (const Case& c : cases) EXPECT_EQ(DefaultMessageBoxAnswer(c.type), c.answer) << std::hex << c.type;
}

} // namespace
