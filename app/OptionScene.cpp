/*
 * The options screen lists the enabled items of the option menu, rendered once with their current
 * values onto a 640x480 page owned by the scene, and blits that page each frame. In state
 * STATE_OPTIONS, sub-step 1 (ChooseItem) moves the row cursor. Deciding on a numeric item starts
 * sub-step 2 (EditValue), which pushes a cursor level and steps the value through lpValue within
 * nMin..nMax. Decide keeps the new value and cancel restores nSavedValue; both pop back to
 * sub-step 1. Leaving applies the music switch and writes the options file after the fade-out.
 */
#include "app/OptionScene.h"

#include "app/DialogRequests.h"
#include "app/SoundMessages.h"
#include "engine/FlashColors.h"
#include "foundation/Fault.h"
#include "graphics/Font.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "project/DataPath.h"
#include "project/OptionData.h"
#include "project/SystemData.h"
#include "sound/SoundRequests.h"

#include <algorithm>

namespace {

// Row r's cursor sits at (48, 96 + 16r); its value text starts at x 208.
constexpr int kRowsX = 48, kRowsY = 96, kValueX = 208;

// An OptionData field as a pointer, with the largest value it may take.
struct cOptionField {
    std::int32_t* value;
    std::int32_t max;
};

// The field an item edits with its range (from 0); null for the others.
cOptionField FieldOf(int item) {
    switch (item) {
    case OPTION_MUSIC:
        return {&OptionData.bMusic, 1};
    case OPTION_VOLUME:
        return {&OptionData.nVolume, kMaxVolumeLevel};
    case OPTION_RANKING_MODE:
        return {&OptionData.nRankingMode, kMaxRankingMode};
    // The ranking name, back and sixth items get a null pointer, which sends ChooseItem to its
    // other branches.
    default:
        return {nullptr, 0};
    }
}

} // namespace

std::string OptionValueText(int item) {
    switch (item) {
    case OPTION_MUSIC:
        return OptionData.bMusic ? "ON" : "OFF";
    case OPTION_VOLUME:
        return std::to_string(OptionData.nVolume);
    case OPTION_RANKING_MODE:
        // The range check keeps a ranking mode with no matching name from indexing past the list;
        // it shows empty instead.
        return SystemData.RankingModeNames.InRange(OptionData.nRankingMode)
                   ? SystemData.RankingModeNames[static_cast<std::size_t>(OptionData.nRankingMode)]
                   : std::string();
    case OPTION_RANKING_NAME:
        return OptionData.RankingName;
    default:
        return std::string();
    }
}

// STATE_LEAVE (2) is the state in which the base Run calls Leave.
cOptionScene::cOptionScene() : cScreenScene(STATE_LEAVE) {}

// Only page_ is released here; the base destructor releases the loaded pictures.
cOptionScene::~cOptionScene() {
    if (DDIsRunning()) DDReleaseSurface(&page_);
}

void cOptionScene::Enter() {
    RequestScreenMusic(3);
    const int pictures[] = {kAccessoryPicture, kWindowPicture};
    LoadPictures(pictures, 2);
    WorldPos.Reset();
    // At most kMaxRows rows; when no item is enabled, one row showing item 0, so nItemCount is
    // never 0.
    nItemCount = CollectEnabledItems(SystemData.OptionMenu, nItemRows, kMaxRows);
    BuildPage();
    nSubStep = 0;
}

void cOptionScene::BuildPage() {
    // MakePage also registers page_ for RestoreSurfaces; the page is rendered only when the
    // surface was made.
    if (MakePage(page_, 640, 480, 0)) RenderPage();
}

void cOptionScene::RenderPage() {
    // A zero width means the surface was never created.
    if (!DDIsRunning() || !page_.nWidth) return;
    SysFont[1].DrawTextSurface(&page_, 1, 1, 638, 478);
    const char* heading = SystemData.TitleMenu.InRange(5) ? SystemData.TitleMenu[5].Text.c_str() : "";
    // The heading is title menu item 5, centred at 32 pixels a character: 4 characters give x =
    // 320 - 64 = 256.
    SysFont[2].DrawTextF(&page_, 320 - 32 * GetCharCount(heading) / 2, 32, "%s", heading);
    for (int r = 0; r < nItemCount; ++r) {
        const int item = nItemRows[r];
        const int y = kRowsY + 16 * r;
        if (SystemData.OptionMenu.InRange(item))
            SysFont[1].DrawText(&page_, 64, y,
                                SystemData.OptionMenu[static_cast<std::size_t>(item)].Text.c_str(), 1);
        SysFont[1].DrawText(&page_, kValueX, y, OptionValueText(item).c_str(), 1);
    }
}

void cOptionScene::Draw() {
    if (!DDIsRunning()) return;
    // RestoreSurfaces marks a lost page; it is rendered again before it is used.
    if (page_.bLost) {
        RenderPage();
        page_.bLost = 0;
    }
    DDBltFast(&BackBuffer, 0, 0, 640, 480, &page_, 0, 0, 0);
    AnimateFlashColors();
}

void cOptionScene::FadeIn() {
    if (DDIsRunning() && DDScreenBpp() == 8) RenderPage();
    // StepFadeIn is true on the fade's last frame, which opens the options state.
    if (StepFadeIn()) nState = STATE_OPTIONS;
}

void cOptionScene::RunState(int state) {
    if (state != STATE_OPTIONS) return;
    // Sub-step 0 runs once per entry to the state and resets the cursor at the current level.
    if (nSubStep == 0) {
        *WorldPos.Current() = CURSORPOS{};
        nSubStep = 1;
    }
    if (nSubStep == 1)
        ChooseItem();
    else
        EditValue();
}

void cOptionScene::ChooseItem() {
    CURSORPOS& cursor = *WorldPos.Current();
    MoveCursor(cursor, Input(), kRowsX, kRowsY, 0, 16, 1, nItemCount);
    PlayCursorSe(Input(), 2, SE_CURSOR);
    if (Pressed(kButtonDecide)) {
        PlaySe(SE_DECIDE);
        // The clamp keeps the row inside nItemRows even if the cursor row is out of range.
        nEditItem = nItemRows[std::clamp(cursor.nRow, 0, nItemCount - 1)];
        const cOptionField field = FieldOf(nEditItem);
        // A numeric item: record its field, range and current value for a cancel, and give the
        // edit a cursor level of its own.
        if (field.value) {
            lpValue = field.value;
            nMin = 0;
            nMax = field.max;
            nSavedValue = *lpValue;
            WorldPos.Push(1);
            nSubStep = 2;
        } else if (nEditItem == OPTION_RANKING_NAME) {
            // The dialog edits the options' fixed name (the title chose mode 5).
            bNameEntryDone = 0;
            // The window handle is read atomically. SendMessageA returns only after the window has
            // handled the message, so the page redrawn next shows the entered name.
            const HWND window = hMainWnd.load();
            if (window && IsWindow(window)) SendMessageA(window, WM_NAME_ENTRY, 0, 0);
            RenderPage();
        } else {
            // "もどる" and the sixth item.
            LeaveFor(SCENE_TITLE);
        }
        return;
    }
    if (Pressed(kButtonCancel)) {
        PlaySe(SE_CANCEL);
        LeaveFor(SCENE_TITLE);
        return;
    }
    Draw();
    if (DDIsRunning())
        DDBltFast(&BackBuffer, cursor.nX, cursor.nY, 16, 16, &SystemSD[kAccessoryPicture], 64, 0, 1);
}

void cOptionScene::ApplyValue() {
    // Only the volume is applied at once; the music switch waits for Leave.
    if (nEditItem == OPTION_VOLUME) ApplySoundVolume(*lpValue);
    RenderPage();
}

void cOptionScene::EditValue() {
    CURSORPOS& cursor = *WorldPos.Current();
    const WORD dir = Input().wDir;
    if (dir & kDirUp) {
        *lpValue = *lpValue >= nMax ? nMin : *lpValue + 1;
        ApplyValue();
    }
    if (dir & kDirDown) {
        *lpValue = *lpValue <= nMin ? nMax : *lpValue - 1;
        ApplyValue();
    }
    PlayCursorSe(Input(), 2, SE_CURSOR);
    if (Pressed(kButtonDecide)) {
        PlaySe(SE_DECIDE);
        WorldPos.Pop(1);
        nSubStep = 1;
        return;
    }
    if (Pressed(kButtonCancel)) {
        PlaySe(SE_CANCEL);
        *lpValue = nSavedValue;
        ApplyValue();
        WorldPos.Pop(1);
        nSubStep = 1;
        return;
    }
    Draw();
    if (!DDIsRunning()) return;
    // The chosen row keeps a marker from source x 80, and the arrow moves to just left of the
    // value column.
    DDBltFast(&BackBuffer, cursor.nX, cursor.nY, 16, 16, &SystemSD[kAccessoryPicture], 80, 0, 1);
    DDBltFast(&BackBuffer, kValueX - 16, cursor.nY, 16, 16, &SystemSD[kAccessoryPicture], 64, 0, 1);
}

void cOptionScene::Leave() {
    if (!StepFadeOut()) return;
    // Runs only once the fade-out has finished. HandOver then names the options scene as the
    // previous scene.
    ApplyMusicSwitch();
    OptionData.SaveToFile(DataPath.At(DP_OPTION));
    HandOver(SCENE_OPTION);
}
