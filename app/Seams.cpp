#include "app/Seams.h"

#include "app/App.h"
#include "app/DialogRequests.h"
#include "app/Game.h"
#include "app/GameRecordContext.h"
#include "app/ScreenSceneMaker.h"
#include "app/ScriptedInput.h"
#include "engine/EngineScene.h"
#include "foundation/Fault.h"
#include "graphics/GraphicsSeams.h"
#include "platform/GtkDialogPresenter.h"
#include "platform/GtkMessageBox.h"
#include "platform/InputDevices.h"
#include "play/CurrentPlayScene.h"
#include "play/EntryPictures.h"
#include "play/PlayHost.h"
#include "play/PlayPictureDraw.h"
#include "play/PlayScene.h"

namespace {

// What stage play needs of the game object.
class cGamePlayHost : public cPlayHost {
public:
    int PlayMode() override { return Game.nPlayMode; }
    int PreviousScene() override { return Game.nPrevScene; }
    int FadeLength() override { return Game.nFadeLength; }
    void SetFrameRate(int fps) override { Game.nFrameRate = fps; }
    void SwitchTo(int scene) override {
        Game.nCurrentScene = scene;
        Game.nPrevScene = SCENE_PLAY;
    }
    void WaitNextFrame() override { Game.WaitNextFrame(); }
    void Present() override { Game.FlipScreen(); }
    int RestoreLostSurfaces() override { return Game.RestoreLostSurfaces(); }
    int IsActive() override { return bActive.load(); }
    int GameKind() override { return Game.nPlayStartA; }
    int RankingsOn() override { return Game.nPlayStartB; }
    int TestPlay() override { return bTestPlay; }
    int EditorStarted() override { return bEditorStarted; }
    void EnterRankingName(std::string& name) override {
        const HWND window = hMainWnd.load();
        if (!window || !IsWindow(window)) return;
        strEntryName = name;
        bNameEntryDone = 0;
        // The send returns once the main window's dialog has ended.
        SendMessageA(window, WM_NAME_ENTRY, 0, 0);
        if (bNameEntryDone.load()) name = strEntryName;
    }
    int StartStageFromFile(const std::string& path) override { return ::StartStageFromFile(path, 0) ? 1 : 0; }
    void ClearRequestedMusic() override { Game.nRequestedBgm = 0; }
};

cGamePlayHost PlayerPlayHost;

// Scene 4: the play scene, the one the engine's scene forwards to while it exists.
class cPlaySceneSlot : public cScene {
public:
    cPlaySceneSlot() { lpPlayScene = &play_; }
    ~cPlaySceneSlot() override {
        if (lpPlayScene == &play_) lpPlayScene = nullptr;
    }
    void Run() override { play_.Run(); }
    bool RestoreSurfaces() override { return play_.RestoreSurfaces(); }

private:
    cPlayScene play_;
};

// The screen scenes by number.
class cPlayerSceneMaker : public cSceneMaker {
public:
    bool Makes(int scene) const override { return MakesScreenScene(scene) || scene == SCENE_PLAY; }
    cScene* Make(int scene) override {
        return scene == SCENE_PLAY ? new cPlaySceneSlot() : MakeScreenScene(scene);
    }
};

cPlayerSceneMaker PlayerScenes;

} // namespace

cPlayHost& GamePlayHost() {
    return PlayerPlayHost;
}

cSceneMaker& PlayerSceneMaker() {
    return PlayerScenes;
}

void InstallSeams() {
    // The records check their references against the loaded databases and
    // palettes, and read the settings of the running player.
    SetRecordContext(&GameRecordContext());
    SetSurfaceAliasing(&GraphicsSurfaceAliasing());
    // Shown pictures are placed by stage play and drawn by the graphics layer.
    static cPlayPictureDraw pictureDraw(GraphicsPictureDraw());
    SetPictureDraw(&pictureDraw);
    SetPresentationTiming(&GraphicsPresentationTiming());
    SetDisplayFactsSource(&GraphicsDisplayFacts());
    SetPlayHost(&GamePlayHost());
    SetSceneMaker(&PlayerSceneMaker());
    // A stage loaded for play has its pictures decoded while the screens
    // move on to it.
    SetStagePreparation(&PlayStagePreparation());
    // On a display, message boxes and dialogs are GTK's; headless they are answered by script.
    SetMessageBoxPresenter(&GtkMessageBoxPresenter());
    SetDialogPresenter(&GtkDialogPresenter());
    SetFileDialogPresenter(&GtkFileDialogPresenter());
    SetEngineScene(&CurrentPlayScene());
}

void RemoveSeams() {
    SetRecordContext(nullptr);
    SetSurfaceAliasing(nullptr);
    SetPictureDraw(nullptr);
    SetPresentationTiming(nullptr);
    SetDisplayFactsSource(nullptr);
    SetPlayHost(nullptr);
    SetSceneMaker(nullptr);
    SetStagePreparation(nullptr);
    SetMessageBoxPresenter(nullptr);
    SetDialogPresenter(nullptr);
    SetFileDialogPresenter(nullptr);
    SetEngineScene(nullptr);
}

bool InstallInputSource() {
    bool ok = true;
    SetInputSource(LoadScriptedInput(&ok));
    return ok;
}

void RemoveInputSource() {
    SetInputSource(nullptr);
}
