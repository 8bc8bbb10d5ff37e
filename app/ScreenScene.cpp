/*
 * The base of the screen scenes. Each frame, Run applies direction repeat and the press-once
 * filter, calls Enter on the first frame, and then dispatches to the fade-in, the leave state or
 * the scene's own RunState. It records the pictures it loads for release in the destructor, and
 * the pages it makes for RestoreSurfaces. Fades count frames when there is no screen, and HandOver
 * switches to the next scene.
 */
#include "app/ScreenScene.h"

#include "foundation/Fault.h"
#include "graphics/Effects.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "project/SystemData.h"

#include <algorithm>

cScreenScene::~cScreenScene() {
    if (!DDIsRunning()) return;
    // Releases only the pictures recorded by LoadPictures.
    for (int i = 0; i < pictureCount_; ++i) DDReleaseSurface(&SystemSD[pictures_[i]]);
}

void cScreenScene::Run() {
    cInput& input = Input();
    input.RepeatDirection();
    // Decide and cancel act once a press: both read as released until both are let go.
    input.TriggerButtons(kButtonDecide | kButtonCancel);
    if (nState == kNotEntered) {
        Enter();
        // Enter may choose a state itself; otherwise the scene starts with the fade-in.
        if (nState == kNotEntered) nState = 0;
    }
    if (nState == 0)
        FadeIn();
    else if (nState == leaveState_)
        Leave();
    else
        RunState(nState);
}

// The fade's phase moves the game's fade length in degrees a frame, as the
// play scene's does; with no screen the same number of frames passes.
bool cScreenScene::StepFade(bool in) {
    // A step of at least 1 lets the fade end even with a fade length of 0.
    const int step = std::max(Game.nFadeLength, 1);
    if (!DDIsRunning()) {
        // The counter is reset at the end, so the next fade starts from zero.
        if (++fadeFrame_ < FadeFrames(step)) return false;
        fadeFrame_ = 0;
        return true;
    }
    // The scene's screen is drawn before each palette fade step.
    DrawFrame();
    return in ? DDFadeIn(Palette, 0, 255, 0, 0, 0, step, BasePalette, 0)
              : DDFadeOut(Palette, 0, 255, 0, 0, 0, step, BasePalette, 0);
}

void cScreenScene::HandOver(int thisScene) {
    if (DDIsRunning()) DDFillSurfacePal(&BackBuffer, 16);
    WorldPos.Reset();
    Game.nPrevScene = thisScene;
    Game.nCurrentScene = Game.nNextScene;
}

bool cScreenScene::RestoreSurfaces() {
    for (DDSURFACEDATA* page : pages_)
        if (!RestoreOneSurface(*page)) return false;
    return true;
}

bool cScreenScene::LoadPictures(const int* pictures, int count) {
    // Records at most as many pictures as pictures_ holds (8), across all calls.
    for (int i = 0; i < count && pictureCount_ < static_cast<int>(std::size(pictures_)); ++i)
        pictures_[pictureCount_++] = pictures[i];
    if (!DDIsRunning()) return true;
    if (DDLoadSurfaces(SystemSD, pictures, count)) return true;
    PostMainWindowClose();
    return false;
}

bool cScreenScene::MakePage(DDSURFACEDATA& page, int width, int height, int colourKey) {
    if (!DDIsRunning()) return true;
    // A page is registered only once, however often it is remade; its old surface is released
    // first.
    if (std::find(pages_.begin(), pages_.end(), &page) == pages_.end()) pages_.push_back(&page);
    DDReleaseSurface(&page);
    if (DDCreateSurface(&page, width, height, colourKey, 0, 0, 0, 0)) return true;
    PostMainWindowClose();
    return false;
}

int CollectEnabledItems(const cVector<cCmd>& menu, int* rows, int capacity) {
    int n = 0;
    for (std::size_t i = 0; i < menu.size() && n < capacity; ++i)
        if (menu[i].bEnabled) rows[n++] = static_cast<int>(i);
    // With nothing enabled, one row shows item 0, so callers may clamp to count - 1.
    if (n == 0) rows[n++] = 0;
    return n;
}

void RequestScreenMusic(int slot) {
    const std::int64_t s = slot;
    // With no entry for the slot, music 0 and loop flag 1 are used.
    const std::int32_t music = SystemData.ScreenMusic.InRange(s) ? SystemData.ScreenMusic[s] : 0;
    const BYTE loop = SystemData.ScreenMusicFlags.InRange(s) ? SystemData.ScreenMusicFlags[s] : 1;
    Game.RequestBgm(music, loop, slot);
}
