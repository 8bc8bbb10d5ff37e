// The play scene's menus and end displays over the frozen world: the pause
// menu (quit, resume, retry, give up), the stage-clear display with its
// caption, result panel and ranking entry, the continue menu after a lost
// life, and the game-over display.
#include "foundation/Fault.h"
#include "foundation/Input.h"
#include "graphics/Effects.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "gui/MenuLayout.h"
#include "gui/RankingDraw.h"
#include "platform/InputDevices.h"
#include "platform/WindowEvents.h"
#include "play/PlayHost.h"
#include "play/PlayScene.h"
#include "play/StageEnd.h"
#include "project/OptionData.h"
#include "project/ScreenWords.h"

namespace {

// Button bits of a menu frame's input: bit 1 confirms a choice and bit 2 cancels it.
constexpr WORD kConfirm = 1, kCancel = 2;
constexpr int kSeCursor = 0, kSeCancel = 2, kSePause = 4;
// Menus are drawn from y 272 and centred on x 320, and the cursor moves 16 pixels a row.
constexpr int kMenuY = 272, kMenuCentre = 320, kRowStep = 16;
// Indexes into the system words. The pause items are words 19 to 22, the continue items 23 and 24,
// and the ranking hint is word 28.
constexpr int kFirstPauseWord = 19, kFirstContinueWord = 23, kRankingHintWord = 28;
// The clear caption's counter rises by 4 a frame up to 200. Below 100 the caption slides in,
// taking 25 frames. From 100 it is drawn whole, and at 200, 50 frames in, the result panel shows
// and the display may be left.
constexpr std::int32_t kCaptionDone = 200, kCaptionShown = 100, kCaptionStep = 4;
constexpr int kVkF3 = 0x72;

// Command numbers of the pause items, in the order BuildPauseMenu adds them. GetCmdNum maps a row
// among the enabled items back to one of these.
enum : std::int32_t { PAUSE_QUIT = 0, PAUSE_RESUME = 1, PAUSE_RETRY = 2, PAUSE_GIVE_UP = 3 };

// Null without a running display: the menus still read input and change state, but draw nothing.
DDSURFACEDATA* MenuTarget() {
    return DDIsRunning() ? &BackBuffer : nullptr;
}

// The player's input for a menu frame: directions repeat, each button acts
// once a press, and buttons held since before the menu opened wait for
// their release.
cInput& MenuInput(std::int32_t& heldButtons) {
    cInput& in = InputList.At(0);
    in.RepeatDirection();
    // With no button down the hold is lifted. While it stands, every button is cleared, so a press
    // carried over from play or from the menu before does not act here.
    if (in.wButton == 0)
        heldButtons = 0;
    else if (heldButtons)
        in.wButton = 0;
    in.TriggerButtons(0);
    return in;
}

std::string Word(int n) {
    // An index outside the word list gives an empty item text rather than failing.
    return SystemData.Words.InRange(n) ? SystemData.Words[static_cast<std::size_t>(n)] : std::string();
}

void DrawMenuCursor(const CURSORPOS& cursor) {
    if (DDSURFACEDATA* target = MenuTarget())
        DDBltFast(target, cursor.nX, cursor.nY, 16, 16, &SystemSD[kAccessoryPicture], 64, 0, 1);
}

// The ranking mode in which F3 (0, 1) or the confirm of the clear (2, 3)
// enters the rankings.
bool RankingByKey() {
    return OptionData.nRankingMode == 0 || OptionData.nRankingMode == 1;
}

bool StageCleared(std::int32_t number) {
    return PlayData.ClearFlags.InRange(number) && PlayData.ClearFlags[static_cast<std::size_t>(number)] != 0;
}

bool ChallengeCleared(std::int32_t number) {
    // Challenge numbers count from 1 and their records from 0, so challenge 3 is record 2. The
    // subtraction is done in 64 bits so that the lowest 32-bit number cannot overflow.
    const std::int64_t index = static_cast<std::int64_t>(number) - 1;
    return PlayData.Challenges.InRange(index) &&
           PlayData.Challenges[static_cast<std::size_t>(index)].nFirst != 0;
}

// The four items of the pause menu, enabled as the game kind allows.
void BuildPauseMenu(cVector<cCmd>& menu) {
    // Rebuilt every frame, so the enabled items follow the current clear flags and game kind.
    menu.clear();
    for (int i = 0; i < 4; ++i) menu.push_back(cCmd(1, Word(kFirstPauseWord + i)));
    // In story play, retry and give-up each need both stage_end's permission and a stage already
    // cleared. Challenges allow no give-up, and the other kinds keep retry as built but lose
    // give-up.
    switch (PlayHost().GameKind()) {
    case GAME_STORY:
        menu[PAUSE_RETRY].bEnabled = stage_end::StoryRetry() && StageCleared(PlayData.nStageNumber) ? 1 : 0;
        menu[PAUSE_GIVE_UP].bEnabled =
            stage_end::StoryGiveUp() && StageCleared(PlayData.nStageNumber) ? 1 : 0;
        break;
    case GAME_CHALLENGE:
        menu[PAUSE_RETRY].bEnabled =
            stage_end::ChallengeRetry() && ChallengeCleared(PlayData.nStageNumber) ? 1 : 0;
        menu[PAUSE_GIVE_UP].bEnabled = 0;
        break;
    default:
        menu[PAUSE_GIVE_UP].bEnabled = 0;
        break;
    }
}

} // namespace

void cPlayScene::HoldPressedButtons() {
    // MenuInput then swallows every button until all are released.
    bHeldButtons = !InputList.empty() && InputList[0].wButton != 0 ? 1 : 0;
}

bool cPlayScene::CheckPauseKey() {
    // While Space is down: a menu closed with Space still held opens again.
    if ((GetAsyncKeyState(VK_SPACE) & 0x8000) == 0) return false;
    PlaySe(kSePause);
    HoldPressedButtons();
    // The state and sub-state are saved so that Resume and Cancel return to them. The sub-state is
    // reset so the pause menu's first frame puts the cursor on Resume.
    nSavedState = nState;
    nSavedSubState = nSubState;
    nSubState = 0;
    nState = PLAY_PAUSE;
    return true;
}

void cPlayScene::StatePause() {
    // A save request ends the frame before the menu is built or drawn.
    if (CheckReplayHotKeys()) return;
    BuildPauseMenu(PauseMenu);
    CURSORPOS& cursor = *WorldPos.Current();
    if (nSubState == 0) {
        cursor.nRow = PAUSE_RESUME;
        nSubState = 1;
    }
    cInput& in = MenuInput(bHeldButtons);
    const int x = GetCenteredMenuX(kMenuCentre, PauseMenu);
    // Rows are limited to the number of enabled items, so a disabled retry or give-up cannot be
    // reached.
    MoveCursor(cursor, in, x, kMenuY, 0, kRowStep, 1, cCmd::CountEnabled(PauseMenu));
    PlayCursorSe(in, 2, kSeCursor);
    // Restores the saved state and holds the buttons, so the press that closed the menu does not
    // act in the resumed state.
    auto back = [this] {
        bHeldButtons = 1;
        nState = nSavedState;
        nSubState = nSavedSubState;
    };
    if (in.wButton & kConfirm) {
        PlaySe(kSeConfirm);
        cPlayHost& host = PlayHost();
        switch (cCmd::GetCmdNum(cursor.nRow, PauseMenu)) {
        case PAUSE_QUIT:
            nSubState = 0;
            nState = PLAY_LEAVE;
            // A test play closes the program on quit; otherwise the fade-out hands over to scene
            // 0, the title.
            if (host.TestPlay())
                PostMainWindowClose();
            else
                nNextScene = 0;
            break;
        case PAUSE_RESUME:
            back();
            break;
        case PAUSE_RETRY:
            // The attempt starts over as the stage began: lives, score and
            // variables, whatever the stage did to them.
            bHeldButtons = 1;
            PlayData.RestoreStageStart(1, host.GameKind(), host.TestPlay() != 0);
            SetStage(1, 0);
            nSubState = 0;
            nState = PLAY_READY;
            break;
        case PAUSE_GIVE_UP:
            bHeldButtons = 1;
            PlayData.RestoreStageStart(0, host.GameKind(), host.TestPlay() != 0);
            PlayData.bBackToSafe = 1;
            // Scene 1 is the world map in NextSceneAfterClear's numbering.
            nNextScene = 1;
            nSubState = 0;
            nState = PLAY_LEAVE;
            break;
        default:
            break;
        }
        // A confirmed frame draws nothing; the next frame draws in whichever state was chosen.
        return;
    }
    if (in.wButton & kCancel) {
        PlaySe(kSeCancel);
        back();
        return;
    }
    DrawWorld(0, 1, 0, 1);
    if (DDSURFACEDATA* target = MenuTarget()) DrawCmdMenu(target, x, kMenuY, PauseMenu);
    DrawMenuCursor(cursor);
}

void cPlayScene::StateClear() {
    // When skipped, there is no pause key, no save keys and no F3, and the display leaves as soon
    // as the caption is done, without a confirm.
    const bool skip = stage_end::SkipClearDisplay();
    if (!skip) {
        if (CheckPauseKey()) return;
        // A save request holds nothing up here: the display goes on this frame.
        CheckReplayHotKeys();
        if (RankingByKey() && (GetAsyncKeyState(kVkF3) & 0x8000) != 0) EnterRankingAndShowPages();
    }
    if (nSubState == 0) {
        nCaption1 = 0;
        nSubState = 1;
    } else if (nSubState != 1) {
        return;
    }
    const cInput& in = MenuInput(bHeldButtons);
    const bool shown = nCaption1 >= kCaptionDone;
    if (shown && (skip || (in.wButton & kConfirm))) {
        // In ranking modes 2 and 3 the confirm that leaves makes the entry. In modes 0 and 1, F3
        // made it earlier.
        if (bNewRank && !RankingByKey())
            EnterRankingAndShowPages();
        else if (!skip)
            PlaySe(kSeConfirm);
        nNextScene = NextSceneAfterClear();
        nCaption1 = 0;
        nSubState = 0;
        nState = PLAY_LEAVE;
        return;
    }

    bool placed = false;
    for (int p : nRankPlaces)
        if (p != -1) placed = true;
    DDSURFACEDATA* target = MenuTarget();
    // In the F3 modes the hint shows until the entry is made, as long as some table gave a place.
    if (!skip && !bRankingsDone && placed && RankingByKey()) {
        DrawWorld(0, 1, 0, 0);
        const std::string hint = Word(kRankingHintWord);
        if (target)
            SysFont[1].DrawText(target, kMenuCentre - CountTextChars(hint) * 16 / 2, 456, hint.c_str(), 1);
    } else {
        DrawWorld(0, 1, 0, 1);
    }
    if (stage_end::ClearCaption()) {
        nCaption1 = std::min(nCaption1 + kCaptionStep, kCaptionDone);
        if (target) {
            if (nCaption1 < kCaptionShown)
                DDBltStripShift(target, 256, 192, 128, 32, 4, kCaptionShown - nCaption1,
                                &SystemSD[kCaptionPicture], 0, 64, 1, 1);
            else
                DDBltFast(target, 256, 192, 128, 32, &SystemSD[kCaptionPicture], 0, 64, 1);
        }
    } else {
        // Without a caption the counter is done at once, so the result panel and leaving need no
        // wait.
        nCaption1 = kCaptionDone;
    }
    if (nCaption1 >= kCaptionDone && PlayHost().RankingsOn() && !skip && target) {
        cResultValues result;
        const int kind = PlayHost().GameKind();
        for (int k = 0; k < cRankSet::kTables; ++k) {
            result.values[k] = nRankValues[k];
            // A table shows when the stage ranks it and either this is a test play or the project
            // ranks it for this game kind.
            result.shown[k] =
                stage_end::StageRanks(k) && (PlayHost().TestPlay() || stage_end::ProjectRanks(kind, k));
        }
        DrawResultPanel(target, 336, 224, result, nRankPlaces);
    }
}

void cPlayScene::StateContinue() {
    if (CheckReplayHotKeys()) return;
    CURSORPOS& cursor = *WorldPos.Current();
    if (nSubState == 0) {
        // The cursor opens on row 0, continue.
        cursor.nRow = 0;
        nSubState = 1;
    }
    cInput& in = MenuInput(bHeldButtons);
    const int x = GetWordMenuX(kMenuCentre, kFirstContinueWord, 2, 1);
    MoveCursor(cursor, in, x, kMenuY, 0, kRowStep, 1, 2);
    PlayCursorSe(in, 2, kSeCursor);
    if (in.wButton & kConfirm) {
        PlaySe(kSeConfirm);
        // Row 0 sets the stage up again and replays the ready captions. Row 1 hands over to the
        // world map with the play data marked back to safe.
        if (cursor.nRow == 0) {
            SetStage(1, 0);
            nSubState = 0;
            nState = PLAY_READY;
        } else {
            PlayData.bBackToSafe = 1;
            nNextScene = 1;
            nSubState = 0;
            nState = PLAY_LEAVE;
        }
        return;
    }
    DrawWorld(0, 1, 0, 1);
    if (DDSURFACEDATA* target = MenuTarget()) DrawWordMenu(target, x, kMenuY, kFirstContinueWord, 2, 1);
    DrawMenuCursor(cursor);
}

void cPlayScene::StateGameOver() {
    // The pause key is checked before the save keys, so Space opens the pause menu even while a
    // save is asked for.
    if (CheckPauseKey()) return;
    if (CheckReplayHotKeys()) return;
    const cInput& in = MenuInput(bHeldButtons);
    if (in.wButton & kConfirm) {
        PlaySe(kSeConfirm);
        nNextScene = 0;
        nSubState = 0;
        nState = PLAY_LEAVE;
        return;
    }
    DrawWorld(0, 1, 0, 1);
    DDSURFACEDATA* target = MenuTarget();
    // The game-over caption is drawn only where stage_end allows it; the world still shows
    // beneath.
    if (target && stage_end::GameOverCaption())
        DDBltFast(target, 248, 224, 144, 32, &SystemSD[kCaptionPicture], 0, 96, 1);
}
