#include "play/PlayScene.h"

#include "engine/GraphicSource.h"
#include "foundation/ErrorLog.h"
#include "foundation/Fault.h"
#include "foundation/Input.h"
#include "graphics/Effects.h"
#include "graphics/Graphics.h"
#include "graphics/SystemSurfaces.h"
#include "gui/MenuCursor.h"
#include "platform/DecodedPictures.h"
#include "play/BlockContacts.h"
#include "play/BlockGrid.h"
#include "play/Camera.h"
#include "play/CharaContacts.h"
#include "play/EntryPictures.h"
#include "play/PlayHost.h"
#include "play/StageEnd.h"
#include "play/StageResources.h"
#include "project/PlayData.h"
#include "project/Stage.h"
#include "project/SystemBmp.h"
#include "sound/SoundRequests.h"

#include <cstdio>
#include <new>

cPlayScene* lpPlayScene = nullptr;

cPlayScene::cPlayScene() = default;

cPlayScene::~cPlayScene() {
    if (lpPlayScene == this) lpPlayScene = nullptr;
    // The characters' links point into each other: unlink before the lists go.
    for (cNpcChara& c : scene.CharaList) c.UnlinkTargets();
    for (cHeroChara& h : Heroes) h.UnlinkTargets();
    scene.LiveShots.clear();
    scene.CharaList.clear();
    scene.HeroList.clear();
    ReleaseStagePictures();
    if (DDIsRunning()) {
        for (int i : PlayPictures()) DDReleaseSurface(&SystemSD[i]);
        ReleaseDatabasePictures();
        ReleaseSightMask();
    }
}

cHeroChara* cPlayScene::Hero() {
    return scene.HeroList.empty() ? nullptr : scene.HeroList[0];
}

void cPlayScene::Run() {
    if (nState == PLAY_NOT_ENTERED) {
        try {
            Enter();
        } catch (const std::bad_alloc&) {
            ErrorLogPrintfAndClose(nullptr, "cPlayScene::Enter: out of memory");
        } catch (const char* text) {
            ErrorLogPrintfAndClose(nullptr, "%s", text ? text : "");
        }
        if (nState == PLAY_NOT_ENTERED) nState = PLAY_FADE_IN;
    }
    switch (nState) {
    case PLAY_FADE_IN:
        StateFadeIn();
        break;
    case PLAY_READY:
        StateReady();
        break;
    case PLAY_MAIN:
        StateMain();
        break;
    case PLAY_PAUSE:
        StatePause();
        break;
    case PLAY_CLEAR:
        StateClear();
        break;
    case PLAY_CONTINUE:
        StateContinue();
        break;
    case PLAY_GAME_OVER:
        StateGameOver();
        break;
    case PLAY_LEAVE:
        StateLeave();
        break;
    default:
        break;
    }
}

void cPlayScene::Enter() {
    cPlayHost& host = PlayHost();
    const bool fromItself = host.PreviousScene() == kPlayScene;
    // The work surfaces the characters' effects draw through, as the drawing
    // mode has them.
    SelectSystemSurfaces();
    // The eight background layers of the stage as pictures 55 to 62.
    for (int k = 0; k < kBackgroundCount; ++k) {
        BMPFILEDATA& bmp = SystemBmp[kBackgroundPictureFirst + k];
        std::snprintf(bmp.szFile, sizeof bmp.szFile, "%s", BackgroundFile(Stage, k).c_str());
        bmp.nWorkWidth = 640;
        bmp.nWorkHeight = 480;
    }
    if (DDIsRunning()) {
        // Slots that name one file decode it once; what the last stage
        // decoded serves this one where its files are unchanged.
        decoded_pictures::cScope pictureScope;
        bool loaded = false;
        if (fromItself) {
            int backgrounds[kBackgroundCount];
            for (int k = 0; k < kBackgroundCount; ++k) backgrounds[k] = kBackgroundPictureFirst + k;
            loaded = DDLoadSurfaces(SystemSD, backgrounds, kBackgroundCount);
        } else {
            const cVector<int> pictures = PlayPictures();
            loaded = DDLoadSurfaces(SystemSD, pictures.data(), static_cast<int>(pictures.size()));
        }
        if (!loaded) {
            // The program closes; until it has, nothing of the stage is set
            // up and the scene fades out instead of running frames on a stage
            // that is not there.
            ReportError("ステージの画像の読み込みに失敗しました！");
            PostMainWindowClose();
            bSetUp = 0;
            nNextScene = 0;
            nState = PLAY_LEAVE;
            nSubState = 0;
            return;
        }
        if (!fromItself) {
            // The databases' own pictures: one that fails to load is logged
            // and draws nothing, the stage still plays.
            RebuildCellSheets();
            LoadCharaExcBitmaps();
            LoadSwordPictures();
            LoadEffectPictures();
        }
    }
    // The life in play is paid on entering; a stage entered again from
    // itself (the next of a series, or the same one again) goes on with the
    // play-through's results.
    if (!fromItself) {
        ResetStageResults();
        UseLife(PlayData, host.TestPlay() != 0);
    }
    SetStage(fromItself ? 1 : 0, 1);
    WorldPos.Reset();
    nSubState = 0;
    if (!bSetUp) {
        // The stage could not be set up (reported there): back to the title.
        nNextScene = 0;
        nState = PLAY_LEAVE;
    }
}

bool cPlayScene::StepFade(bool in) {
    // The fade moves a sine's phase over 90 degrees by the fade length a frame.
    const int step = PlayHost().FadeLength();
    if (DDIsRunning()) {
        // The palette the screens fade is the one in use, from the one loaded:
        // fading the loaded one would leave every later screen black.
        return in ? DDFadeIn(Palette, 0, 255, 0, 0, 0, step, BasePalette, 0)
                  : DDFadeOut(Palette, 0, 255, 0, 0, 0, step, BasePalette, 0);
    }
    // No screen: as many frames as the fade would take.
    if (++nSubState < FadeFrames(step)) return false;
    nSubState = 0;
    return true;
}

void cPlayScene::StateFadeIn() {
    DrawWorld(0, 1, 0, 1);
    if (StepFade(true)) {
        nSubState = 0;
        nState = PLAY_READY;
    }
}

void cPlayScene::StateReady() {
    DrawWorld(0, 1, 0, 1);
    if (StepReadyCaptions(DDIsRunning() ? &BackBuffer : nullptr)) return;
    cHeroChara* hero = Hero();
    if (hero) hero->SetAnime(hero->bStartAnime ? 2 : 0, 1);
    nCaption1 = 0;
    nState = PLAY_MAIN;
}

void cPlayScene::StateLeave() {
    if (!StepFade(false)) return;
    if (DDIsRunning()) DDFillSurfacePal(&BackBuffer, 16);
    ReleaseSightMask();
    cPlayHost& host = PlayHost();
    // A test play, and a free-play stage with no stage after it, start their
    // file again as a new free-play start (new play data, the stage read
    // again); the scene goes where the state that ended play sent it: the
    // title after a quit or a game over, play again after a clear. A stage
    // that could not be set up is not read again.
    const bool again = host.TestPlay() || (host.PlayMode() == 3 && !PlayData.bNextStage);
    if (bSetUp && again) {
        PlayData.bNextStage = 0;
        if (!host.StartStageFromFile(Stage.strPath)) PostMainWindowClose();
    }
    host.SetFrameRate(60);
    host.SwitchTo(nNextScene);
    nState = PLAY_NOT_ENTERED;
    nSubState = 0;
}

void cPlayScene::StageClear() {
    OnStageClear();
}

// The engine's requests.

int cPlayScene::IsBlockSolid(std::int32_t cell, std::int32_t mode) {
    return BlockGrid.Solidity(cell, mode) != 0 ? 1 : 0;
}

int cPlayScene::IsPlaceBlocked(cChara& chara) {
    return ::IsPlaceBlocked(chara);
}

int cPlayScene::ApplyItem(cItemObj* item, cChara& chara) {
    return ::ApplyItem(item, chara);
}

void cPlayScene::SetAutoScroll(int axis, std::int32_t on, std::int32_t speedValue) {
    ::SetAutoScroll(axis == 0 ? scene.ScrollX : scene.ScrollY, on, speedValue);
}

void cPlayScene::PlaySe(std::int32_t n) {
    ::PlaySe(n);
}

void cPlayScene::PlayDbSe(std::int32_t n) {
    ::PlayDbSe(static_cast<std::uint16_t>(n));
}

void cPlayScene::PlayBgm(std::int32_t bgm, std::int32_t mode) {
    nPrevMusic = bgm;
    ::PlayBgm(bgm, mode);
}

std::int32_t cPlayScene::DefeatWait() {
    return 60;
}
