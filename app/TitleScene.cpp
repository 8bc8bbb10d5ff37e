/*
 * The title screen. On entry it asks for screen music 0, loads its pictures, collects the
 * title-menu rows into nItemModes and draws them once into the off-screen page menu_, either as
 * strips of the game-mode picture or as text in a framed window. In the menu state a decide press
 * stores the chosen mode in Game.nPlayMode and Choose acts on it. The continue mode pushes a
 * cursor level and switches to the save-slot list, whose cancel pops that level and returns to the
 * menu. Leave fades out before handing over.
 */
#include "app/TitleScene.h"

#include "app/DialogRequests.h"
#include "engine/FlashColors.h"
#include "foundation/Fault.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "gui/SlotListDraw.h"
#include "project/NewPlayData.h"
#include "project/SaveSlots.h"
#include "project/SystemData.h"
#include "sound/SoundRequests.h"

#include <algorithm>

namespace {

constexpr int kTitlePicture = 47, kGameModePicture = 48;
// The slot list's top-left corner, given both to MoveListCursor and to DrawSlotList so that the
// cursor lines up with the rows.
constexpr int kLoadListX = 160, kLoadListY = 160;

// The ranking switch of a game kind as the project sets it.
int RankingSwitch(int kind) {
    // A kind with no RankingFlags entry reads as 0 rather than indexing past the list.
    return SystemData.RankingFlags.InRange(kind) ? SystemData.RankingFlags[kind].bSwitch : 0;
}

// A mode with no TitleMenu entry gives an empty text rather than reading past the list.
const char* ItemText(int mode) {
    return SystemData.TitleMenu.InRange(mode) ? SystemData.TitleMenu[mode].Text.c_str() : "";
}

} // namespace

// Both flags are cleared before the send, so that a result left over from an earlier dialog can't
// count as this one's. The answer is true only when the handler set both flags, and false at once
// when there is no live main window.
bool RequestDialogStart(UINT message) {
    const HWND window = hMainWnd.load();
    if (!window || !IsWindow(window)) return false;
    bDialogDone = 0;
    bDialogResult = 0;
    SendMessageA(window, message, 0, 0);
    // The send returns after the main window has handled the request; a window
    // that does not know the message never says it is done.
    return bDialogDone.load() != 0 && bDialogResult.load() != 0;
}

cTitleScene::cTitleScene() : cScreenScene(STATE_LEAVE) {}

cTitleScene::~cTitleScene() {
    if (DDIsRunning()) DDReleaseSurface(&menu_);
}

void cTitleScene::Enter() {
    RequestScreenMusic(0);
    const int pictures[] = {kTitlePicture, kGameModePicture, kAccessoryPicture, kWindowPicture};
    // The pictures are loaded before BuildMenu, which reads the game-mode picture's width.
    LoadPictures(pictures, 4);
    CURSORPOS* cursor = WorldPos.Reset();
    // Row r of the menu stands for mode nItemModes[r], and nItemCount rows are shown.
    nItemCount = CollectEnabledItems(SystemData.TitleMenu, nItemModes, kMaxRows);
    // The cursor starts on the mode chosen last; a mode no row shows leaves the
    // row number at the mode, which the first move brings back into the menu.
    cursor->nRow = Game.nPlayMode;
    // When several rows match, the last one wins.
    for (int r = 0; r < nItemCount; ++r)
        if (nItemModes[r] == Game.nPlayMode) cursor->nRow = r;
    nMenuX = 192;
    // The picture menu is centred about x = 288. For example, a picture 160 wide puts the menu at
    // x = 208.
    if (SystemData.bTitleSwitch && DDIsRunning()) nMenuX = 288 - SystemSD[kGameModePicture].nWidth / 2;
    BuildMenu();
    // Resetting the sub-step makes a later visit to the slot list run its one-time setup again.
    nSubStep = 0;
}

void cTitleScene::BuildMenu() {
    if (!DDIsRunning()) return;
    int width = 0;
    if (SystemData.bTitleSwitch) {
        // The extra 32 pixels are the cursor column, since RenderMenu copies the rows in at x =
        // 32.
        width = SystemSD[kGameModePicture].nWidth + 32;
    } else {
        int longest = 0;
        for (int r = 0; r < nItemCount; ++r)
            longest = std::max(longest, GetCharCount(ItemText(nItemModes[r])));
        // The text menu allows 32 pixels per character, plus 34 for the cursor column and the
        // frame. For example, a longest text of 6 characters gives a width of 226. The height is
        // 32 per row plus 2.
        width = 32 * longest + 34;
    }
    if (!MakePage(menu_, width, 32 * nItemCount + 2, 1)) return;
    RenderMenu();
}

void cTitleScene::RenderMenu() {
    // A page that was never made has zero width and is skipped.
    if (!DDIsRunning() || !menu_.nWidth) return;
    if (SystemData.bTitleSwitch) {
        DDFillSurfacePal(&menu_, 0);
        DDSURFACEDATA* modes = &SystemSD[kGameModePicture];
        for (int r = 0; r < nItemCount; ++r)
            DDBltFast(&menu_, 32, 32 * r, modes->nWidth, 32, modes, 0, 32 * nItemModes[r], 0);
        return;
    }
    DDBltFramed(&menu_, 1, 1, menu_.nWidth - 2, menu_.nHeight - 2, &SystemSD[kWindowPicture], 1, 240);
    for (int r = 0; r < nItemCount; ++r) SysFont[2].DrawText(&menu_, 32, 32 * r, ItemText(nItemModes[r]), 1);
}

void cTitleScene::DrawScreen() {
    if (!DDIsRunning()) return;
    DDBltFast(&BackBuffer, 0, 0, 640, 480, &SystemSD[kTitlePicture], 0, 0, 0);
    if (menu_.bLost) {
        RenderMenu();
        menu_.bLost = 0;
    }
    DDBltFast(&BackBuffer, nMenuX, nMenuY, menu_.nWidth, menu_.nHeight, &menu_, 0, 0, 1);
    AnimateFlashColors();
}

void cTitleScene::FadeIn() {
    // At 8 bits per pixel the menu page is redrawn on every fade step. The state changes only once
    // StepFadeIn reports the fade as finished.
    if (DDIsRunning() && DDScreenBpp() == 8) RenderMenu();
    if (StepFadeIn()) nState = STATE_MENU;
}

void cTitleScene::RunState(int state) {
    if (state == STATE_MENU)
        StateMenu();
    else if (state == STATE_LOAD_SLOT)
        StateLoadSlot();
}

void cTitleScene::StateMenu() {
    CURSORPOS& cursor = *WorldPos.Current();
    // The row pitch of 32 matches the 32-pixel rows drawn by RenderMenu, so the cursor and the
    // rows line up.
    MoveCursor(cursor, Input(), nMenuX, nMenuY, 0, 32, 1, nItemCount);
    PlayCursorSe(Input(), 2, SE_CURSOR);
    // The screen and the cursor icon are drawn only on frames without a decide press.
    if (!Pressed(kButtonDecide)) {
        DrawScreen();
        if (DDIsRunning())
            DDBltFast(&BackBuffer, cursor.nX, cursor.nY, 32, 32, &SystemSD[kAccessoryPicture], 0, 0, 1);
        return;
    }
    PlaySe(SE_DECIDE);
    // Enter can leave the row at a mode number that lies past the rows. For example, mode 5 with 3
    // rows clamps to row 2.
    const int row = std::clamp(cursor.nRow, 0, nItemCount - 1);
    Game.nPlayMode = nItemModes[row];
    Choose(Game.nPlayMode);
}

// Each mode that starts a game sets nPlayStartA to the game kind and nPlayStartB to that kind's
// ranking switch before leaving. The options and end modes set neither.
void cTitleScene::Choose(int mode) {
    switch (mode) {
    case MODE_NEW_STORY:
        Game.nPlayStartA = GAME_STORY;
        Game.nPlayStartB = RankingSwitch(GAME_STORY);
        NewStoryPlayData(PlayData);
        LeaveFor(SCENE_WORLD_MAP);
        break;
    case MODE_CONTINUE:
        Game.nPlayStartA = GAME_STORY;
        Game.nPlayStartB = RankingSwitch(GAME_STORY);
        // The new cursor level keeps the menu cursor below it. StateLoadSlot's cancel pops that
        // level again.
        WorldPos.Push(0);
        GoTo(STATE_LOAD_SLOT);
        break;
    case MODE_CHALLENGE:
        Game.nPlayStartA = GAME_CHALLENGE;
        Game.nPlayStartB = RankingSwitch(GAME_CHALLENGE);
        if (!LoadChallengeData(PlayData)) {
            // No challenge saved yet: a new one with a pair for every stage.
            PlayData.Init();
            PlayData.Normalise();
        }
        LeaveFor(SCENE_CHALLENGE);
        break;
    case MODE_FREE_PLAY:
        Game.nPlayStartA = GAME_FREE;
        Game.nPlayStartB = RankingSwitch(GAME_FREE);
        // When the dialog is not completed with a positive result, the scene stays on the menu.
        if (RequestDialogStart(WM_OPEN_STAGE_FILE)) LeaveFor(SCENE_PLAY);
        break;
    case MODE_REPLAY:
        Game.nPlayStartA = 3;
        Game.nPlayStartB = RankingSwitch(3);
        if (RequestDialogStart(WM_OPEN_REPLAY_FILE)) LeaveFor(SCENE_PLAY);
        break;
    case MODE_OPTIONS:
        LeaveFor(SCENE_OPTION);
        break;
    case MODE_END:
        PostMainWindowClose();
        break;
    default:
        break;
    }
}

void cTitleScene::StateLoadSlot() {
    CURSORPOS& cursor = *WorldPos.Current();
    // The one-time setup on entering the list: the cursor and scroll position are reset and the
    // slots are scanned again.
    if (nSubStep == 0) {
        cursor = CURSORPOS{};
        nSlotTop = 0;
        nSubStep = 1;
        ScanStorySlots();
    }
    const int slots = static_cast<int>(SlotList.size());
    // At most kMaxSlotRows rows are visible, and the rest are reached by scrolling nSlotTop.
    nSlotRows = std::min(slots, kMaxSlotRows);
    MoveListCursor(cursor, Input(), 1, nSlotTop, kLoadListY, 16, kLoadListX, nSlotRows, slots, 1);
    PlayCursorSe(Input(), 3, SE_CURSOR);
    if (Pressed(kButtonDecide)) {
        const bool saved = SlotList.InRange(cursor.nRow) && SlotList[cursor.nRow].bSaved;
        // Choosing an empty slot, or a row outside the list, only plays the refusal sound and
        // keeps the list open.
        if (!saved) {
            PlaySe(SE_REFUSED);
            return;
        }
        PlaySe(SE_DECIDE);
        LoadStorySlot(PlayData, cursor.nRow);
        LeaveFor(SCENE_WORLD_MAP);
        return;
    }
    if (Pressed(kButtonCancel)) {
        PlaySe(SE_CANCEL);
        // The level pushed by Choose is dropped, which brings back the menu's cursor.
        WorldPos.Pop(1);
        GoTo(STATE_MENU);
        return;
    }
    // The list is drawn only on frames that neither decided nor cancelled.
    if (!DDIsRunning()) return;
    DDBltFast(&BackBuffer, 0, 0, 640, 480, &SystemSD[kTitlePicture], 0, 0, 0);
    AnimateFlashColors();
    DrawSlotList(&BackBuffer, kLoadListX, kLoadListY, SlotList, nSlotTop, nSlotRows);
    DDBltFast(&BackBuffer, cursor.nX, cursor.nY, 16, 16, &SystemSD[kAccessoryPicture], 64, 0, 1);
}

void cTitleScene::Leave() {
    if (StepFadeOut()) HandOver(SCENE_TITLE);
}
